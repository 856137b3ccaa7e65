// Produce purchase on the server: purchase lists posted with the farmer's account, the stock
// and the flat-rate compensation to the cent for a table of amounts, packaging issued and
// returned, a cash payout, the producer's balance equal to the ledger, a list refused half-way
// leaving nothing, a reversal that nets to zero, and the posting's parts out of a user's reach.

#include "modules/otkup/otkupknjizenje.h"

#include "db/pgquery.h"
#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "platform/moneyround.h"
#include "platform/sqltext.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace zpv;
using namespace zpv::otkup;
using zpv::test::rowsDigest;
using zpv::test::ServerAttack;

namespace {

const QString kObjekat = QStringLiteral("001");

QList<ServerAttack> attacks()
{
    using A = ServerAttack;
    const QString probe =
        rowsDigest(QStringLiteral("posl2025.gknjiga"), QStringLiteral("dokid='001104000001'"));
    return {
        {"the compensation posted by hand", A::Everyone, A::Write,
         "select zastita.otkup_nadoknada('001', '001104000001')", probe, "-"},
        {"the general posting called around the compensation", A::Everyone, A::Write,
         "select zastita.kontiranje_vise_opste('001', array['001104000001'])", probe, "-"},
    };
}

// A purchase list of the central warehouse (wholesale) as the purchase tab hands it over.
Lista lista(const QString &partner, double neto, double cena, double stopa,
            QList<std::pair<QString, double>> amb = {})
{
    Lista l;
    l.klijent = QStringLiteral("001");
    l.objekat = kObjekat;
    l.vd = QStringLiteral("104");
    l.vid = QStringLiteral("2");
    l.tip = QStringLiteral("U");
    l.entitet = QStringLiteral("P");
    l.partner = partner;
    l.datum = QDate(2025, 8, 1);
    l.valuta = QDate(2025, 12, 31);
    l.artikal = QStringLiteral("ART");
    l.tarifa = 2;
    l.stopa = 10;
    const Obracun o = rekalk(cena, neto, {}, stopa);
    l.kolicina = o.neto;
    l.mase = {neto, 0, o.neto};
    l.cene = stavka(o, cena, l.vid, 0, l.stopa);
    l.ambalaza = std::move(amb);
    return l;
}

} // namespace

class tst_OtkupServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void demoCratesWithACost();
    void attacksAreRefused();
    void purchaseListPosted_data();
    void purchaseListPosted();
    void retailPurchasePosted();
    void packagingIssuedAndReturned();
    void listOfTheRuleAndItsPayout_data();
    void listOfTheRuleAndItsPayout();
    void randomListsCreditTheirAmount();
    void crateRoundTripNetsToZero();
    void crateReturnTakesWhatHeHolds();
    void payout();
    void daysAndPurposeAsGiven();
    void producerBalanceIsTheLedger();
    void refusedLineLeavesNothing_data();
    void refusedLineLeavesNothing();
    void reversalNetsToZero();
    void stockValueIsTheLedger();
    void vatRowsAreTheLedger();
    void everyDocumentHasItsInfoRow();
    void cratesHeldIntoTheNewYear();

private:
    QString packaging(const QString &partner, const QString &objekat, double pieces,
                      const QDate &datum);
    double balance(const QString &partner);
    QString value(const QString &sql);
    QString id(const QString &orgsifra);
    test::TestDatabase m_db;
    QString m_malina;
    QString m_gajbica;
};

void tst_OtkupServer::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY(
        m_db.connection()
            ->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025;"), false)
            .ok);
    m_malina = id(QStringLiteral("770001"));
    m_gajbica = id(QStringLiteral("770101"));
    QVERIFY(!m_malina.isEmpty() && !m_gajbica.isEmpty());
}

QString tst_OtkupServer::value(const QString &sql)
{
    const ExecOutcome out = m_db.connection()->exec(sql, false);
    if (!out.ok)
        return QStringLiteral("ERROR ") + out.message.trimmed();
    return out.result && out.result->rows() > 0 ? out.result->rawText(0, 0).trimmed() : QString();
}

QString tst_OtkupServer::id(const QString &orgsifra)
{
    return value(QStringLiteral("select sifra from artikli where maska='000001' and orgsifra='%1'")
                     .arg(orgsifra));
}

