#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"

#include "platform/codeblock.h"
#include "platform/modalservice.h"

#include <QtTest>

using namespace zpv;
using namespace zpv::test;

namespace {

// Stands in for the query object: Result ends the condition with the oid while Oid is set.
class OidQuery final : public Dyn
{
public:
    explicit OidQuery(QString base) : m_base(std::move(base)) {}
    QString className() const override { return QStringLiteral("TQuery"); }
    bool getMember(QStringView name, Value &out) const override
    {
        if (sameName(name, u"Result")) {
            out = QString(m_base + (m_oid ? QStringLiteral(" and oid=") + QString::number(m_oid) : QString())
                  + QStringLiteral(" order by sifra"));
            return true;
        }
        if (sameName(name, u"Oid")) {
            out = Value(double(m_oid));
            return true;
        }
        return false;
    }
    bool setMember(QStringView name, const Value &value) override
    {
        if (!sameName(name, u"Oid"))
            return false;
        m_oid = value.toInt64();
        return true;
    }
    qint64 m_oid = 0;

private:
    QString m_base;
};

} // namespace

class tst_Table : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void structureAndValues();
    void loadedRowsAgreeWithTypedReads();
    void loaderConversions_data();
    void loaderConversions();
    void emptyCursor();
    void navigation();
    void cellReadsAnyRowWithoutMoving();
    void writesReReadOneRowAndNotifyInOrder();
    void updateOfARowThatLeavesTheQueryKeepsTheWrittenValues();
    void plainTextQueryReReadsTheRightRow();
    void rowWrittenElsewhereJoinsAlone();
    void viewModeRefusesWrites();
    void zapDeletesExactlyTheHeldRows();
    void destroyedListenerIsNeverCalled();
    void indexOnAndSeek();
    void sumAndCount();
    void pagedCursorFetchesWhatIsRead();
    void pagedCursorAfterTheCallersTail();
    void pagedCursorAfterTheCallersHead();
    void pagedWritingCursor_data();
    void pagedWritingCursor();
    void pagedWritingCursorRowGoneBeforeItsPage();

private:
    std::shared_ptr<TPgTable> open(const QString &where = QStringLiteral("true"),
                                   const QString &table = QStringLiteral("t_art"));
    test::TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_Table::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
    setModalService(&m_modal);
    QVERIFY(exec(
        "create table root.t_art (sifra int, naziv char(5), cena numeric(10,2), datum date, "
        "aktivan bool, opis text, oid bigint not null default nextval('public.oid_seq') unique);"
        "create table root.t_other (x int);"));
    QVERIFY(PGSCHEMAADD(nullptr, QStringLiteral("root")));
}

void tst_Table::init()
{
    m_modal = ScriptedModalService();
    QVERIFY(exec("delete from root.t_art;"
                 "insert into root.t_art (sifra, naziv, cena, datum, aktivan, opis) values "
                 "(3, 'Čačak', 12.50, '2024-03-07', true, 'treći'),"
                 "(1, 'Zec', 1234.5, null, false, 'prvi'),"
                 "(2, 'ab', 5, '2024-01-02', null, 'drugi');"));
}

std::shared_ptr<TPgTable> tst_Table::open(const QString &where, const QString &table)
{
    auto query = std::make_shared<OidQuery>(
        QStringLiteral("select sifra, naziv, cena, datum, aktivan, opis, oid from root.t_art where ")
        + where);
    auto ds = TPgTable::create(nullptr, Value(ObjectPtr(query)), table);
    ds->load();
    return ds;
}

void tst_Table::structureAndValues()
{
    auto ds = open(QStringLiteral("sifra = 3"));
    QCOMPARE(ds->rowCount(), 1);
    QCOMPARE(ds->colCount(), 8);
    QCOMPARE(ds->colName(8), QStringLiteral("recid"));
    const Value s = Value(ds->structure());
    QCOMPARE(s.at(1).at(1).text(), QStringLiteral("C"));
    QCOMPARE(s.at(1).at(2).number(), 5.0);  // char(5), blank-padded
    QCOMPARE(s.at(2).at(1).text(), QStringLiteral("N"));
    QCOMPARE(s.at(2).at(3).number(), 2.0);  // 12.50
    QCOMPARE(s.at(3).at(1).text(), QStringLiteral("D"));
    QCOMPARE(s.at(4).at(1).text(), QStringLiteral("L"));
    QCOMPARE(s.at(5).at(1).text(), QStringLiteral("M"));
    QCOMPARE(s.at(7).at(0).text(), QStringLiteral("RecId"));
    QCOMPARE(ds->get(Value("NAZIV")).text(), QStringLiteral("Čačak"));
    QCOMPARE(ds->get(Value("cena")).number(), 12.5);
    QCOMPARE(ds->get(Value("datum")).date(), QDate(2024, 3, 7));
    QVERIFY(ds->get(Value("aktivan")).logical());
    QCOMPARE(ds->get(Value("RecId")).number(), 1.0);
    QCOMPARE(ds->get(Value("nema")).text(), QStringLiteral("NIL"));
    QCOMPARE(ds->get(Value(0)).text(), QStringLiteral("NIL"));
    Value v;
    QVERIFY(ds->getMember(u"opis", v));
    QCOMPARE(v.text(), QStringLiteral("treći"));
    ds->setMember(u"opis", Value("u memoriji"));
    QCOMPARE(ds->get(Value("opis")).text(), QStringLiteral("u memoriji"));
    ds->refresh();
    QCOMPARE(ds->get(Value("opis")).text(), QStringLiteral("treći"));
}

