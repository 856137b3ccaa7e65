#include "app/connectsettings.h"
#include "app/keepalive.h"
#include "app/konekcijedialog.h"
#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "app/programerrors.h"
#include "app/shell.h"
#include "app/startup.h"

#include "db/busylock.h"
#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "gui/browserservices.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "gui/icons.h"
#include "gui/kalkulator.h"
#include "gui/menuaction.h"
#include "gui/tarlistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui/timagemenu.h"
#include "platform/errorhandler.h"
#include "platform/folders.h"
#include "platform/updatehandover.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/gui/widgetmodalservice.h"
#include "platform/modalservice.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QAbstractProxyModel>
#include <QRegularExpression>
#include <QFileSystemModel>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QWindow>
#include <QThread>
#include <QTimer>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::shell;

namespace {

// Keys to a window as a keyboard sends them, one by one.
void typeKeys(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// Boxes answer with the number of the button pressed.
constexpr int kOk = 1;
constexpr int kYes = 1;
constexpr int kNo = 2;

TType *rec(const char16_t *name)
{
    return TType::from(globalVariable(QStringView(name)));
}

QStringList titles(const QList<QAction *> &actions)
{
    QStringList out;
    for (QAction *a : actions)
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

} // namespace

class tst_Shell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void addConnectionOnce_data();
    void addConnectionOnce();
    void connectionEditor();
    void connectionEditorFirms();
    void loginWithoutConnections();
    void enterInThePasswordLogsIn();
    void limitedUserLandsInHisOwnFirm();
    void qtDialogsInSerbian();
    void loginToFailingServer();
    void defaultConnectionSelects_data();
    void defaultConnectionSelects();
    void refusedLogin();
    void windowIcons();
    void goodLogin();
    void newYear();
    void afterLoginSetUp();
    void lostConnectionRestoresTheLogin();
    void loginThatCannotBeContinuedGoesBackToTheLogin();
    void menuTree();
    void menuDispatch_data();
    void menuDispatch();
    void menuExpressions_data();
    void menuExpressions();
    void menuExpressionErrorReportedOnce();
    void logoutAndLoginAgain();
    void keepAliveNeverOverlaps();
    void errorHandlerAnswers();
    void errorBoxFollowsTheError_data();
    void errorBoxFollowsTheError();
    void exitStartsOnlyTheProgramsUpdateScript();

private:
    QString entry(const QString &name = QStringLiteral("T"), const QString &port = {}) const;
    void typeLogin(const QString &user, const QString &password);

    test::TestDatabase m_db;
    std::unique_ptr<SettingsStore> m_settings = makeMemorySettingsStore();
    ScriptedModalService m_modal;
    QHash<QString, QString> m_demoExpressions; // the demo menu's "B" rows: caption -> text
};

// Logs in through the login dialog, typed as a user would.
void tst_Shell::typeLogin(const QString &user, const QString &password)
{
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TLogIn *>(r.dialog.data());
        QVERIFY(dlg);
        QTest::keyClicks(dlg->userName(), user);
        QTest::keyClicks(dlg->password(), password);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    QVERIFY(TLogIn::run());
}

QString tst_Shell::entry(const QString &name, const QString &port) const
{
    const QString host = qEnvironmentVariable("PGHOST", QStringLiteral("127.0.0.1"));
    return name + u'=' + m_db.name() + QStringLiteral("$001@") + host + u':'
           + (port.isEmpty() ? qEnvironmentVariable("PGPORT", QStringLiteral("5432")) : port);
}

void tst_Shell::initTestCase()
{
    setModulesDirForTest(ZPV_TEST_MODULES_DIR);
    // Every library the program links registered its names when it was loaded.
    QVERIFY2(FunctionRegistry::clashes().isEmpty(), qPrintable(FunctionRegistry::clashes().join(u'\n')));
    appSys();
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    setSettingsStore(m_settings.get());
    setModalService(&m_modal);
    m_settings->write(applicationKey(QStringLiteral("Database")), QStringLiteral("User"), m_db.role());
    {
        const ExecOutcome demo = m_db.connection()->exec(
            QStringLiteral("select naziv, interfejs from root.meniji where tip='B';"));
        QVERIFY2(demo.ok && demo.result, qPrintable(demo.message));
        for (int row = 1; row <= demo.result->rows(); ++row)
            m_demoExpressions.insert(demo.result->fieldGet(Value("naziv"), row).text().trimmed(),
                                     demo.result->fieldGet(Value("interfejs"), row).text());
    }
    // Rows the menu tests read: a submenu from a "D" parent, a hidden subtree, an inactive row,
    // a separator in the bar, an unknown kind and rows of equal order.
    const ExecOutcome out = m_db.connection()->exec(QStringLiteral(
        "delete from root.meniji;"
        "insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista, status) values"
        " (1, ' ~Datoteka  ', 0, 1, 'M', '', '', '', true),"
        " (2, 'Crta', 0, 2, 'S', '', '', '', true),"
        " (3, 'Test', 0, 3, 'D', 'zpvtestmod', 'ADD', '', true),"
        " (31, 'Echo', 3, 1, 'D', 'zpvtestmod.dll ', ' ECHOARGS ', ' \"U\", 2 ', true),"
        " (32, '', 3, 2, 'S', '', '', '', true),"
        " (33, 'Nema biblioteke', 3, 3, 'D', 'nosuchlib', 'X', '', true),"
        " (34, 'Los', 3, 4, 'D', 'a\"b', 'X', '', true),"
        " (35, 'Nepoznato', 3, 5, 'Q', '', '', '', true),"
        " (36, 'Izraz', 3, 6, 'B', '', ' NOSUCHFN() ', '', true),"
        " (37, 'Los izraz', 3, 7, 'B', '', 'SysApp:App:SetInfo(', '', true),"
        " (4, 'Sakriveno', 0, 4, 'M', '', '', '', true),"
        " (41, 'Ispod', 4, 1, 'M', '', '', '', true),"
        " (5, 'Neaktivno', 0, 5, 'M', '', '', '', false),"
        " (6, 'Isti red A', 0, 6, 'M', '', '', '', true),"
        " (7, 'Isti red B', 0, 6, 'M', '', '', '', true);"
        "insert into root.korisnik_grupa_meni (grupa, meni, status) values ('001', 4, false);"));
    QVERIFY2(out.ok, qPrintable(out.message));
}

void tst_Shell::init()
{
    m_modal = ScriptedModalService();
    m_settings->write(applicationKey(), QStringLiteral("Connections"), entry());
    m_settings->write(applicationKey(), QStringLiteral("DefConnection"), QString());
}

void tst_Shell::cleanup()
{
    QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(u'\n')));
    QCOMPARE(m_modal.pending(), 0);
}

