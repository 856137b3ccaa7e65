// The query texts ARKON builds, run on the server: hostile values find exactly their own rows
// and never change what a statement does.
#include "gui/arkon/clipboard.h"
#include "gui/arkon/tquery.h"

#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "db/testsupport/testdatabase.h"
#include "platform/modalservice.h"

#include <QTest>

using namespace zpv;
using namespace zpv::test;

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
    return scalar(statementText(Value(ObjectPtr(q.shared_from_this()))));
}

// The same through the table cursor, which sends the values bound.
QString cursorIdsWhere(TQuery &q, const QString &condition)
{
    q.setQuery(QStringLiteral("select id from h where ") + condition +
               QStringLiteral(" order by id"));
    auto t = TPgTable::create(nullptr, Value(ObjectPtr(q.shared_from_this())));
    t->load();
    QStringList ids;
    for (int r = 1; r <= t->rowCount(); ++r)
        ids << formatNumber(t->cell(r, 1).number());
    return ids.join(u' ');
}

QString cellText(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::Number:
        return formatNumber(v.number());
    case Value::Kind::Date:
        return v.date().toString(u"yyyy-MM-dd");
    case Value::Kind::Logical:
        return v.logical() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Kind::Text:
        return v.text();
    default:
        return QStringLiteral("NIL");
    }
}

// A cursor's rows ("a|b" each, joined by ";") and its columns' kinds, RecId left out.
std::pair<QString, QString> cursorRows(TPgTable &t)
{
    QStringList rows, kinds;
    const int cols = t.colCount() - 1;
    for (int r = 1; r <= t.rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c <= cols; ++c)
            cells << cellText(t.cell(r, c));
        rows << cells.join(u'|');
    }
    for (int c = 0; c < cols; ++c)
        kinds << t.structure()->at(size_t(c)).at(1).text();
    return {rows.join(u';'), kinds.join(u' ')};
}