// The demo's purchase point in Arilje (007) holds only crates bought at 85.00: the six handed
// out with Zorica Đokić's 30 kg of blackberries at 380.000 (8 %) leave at 6 x 85.00 = 510.00
// and are charged to her; her packaging list brings them back at that cost. The list credits
// her 11,400.00 for the produce (10,555.56 stock + 844.44 compensation) less the 510.00, the
// return 510.00, so she is owed the produce alone and the crates stand at 10,200.00 again.
void tst_OtkupServer::demoCratesWithACost()
{
    const auto ledger = [&](const char *dokid) {
        return value(
            QStringLiteral(
                "select string_agg(konto||':'||s, ' ' order by konto) from (select konto, "
                "sum(dug-pot) as s from gknjiga where kid='001' and dokid='%1' group by konto) x")
                .arg(QString::fromLatin1(dokid)));
    };
    QCOMPARE(ledger("007104000001"), QStringLiteral("13200:10045.56 27400:844.44 43510:-10890.00"));
    QCOMPARE(ledger("007104000002"), QStringLiteral("13200:510.00 43510:-510.00"));
    QCOMPARE(
        value(QStringLiteral("select string_agg(dokid||':'||ulaz||'/'||izlaz||'@'||lager_cena, ' ' "
                             "order by dokid) "
                             "from rpromet where kid='001' and magacin='007' and sifra='%1'")
                  .arg(m_gajbica)),
        QStringLiteral("007100000001:120.000/0.000@85.000000 007104000001:0.000/6.000@85.000000 "
                       "007104000002:6.000/0.000@85.000000"));
    QCOMPARE(
        value(QStringLiteral(
            "select sum(pot-dug) from gknjiga where kid='001' and konto='43510' and entitet='P' "
            "and sifra='00113' and dokid like '007%'")),
        QStringLiteral("11400.00"));
    QCOMPARE(value(QStringLiteral("select stanje||'|'||iznos from lager where kid='001' and "
                                  "magacin='007' and sifra='%1'")
                       .arg(m_gajbica)),
             QStringLiteral("120.000|10200.00"));
}

