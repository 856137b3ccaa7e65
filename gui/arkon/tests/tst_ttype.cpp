#include "gui/arkon/ttype.h"

#include "platform/functionregistry.h"

#include <QTest>

using namespace zpv;

class tst_TType : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void membersByNameIgnoreCase();
    void creationOrderAndPairs();
    void largeRecordKeepsLookups();
    void scriptFacing();
};

void tst_TType::membersByNameIgnoreCase()
{
    TType t;
    QVERIFY(t.get(u"Naziv").isNil());
    QVERIFY(!t.exist(u"naziv"));
    t.set(u"Naziv", Value("Firma"));
    t.set(u"NAZIV", Value("Druga"));
    QCOMPARE(t.count(), 1);
    QCOMPARE(t.nameAt(0), QStringLiteral("Naziv")); // name as first written
    QCOMPARE(t.get(u"naziv").text(), QStringLiteral("Druga"));
    t.set(u"Prazno", Value());
    QVERIFY(t.exist(u"PRAZNO")); // NIL assigned still creates the member
    QCOMPARE(t.count(), 2);
}

void tst_TType::creationOrderAndPairs()
{
    TType t;
    t.setData(Value::list(Value::list("Sifra", "001"), Value::list("Iznos", 12.5),
                          Value::list("Datum", QDate(2025, 3, 1))));
    t.set(u"sifra", Value("002"));
    const Value data = t.getData();
    QCOMPARE(data.size(), 3);
    QCOMPARE(data.at(0).at(0).text(), QStringLiteral("Sifra"));
    QCOMPARE(data.at(0).at(1).text(), QStringLiteral("002"));
    QCOMPARE(data.at(1).at(1).number(), 12.5);
    QCOMPARE(data.at(2).at(1).date(), QDate(2025, 3, 1));
    // GetData hands out a copy of the list, not the record's storage.
    data.arrayPtr()->clear();
    QCOMPARE(t.count(), 3);
    // Malformed entries are skipped, the rest is applied.
    t.setData(Value::list(Value("x"), Value::list(5, "y"), Value::list("Novo", true)));
    QCOMPARE(t.count(), 4);
    QVERIFY(t.get(u"novo").logical());
}

void tst_TType::largeRecordKeepsLookups()
{
    // Past a dozen members the record switches to a hash index; both paths must agree.
    TType t;
    for (int i = 0; i < 40; ++i)
        t.set(QStringLiteral("Polje%1").arg(i), Value(i));
    for (int i = 0; i < 40; ++i)
        QCOMPARE(t.get(QStringLiteral("POLJE%1").arg(i)).number(), double(i));
    t.set(u"polje7", Value(-1));
    QCOMPARE(t.count(), 40);
    QCOMPARE(t.get(u"Polje7").number(), -1.0);
    QCOMPARE(t.nameAt(39), QStringLiteral("Polje39"));
    t.clear();
    QVERIFY(!t.exist(u"Polje1"));
    t.set(u"A", Value(1));
    QCOMPARE(t.get(u"a").number(), 1.0);
}

void tst_TType::scriptFacing()
{
    const NativeFunction fn = FunctionRegistry::find(u"ARKON", u"TTYPE");
    QVERIFY(fn);
    const Value obj = callNative(fn, {});
    QCOMPARE(obj.object()->className(), QStringLiteral("TType"));
    QVERIFY(callMethod(obj, u"new").identical(obj));
    QVERIFY(member(obj, u"Nepostoji").isNil());
    QVERIFY(setMember(obj, u"Ime", Value("Ana")));
    const Value args[] = {Value("IME")};
    QCOMPARE(callMethod(obj, u"GetNoIVar", args).text(), QStringLiteral("Ana"));
    QVERIFY(callMethod(obj, u"Exist", args).logical());
    const Value set[] = {Value("Broj"), Value(3)};
    callMethod(obj, u"SetNoIVar", set);
    QCOMPARE(member(obj, u"broj").number(), 3.0);
    QCOMPARE(callMethod(obj, u"ClassName").text(), QStringLiteral("TType"));
    // SetData() without arguments empties the record.
    callMethod(obj, u"SetData");
    QCOMPARE(callMethod(obj, u"GetData").size(), 0);
    bool found = true;
    callMethod(obj, u"NoSuchMethod", {}, &found);
    QVERIFY(!found);
}

QTEST_GUILESS_MAIN(tst_TType)
#include "tst_ttype.moc"
