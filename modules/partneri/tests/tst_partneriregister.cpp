// The partner register on the demo database, opened as its menu row opens it and driven as a
// user drives it: searches, entering, correcting and deleting partners and their contacts,
// accounts and units, printing and the actions of the partner menu.
#include "modules/partneri/partnerirules.h"
#include "modules/partneri/tpartneri.h"
#include "modules/sifarnik/partycheck.h"
#include "modules/sifarnik/testsupport/dialogdriver.h"

#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui2/tdialogedit.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "platform/settingsstore.h"
#include "platform/sqltext.h"

#include "gui/testsupport/windowtest.h"
#include <QAbstractItemModelTester>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QFile>
#include <QAction>
#include <QTest>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::partneri;
using modina2::TDialogEdit;
using namespace zpv::test::recorddialog;

namespace {

int serverCount(const QString &sql)
{
    return test::scalar(sql).toInt();
}

QStringList cursorColumn(TPgTable *t, const QString &column)
{
    QStringList out;
    for (int row = 1; row <= t->rowCount(); ++row)
        out << t->cell(row, t->colPos(column)).text().trimmed();
    return out;
}

bool markRow(TPgTable *t, TDsBrowse *grid, const QString &column, const QString &value)
{
    for (int row = 1; row <= t->rowCount(); ++row) {
        if (t->cell(row, t->colPos(column)).text().trimmed() == value) {
            grid->view()->setFocus();
            grid->view()->setCurrentIndex(grid->model()->index(row - 1, 0));
            return t->recNo() == row;
        }
    }
    return false;
}

// A page server on 127.0.0.1 that answers every request with one small page and keeps the
// request lines it got.
class PageServer : public QTcpServer
{
public:
    PageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    m_buffer += s->readAll();
                    if (!m_buffer.contains("\r\n\r\n"))
                        return;
                    requests << QString::fromLatin1(m_buffer.left(m_buffer.indexOf("\r\n")));
                    m_buffer.clear();
                    s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<p>PIB</p>");
                    s->disconnectFromHost();
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QStringList requests;

private:
    QByteArray m_buffer;
};

// Opens an address as a browser would fetch it; the page's text.
QString fetch(const QString &address)
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(address)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    QString page = QString::fromUtf8(reply->readAll());
    reply->deleteLater();
    return page;
}

} // namespace

class tst_PartneriRegister : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void demoTaxNumbersPassTheCheck();
    void menuRowOpensOneWindow();
    void search_data();
    void search();
    void listKeepsTheSerbianOrder();
    void partnerEnteredCorrectedDeleted();
    void deleteRefusedWhileDocumentsNameThePartner();
    void unchosenKindIsRefused();
    void refusedPartnerIsSaid_data();
    void refusedPartnerIsSaid();
    void blankNameRefusedByTheServer();
    void badNumberRefusedThroughTheRegistersWrite();
    void exhaustedCodesAreReported();
    void sideListsRoundTrip();
    void printNamesTheMissingLibraryOrOpensTheReport();
    void printListsWhatTheSearchFinds_data();
    void printListsWhatTheSearchFinds();
    void webActions();
    void lookUpReachesALocalPage();
    void screenshots();

private:
    TPartneri *openRegister();
    void search(const QString &text);

    test::TestDatabase m_db;
    ScriptedModalService m_modal;
    std::unique_ptr<SettingsStore> m_store;
    QPointer<TPartneri> m_window;
};

void tst_PartneriRegister::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(test::TestSession::as(QStringLiteral("ADMIN")), QString());
}

// The demo's firms and partners carry tax numbers the partner form accepts: a firm's nine
// digits with their check digit, a person's personal number (or none).
void tst_PartneriRegister::demoTaxNumbersPassTheCheck()
{
    const QString rows = test::scalar(
        "select string_agg(e || ':' || sifra || ':' || coalesce(btrim(pib), '') || ':' || tip, '|' order by e, sifra) from ("
        "select 'K' as e, sifra::text, pib, 'P' as tip from klijenti union all "
        "select 'P', sifra::text, pib, coalesce(tip, 'P') from partneri) q");
    QVERIFY(rows.count(u'|') >= 20);
    QStringList refused;
    for (const QString &row : rows.split(u'|', Qt::SkipEmptyParts)) {
        const QStringList f = row.split(u':');
        const bool person = f.value(3).trimmed() == u"F" || f.value(3).trimmed() == u"R";
        const QString pib = f.value(2);
        if (!(sifarnik::pibValid(pib) || (person && (pib.isEmpty() || sifarnik::jmbgValid(pib)))))
            refused << row;
    }
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u", ")));
}

void tst_PartneriRegister::init()
{
    test::startScript(m_modal);
    m_store = makeMemorySettingsStore();
    setSettingsStore(m_store.get());
}

