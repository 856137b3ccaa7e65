// The payment-order files of every schema on one set of orders (Serbian letters in names and
// places, 0.29, a long name and invoice number, a public revenue without a place, an order
// without a value date) against their golden bytes, read back field by field where the format
// is fixed-width; empty selections; values that do not fit their fields refuse the file.
#include "modules/prenix/orders/virmanfajl.h"

#include "gui/arkon/codepage.h"

#include <QFile>
#include <QTest>

using namespace zpv;
using namespace zpv::prenix;

namespace {

const QDate kDanas(2025, 3, 20);

QList<Virman> nalozi()
{
    Virman a;
    a.oid = 101;
    a.parRacun = u"160-123456-54"_qs;
    a.parNaziv = u"Šumadija promet"_qs.leftJustified(20);
    a.parDugi = u"Šumadija promet d.o.o. veleprodaja & maloprodaja"_qs;
    a.parMesto = u"Kragujevac"_qs;
    a.racBroj = u"2025-0341"_qs;
    a.plaSifra = u"221"_qs;
    a.plaSvrha = u"  Plaćanje robe po računu 2025-0341  "_qs;
    a.racPoziv = u"2025-0341"_qs.leftJustified(20);
    a.dokPoziv = u"04-2025"_qs.leftJustified(20);
    a.racValuta = QDate(2025, 3, 5);
    a.racIznos = 1234.56;
    Virman b;
    b.oid = 102;
    b.parRacun = u"205-777777-92"_qs;
    b.parNaziv = u"Đorđe Čolić"_qs.leftJustified(20);
    b.parDugi = u"   "_qs;
    b.parMesto = u"Čačak"_qs;
    b.racBroj = u"FAKTURA-2025-0000000000000000001234"_qs + u'5'; // 36 characters
    b.plaSifra = u"253"_qs;
    b.plaSvrha = u"Akontacija <mart>"_qs;
    b.racPoziv =
        u"82 1234"_qs.leftJustified(20); // model 97: 123400 leaves 16 divided by 97, 98 - 16 = 82
    b.dokPoziv = QString(20, u' ');
    b.racIznos = 0.29;
    Virman c;
    c.oid = 103;
    c.parRacun = u"840-711111843-52"_qs;
    c.parNaziv = u"Porez na dodatu vred"_qs;
    c.plaSifra = u"289"_qs;
    c.plaSvrha = u"PDV za februar 2025."_qs;
    c.racBroj = u"PDV-02"_qs;
    c.racPoziv = u"0112345678"_qs.leftJustified(20);
    c.dokPoziv = QString(20, u' ');
    c.racValuta = QDate(2025, 12, 2);
    c.racIznos = 1.29;
    return {a, b, c};
}

Nalogodavac firma()
{
    return {u"160-12345-95"_qs, u"  Preduzeće \"Zlatna Kruna\" d.o.o. za trgovinu i usluge"_qs, u"Novi Sad"_qs,
            u" 08123456 "_qs, u"  SG-4711  "_qs};
}

QByteArray fajl(const QString &schema, const QList<Virman> &orders = nalozi(), const Nalogodavac &f = firma())
{
    const Result<VirmanFajl> r = virmanFajl(schema, orders, f, kDanas);
    if (!r)
        qWarning("%s: %s", qPrintable(schema), qPrintable(r.error().message));
    return r ? r->head + r->body : QByteArray("-");
}

// The golden file of a schema for the test's orders, or for none ("-prazno").
QByteArray golden(const QString &schema, bool empty = false)
{
    const QString name = QStringLiteral(PRENIX_TEST_DATA "/virmani/") + schema.toLower()
                         + (empty ? u"-prazno"_qs : QString()) + u".bin"_qs;
    // Writing the files anew is a deliberate act: they are checked by eye before they land.
    if (qEnvironmentVariableIsSet("ZPV_GOLDEN_WRITE")) {
        QFile out(name);
        if (out.open(QIODevice::WriteOnly))
            out.write(empty ? fajl(schema, {}) : fajl(schema));
    }
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("golden file %s missing", qPrintable(name));
    return f.readAll();
}

QStringList lines(const QString &text)
{
    QStringList l = text.split(u"\r\n"_qs);
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

QString fromWide(const QByteArray &b)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(b.constData()), b.size() / 2);
}

} // namespace

