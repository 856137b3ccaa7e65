// The register's pure rules: the search condition, the report order and the web addresses.
#include "modules/partneri/partnerirules.h"

#include <QTest>

using namespace zpv::partneri;

class tst_PartneriRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filter_data();
    void filter();
    void sort_data();
    void sort();
    void lookup_data();
    void lookup();
    void web_data();
    void web();
};

void tst_PartneriRules::filter_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("filter");
    const QString text = "( (sifra=$SEARCH) or (to_ascii(naziv) collate \"C\" ilike to_ascii('%@SEARCH%')) "
                         "or (pib=$SEARCH) or (mb=$SEARCH) or (web=$SEARCH) )";
    QTest::newRow("all kinds, no text") << "*" << "" << "true and true";
    QTest::newRow("a kind, no text") << "P" << "" << "tip=$TIP and true";
    QTest::newRow("all kinds, a text") << "*" << "alfa" << "true and " + text;
    QTest::newRow("a kind and a text") << "R" << "x" << "tip=$TIP and " + text;
}

void tst_PartneriRules::filter()
{
    QFETCH(QString, tip);
    QFETCH(QString, search);
    QFETCH(QString, filter);
    QCOMPARE(searchFilter(tip, search), filter);
}

void tst_PartneriRules::sort_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("sort");
    QTest::newRow("not sorted by the user") << "RecId asc" << "p.sifra";
    QTest::newRow("empty") << "" << "p.sifra";
    QTest::newRow("name ascending") << "naziv asc" << "p.naziv";
    QTest::newRow("descending is desc") << "mesto des" << "p.mesto desc";
    QTest::newRow("alias of status") << "stt des" << "p.status desc";
    QTest::newRow("alias of kind") << "t asc" << "p.tip";
    QTest::newRow("heading text that is no column") << "Naziv; drop table partneri asc"
                                                    << "p.sifra";
    QTest::newRow("unknown column") << "oid asc" << "p.sifra";
}

void tst_PartneriRules::sort()
{
    QFETCH(QString, grid);
    QFETCH(QString, sort);
    QCOMPARE(printSort(grid), sort);
}

void tst_PartneriRules::lookup_data()
{
    QTest::addColumn<QString>("tmpl");
    QTest::addColumn<QString>("pib");
    QTest::addColumn<QString>("address");
    QTest::newRow("one placeholder") << "https://reg.test/p?pib=$PIB" << "534640971"
                                     << "https://reg.test/p?pib=534640971";
    QTest::newRow("twice") << "http://127.0.0.1:8080/$PIB?q=$PIB" << "12"
                           << "http://127.0.0.1:8080/12?q=12";
    QTest::newRow("without placeholder") << "https://reg.test/" << "1" << "https://reg.test/";
    QTest::newRow("hostile number is encoded") << "http://h.test/?pib=$PIB" << "1&x=2 #"
                                               << "http://h.test/?pib=1%26x%3D2%20%23";
    QTest::newRow("file scheme refused") << "file:///etc/$PIB" << "1" << "";
    QTest::newRow("javascript refused") << "javascript:alert($PIB)" << "1" << "";
}

void tst_PartneriRules::lookup()
{
    QFETCH(QString, tmpl);
    QFETCH(QString, pib);
    QFETCH(QString, address);
    QCOMPARE(lookupAddress(tmpl, pib), address);
}

void tst_PartneriRules::web_data()
{
    QTest::addColumn<QString>("stored"); // as stored when correcting; "-" for a new partner
    QTest::addColumn<QString>("address");
    QTest::newRow("https") << "https://firma.rs " << "https://firma.rs";
    QTest::newRow("http with path") << "http://djerdap.rs/kontakt" << "http://djerdap.rs/kontakt";
    QTest::newRow("bare host") << "www.firma.rs" << "http://www.firma.rs";
    QTest::newRow("empty") << "   " << "";
    QTest::newRow("file") << "file:///etc/passwd" << "";
    QTest::newRow("javascript") << "javascript:alert(1)" << "";
    QTest::newRow("mail link") << "mailto:a@b.rs" << "";
}

void tst_PartneriRules::web()
{
    QFETCH(QString, stored);
    QFETCH(QString, address);
    QCOMPARE(webAddress(stored), address);
}

QTEST_GUILESS_MAIN(tst_PartneriRules)
#include "tst_partnerirules.moc"
