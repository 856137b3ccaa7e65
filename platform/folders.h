#pragma once

#include "platform/export.h"

#include <QString>

namespace zpv {

// Where the program is installed (the folder above bin/).
PLATFORM_EXPORT QString programDir();
// Per-user folders (XDG locations here, the user's profile on Windows).
PLATFORM_EXPORT QString userConfigDir();
PLATFORM_EXPORT QString userDataDir();
// The system's temporary folder (the "TEMP" of the Windows program).
PLATFORM_EXPORT QString tempDir();
// The program's writable work folders ("Temp" for reports, attachments and map pages), one per
// user, created when missing.
PLATFORM_EXPORT QString workDir(const QString &name);
// A file name in `dir` that no other user or process has: prefix + unique part + suffix.
PLATFORM_EXPORT QString uniqueFileName(const QString &dir, const QString &prefix,
                                       const QString &suffix);

// Environment variables by their Windows names: "USERNAME" falls back to USER, "COMPUTERNAME"
// to the host name, "TEMP" to the temporary folder. Missing ones are empty.
PLATFORM_EXPORT QString environmentVariable(const QString &name);

// Whether the process runs as the system's superuser (root); never on Windows.
PLATFORM_EXPORT bool runsAsSuperuser();

// The operating system's identifier of this machine (the machine id here, MachineGuid on
// Windows); the host name where there is none.
PLATFORM_EXPORT QByteArray machineId();

} // namespace zpv
