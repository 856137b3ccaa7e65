#pragma once

// The program's own windows a module's test opens beside its own: the main window (its menu as
// the user's rights build it, its title and status line) and the connections dialog.

#include "app/konekcijedialog.h"
#include "app/mainwindow.h"

namespace zpv::test {

using MainWindow = shell::TMain;
using ConnectionsDialog = shell::TKonekcije;

} // namespace zpv::test
