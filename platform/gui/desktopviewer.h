#pragma once

#include "platform/gui/guiexport.h"

#include <QString>

#include <functional>

namespace zpv::gui {

// Opens a local file in the desktop's own viewer for its kind (the shell's association on
// Windows, the desktop's default application elsewhere). False when none took it.
PLATFORMGUI_EXPORT bool openInDesktopViewer(const QString &path);

// Who opens the files: the desktop's viewer unless set; tests set one that records the path.
// An empty function puts the desktop's viewer back.
using DesktopViewer = std::function<bool(const QString &path)>;
PLATFORMGUI_EXPORT void setDesktopViewer(DesktopViewer viewer);

} // namespace zpv::gui