void tst_PartneriRegister::cleanup()
{
    test::finishCase(m_modal);
    setSettingsStore(nullptr);
}

// Opens the register the way the menu row "Šifarnik partnera" does.
TPartneri *tst_PartneriRegister::openRegister()
{
    const ResultPtr row = resultSet("select lib, interfejs from meniji where "
                                    "naziv='Šifarnik partnera' and tip='D';");
    if (!row || !row->exist())
        qFatal("no menu row");
    const QString lib = row->fieldGet(Value("lib")).text().trimmed();
    const QString fn = row->fieldGet(Value("interfejs")).text().trimmed();
    PGCLOSE(row);
    TPartneri *found = test::openByName<TPartneri>(lib, fn, QStringLiteral("TPartneri"));
    m_window = found;
    if (found) {
        new QAbstractItemModelTester(found->partnerGrid()->model(),
                                     QAbstractItemModelTester::FailureReportingMode::QtTest, found);
        if (!QTest::qWaitForWindowExposed(found))
            qWarning("the register is not shown");
    }
    return found;
}

void tst_PartneriRegister::search(const QString &text)
{
    gui::TEditString *field = m_window->searchField();
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    keys(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void tst_PartneriRegister::menuRowOpensOneWindow()
{
    TPartneri *w = openRegister();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Partneri - Sifarnik"));
    // Nothing is read until a search; the kind list offers every kind first.
    QCOMPARE(w->partners()->rowCount(), 0);
    QCOMPARE(w->contacts()->rowCount(), 0);
    QCOMPARE(w->accounts()->rowCount(), 0);
    QCOMPARE(w->units()->rowCount(), 0);
    QVERIFY(w->kindList());
    QCOMPARE(w->kindList()->currentText(), QString("* Svi tipovi"));
    QCOMPARE(w->kindList()->count(), 5);
    QCOMPARE(w->partnerMenu()->actions().size(), 22);
    QCOMPARE(w->contactMenu()->actions().size(), 2);
    // A second call only focuses the open window.
    QCOMPARE(openRegister(), w);
    int registers = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        registers += qobject_cast<TPartneri *>(top) != nullptr;
    QCOMPARE(registers, 1);
    // Growing the window gives the partner list the height and the lists the width; the
    // account list keeps its size.
    const QSize grid = w->partnerGrid()->size();
    const QSize accounts = w->accountGrid()->size();
    w->resize(w->width() + 100, w->height() + 50);
    QCoreApplication::processEvents();
    QCOMPARE(w->partnerGrid()->size(), grid + QSize(100, 50));
    QCOMPARE(w->accountGrid()->size(), accounts);
    QCOMPARE(w->unitGrid()->width(), 388 + 100);
}

void tst_PartneriRegister::search_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    const QStringList none;
    QTest::newRow("part of a name, no accents") << "" << "cacak" << QStringList{"00103"};
    QTest::newRow("accents and capitals") << "" << "ČAČAK" << QStringList{"00103"};
    QTest::newRow("inner part") << "" << "umadij" << QStringList{"00101"};
    QTest::newRow("tax number") << "" << "534640971" << QStringList{"00101"};
    QTest::newRow("registration number") << "" << "18101119" << QStringList{"00102"};
    QTest::newRow("code") << "" << "00105" << QStringList{"00105"};
    QTest::newRow("web address") << "" << "https://nis-pivo.rs" << QStringList{"00105"};
    QTest::newRow("percent is a character") << "" << "100%" << QStringList{"00012"};
    QTest::newRow("percent alone") << "" << "%" << QStringList{"00012"};
    QTest::newRow("underscore is a character") << "" << "i_B" << QStringList{"00014"};
    QTest::newRow("quote") << "" << "O'Brien" << QStringList{"00013"};
    QTest::newRow("typographic quotes") << "" << "„Đule“" << QStringList{"00111"};
    QTest::newRow("statement text finds nothing")
        << "" << "x'); delete from partneri; --" << none;
    QTest::newRow("placeholder text finds nothing") << "" << "$TIP @FILTER #OID" << none;
    QTest::newRow("backslash finds nothing") << "" << "\\" << none;
    QTest::newRow("a kind, empty text") << "R" << "" << QStringList{"00107", "00112", "00113", "00114"};
    QTest::newRow("a kind and a name") << "P" << "petar" << none;
}

void tst_PartneriRegister::search()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    TPartneri *w = openRegister();
    QVERIFY(w);
    if (!kind.isEmpty())
        w->kindList()->setData(Value(kind), false);
    search(typed);
    QStringList found = cursorColumn(w->partners(), "sifra");
    found.sort();
    QCOMPARE(found, codes);
    QCOMPARE(w->partnerGrid()->model()->rowCount(), codes.size());
    QCOMPARE(serverCount("select count(*) from partneri;"), 22);
}

