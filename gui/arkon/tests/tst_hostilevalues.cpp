// Hostile values through every path that writes a value into SQL text, on the server: each
// comes back byte for byte and selects exactly its own rows among decoys a wrong quoting or
// an unescaped pattern would also find; a NUL makes the server refuse the whole statement.
#include "gui/arkon/clipboard.h"
#include "gui/arkon/tquery.h"

#include "db/pgquery.h"
#include "db/pgvalue.h"
#include "db/pgwrite.h"
#include "db/placeholders.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "platform/modalservice.h"

#include <QTest>

#include <cmath>
#include <functional>

using namespace zpv;
using namespace zpv::test;

namespace {

QString longText()
{
    QString s;
    while (s.size() < 100000)
        s += QStringLiteral("Dug tekst \\' '' $$ -- /* %_ Var1 @P č ");
    return s + QStringLiteral("kraj");
}

const QStringList &hostileValues()
{
    static const QStringList values = {
        QStringLiteral("O'Brien"),
        QStringLiteral("\\'; drop table v; --"),
        QStringLiteral("E'x\\' E''"),
        QStringLiteral("$$; delete from v; $$"),
        QStringLiteral("/* x */ -- y"),
        QStringLiteral("@P $P Var1 Var01 Trans1 #OID"),
        QStringLiteral("50%_off\\x'"),
        QStringLiteral("x'); delete from v; --"),
        QStringLiteral("Čačak „x“ \\\\"),
        longText(),
    };
    return values;
}

// What a value's own row looks like once a layer got it wrong.
QStringList decoysOf(const QString &v)
{
    QString wild = v;
    wild.replace(u'%', u'X').replace(u'_', u'Y');
    return {QString(v).replace(u'\'', QStringLiteral("''")),
            QString(v).replace(u'\\', QStringLiteral("\\\\")), QString(v).remove(u'\\'),
            QStringLiteral("x") + wild + u'x', v.left(v.size() / 2)};
}

enum class Match { Equal, Contains, ContainsIgnoringCase };

// One path: the condition on column naziv that selects a value, built by that path.
struct Path
{
    const char *name;
    Match match;
    std::function<QString(const QString &value)> condition;
};

QString viaTQuery(const QString &tpl, const QString &value)
{
    TQuery q(tpl);
    q.setParam(u"P", Value(value));
    q.setParam(u"Var1", Value("Var1 filled"));
    return q.result();
}

// A stored script's query with a typed value standing as code.
QString viaTypedValue(const QString &tpl, const QString &value)
{
    TQuery q(tpl);
    q.setParam(u"DLG.P", Value(value));
    q.setParam(u"P", Value("P filled"));
    return q.result();
}

QString viaSet(QString tpl, const QString &value)
{
    toPgSet(tpl, {Value(value)});
    return tpl;
}

QString viaClipboard(const QString &value)
{
    const QString text = QStringLiteral("DATA\t1\t2\t3\t4\t5\t6\r\nNaziv\tDrugo\r\n") + value
                         + QStringLiteral("\t-\r\n");
    return QStringLiteral("naziv in (select naziv from (") + member(clipToValue(text), u"Ds").text()
           + QStringLiteral(") c)");
}

const std::vector<Path> &paths()
{
    using M = Match;
    static const std::vector<Path> all = {
        {"TQuery literal", M::Equal, [](auto v) { return viaTQuery("naziv=$P", v); }},
        {"TQuery raw in a literal", M::Equal, [](auto v) { return viaTQuery("naziv='@P'", v); }},
        {"TQuery raw in an E literal", M::Equal,
         [](auto v) { return viaTQuery("naziv=E'@P'", v); }},
        {"TQuery whole pattern", M::Equal, [](auto v) { return viaTQuery("naziv like '@P'", v); }},
        {"TQuery contains pattern", M::Contains,
         [](auto v) { return viaTQuery("naziv like '%@P%'", v); }},
        {"TQuery pattern in an E literal", M::Contains,
         [](auto v) { return viaTQuery("naziv like E'%@P%'", v); }},
        {"TQuery concatenated literal", M::Contains,
         [](auto v) { return viaTQuery("naziv like '%' || '@P' || '%'", v); }},
        {"TQuery concatenated value", M::Contains,
         [](auto v) { return viaTQuery("naziv like '%'||$P||'%'", v); }},
        {"TQuery pattern through functions", M::ContainsIgnoringCase,
         [](auto v) { return viaTQuery("upper(naziv) like upper('%' || $P || '%')", v); }},
        {"TQuery typed value as code", M::Equal, [](auto v) { return viaTypedValue("naziv=@DLG.P", v); }},
        {"TQuery typed value as code in a pattern", M::Contains,
         [](auto v) { return viaTypedValue("naziv like '%' || @DLG.P || '%'", v); }},
        {"set literal", M::Equal, [](auto v) { return viaSet("naziv=Var1", v); }},
        {"set in a literal", M::Equal, [](auto v) { return viaSet("naziv='Var1'", v); }},
        {"set search template", M::Contains, [](auto v) { return viaSet("naziv like '%Var1%'", v); }},
        {"set concatenated", M::Contains,
         [](auto v) { return viaSet("naziv like '%' || Var1 || '%'", v); }},
        {"var in a literal", M::Equal,
         [](auto v) {
             QString t = QStringLiteral("naziv='Var1'");
             toPgVar(t, {Value(v)});
             return t;
         }},
        {"tra in a literal", M::Equal,
         [](auto v) {
             QString t = QStringLiteral("naziv='Trans1'");
             toPgTra(t, {v});
             return t;
         }},
        {"PGDATA", M::Equal, [](auto v) -> QString { return QStringLiteral("naziv=") + PGDATA(Value(v)); }},
        {"CLIP2VALUE", M::Equal, [](auto v) { return viaClipboard(v); }},
    };
    return all;
}

QString nulText()
{
    return QString::fromUtf16(u"a\0b'; delete from v; --", 23);
}

} // namespace

