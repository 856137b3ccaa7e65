#pragma once

#include "platform/export.h"

#include <QString>

namespace zpv {

// The program update: the update library writes its script into the folder "Update" of the
// installed program (programDir()); after the program has ended the script replaces its files.
// Only that one file is ever started, whatever a script has assigned to SysApp:Path.

// Update/update.sh here; Update\Update.vbs on Windows, run by WScript.exe.
PLATFORM_EXPORT QString updateScriptPath();

// Starts the update script without waiting, with an argument list (never a command line).
// False, with a warning in the event log, when the file is missing or does not start.
PLATFORM_EXPORT bool startUpdateScript();

} // namespace zpv