void tst_Table::loadedRowsAgreeWithTypedReads()
{
    // More distinct short codes than the loader shares at once, repeating, beside nulls of every
    // kind, in enough rows to be converted in several slices: each loaded cell must be what the
    // result set's own typed read gives, in the result's order.
    const char *query =
        "select i, 'k' || (i % 700) as kod, case when i % 3 = 0 then 'š' || (i % 5) end as slovo,"
        " case when i % 4 <> 0 then -i * 0.05 end as iznos, case when i % 6 <> 0 then date"
        " '2024-02-27' + i % 4 end as datum, case when i % 5 <> 0 then i % 2 = 0 end as da,"
        " repeat('Opis ', 1 + i % 3) || i as opis, timestamp '2024-03-07 08:09:10' as kada"
        " from generate_series(1, 20000) i order by i";
    auto ds = TPgTable::create(nullptr, Value(query));
    ds->load();
    const ResultPtr r = resultSet(query);
    QVERIFY(r);
    QCOMPARE(ds->rowCount(), 20000);
    const int cols = r->cols();
    for (int row = 0; row < r->rows(); ++row) {
        ds->goTo(row + 1);
        const Value loaded = ds->row();
        QCOMPARE(loaded.size(), cols + 1);
        for (int c = 0; c < cols; ++c) {
            const Value expected = r->cell(row, c);
            QVERIFY2(loaded.at(c).identical(expected),
                     qPrintable(QStringLiteral("row %1 column %2: %3, expected %4")
                                    .arg(row).arg(c).arg(loaded.at(c).toDisplayString(),
                                                         expected.toDisplayString())));
        }
        QCOMPARE(loaded.at(cols).number(), double(row + 1));
    }
    PGCLOSE(r);
    ds->goTo(1400); // i = 1400
    QCOMPARE(ds->get(Value("kod")).text(), QStringLiteral("k0"));
    QCOMPARE(ds->get(Value("slovo")).text(), QString());
    QCOMPARE(ds->get(Value("iznos")).number(), 0.0);
    QVERIFY(ds->get(Value("da")).isNil());
    ds->goTo(1401);
    QCOMPARE(ds->get(Value("kod")).text(), QStringLiteral("k1"));
    QCOMPARE(ds->get(Value("iznos")).number(), -70.05);
    QCOMPARE(ds->get(Value("datum")).date(), QDate(2024, 2, 28));
    QCOMPARE(ds->get(Value("kada")).text(), QStringLiteral("07.03.2024 08:09:10"));
    ds->goTo(1407);
    QCOMPARE(ds->get(Value("slovo")).text(), QStringLiteral("š2"));
    QCOMPARE(ds->get(Value("datum")).date(), QDate(2024, 3, 1));
    // A row handed out outlives the cursor that loaded it.
    const Value kept = ds->row();
    ds.reset();
    QCOMPARE(kept.at(1).text(), QStringLiteral("k7"));
    QCOMPARE(kept.at(6).text(), QStringLiteral("Opis 1407"));
    QCOMPARE(kept.at(8).number(), 1407.0);
    // Loads after it take the memory the cursor let go, never a buffer the kept texts are in.
    for (const char *other : {"select 'x' || i as a, repeat('ž', i % 9) as b, -i as c"
                              " from generate_series(1, 20000) i",
                              query}) {
        auto again = TPgTable::create(nullptr, Value(other));
        again->load();
        QCOMPARE(again->rowCount(), 20000);
    }
    QCOMPARE(kept.at(1).text(), QStringLiteral("k7"));
    QCOMPARE(kept.at(2).text(), QStringLiteral("š2"));
    QCOMPARE(kept.at(6).text(), QStringLiteral("Opis 1407"));
    QCOMPARE(kept.at(7).text(), QStringLiteral("07.03.2024 08:09:10"));
}

