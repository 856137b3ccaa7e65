// The collectors' map page as text: the template line by line, the markers of the places
// (grouped by exact coordinates, numbered by each place's first receipt, centred on their
// box), the numbers as the page writes them, and texts of the data that cannot break the
// markup or the script.

#include "modules/blagajna/inkasantimapa.h"

#include <QtTest>

using namespace zpv::blagajna;

namespace {

const QString kSablon = mapaSablon(QStringLiteral("skripta.test:8080"), QStringLiteral("ucitavanje.test"));

Uplata uplata(const char *broj, double lati, double lon, double iznos, const char *naziv = "Kupac")
{
    return {QString::fromLatin1(broj), QStringLiteral("09:15:00"), QStringLiteral("3"), QString::fromUtf8(naziv),
            iznos, lati, lon};
}

// The text of the array of markers (line 11 of the page).
QString markeri(const QString &html)
{
    const QStringList lines = html.split(QStringLiteral("\r\n"));
    return lines.value(10);
}

} // namespace

class tst_InkasantiMapa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void templateLines();
    void placesGroupedAndNumbered();
    void centredOnTheirBox();
    void oneReceipt();
    void withoutCoordinatesLeftOff();
    void numbers_data();
    void numbers();
    void dataTextsEscaped_data();
    void dataTextsEscaped();
    void hosts_data();
    void hosts();
};

void tst_InkasantiMapa::templateLines()
{
    QVERIFY(kSablon.endsWith(QStringLiteral("</html>\r\n")));
    const QStringList lines = kSablon.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 42); // 41 lines, each ended by CR LF
    QVERIFY(!kSablon.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    QCOMPARE(lines.at(0), QStringLiteral("<head> "));
    QCOMPARE(lines.at(2), QStringLiteral("<title>@TITLE</title> "));
    QCOMPARE(lines.at(3), QStringLiteral("<script src=\"http://skripta.test:8080/maps/api/js?sensor=false\" "
                                         "type=\"text/javascript\"></script>"));
    QCOMPARE(lines.at(4), QStringLiteral("</head> "));
    QCOMPARE(lines.at(18), QStringLiteral("for (i = 0; i < locations.length; i++) {  "));
    QVERIFY(lines.at(19).startsWith(QStringLiteral("marker = new google.maps.Marker( {\tposition:")));
    QVERIFY(lines.at(21).endsWith(QStringLiteral("return function() {\tinfowindow.setContent(locations[i][3]);")));
    QCOMPARE(lines.at(32),
             QStringLiteral("script.src = 'https://ucitavanje.test/maps/api/js?v=3.exp&callback=initialize';"));
    QCOMPARE(lines.at(40), QStringLiteral("</html>"));
    for (int i : {7, 11, 13, 15, 17, 20, 27, 30, 33, 36})
        QCOMPARE(lines.at(i), QString());
}

// Receipts 5 and 7 at place A, 6 at place B: A is location 1 with both, B location 2.
void tst_InkasantiMapa::placesGroupedAndNumbered()
{
    const MapaStrana s = mapaSvih(kSablon,
                                  {uplata("000006", 43.9, 20.3, 100), uplata("000005", 44.8, 20.4, 1000),
                                   uplata("000007", 44.8, 20.4, 250)},
                                  QStringLiteral("Petar Petrović 10.11.2025-10.11.2025"));
    QCOMPARE(s.lokacija, 2);
    const QString m = markeri(s.html);
    const qsizetype a = m.indexOf(QStringLiteral("[44.8,20.4,'Lok:1, Prz:2, Izn:1,250.00'"));
    const qsizetype b = m.indexOf(QStringLiteral("[43.9,20.3,'Lok:2, Prz:1, Izn:100.00'"));
    QVERIFY2(a > 0 && b > a, qPrintable(m));
    // Place A's table: both receipts and the total row.
    const QString tabelaA = m.mid(a, b - a);
    QVERIFY(tabelaA.contains(QStringLiteral("<TD>000005</TD>")));
    QVERIFY(tabelaA.contains(QStringLiteral("<TD>000007</TD>")));
    QVERIFY(tabelaA.contains(QStringLiteral("<TR><TD></TD><TD></TD><TD></TD><TD></TD><TD align=right>1,250.00</TD></TR></TABLE>")));
    QVERIFY(tabelaA.contains(QStringLiteral("font-family:\\'MS Sans Serif\\'")));
    QVERIFY(m.startsWith(QStringLiteral("var locations = [ [")));
    QVERIFY(m.contains(QStringLiteral("'],[")));
    QVERIFY(s.html.contains(QStringLiteral("<title>Petar Petrović 10.11.2025-10.11.2025</title> ")));
}

void tst_InkasantiMapa::centredOnTheirBox()
{
    const MapaStrana s = mapaSvih(kSablon, {uplata("1", 44.0, 20.0, 1), uplata("2", 45.0, 21.5, 1)}, QString());
    QVERIFY(s.html.contains(QStringLiteral("new google.maps.LatLng(44.5,20.75)")));
    const MapaStrana jedna = mapaSvih(kSablon, {uplata("1", 44.816700, 20.4603, 1)}, QString());
    QVERIFY(jedna.html.contains(QStringLiteral("new google.maps.LatLng(44.8167,20.4603)")));
    QVERIFY(jedna.html.contains(QStringLiteral("{zoom: 12,")));
}

