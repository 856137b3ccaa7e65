#include "blobstore.h"

#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "gui/arkon/tquery.h"

namespace zpv::blob {

namespace {

bool g_failBeforeRow = false;

// Whether the row's object is there: a row may point to one that was removed by hand.
bool objectExists(TPostGre &db, qint64 oid)
{
    if (oid <= 0)
        return false;
    TQuery q(QStringLiteral("select count(*)::int from pg_largeobject_metadata where oid=$LOOID;"));
    q.setParam(u"LoOid", double(oid));
    return PGGET(&db, Value(q.result())).toInt() == 1;
}

// A new object with the bytes, or the existing one emptied and written; 0 when that failed.
qint64 writeObject(TPostGre &db, qint64 oid, const QByteArray &bytes)
{
    if (!objectExists(db, oid))
        oid = db.loCreat();
    if (oid <= 0)
        return 0;
    const auto [opened, fd] = db.loOpen(unsigned(oid));
    if (!opened)
        return 0;
    const bool written = db.loTruncate(fd, 0) == 0 && db.loWrite(fd, bytes);
    return db.loClose(fd) == 0 && written ? oid : 0;
}

// The next sifra and poredak of the key; the key's lock is held until the transaction ends.
bool nextNumbers(TPostGre &db, const Key &key, int &sifra, int &poredak)
{
    TQuery q;
    q.addLine(u"select sifra, poredak from funkcije.arhiva_broj($KLIJENT, $GODINA, $DOKID);");
    q.setParam(u"Klijent", key.klijent);
    q.setParam(u"Godina", key.godina);
    q.setParam(u"DokId", key.dokid);
    const ResultPtr r = PGUSE(&db, Value(q.result()));
    const bool ok = r && r->rows() == 1;
    if (ok) {
        sifra = int(r->cell(0, 0).number());
        poredak = int(r->cell(0, 1).number());
    }
    PGCLOSE(r);
    return ok;
}

} // namespace

void setFailBeforeRowForTest(bool fail)
{
    g_failBeforeRow = fail;
}

bool inOneTransaction(TPostGre &db, const std::function<bool()> &work)
{
    Transaction tx(db.shared_from_this());
    if (!tx.isOpen() || !work())
        return false; // the guard rolls back
    return bool(tx.commit());
}

bool addAttachment(TPostGre &db, TPgTable &ds, const Key &key, const QString &naziv,
                   const QString &info, const QString &ext, const QByteArray &bytes)
{
    bool appended = false;
    const bool done = inOneTransaction(db, [&] {
        const qint64 oid = writeObject(db, 0, bytes); // 0: a new object
        int sifra = 0;
        int poredak = 0;
        if (oid <= 0 || g_failBeforeRow || !nextNumbers(db, key, sifra, poredak))
            return false;
        appended = ds.append(Value::list(QStringLiteral("klijent"), QStringLiteral("godina"),
                                         QStringLiteral("dokid"), QStringLiteral("sifra"),
                                         QStringLiteral("poredak"), QStringLiteral("naziv"),
                                         QStringLiteral("info"), QStringLiteral("ext"),
                                         QStringLiteral("lo_oid")),
                             Value::list(key.klijent, key.godina, key.dokid, sifra, poredak,
                                         naziv, info, ext, double(oid)));
        return appended;
    });
    if (appended && !done)
        ds.refresh(); // the row shown was never committed
    return done;
}

bool replaceContent(TPostGre &db, TPgTable &ds, const QString &ext, const QByteArray &bytes)
{
    if (ds.rowCount() == 0)
        return false;
    bool updated = false;
    const qint64 old = qint64(ds.get(Value(QStringLiteral("lo_oid"))).number());
    const bool done = inOneTransaction(db, [&] {
        const qint64 oid = writeObject(db, old, bytes);
        if (oid <= 0)
            return false;
        updated = ds.update(Value::list(QStringLiteral("ext"), QStringLiteral("lo_oid")),
                            Value::list(ext, double(oid)));
        return updated;
    });
    if (updated && !done)
        ds.refresh();
    return done;
}

bool deleteAttachment(TPostGre &db, TPgTable &ds)
{
    if (ds.rowCount() == 0)
        return false;
    bool removed = false;
    const qint64 oid = qint64(ds.get(Value(QStringLiteral("lo_oid"))).number());
    const bool done = inOneTransaction(db, [&] {
        if (objectExists(db, oid) && db.loUnlink(unsigned(oid)) != 1)
            return false;
        removed = ds.remove();
        return removed;
    });
    if (removed && !done)
        ds.refresh();
    return done;
}

} // namespace zpv::blob