void tst_Table::loaderConversions_data()
{
    // The loader's own reads of the server's texts: numbers to their end, texts a word at a time.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<Value>("expected");
    QTest::newRow("empty text") << "''::text" << Value(QString());
    QTest::newRow("null text") << "null::text" << Value(QString());
    QTest::newRow("eight ascii") << "'abcdefgh'::text" << Value("abcdefgh");
    QTest::newRow("seventeen ascii") << "'abcdefghijklmnopq'::text" << Value("abcdefghijklmnopq");
    QTest::newRow("letters first") << "'šđčćž'::text" << Value(QStringLiteral("šđčćž"));
    QTest::newRow("letter across a word") << "'abcdefgš'::text" << Value(QStringLiteral("abcdefgš"));
    QTest::newRow("letters after a word") << "'Artikal ŠĐČĆŽ 12'::text"
                                          << Value(QStringLiteral("Artikal ŠĐČĆŽ 12"));
    QTest::newRow("ascii after letters") << "'čabcdefghijklmnop'::text"
                                         << Value(QStringLiteral("čabcdefghijklmnop"));
    QTest::newRow("padded char") << "'Čačak'::char(12)" << Value(QStringLiteral("Čačak       "));
    QTest::newRow("zero") << "0::numeric(10,2)" << Value(0.0);
    QTest::newRow("null number") << "null::numeric" << Value(0.0);
    QTest::newRow("negative") << "-1234.05::numeric(15,2)" << Value(-1234.05);
    QTest::newRow("negative fraction") << "-0.005::numeric(15,3)" << Value(-0.005);
    QTest::newRow("sixteen digits") << "-12345678901234.56::numeric(16,2)"
                                    << Value(-12345678901234.56);
    QTest::newRow("beyond 2^53") << "9007199254740993::numeric" << Value(9007199254740992.0);
    QTest::newRow("largest bigint") << "9223372036854775807::bigint" << Value(9223372036854775807.0);
    QTest::newRow("smallest int") << "(-2147483648)::int" << Value(-2147483648.0);
    QTest::newRow("twenty-four digits") << "123456789012345678901234.5::numeric"
                                        << Value(123456789012345678901234.5);
    QTest::newRow("many decimals") << "0.000000000000000000001234::numeric"
                                   << Value(0.000000000000000000001234);
    QTest::newRow("first day") << "date '0001-01-01'" << Value(QDate(1, 1, 1));
    QTest::newRow("last day") << "date '9999-12-31'" << Value(QDate(9999, 12, 31));
    QTest::newRow("leap day") << "date '2000-02-29'" << Value(QDate(2000, 2, 29));
    QTest::newRow("null date") << "null::date" << Value::emptyDate();
    QTest::newRow("infinite date") << "'infinity'::date" << Value::emptyDate();
    QTest::newRow("true") << "true" << Value(true);
    QTest::newRow("false") << "false" << Value(false);
    QTest::newRow("null logical") << "null::bool" << Value();
}

void tst_Table::loaderConversions()
{
    QFETCH(QString, expression);
    QFETCH(Value, expected);
    // Three rows: the loaded cursor, the row read again, and a row of its own all convert.
    auto ds = TPgTable::create(
        nullptr, Value(QStringLiteral("select %1 as v from generate_series(1, 3)").arg(expression)));
    ds->load();
    QCOMPARE(ds->rowCount(), 3);
    for (int row = 1; row <= 3; ++row)
        QVERIFY2(ds->cell(row, 1).identical(expected),
                 qPrintable(ds->cell(row, 1).toDisplayString() + u" / " + expected.toDisplayString()));
}

void tst_Table::emptyCursor()
{
    auto ds = open(QStringLiteral("false"));
    QCOMPARE(ds->rowCount(), 0);
    QCOMPARE(ds->recNo(), 1);
    QVERIFY(ds->eof() && ds->bof() && !ds->found());
    QVERIFY(ds->row().isNil());
    QCOMPARE(ds->get(Value("naziv")).text(), QString());
    QCOMPARE(ds->get(Value("cena")).number(), 0.0);
    QVERIFY(ds->get(Value("datum")).date().isNull());
    QVERIFY(ds->get(Value("aktivan")).isNil());
    QVERIFY(evalValue(ds->block(5)).isLogical()); // the blank row's false
    QCOMPARE(evalValue(ds->imgBlock(5)).number(), 22.0);
}