void tst_OtkupServer::attacksAreRefused()
{
    const QStringList faults = test::runServerAttacks(m_db, attacks());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void tst_OtkupServer::purchaseListPosted_data()
{
    QTest::addColumn<QString>("partner");
    QTest::addColumn<double>("neto");
    QTest::addColumn<double>("cena");
    QTest::addColumn<double>("stopa");
    QTest::newRow("entitled, 976 kg at 50") << "00112" << 976.0 << 50.0 << 8.0;
    QTest::newRow("entitled, odd mass and price") << "00113" << 412.375 << 387.455 << 8.0;
    QTest::newRow("entitled, half a cent") << "00112" << 0.5 << 2.161 << 8.0;
    QTest::newRow("entitled, a large lot") << "00113" << 9876.543 << 123.457 << 8.0;
    QTest::newRow("not entitled") << "00114" << 250.0 << 260.0 << 0.0;
}

// The farmer is owed the stock value and the compensation; the compensation is the price's
// share at its rate, to the cent, on its own account and in the VAT records.
void tst_OtkupServer::purchaseListPosted()
{
    QFETCH(QString, partner);
    QFETCH(double, neto);
    QFETCH(double, cena);
    QFETCH(double, stopa);
    Lista l = lista(partner, neto, cena, stopa, {{m_gajbica, -4}});
    l.artikal = m_malina;
    const Result<QString> dokid = proknjizi(l);
    QVERIFY2(dokid.ok(), qPrintable(dokid.error().message + u' ' + dokid.error().detail));
    const QString &d = *dokid;
    QCOMPARE(value(QStringLiteral(
                       "select stt||rac_broj||(dataniz=array[%1,0,%1]::numeric[]) from dokument "
                       "where dokid='%2'")
                       .arg(QString::number(neto, 'f', 3), d)),
             QStringLiteral("KOTKUPNI LISTtrue"));
    QCOMPARE(
        value(QStringLiteral("select count(*) from rpromet where dokid='%1' and stt='K'").arg(d)),
        QStringLiteral("2"));
    QCOMPARE(value(QStringLiteral(
                       "select magacin||'|'||partner from dok_info where kid='001' and dokid='%1'")
                       .arg(d)),
             kObjekat + u'|' + partner);
    QCOMPARE(value(QStringLiteral(
                       "select sum(dug)=sum(pot) and sum(dug)>0 from gknjiga where dokid='%1'")
                       .arg(d)),
             QStringLiteral("t"));
    const double nadoknada = roundMoney(neto * cena * stopa / (100 + stopa));
    QCOMPARE(
        value(QStringLiteral(
                  "select coalesce(sum(dug), 0) from gknjiga where dokid='%1' and konto='27400'")
                  .arg(d))
            .toDouble(),
        nadoknada);
    QCOMPARE(value(QStringLiteral("select count(*) from gknjiga where dokid='%1' and konto='27000'")
                       .arg(d)),
             QStringLiteral("0"));
    QCOMPARE(
        value(QStringLiteral(
                  "select coalesce(sum(porez), 0) from pdvnalog where dokid='%1' and konto='27400' "
                  "and tarifa=3")
                  .arg(d))
            .toDouble(),
        nadoknada);
    QCOMPARE(
        value(
            QStringLiteral("select count(*) from pdvnalog where dokid='%1' and tarifa<>3").arg(d)),
        QStringLiteral("0"));
    // The returned crates come in at their own cost beside the produce (nothing when the farmer
    // holds none).
    const double gajbe =
        value(QStringLiteral("select coalesce(sum(round(ulaz*(ncena-rabizn), 2)), 0) from rpromet "
                             "where dokid='%1' and sifra='%2'")
                  .arg(d, m_gajbica))
            .toDouble();
    const double zaliha =
        value(QStringLiteral("select sum(dug-pot) from gknjiga where dokid='%1' and konto='13200'")
                  .arg(d))
            .toDouble();
    QCOMPARE(zaliha, roundMoney(roundMoney(neto * cena) - nadoknada + gajbe));
    QCOMPARE(
        value(
            QStringLiteral(
                "select sum(pot)::numeric(15,2)::text||'|'||count(*) from gknjiga where dokid='%1' "
                "and konto='43510' and entitet='P' and sifra='%2'")
                .arg(d, partner)),
        QString::number(roundMoney(zaliha + nadoknada), 'f', 2) + QStringLiteral("|1"));
    // the produce is credited exactly what the farmer's price says he is paid
    QCOMPARE(roundMoney(zaliha - gajbe + nadoknada), roundMoney(neto * cena));
}

// Bought into a shop, the produce stands at its selling price: the shop's stock takes it, the
// VAT that price holds and the margin are credited, and the farmer is still owed his cost and
// the compensation alone.
void tst_OtkupServer::retailPurchasePosted()
{
    Lista l = lista(QStringLiteral("00112"), 100, 380, 8);
    l.artikal = m_malina;
    l.objekat = QStringLiteral("002");
    l.vid = QStringLiteral("1");
    l.cene = stavka(rekalk(380, 100, {}, 8), 380, l.vid, 480, l.stopa);
    const Result<QString> dokid = proknjizi(l);
    QVERIFY2(dokid.ok(), qPrintable(dokid.error().message + u' ' + dokid.error().detail));
    const QString &d = *dokid;
    const auto konto = [&](const char *k) {
        return value(QStringLiteral("select coalesce(sum(dug-pot), 0) from gknjiga where "
                                    "dokid='%1' and konto='%2'")
                         .arg(d, QString::fromLatin1(k)))
            .toDouble();
    };
    QCOMPARE(value(QStringLiteral("select sum(dug)=sum(pot) from gknjiga where dokid='%1'").arg(d)),
             QStringLiteral("t"));
    const double nadoknada = roundMoney(100 * 380 * 8 / 108.0);
    const double nabavna = roundMoney(100 * l.cene.nCena);
    QCOMPARE(konto("13400"), 48000.0);
    QCOMPARE(konto("13440"), -roundMoney(48000.0 * 10 / 110));
    QCOMPARE(roundMoney(konto("13400") + konto("13440") + konto("13490")), nabavna);
    QCOMPARE(konto("27400"), nadoknada);
    QCOMPARE(-konto("43510"), roundMoney(nabavna + nadoknada));
    QCOMPARE(
        value(
            QStringLiteral("select coalesce(sum(porez), 0) from pdvnalog where dokid='%1'").arg(d))
            .toDouble(),
        nadoknada);
}

void tst_OtkupServer::packagingIssuedAndReturned()
{
    Lista l =
        lista(QStringLiteral("00112"), 0, 0, 0, {{m_gajbica, 5}, {m_gajbica, -3}, {m_gajbica, 0}});
    l.artikal.clear();
    l.valuta = l.datum;
    const Result<QString> dokid = proknjizi(l);
    QVERIFY2(dokid.ok(), qPrintable(dokid.error().message + u' ' + dokid.error().detail));
    QCOMPARE(
        value(QStringLiteral("select stt||'|'||rac_broj||'|'||(rac_valuta=datum)||'|'||(dataniz is "
                             "null) from dokument "
                             "where dokid='%1'")
                  .arg(*dokid)),
        QStringLiteral("K|AMBALAZNI LIST|true|true"));
    QCOMPARE(value(QStringLiteral("select magacin||'|'||partner from dok_info where dokid='%1'")
                       .arg(*dokid)),
             QStringLiteral("001|00112"));
    QCOMPARE(
        value(
            QStringLiteral(
                "select string_agg(ulaz::int||'/'||izlaz::int, ' ' order by dokstav) from rpromet "
                "where dokid='%1'")
                .arg(*dokid)),
        QStringLiteral("0/5 3/0 0/0"));
    QCOMPARE(value(QStringLiteral("select coalesce(sum(dug), 0) = coalesce(sum(pot), 0) from "
                                  "gknjiga where dokid='%1'")
                       .arg(*dokid)),
             QStringLiteral("t"));
}

// A list's figures worked by hand, each paid out in full: the farmer's card then stands at zero.
// 976 kg at 50.000 with 8 %: 48,800.00, of which 48,800 x 8 / 108 = 3,614.81 is the
// compensation and 45,185.19 the stock. 20,000 kg at 10.000 with 8 %: 200,000.00, the
// compensation 200,000 x 8 / 108 = 14,814.81 and the stock 185,185.19 (a unit cost of six
// decimals, 9.259260, would give 185,185.20 and credit him 200,000.01).
void tst_OtkupServer::listOfTheRuleAndItsPayout_data()
{
    QTest::addColumn<QString>("partner");
    QTest::addColumn<double>("neto");
    QTest::addColumn<double>("cena");
    QTest::addColumn<QString>("ledger");
    QTest::addColumn<double>("iznos");
    QTest::newRow("976 kg at 50.000")
        << "00191" << 976.0 << 50.0 << "13200:45185.19 27400:3614.81 43510:-48800.00" << 48800.00;
    QTest::newRow("20,000 kg at 10.000")
        << "00192" << 20000.0 << 10.0 << "13200:185185.19 27400:14814.81 43510:-200000.00"
        << 200000.00;
}

void tst_OtkupServer::listOfTheRuleAndItsPayout()
{
    QFETCH(QString, partner);
    QFETCH(double, neto);
    QFETCH(double, cena);
    QFETCH(QString, ledger);
    QFETCH(double, iznos);
    QVERIFY(
        m_db.connectAsSuperuser()
            ->exec(QStringLiteral("insert into root.partneri (sifra, naziv, pib, pdv_zona, "
                                  "pdv_obv, tip, status) values "
                                  "('%1', 'Proizvođač %1', '01019807850%2', '0', 'D', 'R', true);")
                       .arg(partner, partner.right(2)),
                   false)
            .ok);
    Lista l = lista(partner, neto, cena, 8);
    l.artikal = m_malina;
    const Result<QString> dokid = proknjizi(l);
    QVERIFY2(dokid.ok(), qPrintable(dokid.error().message + u' ' + dokid.error().detail));
    QCOMPARE(
        value(
            QStringLiteral(
                "select string_agg(konto||':'||(dug-pot), ' ' order by konto) from (select konto, "
                "sum(dug) as dug, sum(pot) as pot from gknjiga where dokid='%1' group by konto) x")
                .arg(*dokid)),
        ledger);
    // the VAT records take the stock value as the compensation's base
    QCOMPARE(value(QStringLiteral("select osnovica||':'||porez from pdvnalog where dokid='%1'")
                       .arg(*dokid)),
             ledger.section(u' ', 0, 0).section(u':', 1) + u':' +
                 ledger.section(u' ', 1, 1).section(u':', 1));
    QCOMPARE(
        value(QStringLiteral(
                  "select iznos from lager l where kid='001' and magacin='001' and sifra='%1'")
                  .arg(m_malina))
            .toDouble(),
        value(
            QStringLiteral(
                "select sum(round(ulaz*lager_cena, 2) - round(izlaz*lager_cena, 2)) from rpromet r "
                "join dokument d using (kid, dokid) where r.kid='001' and r.magacin='001' and "
                "r.sifra='%1' and d.stt in ('N','K')")
                .arg(m_malina))
            .toDouble());
    QVERIFY(
        isplati({QStringLiteral("001"), QStringLiteral("003"), QStringLiteral("340"),
                 QStringLiteral("9"), QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("P"),
                 partner, QStringLiteral("Otkup maline"), iznos, QDate(2025, 8, 5)})
            .ok());
    QCOMPARE(value(QStringLiteral("select sum(pot-dug) from gknjiga where kid='001' and "
                                  "konto='43510' and entitet='P' "
                                  "and sifra='%1'")
                       .arg(partner)),
             QStringLiteral("0.00"));
}

// Random masses (every other one over all the window takes, up to 9,999,999.999 kg, the
// others below 10 t) and prices with compensation: every list credits the farmer exactly
// mass x price to the cent, its stock taking what the compensation leaves.
void tst_OtkupServer::randomListsCreditTheirAmount()
{
    QRandomGenerator rng(20250801);
    QStringList expected;
    for (int i = 0; i < 1000; ++i) {
        const double neto =
            double(rng.bounded(qint64(1), i % 2 ? qint64(10000000000) : qint64(10000000))) / 1000;
        const double cena = double(rng.bounded(1000, 2000000)) / 1000;
        Lista l = lista(i % 2 ? QStringLiteral("00112") : QStringLiteral("00113"), neto, cena, 8);
        l.artikal = m_malina;
        l.ambalaza.clear();
        const Result<QString> dokid = proknjizi(l);
        QVERIFY2(dokid.ok(), qPrintable(dokid.error().message + u' ' + dokid.error().detail));
        expected << QStringLiteral("('%1',%2::numeric,%3::numeric)")
                        .arg(*dokid, QString::number(neto, 'f', 3), QString::number(cena, 'f', 3));
    }
    QCOMPARE(
        value(
            QStringLiteral(
                "select count(*) || '/' || count(*) filter (where g.pot = round(x.m * x.p, 2) and "
                "s.stock = g.pot - n.nad) from (values %1) x (dokid, m, p) "
                "left join lateral (select sum(pot) as pot from gknjiga where kid='001' and "
                "dokid=x.dokid and "
                "konto='43510') g on true "
                "left join lateral (select sum(dug) as nad from gknjiga where kid='001' and "
                "dokid=x.dokid and "
                "konto='27400') n on true "
                "left join lateral (select sum(dug) as stock from gknjiga where kid='001' and "
                "dokid=x.dokid and "
                "konto='13200') s on true")
                .arg(expected.join(u','))),
        QStringLiteral("1000/1000"));
}

// Crates handed out to a farmer and taken back, at once or in parts: his balance and the
// crates' stock value are where they were; crates beyond what he holds credit nothing.
void tst_OtkupServer::crateRoundTripNetsToZero()
{
    // Crates bought before the hand-outs: ten plastic ones at 100.00 beside those held at nothing.
    QVERIFY(m_db.connection()
                ->exec(QStringLiteral(
                           "insert into dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, "
                           "entitet, sifra, rac_broj, rac_datum, "
                           "rac_valuta, stt, csd, placanje, valuta) values ('001', '001', '100', "
                           "'2', '000991', '001100000991', '020', "
                           "'2025-07-31', 'P', '00001', 'G-991', '2025-07-31', '2025-08-15', 'U', "
                           "'RSD', '02', '15');"
                           "insert into rpromet (kid, dokid, dokstav, magacin, sifra, ent_klasa, "
                           "ent_sifra, tip, vd, datum, tarifa, "
                           "stopa, ulaz, ncena, rabprc, rabizn, pcena) values ('001', "
                           "'001100000991', 1, '001', '%1', 'P', '00001', "
                           "'U', '100', date '2025-07-31', 1, 20, 10, 100, 0, 0, 0);"
                           "update dokument set stt='N' where kid='001' and dokid='001100000991';"
                           "update dokument set stt='K' where kid='001' and dokid='001100000991';")
                           .arg(m_gajbica),
                       false)
                .ok);
    const QString balance =
        QStringLiteral("select coalesce(sum(pot-dug), 0) from gknjiga where kid='001' and "
                       "konto='43510' and entitet='P' and sifra='00114'");
    const QString crates =
        QStringLiteral("select stanje||'|'||iznos from lager where kid='001' and magacin='001' "
                       "and sifra='%1'")
            .arg(m_gajbica);
    const auto packaging = [&](double pieces) {
        Lista l = lista(QStringLiteral("00114"), 0, 0, 0, {{m_gajbica, pieces}});
        l.artikal.clear();
        const Result<QString> dokid = proknjizi(l);
        QVERIFY2(dokid.ok(), qPrintable(dokid.error().message + u' ' + dokid.error().detail));
    };
    // The object's average: what its crates are worth over how many it holds.
    const double cost =
        value(QStringLiteral("select round(iznos/stanje, 6) from lager where kid='001' and "
                             "magacin='001' and sifra='%1'")
                  .arg(m_gajbica))
            .toDouble();
    QVERIFY2(cost > 0, "the crates have a cost");
    const double before = value(balance).toDouble();
    const QString held = value(crates);
    packaging(5);
    const double charged = roundMoney(before - value(balance).toDouble());
    QCOMPARE(charged, roundMoney(5 * cost));
    packaging(-5);
    QCOMPARE(value(balance).toDouble(), before);
    QCOMPARE(value(crates), held);
    packaging(3);
    packaging(-1);
    packaging(-2);
    QCOMPARE(value(balance).toDouble(), before);
    QCOMPARE(value(crates), held);
    // Two more than he holds: in at nothing, his balance untouched.
    packaging(-2);
    QCOMPARE(value(balance).toDouble(), before);
    QCOMPARE(value(crates).section(u'|', 1), held.section(u'|', 1));
}

QString tst_OtkupServer::packaging(const QString &partner, const QString &objekat, double pieces,
                                   const QDate &datum)
{
    Lista l = lista(partner, 0, 0, 0, {{m_gajbica, pieces}});
    l.artikal.clear();
    l.objekat = objekat;
    l.datum = datum;
    l.valuta = datum;
    const Result<QString> dokid = proknjizi(l);
    return dokid.ok() ? *dokid : QStringLiteral("ERROR ") + dokid.error().detail;
}

double tst_OtkupServer::balance(const QString &partner)
{
    return value(QStringLiteral("select coalesce(sum(pot-dug), 0) from gknjiga where kid='001' and "
                                "konto='43510' "
                                "and entitet='P' and sifra='%1'")
                     .arg(partner))
        .toDouble();
}

// What a farmer holds decides what a return credits him. Crates handed out on a list that was
// then reversed are no longer his: returning them credits nothing (the list and its reversal
// cancel; he held none before). Crates handed out at the central warehouse (001) and
// returned at the Arilje purchase point (007) come back at the cost they were charged at, so
// his balance is where it was.
void tst_OtkupServer::crateReturnTakesWhatHeHolds()
{
    const QString farmer = QStringLiteral("00107");
    const double before = balance(farmer);
    const QString handOut = packaging(farmer, kObjekat, 6, QDate(2025, 9, 1));
    QVERIFY2(handOut.size() == 12, qPrintable(handOut));
    const double charged = roundMoney(before - balance(farmer));
    QVERIFY2(charged > 0, "the crates have a cost");
    const QString storno =
        value(QStringLiteral("select dokument_storno('001', '%1', '')").arg(handOut));
    QVERIFY2(storno.size() == 12, qPrintable(storno));
    QCOMPARE(balance(farmer), before);
    const QString back = packaging(farmer, kObjekat, -6, QDate(2025, 9, 2));
    QVERIFY2(back.size() == 12, qPrintable(back));
    QCOMPARE(
        value(QStringLiteral("select ncena from rpromet where dokid='%1'").arg(back)).toDouble(),
        0.0);
    QCOMPARE(balance(farmer), before);

    const QString there = packaging(farmer, kObjekat, 4, QDate(2025, 9, 3));
    QVERIFY2(there.size() == 12, qPrintable(there));
    const double four = roundMoney(before - balance(farmer));
    QVERIFY(four > 0);
    const QString elsewhere = packaging(farmer, QStringLiteral("007"), -4, QDate(2025, 9, 4));
    QVERIFY2(elsewhere.size() == 12, qPrintable(elsewhere));
    QCOMPARE(value(QStringLiteral("select round(ulaz*ncena, 2) from rpromet where dokid='%1'")
                       .arg(elsewhere))
                 .toDouble(),
             four);
    QCOMPARE(balance(farmer), before);
}

void tst_OtkupServer::payout()
{
    Isplata i{QStringLiteral("001"),
              QStringLiteral("003"),
              QStringLiteral("340"),
              QStringLiteral("9"),
              QStringLiteral("I"),
              QStringLiteral("U"),
              QStringLiteral("P"),
              QStringLiteral("00113"),
              QStringLiteral("Avans za malinu"),
              12345.67,
              QDate(2026, 1, 5)};
    // A day of the next year is refused by the server, whatever the window checked: the payout
    // would fall out of both years' books. Nothing of it stays.
    const QString before = value(QStringLiteral("select count(*) from dokument"));
    Odbijeno odbijeno;
    const Result<QString> refused = isplati(i, &odbijeno);
    QVERIFY(!refused.ok());
    QVERIFY2(odbijeno.greska.detail.contains(
                 u"Datum dokumenta 05.01.2026 nije u poslovnoj godini 2025"_qs),
             qPrintable(odbijeno.greska.detail));
    QCOMPARE(value(QStringLiteral("select count(*) from dokument")), before);
    i.datum = QDate(2025, 12, 31);
    const Result<QString> dokid = isplati(i);
    QVERIFY2(dokid.ok(), qPrintable(dokid.error().message + u' ' + dokid.error().detail));
    QVERIFY(dokid->startsWith(QStringLiteral("003340")));
    QCOMPARE(
        value(QStringLiteral(
                  "select stt||'|'||to_char(datum, 'YYYY-MM-DD') from dokument where dokid='%1'")
                  .arg(*dokid)),
        QStringLiteral("K|2025-12-31"));
    // a payout's info row is made with the document and left as it is
    QCOMPARE(value(QStringLiteral(
                       "select count(*)||'|'||count(magacin)||'|'||count(partner) from dok_info "
                       "where dokid='%1'")
                       .arg(*dokid)),
             QStringLiteral("1|0|0"));
    QCOMPARE(value(QStringLiteral("select rac_broj||'|'||dug||'|'||konto||'|'||entitet||'|'||sifra "
                                  "from fpromet where "
                                  "dokid='%1'")
                       .arg(*dokid)),
             QStringLiteral("Avans za malinu                         |12345.67|43510|P|00113"));
    QCOMPARE(
        value(QStringLiteral(
                  "select string_agg(konto||':'||dug||':'||pot, ' ' order by dokstav) from gknjiga "
                  "where dokid='%1'")
                  .arg(*dokid)),
        QStringLiteral("43510:12345.67:0.00 24300:0.00:12345.67"));
}

// Days are the days given whatever the session's day order (4 March, not 3 April), and the
// payout's purpose is written as typed, quotes and backslash included.
void tst_OtkupServer::daysAndPurposeAsGiven()
{
    const QString style = value(QStringLiteral("show datestyle"));
    QVERIFY(m_db.connection()->exec(QStringLiteral("set datestyle to 'SQL, MDY'"), false).ok);
    Lista l = lista(QStringLiteral("00113"), 50, 300, 8, {{m_gajbica, 2}});
    l.artikal = m_malina;
    l.datum = QDate(2025, 3, 4);
    l.valuta = QDate(2025, 5, 6);
    const Result<QString> list = proknjizi(l);
    const QString svrha = QStringLiteral("Avans \"O'Brien\" 50% \\ 2");
    const Result<QString> payout =
        isplati({QStringLiteral("001"), QStringLiteral("003"), QStringLiteral("340"),
                 QStringLiteral("9"), QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("P"),
                 QStringLiteral("00113"), svrha, 100, QDate(2025, 3, 4)});
    QVERIFY(m_db.connection()->exec(QStringLiteral("set datestyle to '%1'").arg(style), false).ok);
    QVERIFY2(list.ok(), qPrintable(list.error().message + u' ' + list.error().detail));
    QVERIFY2(payout.ok(), qPrintable(payout.error().message + u' ' + payout.error().detail));
    const QString day = QStringLiteral("'YYYY-MM-DD'");
    QCOMPARE(
        value(QStringLiteral(
                  "select concat_ws('|', to_char(datum, %1), to_char(rac_datum, %1), "
                  "to_char(rac_valuta, %1), to_char(otp_datum, %1)) from dokument where dokid='%2'")
                  .arg(day, *list)),
        QStringLiteral("2025-03-04|2025-03-04|2025-05-06|2025-03-04"));
    QCOMPARE(
        value(
            QStringLiteral(
                "select string_agg(distinct to_char(datum, %1)||'|'||to_char(otp_datum, %1), ' ') "
                "from rpromet where dokid='%2'")
                .arg(day, *list)),
        QStringLiteral("2025-03-04|2025-03-04"));
    QCOMPARE(value(QStringLiteral("select count(*) from rpromet where dokid='%1'").arg(*list)),
             QStringLiteral("2"));
    QCOMPARE(value(QStringLiteral("select to_char(datum, %1) from dokument where dokid='%2'")
                       .arg(day, *payout)),
             QStringLiteral("2025-03-04"));
    QCOMPARE(
        value(QStringLiteral(
                  "select to_char(datum, %1)||'|'||length(rac_broj)||'|'||(rtrim(rac_broj)=%3) "
                  "from fpromet where dokid='%2'")
                  .arg(day, *payout, zpv::sql::literal(Value(svrha)))),
        QStringLiteral("2025-03-04|40|true"));
}

// What a producer is owed is read from the ledger: his purchases less his payouts, each to
// the cent, whatever came before.
void tst_OtkupServer::producerBalanceIsTheLedger()
{
    const QString saldo = QStringLiteral(
        "select coalesce(sum(pot-dug), 0) from gknjiga where kid='001' and konto='43510' "
        "and entitet='P' and sifra='00112'");
    const double pre = value(saldo).toDouble();
    Lista l = lista(QStringLiteral("00112"), 100, 300, 8);
    l.artikal = m_malina;
    QVERIFY(proknjizi(l).ok());
    QVERIFY(
        isplati({QStringLiteral("001"), QStringLiteral("003"), QStringLiteral("340"),
                 QStringLiteral("9"), QStringLiteral("I"), QStringLiteral("U"), QStringLiteral("P"),
                 QStringLiteral("00112"), QStringLiteral("Isplata"), 10000, QDate(2025, 8, 5)})
            .ok());
    QCOMPARE(value(saldo).toDouble(), roundMoney(pre + 30000 - 10000));
    QCOMPARE(value(QStringLiteral(
                 "select count(*) from dokument where kid='001' and stt<>'K' and vd='104'")),
             QStringLiteral("0"));
}

void tst_OtkupServer::refusedLineLeavesNothing_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("said");
    QTest::newRow("a line refused") << "before insert on posl2025.rpromet for each row execute "
                                       "function public.otkup_kvar('ulaz', "
                                       "'777', 'Ambalaža odbijena.')"
                                    << "Ambalaža odbijena.";
    // A step the server skips without a word would leave a list the user takes for posted.
    QTest::newRow("the step to posted skipped")
        << "before update on posl2025.dokument for each row execute function "
           "public.otkup_kvar('stt', '\"K\"', '')"
        << "nije proknjižen: ostao je u statusu <N>.";
}

