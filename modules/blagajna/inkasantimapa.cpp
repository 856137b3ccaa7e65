#include "modules/blagajna/inkasantimapa.h"

#include "platform/picture.h"
#include "platform/value.h"

#include <QRegularExpression>

#include <algorithm>

namespace zpv::blagajna {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

const QString kTabela = QStringLiteral(
    "<TABLE BORDER=1 BGCOLOR=\"#0066CC\" STYLE=\"font-family:\\'MS Sans Serif\\';font-size:10;"
    "font-weight:normal;color:#FFFFFF\">");
const QString kZaglavlje = QStringLiteral(
    "<TR BGCOLOR=\"#FF0000\" STYLE=\"font-weight:bold\" ALIGN=\"left\"><TH>Broj</TH><TH>Vreme</TH>"
    "<TH>Sifra</TH><TH>Naziv</TH><TH align=right>Iznos</TH></TR>");

// A text of the data inside the single-quoted info-window string.
QString polje(const QString &text)
{
    return jsTekst(htmlTekst(text));
}

QString red(const Uplata &u)
{
    return QStringLiteral("<TR><TD>") + polje(u.broj) + QStringLiteral("</TD><TD>") + polje(u.vreme)
           + QStringLiteral("</TD><TD>") + polje(u.sifra) + QStringLiteral("</TD><TD>") + polje(u.naziv)
           + QStringLiteral("</TD><TD align=right>") + iznosTekst(u.iznos) + QStringLiteral("</TD></TR>");
}

QString marker(double lati, double lon, const QString &naslov, const QString &tabela)
{
    return u'[' + koordinata(lati) + u',' + koordinata(lon) + QStringLiteral(",'") + jsTekst(naslov)
           + QStringLiteral("','") + tabela + QStringLiteral("']");
}

bool imaKoordinate(const Uplata &u)
{
    return u.lati != 0 || u.lon != 0;
}

// The page title keeps the template's lines: line breaks in it become blanks.
QString jedanRed(QString text)
{
    for (QChar &c : text) {
        if (c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029))
            c = u' ';
    }
    return text;
}

// One pass over the template: inserted texts are never looked at again.
QString popuni(const QString &sablon, const QString &naslov, const QString &tabela, double x, double y)
{
    static const QRegularExpression mesta(QStringLiteral("@TITLE|@TABELA|\\$GEOX|\\$GEOY"));
    QString out;
    qsizetype from = 0;
    for (auto it = mesta.globalMatch(sablon); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(sablon).mid(from, m.capturedStart() - from);
        const QStringView name = m.capturedView();
        out += name == u"@TITLE" ? htmlTekst(jedanRed(naslov))
               : name == u"@TABELA" ? tabela
               : name == u"$GEOX" ? koordinata(x)
                                  : koordinata(y);
        from = m.capturedEnd();
    }
    out += QStringView(sablon).mid(from);
    return out;
}

} // namespace

bool ispravanHost(const QString &host)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?$"));
    return re.match(host).hasMatch();
}

