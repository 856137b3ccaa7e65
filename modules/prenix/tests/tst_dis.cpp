// The supplier documents of the partner DIS against the server and a stand-in HTTPS service on
// 127.0.0.1: the windows opened as their menu rows open them, the settings dialog writing both
// families of rows with the access code kept out of the table, a day downloaded (the request
// checked) and the service's failures each said, a dispatch note imported from a CP1250 file,
// the item links, deletions, the configured services' window and the interface catalogue.
#include "modules/prenix/dis/tinpdis.h"
#include "modules/prenix/dis/tinpzpvizbor.h"

#include "db/pgquery.h"
#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/codepage.h"
#include "gui/arkon/ttype.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui2/tdialogedit.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "modules/prenix/tests/servicerequests.h"
#include "platform/eventlog.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/settingsstore.h"
#include "platform/testsupport/modaltest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace zpv;
using namespace zpv::test;
using zpv::prenix::TInpDis;
using zpv::prenix::TInpZpvIzbor;

namespace {

const QString kCode = QStringLiteral("K<&>12345");
const QDate kDay(2014, 2, 3);

QByteArray racun(const QString &dokid, const QString &sifra, const QString &naziv, const QString &barkod,
                 const QString &tar, double stopa, double kol, double cena, double rabat, const QString &datum = {})
{
    return QStringLiteral("<Racun><PR_BRDOK>%1</PR_BRDOK><PR_DATUM>%2</PR_DATUM><PR_SIFRA>%3</PR_SIFRA>"
                          "<PR_NAZIV>%4</PR_NAZIV><PR_BARKODE>%5</PR_BARKODE><PR_JM>kom</PR_JM><PR_TAR>%6</PR_TAR>"
                          "<PR_TARIFA>%7</PR_TARIFA><PR_KOL>%8</PR_KOL><PR_MAGCENA>%9</PR_MAGCENA>"
                          "<PR_RABAT>%10</PR_RABAT><PR_ROBVAL>0</PR_ROBVAL></Racun>\n")
        .arg(dokid, datum.isEmpty() ? u"@DAT@"_qs : datum, sifra, naziv, barkod, tar)
        .arg(stopa)
        .arg(kol)
        .arg(cena)
        .arg(rabat)
        .toUtf8();
}

QByteArray envelope(const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<soap:Envelope "
           "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><RacunResponse "
           "xmlns=\"http://tempuri.org/\"><RacunResult>\n"
           + inner + "</RacunResult></RacunResponse></soap:Body></soap:Envelope>\n";
}

QList<ServerAttack> attacks()
{
    using A = ServerAttack;
    const int limited = A::NoLogin | A::Komerc;
    return {
        {"the access codes' store read", A::Everyone, A::Read, "select count(*) from zastita.websvc_kod", "", "-", ""},
        {"another firm's access code asked for", limited, A::Read, "select funkcije.dis_pristupni_kod('002')", "", "",
         ""},
        {"the settings row of an access code read in clear", A::Everyone, A::Read,
         "select count(*) from root.postavke where sifra='soapsvc.dis.002' and vrednost[1] <> '*********'", "", "-",
         ""},
        {"another firm's staged documents read", limited, A::Read,
         "select count(*) from root.inp_dis where kid='002'", "", "", ""},
        {"another firm's staged lines read", limited, A::Read,
         "select count(*) from root.inp_dis_stav where kid='002'", "", "", ""},
        {"a staged document written for another firm", limited, A::Write,
         "insert into root.inp_dis_stav (kid, dokid, datum, sifra) values ('002', '250001000077', '2014-02-03', "
         "'1'); insert into root.inp_dis (kid, dokid, datum) values ('002', '250001000077', '2014-02-03')",
         "select count(*) from root.inp_dis", "",
         "select exists (select 1 from root.inp_dis where kid='002' and dokid='250001000077')"},
    };
}

} // namespace

class tst_Dis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void interfaceCatalogue();
    void settingsDialogWritesBothFamilies();
    void settingsCompleteOpenOneWindow();
    void dayDownloadedAsRequested();
    void serviceFailuresSaidAndNothingStored_data();
    void serviceFailuresSaidAndNothingStored();
    void dispatchNoteFromFile();
    void itemLinks();
    void deletions();
    void configurationsWindow();
    void accessCodeInNoLog();
    void attacksAreRefused();
    void screenshot();

private:
    TInpDis *open();
    void useService(const QString &name);
    // The download dialog answered with the kind, place, number and day given; the boxes seen.
    QStringList download(TInpDis *w, const QString &kind, const QDate &day, const QString &file = {},
                         const QString &place = {}, const QString &number = {}, int boxes = 0);
    QList<QJsonObject> requests() const;
    QString barcodeOf(const QString &item) const;

    TestDatabase m_db;
    BoxRecorder m_modal;
    UpdateService m_service;
    QTemporaryDir m_dir;
};