void tst_Table::navigation()
{
    auto ds = open();
    QVERIFY(ds->bof() && !ds->eof());
    QCOMPARE(ds->skip(), 1);
    QVERIFY(!ds->bof() && !ds->eof());
    QCOMPARE(ds->skip(5), 1);
    QCOMPARE(ds->recNo(), 3);
    QVERIFY(ds->eof());
    QCOMPARE(ds->skip(-10), -2);
    QVERIFY(ds->bof());
    ds->goTo(2);
    QVERIFY(!ds->bof() && !ds->eof());
    ds->goTo(4);
    QCOMPARE(ds->recNo(), 3);
    QVERIFY(ds->eof());
    QCOMPARE(ds->position(), 100);
    QCOMPARE(ds->goPosition(50), 1);
    QCOMPARE(ds->goPosition(0), 1);
    int visited = 0;
    for (ds->goTop(); !ds->eof(); ds->skip())
        ++visited;
    QCOMPARE(visited, 3);
}

void tst_Table::cellReadsAnyRowWithoutMoving()
{
    auto ds = open();
    QCOMPARE(ds->indexOn(Value("sifra")), 1);
    QVERIFY(!ds->seek(Value(9))); // not found: the mark is off, the row stays the first
    // Every cell is what Get gives on that row; rows and columns count from 1.
    QList<QList<Value>> viaCell;
    for (int r = 1; r <= ds->rowCount(); ++r) {
        QList<Value> row;
        for (int c = 1; c <= ds->colCount(); ++c)
            row.append(ds->cell(r, c));
        viaCell.append(row);
    }
    QVERIFY(!ds->found());
    QCOMPARE(ds->recNo(), 1);
    QVERIFY(ds->bof() && !ds->eof());
    QCOMPARE(viaCell[2][1].text(), QStringLiteral("Čačak"));
    QCOMPARE(viaCell[0][2].number(), 1234.5);
    for (int r = 1; r <= ds->rowCount(); ++r) {
        ds->goTo(r);
        for (int c = 1; c <= ds->colCount(); ++c)
            QVERIFY2(viaCell[r - 1][c - 1].identical(ds->get(Value(c))),
                     qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
    }
    // Outside the rows and columns: NIL, and still no move.
    ds->goBottom();
    for (const auto &[r, c] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 9}, {-1, -1}})
        QVERIFY(ds->cell(r, c).isNil());
    QVERIFY(ds->eof() && ds->found());
    QCOMPARE(ds->recNo(), 3);
    QVERIFY(open(QStringLiteral("false"))->cell(1, 1).isNil());
}

void tst_Table::writesReReadOneRowAndNotifyInOrder()
{
    auto ds = open();
    QStringList events;
    QObject guard;
    ds->onChange(&guard, [&](int code) { events << QStringLiteral("a%1@%2").arg(code).arg(ds->recNo()); });
    ds->onChange(&guard, [&](int code) { events << QStringLiteral("b%1").arg(code); });

    QVERIFY(ds->append(Value::list("sifra", "naziv", "cena"), Value::list(4, "O'B", 7.25)));
    QCOMPARE(ds->rowCount(), 4);
    QVERIFY(ds->eof());
    QCOMPARE(ds->get(Value("naziv")).text(), QStringLiteral("O'B  "));
    QCOMPARE(ds->get(Value("RecId")).number(), 4.0);

    ds->goTo(2);
    QVERIFY(ds->update(Value::list("cena"), Value::list(99)));
    QCOMPARE(ds->recNo(), 2);
    QCOMPARE(ds->get(Value("cena")).number(), 99.0);
    QCOMPARE(ds->get(Value("RecId")).number(), 2.0);
    QCOMPARE(scalar("select cena from root.t_art where sifra = 2;").toDouble(), 99.0);

    QVERIFY(ds->remove());
    QCOMPARE(ds->rowCount(), 3);
    QCOMPARE(ds->get(Value("sifra")).number(), 3.0); // the following row moved up
    QVERIFY(ds->refreshCurrent());
    QCOMPARE(events, QStringList({"a1@4", "b1", "a2@2", "b2", "a3@2", "b3", "a6@2", "b6"}));
    Value query;
    ds->getMember(u"Query", query);
    QCOMPARE(member(query, u"Oid").number(), 0.0);
}

void tst_Table::updateOfARowThatLeavesTheQueryKeepsTheWrittenValues()
{
    auto ds = open(QStringLiteral("cena < 100"));
    QCOMPARE(ds->rowCount(), 2);
    const qint64 oid = qint64(ds->get(Value("oid")).number());
    QVERIFY(ds->update(Value::list("cena"), Value::list(500)));
    QCOMPARE(ds->get(Value("cena")).number(), 500.0);
    QCOMPARE(qint64(ds->get(Value("oid")).number()), oid);
}

