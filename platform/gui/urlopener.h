#pragma once

#include "platform/gui/guiexport.h"

#include <QUrl>

#include <functional>

namespace zpv::gui {

// Shows a web address in the user's default browser, without waiting for it and without a
// shell: only http and https addresses are handed over (anything else, a file or a command
// among them, is refused). False when the address was refused or no browser took it.
PLATFORMGUI_EXPORT bool openWebAddress(const QUrl &url);

// Who opens the addresses: the desktop's browser unless set; tests set one that records the
// address. An empty function puts the desktop's browser back.
using UrlOpener = std::function<bool(const QUrl &url)>;
PLATFORMGUI_EXPORT void setUrlOpener(UrlOpener opener);

} // namespace zpv::gui