class tst_HostileValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void selectsItsOwnRows_data();
    void selectsItsOwnRows();
    void writesComeBackUnchanged_data();
    void writesComeBackUnchanged();
    void nulIsRefused_data();
    void nulIsRefused();
    void nulInANameIsRefused();
    void nulInCodeIsRefused();
    void nanAndEmptyArrays();
    void schemaNamesStayNames();

private:
    int rowCount() const { return scalar("select count(*) from v").toInt(); }
    QString text(int id) const
    {
        // Exactly as stored: a hostile value may end in blanks.
        const auto r = resultSet(QStringLiteral("select naziv from w where id=%1").arg(id));
        return r && r->rows() > 0 ? r->rawText(0, 0) : QString();
    }

    test::TestDatabase m_db;
    ScriptedModalService m_modal;
    QStringList m_rows; // naziv of v's rows, id = index + 1
    int m_nextId = 1;
};

void tst_HostileValues::initTestCase()
{
    setModalService(&m_modal);
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
    QVERIFY(exec("create table v (id int, naziv text);"
                 "create table w (id int, naziv text, n numeric, ar int4[],"
                 " oid bigint not null default nextval('public.oid_seq') unique);"));
    for (const QString &value : hostileValues()) {
        m_rows += value;
        m_rows += decoysOf(value);
    }
    m_rows.removeDuplicates();
    // Seeded through bound parameters, apart from the layer under test.
    for (int i = 0; i < m_rows.size(); ++i) {
        QVERIFY(m_db.connection()
                    ->execParams(QStringLiteral("insert into v values ($1, $2)"),
                                 {QString::number(i + 1), m_rows[i]})
                    .ok);
    }
    QCOMPARE(rowCount(), int(m_rows.size()));
}

void tst_HostileValues::init()
{
    m_modal = ScriptedModalService();
}

void tst_HostileValues::selectsItsOwnRows_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<QString>("value");
    for (int p = 0; p < int(paths().size()); ++p) {
        for (int i = 0; i < hostileValues().size(); ++i)
            QTest::addRow("%s, value %d", paths()[p].name, i + 1) << p << hostileValues()[i];
    }
}

