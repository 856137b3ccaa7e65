// The four settings windows as their menu entries open them: exchange rates typed, corrected
// and deleted beside the bank's page (served here on 127.0.0.1); sales-place groups and work
// places of the window's firm; transport lines and their routes.
#include "modules/sifarnik/codebookwindow.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/testsupport/testdatabase.h"
#include "gui/tdatepicker.h"
#include "gui/tdialog.h"
#include "gui/tdslistbox.h"
#include "gui/testsupport/webenginetestenv.h"
#include "gui/ticon.h"
#include "gui/webview.h"
#include "gui/arkon/tquery.h"
#include "gui2/lookupdb.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace zpv;
using namespace zpv::test;
using gui::TDialog;
using sifarnik::CodebookWindow;

namespace {

TDsBrowse *gridOf(QWidget *w, int n = 0)
{
    return w->findChildren<TDsBrowse *>().value(n);
}

TPgTable &rowsOf(QWidget *w, int n = 0)
{
    return *dynamic_cast<TPgTable *>(gridOf(w, n)->dataSet.object().get());
}

void run(TDialog *w, const QString &method)
{
    Value ignored;
    QVERIFY(w->callMethod(method, {}, ignored));
}

// A one-page web server on the loopback: it remembers the request line it was sent.
class PageServer : public QTcpServer
{
public:
    PageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray request = s->readAll();
                    if (requestLine.isEmpty())
                        requestLine = request.left(request.indexOf('\r'));
                    const QByteArray body =
                        "<html><body><h1>Kursna lista</h1><p>EUR 117,1523</p></body></html>";
                    s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                             "Content-Length: " +
                             QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QByteArray requestLine;
};

} // namespace

class tst_Postavke : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menuRowsReachTheirEntries();
    void entriesFocusTheOpenWindow_data();
    void entriesFocusTheOpenWindow();
    void exchangeRates();
    void salesPlaceGroupsKeepTheirFirm();
    void workPlaces();
    void transportLines();

private:
    TestDatabase m_db;
    ScriptedModalService m_modal;
    PageServer m_server;
};

void tst_Postavke::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    QVERIFY(m_server.listen(QHostAddress::LocalHost));
    // The page's address is a setting; the bank's host is replaced by the local server.
    QVERIFY(exec(QStringLiteral("update postavke set "
                                "sadrzaj='http://127.0.0.1:%1/kursnaListaModul/naZeljeniDan.faces"
                                "?lang=lat' where sifra='KURSNALISTA';")
                     .arg(m_server.serverPort())));
}

void tst_Postavke::init()
{
    startScript(m_modal);
    TestSession::chooseFirm(u"001"_qs);
}

void tst_Postavke::cleanup()
{
    finishCase(m_modal);
}

// Every menu row of the settings and codebooks names a library and entry that exist, and the
// administrators' group holds a right to it.
void tst_Postavke::menuRowsReachTheirEntries()
{
    const modina2::QueryRows rows = modina2::runQuery(TQuery(
        u"select btrim(lib) as lib, btrim(interfejs) as interfejs,"
        u" exists (select 1 from korisnik_grupa_meni g where g.grupa='001' and g.meni=m.sifra"
        u" and g.status) as pravo from meniji m where tip='D' and sifra between 900 and 1008"
        u" order by sifra;"_qs));
    QCOMPARE(int(rows.rows.size()), 11);
    for (const ValueList &row : rows.rows) {
        const Result<NativeFunction> f = resolveFunction(row[0].text(), row[1].text());
        QVERIFY2(f.ok(), qPrintable(row[0].text() + u'.' + row[1].text()));
        QVERIFY(row[2].logical());
    }
}

void tst_Postavke::entriesFocusTheOpenWindow_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::newRow("rates") << "KURSNALISTA"
                           << "TKurs"
                           << "Kursne liste";
    QTest::newRow("lines") << "TRANSPLINIJE"
                           << "TLinije"
                           << "Transportne linije";
    QTest::newRow("groups") << "MPROMET"
                            << "TMPromet"
                            << "Mesta Prometa - Grupe";
    QTest::newRow("work places, key in other case") << "RMESTA"
                                                    << "TRmesta"
                                                    << "Radna mesta";
}