void tst_Table::plainTextQueryReReadsTheRightRow()
{
    auto ds = TPgTable::create(nullptr, Value("select sifra, cena, oid from root.t_art order by sifra"),
                               QStringLiteral("t_art"));
    ds->load();
    ds->goTo(3);
    QVERIFY(ds->update(Value::list("cena"), Value::list(1)));
    QCOMPARE(ds->get(Value("sifra")).number(), 3.0); // not the first row of the whole result
    QCOMPARE(ds->get(Value("cena")).number(), 1.0);
}

void tst_Table::rowWrittenElsewhereJoinsAlone()
{
    auto ds = open(QStringLiteral("cena < 100"));
    const int before = ds->rowCount();
    const auto insert = [](int cena) {
        return qint64(scalar(QStringLiteral("insert into root.t_art (sifra, naziv, cena) "
                                            "values (7, 'nov', %1) returning oid;")
                                 .arg(cena))
                          .toDouble());
    };
    QStringList events;
    QObject guard;
    ds->onChange(&guard, [&](int code) { events << QString::number(code); });
    QVERIFY(ds->appendRead(insert(5)));
    QCOMPARE(ds->rowCount(), before + 1);
    QCOMPARE(ds->recNo(), before + 1);
    QCOMPARE(ds->get(Value("naziv")).text().trimmed(), QStringLiteral("nov"));
    QCOMPARE(ds->get(Value("RecId")).number(), double(before + 1));
    // A row the query does not select stays out; so does an oid of nothing.
    QVERIFY(!ds->appendRead(insert(500)));
    QVERIFY(!ds->appendRead(0));
    QCOMPARE(ds->rowCount(), before + 1);
    QCOMPARE(events, QStringList{QStringLiteral("1")});
    QVERIFY(exec("delete from root.t_art where sifra = 7;"));
}

void tst_Table::viewModeRefusesWrites()
{
    auto ds = open(QStringLiteral("true"), QString());
    for (int i = 0; i < 5; ++i)
        m_modal.answer(1);
    QVERIFY(!ds->append(Value::list("sifra"), Value::list(9)));
    QVERIFY(!ds->update(Value::list("sifra"), Value::list(9)));
    QVERIFY(!ds->remove());
    QVERIFY(!ds->refreshCurrent());
    QVERIFY(!ds->zap());
    QCOMPARE(m_modal.seen().size(), 5);
    QCOMPARE(m_modal.seen().at(0).text, QStringLiteral("Operacija nije dozvoljena u View modu !"));
    int events = 0;
    QObject guard;
    ds->onChange(&guard, [&](int code) { events += code; });
    ds->refresh();
    QCOMPARE(events, 5);
}

void tst_Table::zapDeletesExactlyTheHeldRows()
{
    auto ds = open(QStringLiteral("sifra < 3"));
    QVERIFY(ds->zap());
    QCOMPARE(ds->rowCount(), 0);
    QVERIFY(ds->eof() && ds->bof());
    QCOMPARE(scalar("select count(*) from root.t_art;").toDouble(), 1.0);
    QVERIFY(!ds->zap());
}

void tst_Table::destroyedListenerIsNeverCalled()
{
    auto ds = open();
    int calls = 0;
    {
        QObject guard;
        ds->onChange(&guard, [&](int) { ++calls; });
        ds->refresh();
    }
    ds->refresh();
    QCOMPARE(calls, 1);
}

void tst_Table::indexOnAndSeek()
{
    auto ds = open();
    QCOMPARE(ds->indexOn(Value("NAZIV"), QStringLiteral("asc")), 2);
    QStringList names;
    for (int i = 1; i <= 3; ++i) {
        ds->goTo(i);
        names << ds->get(Value("naziv")).text().trimmed();
    }
    QCOMPARE(names, QStringList({"Čačak", "Zec", "ab"})); // COLAT852: capitals first
    QVERIFY(ds->seek(Value("Zec  ")));
    QCOMPARE(ds->recNo(), 2);
    QVERIFY(!ds->seek(Value("Zec"))); // shorter than the blank-padded value
    QCOMPARE(ds->recNo(), 2);
    QCOMPARE(ds->indexOn(Value(1), QStringLiteral("des")), 1);
    QCOMPARE(ds->get(Value("sifra")).number(), 3.0);
    QCOMPARE(ds->indexOn(Value("RecId")), 8);
    QCOMPARE(ds->get(Value("sifra")).number(), 1.0); // load order (order by sifra)
    QCOMPARE(ds->indexOn(Value("nema")), 0);
    m_modal.answer(1);
    ds->seek(Value(1)); // no key column: the message, the found mark unchanged
    QCOMPARE(m_modal.seen().size(), 1);
}

