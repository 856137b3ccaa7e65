#include "db/pgblob.h"
#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include "platform/modalservice.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace zpv;
using namespace zpv::test;

class tst_Storage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void catalogue();
    void tableCheck_data();
    void tableCheck();
    void writesByOid();
    void everyKindRoundTrips();
    void largeObjects();
    void largeObjectRoundTrip10MB();
    void largeObjectsOnALostConnectionSayWhy();

private:
    test::TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_Storage::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
    setModalService(&m_modal);
    QVERIFY(exec(
        "create table root.t_w (sifra int, naziv text,"
        " oid bigint not null default nextval('public.oid_seq') unique);"
        "create table posl2024.t_g (a int, oid bigint not null default nextval('public.oid_seq'));"
        "create table root.t_nooid (x int);"));
}

void tst_Storage::init()
{
    m_modal = ScriptedModalService();
    m_db.connection()->tables()->clear();
}

void tst_Storage::catalogue()
{
    auto conn = m_db.connection();
    const ArrayPtr held = conn->tables();
    QVERIFY(PGSCHEMAADD(nullptr, QStringLiteral("root")));
    const size_t rootCount = held->size();
    QVERIFY(rootCount >= 4);
    const size_t yearTables =
        size_t(scalar("select count(*) from pg_tables where schemaname='posl2024';").toDouble());
    QVERIFY(PGSCHEMAADD(nullptr, QStringLiteral("posl2024")));
    QVERIFY(PGSCHEMAADD(nullptr, QStringLiteral("posl2024")));
    QCOMPARE(held->size(), rootCount + 2 * yearTables);
    QVERIFY(PGSCHEMAREMOVE(nullptr, QStringLiteral("posl2024")));
    QCOMPARE(held->size(), rootCount); // the same array, emptied in place
    QCOMPARE(held->front().at(0).text(), QStringLiteral("root"));
    QVERIFY(!PGSCHEMAADD(nullptr, QStringLiteral("nema_seme")));

    m_modal.answer(1);
    QVERIFY(!PGSCHEMA(nullptr, QStringLiteral("  ")));
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Naziv seme nije zadat !"));
    QVERIFY(PGSCHEMA(nullptr, QStringLiteral("posl2030")));
    QVERIFY(PGSCHEMA(nullptr, QStringLiteral("posl2030")));
    m_modal.answer(1);
    QVERIFY(!PGSCHEMA(nullptr, QStringLiteral("x; drop table root.t_w")));
    QCOMPARE(scalar("select count(*) from root.t_w;").toDouble(), 0.0);
}

void tst_Storage::tableCheck_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("catalogued") << "t_w" << true;
    QTest::newRow("case differs") << "T_w" << false;
    QTest::newRow("qualified passes") << "root.t_w" << true;
    QTest::newRow("not catalogued") << "godina" << false;
    QTest::newRow("hostile name") << "t_w;delete from root.t_w" << false;
    QTest::newRow("hostile qualified") << "root.t_w where true--" << false;
}

void tst_Storage::tableCheck()
{
    QFETCH(QString, table);
    QFETCH(bool, accepted);
    QVERIFY(PGSCHEMAADD(nullptr, QStringLiteral("root")));
    if (!accepted)
        m_modal.answer(1);
    const qint64 oid = PGAPPEND(nullptr, table, {QStringLiteral("sifra")}, {Value(1)});
    QCOMPARE(oid > 0, accepted);
    if (!accepted)
        QCOMPARE(m_modal.seen().last().text,
                 QStringLiteral("Operacija.Append\r\nTabela '") + table + QStringLiteral("' nepostoji."));
    QVERIFY(exec("delete from root.t_w;"));
}

