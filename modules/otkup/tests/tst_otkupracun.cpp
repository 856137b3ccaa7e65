// The purchase tab's arithmetic: the tare of returned crates only, the net mass, the values
// with the compensation taken out of the price, and the prices of the product line by the
// object's kind.
#include "modules/otkup/otkupracun.h"

#include <QtTest>

using namespace zpv::otkup;

class tst_OtkupRacun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rekalk_data();
    void rekalk();
    void stavka_data();
    void stavka();
};

void tst_OtkupRacun::rekalk_data()
{
    QTest::addColumn<double>("bruto");
    QTest::addColumn<double>("cena");
    QTest::addColumn<double>("stopa");
    QTest::addColumn<bool>("tick3");
    QTest::addColumn<double>("tara");
    QTest::addColumn<double>("neto");
    QTest::addColumn<double>("vrednost");
    QTest::addColumn<double>("porez");
    QTest::addColumn<double>("iznos");
    // row 1: -20 crates of 1.2 ticked; row 2: 10 handed out, ticked; row 3: -5 not ticked
    QTest::newRow("compensation 8%") << 1000.0 << 50.0 << 8.0 << false << -24.0 << 976.0 << 45185.185185 << 3614.814815
                                     << 48800.0;
    QTest::newRow("no compensation") << 1000.0 << 50.0 << 0.0 << false << -24.0 << 976.0 << 48800.0 << 0.0 << 48800.0;
    QTest::newRow("row 3 ticked") << 1000.0 << 50.0 << 0.0 << true << -30.0 << 970.0 << 48500.0 << 0.0 << 48500.0;
    QTest::newRow("crates heavier than the produce") << 20.0 << 10.0 << 0.0 << false << -24.0 << -4.0 << -40.0 << 0.0
                                                     << -40.0;
}

void tst_OtkupRacun::rekalk()
{
    QFETCH(double, bruto);
    QFETCH(double, cena);
    QFETCH(double, stopa);
    QFETCH(bool, tick3);
    const Obracun o = zpv::otkup::rekalk(cena, bruto, {AmbRed{true, 1.2, -20}, AmbRed{true, 1.2, 10}, AmbRed{tick3, 1.2, -5}},
                                         stopa);
    QCOMPARE(o.tare[1], 0.0);
    QTEST(o.tara, "tara");
    QTEST(o.neto, "neto");
    QFETCH(double, vrednost);
    QFETCH(double, porez);
    QFETCH(double, iznos);
    QVERIFY2(qAbs(o.vrednost - vrednost) < 1e-5, qPrintable(QString::number(o.vrednost, 'f', 6)));
    QVERIFY2(qAbs(o.porez - porez) < 1e-5, qPrintable(QString::number(o.porez, 'f', 6)));
    QCOMPARE(o.iznos, iznos);
    QVERIFY(qAbs(o.vrednost + o.porez - o.iznos) < 1e-6);
}

void tst_OtkupRacun::stavka_data()
{
    QTest::addColumn<QString>("vid");
    QTest::addColumn<double>("nCena");
    QTest::addColumn<double>("pCena");
    QTest::addColumn<double>("porez");
    QTest::addColumn<double>("osnovica");
    QTest::addColumn<double>("marIzn");
    QTest::addColumn<double>("marPrc");
    // value 80 per unit bought, 120.00 the selling price with VAT 20 %
    QTest::newRow("retail") << "1" << 80.0 << 120.0 << 20.0 << 100.0 << 20.0 << 25.0;
    QTest::newRow("wholesale") << "2" << 80.0 << 120.0 << 0.0 << 120.0 << 40.0 << 50.0;
    QTest::newRow("raw material") << "3" << 80.0 << 80.0 << 0.0 << 80.0 << 0.0 << 0.0;
}

void tst_OtkupRacun::stavka()
{
    QFETCH(QString, vid);
    Obracun o;
    o.neto = 10;
    o.vrednost = 800;
    o.porez = 64;
    o.iznos = 864;
    const Stavka s = zpv::otkup::stavka(o, 86.4, vid, 120, 20);
    QTEST(s.nCena, "nCena");
    QCOMPARE(s.prenet, 6.4);
    QCOMPARE(s.dCena, 86.4);
    QTEST(s.pCena, "pCena");
    QTEST(s.porez, "porez");
    QTEST(s.osnovica, "osnovica");
    QTEST(s.marIzn, "marIzn");
    QTEST(s.marPrc, "marPrc");
}

QTEST_APPLESS_MAIN(tst_OtkupRacun)
#include "tst_otkupracun.moc"