// The list is ordered by a sort key on the server; the order is still the Serbian alphabet's:
// č and ć after c, dž and đ after d, lj after l, nj after n, š after s, ž after z, case second.
void tst_PartneriRegister::listKeepsTheSerbianOrder()
{
    const QStringList expected = {"Celje", "Cvijić", "Čačak", "čelik", "Ćuprija", "Dunav", "Džep",
                                  "Đurđevo", "Lazar", "Ljig", "Novi", "Njegoš", "Sava", "Šabac",
                                  "Zemun", "Žabari"};
    QStringList rows;
    for (int i = 0; i < expected.size(); ++i)
        rows << QStringLiteral("('S%1', '%2', 'P')").arg(i, 4, 10, QChar(u'0')).arg(expected.at(expected.size() - 1 - i));
    // The key is stored with the name: a renamed partner moves to its new name's place.
    rows.replaceInStrings(u"'Čačak'"_qs, u"'Ždrelo'"_qs);
    QVERIFY(exec(QStringLiteral("insert into partneri (sifra, naziv, tip) values ") +
                 rows.join(u',') + u';'));
    QVERIFY(exec("update partneri set naziv='Čačak' where naziv='Ždrelo';"));
    TPartneri *w = openRegister();
    QVERIFY(w);
    search(QString());
    const QStringList codes = cursorColumn(w->partners(), "sifra");
    const QStringList names = cursorColumn(w->partners(), "naziv");
    QStringList ours;
    for (int i = 0; i < codes.size(); ++i)
        if (codes.at(i).startsWith(u'S'))
            ours << names.at(i).trimmed();
    QVERIFY(exec("delete from partneri where sifra like 'S%';"));
    QCOMPARE(ours, expected);
}

void tst_PartneriRegister::partnerEnteredCorrectedDeleted()
{
    TPartneri *w = openRegister();
    QVERIFY(w);
    // Enter in the list opens the empty partner dialog.
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), QString("Partneri - Unos"));
        QCOMPARE(combo(dlg, "arrTip")->currentText(), QString("P Pravno lice / Preduzetnik"));
        QCOMPARE(combo(dlg, "arrPdv_Zona")->currentText(), QString("0-Srbija"));
        QCOMPARE(combo(dlg, "arrPdv_Obv")->currentText(), QString("Da"));
        type(dlg, "strNaziv", "Žarković i sinovi");
        type(dlg, "strMesto", "Užice");
        type(dlg, "strPib", "1011a34702b"); // letters are refused by the field
        type(dlg, "strMb", "17543210");
        choose(dlg, "qryOpstina", "Čačak");
        dlg->okButton()->click();
    });
    QTest::keyClick(w->partnerGrid()->view(), Qt::Key_Return);
    QCOMPARE(w->partners()->rowCount(), 1);
    const QString code = cursorColumn(w->partners(), "sifra").value(0);
    QCOMPARE(code.size(), 5);
    QCOMPARE(test::scalar("select pib from partneri where sifra=" + zpv::sql::literal(Value(code))),
             QString("101134702"));
    QCOMPARE(test::scalar("select opstina from partneri where sifra=" + zpv::sql::literal(Value(code))),
             test::scalar("select spp from adr_opstine where drzava='688' and naziv='Čačak';"));
    QCOMPARE(test::scalar("select tip||pdv_zona||pdv_obv from partneri where sifra="
                         + zpv::sql::literal(Value(code))), QString("P0D"));
    // Searching without accents finds it; Insert corrects it.
    search("zarkovic");
    QCOMPARE(cursorColumn(w->partners(), "sifra"), QStringList{code});
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), QString("Partneri - Ispravka"));
        QCOMPARE(edit(dlg, "strNaziv")->text().trimmed(), QString("Žarković i sinovi"));
        type(dlg, "strNaziv", "Žarković d.o.o.");
        choose(dlg, "arrTip", "F");
        dlg->okButton()->click();
    });
    QTest::keyClick(w->partnerGrid()->view(), Qt::Key_Insert);
    QCOMPARE(cursorColumn(w->partners(), "naziv"), QStringList{"Žarković d.o.o."});
    QCOMPARE(cursorColumn(w->partners(), "t"), QStringList{"F"});
    // A cancelled correction writes nothing.
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        type(dlg, "strNaziv", "Ne upisuje se");
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    QTest::keyClick(w->partnerGrid()->view(), Qt::Key_Insert);
    QCOMPARE(cursorColumn(w->partners(), "naziv"), QStringList{"Žarković d.o.o."});
    // Delete asks; "Ne" keeps the partner, "Da" deletes it.
    m_modal.answer(1);
    QTest::keyClick(w->partnerGrid()->view(), Qt::Key_Delete);
    QCOMPARE(m_modal.seen().last().text, "Obrisati partnera [" + code + "] Žarković d.o.o. ?");
    QCOMPARE(w->partners()->rowCount(), 1);
    m_modal.answer(2);
    QTest::keyClick(w->partnerGrid()->view(), Qt::Key_Delete);
    QCOMPARE(w->partners()->rowCount(), 0);
    QCOMPARE(serverCount("select count(*) from partneri where sifra=" + zpv::sql::literal(Value(code))), 0);
    // The next partner gets another code from the sequence.
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        type(dlg, "strNaziv", "Drugi");
        type(dlg, "strPib", "629923129");
        dlg->okButton()->click();
    });
    w->parAdd();
    QVERIFY(cursorColumn(w->partners(), "sifra").value(0) > code);
}

