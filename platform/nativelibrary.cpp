#include "platform/nativelibrary.h"

#include <QDir>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

namespace zpv {

namespace {

QString msgNotLoaded(const QString &file)
{
    return QStringLiteral("Biblioteka \"%1\" nije pronađena ili se ne može učitati.").arg(file);
}

} // namespace

#if defined(_WIN32)

Result<NativeLibrary> NativeLibrary::open(const QString &file)
{
    // A path also finds the libraries it needs beside it; a bare name is searched as usual.
    const QString native = QDir::toNativeSeparators(file);
    const DWORD flags = QDir::isAbsolutePath(file)
                            ? LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
                            : 0;
    HMODULE handle = ::LoadLibraryExW(reinterpret_cast<const wchar_t *>(native.utf16()), nullptr,
                                      flags);
    if (!handle) {
        wchar_t *text = nullptr;
        const DWORD code = ::GetLastError();
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                             | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
        const QString reason = text ? QString::fromWCharArray(text).trimmed() : QString::number(code);
        ::LocalFree(text);
        return makeError(msgNotLoaded(file), file + u": " + reason);
    }
    return NativeLibrary(handle, file);
}

void *NativeLibrary::symbol(const char *name) const
{
    return reinterpret_cast<void *>(::GetProcAddress(static_cast<HMODULE>(m_handle), name));
}

QString moduleFilePath(const QString &dir, const QString &name)
{
    return dir + u'/' + name.toLower() + u".dll";
}

QString systemLibraryFile(const QString &name, int)
{
    return name + u".dll";
}

#else

Result<NativeLibrary> NativeLibrary::open(const QString &file)
{
    const QByteArray path = file.toLocal8Bit();
    void *handle = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *reason = ::dlerror();
        QString detail = reason ? QString::fromLocal8Bit(reason) : QStringLiteral("?");
        if (!detail.contains(file))
            detail = file + u": " + detail;
        return makeError(msgNotLoaded(file), detail);
    }
    return NativeLibrary(handle, file);
}

void *NativeLibrary::symbol(const char *name) const
{
    return ::dlsym(m_handle, name);
}

QString moduleFilePath(const QString &dir, const QString &name)
{
    return dir + u"/lib" + name.toLower() + u".so";
}

QString systemLibraryFile(const QString &name, int majorVersion)
{
    return name + u".so." + QString::number(majorVersion);
}

#endif

} // namespace zpv
