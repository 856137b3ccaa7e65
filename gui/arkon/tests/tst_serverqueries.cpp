// The query texts ARKON builds, run on the server: hostile values find exactly their own rows
// and never change what a statement does.
#include "gui/arkon/clipboard.h"
#include "gui/arkon/tquery.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "platform/modalservice.h"

#include <QTest>

using namespace zpv;

namespace {

const QString kHostile = QStringLiteral(R"(x'$KLIJENT @GODINA #OID Var2 \')");
const QString kInjection = QStringLiteral("x'); delete from h; --");

// id, text. Rows 3 to 5 and 10 to 12 are what a pattern with an unescaped "%", "_" or "\"
// would also find.
const std::pair<int, const char *> kRows[] = {
    {1, "O'Brien"},
    {2, R"(50%_off\x')"},
    {3, R"(50 percent_off\x')"},
    {4, R"(50%Xoff\x')"},
    {5, R"(50%_offx')"},
    {6, R"(x'$KLIJENT @GODINA #OID Var2 \')"},
    {7, "x'001 @GODINA #OID Var2 \\'"},
    {8, "x'); delete from h; --"},
    {9, "a_b"},
    {10, "axb"},
    {11, "a%b"},
    {12, R"(a\b)"},
    {13, "Zec"},
};

// The ids of the rows a condition finds, in order, as one text.
QString idsWhere(TQuery &q, const QString &condition)
{
    q.setQuery(QStringLiteral("select coalesce(string_agg(id::text, ' ' order by id), '') from h where ")
               + condition);
    return PGGET(nullptr, Value(ObjectPtr(q.shared_from_this()))).text();
}

} // namespace

class tst_ServerQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hostileValues_data();
    void hostileValues();
    void rowCondition();
    void clipboardRowsComeBackUnchanged();
    void clipboardHeaderStaysNames();

private:
    int rowCount() const { return PGGET(nullptr, Value("select count(*) from h")).toInt(); }

    test::TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_ServerQueries::initTestCase()
{
    setModalService(&m_modal);
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
    QVERIFY(PGEXEC(nullptr, Value("create table h (id int, naziv text, oid bigint);")));
    QStringList values;
    for (const auto &[id, text] : kRows)
        values += QStringLiteral("(%1, %2, %3)").arg(id).arg(
            u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'').arg(1000 + id);
    QVERIFY(PGEXEC(nullptr, Value("insert into h values " + values.join(u',') + u';')));
    QCOMPARE(rowCount(), int(std::size(kRows)));
}

void tst_ServerQueries::hostileValues_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("ids");

    const QString search = QString::fromUtf8(R"(50%_off\x')");
    auto row = [](const char *name, const QString &param, const QString &value, const char *condition,
                  const char *ids) {
        QTest::newRow(name) << param << value << QString::fromLatin1(condition) << QString::fromLatin1(ids);
    };
    row("quote as literal", "Naziv", "O'Brien", "naziv=$NAZIV", "1");
    row("quote raw in a literal", "Naziv", "O'Brien", "naziv='@NAZIV'", "1");
    row("wildcards and backslash as literal", "Search", search, "naziv=$SEARCH", "2");
    row("wildcards and backslash raw in a literal", "Search", search, "naziv='@SEARCH'", "2");
    row("contains pattern", "Search", search, "naziv ilike '%@SEARCH%'", "2");
    row("whole pattern", "Search", search, "naziv like '@SEARCH'", "2");
    row("pattern through functions", "Search", search, "lower(naziv) like lower('%@SEARCH%')", "2");
    row("underscore alone", "Search", "_", "naziv like '%@SEARCH%'", "2 3 5 9");
    row("percent alone", "Search", "%", "naziv like '%@SEARCH%'", "2 4 5 11");
    row("backslash alone", "Search", "\\", "naziv like '%@SEARCH%'", "2 3 4 6 7 12");
    row("one character wildcard", "Search", "a_b", "naziv like '@SEARCH'", "9");
    row("many character wildcard", "Search", "a%b", "naziv like '@SEARCH'", "11");
    row("escape character", "Search", "a\\b", "naziv like '@SEARCH'", "12");
    row("placeholders in a value as literal", "Hostile", kHostile, "naziv=$HOSTILE", "6");
    row("placeholders in a value raw", "Hostile", kHostile, "naziv='@HOSTILE'", "6");
    row("placeholders in a value in a pattern", "Hostile", kHostile, "naziv like '@HOSTILE'", "6");
    row("statement in a value as literal", "Naziv", kInjection, "naziv=$NAZIV", "8");
    row("statement in a value raw", "Naziv", kInjection, "naziv='@NAZIV'", "8");
    row("statement in a value in a pattern", "Naziv", kInjection, "naziv like '%@NAZIV%'", "8");
    row("two literals in one statement", "Naziv", "O'Brien", "naziv in ($NAZIV, $HOSTILE)", "1 6");
}