void tst_PartneriRegister::deleteRefusedWhileDocumentsNameThePartner()
{
    TPartneri *w = openRegister();
    QVERIFY(w);
    // 00103 is named by a purchase document; 00102 by none: its side rows go with it.
    search("00103");
    m_modal.answer(2);
    m_modal.answer(1);
    w->parDel();
    QVERIFY2(m_modal.seen().last().text.contains("postoje dokumenti"),
             qPrintable(m_modal.seen().last().text));
    QCOMPARE(serverCount("select count(*) from partneri where sifra='00103';"), 1);
    QCOMPARE(serverCount("select count(*) from kontakti where entitet='P' and id='00103';"), 1);
    QCOMPARE(w->partners()->rowCount(), 1);

    search("00102");
    QCOMPARE(w->contacts()->rowCount(), 1);
    QCOMPARE(w->accounts()->rowCount(), 1);
    QCOMPARE(w->units()->rowCount(), 1);
    m_modal.answer(2);
    w->parDel();
    QCOMPARE(serverCount("select count(*) from partneri where sifra='00102';"), 0);
    for (const char *table : {"kontakti", "tekuci", "oj"})
        QCOMPARE(serverCount(QString("select count(*) from %1 where entitet='P' and id='00102';")
                                 .arg(table)),
                 0);
    QCOMPARE(serverCount("select count(*) from partneri_uslovi where partner='00102';"), 0);
    QCOMPARE(w->contacts()->rowCount(), 0);
}

void tst_PartneriRegister::unchosenKindIsRefused()
{
    // An installation whose kinds lack "P": a new partner starts with no kind chosen.
    QVERIFY(exec("update partneri_tip set sifra='L' where sifra='P';"));
    TPartneri *w = openRegister();
    QVERIFY(w);
    m_modal.act([this](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        type(dlg, "strNaziv", "Bez tipa");
        // "Ok" is refused with a box naming the list; the run goes on with the entries kept.
        dlg->okButton()->click();
        QCOMPARE(m_modal.seen().size(), 2);
        QCOMPARE(m_modal.seen().at(1).text, QString("Izaberite: Tip."));
        QVERIFY(dlg->isModal());
        QCOMPARE(edit(dlg, "strNaziv")->text().trimmed(), QString("Bez tipa"));
        // Enter on "Ok" is refused alike.
        dlg->okButton()->setFocus();
        QTest::keyClick(dlg->okButton(), Qt::Key_Return);
        QCOMPARE(m_modal.seen().size(), 3);
        choose(dlg, "arrTip", "F");
        dlg->okButton()->click();
    });
    m_modal.answer(1);
    m_modal.answer(1);
    w->parAdd();
    QCOMPARE(cursorColumn(w->partners(), "naziv"), QStringList{"Bez tipa"});
    QCOMPARE(cursorColumn(w->partners(), "t"), QStringList{"F"});
    QVERIFY(exec("update partneri_tip set sifra='P' where sifra='L';"));
}

void tst_PartneriRegister::refusedPartnerIsSaid_data()
{
    QTest::addColumn<QString>("naziv");
    QTest::addColumn<QString>("pib");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("mended"); // the PIB that lets it through, or the name
    QTest::newRow("empty name") << "" << "534640971" << "Naziv partnera nije zadat." << "Novi naziv";
    QTest::newRow("empty tax number") << "Bez pib-a" << "" << "Pib partnera nije zadat." << "629923129";
    QTest::newRow("check digit") << "Pogrešan pib" << "123456789"
                                 << "Pib 123456789 nije ispravan: kontrolna cifra se ne slaže."
                                 << "197222337";
}

