#include "gui/arkon/thash.h"
#include "gui/arkon/tests/callarkon.h"
#include "gui/gridsource.h"

#include "platform/codeblock.h"

#include <QTest>

using namespace zpv;

class tst_THash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void infoWindowTable();
    void navigation();
    void indexOn_data();
    void indexOn();
    void gridReadsTheSortedRows();
};

namespace {
Value callM(const Value &o, const char16_t *name, std::vector<Value> args = {})
{
    return callMethod(o, QStringView(name), args);
}
// Six rows in the order of appending, ids 1 to 6: names that code-point order and a locale's
// order both sort differently, equal dates (rows 1 and 5), an empty date and a NIL date.
Value sortFixture()
{
    Value h = callArkon("THASH");
    callM(h, u"New", {Value::list(Value::list("ID", "N", 2, 0), Value::list("NAZIV", "C", 10, 0),
                                  Value::list("DATUM", "D", 8, 0), Value::list("AKTIVAN", "L", 1, 0))});
    callM(h, u"Create");
    const Value names = Value::list("id", "naziv", "datum");
    callM(h, u"Append", {names, Value::list(1, "Zec", QDate(2025, 3, 1))});
    callM(h, u"Append", {Value::list("id", "naziv"), Value::list(2, "Čačak")});
    callM(h, u"Append", {names, Value::list(3, "ana", QDate(2024, 12, 31))});
    callM(h, u"Append", {names, Value::list(4, "Cvet", QDate(2025, 1, 15))});
    callM(h, u"Append", {names, Value::list(5, "Đak", QDate(2025, 3, 1))});
    callM(h, u"Append", {names, Value::list(6, "Dan", Value())});
    return h;
}

QString idsInOrder(const Value &h)
{
    QStringList ids;
    for (callM(h, u"GoTop"); !callM(h, u"Eof").logical(); callM(h, u"Skip"))
        ids += formatNumber(callM(h, u"Get", {Value("id")}).number());
    return ids.join(u' ');
}

} // namespace

void tst_THash::infoWindowTable()
{
    const Value h = callArkon("THASH");
    const Value structure = Value::list(Value::list("ID", "N", 2, 0), Value::list("NAZIV", "C", 20, 0),
                                        Value::list("T", "C", 1, 0), Value::list("VREDNOST", "C", 60, 0));
    QVERIFY(callM(h, u"New", {structure}).identical(h));
    QVERIFY(!callM(h, u"IsCreated").logical());
    callM(h, u"Create");
    QVERIFY(callM(h, u"IsCreated").logical());
    const Value names = Value::list("id", "naziv", "t", "vrednost");
    callM(h, u"Append", {names, Value::list(1, "Sifra", "C", "001")});
    callM(h, u"Append", {Value::list("vrednost", "id"), Value::list("x", 2)});
    QCOMPARE(callM(h, u"RowCount").number(), 2.0);
    QCOMPARE(callM(h, u"ColName", {Value(2)}).text(), QStringLiteral("naziv"));
    QCOMPARE(callM(h, u"ColPos", {Value("Vrednost")}).number(), 4.0);
    QCOMPARE(callM(h, u"Structure").at(0).at(1).text(), QStringLiteral("N"));
    callM(h, u"GoTop");
    const Value block = callM(h, u"Block", {Value(2)});
    QCOMPARE(evalValue(block).text(), QStringLiteral("Sifra"));
    callM(h, u"Skip");
    // Fields not named in Append stay empty of their type.
    QCOMPARE(evalValue(block).text(), QString());
    QCOMPARE(callM(h, u"Get", {Value("id")}).number(), 2.0);
    QCOMPARE(member(h, u"VREDNOST").text(), QStringLiteral("x"));
}