void tst_HostileValues::selectsItsOwnRows()
{
    QFETCH(int, path);
    QFETCH(QString, value);
    const Path &p = paths()[path];
    QStringList expected;
    for (int i = 0; i < m_rows.size(); ++i) {
        const bool hit = p.match == Match::Equal ? m_rows[i] == value
                         : p.match == Match::Contains
                             ? m_rows[i].contains(value)
                             : m_rows[i].toUpper().contains(value.toUpper());
        if (hit)
            expected += QString::number(i + 1);
    }
    const QString sql = QStringLiteral("select coalesce(string_agg(id::text, ' ' order by id), '')"
                                       " from v where ")
                        + p.condition(value);
    QCOMPARE(scalar(sql), expected.join(u' '));
    QVERIFY2(m_modal.seen().isEmpty(), "the server refused the statement");
    QCOMPARE(rowCount(), int(m_rows.size()));
}

void tst_HostileValues::writesComeBackUnchanged_data()
{
    QTest::addColumn<QString>("value");
    for (int i = 0; i < hostileValues().size(); ++i)
        QTest::addRow("value %d", i + 1) << hostileValues()[i];
}

void tst_HostileValues::writesComeBackUnchanged()
{
    QFETCH(QString, value);
    const int id = m_nextId;
    m_nextId += 6;
    const QString table = QStringLiteral("public.w");
    (void)PGAPPEND(nullptr, table, {"id", "naziv"}, {Value(id), Value(value)});
    QCOMPARE(text(id), value);

    (void)PGAPPEND(nullptr, table, {"id", "naziv"}, {Value(id + 1), Value("prvo")});
    const qint64 oid =
        scalar(QStringLiteral("select oid from w where id=%1").arg(id + 1)).toLongLong();
    QVERIFY(PGUPDATE(nullptr, table, oid, {"naziv"}, {Value(value)}));
    QCOMPARE(text(id + 1), value);

    auto q = std::make_shared<TQuery>(QStringLiteral("insert into w (id, naziv) values ($ID, $P);"
                                                     "insert into w (id, naziv) values ($ID2, '@P');"
                                                     "insert into w (id, naziv) values ($ID3, E'@P');"));
    q->setParam(u"Id", Value(id + 2));
    q->setParam(u"Id2", Value(id + 3));
    q->setParam(u"Id3", Value(id + 4));
    q->setParam(u"P", Value(value));
    QVERIFY(exec(statementText(Value(ObjectPtr(q)))));
    QString set = QStringLiteral("insert into w (id, naziv) values (Var1, Var2)");
    toPgSet(set, {Value(id + 5), Value(value)});
    QVERIFY(exec(set));
    for (int k = 2; k <= 5; ++k)
        QCOMPARE(text(id + k), value);

    const int before = scalar("select count(*) from w").toInt();
    QVERIFY(PGDELETE(nullptr, table, oid));
    QCOMPARE(scalar("select count(*) from w").toInt(), before - 1);
    QCOMPARE(text(id + 1), QString());
    QVERIFY(m_modal.seen().isEmpty());
}

void tst_HostileValues::nulIsRefused_data()
{
    QTest::addColumn<int>("path");
    for (int p = 0; p < int(paths().size()); ++p)
        QTest::addRow("%s", paths()[p].name) << p;
}

void tst_HostileValues::nulIsRefused()
{
    // PostgreSQL text cannot hold NUL: the whole statement is refused, never run cut short.
    QFETCH(int, path);
    const QString sql = QStringLiteral("delete from v where ") + paths()[path].condition(nulText())
                        + QStringLiteral(" or true");
    QVERIFY(!PGEXEC(nullptr, Value(sql)));
    QCOMPARE(m_modal.seen().size(), 1);
    QVERIFY(m_modal.seen().first().text.contains(QStringLiteral("0x00"))); // not cut short
    QCOMPARE(rowCount(), int(m_rows.size()));
}