void tst_OtkupServer::refusedLineLeavesNothing()
{
    QFETCH(QString, trigger);
    QFETCH(QString, said);
    QVERIFY(m_db.allowScratchTables());
    // The fault: a row whose column holds the value (as JSON) is refused with the text, or
    // skipped without one.
    QVERIFY(m_db.connection()
                ->exec(QStringLiteral("create or replace function public.otkup_kvar() returns "
                                      "trigger language plpgsql as $$ begin "
                                      "if to_jsonb(new) -> tg_argv[0] = tg_argv[1]::jsonb then "
                                      "if tg_argv[2] = '' then return null; end if; raise "
                                      "exception '%', tg_argv[2]; end if; "
                                      "return new; end $$; "
                                      "create trigger otkup_kvar ") +
                           trigger + u';',
                       false)
                .ok);
    const QString broj =
        QStringLiteral("select count(*)||'/'||coalesce(max(dokid), '')||'/'||"
                       "(select count(*) from dok_info) from dokument where kid='001'");
    const QString pre = value(broj);
    const QString lager = value(rowsDigest(QStringLiteral("lager")));
    Lista l = lista(QStringLiteral("00112"), 100, 300, 8, {{m_gajbica, -20}, {m_gajbica, -777}});
    l.artikal = m_malina;
    Odbijeno odbijeno;
    const Result<QString> dokid = proknjizi(l, &odbijeno);
    const QString table = trigger.section(u' ', 3, 3);
    QVERIFY(
        m_db.connection()
            ->exec(
                QStringLiteral("select zpv_test_ddl('drop trigger otkup_kvar on %1')").arg(table),
                false)
            .ok);
    QVERIFY(!dokid.ok());
    QVERIFY(!odbijeno.zaglavlje);
    QVERIFY2(QString(odbijeno.greska.message + odbijeno.greska.detail).contains(said),
             qPrintable(odbijeno.greska.message));
    QCOMPARE(value(broj), pre);
    QCOMPARE(value(rowsDigest(QStringLiteral("lager"))), lager);
}