void tst_THash::navigation()
{
    THash t({{"A", u'N', 5, 0}, {"B", u'L', 1, 0}});
    QVERIFY(t.eof());
    QCOMPARE(t.skip(1), 0);
    QCOMPARE(t.recNo(), 1);
    for (int i = 1; i <= 3; ++i)
        t.append({"a", "b"}, {Value(i), Value(i == 2)});
    t.goTop();
    QCOMPARE(t.skip(5), 2); // stops at the last row
    QVERIFY(t.eof());
    QCOMPARE(t.recNo(), 3);
    QCOMPARE(t.skip(-10), -2);
    QVERIFY(!t.eof());
    t.goTo(99);
    QCOMPARE(t.get(1).number(), 3.0);
    t.goTo(2);
    Value img;
    const Value args[] = {Value(2)};
    t.callMethod(u"ImgBlock", args, img); // not shared: the block reads nothing
    QCOMPARE(evalValue(img).number(), 20.0);
    QVERIFY(t.get(2).logical());
}

void tst_THash::indexOn_data()
{
    // Each call is "key|direction": "#n" a field number, "-" no direction given.
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("ids");

    QTest::newRow("text in Serbian order") << QStringList{"NAZIV|asc"} << 2 << "4 2 6 5 1 3";
    QTest::newRow("descending by its first letters") << QStringList{"naziv|Descending"} << 2
                                                     << "3 1 5 6 2 4";
    QTest::newRow("no direction is ascending") << QStringList{"Naziv|-"} << 2 << "4 2 6 5 1 3";
    QTest::newRow("other direction is ascending") << QStringList{"naziv|xyz"} << 2 << "4 2 6 5 1 3";
    QTest::newRow("dates: NIL, empty, equal keys kept in order") << QStringList{"datum|asc"} << 3
                                                                  << "6 2 3 4 1 5";
    QTest::newRow("dates descending, no second key") << QStringList{"datum|des"} << 3
                                                     << "1 5 4 3 2 6";
    QTest::newRow("field by number") << QStringList{"#1|des"} << 1 << "6 5 4 3 2 1";
    QTest::newRow("RecId gives the appending order back") << QStringList{"naziv|asc", "RecId|asc"}
                                                           << 5 << "1 2 3 4 5 6";
    QTest::newRow("RecId descending") << QStringList{"recid|des"} << 5 << "6 5 4 3 2 1";
    QTest::newRow("unknown name keeps the previous key")
        << QStringList{"naziv|asc", "nema|des"} << 2 << "3 1 5 6 2 4";
    QTest::newRow("unknown name without a key sorts nothing") << QStringList{"nema|asc"} << 0
                                                              << "1 2 3 4 5 6";
    QTest::newRow("number outside the fields") << QStringList{"#5|asc"} << 0 << "1 2 3 4 5 6";
}

void tst_THash::indexOn()
{
    QFETCH(QStringList, calls);
    QFETCH(int, key);
    QFETCH(QString, ids);
    const Value h = sortFixture();
    callM(h, u"GoTo", {Value(3)});
    Value returned;
    for (const QString &c : calls) {
        const QString name = c.section(u'|', 0, 0), order = c.section(u'|', 1);
        std::vector<Value> args{name.startsWith(u'#') ? Value(name.mid(1).toInt()) : Value(name)};
        if (order != u"-")
            args.push_back(Value(order));
        returned = callMethod(h, u"IndexOn", args);
    }
    QCOMPARE(returned.number(), double(key));
    // A sort makes the first row current; no key at all leaves the position alone.
    QCOMPARE(callM(h, u"RecNo").number(), key ? 1.0 : 3.0);
    QVERIFY(!callM(h, u"Eof").logical());
    QCOMPARE(idsInOrder(h), ids);
}

void tst_THash::gridReadsTheSortedRows()
{
    const Value h = sortFixture();
    const auto source = gui::makeDataSetSource(h);
    QCOMPARE(source->fields().size(), 4);
    source->indexOn(QStringLiteral("Naziv"), QStringLiteral("des"));
    QCOMPARE(source->valueAt(0, 2).text(), QStringLiteral("ana"));
    QCOMPARE(source->valueAt(5, 2).text(), QStringLiteral("Cvet"));
    QCOMPARE(source->currentRow(), 0);
    source->indexOn(QStringLiteral("RecId"), QStringLiteral("asc"));
    QCOMPARE(source->valueAt(1, 2).text(), QStringLiteral("Čačak"));
    // The appending order is no field of its own.
    QVERIFY(source->valueAt(1, 5).isNil());
}

QTEST_GUILESS_MAIN(tst_THash)
#include "tst_thash.moc"