void tst_HostileValues::nulInANameIsRefused()
{
    const QString text = QStringLiteral("DATA\t1\t2\t3\t4\t5\t6\r\n") + nulText()
                         + QStringLiteral("\tb\r\n1\t2\r\n");
    const ResultPtr r = PGUSE(nullptr, member(clipToValue(text), u"Ds"));
    QVERIFY(!r || r->rows() == 0);
    PGCLOSE(r);
    QCOMPARE(m_modal.seen().size(), 1);
    QVERIFY(m_modal.seen().first().text.contains(QStringLiteral("Unicode escape")));
}

void tst_HostileValues::nulInCodeIsRefused()
{
    // Raw text cut at its NUL would leave "delete from v where id=0 or true".
    const QString raw = QString::fromUtf16(u"true\0 and false", 15);
    QString var = QStringLiteral("delete from v where id=0 or Var1");
    toPgVar(var, {Value(raw)});
    QString tra = QStringLiteral("delete from v where id=0 or Trans1");
    toPgTra(tra, {raw});
    auto q = std::make_shared<TQuery>(QStringLiteral("delete from v where id=0 or @P"));
    q->setParam(u"P", Value(raw));
    for (const Value &statement : {Value(var), Value(tra), Value(ObjectPtr(q))}) {
        m_modal = ScriptedModalService();
        QVERIFY(!PGEXEC(nullptr, statement));
        QCOMPARE(m_modal.seen().size(), 1);
        QVERIFY(m_modal.seen().first().text.contains(QStringLiteral("0x00")));
        QCOMPARE(rowCount(), int(m_rows.size()));
    }
}

void tst_HostileValues::nanAndEmptyArrays()
{
    const QString table = QStringLiteral("public.w");
    (void)PGAPPEND(nullptr, table, {"id", "n", "ar"}, {Value(-1), Value(std::nan("")), Value::array()});
    (void)PGAPPEND(nullptr, table, {"id", "n", "ar"}, {Value(-2), Value(HUGE_VAL), Value::list(1, 2)});
    (void)PGAPPEND(nullptr, table, {"id", "n", "ar"}, {Value(-3), Value(-2.5), Value()});
    QVERIFY(m_modal.seen().isEmpty());
    QCOMPARE(scalar("select string_agg(id || ':' || coalesce(n::text, 'null') || ':'"
                    " || coalesce(ar::text, 'null'), ' ' order by id desc)"
                    " from w where id < 0"),
             QStringLiteral("-1:null:{} -2:null:{1,2} -3:-2.5:null"));

    auto q = std::make_shared<TQuery>(QStringLiteral(
        "select coalesce(string_agg(id::text, ' ' order by id), '') from w where ar=$A"));
    q->setParam(u"A", Value::array());
    QCOMPARE(scalar(statementText(Value(ObjectPtr(q)))), QStringLiteral("-1"));
    q->setParam(u"A", Value::list(1, 2));
    QCOMPARE(scalar(statementText(Value(ObjectPtr(q)))), QStringLiteral("-2"));
    QString set = QStringLiteral("select count(*) from w where ar=Var1 or n=Var2 or n=Var3");
    toPgSet(set, {Value::array(), Value(std::nan("")), Value(-2.5)});
    QCOMPARE(scalar(set).toInt(), 2);
    QVERIFY(m_modal.seen().isEmpty());
}

void tst_HostileValues::schemaNamesStayNames()
{
    const int tables = int(m_db.connection()->tables()->size());
    for (const QString &value : hostileValues()) {
        QVERIFY(!PGSCHEMAADD(nullptr, value));
        QCOMPARE(int(m_db.connection()->tables()->size()), tables);
        m_modal = ScriptedModalService();
        QVERIFY(!PGSCHEMA(nullptr, value));
        QCOMPARE(m_modal.seen().size(), 1);
        QCOMPARE(m_modal.seen().first().text, QStringLiteral("Sema nije kreirana !"));
    }
    QCOMPARE(rowCount(), int(m_rows.size()));
}

QTEST_GUILESS_MAIN(tst_HostileValues)
#include "tst_hostilevalues.moc"