void tst_Shell::addConnectionOnce_data()
{
    QTest::addColumn<QString>("before");     // "Connections" before
    QTest::addColumn<QString>("userBefore"); // "Database\User" before
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("userAfter");
    const QString demo = QStringLiteral("Demo=zpv_demo$001@127.0.0.1:55432");
    QTest::newRow("first run") << "" << "" << demo << true << demo << "zpv";
    QTest::newRow("already there") << demo << "zpv" << demo << true << demo << "zpv";
    QTest::newRow("appended, own user kept")
        << "A=a$1@h:1" << "knjigovodja" << demo << true << "A=a$1@h:1;" + demo << "knjigovodja";
    QTest::newRow("no port") << "" << "" << "Demo=zpv$001@host" << false << "" << "";
    QTest::newRow("two entries") << "" << "" << demo + ";B=b$1@h:1" << false << "" << "";
    QTest::newRow("separator in a field") << "" << "" << demo + ":1" << false << "" << "";
}

void tst_Shell::addConnectionOnce()
{
    QFETCH(QString, before);
    QFETCH(QString, userBefore);
    QFETCH(QString, entry);
    QFETCH(bool, ok);
    QFETCH(QString, after);
    QFETCH(QString, userAfter);
    auto store = makeMemorySettingsStore();
    setSettingsStore(store.get());
    store->write(applicationKey(), QStringLiteral("Connections"), before);
    store->write(applicationKey(QStringLiteral("Database")), QStringLiteral("User"), userBefore);
    const Result<bool> r = addConnection(entry, QStringLiteral("zpv"));
    setSettingsStore(m_settings.get());
    QCOMPARE(r.ok(), ok);
    if (ok)
        QCOMPARE(r.value(), before != after || userBefore != userAfter);
    QCOMPARE(store->read(applicationKey(), QStringLiteral("Connections")), after);
    QCOMPARE(store->read(applicationKey(QStringLiteral("Database")), QStringLiteral("User")), userAfter);
}

void tst_Shell::connectionEditor()
{
    const QString a = QStringLiteral("A=a$1@h:1");
    const QString b = QStringLiteral("B=b$2@g:2");
    m_settings->write(applicationKey(), QStringLiteral("Connections"), a + u';' + b);
    m_settings->write(applicationKey(), QStringLiteral("DefConnection"), a);
    m_settings->write(applicationKey(), QStringLiteral("Language"), QStringLiteral("ENG"));
    auto texts = [](QListWidget *list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    };
    {
        TKonekcije dlg;
        QCOMPARE(texts(dlg.list()), (QStringList{a, b}));
        QCOMPARE(dlg.jezik()->getData().text(), QStringLiteral("ENG"));
        QCOMPARE(dlg.baza()->count(), 0);

        // Nothing typed: refused, but server and port show their defaults.
        m_modal.answer(kOk);
        dlg.add();
        QCOMPARE(m_modal.seen().last().text, QStringLiteral("Naziv nije zadat."));
        QCOMPARE(dlg.list()->count(), 2);
        QCOMPARE(dlg.server()->text(), QStringLiteral("localhost"));
        QCOMPARE(dlg.kanal()->text(), QStringLiteral("5432"));

        // A name alone takes every default; the add icon runs the same action.
        dlg.naziv()->setText(QStringLiteral("C"));
        QTest::mouseClick(dlg.icons().at(0), Qt::LeftButton);
        const QString c = QStringLiteral("C=zpv$001@localhost:5432");
        QCOMPARE(texts(dlg.list()), (QStringList{a, b, c}));
        QCOMPARE(dlg.list()->currentRow(), 2);
        dlg.down(); // already last
        QCOMPARE(texts(dlg.list()), (QStringList{a, b, c}));
        dlg.up();
        QCOMPARE(texts(dlg.list()), (QStringList{a, c, b}));
        QCOMPARE(dlg.list()->currentRow(), 1);

        // Taking an entry into the fields, then replacing it unchanged writes the same text.
        dlg.list()->setCurrentRow(0);
        dlg.onLstClick();
        QCOMPARE(dlg.naziv()->text(), QStringLiteral("A"));
        QCOMPARE(dlg.baza()->count(), 1);
        QCOMPARE(dlg.baza()->getData().text(), QStringLiteral("a"));
        QCOMPARE(dlg.klijent()->getData().text(), QStringLiteral("1"));
        QCOMPARE(dlg.server()->text() + u':' + dlg.kanal()->text(), QStringLiteral("h:1"));
        m_modal.answer(kYes);
        dlg.upd();
        QCOMPARE(m_modal.seen().last().text, QStringLiteral("Ispraviti konekciju\r\n") + a);
        QCOMPARE(texts(dlg.list()), (QStringList{a, c, b}));
        m_modal.answer(kNo);
        dlg.del();
        QCOMPARE(dlg.list()->count(), 3);
        m_modal.answer(kYes);
        dlg.del();
        QCOMPARE(texts(dlg.list()), (QStringList{c, b}));

        // Esc drops every change.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QCOMPARE(dlg.modalResult(), 2);
        QCOMPARE(m_settings->read(applicationKey(), QStringLiteral("Connections")), a + u';' + b);
        QCOMPARE(m_settings->read(applicationKey(), QStringLiteral("DefConnection")), a);

        dlg.onOkClick();
        QCOMPARE(dlg.modalResult(), 1);
        QCOMPARE(m_settings->read(applicationKey(), QStringLiteral("Connections")), c + u';' + b);
        QVERIFY(m_settings->read(applicationKey(), QStringLiteral("DefConnection")).isEmpty());
    }
    {
        // An emptied list is written as empty text.
        TKonekcije dlg;
        m_modal.answer(kYes);
        m_modal.answer(kYes);
        dlg.list()->setCurrentRow(0);
        dlg.del();
        dlg.list()->setCurrentRow(0);
        dlg.del();
        dlg.onOkClick();
        QVERIFY(m_settings->contains(applicationKey(), QStringLiteral("Connections")));
        QVERIFY(m_settings->read(applicationKey(), QStringLiteral("Connections")).isEmpty());
    }
    m_settings->write(applicationKey(), QStringLiteral("Language"), QString());
}