// A legal person without a name or without a valid tax number is refused with the reason; the
// entries stay for the user to mend, and the mended partner is saved.
void tst_PartneriRegister::refusedPartnerIsSaid()
{
    QFETCH(QString, naziv);
    QFETCH(QString, pib);
    QFETCH(QString, said);
    QFETCH(QString, mended);
    const int before = serverCount("select count(*) from partneri;");
    TPartneri *w = openRegister();
    QVERIFY(w);
    m_modal.act([&](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        type(dlg, "strNaziv", naziv);
        type(dlg, "strPib", pib);
        m_modal.answer(1);
        dlg->okButton()->click();
        QCOMPARE(m_modal.seen().size(), 2);
        QCOMPARE(m_modal.seen().at(1).text, said);
        QCOMPARE(serverCount("select count(*) from partneri;"), before);
        QCOMPARE(edit(dlg, "strPib")->text().trimmed(), pib);
        // Enter on "Ok" is refused alike.
        m_modal.answer(1);
        dlg->okButton()->setFocus();
        QTest::keyClick(dlg->okButton(), Qt::Key_Return);
        QCOMPARE(m_modal.seen().size(), 3);
        type(dlg, naziv.isEmpty() ? "strNaziv" : "strPib", mended);
        dlg->okButton()->click();
    });
    w->parAdd();
    QCOMPARE(serverCount("select count(*) from partneri;"), before + 1);
    const QString saved = naziv.isEmpty() ? mended : naziv;
    QCOMPARE(test::scalar("select count(*) from partneri where naziv=" + zpv::sql::literal(Value(saved))),
             QString("1"));
    QVERIFY(exec("delete from partneri where naziv=" + zpv::sql::literal(Value(saved)) + ";"));
}

// Whoever writes the register, the server keeps a partner from losing its name.
void tst_PartneriRegister::blankNameRefusedByTheServer()
{
    const int before = serverCount("select count(*) from partneri;");
    for (const char *sql : {"insert into partneri (naziv, pib) values ('  ', '534640971');",
                            "insert into partneri (pib) values ('534640971');",
                            "update partneri set naziv='' where sifra='00101';"}) {
        const auto r = defaultConnection()->query(QString::fromLatin1(sql));
        QVERIFY2(!r, sql);
        QVERIFY2(r.error().message.contains("Naziv partnera nije zadat."), qPrintable(r.error().message));
    }
    QCOMPARE(serverCount("select count(*) from partneri;"), before);
    QCOMPARE(test::scalar("select naziv from partneri where sifra='00101'").trimmed(), QString("Šumadija promet"));
}

// The register's own write (the cursor's insert the form's "Ok" leads to), given a number the
// form would refuse: the server refuses it in the form's words, in one box, and keeps nothing;
// the same partner with the right check digit (101000018, worked by MOD 11,10) is stored.
void tst_PartneriRegister::badNumberRefusedThroughTheRegistersWrite()
{
    TPartneri *w = openRegister();
    QVERIFY(w);
    const int before = serverCount("select count(*) from partneri;");
    const auto record = [](const char *pib, const char *mb) {
        Value rec = TType::newObject();
        TType::from(rec)->set(u"Naziv", Value("Broj sa servera"));
        TType::from(rec)->set(u"Pib", Value(pib));
        TType::from(rec)->set(u"Mb", Value(mb));
        TType::from(rec)->set(u"Tip", Value("P"));
        TType::from(rec)->set(u"Pdv_Zona", Value("0"));
        return rec;
    };
    struct Case
    {
        const char *pib;
        const char *mb;
        const char *said;
    };
    for (const Case &c :
         {Case{"101000019", "", "Pib 101000019 nije ispravan: kontrolna cifra se ne slaže."},
          Case{"101000018", "12345678",
               "Matični broj 12345678 nije ispravan: kontrolna cifra se ne slaže."}}) {
        const qsizetype seen = m_modal.seen().size();
        m_modal.answer(1);
        QVERIFY(!w->partners()->append(record(c.pib, c.mb)));
        QCOMPARE(m_modal.seen().size(), seen + 1);
        QVERIFY2(m_modal.seen().last().text.contains(QString::fromUtf8(c.said)) &&
                     !m_modal.seen().last().text.contains(u"CONTEXT"),
                 qPrintable(m_modal.seen().last().text));
        QCOMPARE(serverCount("select count(*) from partneri;"), before);
    }
    QVERIFY(w->partners()->append(record("101000018", "12345674")));
    QCOMPARE(test::scalar("select pib || '/' || mb from partneri where naziv='Broj sa servera'")
                 .remove(u' '),
             QString("101000018/12345674"));
    QVERIFY(exec("delete from partneri where naziv='Broj sa servera';"));
}