void tst_OtkupServer::reversalNetsToZero()
{
    Lista l = lista(QStringLiteral("00113"), 321.5, 199.99, 8, {{m_gajbica, -7}});
    l.artikal = m_malina;
    const Result<QString> dokid = proknjizi(l);
    QVERIFY(dokid.ok());
    const QString storno =
        value(QStringLiteral("select dokument_storno('001', '%1', '')").arg(*dokid));
    QVERIFY2(storno.size() == 12, qPrintable(storno));
    QCOMPARE(value(QStringLiteral("select string_agg(konto||':'||d, ' ' order by konto) from "
                                  "(select konto, sum(dug-pot) "
                                  "as d from gknjiga where dokid in ('%1','%2') group by konto) x")
                       .arg(*dokid, storno)),
             QStringLiteral("13200:0.00 27400:0.00 43510:0.00"));
    QCOMPARE(value(QStringLiteral("select sum(porez) from pdvnalog where dokid in ('%1','%2')")
                       .arg(*dokid, storno))
                 .toDouble(),
             0.0);
}

// The purchases bring produce and crates into the warehouses: their stock account holds what
// the stock of every object on it is worth (the central warehouse and the Arilje purchase
// point), and every purchase and payout balances.
void tst_OtkupServer::stockValueIsTheLedger()
{
    QCOMPARE(value(QStringLiteral(
                 "select (select coalesce(sum(dug-pot), 0) from gknjiga where kid='001' and "
                 "konto='13200') "
                 "= (select coalesce(sum(iznos), 0) from lager where kid='001' and magacin in "
                 "(select sifra from magacini where klijent='001' and konto='13200'))")),
             QStringLiteral("t"));
    QCOMPARE(value(QStringLiteral("select count(*) from (select dokid from gknjiga where kid='001' "
                                  "and substr(dokid, 4, 3) "
                                  "in ('104','340') group by dokid having sum(dug)<>sum(pot)) x")),
             QStringLiteral("0"));
}