void tst_Shell::connectionEditorFirms()
{
    TKonekcije dlg;
    dlg.list()->addItem(entry());
    dlg.list()->setCurrentRow(dlg.list()->count() - 1);
    dlg.onLstClick();
    dlg.qryCl();
    QCOMPARE(dlg.klijent()->getData().text(), QStringLiteral("001"));
    QVERIFY(dlg.klijent()->count() >= 2);
    QCOMPARE(dlg.klijent()->itemText(0), QStringLiteral("001 Prva firma d.o.o."));

    // A new entry on the same server: "Upit" lists the databases the role may enter and the
    // first one's firms.
    {
        TKonekcije fresh;
        fresh.list()->addItem(entry());
        const std::optional<ConnectionEntry> e = parseConnectionEntry(entry());
        QVERIFY(e);
        fresh.server()->setText(e->host);
        fresh.kanal()->setText(e->port);
        QCOMPARE(fresh.baza()->count(), 0);
        fresh.qryCl();
        QStringList names;
        for (int i = 0; i < fresh.baza()->count(); ++i)
            names << fresh.baza()->itemText(i);
        QVERIFY2(names.contains(m_db.name()), qPrintable(names.join(u',')));
        QVERIFY(fresh.klijent()->count() >= 1);
    }
    // A server that answers and refuses says so in its own words.
    {
        TKonekcije refused;
        const std::optional<ConnectionEntry> e = parseConnectionEntry(entry());
        refused.list()->addItem(QStringLiteral("X=nema_takve_baze$001@") + e->host + u':' + e->port);
        refused.list()->setCurrentRow(refused.list()->count() - 1);
        refused.onLstClick();
        m_modal.answer(kOk);
        refused.qryCl();
        QVERIFY2(m_modal.seen().last().text.startsWith(QStringLiteral("Server je odbio vezu.\r\n")),
                 qPrintable(m_modal.seen().last().text));
    }

    // Nobody listens on port 1: the error, and no firm is left to choose.
    dlg.kanal()->setText(QStringLiteral("1"));
    m_modal.answer(kOk);
    dlg.qryCl();
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Server se ne odaziva na zadatoj lokaciji."));
    QCOMPARE(dlg.klijent()->count(), 0);
    QVERIFY(dlg.klijent()->getData().isNil());
}

void tst_Shell::loginWithoutConnections()
{
    m_settings->write(applicationKey(), QStringLiteral("Connections"), QString());
    TLogIn dlg;
    QCOMPARE(dlg.connections()->count(), 0);
    QCOMPARE(dlg.labelState(), TLogIn::LabelState::Failed);
    QCOMPARE(dlg.years()->count(), 0);
    QVERIFY(!defaultConnection()->isConnected());
    m_modal.answer(kOk);
    dlg.provera();
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Konekcija na odabranu bazu nije ostvarena."));
    QCOMPARE(dlg.modalResult(), 0);
    // Opening a year without a connection only reports it.
    m_modal.answer(kOk);
    dlg.godina();
    QCOMPARE(m_modal.seen().size(), 2);
}

void tst_Shell::loginToFailingServer()
{
    m_settings->write(applicationKey(), QStringLiteral("Connections"),
                      entry(QStringLiteral("Los"), QStringLiteral("1")) + u';' + entry());
    TLogIn dlg;
    QCOMPARE(dlg.connections()->item(), 1);
    QCOMPARE(dlg.labelState(), TLogIn::LabelState::Failed);
    QCOMPARE(dlg.years()->count(), 0);
    // Choosing the good entry connects and lists the years.
    Q_EMIT dlg.connections()->activated(1);
    QCOMPARE(dlg.labelState(), TLogIn::LabelState::Idle);
    QVERIFY(defaultConnection()->isConnected());
    QVERIFY(dlg.years()->count() >= 2);
    QCOMPARE(dlg.years()->itemText(0) > dlg.years()->itemText(1), true);

    // Whatever had the focus, the dialog gives it to the user name when it is activated.
    dlg.connections()->setFocus();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&dlg, &activate);
    QCOMPARE(dlg.focusWidget(), static_cast<QWidget *>(dlg.userName()));
}

void tst_Shell::defaultConnectionSelects_data()
{
    QTest::addColumn<QString>("connections");
    QTest::addColumn<QString>("def");
    QTest::addColumn<int>("selected");
    const QString ab = entry(QStringLiteral("A")) + u';' + entry(QStringLiteral("B"));
    QTest::newRow("none: the first") << ab << QString() << 0;
    QTest::newRow("the second") << ab << entry(QStringLiteral("B")) << 1;
    QTest::newRow("matching nothing") << ab << QStringLiteral("X=a$1@h:1") << -1;
    QTest::newRow("none: the first that is not empty") << u';' + ab << QString() << 1;
}

void tst_Shell::defaultConnectionSelects()
{
    QFETCH(QString, connections);
    QFETCH(QString, def);
    QFETCH(int, selected);
    m_settings->write(applicationKey(), QStringLiteral("Connections"), connections);
    m_settings->write(applicationKey(), QStringLiteral("DefConnection"), def);
    TLogIn dlg;
    QCOMPARE(dlg.connections()->item(), selected + 1);
    QCOMPARE(dlg.labelState() == TLogIn::LabelState::Failed, selected < 0);
}