QString mapaSablon(const QString &hostSkripte, const QString &hostUcitavanja)
{
    const QString tab = QStringLiteral("\t");
    const QStringList lines = {
        QStringLiteral("<head> "),
        QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\" /> "),
        QStringLiteral("<title>@TITLE</title> "),
        QStringLiteral("<script src=\"http://") + hostSkripte
            + QStringLiteral("/maps/api/js?sensor=false\" type=\"text/javascript\"></script>"),
        QStringLiteral("</head> "),
        QStringLiteral("<body>"),
        QStringLiteral("<div id=\"map\" style=\"width: 100%; height: 100%;\"></div>"),
        QString(),
        QStringLiteral("<script type=\"text/javascript\">"),
        QStringLiteral("function initialize() {"),
        QStringLiteral("var locations = [ @TABELA ];"),
        QString(),
        QStringLiteral("var map = new google.maps.Map(document.getElementById('map'), {zoom: 12, center: new "
                       "google.maps.LatLng($GEOX,$GEOY), mapTypeId: google.maps.MapTypeId.HYBRID} );"),
        QString(),
        QStringLiteral("var infowindow = new google.maps.InfoWindow();"),
        QString(),
        QStringLiteral("var marker, i;"),
        QString(),
        QStringLiteral("for (i = 0; i < locations.length; i++) {  "),
        QStringLiteral("marker = new google.maps.Marker( {") + tab
            + QStringLiteral("position: new google.maps.LatLng(locations[i][0],locations[i][1]), map: map, "
                             "title: locations[i][2] } );"),
        QString(),
        QStringLiteral("google.maps.event.addListener(marker, 'click', (function(marker, i) { return function() {")
            + tab + QStringLiteral("infowindow.setContent(locations[i][3]);"),
        QStringLiteral("infowindow.open(map, marker);"),
        QStringLiteral("}"),
        QStringLiteral("})(marker, i));"),
        QStringLiteral("}"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("function loadScript() {"),
        QStringLiteral("var script = document.createElement('script');"),
        QString(),
        QStringLiteral("script.type = 'text/javascript';"),
        QStringLiteral("script.src = 'https://") + hostUcitavanja
            + QStringLiteral("/maps/api/js?v=3.exp&callback=initialize';"),
        QString(),
        QStringLiteral("document.body.appendChild(script);"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("window.onload = loadScript;"),
        QStringLiteral("</script>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    QString out;
    for (const QString &l : lines)
        out += l + kCrLf;
    return out;
}

QString htmlTekst(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString jsTekst(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\'': out += QStringLiteral("\\'"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case 0x2028: out += QStringLiteral("\\u2028"); break;
        case 0x2029: out += QStringLiteral("\\u2029"); break;
        default: out += c;
        }
    }
    return out;
}

QString koordinata(double value)
{
    QString t = QString::number(value, 'f', 6);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t == u"-0" ? QStringLiteral("0") : t;
}

QString iznosTekst(double value)
{
    return transformValue(Value(value), QStringLiteral("9,999,999.99")).trimmed();
}

MapaStrana mapaSvih(const QString &sablon, const QList<Uplata> &uplate, const QString &naslov)
{
    struct Lokacija
    {
        double lon, lati, ukupno;
        QList<const Uplata *> redovi;
        double redosled;
    };
    MapaStrana strana;
    QList<Lokacija> lokacije;
    for (const Uplata &u : uplate) {
        if (!imaKoordinate(u)) {
            ++strana.bezKoordinata;
            continue;
        }
        auto it = std::find_if(lokacije.begin(), lokacije.end(),
                               [&u](const Lokacija &l) { return l.lon == u.lon && l.lati == u.lati; });
        if (it == lokacije.end()) {
            lokacije.append({u.lon, u.lati, u.iznos, {&u}, u.broj.trimmed().toDouble()});
        } else {
            it->ukupno += u.iznos;
            it->redovi.append(&u);
        }
    }
    std::stable_sort(lokacije.begin(), lokacije.end(),
                     [](const Lokacija &a, const Lokacija &b) { return a.redosled < b.redosled; });
    double minLati = 10000, minLon = 10000, maxLati = -10000, maxLon = -10000;
    QStringList markeri;
    for (int i = 0; i < lokacije.size(); ++i) {
        const Lokacija &l = lokacije.at(i);
        minLati = std::min(minLati, l.lati);
        maxLati = std::max(maxLati, l.lati);
        minLon = std::min(minLon, l.lon);
        maxLon = std::max(maxLon, l.lon);
        QString tabela = kTabela + kZaglavlje;
        for (const Uplata *u : l.redovi)
            tabela += red(*u);
        tabela += QStringLiteral("<TR><TD></TD><TD></TD><TD></TD><TD></TD><TD align=right>") + iznosTekst(l.ukupno)
                  + QStringLiteral("</TD></TR></TABLE>");
        markeri << marker(l.lati, l.lon,
                          QStringLiteral("Lok:%1, Prz:%2, Izn:").arg(i + 1).arg(l.redovi.size())
                              + iznosTekst(l.ukupno),
                          tabela);
    }
    strana.lokacija = int(lokacije.size());
    if (lokacije.isEmpty())
        return strana;
    strana.html = popuni(sablon, naslov, markeri.join(u','), minLati + (maxLati - minLati) / 2,
                         minLon + (maxLon - minLon) / 2);
    return strana;
}

MapaStrana mapaJedne(const QString &sablon, const Uplata &uplata, const QString &naslov)
{
    MapaStrana strana;
    if (!imaKoordinate(uplata)) {
        strana.bezKoordinata = 1;
        return strana;
    }
    strana.lokacija = 1;
    strana.html = popuni(sablon, naslov,
                         marker(uplata.lati, uplata.lon, QStringLiteral("Izn:") + iznosTekst(uplata.iznos),
                                kTabela + kZaglavlje + red(uplata) + QStringLiteral("</TABLE>")),
                         uplata.lati, uplata.lon);
    return strana;
}

} // namespace zpv::blagajna