class tst_VirmanFajl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goldenBytes_data()
    {
        QTest::addColumn<QString>("schema");
        for (const QString &s : virmanSeme())
            QTest::newRow(qPrintable(s)) << s;
    }
    void goldenBytes()
    {
        QFETCH(QString, schema);
        QCOMPARE(fajl(schema), golden(schema));
        QCOMPARE(fajl(schema, {}), golden(schema, true));
    }

    void selection()
    {
        struct Case
        {
            bool sel;
            const char *stt;
            double iznos;
            const char *racun;
            bool out;
        } cases[] = {{true, "P", 1, "160-1-2", true},   {true, "Z", 0.01, "160-1-2", true},
                     {false, "P", 1, "160-1-2", false}, {true, "U", 1, "160-1-2", false},
                     {true, "P", 0, "160-1-2", false},  {true, "P", -5, "160-1-2", false},
                     {true, "P", 1, "   ", false},      {true, "p", 1, "160-1-2", false}};
        for (const Case &c : cases)
            QVERIFY2(zaIzvoz(c.sel, QString::fromLatin1(c.stt), c.iznos, QString::fromLatin1(c.racun)) == c.out,
                     c.stt);
    }

    void aikBankAndSoGeBank()
    {
        const QString aik = fromWide(fajl(u"AikBank"_qs).mid(2));
        QVERIFY(fajl(u"AikBank"_qs).startsWith("\xFF\xFE"));
        QVERIFY(aik.startsWith(u"<Client>\r\n\t<PaketZaSlanje>\r\n\t\t<Nalog ImeFajla=\"N101.XML\">\r\n\t\t\t<Data>\r\n"_qs));
        QVERIFY(aik.endsWith(u"\t</PaketZaSlanje>\r\n</Client>"_qs));
        QCOMPARE(aik.count(u"<RedniBrojNaloga>1</RedniBrojNaloga>"_qs), 3);
        for (const char16_t *part :
             {u"\t\t\t\t<MaticniBrojNalogodavca>4108123456</MaticniBrojNalogodavca>\r\n",
              u"<NazivNalogodavca>Preduzeće Zlatna Kruna d.o.o. za trgovinu i usluge</NazivNalogodavca>",
              u"<NazivKorisnika>Šumadija promet d.o.o. veleprodaja &amp; maloprodaja</NazivKorisnika>",
              u"<NazivKorisnika>Đorđe Čolić</NazivKorisnika>", u"<SvrhaDoznake>Akontacija &lt;mart&gt;</SvrhaDoznake>",
              u"<Iznos>0.29</Iznos>", u"<Iznos>1234.56</Iznos>", u"<DatumValute>05.03.2025</DatumValute>",
              u"<RacunNalogodavca>160000000001234595</RacunNalogodavca>",
              u"<RacunKorisnika>205000000077777792</RacunKorisnika>", u"<ModelKorisnika>97</ModelKorisnika>",
              u"<ModelKorisnika></ModelKorisnika>", u"<ModelNalogodavca></ModelNalogodavca>",
              u"<PozivNaBrojNalogodavca>04-2025</PozivNaBrojNalogodavca>", u"<TransakcijaID/>",
              u"<SifraPlacanja>221</SifraPlacanja>", u"<MestoKorisnika></MestoKorisnika>"})
            QVERIFY2(aik.contains(QString::fromUtf16(part)), qPrintable(QString::fromUtf16(part)));
        // SoGeBank: the same document but for the registration number of the firm's setting.
        const QString soge = fromWide(fajl(u"SoGeBank"_qs).mid(2));
        QCOMPARE(QString(soge).replace(u"SG-4711"_qs, u"4108123456"_qs), aik);
        Nalogodavac bez = firma();
        bez.soge.clear();
        QVERIFY(fromWide(fajl(u"SoGeBank"_qs, nalozi(), bez)).contains(u"<MaticniBrojNalogodavca></MaticniBrojNalogodavca>"_qs));
        // Nothing exported: the four envelope lines.
        for (const char16_t *s : {u"AikBank", u"SoGeBank"}) {
            const Result<VirmanFajl> r = virmanFajl(QString::fromUtf16(s), {}, firma(), kDanas);
            QVERIFY(r);
            QCOMPARE(r->ext, u"xml"_qs);
            QVERIFY(r->head.isEmpty() && r->oids.isEmpty());
            QCOMPARE(r->body, QByteArray("\xFF\xFE", 2)
                                  + toUtf16Le(u"<Client>\r\n\t<PaketZaSlanje>\r\n\t</PaketZaSlanje>\r\n</Client>"));
        }
    }

    void fxClientAndOfficeBank()
    {
        const QByteArray fx = fajl(u"FxClient"_qs);
        QVERIFY(!fx.startsWith("\xFF\xFE"));
        const QStringList l = lines(fromCodePage(fx, 1250));
        QCOMPARE(l.size(), 4);
        QCOMPARE(l[0].size(), 180);
        QCOMPARE(l[0].left(18), u"160000000001234595"_qs);
        QCOMPARE(l[0].mid(18, 35), u"  Preduzeće \"Zlatna Kruna\" d.o.o. z"_qs);
        QCOMPARE(l[0].mid(73, 13), u"0000000123614"_qs); // 1234.56 + 0.29 + 1.29
        QCOMPARE(l[0].mid(86, 9), u"+00003YUM"_qs);
        QCOMPARE(l[0].right(3), u" 39"_qs);
        // payee, name, place, blanks, dok_poziv as stored, code, purpose, amount, model, reference, date
        QCOMPARE(l[1].size(), 160 + 20);
        QCOMPARE(l[1].left(18), u"160000000012345654"_qs);
        QCOMPARE(l[1].mid(18, 35), u"Šumadija promet d.o.o. veleprodaja "_qs);
        QCOMPARE(l[1].mid(53, 23), u"Kragujevac"_qs.leftJustified(23));
        QCOMPARE(l[1].mid(76, 23), u"04-2025"_qs.leftJustified(20) + u"221"_qs);
        QCOMPARE(l[1].mid(99, 35), u"Racun: 2025-0341"_qs.leftJustified(35));
        QCOMPARE(l[1].mid(134, 15), u"0000000123456  "_qs);
        QCOMPARE(l[1].right(11), u"05032025 31"_qs);
        QCOMPARE(l[2].mid(18, 35), u"Đorđe Čolić"_qs.leftJustified(35));
        QCOMPARE(l[2].mid(134, 15), u"000000000002997"_qs);
        QCOMPARE(l[2].right(11), QString(9, u' ') + u"31"_qs); // no value date
        QCOMPARE(l[3].mid(134, 15), u"0000000000129  "_qs);
        QCOMPARE(l[3].right(11), u"02122025 31"_qs);
        // Š in the Windows code page
        QVERIFY(fx.contains("\x8Aumadija"));
        const QByteArray ob = fajl(u"OfficeBank"_qs);
        QVERIFY(ob.startsWith("\xFF\xFE"));
        const QStringList o = lines(fromWide(ob.mid(2)));
        QCOMPARE(o[0].mid(73, 15), u"000000000123614"_qs);
        QCOMPARE(o[0].mid(88, 8), u"00003YUM"_qs);
        QCOMPARE(o[0].right(2), u"39"_qs);
        QCOMPARE(o[0].size(), 180);
        QCOMPARE(o[1].mid(99, 35), u"Racun:2025-0341"_qs.leftJustified(35));
        QCOMPARE(o[1].left(99), l[1].left(99));
        // Nothing exported: the head line alone, zeros.
        QCOMPARE(lines(fromCodePage(fajl(u"FxClient"_qs, {}), 1250)).join(u'|'),
                 u"160000000001234595"_qs + u"  Preduzeće \"Zlatna Kruna\" d.o.o. z"_qs + u"Novi Sad"_qs.leftJustified(20)
                     + u"0000000000000+00000YUM"_qs + QString(82, u' ') + u" 39"_qs);
        QCOMPARE(fromWide(fajl(u"OfficeBank"_qs, {}).mid(2)).mid(73, 20), u"00000000000000000000"_qs);
    }

    void halCom()
    {
        const QByteArray hc = fajl(u"HalCom"_qs);
        // Names and places in the Windows code page, the rest in code page 852.
        QVERIFY(hc.contains("\xD0or\xF0" "e \xC8oli\xE6"));
        QVERIFY(hc.contains("\xC8" "a\xE8" "ak     0  "));
        const QStringList l = lines(QString::fromLatin1(hc));
        QCOMPARE(l.size(), 4);
        QCOMPARE(l[0].size(), 180);
        QCOMPARE(l[1].size(), 182);
        QCOMPARE(l[1].mid(53, 10), u"Kragujevac"_qs);
        QCOMPARE(l[1].mid(63, 26), u"0  "_qs + u"04-2025"_qs.leftJustified(23));
        QCOMPARE(l[1].mid(89, 35), u"2025-0341"_qs.leftJustified(35));
        QCOMPARE(l[1].mid(124, 7), u" 00000 "_qs);
        QCOMPARE(l[1].mid(131, 18), u"221  0000000123456"_qs);
        QCOMPARE(l[1].right(8), u"05032501"_qs);
        QCOMPARE(l[2].mid(89, 36), u"FAKTURA-2025-0000000000000000001234 "_qs); // cut to 35
        QCOMPARE(l[2].mid(136, 15), u"000000000002997"_qs);
        QCOMPARE(l[2].right(8), u"      01"_qs);
        const QStringList w = lines(QString::fromLatin1(fajl(u"HalComWeb"_qs)));
        QCOMPARE(w.size(), 5);
        QCOMPARE(w[0].size(), 180);
        QCOMPARE(w[0].mid(63, 6), u"200325"_qs);
        QVERIFY(w[0].endsWith(u"MULTI E-BANK0"_qs));
        QCOMPARE(w[1].mid(63, 20), u"000000000123614"_qs + u"00003"_qs);
        QVERIFY(w[1].endsWith(u"9"_qs) && w[1].size() == 180);
        QCOMPARE(w[3].mid(89, 42), u"FAKTURA-2025-00000000000000000012345"_qs + u"00000 "_qs);
        QCOMPARE(w[3].mid(136, 13), u"0000000000029"_qs);
        // HalComU8: everything UTF-8 after EF BB BF; widths count characters.
        const QByteArray u8 = fajl(u"HalComU8"_qs);
        QVERIFY(u8.startsWith("\xEF\xBB\xBF"));
        const QStringList u = lines(QString::fromUtf8(u8.mid(3)));
        QCOMPARE(u[2].size(), 182);
        QVERIFY(u8.contains("\xC4\x90or\xC4\x91" "e"));
        QCOMPARE(u[2].mid(53, 10), u"Čačak     "_qs);
        // Nothing exported.
        QCOMPARE(lines(QString::fromLatin1(fajl(u"HalCom"_qs, {}))).size(), 1);
        const QStringList we = lines(QString::fromLatin1(fajl(u"HalComWeb"_qs, {})));
        QCOMPARE(we.size(), 2);
        QCOMPARE(we[1].mid(63, 20), u"00000000000000000000"_qs);
    }

    void halComWebTotals()
    {
        QList<Virman> two = nalozi().mid(1);
        const QStringList w = lines(QString::fromLatin1(fajl(u"HalComWeb"_qs, two)));
        QCOMPARE(w[1].mid(63, 20), u"000000000000158"_qs + u"00002"_qs);
    }

    void postBank()
    {
        const QByteArray pb = fajl(u"PostBank"_qs);
        const QStringList l = lines(fromCodePage(pb, 1250));
        QCOMPARE(l.size(), 3);
        QVERIFY(pb.endsWith(";\r\n"));
        QCOMPARE(l[0], u"naziv_dug=Preduzeće \"Zlatna Kruna\" d.o.o. z;mesto_dug=Novi Sad;"
                       "svrha=Plaćanje robe po računu 2025-0341;svrha1=;"
                       "naziv_pot=Šumadija promet d.o.o. veleprodaja;mesto_pot=Kragujevac;"
                       "ziro_dug=160-0000000012345-95;ziro_pot=160-0000000123456-54;iznos=1234.56;sifosnpl=221;"
                       "model_dug=;poziv_dug=04-2025;model_pot=;poziv_pot=2025-0341;datval=03.05.2025;hitan=0;"_qs);
        QVERIFY(l[1].contains(
            u";iznos=0.29;sifosnpl=253;model_dug=;poziv_dug=;model_pot=97;poziv_pot=82 1234;datval=;"_qs));
        QVERIFY(l[1].contains(u";naziv_pot=Đorđe Čolić;mesto_pot=Čačak;"_qs));
        // A payee without a place gets the firm's.
        QVERIFY(l[2].contains(u";mesto_pot=Novi Sad;"_qs));
        QVERIFY(l[2].endsWith(u";datval=12.02.2025;hitan=0;"_qs));
        QVERIFY(pb.contains("\x8Aumadija"));
        QCOMPARE(fajl(u"PostBank"_qs, {}), QByteArray());
    }

    void fieldsThatDoNotFitRefuseTheFile_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<int>("order");  // which order is spoiled, -1: the firm
        QTest::addColumn<QString>("what"); // "iznos" or "racun"
        QTest::addColumn<QString>("message");
        QTest::newRow("FxClient amount") << u"FxClient"_qs << 1 << u"iznos"_qs
                                         << u"Nalog za račun FAKTURA-2025-00000000000000000012345 (Đorđe Čolić): "
                                            "iznos 123456789012.00 ne staje u polje od 13 cifara. Fajl nije napravljen."_qs;
        QTest::newRow("HalCom amount") << u"HalCom"_qs << 0 << u"iznos"_qs << u"iznos 123456789012.00"_qs;
        QTest::newRow("FxClient total") << u"FxClient"_qs << 0 << u"zbir"_qs << u"ukupan iznos"_qs;
        QTest::newRow("OfficeBank amount") << u"OfficeBank"_qs << 2 << u"iznos"_qs << u"(Porez na dodatu vred)"_qs;
        QTest::newRow("AikBank account") << u"AikBank"_qs << 2 << u"racun"_qs
                                         << u"račun \"840-71111184300000-21\" nije oblika"_qs;
        QTest::newRow("PostBank account") << u"PostBank"_qs << 0 << u"racun"_qs << u"Nalog za račun 2025-0341"_qs;
        QTest::newRow("own account") << u"SoGeBank"_qs << -1 << u"racun"_qs << u"Tekući račun plaćanja: račun"_qs;
        QTest::newRow("two parts") << u"HalComU8"_qs << 0 << u"delovi"_qs << u"nije oblika banka-račun-kontrolni"_qs;
    }
    void fieldsThatDoNotFitRefuseTheFile()
    {
        QFETCH(QString, schema);
        QFETCH(int, order);
        QFETCH(QString, what);
        QFETCH(QString, message);
        QList<Virman> orders = nalozi();
        Nalogodavac f = firma();
        if (order < 0)
            f.racun = u"1600-12345-67"_qs;
        else if (what == u"iznos")
            orders[order].racIznos = 123456789012.0;
        else if (what == u"zbir")
            for (Virman &v : orders)
                v.racIznos = 99999999999.99; // each fits the 13 digits of a line, the total not
        else if (what == u"racun")
            orders[order].parRacun = u"840-71111184300000-21"_qs;
        else
            orders[order].parRacun = u"160-12345678"_qs;
        const Result<VirmanFajl> r = virmanFajl(schema, orders, f, kDanas);
        QVERIFY(!r);
        QVERIFY2(r.error().message.contains(message), qPrintable(r.error().message));
        // An amount that fits exactly still goes.
        orders = nalozi();
        orders[0].racIznos = 99999999999.99;
        QVERIFY(virmanFajl(u"FxClient"_qs, orders.mid(0, 1), firma(), kDanas));
    }

    // Text that would end a line or a PostBank field, anywhere in an order or the firm's
    // data: the file is refused with the order and the field named.
    void hostileValuesRefuseTheFile_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<int>("order"); // -1: the firm
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message"); // "" = the file is written
        const QString forged = u"Racun 5;iznos=999999.00;ziro_pot=160-0000000000001-11"_qs;
        for (const QString &s : virmanSeme()) {
            QTest::addRow("%s CR LF in purpose", qPrintable(s))
                << s << 0 << u"svrha"_qs << u"Racun 5\r\nnaziv_dug=X"_qs
                << u"Nalog za račun 2025-0341 (Šumadija promet d.o.o. veleprodaja & maloprodaja): svrha plaćanja "
                   "sadrži kontrolni znak (kod 13), a taj znak fajl naloga ne sme da ima. Fajl nije napravljen."_qs;
            QTest::addRow("%s TAB in name", qPrintable(s))
                << s << 1 << u"naziv"_qs << u"Đorđe\tČolić"_qs << u"(Đorđe Čolić): naziv primaoca sadrži kontrolni znak (kod 9)"_qs;
            QTest::addRow("%s LF in the reference", qPrintable(s))
                << s << 2 << u"poziv"_qs << u"0112\n345678"_qs << u"Nalog za račun PDV-02 (Porez na dodatu vred): poziv na broj primaoca sadrži kontrolni znak (kod 10)"_qs;
            QTest::addRow("%s 0x01 in the place", qPrintable(s))
                << s << 0 << u"mesto"_qs << u"Kragu\x01jevac"_qs << u"mesto primaoca sadrži kontrolni znak (kod 1)"_qs;
            QTest::addRow("%s CR in the firm's name", qPrintable(s))
                << s << -1 << u"naziv"_qs << u"Zlatna\rKruna"_qs << u"Nalogodavac: naziv sadrži kontrolni znak (kod 13)"_qs;
            QTest::addRow("%s semicolon and equals in purpose", qPrintable(s))
                << s << 0 << u"svrha"_qs << forged
                << (s == u"PostBank" ? u"svrha plaćanja sadrži znak \";\""_qs : QString());
        }
        QTest::newRow("PostBank equals in the place") << u"PostBank"_qs << 2 << u"mesto"_qs << u"a=b"_qs
                                                      << u"(Porez na dodatu vred): mesto primaoca sadrži znak \"=\""_qs;
        QTest::newRow("PostBank semicolon in the firm's place") << u"PostBank"_qs << -1 << u"mesto"_qs << u"Novi;Sad"_qs
                                                                << u"Nalogodavac: mesto sadrži znak \";\""_qs;
        QTest::newRow("PostBank equals in the invoice") << u"PostBank"_qs << 1 << u"broj"_qs << u"F=1"_qs
                                                        << u"broj računa sadrži znak \"=\""_qs;
    }
    void hostileValuesRefuseTheFile()
    {
        QFETCH(QString, schema);
        QFETCH(int, order);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QList<Virman> orders = nalozi();
        Nalogodavac f = firma();
        if (order < 0)
            (field == u"naziv" ? f.naziv : f.mesto) = value;
        else if (field == u"svrha")
            orders[order].plaSvrha = value;
        else if (field == u"naziv")
            orders[order].parNaziv = value;
        else if (field == u"poziv")
            orders[order].racPoziv = value;
        else if (field == u"broj")
            orders[order].racBroj = value;
        else
            orders[order].parMesto = value;
        const Result<VirmanFajl> r = virmanFajl(schema, orders, f, kDanas);
        if (message.isEmpty()) {
            QVERIFY2(r, qPrintable(r.error().message));
            return;
        }
        QVERIFY(!r);
        QVERIFY2(r.error().message.contains(message), qPrintable(r.error().message));
        QVERIFY(!r.error().message.contains(u'\r') && !r.error().message.contains(u'\n'));
    }

    // The fixed-width files: a reference or code shorter than its field is padded, one as
    // long goes as it is, a longer one refuses the file (never cut, never moving the fields
    // after it). Positions counted from the formats' tables.
    void fixedWidthFields_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lineSize");
        QTest::addColumn<QString>("name");
        // FxClient/OfficeBank: account 18, name 35, place 20, blanks 3, then poziv 20 at 76,
        // code 3 at 96, purpose 35, amount 13, model 2, poziv 20 at 149.
        // HalCom: account 18, name 35, place 10, "0  " then poziv 23 at 66, invoice 35,
        // " 00000 " 7, code 3 at 131, blanks 2, amount 13, model 2, poziv 23 at 151.
        for (const char *s : {"FxClient", "OfficeBank"}) {
            QTest::addRow("%s payer's reference", s) << s << u"dokPoziv"_qs << 76 << 20 << 180 << u"poziv na broj nalogodavca"_qs;
            QTest::addRow("%s payee's reference", s) << s << u"racPoziv"_qs << 149 << 20 << 180 << u"poziv na broj primaoca"_qs;
            QTest::addRow("%s payment code", s) << s << u"plaSifra"_qs << 96 << 3 << 180 << u"šifra plaćanja"_qs;
        }
        for (const char *s : {"HalCom", "HalComU8", "HalComWeb"}) {
            QTest::addRow("%s payer's reference", s) << s << u"dokPoziv"_qs << 66 << 23 << 182 << u"poziv na broj nalogodavca"_qs;
            QTest::addRow("%s payee's reference", s) << s << u"racPoziv"_qs << 151 << 23 << 182 << u"poziv na broj primaoca"_qs;
            QTest::addRow("%s payment code", s) << s << u"plaSifra"_qs << 131 << 3 << 182 << u"šifra plaćanja"_qs;
        }
    }
    void fixedWidthFields()
    {
        QFETCH(QString, schema);
        QFETCH(QString, field);
        QFETCH(int, at);
        QFETCH(int, width);
        QFETCH(int, lineSize);
        QFETCH(QString, name);
        const auto line = [&](const QString &value) -> Result<QString> {
            QList<Virman> orders = nalozi().mid(0, 1);
            (field == u"dokPoziv" ? orders[0].dokPoziv : field == u"racPoziv" ? orders[0].racPoziv : orders[0].plaSifra) = value;
            const Result<VirmanFajl> r = virmanFajl(schema, orders, firma(), kDanas);
            if (!r)
                return r.error();
            const QString text = schema == u"OfficeBank" ? fromWide(r->body)
                                 : schema == u"HalComU8" ? QString::fromUtf8(r->body)
                                                         : fromCodePage(r->body, 1250);
            return lines(text).value(0);
        };
        const QString digits = u"123456789012345678901234567890"_qs;
        const QString shortValue = field == u"plaSifra" ? u"2"_qs : u"97-1"_qs;
        for (const QString &v : {shortValue, digits.left(width), QString(digits.left(width) + u"   "_qs)}) {
            const Result<QString> l = line(v);
            QVERIFY2(l, qPrintable(l.error().message));
            QCOMPARE(l->size(), lineSize);
            QCOMPARE(l->mid(at, width), v.trimmed().leftJustified(width));
        }
        const Result<QString> tooLong = line(digits.left(width + 1));
        QVERIFY(!tooLong);
        QCOMPARE(tooLong.error().message,
                 QStringLiteral("Nalog za račun 2025-0341 (Šumadija promet d.o.o. veleprodaja & maloprodaja): %1 \"%2\" ima "
                                "%3 znakova, a polje %4. Fajl nije napravljen.")
                     .arg(name, digits.left(width + 1)).arg(width + 1).arg(width));
    }

    // Account parts are digits, and the control number is the account's MOD 97 one.
    void accountsChecked_data()
    {
        QTest::addColumn<QString>("racun");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("message"); // "" = written
        QTest::newRow("letters and blanks") << u"16a-12 45-6'"_qs << false << u"nije oblika banka-račun-kontrolni broj"_qs;
        QTest::newRow("plus sign") << u"160-+123456-54"_qs << false << u"nije oblika"_qs;
        QTest::newRow("blank part") << u"160- -54"_qs << false << u"nije oblika"_qs;
        QTest::newRow("wrong control") << u"160-123456-78"_qs << false << u"ima pogrešan kontrolni broj (treba 54)"_qs;
        QTest::newRow("control one off") << u"160-123456-55"_qs << false << u"(treba 54)"_qs;
        QTest::newRow("own wrong control") << u"160-12345-67"_qs << true
                                           << u"Tekući račun plaćanja: račun \"160-12345-67\" ima pogrešan kontrolni broj (treba 95)"_qs;
        // 98 - (265000000100023400 mod 97) = 97
        QTest::newRow("control 97") << u"265-1000234-97"_qs << false << QString();
        QTest::newRow("full width") << u"160-0000000123456-54"_qs << false << QString();
    }
    void accountsChecked()
    {
        QFETCH(QString, racun);
        QFETCH(bool, own);
        QFETCH(QString, message);
        QList<Virman> orders = nalozi();
        Nalogodavac f = firma();
        (own ? f.racun : orders[0].parRacun) = racun;
        for (const QString &schema : virmanSeme()) {
            const Result<VirmanFajl> r = virmanFajl(schema, orders, f, kDanas);
            if (message.isEmpty()) {
                QVERIFY2(r, qPrintable(schema + u": "_qs + r.error().message));
                continue;
            }
            QVERIFY2(!r, qPrintable(schema));
            QVERIFY2(r.error().message.contains(message), qPrintable(r.error().message));
        }
    }

    // Payment codes 24x and 25x go with model 97: its reference passes its control (two digits,
    // 98 less the remainder of the rest followed by 00 divided by 97; blanks and dashes do not
    // count) or every writer refuses the file, the order named. Another code takes any reference.
    void model97References_data()
    {
        QTest::addColumn<QString>("sifra");
        QTest::addColumn<QString>("poziv");
        QTest::addColumn<bool>("written");
        QTest::newRow("blank between") << u"253"_qs << u"82 1234"_qs << true;
        QTest::newRow("digits only") << u"254"_qs << u"821234"_qs << true;
        QTest::newRow("dashes") << u"240"_qs << u"82-12-34"_qs << true;
        // 1120250131 followed by 00 leaves 26 divided by 97: 72
        QTest::newRow("long") << u"253"_qs << u"721120250131"_qs << true;
        QTest::newRow("control wrong") << u"253"_qs << u"97 1234"_qs << false;
        QTest::newRow("control one off") << u"240"_qs << u"831234"_qs << false;
        QTest::newRow("a letter") << u"253"_qs << u"82 12A4"_qs << false;
        QTest::newRow("control alone") << u"253"_qs << u"82"_qs << false;
        QTest::newRow("blank") << u"249"_qs << QString() << false;
        QTest::newRow("other code, any reference") << u"221"_qs << u"97 1234"_qs << true;
        QTest::newRow("other code, none") << u"289"_qs << QString() << true;
    }
    void model97References()
    {
        QFETCH(QString, sifra);
        QFETCH(QString, poziv);
        QFETCH(bool, written);
        QList<Virman> orders = nalozi();
        orders[1].plaSifra = sifra;
        orders[1].racPoziv = poziv.leftJustified(20);
        for (const QString &schema : virmanSeme()) {
            const Result<VirmanFajl> r = virmanFajl(schema, orders, firma(), kDanas);
            if (written) {
                QVERIFY2(r, qPrintable(schema + u": "_qs + r.error().message));
                continue;
            }
            QVERIFY2(!r, qPrintable(schema));
            QCOMPARE(
                r.error().message,
                u"Nalog za račun FAKTURA-2025-00000000000000000012345 (Đorđe Čolić): poziv na broj primaoca \""_qs +
                    poziv +
                    u"\" nije ispravan po modelu 97 (kontrolni broj). Fajl nije napravljen."_qs);
        }
    }

    void unknownSchema()
    {
        const Result<VirmanFajl> r = virmanFajl(u"fxclient"_qs, nalozi(), firma(), kDanas);
        QVERIFY(!r);
        QCOMPARE(r.error().message, u"Šema izvoza \"fxclient\" nema format naloga."_qs);
    }
};

QTEST_GUILESS_MAIN(tst_VirmanFajl)
#include "tst_virmanfajl.moc"