void tst_Shell::refusedLogin()
{
    TLogIn dlg;
    dlg.userName()->setText(QStringLiteral("admin"));
    dlg.password()->setText(QStringLiteral("pogresna"));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        m_modal.answer(kOk);
        dlg.provera();
        QCOMPARE(dlg.modalResult(), 0);
        // Every refusal is said, the second as the first.
        QCOMPARE(m_modal.seen().size(), attempt);
        QCOMPARE(m_modal.seen().last().text, QStringLiteral("Pogrešno korisničko ime ili lozinka."));
        QCOMPARE(dlg.password()->text(), QStringLiteral("pogresna"));
    }
    QVERIFY(m_settings->read(applicationKey(), QStringLiteral("DefConnection")).isEmpty());
}

namespace {

// Which numbered picture a window icon shows: the icon is compared with each candidate.
int iconNumber(const QIcon &icon)
{
    const QImage shown = icon.pixmap(QSize(24, 24)).toImage();
    for (int n : {100, 101}) {
        if (shown == gui::pixmap(n, QSize(24, 24)).toImage())
            return n;
    }
    return 0;
}

} // namespace

void tst_Shell::windowIcons()
{
    QVERIFY(gui::hasPicture(101));
    QVERIFY(gui::pixmap(101).toImage() != gui::pixmap(100).toImage());
    TLogIn dlg;
    QCOMPARE(iconNumber(dlg.windowIcon()), 101);
    TMain w;
    QCOMPARE(iconNumber(w.windowIcon()), 100);
}