void tst_Table::sumAndCount()
{
    auto ds = open();
    ds->goTo(2);
    Value s = ds->sum(Value::list("::cena as Iznos", "::sifra"));
    QCOMPARE(s.at(0).at(0).text(), QStringLiteral("Iznos"));
    QCOMPARE(s.at(0).at(1).number(), 1234.5 + 5 + 12.5);
    QCOMPARE(s.at(1).at(0).text(), QStringLiteral("Expr02"));
    QCOMPARE(s.at(1).at(1).number(), 6.0);
    QCOMPARE(ds->recNo(), 2);
    QVERIFY(!ds->bof() && !ds->eof());
    s = ds->sum(Value("::cena AS c"), Value("::cena > 10"));
    QCOMPARE(s.at(0).at(1).number(), 1234.5 + 12.5);
    const Value c = ds->count(Value("::opis as o"));
    QCOMPARE(c.at(0).at(1).text(), QStringLiteral("prvidrugitreći"));
    auto empty = open(QStringLiteral("false"));
    QCOMPARE(empty->sum(Value("::cena as c")).at(0).at(1).number(), 0.0);
    QVERIFY(empty->count(Value("::cena as c")).at(0).at(1).isNil());
}

namespace {

const char *const kSeries = "select g as n, g * 2 as dvaput from generate_series(1, 1234) g";

int heldCursors()
{
    return scalar("select count(*) from pg_cursors").toInt();
}

} // namespace

void tst_Table::pagedCursorFetchesWhatIsRead()
{
    auto ds = TPgTable::create(nullptr, Value(QString::fromLatin1(kSeries) + " order by g;"));
    ds->setPageRows(100);
    ds->load();
    QCOMPARE(ds->rowCount(), 1234);
    QCOMPARE(ds->fetchedRows(), 100);
    QCOMPARE(heldCursors(), 1);
    struct Read
    {
        int row, column;
        double value;
        int fetched;
    };
    const int recId = ds->colPos(QStringLiteral("RecId"));
    for (const Read &r : {Read{1, 1, 1, 100}, Read{1234, 2, 2468, 134}, Read{650, 1, 650, 234},
                          Read{650, recId, 650, 234}, Read{601, 1, 601, 234}, Read{600, 1, 600, 334}}) {
        QCOMPARE(ds->cell(r.row, r.column).number(), r.value);
        QCOMPARE(ds->fetchedRows(), r.fetched);
    }
    ds->goTo(1000);
    QCOMPARE(ds->get(Value("n")).number(), 1000.0);
    // A value written into a held row survives the fetch of the rest; totals read every row.
    ds->setCell(1234, 2, Value(0));
    QCOMPARE(ds->sum(Value("::n")).at(0).at(1).number(), 1234.0 * 1235 / 2);
    QCOMPARE(ds->fetchedRows(), 1234);
    QCOMPARE(ds->cell(1234, 2).number(), 0.0);
    ds->indexOn(Value("n"), QStringLiteral("DESCENDING"));
    QCOMPARE(ds->get(Value("n")).number(), 1234.0);

    auto empty = TPgTable::create(nullptr, Value(QString::fromLatin1(kSeries) + " where false"));
    empty->setPageRows(100);
    empty->load();
    QCOMPARE(empty->rowCount(), 0);
    QVERIFY(empty->eof() && empty->bof());
    QCOMPARE(empty->colPos(QStringLiteral("dvaput")), 2);
    empty.reset();
    ds.reset();
    QCOMPARE(heldCursors(), 0); // each cursor closed with its table
}

void tst_Table::pagedCursorAfterTheCallersTail()
{
    auto ds = TPgTable::create(nullptr, Value(QString::fromLatin1(kSeries) + " order by g"));
    ds->setPageRows(100);
    ds->load();
    const ResultPtr tail = resultSet(QString::fromLatin1(kSeries) + " order by g desc limit 150");
    QVERIFY(tail);
    QCOMPARE(ds->loadTail(1234, *tail), 150);
    PGCLOSE(tail);
    // Rows 1085 to 1234 are here: the pages from 1101 on count as fetched, no cursor waits.
    QCOMPARE(ds->rowCount(), 1234);
    QCOMPARE(ds->recNo(), 1234);
    QCOMPARE(ds->fetchedRows(), 134);
    QCOMPARE(heldCursors(), 0);
    QCOMPARE(ds->cell(1234, 1).number(), 1234.0);
    QCOMPARE(ds->cell(1101, 2).number(), 2202.0);
    QCOMPARE(ds->cell(1101, ds->colPos(QStringLiteral("RecId"))).number(), 1101.0);
    QCOMPARE(heldCursors(), 0);
    // A row before them declares the query's cursor; the half-given page comes from it whole.
    QCOMPARE(ds->cell(1, 1).number(), 1.0);
    QCOMPARE(heldCursors(), 1);
    QCOMPARE(ds->cell(1084, 1).number(), 1084.0);
    QCOMPARE(ds->cell(1090, 2).number(), 2180.0);
    QCOMPARE(ds->fetchedRows(), 334);
    ds.reset();
    QCOMPARE(heldCursors(), 0);
}

