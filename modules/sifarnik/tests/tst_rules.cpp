// The record edit function's call rules and the code a chosen list row hands on.

#include "modules/sifarnik/recordeditor.h"

#include "gui/arkon/ttype.h"

#include <QTest>

using namespace zpv;
using namespace zpv::sifarnik;

Q_DECLARE_METATYPE(std::optional<zpv::sifarnik::EditMode>)

class tst_SifarnikRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editCallRefusesWhatItCannotDo_data()
    {
        QTest::addColumn<Value>("mode");
        QTest::addColumn<Value>("key");
        QTest::addColumn<std::optional<EditMode>>("expected");
        const std::optional<EditMode> refused;
        QTest::newRow("insert without a key") << Value("I") << Value() << std::optional(EditMode::Insert);
        QTest::newRow("correct with a key") << Value("U") << Value("160") << std::optional(EditMode::Correct);
        QTest::newRow("correct with a numeric key") << Value("U") << Value(7.0) << std::optional(EditMode::Correct);
        QTest::newRow("correct without a key") << Value("U") << Value() << refused;
        QTest::newRow("correct with a blank key") << Value("U") << Value("   ") << refused;
        QTest::newRow("small letter") << Value("u") << Value("160") << refused;
        QTest::newRow("another mode") << Value("D") << Value("160") << refused;
        QTest::newRow("no mode") << Value() << Value("160") << refused;
    }
    void editCallRefusesWhatItCannotDo()
    {
        QFETCH(Value, mode);
        QFETCH(Value, key);
        QFETCH(std::optional<EditMode>, expected);
        QCOMPARE(editCall(mode, key), expected);
    }

    void chosenCodeTakesTheRowsCode()
    {
        // A plain value is the code itself.
        QCOMPARE(chosenCode(Value("205")).text(), QStringLiteral("205"));
        // A record hands on "sifra", else "Id", else nothing.
        Value row = TType::newObject();
        TType::from(row)->set(u"Id", Value("00003"));
        QCOMPARE(chosenCode(row).text(), QStringLiteral("00003"));
        TType::from(row)->set(u"sifra", Value("160"));
        QCOMPARE(chosenCode(row).text(), QStringLiteral("160"));
        QVERIFY(chosenCode(TType::newObject()).isNil());
    }
};

QTEST_GUILESS_MAIN(tst_SifarnikRules)
#include "tst_rules.moc"