void tst_Storage::writesByOid()
{
    QVERIFY(PGSCHEMAADD(nullptr, QStringLiteral("root")));
    const QString hostile = QStringLiteral("x'); delete from root.t_w; --");
    const qint64 oid = PGAPPEND(nullptr, QStringLiteral("t_w"),
                                {QStringLiteral("sifra"), QStringLiteral("naziv")},
                                {Value(17), Value(hostile)});
    QVERIFY(oid > 0);
    QCOMPARE(scalar(QStringLiteral("select naziv from t_w where oid=%1;").arg(oid)), hostile);
    QVERIFY(PGUPDATE(nullptr, QStringLiteral("t_w"), oid, {QStringLiteral("naziv")},
                     {Value("Mleko")}));
    m_modal.answer(1);
    QVERIFY(!PGUPDATE(nullptr, QStringLiteral("t_w"), oid + 1000, {QStringLiteral("naziv")},
                      {Value("x")})); // no such row: not reported as success
    QVERIFY(PGDELETE(nullptr, QStringLiteral("t_w"), oid));
    QCOMPARE(scalar("select count(*) from t_w;").toDouble(), 0.0);
    m_modal.answer(1);
    QVERIFY(!PGDELETE(nullptr, QStringLiteral("t_w"), 0));
    QCOMPARE(m_modal.seen().size(), 2);
    // A table whose rows carry no oid takes the row; there is just no oid to answer.
    QCOMPARE(PGAPPEND(nullptr, QStringLiteral("root.t_nooid"), {QStringLiteral("x")}, {Value(5)}),
             0);
    QCOMPARE(scalar("select x from root.t_nooid;").toDouble(), 5.0);
    QCOMPARE(m_modal.seen().size(), 2);
}

void tst_Storage::everyKindRoundTrips()
{
    QVERIFY(exec(
        "create temp table t_k (n numeric, i int4, b int8, f float8, d date, l bool, c char(4),"
        " t text, ts timestamp, tm time, by bytea, v varchar(5), ar int4[]);"));
    const ValueList values{Value(12.5), Value(-7), Value(123456789012.0), Value(0.1),
                           Value(QDate(2024, 3, 7)), Value(true), Value("ab"),
                           Value("Čačak € „x“"), Value("2024-03-07 08:09:10"), Value("08:09:10"),
                           Value::bytes(QByteArray("\x00\xff\x01", 3)), Value("v"),
                           Value::list(1, 2)};
    QStringList literals;
    for (const Value &v : values)
        literals << PGDATA(v);
    QVERIFY(exec(QStringLiteral("insert into t_k values (%1);").arg(literals.join(u','))));
    QVERIFY(exec("insert into t_k (n) values (null);"));
    const ResultPtr r = resultSet("select * from t_k order by n nulls last;");
    QVERIFY(r && r->rows() == 2);
    QCOMPARE(r->fieldGet(Value("n")).number(), 12.5);
    QCOMPARE(r->fieldGet(Value("i")).number(), -7.0);
    QCOMPARE(r->fieldGet(Value("b")).number(), 123456789012.0);
    QCOMPARE(r->fieldGet(Value("f")).number(), 0.1);
    QCOMPARE(r->fieldGet(Value("d")).date(), QDate(2024, 3, 7));
    QVERIFY(r->fieldGet(Value("l")).logical());
    QCOMPARE(r->fieldGet(Value("c")).text(), QStringLiteral("ab  "));
    QCOMPARE(r->fieldGet(Value("t")).text(), QStringLiteral("Čačak € „x“"));
    QCOMPARE(r->fieldGet(Value("ts")).text(), QStringLiteral("07.03.2024 08:09:10"));
    QCOMPARE(r->fieldGet(Value("tm")).text(), QStringLiteral("08:09:10"));
    QVERIFY(r->fieldGet(Value("v")).isNil()); // outside the type list: raw text only
    QCOMPARE(r->fieldValue(Value("v")), QStringLiteral("v"));
    QVERIFY(r->fieldGet(Value("ar")).isNil());
    QCOMPARE(r->connection()->unescapeBytea(r->fieldValue(Value("by"))), QByteArray("\x00\xff\x01", 3));
    // The NULL row.
    QCOMPARE(r->fieldGet(Value("i"), 2).number(), 0.0);
    QVERIFY(r->fieldGet(Value("d"), 2).date().isNull());
    QVERIFY(r->fieldGet(Value("l"), 2).isNil());
    QVERIFY(r->isNull(1, 5));
    QCOMPARE(r->curTuple(), 0); // reading another row leaves the cursor
    PGCLOSE(r);
    PGCLOSE(r);
    QVERIFY(PGGET(nullptr, Value("select ts from t_k where false;")).isNil());
    QCOMPARE(PGGET(nullptr, Value("select d from t_k where false;")).date(), QDate());
    QCOMPARE(PGGET(nullptr, Value("select l from t_k where false;")).logical(), false);
}

