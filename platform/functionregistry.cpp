#include "platform/functionregistry.h"

#include "platform/errorhandler.h"
#include "platform/eventlog.h"

#include "platform/nativelibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace zpv {

namespace {

struct Registry
{
    QMutex mutex;
    QHash<QString, NativeFunction> byQualifiedName; // "DELIVERABLE:NAME"
    QHash<QString, NativeFunction> byName;          // nullptr once two deliverables have it
    QHash<QString, QStringList> owners;             // NAME -> deliverables that registered it
    QHash<QString, NativeLibrary> loaded;
    QString modulesDir;
};

Registry &registry()
{
    static Registry *r = new Registry; // never destroyed: libraries may register at exit
    return *r;
}

QString qualified(QStringView deliverable, QStringView name)
{
    return deliverable.toString().toUpper() + u':' + name.toString().toUpper();
}

QString msgBadName(const QString &what, const QString &name)
{
    return QStringLiteral("Neispravno ime %1: \"%2\".").arg(what, name);
}

} // namespace

void FunctionRegistry::add(const char *deliverable, const char *name, NativeFunction fn)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    const QString upperName = QString::fromLatin1(name).toUpper();
    const QString owner = QString::fromLatin1(deliverable).toUpper();
    r.byQualifiedName.insert(qualified(owner, upperName), fn);
    QStringList &owners = r.owners[upperName];
    if (owners.contains(owner))
        return;
    owners << owner;
    if (owners.size() == 1) {
        r.byName.insert(upperName, fn);
        return;
    }
    // Which one a script would reach must not depend on the order of loading.
    r.byName.insert(upperName, nullptr);
    eventLog().write(EventLog::Type::Error,
                     QStringLiteral("function %1 registered by %2").arg(upperName, owners.join(u", ")));
}

QStringList FunctionRegistry::clashes()
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    QStringList out;
    for (auto it = r.owners.cbegin(); it != r.owners.cend(); ++it) {
        if (it->size() > 1)
            out << it.key() + u": " + it->join(u", ");
    }
    out.sort();
    return out;
}

NativeFunction FunctionRegistry::find(QStringView name)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.byName.value(name.toString().toUpper(), nullptr);
}

NativeFunction FunctionRegistry::find(QStringView deliverable, QStringView name)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.byQualifiedName.value(qualified(deliverable, name), nullptr);
}

QStringList FunctionRegistry::names(QStringView deliverable)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    QStringList out;
    if (deliverable.isEmpty()) {
        out = r.byName.keys();
    } else {
        const QString prefix = deliverable.toString().toUpper() + u':';
        for (auto it = r.byQualifiedName.cbegin(); it != r.byQualifiedName.cend(); ++it) {
            if (it.key().startsWith(prefix))
                out.append(it.key().mid(prefix.size()));
        }
    }
    out.sort();
    return out;
}

Value callNative(NativeFunction fn, std::span<const Value> args, ArgRefs *refs)
{
    Value result;
    fn(args.data(), int(args.size()), &result, refs);
    return result;
}

QString normalizeLibraryName(const QString &name)
{
    QString n = name.trimmed();
    if (n.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        n.chop(4);
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!valid.match(n).hasMatch())
        return {};
    return n;
}

QString modulesDir()
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    if (r.modulesDir.isEmpty() && QCoreApplication::instance())
        r.modulesDir = QDir(QCoreApplication::applicationDirPath() + u"/../lib/modules").absolutePath();
    return r.modulesDir;
}

void setModulesDirForTest(const QString &dir)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.modulesDir = dir;
}

Result<void> loadDeliverable(const QString &name)
{
    const QString lib = normalizeLibraryName(name);
    if (lib.isEmpty())
        return makeError(msgBadName(QStringLiteral("biblioteke"), name));
    const QString key = lib.toUpper();
    const QString dir = modulesDir();
    Registry &r = registry();
    {
        QMutexLocker lock(&r.mutex);
        if (r.loaded.contains(key))
            return {};
    }
    const QStringList clashesBefore = FunctionRegistry::clashes();
    Result<NativeLibrary> library = NativeLibrary::open(moduleFilePath(dir, lib));
    if (!library) {
        eventLog().write(EventLog::Type::Error, library.error().detail);
        return makeError(QStringLiteral("Biblioteka \"%1\" nije pronađena ili se ne može učitati.")
                             .arg(lib),
                         library.error().detail);
    }
    {
        QMutexLocker lock(&r.mutex);
        r.loaded.insert(key, library.value()); // kept loaded for the life of the process
    }
    QStringList clashes = FunctionRegistry::clashes();
    for (const QString &c : clashesBefore)
        clashes.removeAll(c);
    if (!clashes.isEmpty())
        return makeError(QStringLiteral("Biblioteka \"%1\" registruje funkcije koje već postoje u "
                                        "drugoj biblioteci: %2.")
                             .arg(lib, clashes.join(QStringLiteral("; "))),
                         clashes.join(u'\n'));
    return {};
}

Result<NativeFunction> resolveFunction(const QString &library, const QString &function)
{
    const QString lib = normalizeLibraryName(library);
    if (lib.isEmpty())
        return makeError(msgBadName(QStringLiteral("biblioteke"), library));
    const QString fn = normalizeLibraryName(function);
    if (fn.isEmpty() || function.trimmed().endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        return makeError(msgBadName(QStringLiteral("funkcije"), function));
    if (NativeFunction f = FunctionRegistry::find(lib, fn))
        return f;
    // A load that reports clashing names (event log) still serves calls by library name.
    Result<void> loaded = loadDeliverable(lib);
    if (NativeFunction f = FunctionRegistry::find(lib, fn))
        return f;
    if (!loaded)
        return loaded.error();
    const QString detail = lib + u':' + fn.toUpper();
    eventLog().write(EventLog::Type::Error, QStringLiteral("missing function ") + detail);
    return makeError(QStringLiteral("Funkcija \"%1\" ne postoji u biblioteci \"%2\".")
                         .arg(fn.toUpper(), lib),
                     detail);
}

Result<Value> callByName(const QString &library, const QString &function,
                         std::span<const Value> args, ArgRefs *refs)
{
    Result<NativeFunction> fn = resolveFunction(library, function);
    if (!fn)
        return fn.error();
    return callNative(fn.value(), args, refs);
}

namespace detail {

void invokeGuarded(const char *name, void (*body)(const Args &, Value &), const Value *argv,
                   int argc, Value *result, ArgRefs *refs) noexcept
{
    Value local;
    try {
        body(Args(argv, argc, refs), local);
        if (result)
            *result = std::move(local);
        return;
    } catch (const ScriptError &e) {
        raiseError(e.info());
    } catch (const std::exception &e) {
        ErrorInfo info;
        info.description = QString::fromLocal8Bit(e.what());
        info.operation = QString::fromLatin1(name);
        raiseError(info);
    } catch (...) {
        ErrorInfo info;
        info.description = QStringLiteral("Nepoznata greška");
        info.operation = QString::fromLatin1(name);
        raiseError(info);
    }
    if (result)
        *result = Value();
}

} // namespace detail

} // namespace zpv
