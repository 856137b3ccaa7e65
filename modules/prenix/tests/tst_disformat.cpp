// The partner DIS's formats without a server: the SOAP request (escaped, namespaces, day),
// the answers the service may give (lines, fault, HTML page, broken XML, DTD, another day),
// a dispatch-note file in code page 1250, and the amounts of a line.
#include "modules/prenix/dis/disconfig.h"
#include "modules/prenix/dis/disformat.h"

#include "gui/arkon/codepage.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace zpv;
using namespace zpv::prenix;

class tst_DisFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestIsEscapedSoap12();
    void soapActionAndAddress_data();
    void soapActionAndAddress();
    void answers_data();
    void answers();
    void answerLinesReadAsTheServiceSends();
    void dispatchNote();
    void dispatchNoteRefusals_data();
    void dispatchNoteRefusals();
    void numbersAndAmounts();
};

void tst_DisFormat::requestIsEscapedSoap12()
{
    const QByteArray body = soapRequest(QDate(2014, 2, 3), u"a<&>\"'1"_qs, u"http://dis.rs/racun"_qs);
    QVERIFY(body.startsWith("<?xml version=\"1.0\""));
    QXmlStreamReader xml(body);
    QStringList path;
    QString dat, kod, ns;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        path << xml.name().toString();
        if (xml.name() == u"Racun")
            ns = xml.namespaceUri().toString();
        if (xml.name() == u"Envelope" || xml.name() == u"Body")
            QCOMPARE(xml.namespaceUri().toString(), u"http://www.w3.org/2003/05/soap-envelope"_qs);
        if (xml.name() == u"Dat")
            dat = xml.readElementText();
        else if (xml.name() == u"Kod")
            kod = xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(path, QStringList({u"Envelope"_qs, u"Body"_qs, u"Racun"_qs, u"Dat"_qs, u"Kod"_qs}));
    QCOMPARE(ns, u"http://dis.rs/racun"_qs);
    QCOMPARE(dat, u"03.02.2014"_qs);
    // The code comes back as typed: the writer escaped it.
    QCOMPARE(kod, u"a<&>\"'1"_qs);
    QVERIFY(!body.contains("<&>"));
}

void tst_DisFormat::soapActionAndAddress_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("action");
    QTest::newRow("wsdl") << "https://h/racun.asmx?WSDL" << "Racun" << "https://h/racun.asmx/Racun";
    QTest::newRow("no wsdl: no separator") << "https://h/racun.asmx" << "Racun" << "https://h/racun.asmxRacun";
    QTest::newRow("query left") << "https://h/r.asmx?x=1" << "R" << "https://h/r.asmx?x=1R";
}

void tst_DisFormat::soapActionAndAddress()
{
    QFETCH(QString, url);
    QFETCH(QString, operation);
    QFETCH(QString, action);
    QCOMPARE(soapAction(url, operation), action);
    // The dialog's address template gives the service and operation the action is built of.
    const auto [address, op] = soapAddress(u"https://dis.rs/racun.asmx/Racun?Dat=@DAT&Kod=@KOD"_qs);
    QCOMPARE(address, u"https://dis.rs/racun.asmx?WSDL"_qs);
    QCOMPARE(op, u"Racun"_qs);
    QCOMPARE(soapAction(address, op), u"https://dis.rs/racun.asmx/Racun"_qs);
}

namespace {

QByteArray racun(const QString &dokid, const QString &datum, const QString &more = {})
{
    return QStringLiteral("<Racun><PR_BRDOK>%1</PR_BRDOK>%2%3</Racun>")
        .arg(dokid, datum.isNull() ? QString() : u"<PR_DATUM>"_qs + datum + u"</PR_DATUM>"_qs, more)
        .toUtf8();
}

QByteArray envelope(const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><RacunResponse "
           "xmlns=\"http://tempuri.org/\"><RacunResult>"
           + inner + "</RacunResult></RacunResponse></soap:Body></soap:Envelope>";
}

} // namespace

