// What leaving the place field of an address does, the register's search condition and the
// addresses of its web look-ups, without a window.
#include "modules/komitenti/komitentirules.h"

#include <QtTest>

using namespace zpv::komitenti;

Q_DECLARE_METATYPE(FilterChoice)

class tst_KomitentiRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placeLeft_data();
    void placeLeft();
    void customerFilter_data();
    void customerFilter();
    void lookupAddresses_data();
    void lookupAddresses();
    void mapAddressIgnoresTheLocale();
};

void tst_KomitentiRules::placeLeft_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("lastPlace");
    QTest::addColumn<bool>("stored"); // a correction of a row stored at 32000, street 00002, post 32102
    QTest::addColumn<bool>("changes");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("postal");

    QTest::newRow("new: nothing chosen, passed through") << "" << "" << false << false << "" << "";
    QTest::newRow("new: a place proposes its post") << "32000" << "" << false << true << "" << "32000";
    QTest::newRow("new: passed through again") << "32000" << "32000" << false << false << "" << "";
    QTest::newRow("new: another place") << "11000" << "32000" << false << true << "" << "11000";
    QTest::newRow("stored: passed through keeps street and post")
        << "32000" << "32000" << true << false << "" << "";
    QTest::newRow("stored: another place clears the street") << "11000" << "32000" << true << true << ""
                                                            << "11000";
    QTest::newRow("stored: back to the stored place") << "32000" << "11000" << true << true << "00002"
                                                     << "32102";
    QTest::newRow("stored: place cleared") << "" << "32000" << true << true << "" << "";
}

void tst_KomitentiRules::placeLeft()
{
    QFETCH(QString, chosen);
    QFETCH(QString, lastPlace);
    QFETCH(bool, stored);
    QFETCH(bool, changes);
    QFETCH(QString, street);
    QFETCH(QString, postal);
    const StoredAddress address = stored ? StoredAddress{"32000", "00002", "32102"} : StoredAddress{};
    // The place's own post is its code in these rows; an empty choice has none.
    const std::optional<PlaceProposal> p = zpv::komitenti::placeLeft(chosen, chosen, lastPlace, address);
    QCOMPARE(p.has_value(), changes);
    if (!p)
        return;
    QCOMPARE(p->place, chosen);
    QCOMPARE(p->street, street);
    QCOMPARE(p->postal, postal);
}

void tst_KomitentiRules::customerFilter_data()
{
    QTest::addColumn<FilterChoice>("choice");
    QTest::addColumn<QString>("filter");
    const QString text = "k.sifra = any ((select komitenti_trazi($KLIJENT, $OPIS))::text[])";
    QTest::newRow("nothing: every customer") << FilterChoice{} << "true";
    QTest::newRow("text") << FilterChoice{true} << text;
    QTest::newRow("text and all four lists")
        << FilterChoice{true, true, true, true, true}
        << text + " and k.sifra in (select distinct komitent from komitenti_objekti where klijent=$KLIJENT"
                  " and mbroj=$OBJEKAT) and k.tip=$TIP and k.mesto=$MESTO and k.ulica=$ULICA";
    QTest::newRow("type and street") << FilterChoice{false, false, true, false, true}
                                     << "true and k.tip=$TIP and k.ulica=$ULICA";
}

void tst_KomitentiRules::customerFilter()
{
    QFETCH(FilterChoice, choice);
    QFETCH(QString, filter);
    QCOMPARE(zpv::komitenti::customerFilter(choice), filter);
}

void tst_KomitentiRules::lookupAddresses_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("expected");
    const QString reg = "https://registar.example.rs/pdv?pib=$PIB&x=1";
    QTest::newRow("register: the number") << registerAddress(reg, "101234567")
                                          << "https://registar.example.rs/pdv?pib=101234567&x=1";
    QTest::newRow("register: blanks trimmed") << registerAddress(" " + reg, "  101234567  ")
                                              << "https://registar.example.rs/pdv?pib=101234567&x=1";
    QTest::newRow("register: no number") << registerAddress(reg, "")
                                         << "https://registar.example.rs/pdv?pib=&x=1";
    QTest::newRow("register: '&', '#' and blanks stay in the value")
        << registerAddress(reg, "1 2&admin=1#x") << "https://registar.example.rs/pdv?pib=1%202%26admin%3D1%23x&x=1";
    QTest::newRow("register: template without $PIB") << registerAddress("https://a.rs/b", "123")
                                                     << "https://a.rs/b";
    QTest::newRow("register: twice") << registerAddress("https://a.rs/?a=$PIB&b=$PIB", "7")
                                     << "https://a.rs/?a=7&b=7";
    QTest::newRow("post office") << postalAddress("https://www.posta.rs/", "WPTTBROJ", "32000")
                                 << "https://www.posta.rs/struktura/lat/aplikacije/pronadji/gis/"
                                    "nadji-pak-posta.asp?PostanskiBroj=32000";
    QTest::newRow("postal address code, hostile") << postalAddress("https://www.posta.rs", "WPTTPAK", "32'01&a")
                                                  << "https://www.posta.rs/struktura/lat/aplikacije/pronadji/"
                                                     "gis/nadji-pak-mapa.asp?PAK=32%2701%26a";
    QTest::newRow("another action") << postalAddress("https://www.posta.rs", "WPU", "1") << "";
    QTest::newRow("map") << mapAddress("https://maps.example.rs/", 44.8167, 20.4603)
                         << "https://maps.example.rs/maps/place/44.816700,20.460300/@44.816700,20.460300,15z";
    QTest::newRow("map, south and west") << mapAddress("https://m.rs", -33.5, -70.25)
                                         << "https://m.rs/maps/place/-33.500000,-70.250000/@-33.500000,-70.250000,15z";
}

void tst_KomitentiRules::lookupAddresses()
{
    QFETCH(QUrl, url);
    QFETCH(QString, expected);
    QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
}

// A locale that writes "," for the decimal point changes nothing in the link.
void tst_KomitentiRules::mapAddressIgnoresTheLocale()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::Serbia));
    const QString link = mapAddress("https://m.rs", 43.8914, 20.3497).toString(QUrl::FullyEncoded);
    QLocale::setDefault(before);
    QCOMPARE(link, u"https://m.rs/maps/place/43.891400,20.349700/@43.891400,20.349700,15z"_qs);
}

QTEST_GUILESS_MAIN(tst_KomitentiRules)
#include "tst_komitentirules.moc"