// The primitives on a connection that holds rights on objects (the workstation role holds
// none: the program reaches attachments through the server's functions).
void tst_Storage::largeObjects()
{
    const auto su = m_db.connectAsSuperuser();
    QVERIFY(su);
    TPostGre *const c = su.get();
    const qint64 oid = PGBLOBNEW(c);
    QVERIFY(oid > 0);
    QCOMPARE(PGBLOBREAD(c, oid), QByteArray());
    QVERIFY(!PGBLOBWRITE(c, oid, QByteArray()));
    QVERIFY(PGBLOBWRITE(c, oid, QByteArray("0123456789")));
    QVERIFY(PGBLOBWRITE(c, oid, QByteArray("ab")));
    QCOMPARE(PGBLOBREAD(c, oid), QByteArray("ab23456789")); // the old tail stays
    QVERIFY(PGBLOBEMPTY(c, oid));
    QVERIFY(PGBLOBWRITE(c, oid, QByteArray("ab")));
    QCOMPARE(PGBLOBREAD(c, oid), QByteArray("ab"));
    QVERIFY(PGBLOBDELETE(c, oid));
    QVERIFY(!PGBLOBDELETE(c, oid));
    QVERIFY(!PGBLOBEMPTY(c, oid)); // nothing is created in its place
    bool ok = true;
    QCOMPARE(PGBLOBREAD(c, oid, &ok), QByteArray());
    QVERIFY(!ok);
    QVERIFY(exec(*c, "select 1;")); // no transaction left open
}

void tst_Storage::largeObjectRoundTrip10MB()
{
    const auto su = m_db.connectAsSuperuser();
    QVERIFY(su);
    TPostGre *const c = su.get();
    QByteArray data(qsizetype(10) * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator gen(4711);
    gen.fillRange(reinterpret_cast<quint32 *>(data.data()), data.size() / 4);
    data[5] = '\0';
    const qint64 oid = PGBLOBNEW(c);
    QVERIFY(PGBLOBWRITE(c, oid, data));
    QVERIFY(PGBLOBREAD(c, oid) == data);
    QVERIFY(PGBLOBDELETE(c, oid));
}

void tst_Storage::largeObjectsOnALostConnectionSayWhy()
{
    const auto victim = m_db.lostConnection();
    QVERIFY(victim);
    m_modal.answer(1);
    QCOMPARE(PGBLOBNEW(victim.get()), 0);
    QCOMPARE(m_modal.seen().size(), 1);
    QCOMPARE(m_modal.seen().at(0).title, QStringLiteral("Greška"));
    QVERIFY(!m_modal.seen().at(0).text.isEmpty());
    QCOMPARE(victim->lastError().value(0), QStringLiteral("EXEC"));
    QVERIFY(victim->isLost());
    // The next call reconnects: a missing object is refused quietly, and so is a new one (the
    // workstation role makes none).
    QVERIFY(!PGBLOBWRITE(victim.get(), 1, QByteArray("x")));
    QCOMPARE(m_modal.seen().size(), 1);
    QVERIFY(!victim->isLost());
    QCOMPARE(PGBLOBNEW(victim.get()), 0);
    QCOMPARE(m_modal.seen().size(), 1);
}

QTEST_GUILESS_MAIN(tst_Storage)
#include "tst_storage.moc"