void tst_Shell::goodLogin()
{
    m_modal.act([](ModalRequest &r) {
        auto *dlg = qobject_cast<TLogIn *>(r.dialog.data());
        QTest::keyClicks(dlg->userName(), QStringLiteral("admin"));
        QCOMPARE(dlg->userName()->text(), QStringLiteral("ADMIN"));
        QTest::keyClicks(dlg->password(), QStringLiteral(" AdMiN "));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    QVERIFY(TLogIn::run());
    QCOMPARE(rec(u"SysUsr")->get(u"Sifra").text(), QStringLiteral("01"));
    QVERIFY(rec(u"SysUsr")->get(u"Password").isNil() || rec(u"SysUsr")->get(u"Password").isEmpty());
    QCOMPARE(rec(u"SysApp")->get(u"Db").text(), m_db.name());
    QCOMPARE(rec(u"SysApp")->get(u"DefKlijent").text(), QStringLiteral("001"));
    QCOMPARE(rec(u"SysApp")->get(u"Godina").text().size(), 4);
    QCOMPARE(m_settings->read(applicationKey(), QStringLiteral("DefConnection")), entry());
}

// Enter in the password logs in at once: a wrong password is said with the first Enter, the
// right one then logs in; the keys go to the dialog's window as a keyboard's do.
void tst_Shell::enterInThePasswordLogsIn()
{
    m_modal.act([this](ModalRequest &r) {
        auto *dlg = qobject_cast<TLogIn *>(r.dialog.data());
        QVERIFY(dlg);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        typeKeys(dlg->windowHandle(), QStringLiteral("admin"));
        QCOMPARE(dlg->userName()->text(), QStringLiteral("ADMIN"));
        QTest::keyClick(dlg->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dlg->password());
        typeKeys(dlg->windowHandle(), QStringLiteral("pogresna"));
        const qsizetype before = m_modal.seen().size();
        m_modal.answer(kOk);
        QTest::keyClick(dlg->windowHandle(), Qt::Key_Return);
        QCOMPARE(m_modal.seen().size(), before + 1);
        QCOMPARE(m_modal.seen().last().text, QStringLiteral("Pogrešno korisničko ime ili lozinka."));
        dlg->password()->setFocus();
        dlg->password()->selectAll();
        typeKeys(dlg->windowHandle(), QStringLiteral("admin"));
        QTest::keyClick(dlg->windowHandle(), Qt::Key_Return);
    });
    QVERIFY(TLogIn::run());
    QCOMPARE(rec(u"SysUsr")->get(u"Sifra").text(), QStringLiteral("01"));
}

// A user whose group may use only firm 005 logs in to 005 though the connection names 001, sees
// no administration menu while his group has no menu rights, and is told when no firm is his.
void tst_Shell::limitedUserLandsInHisOwnFirm()
{
    // The administrator's rows, written by the installer's session: the program's connection
    // logs in and out as the dialog does.
    const auto super = m_db.connectAsSuperuser();
    QVERIFY(super);
    QVERIFY(super->exec(QStringLiteral("set search_path to public, root, funkcije;")).ok);
    const ExecOutcome set = super->exec(QStringLiteral(
        "insert into klijenti (naziv, pib) values ('Četvrta', '112345670'), ('Peta', '100000090');"
        "insert into korisnik_grupa (sifra, naziv, status) values ('016', 'Prodavci', true);"
        "insert into korisnik_grupa_klijent (grupa, klijent, status) "
        " select '016', sifra, false from klijenti where sifra <> '005';"
        "select funkcije.korisnik_dodaj('16', '016', 'PRODAVAC');"
        "select funkcije.korisnik_lozinka('16', 'PRODAVAC');"
        "insert into root.meniji (sifra, naziv, pripada, poredak, tip, lib, interfejs, plista, "
        "status) values"
        " (8, '~Administracija', 0, 8, 'M', '', '', '', true),"
        " (81, 'Korisnici i grupe', 8, 1, 'D', 'BEZBEDNOST', 'BEZBEDNOST', '', true);"));
    QVERIFY2(set.ok, qPrintable(set.message));
    QCOMPARE(scalar(*super, QStringLiteral("select max(sifra) from klijenti;")),
             QStringLiteral("005"));
    const auto typedLogin = [this](const QString &user, const QString &password) {
        m_modal.act([user, password](ModalRequest &r) {
            auto *dlg = qobject_cast<TLogIn *>(r.dialog.data());
            QVERIFY(dlg);
            QVERIFY(QTest::qWaitForWindowActive(dlg));
            typeKeys(dlg->windowHandle(), user);
            QTest::keyClick(dlg->windowHandle(), Qt::Key_Tab);
            typeKeys(dlg->windowHandle(), password);
            QTest::keyClick(dlg->windowHandle(), Qt::Key_Return);
        });
    };
    typedLogin(QStringLiteral("prodavac"), QStringLiteral("prodavac"));
    QVERIFY(TLogIn::run());
    QCOMPARE(rec(u"SysUsr")->get(u"Sifra").text(), QStringLiteral("16"));
    QCOMPARE(rec(u"SysApp")->get(u"DefKlijent").text(), QStringLiteral("005"));
    afterLogin();
    QCOMPARE(rec(u"SysKli")->get(u"Sifra").text(), QStringLiteral("005"));
    auto pg = defaultConnection();
    // The test menu's own rows, without the administration a new group does not get.
    const QString menu =
        scalar(*pg, QStringLiteral("select string_agg(sifra::text, ',' order by sifra) "
                                   "from view_korisnik_grupa_meni where pripada = 0;"));
    QVERIFY2(!menu.split(u',').contains(u"8"_qs) && menu.split(u',').contains(u"1"_qs),
             qPrintable(menu));
    logout();

    // Once the administrator gives the group a menu right, the rule is his.
    QVERIFY(
        super
            ->exec(QStringLiteral(
                "insert into korisnik_grupa_meni (grupa, meni, status) values ('016', 4, false);"))
            .ok);
    typedLogin(QStringLiteral("prodavac"), QStringLiteral("prodavac"));
    QVERIFY(TLogIn::run());
    QCOMPARE(
        scalar(*pg, QStringLiteral(
                        "select count(*) from view_korisnik_grupa_meni where sifra in (8, 81);"))
            .toInt(),
        2);
    logout();

    // No firm of his: said, and the login stays.
    QVERIFY(super
                ->exec(QStringLiteral("insert into korisnik_grupa_klijent (grupa, klijent, status) "
                                      "values ('016', '005', false);"))
                .ok);
    m_modal.act([this](ModalRequest &r) {
        auto *dlg = qobject_cast<TLogIn *>(r.dialog.data());
        QVERIFY(dlg);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        typeKeys(dlg->windowHandle(), QStringLiteral("prodavac"));
        QTest::keyClick(dlg->windowHandle(), Qt::Key_Tab);
        typeKeys(dlg->windowHandle(), QStringLiteral("prodavac"));
        const qsizetype before = m_modal.seen().size();
        m_modal.answer(kOk);
        QTest::keyClick(dlg->windowHandle(), Qt::Key_Return);
        QCOMPARE(m_modal.seen().size(), before + 1);
        QVERIFY2(
            m_modal.seen().last().text.startsWith(u"Vašoj grupi nije dozvoljena nijedna firma"_qs),
            qPrintable(m_modal.seen().last().text));
        QCOMPARE(
            scalar(*defaultConnection(), QStringLiteral("select coalesce(log(), '');")).trimmed(),
            QString());
        QTest::keyClick(dlg->windowHandle(), Qt::Key_Escape);
    });
    QVERIFY(!TLogIn::run());
    QVERIFY(super
                ->exec(QStringLiteral("delete from korisnik_grupa_meni where grupa = '016'; delete "
                                      "from korisnik_grupa_klijent where grupa = '016';"
                                      "delete from korisnik where sifra = '16'; delete from "
                                      "korisnik_grupa where sifra = '016';"
                                      "delete from root.meniji where sifra in (8, 81); delete from "
                                      "klijenti where sifra in ('004', '005');"))
                .ok);
}

// Qt's own dialogs speak Serbian: the buttons, the file dialog's captions, the calendar's names.
void tst_Shell::qtDialogsInSerbian()
{
    QVERIFY(installQtTexts());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Odustani"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Sačuvaj"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Traži u:"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("&Naziv fajla:"));
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Odustani"));
    QFileDialog files(nullptr, QStringLiteral("Izbor"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel *l : files.findChildren<QLabel *>())
        labels << l->text();
    QVERIFY2(labels.contains(QStringLiteral("Traži u:")), qPrintable(labels.join(u'|')));
    const QLocale before;
    appInit();
    // The file list's size, kind and date too, whatever the system's language.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("izvod.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(2048, 'x')) == 2048);
    file.close();
    QFileDialog pick(nullptr, QStringLiteral("Izbor"), dir.path());
    pick.setOption(QFileDialog::DontUseNativeDialog);
    QStringList columns;
    m_modal.act([&columns](ModalRequest &r) {
        auto *d = qobject_cast<QFileDialog *>(r.dialog.data());
        QVERIFY(d && d->proxyModel());
        const QAbstractItemModel *list = d->proxyModel();
        const auto row = [d, list] {
            const QModelIndex root = d->proxyModel()->mapFromSource(
                static_cast<QFileSystemModel *>(d->proxyModel()->sourceModel())
                    ->index(d->directory().path()));
            for (int i = 0; i < list->rowCount(root); ++i)
                if (list->index(i, 0, root).data().toString() == u"izvod.xml")
                    return list->index(i, 0, root);
            return QModelIndex();
        };
        QTRY_VERIFY(row().isValid());
        for (int c = 1; c <= 3; ++c)
            columns << row().siblingAtColumn(c).data().toString();
        QMetaObject::invokeMethod(d, "reject");
    });
    QCOMPARE(gui::runFileDialog(pick), QString());
    QCOMPARE(columns.value(0), QLocale().formattedDataSize(2048));
    QCOMPARE(columns.value(1), QStringLiteral("XML fajl"));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"))
                 .match(columns.value(2))
                 .hasMatch(),
             qPrintable(columns.value(2)));
    QCOMPARE(QLocale().monthName(12), QStringLiteral("decembar"));
    QCOMPARE(QLocale().dayName(1, QLocale::ShortFormat), QStringLiteral("pon"));
    QLocale::setDefault(before);
}

void tst_Shell::newYear()
{
    TLogIn dlg;
    const QString newest = dlg.years()->itemText(0);
    const QString next = QString::number(newest.toInt() + 1);
    // A user outside the administrators' group (or a wrong password) is refused by the server.
    dlg.userName()->setText(QStringLiteral("ADMIN"));
    dlg.password()->setText(QStringLiteral("x"));
    m_modal.answer(kYes);
    m_modal.answer(kOk);
    dlg.godina();
    QCOMPARE(m_modal.seen().at(0).text, QStringLiteral("Otvoriti Novu ") + next + QStringLiteral(", poslovnu godinu"));
    QVERIFY2(m_modal.seen().at(1).text.contains(QStringLiteral("administrator")),
             qPrintable(m_modal.seen().at(1).text));
    QCOMPARE(dlg.years()->itemText(0), newest);

    // No leaves the database untouched.
    dlg.password()->setText(QStringLiteral("admin"));
    m_modal.answer(kNo);
    dlg.godina();
    QCOMPARE(dlg.years()->itemText(0), newest);

    m_modal.answer(kYes);
    m_modal.answer(kOk);
    dlg.godina();
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Otvaranje Nove poslovne godine uspesno izvedeno."));
    QCOMPARE(dlg.years()->itemText(0), next);
    auto pg = defaultConnection();
    QCOMPARE(scalar(*pg, QString(QStringLiteral("select br_dana from godina where godina='") +
                                 next + "';"))
                 .toInt(),
             QDate::isLeapYear(next.toInt()) ? 366 : 365);
    const QString ddl =
        scalar(*pg, QString(QStringLiteral("select get_table_ddl('posl") + next + "', null);"));
    QVERIFY(!ddl.contains(QStringLiteral("posl") + newest));
}

void tst_Shell::afterLoginSetUp()
{
    auto pg = defaultConnection();
    QCOMPARE(test::logIn(*pg, QStringLiteral("ADMIN"), QStringLiteral("ADMIN")), QString());
    rec(u"SysApp")->set(u"Godina", QStringLiteral("2025"));
    rec(u"SysApp")->set(u"DefKlijent", QStringLiteral("001"));
    exec(*pg,
         QStringLiteral(
             "delete from postavke where sifra='artikli.duzina';"
             "insert into postavke (sifra, naziv, sadrzaj) values ('artikli.duzina', 'x', '40');"));
    afterLogin();
    QCOMPARE(rec(u"SysApp")->get(u"ArtLength").toInt(), 40);
    QCOMPARE(rec(u"SysApp")->get(u"WsPid").toInt(), pg->pid());
    QCOMPARE(rec(u"SysKli")->get(u"Sifra").text(), QStringLiteral("001"));
    QCOMPARE(scalar(*pg, QStringLiteral("show search_path;")),
             QStringLiteral("public, root, funkcije, posl2025"));

    // A missing row keeps 40; a missing firm empties SysKli and says so.
    exec(*pg, QStringLiteral("delete from postavke where sifra='artikli.duzina';"));
    rec(u"SysApp")->set(u"DefKlijent", QStringLiteral("9'9"));
    m_modal.answer(kOk);
    afterLogin();
    QCOMPARE(rec(u"SysApp")->get(u"ArtLength").toInt(), 40);
    QCOMPARE(m_modal.seen().last().text,
             QStringLiteral("Greška pri učitavanju podrazumevanog Klijenta '9''9' !"));
    QCOMPARE(rec(u"SysKli")->count(), 0);
}

void tst_Shell::lostConnectionRestoresTheLogin()
{
    typeLogin(QStringLiteral("admin"), QStringLiteral("admin"));
    if (QTest::currentTestFailed())
        return;
    afterLogin();
    auto pg = defaultConnection();
    const QString year = rec(u"SysApp")->get(u"Godina").text();
    const auto session = [&] {
        return scalar(*pg, QStringLiteral("select concat_ws('|', current_setting('search_path'), "
                                          "current_setting('datestyle'), log(), current_user, "
                                          "current_setting('standard_conforming_strings'));"));
    };
    const QString loggedIn = session();
    QCOMPARE(loggedIn, QStringLiteral("public, root, funkcije, posl%1|SQL, DMY|01|%2|on")
                           .arg(year, m_db.role()));

    // The statement that meets the loss says so once; the next one finds the login's session.
    QVERIFY(m_db.terminate(*pg));
    m_modal.answer(kOk);
    QVERIFY(!pg->exec(QStringLiteral("select 1;"), true).ok); // the database layer's box
    QVERIFY(m_modal.seen().last().text.startsWith(u"Veza sa serverom baze podataka je prekinuta."));
    QCOMPARE(session(), loggedIn);

    // The keep-alive does the same without a word.
    QVERIFY(m_db.terminate(*pg));
    QVERIFY(doTimeEvent(globalVariable(u"oPg")));
    QCOMPARE(session(), loggedIn);

    // After the logout a reconnect leaves the identity and the year out.
    logout();
    QVERIFY(m_db.terminate(*pg));
    QVERIFY(doTimeEvent(globalVariable(u"oPg")));
    QCOMPARE(session(), QStringLiteral("public, root, funkcije|SQL, DMY|%1|on").arg(m_db.role()));
}

void tst_Shell::loginThatCannotBeContinuedGoesBackToTheLogin()
{
    typeLogin(QStringLiteral("admin"), QStringLiteral("admin"));
    if (QTest::currentTestFailed())
        return;
    afterLogin();
    auto pg = defaultConnection();
    const auto admin = m_db.connectAsSuperuser();
    QVERIFY(admin);
    // While the main window is open the link drops and the login's key is gone with it (the
    // keep-alive finds out): the user is told, and the main window gives way to the login.
    QTimer::singleShot(0, [&] {
        QVERIFY(admin->exec(QStringLiteral("delete from prijava_kljucevi.kljuc;")).ok);
        QVERIFY(m_db.terminate(*pg));
        QVERIFY(!doTimeEvent(globalVariable(u"oPg")));
    });
    const qsizetype before = m_modal.seen().size();
    m_modal.answer(kOk);
    QCOMPARE(mainDisp(), 1);
    QCOMPARE(m_modal.seen().size(), before + 1);
    QCOMPARE(m_modal.seen().last().text, TPostGre::msgIdentityLost());
    QCOMPARE(refused(*pg, QStringLiteral("select 1;")), TPostGre::msgIdentityLost());
    logout();
    QCOMPARE(scalar(*pg, QStringLiteral("select coalesce(log(), '-');")), QStringLiteral("-"));
}

void tst_Shell::menuTree()
{
    auto pg = defaultConnection();
    QCOMPARE(test::logIn(*pg, QStringLiteral("ADMIN"), QStringLiteral("ADMIN")), QString());
    TMain w;
    w.loadMenu();
    w.loadMenu(); // a second build gives the same bar
    const QList<QAction *> bar = w.menuBar()->actions();
    QCOMPARE(titles(bar), (QStringList{"&Datoteka", "Test", "Isti red A", "Isti red B"}));
    QMenu *test = bar.at(1)->menu();
    QVERIFY(qobject_cast<gui::TImageMenu *>(test)); // a "D" row with children is a submenu
    const QList<QAction *> items = test->actions();
    QCOMPARE(titles(items), (QStringList{"Echo", "-", "Nema biblioteke", "Los", "Izraz", "Los izraz"}));
    QVERIFY(items.at(0)->isEnabled());
    QVERIFY(!items.at(3)->isEnabled()); // a bad library name is never loaded
    QVERIFY(items.at(4)->isEnabled());
    QVERIFY(!items.at(5)->isEnabled()); // an expression that does not compile
    QVERIFY(bar.at(0)->menu() == nullptr);
}

void tst_Shell::menuDispatch_data()
{
    QTest::addColumn<QString>("lib");
    QTest::addColumn<QString>("fn");
    QTest::addColumn<QString>("plista");
    QTest::addColumn<QString>("echo"); // the arguments ECHOARGS saw, or the error's text
    QTest::newRow("no arguments: one NIL") << "ZpvTestMod.dll" << "ECHOARGS" << "" << "1:NIL";
    QTest::newRow("constants") << " zpvtestmod " << "echoargs" << "\"U\", 2, .T." << "3:U|2|.T.";
    QTest::newRow("missing library") << "nosuchlib" << "X" << "" << "nosuchlib";
    QTest::newRow("missing function") << "zpvtestmod" << "NOSUCH" << "" << "NOSUCH";
}

void tst_Shell::menuDispatch()
{
    QFETCH(QString, lib);
    QFETCH(QString, fn);
    QFETCH(QString, plista);
    QFETCH(QString, echo);
    gui::MenuRow row;
    row.tip = "D";
    row.lib = lib;
    row.interfejs = fn;
    row.plista = plista;
    const Result<gui::MenuAction> a = gui::prepareMenuAction(row);
    QVERIFY(a.ok());
    const Result<Value> r = gui::runMenuAction(a.value());
    if (!r.ok()) {
        QVERIFY2(r.error().message.contains(echo), qPrintable(r.error().message));
        return;
    }
    QStringList shown;
    const Value args = r.value().at(1);
    for (int i = 0; i < args.size(); ++i)
        shown << args.at(i).toDisplayString();
    QCOMPARE(QString::number(r.value().at(0).toInt()) + u':' + shown.join(u'|'), echo);
}

void tst_Shell::menuExpressions_data()
{
    QTest::addColumn<QString>("naziv"); // a "B" row of the demo menu
    QTest::addColumn<int>("answer");    // the button pressed in the box it opens
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("modalResult");
    QTest::newRow("Odjava, yes") << "Odjava" << kYes << "Odjava?" << 2;
    QTest::newRow("Odjava, no") << "Odjava" << kNo << "Odjava?" << 0;
    QTest::newRow("O programu") << "O programu" << kOk << "ZPV Veltana 2.0" << 0;
    QTest::newRow("Kalkulator: a window, no box") << "Kalkulator" << -1 << "" << 0;
}

void tst_Shell::menuExpressions()
{
    QFETCH(QString, naziv);
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(int, modalResult);
    QVERIFY2(m_demoExpressions.contains(naziv), qPrintable(naziv));
    gui::MenuRow row;
    row.tip = "B";
    row.naziv = naziv;
    row.interfejs = m_demoExpressions.value(naziv);
    const Result<gui::MenuAction> a = gui::prepareMenuAction(row);
    QVERIFY2(a.ok(), qPrintable(a.ok() ? QString() : a.error().message + a.error().detail));

    TMain w;
    rec(u"SysApp")->set(u"App", objectValue(&w));
    if (answer >= 0)
        m_modal.answer(answer);
    const Result<Value> r = gui::runMenuAction(a.value());
    rec(u"SysApp")->set(u"App", Value());
    QVERIFY2(r.ok(), qPrintable(r.ok() ? QString() : r.error().message));
    QCOMPARE(m_modal.seen().size(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty())
        QCOMPARE(m_modal.seen().last().text, shown);
    QCOMPARE(w.modalResult(), modalResult);
    if (naziv == u"Kalkulator") {
        QList<gui::Kalkulator *> open;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *k = qobject_cast<gui::Kalkulator *>(top); k && k->isVisible())
                open << k;
        QCOMPARE(open.size(), 1);
        delete open.first();
    }
}

void tst_Shell::menuExpressionErrorReportedOnce()
{
    // The error handler shows a failing expression's error; the menu adds no second box.
    auto pg = defaultConnection();
    QCOMPARE(test::logIn(*pg, QStringLiteral("ADMIN"), QStringLiteral("ADMIN")), QString());
    TMain w;
    w.loadMenu();
    QAction *item = nullptr;
    for (QAction *a : w.menuBar()->actions().at(1)->menu()->actions())
        if (a->text() == u"Izraz")
            item = a;
    QVERIFY(item);
    QStringList reported;
    ScopedErrorHandler handler([&](const ErrorInfo &e) {
        reported << e.description + u' ' + e.operation;
        return ErrorAction::Break;
    });
    item->trigger();
    QCOMPARE(reported.size(), 1);
    QVERIFY2(reported.first().contains(QStringLiteral("NOSUCHFN"), Qt::CaseInsensitive),
             qPrintable(reported.first()));
    QVERIFY(m_modal.seen().isEmpty());
}

void tst_Shell::logoutAndLoginAgain()
{
    auto pg = defaultConnection();
    rec(u"SysApp")->set(u"DefKlijent", QStringLiteral("001"));
    int logins = 0;
    QStringList usersSeen;
    loginLoop({[&] {
                   if (++logins > 2)
                       return false;
                   test::logIn(*pg, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
                   return true;
               },
               [&] {
                   usersSeen << scalar(*pg, QStringLiteral("select log();"));
                   return 2;
               }});
    QCOMPARE(usersSeen, (QStringList{"01", "01"}));
    QVERIFY(scalar(*pg, QStringLiteral("select coalesce(log(), '');")).trimmed().isEmpty());

    // -1 from the main window: logout runs and no second login dialog is shown.
    logins = 0;
    loginLoop({[&] { ++logins; return true; }, [] { return -1; }});
    QCOMPARE(logins, 1);
    QCOMPARE(mainResult(), -1);
    loginLoop({[&] { ++logins; return true; }, [] { return 2; }});
    QCOMPARE(logins, 1);
    setMainResult(0);
}

void tst_Shell::keepAliveNeverOverlaps()
{
    auto pg = defaultConnection();
    setGlobalVariable(u"oPg", Value(ObjectPtr(pg)));
    QVERIFY(!doTimeEvent(Value()));
    QVERIFY(!doTimeEvent(Value("TPostGre")));
    QVERIFY(doTimeEvent(globalVariable(u"oPg")));

    KeepAlive keepAlive(20);
    QTRY_VERIFY(keepAlive.sent() > 0);
    const int sentBefore = keepAlive.sent();
    const int skippedBefore = keepAlive.skipped();
    QVERIFY(exec(*pg, QStringLiteral("select pg_sleep(1);")));
    // Ticks fell during the statement and sent nothing; afterwards they send again.
    QVERIFY(keepAlive.skipped() > skippedBefore);
    QTRY_VERIFY(keepAlive.sent() > sentBefore);
    keepAlive.stop();
    QCOMPARE(scalar(*pg, QStringLiteral("select 41+1;")).toInt(), 42);

    pg->disconnect();
    QVERIFY(!doTimeEvent(globalVariable(u"oPg")));
}

void tst_Shell::errorHandlerAnswers()
{
    int quits = 0;
    setQuitHandler([&] { ++quits; });
    ErrorInfo e;
    e.genCode = 12;
    e.operation = "/";
    e.args = {Value(10), Value(0)};
    QCOMPARE(int(programErrorHandler(e)), int(ErrorAction::Default));

    e.args = {Value(10), Value(5)};
    e.canRetry = true;
    e.canDefault = false;
    m_modal.answer(1 /* Retry */);
    QCOMPARE(int(programErrorHandler(e)), int(ErrorAction::Retry));
    QCOMPARE(m_modal.seen().last().title, QStringLiteral("Lumarix Greška"));
    QCOMPARE(m_modal.seen().last().buttons, (QStringList{"Retry", "Cancel"}));

    // Cancel and No abandon the operation without a report.
    m_modal.answer(2 /* Cancel */);
    m_modal.answer(kNo);
    QCOMPARE(int(programErrorHandler(e)), int(ErrorAction::Break));
    QCOMPARE(quits, 0);

    // OK writes the report, confirms it and quits.
    e.canRetry = false;
    m_modal.answer(kOk);
    m_modal.answer(kOk);
    programErrorHandler(e);
    QCOMPARE(quits, 1);
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Greška je zapisana u 'Application log'"));
}

void tst_Shell::errorBoxFollowsTheError_data()
{
    QTest::addColumn<int>("severity");
    QTest::addColumn<bool>("retry");
    QTest::addColumn<bool>("def");
    QTest::addColumn<int>("button"); // pressed in the first box
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("quits");
    const int retry = int(ErrorAction::Retry);
    const int def = int(ErrorAction::Default);
    const int stop = int(ErrorAction::Break);
    QTest::newRow("warning, Ignore") << 1 << true << true << 3 << "Upozorenje " << int(gui::BoxIcon::Warning) << def << 0;
    QTest::newRow("error, Retry") << 2 << true << true << 2 << "Greška " << int(gui::BoxIcon::Critical) << retry << 0;
    QTest::newRow("severe, Abort") << 3 << true << true << 1 << "Greška " << int(gui::BoxIcon::Critical) << stop << 1;
    QTest::newRow("severity 0, OK") << 0 << false << false << 1 << "Upozorenje " << int(gui::BoxIcon::Information) << stop << 1;
}

void tst_Shell::errorBoxFollowsTheError()
{
    QFETCH(int, severity);
    QFETCH(bool, retry);
    QFETCH(bool, def);
    QFETCH(int, button);
    QFETCH(QString, start);
    QFETCH(int, icon);
    QFETCH(int, action);
    QFETCH(int, quits);
    int quit = 0;
    setQuitHandler([&] { ++quit; });
    ErrorInfo e;
    e.genCode = 2;
    e.severity = severity;
    e.canRetry = retry;
    e.canDefault = def;
    e.description = QStringLiteral("opis");
    m_modal.answer(button);
    if (quits)
        m_modal.answer(kOk); // the report's confirmation
    QCOMPARE(int(programErrorHandler(e)), action);
    const ModalRequest &box = m_modal.seen().first();
    QVERIFY2(box.text.startsWith(start), qPrintable(box.text));
    QCOMPARE(box.payload.toInt(), icon);
    QCOMPARE(quit, quits);
    if (quits)
        QCOMPARE(m_modal.seen().last().text, QStringLiteral("Greška je zapisana u 'Application log'"));
    setQuitHandler([] {});
}

// SysApp:Path is open to every script: the exit step ignores it and starts only the installed
// program's own update script (none here). Last, because the exit closes oPg.
void tst_Shell::exitStartsOnlyTheProgramsUpdateScript()
{
    QTemporaryDir planted;
    QVERIFY(QDir(planted.path()).mkpath(QStringLiteral("Update")));
    const QString marker = planted.path() + QStringLiteral("/ran");
    QFile script(planted.path() + QStringLiteral("/Update/update.sh"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(("touch '" + marker + "'\n").toUtf8());
    script.close();
    QVERIFY(!QFileInfo::exists(updateScriptPath()));
    rec(u"SysApp")->set(u"Path", planted.path());
    setMainResult(-1);
    appExit();
    QTest::qWait(300);
    QVERIFY(!QFileInfo::exists(marker));
    QCOMPARE(mainResult(), -1); // nothing was handed over
    setMainResult(0);
    rec(u"SysApp")->set(u"Path", programDir());
}

QTEST_MAIN(tst_Shell)
#include "tst_shell.moc"
