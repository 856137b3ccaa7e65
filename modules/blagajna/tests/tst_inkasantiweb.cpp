// The collectors' map page shown in the web view: the map script's host taken from the settings
// is a stand-in served on 127.0.0.1 that draws each marker into the page, so the page written
// from the demo's receipts is seen to run and to place one marker per receipt with coordinates.
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "modules/blagajna/tinkasanti.h"
#include "modules/sifarnik/formkit.h"

#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/testsupport/webenginetestenv.h"
#include "gui/thtml.h"
#include "platform/gui/desktopviewer.h"

#include "gui/testsupport/windowtest.h"
#include <QDir>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace zpv;
using namespace zpv::test;
using blagajna::TInkasanti;

namespace {

// What the map library offers the page, reduced to drawing each marker's title as a text.
const QByteArray kStandIn = R"js(var google = {maps: {
 LatLng: function (a, b) { this.lat = a; this.lng = b; },
 MapTypeId: {HYBRID: 'hybrid'},
 Map: function (el, o) { this.el = el; el.setAttribute('data-centar', o.center.lat + ',' + o.center.lng); },
 InfoWindow: function () { this.setContent = function (c) { this.sadrzaj = c; }; this.open = function () {}; },
 Marker: function (o) { var d = document.createElement('div'); d.className = 'marker';
  d.textContent = o.title + ' ' + o.position.lat + ',' + o.position.lng; o.map.el.appendChild(d); },
 event: {addListener: function () {}}
}};
window.addEventListener('load', function () {
 initialize();
 document.title = 'markeri:' + document.getElementsByClassName('marker').length;
});
)js";

} // namespace

class tst_InkasantiWeb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The heating plant's session: firm 002.
        QVERIFY2(m_db.open(), qPrintable(m_db.error()));
        QCOMPARE(
            TestSession::as(QStringLiteral("ADMIN"), TestSession().firm(QStringLiteral("002"))),
            QString());
    }

    void pageRendersFromTheStandInScript();

private:
    TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_InkasantiWeb::pageRendersFromTheStandInScript()
{
    if (!gui::hasWebEngine())
        QSKIP("built without the browser engine");
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QStringList asked;
    connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket *s = server.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, s, [s, &asked] {
                const QByteArray request = s->readAll();
                asked << QString::fromLatin1(request.left(request.indexOf('\r')));
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/javascript\r\nConnection: close\r\nContent-Length: "
                         + QByteArray::number(kStandIn.size()) + "\r\n\r\n" + kStandIn);
                s->disconnectFromHost();
            });
        }
    });
    const QString host = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
    const auto super = m_db.connectAsSuperuser();
    QVERIFY(super);
    QVERIFY(super->exec(QStringLiteral("update root.postavke set sadrzaj='%1' where sifra in ('mapa.skripta', "
                                       "'mapa.ucitavanje');")
                            .arg(host),
                        false)
                .ok);
    startScript(m_modal);
    gui::setDesktopViewer([](const QString &) { return true; });
    auto *w = openByName<TInkasanti>(QStringLiteral("BLAGAJNA"), QStringLiteral("INKASANTI"), QStringLiteral("TInkasanti"));
    QVERIFY(w);
    w->edtDatumOd()->setData(Value(QDate(2025, 11, 1)));
    w->edtDatumDo()->setData(Value(QDate(2025, 11, 30)));
    w->trazi();
    // One marker per place: receipts at one pair of coordinates share it.
    int placed = 0;
    for (int r = 1; r <= w->dsHdr()->rowCount() && placed < 2; ++r) {
        w->dsHdr()->goTo(r);
        w->odaberi();
        QSet<QString> places;
        for (int b = 1; b <= w->dsBdy()->rowCount(); ++b) {
            const auto at = [&](const char *c) { return w->dsBdy()->cell(b, w->dsBdy()->colPos(QString::fromLatin1(c))); };
            if (at("geo_lati").number() != 0 || at("geo_long").number() != 0)
                places << QString::number(at("geo_lati").number(), 'f', 6) + u',' + QString::number(at("geo_long").number(), 'f', 6);
        }
        placed = int(places.size());
    }
    QVERIFY2(placed > 1, "no collector with receipts at two places");
    // The program's own web view: the page from the user's folder loads the script from its
    // host.
    const QWidgetList before = QApplication::topLevelWidgets();
    w->lstNacin()->setData(Value(QStringLiteral("I")));
    w->mapa1();
    gui::THtml *html = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (!before.contains(t))
            html = qobject_cast<gui::THtml *>(t) ? qobject_cast<gui::THtml *>(t) : html;
    QVERIFY(html);
    QVERIFY(html->windowTitle().endsWith(QStringLiteral("01.11.2025-30.11.2025")));
    QTRY_COMPARE(html->view()->url(), QUrl::fromLocalFile(TInkasanti::mapaFajl()));
    html->resize(900, 600);
    QVERIFY(QTest::qWaitForWindowExposed(html));
    auto *engine = qobject_cast<QWebEngineView *>(html->view()->widget());
    QVERIFY(engine);
    QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(engine->title(), QStringLiteral("markeri:%1").arg(placed), 30000);
    QVERIFY2(!asked.isEmpty() && asked.first().startsWith(QStringLiteral("GET /maps/api/js?sensor=false")),
             qPrintable(asked.join(u'\n')));
    QString text;
    engine->page()->toPlainText([&](const QString &t) { text = t; });
    QTRY_VERIFY_WITH_TIMEOUT(text.contains(QStringLiteral("Lok:1")), 30000);
    const QString dir = qEnvironmentVariable("ZPV_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        test::saveScreenshot(w, QStringLiteral("inkasanti"));
        // The engine draws apart from the widgets: the page is kept as the engine prints it.
        QSignalSpy printed(engine->page(), &QWebEnginePage::pdfPrintingFinished);
        engine->page()->printToPdf(dir + QStringLiteral("/inkasanti_mapa.pdf"));
        QVERIFY(printed.wait(30000));
        QVERIFY(printed.first().at(1).toBool());
    }
    finishCase(m_modal);
}

ZPV_WEBENGINE_TEST_MAIN(tst_InkasantiWeb)

#include "tst_inkasantiweb.moc"