void tst_ServerQueries::hostileValues()
{
    QFETCH(QString, param);
    QFETCH(QString, value);
    QFETCH(QString, condition);
    QFETCH(QString, ids);
    auto q = std::make_shared<TQuery>();
    // Parameters a value's text names: none of them may be filled into it.
    q->setParam(u"Klijent", Value("001"));
    q->setParam(u"Godina", Value(2025));
    q->setParam(u"Var2", Value("Zec"));
    q->setParam(u"Hostile", Value(kHostile));
    q->setParam(param, Value(value));
    q->setOid(Value(1013));
    QCOMPARE(idsWhere(*q, condition), ids);
    QVERIFY2(m_modal.seen().isEmpty(), "the server refused the statement");
    QCOMPARE(rowCount(), int(std::size(kRows)));
}

void tst_ServerQueries::rowCondition()
{
    auto q = std::make_shared<TQuery>();
    q->setParam(u"Naziv", Value(kHostile));
    q->setOid(Value(1006));
    QCOMPARE(idsWhere(*q, QStringLiteral("naziv=$NAZIV #OID")), QStringLiteral("6"));
    q->setOid(Value(1001));
    QCOMPARE(idsWhere(*q, QStringLiteral("naziv=$NAZIV #OID")), QString());
    q->setOid(Value(0));
    QCOMPARE(idsWhere(*q, QStringLiteral("true #OID")), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13"));
    QVERIFY(m_modal.seen().isEmpty());
}

void tst_ServerQueries::clipboardRowsComeBackUnchanged()
{
    const QStringList cells = {QStringLiteral("000123"), QStringLiteral("O'Brien; \"x\""),
                               QStringLiteral(R"(50%_off\x')"), kHostile,
                               QStringLiteral("Čaj"), kInjection, QStringLiteral("999")};
    const QString text = QStringLiteral("DATA\t001\t01\tA\tRLI\t1\t000000\r\n"
                                        "ID\tNaziv\tOpis\r\n")
                         + cells[0] + u'\t' + cells[1] + u'\t' + cells[2] + QStringLiteral("\r\n")
                         + cells[3] + u'\t' + cells[4] + u'\t' + cells[5] + QStringLiteral("\r\n")
                         + cells[6] + QStringLiteral("\r\n");
    const ResultPtr r = PGUSE(nullptr, member(clipToValue(text), u"Ds"));
    QVERIFY(r);
    QCOMPARE(r->fieldNames(), (QStringList{"id", "naziv", "opis"}));
    QCOMPARE(r->rows(), 3);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(r->cell(i / 3, i % 3).text(), cells[i]);
    // A short line: its missing fields come back empty.
    QCOMPARE(r->cell(2, 0).text(), cells[6]);
    QCOMPARE(r->cell(2, 1).text(), QString());
    QCOMPARE(r->cell(2, 2).text(), QString());
    PGCLOSE(r);
    QVERIFY(m_modal.seen().isEmpty());
    QCOMPARE(rowCount(), int(std::size(kRows)));
}

void tst_ServerQueries::clipboardHeaderStaysNames()
{
    // Column names a statement could be made of, with and without data lines.
    const QString header = QStringLiteral("DATA\t1\t2\t3\t4\t5\t6\r\nx\") ; delete from h; --\tA B\r\n");
    for (const QString &data : {QString(), QStringLiteral("1\t2\r\n")}) {
        const ResultPtr r = PGUSE(nullptr, member(clipToValue(QString(header + data)), u"Ds"));
        QVERIFY(r);
        QCOMPARE(r->fieldNames(), (QStringList{"x\") ; delete from h; --", "a b"}));
        QCOMPARE(r->rows(), data.isEmpty() ? 0 : 1);
        PGCLOSE(r);
    }
    QVERIFY(m_modal.seen().isEmpty());
    QCOMPARE(rowCount(), int(std::size(kRows)));
}

QTEST_GUILESS_MAIN(tst_ServerQueries)
#include "tst_serverqueries.moc"