void tst_Dis::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    QVERIFY(m_service.start({}, 4));
    settingsStore().write(applicationKey(), u"http.ca"_qs, m_service.caFile());
    settingsStore().write(applicationKey(), u"dis.timeout"_qs, u"2"_qs);
    QVERIFY(exec(QStringLiteral("update postavke set vrednost = array['%1', '000001'] "
                                "where sifra in ('soapsvc.dis.001', 'websvc.dis.001');")
                     .arg(QString(kCode).replace(u"'"_qs, u"''"_qs))));
}

void tst_Dis::init()
{
    m_modal = BoxRecorder();
    setModalService(&m_modal);
    exec("delete from inp_dis; delete from partneri_art_link;");
}

void tst_Dis::cleanup()
{
    finishCase(m_modal);
}

TInpDis *tst_Dis::open()
{
    const QString lib = scalar(u"select lib from meniji where sifra=3801"_qs);
    const QString fn = scalar(u"select interfejs from meniji where sifra=3801"_qs);
    return openByName<TInpDis>(lib, fn, u"TInpDis"_qs);
}

void tst_Dis::useService(const QString &name)
{
    QVERIFY(exec(QStringLiteral("update postavke set vrednost[1] = '%1%2/racun.asmx?WSDL' "
                                "where sifra='soapsvc.dis';")
                     .arg(m_service.base(), name)));
}

QStringList tst_Dis::download(TInpDis *w, const QString &kind, const QDate &day, const QString &file,
                              const QString &place, const QString &number, int boxes)
{
    m_modal.act([=](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Uvoz dokumenata na dan"_qs);
        auto *mb = dlg->control(dlg->idByItem(Value(u"strMb"_qs)));
        QVERIFY(!mb->isEnabled());
        typeInto(dlg, {{u"arrVd"_qs, kind}});
        QCOMPARE(mb->isEnabled(), kind != u"250");
        if (kind != u"250")
            typeInto(dlg, {{u"strMb"_qs, place}, {u"strBroj"_qs, number}});
        dlg->setData(Value(u"datDatum"_qs), Value(day));
        dlg->okButton()->click();
    });
    if (kind != u"250")
        chooseFile(m_modal, file);
    for (int i = 0; i < boxes; ++i)
        m_modal.answer(1);
    w->add();
    return m_modal.take();
}

QList<QJsonObject> tst_Dis::requests() const
{
    return serviceRequests(m_service);
}

QString tst_Dis::barcodeOf(const QString &item) const
{
    return scalar(u"select barkod from artikli_bkd where maska='000001' and sifra='%1' order by barkod limit 1"_qs.arg(item));
}

void tst_Dis::interfaceCatalogue()
{
    const Value none[] = {Value()};
    const Result<Value> a = callByName(u"PRENIX"_qs, u"QUERYINTERFACE"_qs, none);
    QVERIFY(a.ok());
    QStringList names;
    for (int i = 0; i < a->size(); ++i) {
        QCOMPARE(a->at(i).size(), 3);
        QCOMPARE(a->at(i).at(1).text(), QString());
        QCOMPARE(a->at(i).at(2).text(), QString());
        names << a->at(i).at(0).text();
    }
    QCOMPARE(names, QStringList({u"InpDis"_qs, u"InpIzvod"_qs, u"InpScanPal"_qs, u"ExpDis"_qs, u"ExpVirman"_qs,
                                 u"ExpScanPal"_qs, u"ExpVaga"_qs, u"ExpMetaData"_qs}));
    // Every name but "ExpDis" is an exported function of the library (letter case aside).
    for (const QString &name : names)
        QCOMPARE(resolveFunction(u"PRENIX"_qs, name.toUpper()).ok(), name != u"ExpDis");
    // A changed answer leaves the next one as it was; "ExpDis" names no function.
    a->arrayPtr()->clear();
    QCOMPARE(callByName(u"PRENIX"_qs, u"QUERYINTERFACE"_qs, none)->size(), 8);
    QVERIFY(!callByName(u"PRENIX"_qs, u"EXPDIS"_qs, none).ok());
}

