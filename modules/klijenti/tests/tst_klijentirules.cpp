#include "modules/klijenti/klijentirules.h"

#include <QTest>

using namespace zpv::klijenti;

class tst_KlijentiRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void objectDefaultsByKind_data();
    void objectDefaultsByKind();
    void groupsByUnitType_data();
    void groupsByUnitType();
    void printSortComesFromAllowedColumns_data();
    void printSortComesFromAllowedColumns();
    void lookupAddressEncodesAndRefuses_data();
    void lookupAddressEncodesAndRefuses();
    void webAddressOpensOnlyHttp_data();
    void webAddressOpensOnlyHttp();
    void captionsAndDetailLines();
};

void tst_KlijentiRules::objectDefaultsByKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected"); // tip_u, konto, poreza, razlike, prihoda, rashoda
    const QString n(5, u' ');
    QTest::newRow("usluge") << "0" << QStringList{"L", n, n, n, "61220", n};
    QTest::newRow("maloprodaja") << "1" << QStringList{"T", "13400", "13440", "13490", "60200", "50100"};
    QTest::newRow("pogon") << "5" << QStringList{"P", "13500", n, n, n, n};
    QTest::newRow("komision T->S") << "7" << QStringList{"T", "88020", "88024", "88029", n, n};
    QTest::newRow("masovne = usluge") << "8" << QStringList{"L", n, n, n, "61220", n};
    QTest::newRow("unknown") << "9" << QStringList{"", n, n, n, n, n};
}

void tst_KlijentiRules::objectDefaultsByKind()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    const ObjectDefaults d = objectDefaults(kind);
    QCOMPARE((QStringList{d.tipU, d.konto, d.poreza, d.razlike, d.prihoda, d.rashoda}), expected);
}

void tst_KlijentiRules::groupsByUnitType_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("FR") << "FR" << QStringList{"Q", "E", "T"};
    QTest::newRow("OJ") << "OJ" << QStringList{"Q", "E", "T"};
    QTest::newRow("RJ") << "RJ" << QStringList{"0", "1", "2", "3", "4", "6", "7", "8", "Q", "E"};
    QTest::newRow("SK") << "SK" << QStringList{"5", "Q", "E", "T"};
    QTest::newRow("other") << "OD" << QStringList{"Q", "O", "E"};
}

void tst_KlijentiRules::groupsByUnitType()
{
    QFETCH(QString, tip);
    QFETCH(QStringList, groups);
    QCOMPARE(groupsForUnitType(tip), groups);
}

void tst_KlijentiRules::printSortComesFromAllowedColumns_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("sort");
    QTest::newRow("unsorted") << "RecId asc" << "k.sifra";
    QTest::newRow("empty") << "" << "k.sifra";
    QTest::newRow("name desc") << "naziv des" << "k.naziv desc";
    QTest::newRow("heading case") << "Mesto asc" << "k.mesto asc";
    QTest::newRow("computed column") << "obveznik asc" << "k.pdv_obv asc";
    QTest::newRow("not a column") << "sifra; drop table klijenti" << "k.sifra";
    QTest::newRow("injected direction") << "naziv asc, (select 1)" << "k.naziv asc";
}

void tst_KlijentiRules::printSortComesFromAllowedColumns()
{
    QFETCH(QString, grid);
    QFETCH(QString, sort);
    QCOMPARE(printSort(grid), sort);
}

void tst_KlijentiRules::lookupAddressEncodesAndRefuses_data()
{
    QTest::addColumn<QString>("tmpl");
    QTest::addColumn<QString>("pib");
    QTest::addColumn<QString>("address"); // empty: refused
    QTest::newRow("plain") << "https://pu.example/pdv?pib=$PIB" << "100200300"
                           << "https://pu.example/pdv?pib=100200300";
    QTest::newRow("twice") << "http://x.example/$PIB/a?b=$PIB" << "12" << "http://x.example/12/a?b=12";
    QTest::newRow("hostile pib") << "http://x.example/?pib=$PIB" << "1&x=2#y"
                                 << "http://x.example/?pib=1%26x%3D2%23y";
    QTest::newRow("no placeholder") << "http://x.example/" << "1" << "http://x.example/";
    QTest::newRow("file") << "file:///etc/passwd?$PIB" << "1" << "";
    QTest::newRow("javascript") << "javascript:alert($PIB)" << "1" << "";
}

void tst_KlijentiRules::lookupAddressEncodesAndRefuses()
{
    QFETCH(QString, tmpl);
    QFETCH(QString, pib);
    QFETCH(QString, address);
    const auto url = lookupAddress(tmpl, pib);
    QCOMPARE(bool(url), !address.isEmpty());
    if (url)
        QCOMPARE(url->toString(QUrl::FullyEncoded), address);
}

void tst_KlijentiRules::webAddressOpensOnlyHttp_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("address"); // "-": refused
    QTest::newRow("https") << "https://example.rs/prva" << "https://example.rs/prva";
    QTest::newRow("bare host") << "example.rs  " << "http://example.rs";
    QTest::newRow("empty") << "   " << "";
    QTest::newRow("file") << "file:///home" << "-";
    QTest::newRow("javascript") << "javascript:alert(1)" << "-";
}

void tst_KlijentiRules::webAddressOpensOnlyHttp()
{
    QFETCH(QString, stored);
    QFETCH(QString, address);
    const auto url = webAddress(stored);
    QCOMPARE(bool(url), address != u"-");
    if (url)
        QCOMPARE(url->toString(), address);
}

void tst_KlijentiRules::captionsAndDetailLines()
{
    QCOMPARE(unitCaption("000", "FR", "  Firma  "), QStringLiteral("000 (FR) Firma"));
    QCOMPARE(recordCaption("Q", "000002", "5", "Prodavac "), QStringLiteral("000002 (5) Prodavac"));
    QCOMPARE(recordCaption("T", "001", "RSD", "160-0000000012345-67"), QStringLiteral("001 RSD 160-0000000012345-67"));
    QCOMPARE(recordCaption("M", "002", "", "Prodavnica  "), QStringLiteral("002 Prodavnica"));
    QCOMPARE(detailLine("nadredjena", " 000 "), QStringLiteral("nadredjena 000"));
    QCOMPARE(detailLine("tip", "FR"), QStringLiteral("tip        FR"));
    QCOMPARE(detailLine("predugackoime", "x"), QStringLiteral("predugacko x"));
    QCOMPARE(groupCaption("T"), QStringLiteral("T Tekući računi-Blagajne"));
}

QTEST_GUILESS_MAIN(tst_KlijentiRules)
#include "tst_klijentirules.moc"