void tst_PartneriRegister::exhaustedCodesAreReported()
{
    // Past 99999 a five-character code cannot be formed: the insert fails with the server's
    // reason (no code is cut to one already taken).
    // The workstation role takes numbers only; the superuser moves the sequence.
    const auto super = m_db.connectAsSuperuser();
    QVERIFY(super && super->exec(QStringLiteral("select setval('root.partneri_sifra_seq', 99999);")).ok);
    TPartneri *w = openRegister();
    QVERIFY(w);
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        type(dlg, "strNaziv", "Previše");
        type(dlg, "strPib", "534640971");
        dlg->okButton()->click();
    });
    m_modal.answer(1); // the database layer's box
    m_modal.answer(1); // the register's own
    w->parAdd();
    QCOMPARE(m_modal.seen().size(), 3);
    QVERIFY2(m_modal.seen().at(1).text.contains("Nema više slobodnih šifara"),
             qPrintable(m_modal.seen().at(1).text));
    QCOMPARE(m_modal.seen().at(2).text, QString("Neuspeo pokusaj unosa Partnera."));
    QCOMPARE(serverCount("select count(*) from partneri where naziv='Previše';"), 0);
    QVERIFY(super->exec(QStringLiteral("select setval('root.partneri_sifra_seq', 1000);")).ok);
}

void tst_PartneriRegister::sideListsRoundTrip()
{
    TPartneri *w = openRegister();
    QVERIFY(w);
    search("niska pivara");
    QCOMPARE(cursorColumn(w->partners(), "sifra"), QStringList{"00105"});
    QCOMPARE(w->contacts()->rowCount(), 0);

    // A contact: added with Enter, corrected with Insert, deleted with Delete.
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), QString("Kontakt - Unos"));
        type(dlg, "strNaziv", "Nenad Stojković");
        type(dlg, "strMail", "nenad@nis-pivo.rs");
        type(dlg, "strFunkcija", "Direktor");
        dlg->okButton()->click();
    });
    QTest::keyClick(w->contactGrid()->view(), Qt::Key_Return);
    QCOMPARE(cursorColumn(w->contacts(), "sifra"), QStringList{"001"});
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(edit(dlg, "strMail")->text().trimmed(), QString("nenad@nis-pivo.rs"));
        type(dlg, "strSluzba", "Uprava");
        dlg->okButton()->click();
    });
    QTest::keyClick(w->contactGrid()->view(), Qt::Key_Insert);
    QCOMPARE(cursorColumn(w->contacts(), "sluzba"), QStringList{"Uprava"});
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        type(dlg, "strNaziv", "Milan Ilić");
        dlg->okButton()->click();
    });
    w->konAdd();
    QCOMPARE(cursorColumn(w->contacts(), "sifra"), (QStringList{"001", "002"}));
    QVERIFY(markRow(w->contacts(), w->contactGrid(), "sifra", "001"));
    m_modal.answer(2);
    QTest::keyClick(w->contactGrid()->view(), Qt::Key_Delete);
    QCOMPARE(m_modal.seen().last().text, QString("Obrisati kontakt [001] Nenad Stojković ?"));
    QCOMPARE(cursorColumn(w->contacts(), "sifra"), QStringList{"002"});

    // An account: the bank fills the bank part, leaving the account part asks for the
    // control digits.
    const QString dinar = test::scalar("select sifra||' '||naziv from valute where sifra='RSD';");
    QVERIFY(dinar.startsWith("RSD "));
    m_modal.act([dinar](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), QString("Tekuci racun - Unos"));
        QCOMPARE(combo(dlg, "qryCsd")->currentText(), dinar);
        QCOMPARE(edit(dlg, "strDKonto")->text().trimmed(), QString("43500"));
        QCOMPARE(edit(dlg, "strPKonto")->text().trimmed(), QString("20400"));
        choose(dlg, "qryBan", "205");
        QTest::keyClick(combo(dlg, "qryBan"), Qt::Key_Tab);
        QCOMPARE(edit(dlg, "strRnBanka")->text(), QString("205"));
        type(dlg, "strRnRacun", "12345");
        dlg->okButton()->click();
    });
    QTest::keyClick(w->accountGrid()->view(), Qt::Key_Return);
    const QString digits = test::scalar("select modul97('2050000000012345')::char(2);");
    QCOMPARE(cursorColumn(w->accounts(), "tekuci"), QStringList{"205-12345-" + digits});
    QCOMPARE(test::scalar("select banka||csd||dkonto||pkonto from tekuci where entitet='P' and id='00105';"), QString("205RSD4350020400"));

    // A second one: the bank part chooses the bank of its digits; control digits typed over
    // are refused until they are the number's own.
    const qsizetype seen = m_modal.seen().size();
    m_modal.act([this](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        const auto clickOk = [dlg] {
            QTest::mouseClick(dlg->windowHandle(), Qt::LeftButton, {},
                              dlg->okButton()->mapTo(dlg, dlg->okButton()->rect().center()));
        };
        type(dlg, "strRnBanka", "160");
        QCOMPARE(combo(dlg, "qryBan")->currentText().left(4), QString("160 "));
        type(dlg, "strRnBanka", "205");
        QCOMPARE(combo(dlg, "qryBan")->currentText().left(4), QString("205 "));
        type(dlg, "strRnRacun", "987654");
        QCOMPARE(edit(dlg, "strRnKb")->text(), QString("88"));
        type(dlg, "strRnKb", "89");
        m_modal.answer(1);
        clickOk();
        type(dlg, "strRnKb", "88");
        clickOk();
    });
    QTest::keyClick(w->accountGrid()->view(), Qt::Key_Return);
    QCOMPARE(m_modal.seen().size(), seen + 2);
    QCOMPARE(m_modal.seen().at(seen + 1).text,
             QString("Neispravan kontrolni broj računa 205-987654-89 (treba 88)."));
    QCOMPARE(test::scalar(
                 "select string_agg(banka||'-'||btrim(rn_racun)||'-'||rn_kb, ',' order by sifra) "
                 "from tekuci where entitet='P' and id='00105';"),
             QString("205-12345-" + digits + ",205-987654-88"));

    // A unit: added and corrected.
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        type(dlg, "strNaziv", "Pogon Palilula");
        type(dlg, "strMesto", "Niš");
        dlg->okButton()->click();
    });
    QTest::keyClick(w->unitGrid()->view(), Qt::Key_Return);
    m_modal.act([](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCOMPARE(dlg->windowTitle(), QString("O.J. - Ispravka"));
        type(dlg, "strAdresa", "Bulevar Nemanjića 2");
        dlg->okButton()->click();
    });
    QTest::keyClick(w->unitGrid()->view(), Qt::Key_Insert);
    QCOMPARE(cursorColumn(w->units(), "adresa"), QStringList{"Bulevar Nemanjića 2"});
    QCOMPARE(cursorColumn(w->units(), "sifra"), QStringList{"001"});

    // Marking another partner follows it.
    search("sumadija");
    QCOMPARE(w->contacts()->rowCount(), 3);
    QCOMPARE(w->accounts()->rowCount(), 2);
    QCOMPARE(w->units()->rowCount(), 2);
}