void fillCursorParams(TQuery &q)
{
    q.setParam(u"Frac", Value(0.5));
    q.setParam(u"Godina", Value(2025));
    q.setParam(u"Tri", Value(3));
    q.setParam(u"Aktivan", Value(true));
    q.setParam(u"Laz", Value(false));
    q.setParam(u"Prazno", Value());
    q.setParam(u"BezDatuma", Value::emptyDate());
    q.setParam(u"Prazan", Value(QString()));
    q.setParam(u"Klijent", Value("001"));
    q.setParam(u"Naziv", Value("O'Brien"));
    q.setParam(u"Search", Value(QString::fromUtf8(R"(50%_off\x')")));
    q.setParam(u"PctU", Value("50%_"));
    q.setParam(u"Und", Value("_"));
    q.setParam(u"DatumOd", Value(QDate(2025, 1, 1)));
    q.setParam(u"Datum", Value(QDate(2025, 1, 31)));
    q.setParam(u"PadNaz", Value("  Zec  "));
    q.setParam(u"Duzina", Value(5));
    q.setParam(u"Zec", Value("Zec"));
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
    void cursorBindsValues_data();
    void cursorBindsValues();
    void cursorRereadsItsRow();
    void clipboardRowsComeBackUnchanged();
    void clipboardHeaderStaysNames();

private:
    int rowCount() const { return scalar("select count(*) from h").toInt(); }

    test::TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_ServerQueries::initTestCase()
{
    setModalService(&m_modal);
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
    QVERIFY(exec("create table h (id int, naziv text, oid bigint);"));
    QStringList values;
    for (const auto &[id, text] : kRows)
        values += QStringLiteral("(%1, %2, %3)").arg(id).arg(
            u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'').arg(1000 + id);
    QVERIFY(exec("insert into h values " + values.join(u',') + u';'));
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
    QCOMPARE(cursorIdsWhere(*q, condition), ids);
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

// A grid's template run by the cursor, plain and declared for pages: the same rows and column
// kinds as its filled text gives (a text column is the cursor's M), each value a parameter.
void tst_ServerQueries::cursorBindsValues_data()
{
    QTest::addColumn<QString>("tpl");
    QTest::addColumn<bool>("trimmed");
    QTest::addColumn<int>("bound");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<bool>("pages");
    QTest::addColumn<QString>("fragment"); // set as @FRAG, with the template's parameters

    auto row = [](const char *name, const char *tpl, int bound, const char *rows, const char *kinds,
                  bool trimmed = false, bool pages = true, const char *fragment = "") {
        QTest::newRow(name) << QString::fromUtf8(tpl) << trimmed << bound << QString::fromUtf8(rows)
                            << QString::fromLatin1(kinds) << pages << QString::fromUtf8(fragment);
    };
    auto fragmentRow = [&row](const char *name, const char *tpl, const char *fragment, int bound,
                              const char *rows, const char *kinds = "N") {
        row(name, tpl, bound, rows, kinds, false, true, fragment);
    };
    // The server's own record of the statement: the value is not in its text.
    row("sent as parameters",
        "select id, (select strpos(query, 'Z' || 'ec') = 0 from pg_stat_activity where pid = "
        "pg_backend_pid()) as sent from h where naziv = $ZEC",
        1, "13|true", "N L");
    row("number with a fraction", "select id, $FRAC + 1 as x from h where id + $FRAC > 12.9", 2,
        "13|1.5", "N N");
    row("select list keeps the literal's types",
        "select $DATUM as d, $NAZIV as n, $AKTIVAN as a, $GODINA as g from h where id = 1", 4,
        "2025-01-31|O'Brien|true|2025", "M M L N");
    row("logical", "select id from h where id < 4 and (id = 2) = $LAZ order by id", 1, "1;3", "N");
    row("NIL, the empty date and the empty text",
        "select id, coalesce($BEZDATUMA, date '2025-02-01') as d, $PRAZAN as p from h "
        "where $PRAZNO is null and $KLIJENT is not null and id < 3 order by id",
        2, "1|2025-02-01|;2|2025-02-01|", "N D M");
    row("quote and backslash", "select id from h where naziv in ($NAZIV, $SEARCH) order by id", 2,
        "1;2", "N");
    row("pattern with % and _",
        "select id from h where naziv like $PCTU || '%' or naziv like '%' || $UND || '%' and id > "
        "8 "
        "order by id",
        2, "2;5;9", "N");
    row("dates",
        "select id, $DATUM::date + 1 as d from h where date '2025-01-15' between $DATUMOD and "
        "$DATUM "
        "and id < 3 order by id",
        3, "1|2025-02-01;2|2025-02-01", "N D");
    row("a day compared by IS DISTINCT FROM",
        "select id from h where $DATUM is not distinct from date '2025-01-31' and id = 1", 1, "1",
        "N");
    row("trimmed", "select id from h where naziv = $PADNAZ", 1, "13", "N", true);
    row("a type's modifier written", "select naziv::char($DUZINA) as n from h where id = $TRI + 10",
        1, "Zec  ", "C");
    // The last statement's rows, as before; a declared cursor takes one statement only.
    row("several statements as filled text",
        "select 1 where false; select id, $NAZIV as n from h where id = $TRI", 0, "3|O'Brien",
        "N M", false, false);
    // A fragment's values go with the statement's own.
    fragmentRow("a fragment's value sent as a parameter",
                "select id, (select strpos(query, 'Z' || 'ec') = 0 from pg_stat_activity where "
                "pid = pg_backend_pid()) as sent from h where id > $TRI @FRAG",
                "and naziv = $ZEC", 2, "13|true", "N L");
    fragmentRow(
        "a fragment's pattern with % and _", "select id from h where id <> $TRI @FRAG order by id",
        "and (naziv like $PCTU || '%' or naziv like '%' || $UND || '%' and id > 8)", 3, "2;5;9");
    fragmentRow("a fragment twice, after the statement's own value",
                "select id from h where id < $TRI @FRAG or id > $TRI + 8 @FRAG order by id",
                "and naziv <> $NAZIV", 4, "2;12;13");
    fragmentRow("NIL, the empty date and the empty text in a fragment",
                "select id from h where id = $TRI @FRAG",
                "and $PRAZNO is null and coalesce($BEZDATUMA, date '2025-02-01') > $DATUM "
                "and $PRAZAN = ''",
                3, "3");
}

void tst_ServerQueries::cursorBindsValues()
{
    QFETCH(QString, tpl);
    QFETCH(bool, trimmed);
    QFETCH(int, bound);
    QFETCH(QString, rows);
    QFETCH(QString, kinds);
    QFETCH(bool, pages);
    QFETCH(QString, fragment);
    auto q = std::make_shared<TQuery>(tpl);
    fillCursorParams(*q);
    q->setTrimmed(trimmed);
    if (!fragment.isEmpty())
        q->setParam(u"Frag", q->fragment(fragment));
    QCOMPARE(q->bound().values.size(), bound);
    const qsizetype boxes = m_modal.seen().size();
    for (const int pageRows : {0, 1}) {
        if (pageRows > 0 && !pages)
            continue;
        auto t = TPgTable::create(nullptr, Value(ObjectPtr(q)));
        t->setPageRows(pageRows);
        t->load();
        const auto [gotRows, gotKinds] = cursorRows(*t);
        QCOMPARE(gotRows, rows);
        QCOMPARE(gotKinds, kinds);
    }
    QVERIFY2(m_modal.seen().size() == boxes, "the server refused the statement");
}

// A row written elsewhere is read again through the template with its key condition, in the
// plain and the keyed mode.
void tst_ServerQueries::cursorRereadsItsRow()
{
    auto q = std::make_shared<TQuery>(QStringLiteral(
        "select id, naziv, oid from h where naziv <> $NAZIV and id <= $TRI #OID order by id"));
    fillCursorParams(*q);
    for (const int pageRows : {0, 1}) {
        auto t = TPgTable::create(nullptr, Value(ObjectPtr(q)), QStringLiteral("h"));
        t->setPageRows(pageRows);
        t->load();
        QCOMPARE(cursorRows(*t).first,
                 QStringLiteral("2|50%_off\\x'|1002;3|50 percent_off\\x'|1003"));
        t->goTo(2);
        QVERIFY(exec("update h set naziv = 'Tri' where id = 3"));
        QVERIFY(t->refreshCurrent());
        QCOMPARE(cellText(t->get(Value("naziv"))), QStringLiteral("Tri"));
        QCOMPARE(t->rowCount(), 2);
        QVERIFY(exec(R"(update h set naziv = '50 percent_off\x''' where id = 3)"));
    }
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
    const ResultPtr r = resultSet(statementText(member(clipToValue(text), u"Ds")));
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
        const ResultPtr r =
            resultSet(statementText(member(clipToValue(QString(header + data)), u"Ds")));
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