// Every purchase list of the firm, the demo season's, those posted above and their reversal:
// its VAT records hold on each account what its ledger rows hold there, all under tariff 3.
void tst_OtkupServer::vatRowsAreTheLedger()
{
    QVERIFY(
        value(QStringLiteral(
                  "select count(*) from pdvnalog where kid='001' and substr(dokid, 4, 3)='104'"))
            .toInt() >= 5);
    QCOMPARE(value(QStringLiteral(
                 "select count(*) from (select d.dokid, k.konto from dokument d "
                 "cross join (select distinct konto from pdvnalog union select '27400') k "
                 "where d.kid='001' and d.vd='104' and d.stt='K' "
                 "and (select coalesce(sum(p.porez), 0) from pdvnalog p where p.kid=d.kid and "
                 "p.dokid=d.dokid "
                 "and p.konto=k.konto) <> (select coalesce(sum(g.dug-g.pot), 0) from gknjiga g "
                 "where g.kid=d.kid "
                 "and g.dokid=d.dokid and g.konto=k.konto)) x")),
             QStringLiteral("0"));
    QCOMPARE(value(QStringLiteral(
                 "select count(*) from pdvnalog where kid='001' and substr(dokid, 4, 3)='104' and "
                 "(tarifa<>3 or porez<>priznat)")),
             QStringLiteral("0"));
}

