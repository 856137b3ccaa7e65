#pragma once

#include "modules/sifarnik/sifarnik_export.h"

#include "platform/dyn.h"

#include <QString>

class QWidget;

namespace zpv::sifarnik {

// A member of one of the shell's process-wide records (SysApp, SysKli, SysUsr).
SIFARNIK_EXPORT Value sysMember(QStringView global, QStringView name);

// What the module windows take from the program: the desktop they open on (SysApp:DeskTop,
// none: the screen), the main window that owns them (SysApp:App) and the current firm.
SIFARNIK_EXPORT QWidget *desktop();
SIFARNIK_EXPORT QWidget *mainWindow();
SIFARNIK_EXPORT QString currentFirm();
// A record edit function's parent argument: the window given, else the desktop.
SIFARNIK_EXPORT QWidget *parentOrDesktop(const Value &parent);

// The one way a window reaches scripts: a reference that does not own it (windows destroy
// themselves when closed).
SIFARNIK_EXPORT Value windowValue(QWidget *window);

} // namespace zpv::sifarnik