void tst_Dis::settingsDialogWritesBothFamilies()
{
    QVERIFY(exec("delete from postavke where sifra like 'websvc%' or sifra like 'soapsvc%';"));
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Postavka parametara"_qs);
        auto *url = qobject_cast<QLineEdit *>(dlg->control(1));
        QCOMPARE(url->text().trimmed(), u"https://dis.rs/racun.asmx/Racun?Dat=@DAT&Kod=@KOD"_qs);
        auto *code = qobject_cast<QLineEdit *>(dlg->control(3));
        QCOMPARE(code->echoMode(), QLineEdit::Password);
        typeInto(dlg, {{u"strUrl"_qs, u"  https://dis.test/racun.asmx/Racun?Dat=@DAT&Kod=@KOD  "_qs},
                       {u"selSifra"_qs, u"00101"_qs},
                       {u"strKod"_qs, u"X'Y<1"_qs},
                       {u"qryMaska"_qs, u"000001"_qs}});
        dlg->okButton()->click();
    });
    const Value none[] = {Value(), Value()};
    const Result<Value> ok = callByName(u"PRENIX"_qs, u"INPDISCHECK"_qs, none);
    QVERIFY(ok.ok());
    QVERIFY(ok->logical());
    QCOMPARE(scalar(u"select array_to_string(vrednost, '|') from postavke where sifra='websvc.dis'"_qs),
             u"https://dis.test/racun.asmx/Racun?Dat=@DAT&Kod=@KOD|00101"_qs);
    QCOMPARE(scalar(u"select array_to_string(vrednost, '|') from postavke where sifra='soapsvc.dis'"_qs),
             u"https://dis.test/racun.asmx?WSDL|Racun|00101|http://tempuri.org/"_qs);
    // The code is kept out of the table: a mark in both firm rows, the code itself for the firm.
    QCOMPARE(scalar(u"select array_to_string(vrednost, '|') from postavke where sifra='websvc.dis.001'"_qs),
             u"*********|000001"_qs);
    QCOMPARE(scalar(u"select array_to_string(vrednost, '|') from postavke where sifra='soapsvc.dis.001'"_qs),
             u"*********|000001"_qs);
    QCOMPARE(scalar("select funkcije.dis_pristupni_kod('001') || '|'"), u"X'Y<1    |"_qs);
    QCOMPARE(scalar(u"select sadrzaj || status::text from postavke where sifra='websvc'"_qs), u"truetrue"_qs);

    // Forced again and cancelled: false, nothing changed; the mark written back keeps the code.
    m_modal.act([](ModalRequest &r) { editDialog(r)->cancelButton()->click(); });
    const Value force[] = {Value(), Value(true)};
    QVERIFY(!callByName(u"PRENIX"_qs, u"INPDISCHECK"_qs, force)->logical());
    m_modal.act([](ModalRequest &r) { editDialog(r)->okButton()->click(); });
    QVERIFY(callByName(u"PRENIX"_qs, u"INPDISCHECK"_qs, force)->logical());
    QCOMPARE(scalar("select funkcije.dis_pristupni_kod('001') || '|'"), u"X'Y<1    |"_qs);
    // Complete: no dialog.
    QVERIFY(callByName(u"PRENIX"_qs, u"INPDISCHECK"_qs, none)->logical());
    // An address over plain HTTP is refused at saving; nothing is written.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        typeInto(dlg, {{u"strUrl"_qs, u"http://dis.test/racun.asmx/Racun?Dat=@DAT&Kod=@KOD"_qs}});
        dlg->okButton()->click();
    });
    m_modal.answer(1);
    QVERIFY(!callByName(u"PRENIX"_qs, u"INPDISCHECK"_qs, force)->logical());
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Adresa servisa \"http://dis.test/racun.asmx/Racun?Dat=@DAT&Kod=@KOD\" "
                                          "ne počinje sa https://: pristupni podaci se ne šalju nezaštićenom vezom. "
                                          "Parametri nisu snimljeni."_qs}));
    QCOMPARE(scalar(u"select array_to_string(vrednost, '|') from postavke where sifra='websvc.dis'"_qs),
             u"https://dis.test/racun.asmx/Racun?Dat=@DAT&Kod=@KOD|00101"_qs);

    // An address of blanks is incomplete: the dialog comes, and cancelling it opens nothing.
    QVERIFY(exec("update postavke set vrednost[1] = '   ' where sifra='websvc.dis';"));
    m_modal.act([](ModalRequest &r) { editDialog(r)->cancelButton()->click(); });
    QVERIFY(!open());
    // Put back what the other cases use.
    QVERIFY(
        exec(QStringLiteral(
                 "update postavke set vrednost[1] = 'https://dis.test/x' where sifra='websvc.dis';"
                 "update postavke set vrednost = array['%1', '000001'] "
                 "where sifra in ('soapsvc.dis.001', 'websvc.dis.001');")
                 .arg(QString(kCode).replace(u"'"_qs, u"''"_qs))));
}

void tst_Dis::settingsCompleteOpenOneWindow()
{
    TInpDis *w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Uvoz DIS Dokumenata"_qs);
    QCOMPARE(w->kindList()->getData().text(), u"250"_qs);
    QVERIFY(TType::from(w->cfg())->get(u"Ok").logical());
    QCOMPARE(TType::from(w->cfg())->get(u"Sifra").text().trimmed(), u"00101"_qs);
    QCOMPARE(open(), w);
    QCOMPARE(openCount<TInpDis>(u"TInpDis"_qs), 1);
    // Without the service's rows not even a file is taken: said before the dialog.
    QVERIFY(exec("update postavke set sifra='soapsvc_' where sifra='soapsvc';"));
    w->loadCfg();
    m_modal.answer(1);
    w->add();
    QCOMPARE(m_modal.take(), QStringList({u"Upozorenje|Postavka na lokaciji 'websvc.dis.001' nije nadjena."_qs}));
    QVERIFY(exec("update postavke set sifra='soapsvc' where sifra='soapsvc_';"));
    w->loadCfg();
    QVERIFY(TType::from(w->cfg())->get(u"Ok").logical());
}

