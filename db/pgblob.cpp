#include "db/pgblob.h"

#include "db/pqapi_p.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "db/tresult.h"

namespace zpv {

namespace {

constexpr int kReadWrite = 0x00040000 | 0x00020000; // INV_READ | INV_WRITE
constexpr size_t kChunk = 1 << 20;

std::shared_ptr<TPostGre> resolve(TPostGre *connection)
{
    if (connection)
        return connection->shared_from_this();
    return defaultConnection();
}

// Runs work in one transaction; anything but success rolls back. The transaction holds the
// busy lock throughout, so the large-object calls inside run in it. A transaction that cannot
// begin or commit (a lost connection) is shown in the database's error box.
bool inTransaction(TPostGre *connection, const std::function<bool(pg_conn *)> &work)
{
    const auto conn = resolve(connection);
    if (!conn)
        return false;
    Transaction tx(conn);
    if (!tx.isOpen()) {
        TPostGre::showError(tx.error().message);
        return false;
    }
    bool ok = false;
    if (!conn->withLock([&](pg_conn *c) { ok = work(c); }) || !ok)
        return false;
    const Result<void> done = tx.commit();
    if (!done)
        TPostGre::showError(done.error().message);
    return done.ok();
}

} // namespace

qint64 PGBLOBNEW(TPostGre *connection)
{
    unsigned oid = 0;
    const bool made = inTransaction(connection, [&](pg_conn *c) {
        oid = pq::api()->lo_creat(c, kReadWrite);
        return oid != 0;
    });
    return made ? oid : 0; // an object whose transaction did not commit does not exist
}

bool PGBLOBEMPTY(TPostGre *connection, qint64 oid)
{
    return oid > 0 && inTransaction(connection, [&](pg_conn *c) {
        const pq::Api *pq = pq::api();
        const int fd = pq->lo_open(c, unsigned(oid), kReadWrite);
        return fd >= 0 && pq->lo_truncate64(c, fd, 0) == 0 && pq->lo_close(c, fd) == 0;
    });
}

bool PGBLOBDELETE(TPostGre *connection, qint64 oid)
{
    return oid > 0 && inTransaction(connection, [&](pg_conn *c) {
        return pq::api()->lo_unlink(c, unsigned(oid)) == 1;
    });
}

bool PGBLOBWRITE(TPostGre *connection, qint64 oid, const QByteArray &bytes)
{
    if (oid <= 0 || bytes.isEmpty())
        return false;
    return inTransaction(connection, [&](pg_conn *c) {
        const pq::Api *pq = pq::api();
        const int fd = pq->lo_open(c, unsigned(oid), kReadWrite);
        if (fd < 0)
            return false;
        qsizetype done = 0;
        while (done < bytes.size()) {
            const size_t want = std::min(kChunk, size_t(bytes.size() - done));
            const int n = pq->lo_write(c, fd, bytes.constData() + done, want);
            if (n <= 0)
                return false;
            done += n;
        }
        return pq->lo_close(c, fd) == 0;
    });
}

QByteArray PGBLOBREAD(TPostGre *connection, qint64 oid, bool *ok)
{
    QByteArray data;
    const bool good = oid > 0 && inTransaction(connection, [&](pg_conn *c) {
        const pq::Api *pq = pq::api();
        const int fd = pq->lo_open(c, unsigned(oid), kReadWrite);
        if (fd < 0)
            return false;
        const pg_int64 size = pq->lo_lseek64(c, fd, 0, SEEK_END);
        if (size < 0 || pq->lo_lseek64(c, fd, 0, SEEK_SET) < 0)
            return false;
        data.resize(qsizetype(size));
        qsizetype done = 0;
        while (done < data.size()) {
            const int n = pq->lo_read(c, fd, data.data() + done,
                                      std::min(kChunk, size_t(data.size() - done)));
            if (n <= 0)
                break;
            done += n;
        }
        data.truncate(done); // a short read is never padded
        return done == qsizetype(size) && pq->lo_close(c, fd) == 0;
    });
    if (!good)
        data.clear();
    if (ok)
        *ok = good;
    return data;
}

QByteArray readAttachment(TPostGre *connection, qint64 oid, bool *ok)
{
    QByteArray data;
    bool good = false;
    const auto conn = resolve(connection);
    if (conn && oid > 0) {
        const ExecOutcome out = conn->execParams(
            QStringLiteral("select encode(funkcije.arhiva_sadrzaj($1::oid), 'hex');"),
            {QString::number(oid)}, true);
        good = out.ok && out.result && out.result->rows() == 1 && !out.result->isNull(0, 0);
        if (good)
            data = QByteArray::fromHex(out.result->rawText(0, 0).toLatin1());
    }
    if (ok)
        *ok = good;
    return data;
}

} // namespace zpv
