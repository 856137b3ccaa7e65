// The record edit function's call rules, the code a chosen list row hands on, and what a
// party's record (a partner, a client firm) is refused for.

#include "modules/sifarnik/partycheck.h"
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
    void partyRefusal_data()
    {
        QTest::addColumn<QString>("naziv");
        QTest::addColumn<QString>("pib");
        QTest::addColumn<QString>("mb");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("zona");
        QTest::addColumn<QString>(
            "stored"); // "pib/mb" as stored when correcting; "-" for a new party
        QTest::addColumn<QString>("said");
        const QString badPib = "Pib %1 nije ispravan: kontrolna cifra se ne slaže.";
        const QString badMb = "Matični broj %1 nije ispravan: kontrolna cifra se ne slaže.";
        QTest::newRow("valid legal person") << "Firma"
                                            << "534640971"
                                            << ""
                                            << "P"
                                            << "0"
                                            << "-"
                                            << "";
        QTest::newRow("blank name") << "   "
                                    << "534640971"
                                    << ""
                                    << "P"
                                    << "0"
                                    << "-"
                                    << "Naziv partnera nije zadat.";
        QTest::newRow("blank name abroad") << ""
                                           << ""
                                           << ""
                                           << "P"
                                           << "3"
                                           << "-"
                                           << "Naziv partnera nije zadat.";
        QTest::newRow("legal person without a number") << "Firma"
                                                       << "  "
                                                       << ""
                                                       << "P"
                                                       << "1"
                                                       << "-"
                                                       << "Pib partnera nije zadat.";
        QTest::newRow("check digit") << "Firma"
                                     << "123456789"
                                     << ""
                                     << "P"
                                     << "0"
                                     << "-" << badPib.arg("123456789");
        QTest::newRow("last digit one too high") << "Firma"
                                                 << "112345671"
                                                 << ""
                                                 << "P"
                                                 << "0"
                                                 << "-" << badPib.arg("112345671");
        QTest::newRow("its right digit") << "Firma"
                                         << "112345670"
                                         << ""
                                         << "P"
                                         << "0"
                                         << "-"
                                         << "";
        QTest::newRow("ten digits") << "Firma"
                                    << "5346409710"
                                    << ""
                                    << "P"
                                    << "0"
                                    << "-" << badPib.arg("5346409710");
        QTest::newRow("eight digits") << "Firma"
                                      << "53464097"
                                      << ""
                                      << "P"
                                      << "0"
                                      << "-" << badPib.arg("53464097");
        QTest::newRow("check digit 0 from rest 10") << "Firma"
                                                    << "100000090"
                                                    << ""
                                                    << "P"
                                                    << "0"
                                                    << "-"
                                                    << "";
        QTest::newRow("person without a number") << "Petar"
                                                 << ""
                                                 << ""
                                                 << "F"
                                                 << "0"
                                                 << "-"
                                                 << "";
        QTest::newRow("person with a personal number") << "Petar"
                                                       << "0101990710008"
                                                       << ""
                                                       << "F"
                                                       << "0"
                                                       << "-"
                                                       << "";
        QTest::newRow("person with a wrong personal number") << "Petar"
                                                             << "0101990710007"
                                                             << ""
                                                             << "F"
                                                             << "0"
                                                             << "-" << badPib.arg("0101990710007");
        QTest::newRow("legal person with a personal number") << "Firma"
                                                             << "0101990710008"
                                                             << ""
                                                             << "P"
                                                             << "0"
                                                             << "-" << badPib.arg("0101990710008");
        QTest::newRow("farm producer's wrong number") << "Farma"
                                                      << "150325821"
                                                      << ""
                                                      << "R"
                                                      << "2"
                                                      << "-" << badPib.arg("150325821");
        QTest::newRow("foreign number") << "Foreign Ltd"
                                        << "GB123"
                                        << "X1"
                                        << "P"
                                        << "3"
                                        << "-"
                                        << "";
        QTest::newRow("stored empty number left as it is") << "Alfa"
                                                           << ""
                                                           << ""
                                                           << "P"
                                                           << "0"
                                                           << "/"
                                                           << "";
        QTest::newRow("stored number left as it is") << "Alfa"
                                                     << "100000001"
                                                     << ""
                                                     << "P"
                                                     << "0"
                                                     << "100000001/"
                                                     << "";
        QTest::newRow("stored number changed") << "Alfa"
                                               << "100000002"
                                               << ""
                                               << "P"
                                               << "0"
                                               << "100000001/" << badPib.arg("100000002");
        // Registration numbers: 17162543 and 20084693 of legal persons, 66841251 of an
        // entrepreneur.
        QTest::newRow("registration numbers") << "Firma"
                                              << "112345670"
                                              << "17162543"
                                              << "P"
                                              << "0"
                                              << "-"
                                              << "";
        QTest::newRow("registration number of 8") << "Firma"
                                                  << "112345670"
                                                  << "20084693"
                                                  << "P"
                                                  << "0"
                                                  << "-"
                                                  << "";
        QTest::newRow("entrepreneur's") << "Radnja"
                                        << "112345670"
                                        << "66841251"
                                        << "P"
                                        << "0"
                                        << "-"
                                        << "";
        QTest::newRow("registration number's digit") << "Firma"
                                                     << "112345670"
                                                     << "17162544"
                                                     << "P"
                                                     << "0"
                                                     << "-" << badMb.arg("17162544");
        QTest::newRow("seven digits") << "Firma"
                                      << "112345670"
                                      << "1716254"
                                      << "P"
                                      << "0"
                                      << "-" << badMb.arg("1716254");
        QTest::newRow("person's personal number as registration number") << "Petar"
                                                                         << ""
                                                                         << "0101990710008"
                                                                         << "F"
                                                                         << "0"
                                                                         << "-"
                                                                         << "";
        QTest::newRow("stored registration number left as it is") << "Alfa"
                                                                  << "100000001"
                                                                  << "12345678"
                                                                  << "P"
                                                                  << "0"
                                                                  << "100000001/12345678"
                                                                  << "";
        QTest::newRow("stored registration number changed")
            << "Alfa"
            << "100000001"
            << "12345679"
            << "P"
            << "0"
            << "100000001/12345678" << badMb.arg("12345679");
    }
    void partyRefusal()
    {
        QFETCH(QString, naziv);
        QFETCH(QString, pib);
        QFETCH(QString, mb);
        QFETCH(QString, tip);
        QFETCH(QString, zona);
        QFETCH(QString, stored);
        QFETCH(QString, said);
        const bool correcting = stored != u"-";
        const QStringList kept =
            correcting ? stored.split(u'/') : QStringList{QString(), QString()};
        QCOMPARE(sifarnik::partyRefusal(
                     {naziv, pib, mb, tip, zona, correcting, kept.value(0), kept.value(1)},
                     QStringLiteral("partnera")),
                 said);
    }

    void firmsAreNamedInTheMessages()
    {
        QCOMPARE(sifarnik::partyRefusal({}, QStringLiteral("klijenta")),
                 QStringLiteral("Naziv klijenta nije zadat."));
        sifarnik::PartyEntry firm;
        firm.naziv = QStringLiteral("Nova");
        QCOMPARE(sifarnik::partyRefusal(firm, QStringLiteral("klijenta")),
                 QStringLiteral("Pib klijenta nije zadat."));
    }
};

QTEST_GUILESS_MAIN(tst_SifarnikRules)
#include "tst_rules.moc"