void tst_Postavke::entriesFocusTheOpenWindow()
{
    QFETCH(QString, entry);
    QFETCH(QString, className);
    QFETCH(QString, title);
    auto *w = openByName<TDialog>(u"POSTAVKE"_qs, entry, className);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(openByName<TDialog>(u"POSTAVKE"_qs, entry, className), w);
    QCOMPARE(openCount<TDialog>(className), 1);
}

void tst_Postavke::exchangeRates()
{
    auto *w = openByName<TDialog>(u"POSTAVKE"_qs, u"KURSNALISTA"_qs, u"TKurs"_qs);
    QVERIFY(w);
    TPgTable &rows = rowsOf(w);
    // Every active currency but RSD, with today's rate where one is stored.
    QCOMPARE(rows.rowCount(), 6);
    QCOMPARE(rows.cell(2, 1).text(), u"CHF"_qs);
    QVERIFY(rows.cell(2, 3).number() > 100);
    QVERIFY(clickRow(gridOf(w), u"HUF"_qs)); // no rate stored for today
    QCOMPARE(rows.get(Value(u"kurs"_qs)).number(), 0.0);

    // The bank's page was asked for once, at the address of the setting.
    if (gui::hasWebEngine()) {
        QTRY_VERIFY_WITH_TIMEOUT(!m_server.requestLine.isEmpty(), 20000);
        QCOMPARE(m_server.requestLine,
                 QByteArray("GET /kursnaListaModul/naZeljeniDan.faces?lang=lat HTTP/1.1"));
        QTest::qWait(1500); // the page drawn before the picture is taken
    }
    saveScreenshot(w, u"kursna_lista"_qs);

    const QList<gui::TIcon *> icons = w->findChildren<gui::TIcon *>();
    const auto click = [&icons](int picture) {
        for (gui::TIcon *i : icons)
            if (i->caption() == picture)
                QTest::mouseClick(i, Qt::LeftButton);
    };
    // Correcting a currency without a rate does nothing; adding one stores it.
    click(702);
    answerDialog(m_modal, {{u"numKurs"_qs, u"0.2999"_qs}}, true, [](modina2::TDialogEdit *d) {
        QCOMPARE(d->windowTitle(), u"Kursna lista - Unos"_qs);
        QCOMPARE(fieldText(d, u"qryValuta"_qs), u"HUF Mađarska forinta"_qs);
    });
    click(701);
    QCOMPARE(scalar(u"select kurs from kurs where sifra='HUF' and datum=current_date"_qs),
             u"0.2999"_qs);
    QCOMPARE(rows.get(Value(u"ozn"_qs)).text(), u"HUF"_qs); // the same row again
    QCOMPARE(rows.get(Value(u"kurs"_qs)).number(), 0.2999);

    // A correction changes the rate only: currency and date are disabled.
    answerDialog(m_modal, {{u"numKurs"_qs, u"0.3001"_qs}}, true, [](modina2::TDialogEdit *d) {
        QCOMPARE(d->windowTitle(), u"Kursna lista - Ispravka"_qs);
        QVERIFY(!d->control(d->idByItem(Value(u"qryValuta"_qs)))->isEnabled());
        QVERIFY(!d->control(d->idByItem(Value(u"datDatum"_qs)))->isEnabled());
    });
    click(702);
    QCOMPARE(scalar(u"select kurs from kurs where sifra='HUF' and datum=current_date"_qs),
             u"0.3001"_qs);

    m_modal.answer(2);
    click(703);
    QCOMPARE(m_modal.seen().last().text, u"Obrisati kurs [HUF] Mađarska forinta ?"_qs);
    QCOMPARE(scalar(u"select count(*) from kurs where sifra='HUF' and datum=current_date"_qs),
             u"0"_qs);
    QCOMPARE(rows.rowCount(), 5); // the row leaves the grid until the next search

    // Resized, the filter and the icons keep their place at the top, the grid grows in height
    // and the web view takes the rest.
    QWidget *web = nullptr;
    for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (c->geometry().x() > 400)
            web = c;
    QVERIFY(web);
    const QRect gridBefore = gridOf(w)->geometry();
    const QRect webBefore = web->geometry();
    const QPoint addBefore = icons.first()->pos();
    w->resize(w->size() + QSize(100, 60));
    QCoreApplication::processEvents();
    QCOMPARE(icons.first()->pos(), addBefore);
    QCOMPARE(gridOf(w)->geometry(), gridBefore.adjusted(0, 0, 0, 60));
    QCOMPARE(web->geometry(), webBefore.adjusted(0, 0, 100, 60));

    // One currency on another day: only the search shows it.
    auto *valuta = w->findChildren<TDsListBox *>().value(0);
    QCOMPARE(valuta->currentText(), u"*** SVE VALUTE"_qs);
    valuta->setData(Value(u"EUR"_qs), false);
    w->findChildren<gui::TDatePicker *>().value(0)->setData(QDate::currentDate().addDays(-2));
    QCOMPARE(rows.rowCount(), 5);
    run(w, u"Trazi"_qs);
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(QString::number(rows.cell(1, 3).number(), 'f', 4),
             scalar(u"select kurs from kurs where sifra='EUR' and datum=current_date-2"_qs));
}