void tst_Dis::dayDownloadedAsRequested()
{
    const QString bkd = barcodeOf(u"000001"_qs);
    m_service.put(u"normal.xml"_qs,
                  envelope(racun(u"250001000101"_qs, u"P1"_qs, u"Čokolada \"Najlepše\""_qs, bkd, u"61"_qs, 20, 10, 100, 10)
                           + racun(u"250001000101"_qs, u"P2"_qs, u"Mleko 'Imlek' 1l"_qs, u"0000000000000"_qs, u"62"_qs, 10,
                                   2.5, 80, 0)
                           + racun(u"250001000102"_qs, u"P3"_qs, u"Keks"_qs, u"1"_qs, u"61"_qs, 20, 1, 50, 5)));
    useService(u"normal"_qs);
    // A dispatch note of the same day stays through the download.
    QVERIFY(exec("insert into inp_dis_stav (kid, dokid, datum, sifra, kol, ncena) values "
                 "('001', '604001000009', '2014-02-03', 'X', 1, 1);"
                 "insert into inp_dis (kid, objekat, vd, broj, dokid, datum) values "
                 "('001', '001', '604', '000009', '604001000009', '2014-02-03');"));
    TInpDis *w = open();
    QVERIFY(w);
    QFile::remove(m_service.root() + u"/requests.jsonl"_qs);
    QStringList boxes = download(w, u"250"_qs, kDay);
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'\n')));
    const QList<QJsonObject> sent = requests();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0][u"method"_qs].toString(), u"POST"_qs);
    QCOMPARE(sent[0][u"path"_qs].toString(), u"/normal/racun.asmx?WSDL"_qs);
    const QJsonObject headers = sent[0][u"headers"_qs].toObject();
    QCOMPARE(headers[u"Content-Type"_qs].toString(), u"application/soap+xml;charset=UTF-8"_qs);
    QCOMPARE(headers[u"SOAPAction"_qs].toString(), m_service.base() + u"normal/racun.asmx/Racun"_qs);
    const QString body = sent[0][u"body"_qs].toString();
    QCOMPARE(headers[u"Content-Length"_qs].toString().toInt(), body.toUtf8().size());
    QVERIFY2(body.contains(u"<Dat>03.02.2014</Dat>"_qs), qPrintable(body));
    QVERIFY2(body.contains(u"<Kod>K&lt;&amp;&gt;12345</Kod>"_qs), qPrintable(body));
    QVERIFY2(body.contains(u"<Racun xmlns=\"http://tempuri.org/\">"_qs), qPrintable(body));

    // The window lists what the period shows after a search.
    w->fromField()->setData(Value(kDay));
    w->toField()->setData(Value(kDay));
    w->trazi();
    QCOMPARE(w->headers()->rowCount(), 2);
    QCOMPARE(scalar(u"select string_agg(vd||objekat||broj||':'||nvred::float8||'/'||rabat::float8||'/'||osnovica::float8"
                    "||'/'||pdv::float8||'/'||pvred::float8, ' ' order by dokid) from inp_dis where kid='001' and vd='250'"_qs),
             u"250001000101:1200/100/1100/200/1300 250001000102:50/2.5/47.5/9.5/57"_qs);
    QCOMPARE(scalar(u"select string_agg(dokstav||btrim(sifra)||tarifa, ',' order by dokid, dokstav) from inp_dis_stav "
                    "where kid='001' and dokid like '250%'"_qs),
             u"1P11,2P22,1P31"_qs);
    QCOMPARE(scalar(u"select naziv from inp_dis_stav where sifra='P2'"_qs), u"Mleko 'Imlek' 1l"_qs);
    QCOMPARE(scalar(u"select naziv from inp_dis_stav where sifra='P1'"_qs), u"Čokolada \"Najlepše\""_qs);
    QCOMPARE(scalar(u"select count(*) from inp_dis where dokid='604001000009'"_qs), u"1"_qs);
    // The lines of the marked document, none linked yet.
    QCOMPARE(w->lines()->rowCount(), 2);
    QCOMPARE(w->linkedCount()->text(), u"0"_qs);
    QCOMPARE(w->unlinkedCount()->text(), u"2"_qs);

    // The same day again with a shorter answer: the day's invoices replaced, the note kept.
    m_service.put(u"normal.xml"_qs, envelope(racun(u"250001000102"_qs, u"P3"_qs, u"Keks"_qs, u"1"_qs, u"61"_qs, 20, 1, 50, 5)));
    boxes = download(w, u"250"_qs, kDay);
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'\n')));
    QCOMPARE(scalar(u"select string_agg(dokid, ',' order by dokid) from inp_dis where kid='001'"_qs),
             u"250001000102,604001000009"_qs);
    QCOMPARE(scalar(u"select count(*) from inp_dis_stav where kid='001'"_qs), u"2"_qs);
    QCOMPARE(w->headers()->rowCount(), 1);
}