// Without REPORT in the modules folder the print names the missing library; with it, the
// report dialog of the partner list gets the list's condition and the grid's order.
void tst_PartneriRegister::printNamesTheMissingLibraryOrOpensTheReport()
{
    TPartneri *w = openRegister();
    QVERIFY(w);
    search("a");
    QVERIFY2(!FunctionRegistry::find(u"REPORT", u"VIEWREPORT"), "REPORT was loaded before");
    {
        QTemporaryDir noModules;
        setModulesDirForTest(noModules.path());
        const auto restore = qScopeGuard([] { setModulesDirForTest(QString()); });
        m_modal.answer(1);
        w->parPrn();
    }
    QCOMPARE(m_modal.seen().size(), 1);
    QVERIFY2(m_modal.seen().last().text.contains("REPORT"), qPrintable(m_modal.seen().last().text));

    w->partnerGrid()->doSort(int(w->partnerGrid()->colNames.indexOf(QStringLiteral("naziv"))),
                             Qt::NoModifier);
    QWidget *report = openedReport([w] { w->parPrn(); });
    QVERIFY(report);
    QCOMPARE(m_modal.seen().size(), 1);
    QCOMPARE(report->windowTitle(), QString("PARTNERI/0"));
    QCOMPARE(reportCodes(report), QStringList{"PARTNERI_LISTA"});
    const Value inp = reportMember(report, u"InpType");
    const QString sort = member(inp, u"Sort").text();
    QVERIFY2(sort == u"p.naziv" || sort == u"p.naziv desc", qPrintable(sort));
    // The search's values, never its condition text: the condition is the report's own.
    QVERIFY(!TType::from(inp)->exist(u"Filter"));
    QCOMPARE(member(inp, u"Trazeno").logical(), true);
    QCOMPARE(member(inp, u"Search").text(), QString("a"));
    QVERIFY(member(inp, u"Tip").isNil());
    report->close();
}

// The print lists the partners the search found, hostile texts included (the search's own
// table), and nothing before the first search: the typed text reaches the report's condition
// only as a value.
void tst_PartneriRegister::printListsWhatTheSearchFinds_data()
{
    search_data();
    QTest::newRow("before any search") << "-" << "" << QStringList{};
}

