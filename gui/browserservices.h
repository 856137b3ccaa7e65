#pragma once

#include "gui/modina_export.h"

#include <QString>

class QWidget;

namespace zpv::gui {

// The platform's plain message box with one OK button, through the modal service.
MODINA_EXPORT void showInformation(QWidget *owner, const QString &title, const QString &text);

} // namespace zpv::gui