void tst_Dis::serviceFailuresSaidAndNothingStored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("box");
    QTest::newRow("empty body") << u"empty"_qs << QByteArray() << 200
                                << u"Upozorenje|Servis je vratio prazan odgovor (HTTP status 200)."_qs;
    QTest::newRow("fault with status 500")
        << u"fault"_qs
        << QByteArray("<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                      "<soap:Body><soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code>"
                      "<soap:Reason><soap:Text xml:lang=\"sr\">Nepoznat pristupni kod</soap:Text></soap:Reason>"
                      "</soap:Fault></soap:Body></soap:Envelope>")
        << 500 << u"Upozorenje|Servis je odbio zahtev (HTTP status 500): Nepoznat pristupni kod"_qs;
    QTest::newRow("HTML page") << u"html"_qs
                               << QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<html><head>"
                                             "<title>404</title></head><body>Nema</body></html>")
                               << 404 << u"Upozorenje|Servis je vratio HTML stranu umesto podataka (HTTP status 404)."_qs;
    QTest::newRow("another day")
        << u"otherday"_qs
        << envelope(racun(u"250001000101"_qs, u"P1"_qs, u"A"_qs, u"1"_qs, u"61"_qs, 20, 1, 1, 0)
                    + racun(u"250001000102"_qs, u"P2"_qs, u"B"_qs, u"1"_qs, u"61"_qs, 20, 1, 1, 0, u"04.02.2014"_qs))
        << 200
        << u"Upozorenje|Servis je vratio stavku dokumenta 250001000102 za dan 04.02.2014 umesto traženog 03.02.2014; "
           "ništa nije upisano."_qs;
    QTest::newRow("no lines for the day") << u"nodata"_qs << envelope("") << 200
                                          << u"Upozorenje|Za trazeni datum nema dostupnih podataka"_qs;
    QTest::newRow("slow answer past the time-out")
        << u"slow"_qs << envelope(racun(u"250001000101"_qs, u"P1"_qs, u"A"_qs, u"1"_qs, u"61"_qs, 20, 1, 1, 0)) << 200
        << u"Paznja|Opis:Servis nije odgovorio na vreme"_qs;
    QTest::newRow("nobody listening") << u"-"_qs << QByteArray() << 0 << u"Paznja|Opis:"_qs;
    // A service named over plain HTTP gets no request: the access code would travel in clear.
    QTest::newRow("plain HTTP") << u"http"_qs << QByteArray() << 0
                                << u"Paznja|Opis:Adresa servisa \"http://127.0.0.1:1/x/racun.asmx?WSDL\" ne počinje sa "
                                   "https://"_qs;
}

void tst_Dis::serviceFailuresSaidAndNothingStored()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QString, box);
    // Yesterday's download of the day stays as it was.
    QVERIFY(exec("insert into inp_dis_stav (kid, dokid, datum, sifra, kol, ncena) values "
                 "('001', '250001000001', '2014-02-03', 'X', 1, 1);"
                 "insert into inp_dis (kid, objekat, vd, broj, dokid, datum) values "
                 "('001', '001', '250', '000001', '250001000001', '2014-02-03');"));
    if (name == u"-" || name == u"http") {
        QVERIFY(exec(
            QStringLiteral("update postavke set vrednost[1] = '%1://127.0.0.1:1/x/racun.asmx?WSDL' "
                           "where sifra='soapsvc.dis';")
                .arg(name == u"-" ? u"https"_qs : u"http"_qs)));
    } else {
        m_service.put(name + u".xml"_qs, answer);
        m_service.put(name + u".status"_qs, QByteArray::number(status));
        useService(name);
    }
    TInpDis *w = open();
    QVERIFY(w);
    w->loadCfg();
    const QStringList boxes = download(w, u"250"_qs, kDay, {}, {}, {}, 1);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].startsWith(box), qPrintable(boxes[0]));
    QCOMPARE(scalar(u"select string_agg(dokid, ',') from inp_dis"_qs), u"250001000001"_qs);
    QCOMPARE(scalar(u"select count(*) from inp_dis_stav"_qs), u"1"_qs);
}

void tst_Dis::dispatchNoteFromFile()
{
    const QString path = m_dir.filePath(u"otpremnica.csv"_qs);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(toCodePage(u"8600000000017;200001;Čaj od nane 'Đurđevak';4;55.5;10;kom;20\r\n"
                           "8600000000024;200002;Šljivovica;1;1000;0;lit;18\r\n"_qs,
                           1250));
    }
    TInpDis *w = open();
    QVERIFY(w);
    QStringList boxes = download(w, u"604"_qs, kDay, path, u"7"_qs, u"15"_qs);
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'\n')));
    QCOMPARE(scalar(u"select vd||'.'||objekat||'.'||broj||' '||to_char(datum, 'yyyy-mm-dd')||' '||nvred::float8 from inp_dis where kid='001'"_qs),
             u"604.007.000015 2014-02-03 1222"_qs);
    QCOMPARE(scalar(u"select string_agg(btrim(naziv)||'/'||jm||'/'||tarifa, ',' order by dokstav) from inp_dis_stav"_qs),
             u"Čaj od nane 'Đurđevak'/kom/1,Šljivovica/lit/2"_qs);
    // Imported again: the same document replaced, not doubled.
    boxes = download(w, u"604"_qs, kDay, path, u"7"_qs, u"15"_qs);
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'\n')));
    QCOMPARE(scalar(u"select count(*) from inp_dis_stav"_qs), u"2"_qs);
    // A line too short: said, and the staged note kept as it was.
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1;2;3;4;5;6;7;8\r\n1;2\r\n");
    }
    boxes = download(w, u"604"_qs, kDay, path, u"7"_qs, u"15"_qs, 1);
    QCOMPARE(boxes, QStringList({u"Upozorenje|Red 2 fajla ima 2 polja, a potrebno je 8; ništa nije upisano."_qs}));
    QCOMPARE(scalar(u"select count(*) from inp_dis_stav"_qs), u"2"_qs);
    // A value the column cannot take: the server's words, then "Operacija nije uspela".
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1;SIFRA-PREDUGA;3;4;5;6;7;8\r\n");
    }
    boxes = download(w, u"604"_qs, kDay, path, u"7"_qs, u"15"_qs, 2);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1], u"Upozorenje|Operacija nije uspela"_qs);
    QCOMPARE(scalar(u"select count(*) from inp_dis_stav"_qs), u"2"_qs);
}