void tst_Postavke::salesPlaceGroupsKeepTheirFirm()
{
    auto *w = openByName<CodebookWindow>(u"POSTAVKE"_qs, u"MPROMET"_qs, u"TMPromet"_qs);
    QVERIFY(w);
    QCOMPARE(w->dataSet().rowCount(), 0);
    searchFor(w, QString());
    QCOMPARE(w->dataSet().rowCount(), 2);
    TestSession::chooseFirm(u"002"_qs);
    answerDialog(
        m_modal, {{u"strSifra"_qs, u"3x0"_qs}, {u"strNaziv"_qs, u"Pijace"_qs}}, true,
        [](modina2::TDialogEdit *d) { QCOMPARE(d->windowTitle(), u"Mesta prometa - Unos"_qs); });
    gridKey(w->grid()->view(), Qt::Key_Return);
    QCOMPARE(scalar(u"select klijent from mp_grupe where sifra='30'"_qs), u"001"_qs);
    QCOMPARE(w->dataSet().rowCount(), 3);
    // A group that sales places use is kept.
    QVERIFY(clickRow(w->grid(), u"12"_qs));
    m_modal.answer(2);
    m_modal.answer(1);
    gridKey(w->grid()->view(), Qt::Key_Delete);
    QCOMPARE(scalar(u"select count(*) from mp_grupe where klijent='001' and sifra='12'"_qs),
             u"1"_qs);
}

void tst_Postavke::workPlaces()
{
    auto *w = openByName<CodebookWindow>(u"POSTAVKE"_qs, u"RMESTA"_qs, u"TRmesta"_qs);
    QVERIFY(w);
    searchFor(w, QString());
    QCOMPARE(QString::number(w->dataSet().rowCount()),
             scalar(u"select count(*) from klijenti_rad_mesta where klijent='001'"_qs));
    // The kinds follow the group and the work places the kind, each when its field is left.
    answerDialog(m_modal,
                 {{u"qryGrp"_qs, u"03"_qs}, {u"qryVrs"_qs, u"01"_qs}, {u"numBroj"_qs, u"3"_qs}},
                 true, [](modina2::TDialogEdit *d) {
                     QCOMPARE(fieldText(d, u"qryGrp"_qs), u"01 Administracija"_qs);
                     QCOMPARE(fieldText(d, u"qryVrs"_qs), u"01 Rukovodioci"_qs);
                     QCOMPARE(fieldText(d, u"qrySif"_qs), u"011001 Direktor"_qs);
                 });
    gridKey(w->grid()->view(), Qt::Key_Return);
    QCOMPARE(scalar(u"select broj from klijenti_rad_mesta where klijent='001'"
                    u" and radmesto='031001'"_qs),
             u"3"_qs);
    QCOMPARE(w->dataSet().rowCount(), 1); // narrowed to the added work place
    QCOMPARE(w->currentKey().text().trimmed(), u"031001"_qs);

    // Twice for one firm: refused by the database.
    answerDialog(m_modal, {{u"qryGrp"_qs, u"03"_qs}, {u"qryVrs"_qs, u"01"_qs}});
    m_modal.answer(1);
    gridKey(w->grid()->view(), Qt::Key_Return);
    QCOMPARE(scalar(u"select count(*) from klijenti_rad_mesta where radmesto='031001'"
                    u" and klijent='001'"_qs),
             u"1"_qs);
}

