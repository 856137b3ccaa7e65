#include "blobstore.h"

#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "db/transaction.h"

namespace zpv::blob {

namespace {

bool g_failBeforeRow = false;

// The server's text of a refused statement goes up to the window; true when it ran.
bool run(TPostGre &db, const QString &sql, const QStringList &params, qint64 *answer = nullptr)
{
    const ExecOutcome out = db.execParams(sql, params, true);
    if (!out.ok || !out.result || out.result->rows() != 1)
        return false;
    if (answer)
        *answer = out.result->rawText(0, 0).toLongLong();
    return true;
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

void setFailBeforeRowForTest(bool fail)
{
    g_failBeforeRow = fail;
}

namespace {

// A step whose refusal the connection has shown already: writeTogether needs only to know it
// failed.
Result<void> stepDone(bool ok)
{
    if (ok)
        return {};
    return makeError(QString());
}

} // namespace

// The objects are the owner's: the server's functions write them with their rows, under the
// rights of the row.
bool addAttachment(TPostGre &db, TPgTable &ds, const Key &key, const QString &naziv,
                   const QString &info, const QString &ext, const QByteArray &bytes)
{
    qint64 oid = 0;
    const bool done =
        writeTogether(
            [&](Transaction &) {
                return stepDone(
                    run(db,
                        QStringLiteral("select funkcije.arhiva_dodaj($1, $2, $3, $4, $5, "
                                       "$6, decode($7, 'hex'));"),
                        {key.klijent, key.godina, key.dokid, naziv, info, ext, hex(bytes)}, &oid) &&
                    oid > 0 && !g_failBeforeRow);
            },
            db.shared_from_this())
            .ok();
    if (done && !ds.appendRead(oid))
        ds.refresh();
    return done;
}

bool replaceContent(TPostGre &db, TPgTable &ds, const QString &ext, const QByteArray &bytes)
{
    if (ds.rowCount() == 0)
        return false;
    const qint64 row = qint64(ds.get(Value(QStringLiteral("oid"))).number());
    const bool done = writeTogether(
                          [&](Transaction &) {
                              return stepDone(run(
                                  db,
                                  QStringLiteral("select funkcije.arhiva_upisi($1, $2, decode($3, "
                                                 "'hex'));"),
                                  {QString::number(row), ext, hex(bytes)}));
                          },
                          db.shared_from_this())
                          .ok();
    if (done)
        ds.refreshCurrent();
    return done;
}

// The row's delete takes its object along (a trigger of the owner's).
bool deleteAttachment(TPostGre &db, TPgTable &ds)
{
    if (ds.rowCount() == 0)
        return false;
    bool removed = false;
    const bool done = writeTogether(
                          [&](Transaction &) {
                              removed = ds.remove();
                              return stepDone(removed);
                          },
                          db.shared_from_this())
                          .ok();
    if (removed && !done)
        ds.refresh();
    return done;
}

} // namespace zpv::blob