// The caller's first 150 rows carry dvaput = -n, so a row read from the query shows where it
// came from: rows 1 to 150 stay the caller's, the half-given page 2 is fetched for 151 to 200.
void tst_Table::pagedCursorAfterTheCallersHead()
{
    auto ds = TPgTable::create(nullptr, Value(QString::fromLatin1(kSeries) + " order by g"));
    ds->setPageRows(100);
    ds->load();
    ResultPtr head = resultSet(
        "select g as n, -g as dvaput from generate_series(1, 1234) g order by g limit 150");
    QVERIFY(head);
    QCOMPARE(ds->loadHead(1234, *head), 150);
    PGCLOSE(head);
    QCOMPARE(ds->rowCount(), 1234);
    QCOMPARE(ds->recNo(), 1);
    QCOMPARE(ds->fetchedRows(), 100);
    QCOMPARE(heldCursors(), 0);
    QCOMPARE(ds->cell(100, 2).number(), -100.0);
    QCOMPARE(ds->cell(100, ds->colPos(QStringLiteral("RecId"))).number(), 100.0);
    QCOMPARE(heldCursors(), 0);
    QCOMPARE(ds->cell(150, 2).number(), -150.0);
    QCOMPARE(heldCursors(), 1);
    QCOMPARE(ds->cell(151, 2).number(), 302.0);
    QCOMPARE(ds->cell(200, ds->colPos(QStringLiteral("RecId"))).number(), 200.0);
    QCOMPARE(ds->cell(1234, 1).number(), 1234.0);
    QCOMPARE(ds->fetchedRows(), 234); // pages 1, 2 and the last one's 34 rows
    ds->goTo(1000);
    QCOMPARE(ds->get(Value("dvaput")).number(), 2000.0);

    // A head that is every row: nothing is left to declare.
    head = resultSet("select g as n, -g as dvaput from generate_series(1, 40) g");
    QVERIFY(head);
    QCOMPARE(ds->loadHead(40, *head), 40);
    PGCLOSE(head);
    QCOMPARE(heldCursors(), 0);
    QCOMPARE(ds->cell(40, 2).number(), -40.0);
    QCOMPARE(ds->fetchedRows(), 40);
    QCOMPARE(heldCursors(), 0);
    ds.reset();
    QCOMPARE(heldCursors(), 0);
}

namespace {

// Customers 1 to 25 of t_art, each priced at its number; read four rows a page.
std::shared_ptr<TPgTable> pagedWriter(bool plainText)
{
    if (!exec("delete from root.t_art; insert into root.t_art (sifra, naziv, cena) "
              "select g, 'n' || g, g from generate_series(1, 25) g;"))
        return nullptr;
    const QString base =
        QStringLiteral("select sifra, naziv, cena, oid from root.t_art where true");
    const Value query = plainText ? Value(base + QStringLiteral(" order by sifra;"))
                                  : Value(ObjectPtr(std::make_shared<OidQuery>(base)));
    auto ds = TPgTable::create(nullptr, query, QStringLiteral("t_art"));
    ds->setPageRows(4);
    ds->load();
    return ds;
}

QString serverRows()
{
    return scalar("select string_agg(sifra || ':' || rtrim(naziv) || ':' || cena, "
                  "',' order by sifra) "
                  "from root.t_art;");
}

QString heldCodes(const TPgTable &ds)
{
    QStringList values;
    for (int row = 1; row <= ds.rowCount(); ++row)
        values << QString::number(ds.cell(row, 1).number());
    return values.join(u',');
}

} // namespace

void tst_Table::pagedWritingCursor_data()
{
    // With a query object a row is read again through its "#OID"; a plain text has none.
    QTest::addColumn<bool>("plainText");
    QTest::newRow("query object") << false;
    QTest::newRow("plain text") << true;
}

