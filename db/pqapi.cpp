#include "db/pqapi_p.h"

#include "platform/eventlog.h"
#include "platform/nativelibrary.h"

#include <QMutex>

#include <atomic>

namespace zpv::pq {

namespace {

struct Loader
{
    QMutex mutex;
    bool tried = false;
    Api table;
    const Api *loaded = nullptr;
    QString error;
    QString fileName;
};

Loader &loader()
{
    static Loader *l = new Loader; // the library stays loaded until the process ends
    return *l;
}

QString defaultLibraryName()
{
    return systemLibraryFile(QStringLiteral("libpq"), 5);
}

void load(Loader &l)
{
    l.tried = true;
    const QString name = l.fileName.isEmpty() ? defaultLibraryName() : l.fileName;
    const Result<NativeLibrary> lib = NativeLibrary::open(name);
    if (!lib) {
        QString reason = lib.error().detail;
        if (reason.startsWith(name + u": "))
            reason = reason.mid(name.size() + 2);
        l.error = QStringLiteral("Biblioteka %1 nije učitana (%2).").arg(name, reason);
        eventLog().write(EventLog::Type::Error, l.error);
        return;
    }
    QStringList missing;
#define ZPV_PQ_RESOLVE(fn) \
    l.table.fn = reinterpret_cast<decltype(l.table.fn)>(lib->symbol(#fn)); \
    if (!l.table.fn) \
        missing << QStringLiteral(#fn);
    ZPV_PQ_FUNCTIONS(ZPV_PQ_RESOLVE)
#undef ZPV_PQ_RESOLVE
    if (!missing.isEmpty()) {
        // One cause, not a list of every function: the file is not the client library (or a
        // far older one).
        l.error = QStringLiteral("Biblioteka %1 nije klijentska biblioteka PostgreSQL-a: nema "
                                 "funkcije %2 (nedostaje %3 funkcija).")
                      .arg(name, missing.first())
                      .arg(missing.size());
        eventLog().write(EventLog::Type::Error, l.error);
        return;
    }
    l.loaded = &l.table;
}

} // namespace

// Read at every cell of a result: no lock once the library is loaded.
std::atomic<const Api *> g_ready{nullptr};

const Api *api()
{
    if (const Api *ready = g_ready.load(std::memory_order_acquire))
        return ready;
    Loader &l = loader();
    QMutexLocker lock(&l.mutex);
    if (!l.tried)
        load(l);
    g_ready.store(l.loaded, std::memory_order_release);
    return l.loaded;
}

QString loadError()
{
    Loader &l = loader();
    QMutexLocker lock(&l.mutex);
    return l.error;
}

void setLibraryNameForTest(const QString &name)
{
    Loader &l = loader();
    QMutexLocker lock(&l.mutex);
    l.fileName = name;
    g_ready.store(nullptr, std::memory_order_release);
    l.tried = false;
    l.loaded = nullptr;
    l.error.clear();
}

} // namespace zpv::pq

#include "db/pqlibrary.h"

void zpv::setClientLibraryName(const QString &fileName)
{
    pq::setLibraryNameForTest(fileName);
}