void tst_InkasantiMapa::oneReceipt()
{
    const MapaStrana s = mapaJedne(kSablon, uplata("000004", 43.892, 20.3505, 1250), QStringLiteral("Ana 000004 09:15:00"));
    QCOMPARE(s.lokacija, 1);
    const QString m = markeri(s.html);
    QVERIFY2(m.startsWith(QStringLiteral("var locations = [ [43.892,20.3505,'Izn:1,250.00','<TABLE")), qPrintable(m));
    QCOMPARE(m.count(QStringLiteral("<TR")), 2); // the heading and the receipt, no total row
    QVERIFY(s.html.contains(QStringLiteral("LatLng(43.892,20.3505)")));
}

// Receipts taken where no coordinates are known are not put at 0,0; they are counted.
void tst_InkasantiMapa::withoutCoordinatesLeftOff()
{
    const MapaStrana s = mapaSvih(kSablon, {uplata("1", 0, 0, 10), uplata("2", 44.5, 20.5, 5)}, QString());
    QCOMPARE(s.bezKoordinata, 1);
    QCOMPARE(s.lokacija, 1);
    QVERIFY(s.html.contains(QStringLiteral("LatLng(44.5,20.5)")));
    const MapaStrana nijedna = mapaSvih(kSablon, {uplata("1", 0, 0, 10)}, QString());
    QCOMPARE(nijedna.lokacija, 0);
    QVERIFY(nijedna.html.isEmpty());
    QCOMPARE(mapaJedne(kSablon, uplata("1", 0, 0, 10), QString()).bezKoordinata, 1);
}

void tst_InkasantiMapa::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("coordinate");
    QTest::newRow("thousands") << 1250.0 << "1,250.00" << "1250";
    QTest::newRow("millions") << 1234567.891 << "1,234,567.89" << "1234567.891";
    QTest::newRow("small") << 0.5 << "0.50" << "0.5";
    QTest::newRow("negative") << -20.25 << "-20.25" << "-20.25";
    QTest::newRow("six places") << 44.816713 << "44.82" << "44.816713";
}

void tst_InkasantiMapa::numbers()
{
    QFETCH(double, value);
    QFETCH(QString, amount);
    QFETCH(QString, coordinate);
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::Serbia)); // "," decimal point
    QCOMPARE(iznosTekst(value), amount);
    QCOMPARE(koordinata(value), coordinate);
    QLocale::setDefault(before);
}

// A name as typed shows as typed in the info window and leaves the script whole.
void tst_InkasantiMapa::dataTextsEscaped_data()
{
    QTest::addColumn<QString>("naziv");
    QTest::addColumn<QString>("inPage");
    QTest::newRow("apostrophe") << "D'Artanjan" << "D\\'Artanjan";
    QTest::newRow("markup") << "<b>A & B</b>" << "&lt;b&gt;A &amp; B&lt;/b&gt;";
    QTest::newRow("script end") << "</script><script>x()" << "&lt;/script&gt;&lt;script&gt;x()";
    QTest::newRow("backslash") << "C:\\x" << "C:\\\\x";
    QTest::newRow("line breaks") << "A\r\nB" << "A\\r\\nB";
    QTest::newRow("line separators") << QString::fromUtf16(u"A\u2028B\u2029C") << "A\\u2028B\\u2029C";
    QTest::newRow("quote") << "\"x\"" << "&quot;x&quot;";
}

void tst_InkasantiMapa::dataTextsEscaped()
{
    QFETCH(QString, naziv);
    QFETCH(QString, inPage);
    const MapaStrana s = mapaSvih(kSablon, {uplata("1", 44, 20, 5, naziv.toUtf8().constData())}, naziv);
    const QString m = markeri(s.html);
    QVERIFY2(m.contains(QStringLiteral("<TD>") + inPage + QStringLiteral("</TD>")), qPrintable(m));
    // Outside the string literals nothing of the name is left: the line still ends the array.
    QVERIFY(m.endsWith(QStringLiteral("</TABLE>'] ];")));
    QCOMPARE(s.html.split(QStringLiteral("\r\n")).size(), 42);
    QVERIFY(s.html.contains(QStringLiteral("<title>") + htmlTekst(naziv).replace(u'\r', u' ').replace(u'\n', u' ')
                            .replace(QChar(0x2028), u' ').replace(QChar(0x2029), u' ') + QStringLiteral("</title> ")));
}

void tst_InkasantiMapa::hosts_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("ok");
    QTest::newRow("name") << "maps.googleapis.com" << true;
    QTest::newRow("loopback with port") << "127.0.0.1:8080" << true;
    QTest::newRow("quote") << "x\"onload=\"y" << false;
    QTest::newRow("path") << "a.com/evil" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("apostrophe") << "a.com';alert(1);'" << false;
}

void tst_InkasantiMapa::hosts()
{
    QFETCH(QString, host);
    QFETCH(bool, ok);
    QCOMPARE(ispravanHost(host), ok);
}

QTEST_GUILESS_MAIN(tst_InkasantiMapa)

#include "tst_inkasantimapa.moc"