void tst_Dis::itemLinks()
{
    const QString b1 = barcodeOf(u"000001"_qs), b2 = barcodeOf(u"000002"_qs);
    QVERIFY(!b1.isEmpty() && !b2.isEmpty());
    m_service.put(u"links.xml"_qs,
                  envelope(racun(u"250001000201"_qs, u"L1"_qs, u"Prvi"_qs, b1, u"61"_qs, 20, 1, 10, 0)
                           + racun(u"250001000201"_qs, u"L1"_qs, u"Prvi opet"_qs, b1, u"61"_qs, 20, 1, 10, 0)
                           + racun(u"250001000201"_qs, u"L2"_qs, u"Drugi"_qs, b2, u"61"_qs, 20, 1, 10, 0)
                           + racun(u"250001000201"_qs, u"L3"_qs, u"Nepoznat"_qs, u"0000000000000"_qs, u"61"_qs, 20, 1, 10, 0)));
    useService(u"links"_qs);
    TInpDis *w = open();
    QVERIFY(w);
    w->loadCfg();
    QVERIFY(download(w, u"250"_qs, kDay).isEmpty());
    w->fromField()->setData(Value(kDay));
    w->toField()->setData(Value(kDay));
    w->trazi();
    QCOMPARE(w->lines()->rowCount(), 4);
    // Automatic: by barcode, each link once, the unknown item left; twice adds nothing.
    m_modal.answer(2);
    w->lnkLnk();
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Izvrsiti automatsko povezivanje artikala po barkodu ?"_qs}));
    QCOMPARE(scalar(u"select string_agg(btrim(par_sifra)||'>'||art_sifra, ',' order by par_sifra) from partneri_art_link "
                    "where art_maska='000001' and par_partner='00101'"_qs),
             u"L1>000001,L2>000002"_qs);
    QCOMPARE(w->linkedCount()->text(), u"3"_qs);
    QCOMPARE(w->unlinkedCount()->text(), u"1"_qs);
    m_modal.answer(2);
    w->lnkLnk();
    m_modal.take();
    QCOMPARE(scalar(u"select count(*) from partneri_art_link"_qs), u"2"_qs);

    // By hand: the unknown item linked to an item typed in the picker.
    w->lines()->goTo(4);
    QCOMPARE(w->lines()->get(Value(u"dis_sif"_qs)).text().trimmed(), u"L3"_qs);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Dodaj povezani artikal"_qs);
        QVERIFY(qobject_cast<QLineEdit *>(dlg->control(1))->isReadOnly());
        QCOMPARE(qobject_cast<QLineEdit *>(dlg->control(1))->text().trimmed(), u"L3"_qs);
        typeInto(dlg, {{u"selArtikal"_qs, u"000003"_qs}});
        dlg->okButton()->click();
    });
    w->brwBdyKey(13);
    QCOMPARE(scalar(u"select art_sifra from partneri_art_link where par_sifra='L3'"_qs), u"000003"_qs);
    QCOMPARE(w->linkedCount()->text(), u"4"_qs);
    QCOMPARE(w->unlinkedCount()->text(), u"0"_qs);
    QCOMPARE(w->lines()->recNo(), 4);
    // Changing it updates the link; removing it leaves the other partner items' links.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = editDialog(r);
        typeInto(dlg, {{u"selArtikal"_qs, u"000004"_qs}});
        dlg->okButton()->click();
    });
    w->lnkUpd();
    QCOMPARE(scalar(u"select string_agg(art_sifra, ',') from partneri_art_link where par_sifra='L3'"_qs), u"000004"_qs);
    m_modal.answer(1); // "Ne"
    w->brwBdyKey(65582);
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Ukloniti povezani artikal ?"_qs}));
    QCOMPARE(scalar(u"select count(*) from partneri_art_link"_qs), u"3"_qs);
    m_modal.answer(2);
    w->lnkDel();
    m_modal.take();
    QCOMPARE(scalar(u"select string_agg(btrim(par_sifra), ',' order by par_sifra) from partneri_art_link"_qs),
             u"L1,L2"_qs);
    QCOMPARE(w->unlinkedCount()->text(), u"1"_qs);
    // An unlinked line: removal does nothing and asks nothing.
    w->lines()->goTo(4);
    w->lnkDel();
    QVERIFY(m_modal.take().isEmpty());
    // Links belong to the catalogue: another catalogue sees none.
    QVERIFY(exec("update postavke set vrednost[2] = '000002' where sifra='soapsvc.dis.001';"));
    w->loadCfg();
    w->dsp();
    QCOMPARE(w->linkedCount()->text(), u"0"_qs);
    QVERIFY(exec("update postavke set vrednost[2] = '000001' where sifra='soapsvc.dis.001';"));
}

