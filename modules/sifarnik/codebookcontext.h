#pragma once

#include "modules/sifarnik/sifarnik_export.h"

#include "platform/dyn.h"

#include <QString>

#include <functional>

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

using WindowFactory = std::function<QWidget *(QWidget *owner)>;

// Open-or-focus: the open window of the class (by name, without regard to case) is brought
// forward; otherwise a new one is made, centred on the desktop and shown. `focusNew` false
// gives the focus only to a window that was already open.
SIFARNIK_EXPORT QWidget *openOrFocus(const QString &className, const WindowFactory &make,
                                     bool focusNew = true);
// New-window: every call makes, centres and shows another window, without a focus call.
SIFARNIK_EXPORT QWidget *openNew(const WindowFactory &make);

// A window class as the class functions return it: New(parent, owner, ...) makes a window
// owned by `owner` (or the main window); Create and Show are the window's own.
SIFARNIK_EXPORT Value windowClass(const QString &className, const WindowFactory &make);

} // namespace zpv::sifarnik