void tst_DisFormat::answers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("error");
    const QString day = u"03.02.2014"_qs;
    QTest::newRow("two lines at any depth") << envelope(racun(u"250001000001"_qs, day) + "<x>" + racun(u"250001000002"_qs, day) + "</x>")
                                            << 200 << 2 << QString();
    QTest::newRow("lines with an error status are read") << envelope(racun(u"250001000001"_qs, day)) << 500 << 1 << QString();
    QTest::newRow("no date: the day") << envelope(racun(u"250001000001"_qs, QString())) << 200 << 1 << QString();
    QTest::newRow("empty body") << QByteArray(" \r\n") << 200 << 0 << u"Servis je vratio prazan odgovor (HTTP status 200)."_qs;
    QTest::newRow("no lines") << envelope("") << 200 << 0 << u"Za trazeni datum nema dostupnih podataka"_qs;
    QTest::newRow("SOAP 1.2 fault")
        << QByteArray("<?xml version=\"1.0\"?><env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\">"
                      "<env:Body><env:Fault><env:Code><env:Value>env:Sender</env:Value></env:Code><env:Reason>"
                      "<env:Text xml:lang=\"en\">Pogresan kod</env:Text></env:Reason></env:Fault></env:Body></env:Envelope>")
        << 500 << 0 << u"Servis je odbio zahtev (HTTP status 500): Pogresan kod"_qs;
    QTest::newRow("HTML page") << QByteArray("<!DOCTYPE html>\n<html><body><h1>Server Error</h1></body></html>") << 500
                               << 0 << u"Servis je vratio HTML stranu umesto podataka (HTTP status 500)."_qs;
    QTest::newRow("broken XML") << QByteArray("<a><Racun></a>") << 200 << 0 << u"Odgovor servisa nije ispravan XML"_qs;
    QTest::newRow("entity declaration")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a><Racun>"
                      "<PR_NAZIV>&x;</PR_NAZIV></Racun></a>")
        << 200 << 0 << u"DTD"_qs;
    QTest::newRow("another day") << envelope(racun(u"250001000001"_qs, day) + racun(u"250001000002"_qs, u"04.02.2014"_qs))
                                 << 200 << 0
                                 << u"stavku dokumenta 250001000002 za dan 04.02.2014 umesto traženog 03.02.2014"_qs;
    QTest::newRow("unreadable day") << envelope(racun(u"250001000001"_qs, u"2014-02-03"_qs)) << 200 << 0
                                    << u"(neispravan datum)"_qs;
}

void tst_DisFormat::answers()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(int, lines);
    QFETCH(QString, error);
    const Result<QList<DisLine>> r = readAnswer(body, QDate(2014, 2, 3), status);
    if (error.isEmpty()) {
        QVERIFY2(r.ok(), qPrintable(r.error().message));
        QCOMPARE(r->size(), lines);
        for (const DisLine &l : *r)
            QCOMPARE(l.datum, QDate(2014, 2, 3));
    } else {
        QVERIFY(!r.ok());
        QVERIFY2(r.error().message.contains(error), qPrintable(r.error().message));
    }
}

void tst_DisFormat::answerLinesReadAsTheServiceSends()
{
    const QByteArray body = envelope(racun(u"250001000001X"_qs, u"03.02.2014"_qs,
                                           u"<PR_SIFRA>1234567</PR_SIFRA><PR_NAZIV>Čokolada &amp; \"keks\" 'mali'</PR_NAZIV>"
                                           "<PR_BARKODE>8600000000017</PR_BARKODE><PR_JM>kom</PR_JM><PR_TAR>61</PR_TAR>"
                                           "<PR_TARIFA> 20.00x</PR_TARIFA><PR_KOL>2.5</PR_KOL><PR_MAGCENA>100</PR_MAGCENA>"
                                           "<PR_RABAT>10</PR_RABAT><PR_ROBVAL>7</PR_ROBVAL><DRUGO>1</DRUGO>"
                                           "<PR_KOL>3</PR_KOL>"_qs)
                                           + racun(u"250001000002"_qs, u"03.02.2014"_qs, u"<PR_TAR> 61</PR_TAR>"_qs)
                                           + racun(u"250001000003"_qs, u"03.02.2014"_qs, u"<PR_TAR>061</PR_TAR>"_qs));
    const Result<QList<DisLine>> r = readAnswer(body, QDate(2014, 2, 3), 200);
    QVERIFY2(r.ok(), qPrintable(r.error().message));
    QCOMPARE(r->size(), 3);
    const DisLine &l = r->at(0);
    QCOMPARE(l.dokid, u"250001000001"_qs); // cut to 12
    QCOMPARE(l.sifra, u"123456"_qs);
    QCOMPARE(l.naziv, u"Čokolada & \"keks\" 'mali'      "_qs);
    QCOMPARE(l.barkod, u"8600000000017"_qs);
    QCOMPARE(l.jm, u"kom"_qs);
    QCOMPARE(l.tarifa, 1);
    QCOMPARE(l.stopa, 20.0);
    QCOMPARE(l.kol, 3.0); // a child met twice: the later one
    QCOMPARE(l.valuta, 7.0);
    QCOMPARE(l.rabizn, 10.0);
    QCOMPARE(l.prenet, 18.0);
    QCOMPARE(l.dcena, 108.0);
    QCOMPARE(r->at(1).tarifa, 2); // " 61"
    QCOMPARE(r->at(2).tarifa, 2); // "061"
}