// The info row comes with every document, the demo's and those of other kinds included; a
// purchase or packaging list's names its object and producer.
void tst_OtkupServer::everyDocumentHasItsInfoRow()
{
    QCOMPARE(value(QStringLiteral(
                 "select count(*) from dokument d where not exists (select 1 from dok_info i "
                 "where i.kid=d.kid and i.dokid=d.dokid)")),
             QStringLiteral("0"));
    QCOMPARE(
        value(QStringLiteral("select count(*)||'|'||count(*) filter (where i.magacin=d.objekat and "
                             "i.partner=d.sifra) from dokument d join dok_info i on i.kid=d.kid "
                             "and i.dokid=d.dokid "
                             "where d.kid='001' and d.vd='104' and d.oblik is distinct from 'S'"))
            .section(u'|', 1),
        value(QStringLiteral("select count(*) from dokument where kid='001' and vd='104' and oblik "
                             "is distinct from 'S'")));
}

// Crates a farmer holds at the year's end are still his in the next year: returned after the
// year 2026 is opened, they come in at the cost they were charged at in 2025. Last: the new
// year stays for the rest of the run.
void tst_OtkupServer::cratesHeldIntoTheNewYear()
{
    const QString farmer = QStringLiteral("00114");
    const double before = balance(farmer);
    const QString handOut = packaging(farmer, kObjekat, 3, QDate(2025, 12, 20));
    QVERIFY2(handOut.size() == 12, qPrintable(handOut));
    const double charged = roundMoney(before - balance(farmer));
    QVERIFY2(charged > 0, "the crates have a cost");
    QCOMPARE(value(QStringLiteral("select godina_otvori('2026')")), QStringLiteral("2026"));
    QVERIFY(
        m_db.connection()
            ->exec(QStringLiteral("set search_path to public, root, funkcije, posl2026;"), false)
            .ok);
    const QString back = packaging(farmer, QStringLiteral("007"), -3, QDate(2026, 1, 10));
    QVERIFY2(back.size() == 12, qPrintable(back));
    QCOMPARE(
        value(QStringLiteral("select round(ulaz*ncena, 2) from rpromet where dokid='%1'").arg(back))
            .toDouble(),
        charged);
    QCOMPARE(value(QStringLiteral("select sum(pot-dug) from gknjiga where kid='001' and "
                                  "konto='43510' and entitet='P' "
                                  "and sifra='%1'")
                       .arg(farmer))
                 .toDouble(),
             charged);
    QVERIFY(
        m_db.connection()
            ->exec(QStringLiteral("set search_path to public, root, funkcije, posl2025;"), false)
            .ok);
}

QTEST_GUILESS_MAIN(tst_OtkupServer)
#include "tst_otkupserver.moc"