void tst_PartneriRegister::printListsWhatTheSearchFinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    const int partners = serverCount("select count(*) from partneri;");
    TPartneri *w = openRegister();
    QVERIFY(w);
    if (kind != u"-") {
        if (!kind.isEmpty())
            w->kindList()->setData(Value(kind), false);
        search(typed);
    }
    // Earlier cases changed partners: the list shown is what the print must list.
    QStringList listed = cursorColumn(w->partners(), "sifra");
    listed.sort();
    QWidget *report = openedReport([w] { w->parPrn(); });
    QVERIFY(report);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("partneri.csv"));
    test::chooseFile(m_modal, file);
    auto *csv = report->findChild<QAction *>(QStringLiteral("CSV"));
    QVERIFY(csv);
    csv->trigger();
    report->close();
    QFile out(file);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QStringList printed;
    static const QRegularExpression code(QStringLiteral("^\"?(\\d{5})\"?[,;]"));
    for (const QString &line : QString::fromUtf8(out.readAll()).split(u'\n')) {
        if (const auto m = code.match(line.trimmed()); m.hasMatch())
            printed << m.captured(1);
    }
    printed.sort();
    QCOMPARE(printed, listed);
    QCOMPARE(serverCount("select count(*) from partneri;"), partners);
}

void tst_PartneriRegister::webActions()
{
    QVERIFY(exec("insert into postavke (sifra, naziv, sadrzaj) values "
                 "('url.pib', 'Poreska uprava - obveznici PDV-a', "
                 "'http://127.0.0.1:9/pib/$PIB'), "
                 "('url.nbstr', 'NBS - tekući računi', 'file:///etc/$PIB') "
                 "on conflict (sifra) do update set sadrzaj=excluded.sadrzaj;"));
    QStringList opened;
    setWebOpener([&](const QString &title, const QString &address, QWidget *) {
        opened << title + " | " + address;
    });
    TPartneri *w = openRegister();
    QVERIFY(w);
    search("00101");
    w->parAkcija("WPU");
    w->parAkcija("WNBSTR"); // not http or https: nothing opens
    w->parAkcija("WIS");
    w->konAkcija("WIS");
    search("00104");
    w->parAkcija("WIS"); // no address: nothing opens
    QCOMPARE(opened, (QStringList{"Poreska uprava - obveznici PDV-a | http://127.0.0.1:9/pib/534640971",
                                  "00101 Šumadija promet - Internet stranica | "
                                  "https://www.sumadija-promet.rs"}));
    // A stored address of another scheme is never opened.
    QVERIFY(exec("update partneri set web='javascript:alert(1)' where sifra='00104';"));
    search("00104");
    w->parAkcija("WIS");
    QCOMPARE(opened.size(), 2);
    setWebOpener({});
}

void tst_PartneriRegister::lookUpReachesALocalPage()
{
    PageServer server;
    QVERIFY(server.isListening());
    const QString base = QString("http://127.0.0.1:%1").arg(server.serverPort());
    QVERIFY(exec("insert into postavke (sifra, naziv, sadrzaj) values "
                 "('url.nbspn', 'NBS - prinudna naplata', " +
                 zpv::sql::literal(Value(base + "/pretraga?pib=$PIB&ponovo=$PIB")) +
                 ") on conflict (sifra) do update set sadrzaj=excluded.sadrzaj;"));
    // A hostile number stored before the server checked numbers (the installer writes it now).
    QVERIFY(
        m_db.connectAsSuperuser()
            ->exec(QStringLiteral("update root.partneri set pib='1&x=2 #' where sifra='00110';"))
            .ok);
    QStringList pages;
    setWebOpener([&](const QString &, const QString &address, QWidget *) {
        pages << fetch(address);
    });
    TPartneri *w = openRegister();
    QVERIFY(w);
    search("zlatibor");
    w->parAkcija("WNBSPN");
    setWebOpener({});
    QCOMPARE(pages, QStringList{"<p>PIB</p>"});
    // The stored tax number arrives encoded, so it cannot add parameters of its own.
    QCOMPARE(server.requests,
             QStringList{"GET /pretraga?pib=1%26x%3D2%20%23&ponovo=1%26x%3D2%20%23 HTTP/1.1"});
}

void tst_PartneriRegister::screenshots()
{
    TPartneri *w = openRegister();
    QVERIFY(w);
    search("a");
    QVERIFY(markRow(w->partners(), w->partnerGrid(), "sifra", "00101"));
    QCoreApplication::processEvents();
    test::saveScreenshot(w, QStringLiteral("partneri_register"));
    m_modal.act([&](ModalRequest &r) {
        TDialogEdit *dlg = dialogOf(r);
        QCoreApplication::processEvents();
        test::saveScreenshot(dlg, QStringLiteral("partneri_dialog"));
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    w->parUpd();
}

QTEST_MAIN(tst_PartneriRegister)
#include "tst_partneriregister.moc"