// A correction, a deletion and an addition on page 3 (rows 9 to 12) while most pages have not
// come: each row written is the server's, and the rows after it keep their places.
void tst_Table::pagedWritingCursor()
{
    QFETCH(bool, plainText);
    auto ds = pagedWriter(plainText);
    QVERIFY(ds);
    QCOMPARE(ds->rowCount(), 25);
    QCOMPARE(ds->fetchedRows(), 4);
    ds->goTo(10);
    QCOMPARE(ds->get(Value("sifra")).number(), 10.0);
    QCOMPARE(ds->fetchedRows(), 8);

    QVERIFY(ds->update(Value::list("naziv", "cena"), Value::list("ispra", 99)));
    QCOMPARE(ds->recNo(), 10);
    QCOMPARE(ds->get(Value("naziv")).text().trimmed(), QStringLiteral("ispra"));
    QCOMPARE(ds->get(Value("cena")).number(), 99.0);
    QCOMPARE(ds->cell(9, 1).number(), 9.0);
    QCOMPARE(ds->cell(11, 1).number(), 11.0);
    QCOMPARE(ds->fetchedRows(), 8);
    QCOMPARE(scalar("select naziv || cena from root.t_art where sifra = 10"),
             QStringLiteral("ispra99.00"));

    QVERIFY(ds->remove());
    QCOMPARE(ds->rowCount(), 24);
    QCOMPARE(ds->recNo(), 10);
    QCOMPARE(ds->get(Value("sifra")).number(), 11.0);
    QCOMPARE(ds->fetchedRows(), 7);
    // Row 20 was never fetched; it is the 21st of the server's order now.
    QCOMPARE(ds->cell(20, 1).number(), 21.0);
    QCOMPARE(ds->cell(17, 2).toDisplayString().trimmed(), QStringLiteral("n18"));
    QCOMPARE(ds->fetchedRows(), 11);

    // An added row joins the end, as in a cursor that holds all its rows.
    QVERIFY(ds->append(Value::list("sifra", "naziv", "cena"), Value::list(0, "novi", 7)));
    QCOMPARE(ds->rowCount(), 25);
    QCOMPARE(ds->recNo(), 25);
    QCOMPARE(ds->get(Value("sifra")).number(), 0.0);
    QCOMPARE(ds->fetchedRows(), 12);
    QCOMPARE(ds->cell(24, 1).number(), 25.0);
    QCOMPARE(ds->cell(24, ds->colPos(QStringLiteral("RecId"))).number(), 24.0);

    // Totals take every row: 1 + ... + 25 less the deleted 10, and the added 7.
    QCOMPARE(ds->sum(Value("::cena")).at(0).at(1).number(), 325.0 - 10 + 7);
    QCOMPARE(ds->fetchedRows(), 25);
    QStringList expected;
    for (int n = 1; n <= 25; ++n)
        if (n != 10)
            expected << QStringLiteral("%1:n%1:%1.00").arg(n);
    expected << QStringLiteral("0:novi:7.00");
    QStringList held;
    for (int row = 1; row <= ds->rowCount(); ++row)
        held << QStringLiteral("%1:%2:%3")
                    .arg(QString::number(ds->cell(row, 1).number()),
                         ds->cell(row, 2).text().trimmed(),
                         QString::number(ds->cell(row, 3).number(), 'f', 2));
    QCOMPARE(held.join(u','), expected.join(u','));
    expected.move(24, 0);
    QCOMPARE(serverRows(), expected.join(u','));

    // Read again: the added row takes its place in the query's order.
    ds->refresh();
    QCOMPARE(ds->rowCount(), 25);
    QCOMPARE(ds->fetchedRows(), 4);
    QCOMPARE(heldCodes(*ds),
             QStringLiteral("0,1,2,3,4,5,6,7,8,9,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25"));
}

// A row deleted by another session before its page came reads blank but for its oid: writing
// it is refused with the server's answer, and the other rows keep their places.
void tst_Table::pagedWritingCursorRowGoneBeforeItsPage()
{
    auto ds = pagedWriter(false);
    QVERIFY(ds);
    QVERIFY(exec("delete from root.t_art where sifra in (14, 22);"));
    QCOMPARE(ds->rowCount(), 25);
    ds->goTo(14);
    QCOMPARE(ds->get(Value("sifra")).number(), 0.0);
    QVERIFY(ds->get(Value("oid")).number() > 0);
    QCOMPARE(ds->cell(13, 1).number(), 13.0);
    QCOMPARE(ds->cell(15, 1).number(), 15.0);
    m_modal.answer(1);
    QVERIFY(!ds->update(Value::list("naziv"), Value::list("x")));
    QCOMPARE(m_modal.seen().size(), 1);
    QCOMPARE(scalar("select count(*) from root.t_art where naziv = 'x'").toDouble(), 0.0);
    // Every row at once, as a sort needs them: the gone one stays blank in its place.
    ds->indexOn(Value("RecId"));
    QCOMPARE(heldCodes(*ds),
             QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,0,15,16,17,18,19,20,21,0,23,24,25"));
}

QTEST_GUILESS_MAIN(tst_Table)
#include "tst_table.moc"