void tst_Postavke::transportLines()
{
    auto *w = openByName<TDialog>(u"POSTAVKE"_qs, u"TRANSPLINIJE"_qs, u"TLinije"_qs);
    QVERIFY(w);
    TPgTable &lines = rowsOf(w, 0);
    TPgTable &route = rowsOf(w, 1);
    QCOMPARE(lines.rowCount(), 2);
    QCOMPARE(route.rowCount(), 2); // the first line's stops
    QCOMPARE(route.cell(1, 3).text().trimmed(), u"Alfa d.o.o."_qs);
    TestSession::chooseFirm(u"002"_qs); // the window keeps the firm it was opened for

    // A stop corrected: the stored partner and its stored unit come up, although that unit
    // stands in a route; leaving the partner field keeps the unit.
    answerDialog(m_modal, {{u"qryOj"_qs, u"002"_qs}, {u"numPoredak"_qs, u"15"_qs}}, true,
                 [](modina2::TDialogEdit *d) {
                     QCOMPARE(d->windowTitle(), u"Ruta - Ispravka"_qs);
                     QCOMPARE(fieldText(d, u"qryOj"_qs), u"001 Centrala"_qs);
                     QWidget *sel = d->control(d->idByItem(Value(u"selPartner"_qs)));
                     QCOMPARE(sel->findChild<QLineEdit *>()->text(), u"ID:00001"_qs);
                 });
    run(w, u"RutUpd"_qs);
    QCOMPARE(scalar(u"select id||oj||poredak from trans_rute where klijent='001'"
                    u" and linija='001' order by poredak limit 1"_qs),
             u"0000100215"_qs);

    answerDialog(m_modal, {{u"strNaziv"_qs, u"Beograd - Pančevo"_qs}}, true,
                 [](modina2::TDialogEdit *d) {
                     QCOMPARE(d->windowTitle(), u"Linija - Unos"_qs);
                     QCOMPARE(fieldText(d, u"strSifra"_qs), u"003"_qs);
                 });
    run(w, u"LinAdd"_qs);
    QCOMPARE(scalar(u"select naziv from trans_linije where klijent='001' and sifra='003'"_qs),
             u"Beograd - Pančevo"_qs);
    QCOMPARE(route.rowCount(), 0); // the new line has no stops yet

    // A stop: the partner found by part of its name; its one unit already stands in a route of
    // the firm, so no unit is offered and none is written.
    answerDialog(m_modal, {{u"numPoredak"_qs, u"5"_qs}}, true, [](modina2::TDialogEdit *d) {
        QWidget *sel = d->control(d->idByItem(Value(u"selPartner"_qs)));
        auto *edit = sel->findChild<QLineEdit *>();
        QVERIFY(edit);
        edit->setFocus();
        QTest::keyClicks(edit, u"cacanska"_qs);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(fieldText(d, u"qryOj"_qs), QString());
    });
    gridKey(gridOf(w, 1)->view(), Qt::Key_Return);
    QCOMPARE(scalar(u"select id||oj||poredak from trans_rute where klijent='001'"
                    u" and linija='003'"_qs),
             u"000035"_qs);

    // Insert changes the order number only.
    answerDialog(m_modal, {{u"numPoredak"_qs, u"7"_qs}}, true, [](modina2::TDialogEdit *d) {
        QCOMPARE(d->windowTitle(), u"Ruta - Ispravka"_qs);
        QCOMPARE(d->fieldCount(), 1);
    });
    gridKey(gridOf(w, 1)->view(), Qt::Key_Insert);
    QCOMPARE(scalar(u"select poredak from trans_rute where linija='003'"_qs), u"7"_qs);

    m_modal.answer(2);
    gridKey(gridOf(w, 1)->view(), Qt::Key_Delete);
    QCOMPARE(m_modal.seen().last().text, u"Obrisati rutu ?"_qs);
    QCOMPARE(scalar(u"select count(*) from trans_rute where linija='003'"_qs), u"0"_qs);

    // The line's own correction: name, vehicle, driver and document; the code stays.
    answerDialog(m_modal, {{u"strVozac"_qs, u"Marko Marković"_qs}}, true,
                 [](modina2::TDialogEdit *d) {
                     QCOMPARE(d->windowTitle(), u"Linija - Ispravka"_qs);
                     QCOMPARE(d->idByItem(Value(u"strSifra"_qs)), 0);
                 });
    run(w, u"LinUpd"_qs);
    QCOMPARE(scalar(u"select vozac from trans_linije where klijent='001' and sifra='003'"_qs),
             u"Marko Marković"_qs);
    QCOMPARE(scalar(u"select count(*) from trans_linije where klijent='002'"_qs), u"1"_qs);
}

ZPV_WEBENGINE_TEST_MAIN(tst_Postavke)
#include "tst_postavke.moc"
