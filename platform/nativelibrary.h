#pragma once

#include "platform/export.h"
#include "platform/result.h"

#include <QString>

namespace zpv {

// A shared library opened by the operating system's loader (dlopen here, LoadLibrary on
// Windows). It stays loaded until the process ends: functions taken from it are kept in tables.
class PLATFORM_EXPORT NativeLibrary
{
public:
    NativeLibrary() = default;
    // A bare file name is searched the loader's way; a path is opened as it stands, never with
    // a prefix or suffix added. The error's detail is the loader's own text.
    static Result<NativeLibrary> open(const QString &file);

    // The address of an exported symbol, or nullptr.
    void *symbol(const char *name) const;
    QString file() const { return m_file; }

private:
    NativeLibrary(void *handle, QString file) : m_handle(handle), m_file(std::move(file)) {}

    void *m_handle = nullptr;
    QString m_file;
};

// The file of a deliverable loaded by name: "<dir>/lib<name>.so" here, "<dir>/<name>.dll" on
// Windows; the name in lower case.
PLATFORM_EXPORT QString moduleFilePath(const QString &dir, const QString &name);

// The file name of a system library of the given major version, for the loader to search:
// ("libpq", 5) gives "libpq.so.5" here and "libpq.dll" on Windows.
PLATFORM_EXPORT QString systemLibraryFile(const QString &name, int majorVersion);

} // namespace zpv