void tst_Dis::deletions()
{
    QVERIFY(exec("insert into inp_dis_stav (kid, dokid, datum, sifra, kol, ncena) values "
                 "('001', '250001000001', '2014-02-03', 'X', 1, 1),"
                 "('001', '604001000123', '2014-02-03', 'Y', 1, 1),"
                 "('001', '604001000124', '2014-02-03', 'Z', 1, 1);"
                 "insert into inp_dis (kid, objekat, vd, broj, dokid, datum) values "
                 "('001', '001', '250', '000001', '250001000001', '2014-02-03'),"
                 "('001', '001', '604', '000123', '604001000123', '2014-02-03'),"
                 "('001', '001', '604', '000124', '604001000124', '2014-02-03');"));
    // The day with day and month swapped: deleting 03.02.2014 must leave it.
    QVERIFY(exec("insert into inp_dis (kid, objekat, vd, broj, dokid, datum) values "
                 "('001', '001', '250', '000002', '250001000002', '2014-03-02');"));
    TInpDis *w = open();
    QVERIFY(w);
    // Nothing listed: nothing asked.
    w->del();
    QVERIFY(m_modal.take().isEmpty());
    w->kindList()->setData(Value(u"604"_qs));
    w->fromField()->setData(Value(kDay));
    w->toField()->setData(Value(kDay));
    w->trazi();
    QCOMPARE(w->headers()->rowCount(), 2);
    m_modal.answer(2);
    w->del();
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Obrisati dokument 604.001.000123 ?"_qs}));
    QCOMPARE(scalar(u"select string_agg(btrim(sifra), ',' order by sifra) from inp_dis_stav"_qs), u"X,Z"_qs);
    w->kindList()->setData(Value(u"250"_qs));
    w->trazi();
    m_modal.answer(1);
    w->del();
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Obrisati dokumenta na dan 03.02.2014 ?"_qs}));
    QCOMPARE(scalar(u"select count(*) from inp_dis"_qs), u"3"_qs);
    m_modal.answer(2);
    w->del();
    m_modal.take();
    QCOMPARE(
        scalar(u"select string_agg(dokid||' '||to_char(datum, 'YYYY-MM-DD'), ',') from inp_dis"_qs),
        u"250001000002 2014-03-02"_qs);
    QCOMPARE(scalar(u"select count(*) from inp_dis_stav"_qs), u"0"_qs);
    QCOMPARE(w->headers()->rowCount(), 0);
}

void tst_Dis::configurationsWindow()
{
    QVERIFY(exec("insert into postavke (sifra, pripada, naziv, vrednost, status) values "
                 "('websvc.test', 'websvc', 'Test servis', array['https://t'], true),"
                 "('websvc.test.001', 'websvc.test', 'Za 001', array['q1','k1','p1','m1'], true),"
                 "('websvc.test.002', 'websvc.test', 'Za 002', array['q2','k2','p2','m2'], true),"
                 "('websvc.test.001.x', 'websvc.test.001', 'Dublje', null, true);"));
    auto *w = openByName<TInpZpvIzbor>(u"PRENIX"_qs, scalar(u"select interfejs from meniji where sifra=3802"_qs),
                                       u"TInpZpvIzbor"_qs);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Web servisi"_qs);
    QCOMPARE(w->services()->rowCount(), 2);
    // Nothing marked yet: no rows.
    QCOMPARE(w->configurations()->rowCount(), 0);
    QVERIFY(clickRow(w->serviceGrid(), u"websvc.test"_qs));
    QVERIFY(clickRow(w->serviceGrid(), u"websvc.dis"_qs));
    QCOMPARE(w->configurations()->rowCount(), 1);
    // The supplier service's firm row: the address, the code's mark and the catalogue.
    QCOMPARE(w->firmValues(u"websvc.dis"_qs),
             u"{{\"url\", \"https://dis.test/x\"}, {\"query\", \"*********\"}, {\"klijent\", \"000001\"}, "
             "{\"partner\", \"\"}, {\"maska\", \"\"}}"_qs);
    QVERIFY(clickRow(w->serviceGrid(), u"websvc.test"_qs));
    QCOMPARE(w->configurations()->rowCount(), 2);
    saveScreenshot(w, u"prenix_webservisi"_qs);
    // Firm 002's row marked: still the current firm's values.
    w->configurations()->goTo(2);
    m_modal.answer(1);
    QTest::mouseClick(w->chooseButton(), Qt::LeftButton);
    QCOMPARE(m_modal.take(), QStringList({u"|{{\"url\", \"https://t\"}, {\"query\", \"q1\"}, {\"klijent\", \"k1\"}, "
                                          "{\"partner\", \"p1\"}, {\"maska\", \"m1\"}}"_qs}));
    TestSession::chooseFirm(u"003"_qs);
    m_modal.answer(1);
    w->odaberi();
    QCOMPARE(m_modal.take(), QStringList({u"Obavestenje|Nema postavki za odabranog klijenta !"_qs}));
    TestSession::chooseFirm(u"001"_qs);
    // The service and its rows go; the row one level further down stays.
    m_modal.answer(1);
    w->svcDel();
    QCOMPARE(m_modal.take(), QStringList({u"Paznja|Obrisati servis;websvc.test;Test servis ?"_qs}));
    m_modal.answer(2);
    w->svcDel();
    m_modal.take();
    QCOMPARE(scalar(u"select string_agg(sifra, ',' order by sifra) from postavke where sifra like 'websvc.test%'"_qs),
             u"websvc.test.001.x"_qs);
    QCOMPARE(w->services()->rowCount(), 1);
    QVERIFY(exec("delete from postavke where sifra like 'websvc.test%';"));
}

