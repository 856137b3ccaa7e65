#include "gui/arkon/thash.h"

#include "platform/codeblock.h"
#include "platform/functionregistry.h"

#include <QTest>

using namespace zpv;

class tst_THash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void infoWindowTable();
    void navigation();
};

namespace {
Value callM(const Value &o, const char16_t *name, std::vector<Value> args = {})
{
    return callMethod(o, QStringView(name), args);
}
} // namespace

void tst_THash::infoWindowTable()
{
    const Value h = callNative(FunctionRegistry::find(u"ARKON", u"THASH"), {});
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

QTEST_GUILESS_MAIN(tst_THash)
#include "tst_thash.moc"