void tst_DisFormat::dispatchNote()
{
    const QByteArray file = toCodePage(u"8600000000017;200001;Čaj od nane, kutija 20 kesica, extra;4;55.5;10;kom;20\r\n"
                                       "barkod;sifra;naziv;kol;cena;rabat;jm;stopa\r\n"
                                       "\r\n"
                                       "8600000000024;200002;Šljivovica;1;1000;0;lit;18;višak\r\n"_qs,
                                       1250);
    QVERIFY(file.contains('\xc8')); // Č in code page 1250
    const QString dokid = dispatchDokId(u"604"_qs, u"7  "_qs, u"15    "_qs);
    QCOMPARE(dokid, u"604007000015"_qs);
    QCOMPARE(dispatchDokId(u"604"_qs, u"   "_qs, u"      "_qs), u"604000000000"_qs);
    const Result<QList<DisLine>> r = readDispatchNote(file, dokid, QDate(2014, 2, 3));
    QVERIFY2(r.ok(), qPrintable(r.error().message));
    QCOMPARE(r->size(), 3);
    const DisLine &a = r->at(0);
    QCOMPARE(a.barkod, u"8600000000017"_qs);
    QCOMPARE(a.sifra, u"200001"_qs);
    QCOMPARE(a.naziv, u"Čaj od nane, kutija 20 kesica,"_qs);
    QCOMPARE(a.jm, u"kom"_qs);
    QCOMPARE(a.tarifa, 1);
    QCOMPARE(a.kol, 4.0);
    QCOMPARE(a.rabizn, 5.55);
    QCOMPARE(a.dokid, dokid);
    QCOMPARE(a.datum, QDate(2014, 2, 3));
    // A line of column names is a line with zero amounts.
    QCOMPARE(r->at(1).kol, 0.0);
    QCOMPARE(r->at(1).naziv.trimmed(), u"naziv"_qs);
    QCOMPARE(r->at(2).naziv.trimmed(), u"Šljivovica"_qs);
    QCOMPARE(r->at(2).tarifa, 2);
    QCOMPARE(r->at(2).valuta, 0.0);
}

void tst_DisFormat::dispatchNoteRefusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    QTest::newRow("short line") << QByteArray("1;2;3;4;5;6;7;8\r\n1;2;3\r\n") << u"Red 2 fajla ima 3 polja"_qs;
    QTest::newRow("empty") << QByteArray("\r\n") << u"Fajl nema nijednu stavku"_qs;
}

void tst_DisFormat::dispatchNoteRefusals()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    const Result<QList<DisLine>> r = readDispatchNote(file, u"604001000001"_qs, QDate(2014, 2, 3));
    QVERIFY(!r.ok());
    QVERIFY2(r.error().message.contains(error), qPrintable(r.error().message));
}

void tst_DisFormat::numbersAndAmounts()
{
    const std::pair<const char *, double> numbers[] = {
        {"12.5", 12.5}, {"  7", 7}, {"20.00x", 20}, {"abc", 0}, {"", 0}, {"-3.25", -3.25}, {".5", 0.5}, {"1,5", 1}};
    for (const auto &[text, value] : numbers)
        QCOMPARE(leadingNumber(QString::fromLatin1(text)), value);
    DisLine l;
    l.ncena = 80;
    l.rabprc = 12.5;
    l.stopa = 10;
    computeAmounts(l);
    QCOMPARE(l.rabizn, 10.0);
    QCOMPARE(l.prenet, 7.0);
    QCOMPARE(l.dcena, 77.0);
}

QTEST_GUILESS_MAIN(tst_DisFormat)
#include "tst_disformat.moc"