void tst_Dis::accessCodeInNoLog()
{
    m_service.put(u"normal.xml"_qs, envelope(racun(u"250001000102"_qs, u"P3"_qs, u"Keks"_qs, u"1"_qs, u"61"_qs, 20, 1, 50, 5)));
    useService(u"normal"_qs);
    if (RecordingEventLog *log = recordingEventLog())
        log->clear();
    TInpDis *w = open();
    QVERIFY(w);
    w->loadCfg();
    QVERIFY(download(w, u"250"_qs, kDay).isEmpty());
    // Sent in the body, nowhere else: not in the settings rows, the window's record, the event
    // log or the server's log of statements.
    QVERIFY(requests().last()[u"body"_qs].toString().contains(u"K&lt;&amp;&gt;12345"_qs));
    QCOMPARE(scalar(u"select count(*) from postavke where array_to_string(vrednost, '|') like '%12345%'"_qs), u"0"_qs);
    QVERIFY(!TType::from(w->cfg())->get(u"Kod").text().contains(u"12345"_qs));
    if (RecordingEventLog *log = recordingEventLog())
        QVERIFY2(!log->entries().join(u'\n').contains(u"12345"_qs), qPrintable(log->entries().join(u'\n')));
    QFile serverLog(qEnvironmentVariable("ZPV_PGDATA") + u"/server.log"_qs);
    if (serverLog.open(QIODevice::ReadOnly))
        QVERIFY(!serverLog.readAll().contains("K<&>12345"));
}

void tst_Dis::attacksAreRefused()
{
    std::shared_ptr<TPostGre> super = m_db.connectAsSuperuser();
    QVERIFY(super);
    const ExecOutcome out = super->exec(QStringLiteral(
        "insert into root.postavke (sifra, pripada, naziv, vrednost, status) values "
        "('soapsvc.dis.002', 'soapsvc.dis', 'Za 002', array['TAJNA0002', '000002'], true);"
        "insert into root.inp_dis_stav (kid, dokid, datum, sifra) values ('002', '250001000088', '2014-02-03', 'X');"
        "insert into root.inp_dis (kid, dokid, datum) values ('002', '250001000088', '2014-02-03');"),
                                        false);
    QVERIFY2(out.ok, qPrintable(out.message));
    const QStringList faults = runServerAttacks(m_db, attacks());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void tst_Dis::screenshot()
{
    const QString b1 = barcodeOf(u"000001"_qs);
    m_service.put(u"shot.xml"_qs,
                  envelope(racun(u"250001000301"_qs, u"S1"_qs, u"Čokolada za kuvanje 200g"_qs, b1, u"61"_qs, 20, 24, 145.5, 5)
                           + racun(u"250001000301"_qs, u"S2"_qs, u"Šećer kristal 1kg"_qs, u"0000000000000"_qs, u"62"_qs, 10, 50, 89.9, 0)
                           + racun(u"250001000301"_qs, u"S3"_qs, u"Đus narandža 1l"_qs, u"0000000000001"_qs, u"61"_qs, 20, 12, 129, 3)
                           + racun(u"250001000302"_qs, u"S4"_qs, u"Žitarice 375g"_qs, u"0000000000002"_qs, u"61"_qs, 20, 10, 310, 0)));
    useService(u"shot"_qs);
    TInpDis *w = open();
    QVERIFY(w);
    w->loadCfg();
    const QDate today = QDate::currentDate();
    QVERIFY(download(w, u"250"_qs, today).isEmpty());
    m_modal.answer(2);
    w->lnkLnk();
    m_modal.take();
    saveScreenshot(w, u"prenix_dis"_qs);
}

QTEST_MAIN(tst_Dis)
#include "tst_dis.moc"
