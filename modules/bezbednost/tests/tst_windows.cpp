// The security windows against the demo database, opened by name as the menu row does and
// driven as a user would: groups, users and every kind of right written and read back.

#include "bezbednosttest.h"

#include "modules/bezbednost/tbezbednost.h"
#include "modules/bezbednost/tbezbgroup.h"
#include "modules/bezbednost/tbezbkli.h"
#include "modules/bezbednost/tbezbklimbroj.h"
#include "modules/bezbednost/tbezbmeni.h"
#include "modules/bezbednost/tbezbpoledit.h"
#include "modules/bezbednost/tbezbuser.h"
#include "modules/bezbednost/tbezbuserident.h"
#include "modules/bezbednost/tbezbvd.h"

#include "app/testsupport/programwindows.h"
#include "gui/testsupport/webenginetestenv.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui2/tdialogedit.h"
#include "platform/functionregistry.h"
#include "platform/settingsstore.h"
#include "platform/sqltext.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace zpv;
using namespace zpv::bezbednost;
using zpv::test::rows;
using zpv::test::TestSession;

class tst_BezbednostWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void openedByNameForAdministratorsOnly();
    void screenshots();
    void actionMenuFollowsTheNode();
    void groupEnteredAndCorrected();
    void userEnteredAndCorrected();
    void lastCodesAreRefused();
    void proposalTakenMeanwhileStoresTheNextCode_data();
    void proposalTakenMeanwhileStoresTheNextCode();
    void refusedSaveKeepsTheMailPasswordOutOfTheLog();
    void search_data();
    void search();
    void firmRights();
    void applyToAllIsOneTransaction();
    void unitAndPlaceRights();
    void menuRights();
    void documentKindRights();
    void mailIdentities();
    void refusedWritesShowTheServersWords_data();
    void refusedWritesShowTheServersWords();
    void refusedLookUpIsNotAnAnswer();
    void limitedUserSeesOnlyItsMenu();
    void refusedSessionSaysTheServersWords();

private:
    TBezbednost *openWindow();
    QTreeWidgetItem *node(TBezbednost *w, const QString &captionStart);
    void rightClick(TBezbednost *w, QTreeWidgetItem *item);

    test::TestDatabase m_db;
    ScriptedModalService m_modal;
    std::unique_ptr<SettingsStore> m_settings = makeMemorySettingsStore();
};

void tst_BezbednostWindows::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
    // The rights tables below walk the firms row by row: the demo's first two firms are enough
    // (the third one's opening entry goes with it).
    const ExecOutcome firms =
        m_db.connection()->exec(QStringLiteral("delete from posl2025.dokument where kid > '002'; "
                                               "delete from klijenti where sifra > '002';"));
    QVERIFY2(firms.ok, qPrintable(firms.message));
    setSettingsStore(m_settings.get());
    setModalService(&m_modal);
}

void tst_BezbednostWindows::init()
{
    m_modal = ScriptedModalService();
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_BezbednostWindows::cleanup()
{
    QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(u'\n')));
    QCOMPARE(m_modal.pending(), 0);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TBezbednost *>(w))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TBezbednost *tst_BezbednostWindows::openWindow()
{
    const Result<Value> r = callByName(QStringLiteral("BEZBEDNOST"), QStringLiteral("BEZBEDNOST"), {});
    if (!r)
        return nullptr;
    auto *w = test::topLevel<TBezbednost>();
    if (w)
        (void)QTest::qWaitForWindowExposed(w);
    return w;
}

QTreeWidgetItem *tst_BezbednostWindows::node(TBezbednost *w, const QString &captionStart)
{
    const QList<QTreeWidgetItem *> found =
        w->tree()->findItems(captionStart, Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

void tst_BezbednostWindows::rightClick(TBezbednost *w, QTreeWidgetItem *item)
{
    if (item && item->parent())
        item->parent()->setExpanded(true);
    const QPoint pos = item ? w->tree()->visualItemRect(item).center()
                            : QPoint(10, w->tree()->viewport()->height() - 5);
    w->akcija(pos);
}

void tst_BezbednostWindows::openedByNameForAdministratorsOnly()
{
    QCOMPARE(TestSession::as(QStringLiteral("KOMERC")), QString());
    m_modal.answer(1);
    QVERIFY(callByName(QStringLiteral("BEZBEDNOST"), QStringLiteral("BEZBEDNOST"), {}));
    QCOMPARE(test::messages(m_modal),
             QStringList{QStringLiteral("Korisnike, grupe i menije održava samo administrator.")});
    QVERIFY(!test::topLevel<TBezbednost>());

    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    TBezbednost *w = openWindow();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Aplikacioni Korisnici i Grupe"));
    QCOMPARE(w->tree()->topLevelItemCount(),
             rows(QStringLiteral("select count(*) from korisnik_grupa;")).toInt());
    QCOMPARE(w->tree()->topLevelItem(0)->text(0), QStringLiteral("[001] ") + QStringLiteral("Administratori").leftJustified(30));
    QTreeWidgetItem *user = node(w, QStringLiteral("[KOMERC"));
    QVERIFY(user);
    QCOMPARE(user->text(0), QStringLiteral("[KOMERC    ] ") + QStringLiteral("Milica Petrović").leftJustified(30));
    // The mail password is no part of what the window holds.
    const TType *rec = TType::from(w->record(user));
    QVERIFY(rec && !rec->exist(u"acc_pass") && !rec->exist(u"password"));
    QCOMPARE(rec->get(u"acc_server").text().trimmed(), QStringLiteral("smtp.primer.rs"));
}

void tst_BezbednostWindows::screenshots()
{
    TBezbednost *w = openWindow();
    QVERIFY(w);
    w->tree()->expandAll();
    w->tree()->setCurrentItem(node(w, QStringLiteral("[KOMERC")));
    test::saveScreenshot(w, QStringLiteral("bezbednost"));
    rightClick(w, node(w, QStringLiteral("[KOMERC")));
    m_modal.act([](ModalRequest &r) {
        test::saveScreenshot(qobject_cast<QWidget *>(r.dialog.data()), QStringLiteral("bezbednost-korisnik"));
        qobject_cast<gui::TDialog *>(r.dialog.data())->setModalResult(2);
    });
    w->setAkcija(QStringLiteral("KI"));
    rightClick(w, node(w, QStringLiteral("[002]")));
    m_modal.act([this](ModalRequest &r) {
        auto *kli = qobject_cast<TBezbKli *>(r.dialog.data());
        QVERIFY(kli);
        test::saveScreenshot(kli, QStringLiteral("bezbednost-klijenti"));
        m_modal.act([](ModalRequest &e) {
            test::saveScreenshot(qobject_cast<QWidget *>(e.dialog.data()), QStringLiteral("bezbednost-polisa"));
            qobject_cast<gui::TDialog *>(e.dialog.data())->setModalResult(2);
        });
        kli->polisa();
        kli->setModalResult(2);
    });
    w->setAkcija(QStringLiteral("GK"));
    rightClick(w, node(w, QStringLiteral("[002]")));
    m_modal.act([](ModalRequest &r) {
        auto *meni = qobject_cast<TBezbMeni *>(r.dialog.data());
        QVERIFY(meni);
        meni->tree()->expandAll();
        meni->test();
        test::saveScreenshot(meni, QStringLiteral("bezbednost-meni"));
        meni->setModalResult(2);
    });
    w->setAkcija(QStringLiteral("GM"));
}

void tst_BezbednostWindows::actionMenuFollowsTheNode()
{
    TBezbednost *w = openWindow();
    QVERIFY(w);
    const auto enabled = [&] {
        QString flags;
        for (QAction *a : w->actions()->actions())
            flags += a->isSeparator() ? u'-' : a->isEnabled() ? u'1' : u'0';
        return flags;
    };
    rightClick(w, nullptr);
    QVERIFY(!w->item());
    QCOMPARE(enabled(), QStringLiteral("100-000-000-0"));
    rightClick(w, node(w, QStringLiteral("[002]")));
    QCOMPARE(enabled(), QStringLiteral("111-111-100-0"));
    QCOMPARE(w->tree()->currentItem(), w->item());
    rightClick(w, node(w, QStringLiteral("[KOMERC")));
    QCOMPARE(enabled(), QStringLiteral("000-000-011-1"));
}

void tst_BezbednostWindows::groupEnteredAndCorrected()
{
    TBezbednost *w = openWindow();
    QVERIFY(w);
    // A new group gets the code after the highest one of the demo's groups.
    const QString code = rows(
        QStringLiteral("select lpad((max(sifra)::int + 1)::text, 3, '0') from korisnik_grupa;"));
    rightClick(w, nullptr);
    m_modal.act([&code](ModalRequest &r) {
        auto *dlg = qobject_cast<TBezbGroup *>(r.dialog.data());
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Unos grupe"));
        QCOMPARE(dlg->codeField()->text(), code);
        QVERIFY(dlg->statusBox()->isChecked());
        QTest::keyClicks(dlg->nameField(), QStringLiteral("Nabavka"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    w->setAkcija(QStringLiteral("GU"));
    QCOMPARE(rows(QStringLiteral("select naziv from korisnik_grupa where sifra='%1';").arg(code))
                 .trimmed(),
             QStringLiteral("Nabavka"));
    QCOMPARE(w->tree()->currentItem()->text(0).trimmed(), u'[' + code + QStringLiteral("] Nabavka"));

    rightClick(w, w->tree()->currentItem());
    m_modal.act([](ModalRequest &r) {
        auto *dlg = qobject_cast<TBezbGroup *>(r.dialog.data());
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Ispravka grupe"));
        QVERIFY(!dlg->codeField()->isEnabled());
        dlg->nameField()->clear();
        QTest::keyClicks(dlg->nameField(), QStringLiteral("Nabavka i prodaja"));
        dlg->statusBox()->setChecked(false);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    w->setAkcija(QStringLiteral("GI"));
    QCOMPARE(
        rows(
            QStringLiteral("select naziv||status from korisnik_grupa where sifra='%1';").arg(code)),
        QStringLiteral("Nabavka i prodajafalse"));
    QCOMPARE(w->item()->text(0).trimmed(), u'[' + code + QStringLiteral("] Nabavka i prodaja"));
}

void tst_BezbednostWindows::userEnteredAndCorrected()
{
    TBezbednost *w = openWindow();
    QVERIFY(w);
    const QString code =
        rows(QStringLiteral("select lpad((max(sifra)::int + 1)::text, 2, '0') from korisnik;"));
    rightClick(w, node(w, QStringLiteral("[002]")));
    m_modal.act([&code](ModalRequest &r) {
        auto *dlg = qobject_cast<TBezbUser *>(r.dialog.data());
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("[002] Komercijala - Unos korisnika"));
        QCOMPARE(dlg->codeField()->text(), code);
        QCOMPARE(dlg->portField()->getData().number(), 25.0);
        QTest::mouseClick(dlg->sslBox(), Qt::LeftButton);
        QCOMPARE(dlg->portField()->getData().number(), 465.0);
        QTest::keyClicks(dlg->userNameField(), QStringLiteral("pera"));
        QCOMPARE(dlg->userNameField()->text(), QStringLiteral("PERA"));
        QTest::keyClicks(dlg->passwordField(), QStringLiteral("tajna1"));
        QTest::keyClicks(dlg->firstNameField(), QStringLiteral("Petar"));
        QTest::keyClicks(dlg->lastNameField(), QStringLiteral("Peri"));
        dlg->lastNameField()->insert(QStringLiteral("ć"));
        QTest::keyClicks(dlg->mailServerField(), QStringLiteral("smtp.pera.rs"));
        QTest::keyClicks(dlg->mailPasswordField(), QStringLiteral("posta-pera"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    w->setAkcija(QStringLiteral("KU"));
    QCOMPARE(rows(QStringLiteral("select username||grupa||acc_pass||acc_port "
                                 "from korisnik where sifra='%1';")
                      .arg(code)),
             QStringLiteral("PERA002********465"));
    QCOMPARE(test::asInstaller(m_db, QStringLiteral("select (password like '$2a$10$%')::text from korisnik "
                                                    "where sifra='%1';").arg(code)),
             QStringLiteral("true"));
    QCOMPARE(test::storedMailPassword(m_db, code), QStringLiteral("posta-pera"));
    QTreeWidgetItem *pera = w->tree()->currentItem();
    QCOMPARE(pera->text(0).trimmed(), QStringLiteral("[PERA      ] Petar Perić"));
    QCOMPARE(pera->parent(), node(w, QStringLiteral("[002]")));
    QVERIFY(!TType::from(w->record(pera))->exist(u"acc_pass"));

    // Correcting: both password fields start empty, and empty they keep what is stored; the
    // user moves to another group.
    const QString hashSql = QStringLiteral("select password from korisnik where sifra='%1';").arg(code);
    const QString hash = test::asInstaller(m_db, hashSql);
    rightClick(w, pera);
    m_modal.act([this, &code](ModalRequest &r) {
        auto *dlg = qobject_cast<TBezbUser *>(r.dialog.data());
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u'[' + code + QStringLiteral("] PERA - Ispravka korisnika"));
        QVERIFY(dlg->passwordField()->text().isEmpty());
        QVERIFY(dlg->mailPasswordField()->text().isEmpty());
        QVERIFY(dlg->maleButton()->isChecked());
        // The attachments are BLOB's window, called by name, on the user's own key.
        QString attachments;
        m_modal.act([&attachments](ModalRequest &a) {
            auto *window = qobject_cast<QWidget *>(a.dialog.data());
            attachments = window ? window->windowTitle() : QString();
            if (window)
                window->close();
        });
        QTest::mouseClick(dlg->photoIcon(), Qt::LeftButton);
        QCOMPARE(attachments, QStringLiteral("USR:0000:") + code);
        dlg->groupList()->setData(Value(QStringLiteral("001")));
        dlg->femaleButton()->setChecked(true);
        QCOMPARE(dlg->okButton()->text(), QStringLiteral("Izmeni"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    w->setAkcija(QStringLiteral("KI"));
    QCOMPARE(rows(QStringLiteral("select grupa||pol||acc_pass from korisnik where sifra='%1';")
                      .arg(code)),
             QStringLiteral("001Z********"));
    QCOMPARE(test::storedMailPassword(m_db, code), QStringLiteral("posta-pera"));
    QCOMPARE(test::asInstaller(m_db, hashSql), hash);
    QCOMPARE(w->tree()->currentItem()->parent(), node(w, QStringLiteral("[001]")));
    QCOMPARE(node(w, QStringLiteral("[002]"))->childCount(), 1);

    QCOMPARE(
        TestSession::as(QStringLiteral("pera"), TestSession().password(QStringLiteral("tajna1"))),
        QString());
    QCOMPARE(rows(QStringLiteral("select log();")), code);
}

// "999" and "99" have no successor: the dialog says so and writes nothing.
void tst_BezbednostWindows::lastCodesAreRefused()
{
    QVERIFY(m_db.connection()->exec(QStringLiteral(
        "insert into korisnik_grupa values ('999', 'Poslednja', true);"
        "select funkcije.korisnik_dodaj('99', '999', 'POSLEDNJI');")).ok);
    TBezbednost *w = openWindow();
    QVERIFY(w);
    rightClick(w, nullptr);
    m_modal.answer(1);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = qobject_cast<TBezbGroup *>(r.dialog.data());
        QVERIFY(dlg);
        QVERIFY(dlg->codeField()->text().isEmpty());
        QTest::keyClicks(dlg->nameField(), QStringLiteral("Nova"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton); // refused: no code
        dlg->setModalResult(2);
    }, 10000);
    m_modal.answer(1);
    w->setAkcija(QStringLiteral("GU"));
    rightClick(w, node(w, QStringLiteral("[999]")));
    m_modal.answer(1);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = qobject_cast<TBezbUser *>(r.dialog.data());
        QVERIFY(dlg);
        QVERIFY(dlg->codeField()->text().isEmpty());
        dlg->setModalResult(2);
    });
    w->setAkcija(QStringLiteral("KU"));
    const QStringList texts = test::messages(m_modal);
    QVERIFY2(texts.contains(QStringLiteral("Sve šifre grupa su zauzete (999): upišite slobodnu šifru.")),
             qPrintable(texts.join(u'|')));
    QVERIFY(texts.contains(QStringLiteral("Sve šifre korisnika su zauzete (99): nov korisnik se ne može upisati.")));
    QCOMPARE(rows(QStringLiteral("select count(*) from korisnik_grupa where naziv='Nova';")),
             QStringLiteral("0"));
    QVERIFY(m_db.connection()->exec(QStringLiteral(
        "select funkcije.korisnik_brisi('99'); delete from korisnik_grupa where sifra='999';")).ok);
}

// The form proposes the server's next code; another workstation saving first takes it, and the
// form's save, the proposal left as it was, stores the code after it instead of being refused.
void tst_BezbednostWindows::proposalTakenMeanwhileStoresTheNextCode_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("other");  // what the other workstation saves, with no code
    QTest::addColumn<QString>("stored"); // the form's row read back; %1 its code
    QTest::newRow("group")
        << "GU"
        << "korisnik_grupa" << 3
        << "insert into korisnik_grupa (sifra, naziv, status) values ('', 'Druga', true);"
        << "select naziv from korisnik_grupa where sifra='%1';";
    QTest::newRow("user") << "KU"
                          << "korisnik" << 2
                          << "select funkcije.korisnik_dodaj('', '002', 'DRUGI');"
                          << "select username from korisnik where sifra='%1';";
}

void tst_BezbednostWindows::proposalTakenMeanwhileStoresTheNextCode()
{
    QFETCH(QString, action);
    QFETCH(QString, table);
    QFETCH(int, width);
    QFETCH(QString, other);
    QFETCH(QString, stored);
    const int top = rows(QStringLiteral("select max(sifra::int) from %1;").arg(table)).toInt();
    const auto code = [width](int n) { return QString::number(n).rightJustified(width, u'0'); };
    TBezbednost *w = openWindow();
    QVERIFY(w);
    const bool group = action == u"GU";
    rightClick(w, group ? nullptr : node(w, QStringLiteral("[002]")));
    const auto second = m_db.connectAgain();
    QString proposed;
    m_modal.act([&](ModalRequest &r) {
        auto *dialog = qobject_cast<QWidget *>(r.dialog.data());
        QVERIFY(dialog);
        if (auto *dlg = qobject_cast<TBezbGroup *>(dialog)) {
            proposed = dlg->codeField()->text();
            QTest::keyClicks(dlg->nameField(), QStringLiteral("Prva"));
            QVERIFY(second->exec(other).ok);
            QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        } else if (auto *dlg = qobject_cast<TBezbUser *>(dialog)) {
            proposed = dlg->codeField()->text();
            QTest::keyClicks(dlg->userNameField(), QStringLiteral("prvi"));
            QVERIFY(second->exec(other).ok);
            QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        }
    });
    w->setAkcija(action);
    QCOMPARE(proposed, code(top + 1));
    QCOMPARE(rows(stored.arg(code(top + 1))).trimmed(),
             group ? QStringLiteral("Druga") : QStringLiteral("DRUGI"));
    QCOMPARE(rows(stored.arg(code(top + 2))).trimmed(),
             group ? QStringLiteral("Prva") : QStringLiteral("PRVI"));
    QVERIFY(w->tree()->currentItem()->text(0).trimmed().startsWith(
        group ? u'[' + code(top + 2) + QStringLiteral("] Prva") : QStringLiteral("[PRVI")));
}

// Another workstation takes the login name while the dialog is open (the code is the server's
// to give, so the two never share one): the key refuses the save, the dialog stays open, and
// the server's log of the refusal holds no mail password.
void tst_BezbednostWindows::refusedSaveKeepsTheMailPasswordOutOfTheLog()
{
    TBezbednost *w = openWindow();
    QVERIFY(w);
    rightClick(w, node(w, QStringLiteral("[002]")));
    const auto other = m_db.connectAgain();
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TBezbUser *>(r.dialog.data());
        QVERIFY(dlg);
        QTest::keyClicks(dlg->userNameField(), QStringLiteral("treci"));
        QTest::keyClicks(dlg->mailPasswordField(), QStringLiteral("tajna-posta-77"));
        QVERIFY(
            other->exec(QStringLiteral("select funkcije.korisnik_dodaj('', '002', 'TRECI');")).ok);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        QVERIFY(dlg->isVisible());
        dlg->setModalResult(2);
    });
    m_modal.answer(1); // the database layer's box
    m_modal.answer(1); // "Korisnik neuspesno upisan !"
    w->setAkcija(QStringLiteral("KU"));
    QVERIFY(test::messages(m_modal).contains(QStringLiteral("Korisnik neuspesno upisan !")));
    QCOMPARE(test::asInstaller(m_db, QStringLiteral("select count(*) from zastita.mail_lozinka where "
                                                    "pgp_sym_decrypt(sifra, (select kljuc from zastita.kljuc)) "
                                                    "like 'tajna-posta%';")),
             QStringLiteral("0"));
    // Read as bytes: the cluster's log also holds other databases' UTF-8 texts, which need not
    // fit this database's code page.
    const ExecOutcome log = m_db.connectAsSuperuser()->exec(
        QStringLiteral("select position('korisnik_username'::bytea in f) > 0, "
                       "position('tajna-posta-77'::bytea in f) > 0 "
                       "from pg_read_binary_file('server.log') f;"),
        false);
    QVERIFY2(log.ok, qPrintable(log.message));
    QCOMPARE(log.result->rawText(0, 0), QStringLiteral("t"));
    QCOMPARE(log.result->rawText(0, 1), QStringLiteral("f"));
    QVERIFY(other
                ->exec(QStringLiteral(
                    "select funkcije.korisnik_brisi(sifra) from korisnik where username='TRECI';"))
                .ok);
}

void tst_BezbednostWindows::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    QTest::newRow("group by name") << "g: komer" << "[002]";
    QTest::newRow("group by code") << "G:001" << "[001]";
    QTest::newRow("user by surname") << "petrov" << "[KOMERC";
    QTest::newRow("user by login") << "admin" << "[ADMIN";
    QTest::newRow("nothing after g:") << "g:" << "";
    QTest::newRow("no such user") << "nema" << "";
}

void tst_BezbednostWindows::search()
{
    QFETCH(QString, text);
    QFETCH(QString, found);
    TBezbednost *w = openWindow();
    QVERIFY(w);
    if (found.isEmpty())
        m_modal.answer(1);
    QTest::keyClicks(w->searchField(), text);
    QTest::keyClick(w->searchField(), Qt::Key_Return);
    if (found.isEmpty()) {
        QCOMPARE(test::messages(m_modal), QStringList{QStringLiteral("Trazeni Korisnik/Grupa nisu nadjeni !")});
        return;
    }
    QVERIFY(w->tree()->currentItem());
    QVERIFY2(w->tree()->currentItem()->text(0).startsWith(found), qPrintable(w->tree()->currentItem()->text(0)));
}

void tst_BezbednostWindows::firmRights()
{
    TBezbednost *w = openWindow();
    QVERIFY(w);
    rightClick(w, node(w, QStringLiteral("[002]")));
    m_modal.act([&](ModalRequest &r) {
        auto *kli = qobject_cast<TBezbKli *>(r.dialog.data());
        QVERIFY(kli);
        QCOMPARE(kli->windowTitle(), QStringLiteral("[002] Komercijala - Grupa Klijenti"));
        const auto ds = kli->dataSet();
        QCOMPARE(ds->rowCount(), 2);
        QCOMPARE(ds->cell(2, ds->colPos(QStringLiteral("opis"))).text().trimmed(), QStringLiteral("Zabranjeno"));
        ds->goTo(2);
        m_modal.act([&](ModalRequest &e) {
            auto *ed = qobject_cast<TBezbPolEdit *>(e.dialog.data());
            QVERIFY(ed);
            QCOMPARE(ed->entryLabel()->text(), QStringLiteral("002 Druga firma"));
            QVERIFY(ed->forbiddenButton()->isChecked());
            QTest::mouseClick(ed->allowedButton(), Qt::LeftButton);
            QTest::mouseClick(ed->applyButton(), Qt::LeftButton); // update
            QCOMPARE(rows(QStringLiteral("select status from korisnik_grupa_klijent where "
                                         "grupa='002' and klijent='002';")),
                     QStringLiteral("t"));
            QTest::mouseClick(ed->prevIcon(), Qt::LeftButton); // same status: nothing, one row up
            QCOMPARE(ed->entryLabel()->text(), QStringLiteral("001 Prva firma d.o.o."));
            QTest::mouseClick(ed->undefinedButton(), Qt::LeftButton);
            QTest::mouseClick(ed->applyButton(), Qt::LeftButton); // delete
            QCOMPARE(ds->get(Value(QStringLiteral("opis"))).text().trimmed(), QStringLiteral("Nedefinisano"));
            QTest::mouseClick(ed->forbiddenButton(), Qt::LeftButton);
            QTest::mouseClick(ed->applyButton(), Qt::LeftButton); // insert
            QTest::mouseClick(ed->nextIcon(), Qt::LeftButton);
            QTest::mouseClick(ed->nextIcon(), Qt::LeftButton); // the last row stays
            QCOMPARE(ds->recNo(), 2);
            ed->setModalResult(2);
        });
        kli->polisa();
        kli->setModalResult(2);
    });
    w->setAkcija(QStringLiteral("GK"));
    QCOMPARE(rows(QStringLiteral("select klijent||status from korisnik_grupa_klijent where "
                                 "grupa='002' order by klijent;")),
             QStringLiteral("001false;002true"));
}

// A failure in the middle of "Primeni na sve" (its insert refused after its delete ran) leaves
// the group's former rights; without the failure every firm gets the chosen right.
void tst_BezbednostWindows::applyToAllIsOneTransaction()
{
    const QString before = QStringLiteral("001true;002false");
    QVERIFY(m_db.connection()->exec(QStringLiteral(
        "delete from korisnik_grupa_klijent where grupa='002';"
        "insert into korisnik_grupa_klijent values ('002', '001', true), ('002', '002', false);"
        "create function pg_temp.odbij() returns trigger language plpgsql as $$ begin "
        "if new.klijent = '002' then raise exception 'odbijeno'; end if; return new; end $$;"
        "create trigger odbij before insert on korisnik_grupa_klijent for each row "
        "execute function pg_temp.odbij();")).ok);
    const Value group = TType::newObject();
    TType::from(group)->set(u"sifra", QStringLiteral("002"));
    TType::from(group)->set(u"naziv", QStringLiteral("Komercijala"));
    TBezbKli kli(nullptr, group);
    for (bool fail : {true, false}) {
        m_modal.act([&](ModalRequest &e) {
            auto *ed = qobject_cast<TBezbPolEdit *>(e.dialog.data());
            QVERIFY(ed);
            QTest::mouseClick(ed->forbiddenButton(), Qt::LeftButton);
            m_modal.answer(2); // "Da"
            if (fail)
                m_modal.answer(1); // the database layer's box
            QTest::mouseClick(ed->applyAllButton(), Qt::LeftButton);
            ed->setModalResult(2);
        });
        kli.polisa();
        QCOMPARE(rows(QStringLiteral("select klijent||status from korisnik_grupa_klijent where "
                                     "grupa='002' order by klijent;")),
                 fail ? before : QStringLiteral("001false;002false"));
        QCOMPARE(kli.dataSet()->cell(1, kli.dataSet()->colPos(QStringLiteral("status"))).logical(), fail);
        if (fail)
            QVERIFY(m_db.connection()->exec(QStringLiteral("select zpv_test_ddl('drop trigger odbij on korisnik_grupa_klijent');")).ok);
    }
}

void tst_BezbednostWindows::unitAndPlaceRights()
{
    const QString units =
        rows(QStringLiteral("select sifra from oj where entitet='I' and id='001' order by sifra;"));
    TBezbKliOj unitList(nullptr, {300, 300}, QStringLiteral("002"), QStringLiteral("Komercijala"),
                        QStringLiteral("001"), QStringLiteral("Prva firma d.o.o."));
    QCOMPARE(unitList.windowTitle(), QStringLiteral("[002] Komercijala [001] Prva firma d.o.o. - Grupa Oj"));
    QCOMPARE(unitList.dataSet()->rowCount(), int(units.split(u';').size()));
    m_modal.act([&](ModalRequest &e) {
        auto *ed = qobject_cast<TBezbPolEdit *>(e.dialog.data());
        QVERIFY(ed);
        QTest::mouseClick(ed->forbiddenButton(), Qt::LeftButton);
        QTest::mouseClick(ed->applyButton(), Qt::LeftButton);
        ed->setModalResult(2);
    });
    unitList.polisa(); // on the first unit
    QCOMPARE(rows(QStringLiteral(
                 "select status from korisnik_grupa_oj where grupa='002' and klijent='001' "
                 "and oj=(select min(sifra) from oj where entitet='I' and id='001');")),
             QStringLiteral("f"));
    QCOMPARE(rows(QStringLiteral(
                 "select status from korisnik_grupa_oj where grupa='002' and oj='002';")),
             QStringLiteral("t"));

    TBezbKliMBroj places(nullptr, {300, 300}, QStringLiteral("002"), QStringLiteral("Komercijala"),
                         QStringLiteral("001"), QStringLiteral("Prva firma d.o.o."));
    QCOMPARE(places.dataSet()->rowCount(), 1); // allowed places only: the demo's unit 001
    QCOMPARE(places.dataSet()->get(Value(QStringLiteral("sifra"))).text(), QStringLiteral("001"));
    // Every place that numbers documents is listed, not only the units.
    const auto withoutRight = [](const QString &oj) {
        return rows(QStringLiteral(
                        "select count(*) from view_korisnik_mbroj v where klijent='001' and (%1 or "
                        "oj=%2) "
                        "and not exists (select 1 from korisnik_grupa_mbroj g where g.grupa='002' "
                        "and g.klijent=v.klijent and g.tip=v.tip and g.mbroj=v.sifra);")
                        .arg(oj.isEmpty() ? QStringLiteral("true") : QStringLiteral("false"),
                             sql::literal(Value(oj))))
            .toInt();
    };
    places.rightFilter()->setCheckState(Qt::PartiallyChecked); // places without a right
    QCOMPARE(places.dataSet()->rowCount(), withoutRight(QString()));
    QVERIFY(places.dataSet()->rowCount() > int(units.split(u';').size()) - 2);
    places.unitList()->setData(Value(QStringLiteral("002")), false);
    places.setOj();
    QCOMPARE(places.dataSet()->rowCount(), withoutRight(QStringLiteral("002")));
    places.rightFilter()->setCheckState(Qt::Unchecked); // forbidden
    QCOMPARE(places.dataSet()->rowCount(), 1);
    places.unitList()->setData(Value(QStringLiteral("***")), false);
    places.setOj();
    m_modal.act([&](ModalRequest &e) {
        auto *ed = qobject_cast<TBezbPolEdit *>(e.dialog.data());
        QVERIFY(ed);
        QTest::mouseClick(ed->allowedButton(), Qt::LeftButton);
        m_modal.answer(2);
        QTest::mouseClick(ed->applyAllButton(), Qt::LeftButton);
        ed->setModalResult(2);
    });
    places.polisa();
    QCOMPARE(rows(QStringLiteral(
                 "select mbroj from korisnik_grupa_mbroj where grupa='002' and tip='O' and status "
                 "order by mbroj;")),
             units);
}

void tst_BezbednostWindows::menuRights()
{
    const Value group = TType::newObject();
    TType::from(group)->set(u"sifra", QStringLiteral("002"));
    TType::from(group)->set(u"naziv", QStringLiteral("Komercijala"));
    TBezbMeni w(nullptr, group);
    QCOMPARE(w.windowTitle(), QStringLiteral("[002] Komercijala - Grupni meni"));
    const int rights =
        rows(QStringLiteral("select count(*) from korisnik_grupa_meni where grupa='002';")).toInt();
    QCOMPARE(w.dataSet()->rowCount(), rights);
    const QList<QTreeWidgetItem *> calc =
        w.tree()->findItems(QStringLiteral("[   11]"), Qt::MatchStartsWith | Qt::MatchRecursive);
    QCOMPARE(calc.size(), 1);
    w.tree()->setCurrentItem(calc.first());
    QTest::mouseClick(w.addIcon(), Qt::LeftButton);
    QCOMPARE(w.dataSet()->rowCount(), rights + 1);
    QVERIFY(w.tree()->currentItem() != calc.first()); // on to the next item
    w.tree()->setCurrentItem(calc.first());
    m_modal.answer(1);
    QTest::mouseClick(w.addIcon(), Qt::LeftButton); // a second right for the same item
    QCOMPARE(test::messages(m_modal), QStringList{QStringLiteral("Grupa već ima pravo za ovu stavku menija.")});
    QCOMPARE(rows(QStringLiteral(
                 "select count(*) from korisnik_grupa_meni where grupa='002' and meni=11;")),
             QStringLiteral("1"));
    QTest::mouseClick(w.updIcon(), Qt::LeftButton);
    QCOMPARE(rows(QStringLiteral(
                 "select status from korisnik_grupa_meni where grupa='002' and meni=11;")),
             QStringLiteral("t"));

    QTest::mouseClick(w.testIcon(), Qt::LeftButton);
    QTest::mouseClick(w.testIcon(), Qt::LeftButton); // the same bar, not a doubled one
    QStringList bar;
    for (QAction *a : w.menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar,
             (QStringList{"Pr~ogram", "Po~moć", "Par~tneri", "A~rtikli", "~Dokumenta", "Ro~bno"}));
    QStringList items;
    for (QAction *a : w.menuBar()->actions().first()->menu()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(items, (QStringList{"Kalkulator", "-", "Odjava"}));

    QTest::mouseClick(w.delIcon(), Qt::LeftButton);
    QCOMPARE(w.dataSet()->rowCount(), rights);

    // A group without rights: the two actions on the empty list do nothing.
    TType::from(group)->set(u"sifra", QStringLiteral("001"));
    TBezbMeni admin(nullptr, group);
    QCOMPARE(admin.dataSet()->rowCount(),
             rows(QStringLiteral("select count(*) from korisnik_grupa_meni where grupa='001';"))
                 .toInt());
    QVERIFY(m_db.connection()->exec(QStringLiteral("insert into korisnik_grupa values ('004', 'Prazna', true);")).ok);
    TType::from(group)->set(u"sifra", QStringLiteral("004"));
    TBezbMeni empty(nullptr, group);
    QCOMPARE(empty.dataSet()->rowCount(), 0);
    QTest::mouseClick(empty.updIcon(), Qt::LeftButton);
    QTest::mouseClick(empty.delIcon(), Qt::LeftButton);
    QCOMPARE(rows(QStringLiteral("select count(*) from korisnik_grupa_meni where grupa='004';")),
             QStringLiteral("0"));
}

void tst_BezbednostWindows::documentKindRights()
{
    const Value group = TType::newObject();
    TType::from(group)->set(u"sifra", QStringLiteral("002"));
    TType::from(group)->set(u"naziv", QStringLiteral("Komercijala"));
    TBezbVd w(nullptr, group);
    QCOMPARE(w.windowTitle(), QStringLiteral("[002] Komercijala - Grupa Vd"));
    // Every kind of document, after the row that stands for all of them.
    QCOMPARE(w.tree()->topLevelItemCount(),
             rows(QStringLiteral("select count(*) + 1 from vd;")).toInt());
    QCOMPARE(w.tree()->topLevelItem(0)->text(0).trimmed(), QStringLiteral("[*  ] Sva dokumenta"));
    QCOMPARE(w.dataSet()->rowCount(), 3);
    const QList<QTreeWidgetItem *> found = w.tree()->findItems(QStringLiteral("[101"), Qt::MatchStartsWith);
    QCOMPARE(found.size(), 1);
    QTreeWidgetItem *const kind = found.first();
    const int at = w.tree()->indexOfTopLevelItem(kind);
    QVERIFY(at > 0 && at + 1 < w.tree()->topLevelItemCount());
    w.tree()->setCurrentItem(kind);
    QTest::mouseClick(w.addIcon(), Qt::LeftButton);
    QCOMPARE(w.tree()->currentItem(), w.tree()->topLevelItem(at + 1));
    QCOMPARE(rows(QStringLiteral(
                 "select ievent||'/'||uevent||'/'||devent||'/'||status from korisnik_grupa_vd "
                 "where grupa='002' and vd='101';")),
             QStringLiteral("U,N/UU,UN,NN,NK/U,N/true"));
    w.tree()->setCurrentItem(kind);
    m_modal.answer(1);
    QTest::mouseClick(w.addIcon(), Qt::LeftButton); // the kind is there already
    QCOMPARE(test::messages(m_modal), QStringList{QStringLiteral("Grupa već ima pravo za ovu vrstu dokumenta.")});
    QCOMPARE(w.dataSet()->rowCount(), 4);

    m_modal.act([](ModalRequest &r) {
        auto *ed = qobject_cast<TBezbVdEdit *>(r.dialog.data());
        QVERIFY(ed);
        QCOMPARE(ed->kindField()->text(), QStringLiteral("101"));
        QString ticks;
        for (QCheckBox *b : ed->eventBoxes())
            ticks += b->isChecked() ? u'1' : u'0';
        QCOMPARE(ticks, QStringLiteral("110" "11110" "110"));
        QVERIFY(!ed->applyButton()->isEnabled());
        QTest::mouseClick(ed->eventBoxes().at(7), Qt::LeftButton); // K : K
        QTest::mouseClick(ed->eventBoxes().at(2), Qt::LeftButton); // entering K
        QVERIFY(ed->applyButton()->isEnabled());
        QTest::mouseClick(ed->applyButton(), Qt::LeftButton);
        QVERIFY(!ed->applyButton()->isEnabled());
        QCOMPARE(rows(QStringLiteral("select ievent||'/'||uevent from korisnik_grupa_vd where "
                                     "grupa='002' and vd='101';")),
                 QStringLiteral("U,N,K/UU,UN,NN,NK,KK"));
        for (QCheckBox *b : ed->eventBoxes())
            b->setChecked(false);
        ed->statusBox()->setChecked(false);
        ed->primeni();
        ed->setModalResult(2);
    });
    QTest::mouseClick(w.updIcon(), Qt::LeftButton);
    QCOMPARE(rows(QStringLiteral(
                 "select ievent||'/'||uevent||'/'||devent||'/'||status from korisnik_grupa_vd "
                 "where grupa='002' and vd='101';")),
             QStringLiteral("///false"));
    QTest::mouseClick(w.delIcon(), Qt::LeftButton);
    QCOMPARE(rows(QStringLiteral(
                 "select count(*) from korisnik_grupa_vd where grupa='002' and vd='101';")),
             QStringLiteral("0"));
}

// Identities: the mail password is written as typed and never shown again: the list does not
// select it and correcting starts with an empty password field that keeps it.
void tst_BezbednostWindows::mailIdentities()
{
    const Value user = TType::newObject();
    for (const auto &[name, value] : {std::pair<QStringView, QString>{u"sifra", "02"}, {u"username", "KOMERC    "},
                                      {u"ime", "Milica"}, {u"prezime", "Petrović"}})
        TType::from(user)->set(name, value);
    auto *w = new TBezbUserIdent(nullptr, user);
    QCOMPARE(w->windowTitle(), QStringLiteral("(KOMERC) Milica Petrović - Identitet korisnika"));
    const auto ds = w->dataSet();
    QCOMPARE(ds->rowCount(), 2);
    QCOMPARE(ds->colPos(QStringLiteral("acc_pass")), 0);
    QVERIFY(ds->get(Value(QStringLiteral("ident"))).logical());
    w->add(); // the firm has an identity: nothing happens
    ds->goTo(2);
    w->upd(); // and this one has none
    w->del();
    m_modal.act([](ModalRequest &r) {
        auto *dlg = qobject_cast<modina2::TDialogEdit *>(r.dialog.data());
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Identitet - UNOS"));
        QCOMPARE(qobject_cast<QLineEdit *>(dlg->control(6))->echoMode(), QLineEdit::Password);
        dlg->setData(Value(QStringLiteral("strMail")), QStringLiteral("druga@firma.rs"));
        dlg->setData(Value(QStringLiteral("strServer")), QStringLiteral("smtp.firma.rs"));
        dlg->setData(Value(QStringLiteral("strPass")), QStringLiteral("identitet-tajna"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    w->add();
    QCOMPARE(rows(QStringLiteral(
                 "select acc_mail||acc_server||acc_pass||acc_port from korisnik_identitet "
                 "where korisnik='02' and klijent='002';")),
             QStringLiteral("druga@firma.rssmtp.firma.rs********25"));
    QCOMPARE(test::storedMailPassword(m_db, QStringLiteral("02"), QStringLiteral("002")),
             QStringLiteral("identitet-tajna"));
    QCOMPARE(ds->recNo(), 2);
    QCOMPARE(ds->get(Value(QStringLiteral("mail"))).text().trimmed(), QStringLiteral("druga@firma.rs"));

    m_modal.act([](ModalRequest &r) {
        auto *dlg = qobject_cast<modina2::TDialogEdit *>(r.dialog.data());
        QVERIFY(dlg);
        QVERIFY(dlg->valueOf(6).text().trimmed().isEmpty());
        QCOMPARE(dlg->valueOf(2).text().trimmed(), QStringLiteral("smtp.firma.rs"));
        dlg->setData(Value(QStringLiteral("numPort")), Value(587));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    w->upd();
    QCOMPARE(rows(QStringLiteral("select acc_pass||acc_port from korisnik_identitet where "
                                 "korisnik='02' and klijent='002';")),
             QStringLiteral("********587"));
    QCOMPARE(test::storedMailPassword(m_db, QStringLiteral("02"), QStringLiteral("002")),
             QStringLiteral("identitet-tajna"));

    m_modal.answer(2);
    w->del();
    QCOMPARE(m_modal.seen().last().text, QStringLiteral("Obrisati identitet [002] druga@firma.rs ?"));
    QCOMPARE(rows(QStringLiteral("select count(*) from korisnik_identitet where korisnik='02';")),
             QStringLiteral("1"));
    w->close();
}

// A write the server refuses is shown with the server's words after the window's sentence,
// and the table keeps its rows.
void tst_BezbednostWindows::refusedWritesShowTheServersWords_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("group correction") << "korisnik_grupa" << "Grupa neuspesno upisana !";
    QTest::newRow("firm right") << "korisnik_grupa_klijent" << "Neuspesan upis postavke !";
    QTest::newRow("mail identity correction") << "korisnik_identitet" << "Neuspeo pokusaj ispravke identiteta.";
}

void tst_BezbednostWindows::refusedWritesShowTheServersWords()
{
    QFETCH(QString, table);
    QFETCH(QString, sentence);
    const QString tableRows =
        QStringLiteral("select string_agg(t::text, ';' order by t::text) from %1 t;").arg(table);
    const QString before = rows(tableRows);
    const auto admin = m_db.connectAsSuperuser();
    QVERIFY(admin && admin->exec(QStringLiteral(
                         "create function public.kvar() returns trigger language plpgsql as $$ begin "
                         "raise exception 'kvar u upisu'; end $$; create trigger kvar before insert or update or delete "
                         "on root.%1 for each row execute function public.kvar();").arg(table)).ok);
    if (table == u"korisnik_identitet") {
        const Value user = TType::newObject();
        for (const auto &[name, value] : {std::pair<QStringView, QString>{u"sifra", "02"}, {u"username", "KOMERC    "},
                                          {u"ime", "Milica"}, {u"prezime", "Petrović"}})
            TType::from(user)->set(name, value);
        auto *w = new TBezbUserIdent(nullptr, user);
        m_modal.act([](ModalRequest &r) {
            auto *dlg = qobject_cast<modina2::TDialogEdit *>(r.dialog.data());
            QVERIFY(dlg);
            dlg->setData(Value(QStringLiteral("numPort")), Value(588));
            QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
        });
        m_modal.answer(1);
        w->upd();
        w->close();
    } else {
        TBezbednost *w = openWindow();
        QVERIFY(w);
        rightClick(w, node(w, QStringLiteral("[002]")));
        if (table == u"korisnik_grupa") {
            m_modal.act([this](ModalRequest &r) {
                auto *dlg = qobject_cast<TBezbGroup *>(r.dialog.data());
                QVERIFY(dlg);
                QTest::keyClicks(dlg->nameField(), QStringLiteral(" odbijeno"));
                m_modal.answer(1);
                QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
                dlg->setModalResult(2);
            });
            w->setAkcija(QStringLiteral("GI"));
        } else {
            m_modal.act([this](ModalRequest &r) {
                auto *kli = qobject_cast<TBezbKli *>(r.dialog.data());
                QVERIFY(kli);
                kli->dataSet()->goTo(2);
                m_modal.act([this](ModalRequest &e) {
                    auto *ed = qobject_cast<TBezbPolEdit *>(e.dialog.data());
                    QVERIFY(ed);
                    QTest::mouseClick(ed->undefinedButton(), Qt::LeftButton);
                    m_modal.answer(1);
                    QTest::mouseClick(ed->applyButton(), Qt::LeftButton);
                    ed->setModalResult(2);
                });
                kli->polisa();
                kli->setModalResult(2);
            });
            w->setAkcija(QStringLiteral("GK"));
        }
    }
    QVERIFY(admin->exec(QStringLiteral("drop trigger kvar on root.%1; drop function public.kvar();").arg(table)).ok);
    const QStringList shown = test::messages(m_modal);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.last(), sentence + QStringLiteral("\r\nkvar u upisu"));
    QCOMPARE(rows(tableRows), before);
}

// The login name check asks the server whether the name is taken; a refused question is no
// "free": the dialog shows the server's words and keeps the user in the field.
void tst_BezbednostWindows::refusedLookUpIsNotAnAnswer()
{
    TBezbednost *w = openWindow();
    QVERIFY(w);
    rightClick(w, node(w, QStringLiteral("[002]")));
    const auto admin = m_db.connectAsSuperuser();
    QVERIFY(admin && admin
                         ->exec(QStringLiteral(
                             "alter table root.korisnik rename column username to ime_prijave;"))
                         .ok);
    bool accepted = true;
    m_modal.act([&accepted](ModalRequest &r) {
        auto *dlg = qobject_cast<TBezbUser *>(r.dialog.data());
        QVERIFY(dlg);
        QTest::keyClicks(dlg->userNameField(), QStringLiteral("pera"));
        accepted = dlg->pUserName(dlg->userNameField()->text());
        dlg->setModalResult(2);
    });
    m_modal.answer(1);
    w->setAkcija(QStringLiteral("KU"));
    QVERIFY(admin
                ->exec(QStringLiteral(
                    "alter table root.korisnik rename column ime_prijave to username;"))
                .ok);
    QVERIFY(!accepted);
    const QStringList shown = test::messages(m_modal);
    QVERIFY2(shown.size() == 1 &&
                 shown.first().contains(QStringLiteral("column \"username\" does not exist")),
             qPrintable(shown.join(u'|')));
}

// The main window of the limited group's user shows the rows the group's preview shows.
void tst_BezbednostWindows::limitedUserSeesOnlyItsMenu()
{
    const Value group = TType::newObject();
    TType::from(group)->set(u"sifra", QStringLiteral("002"));
    TBezbMeni rights(nullptr, group);
    rights.test();
    QStringList preview;
    for (QAction *a : rights.menuBar()->actions())
        preview << a->text().remove(u'~');

    QCOMPARE(TestSession::as(QStringLiteral("KOMERC")), QString());
    test::MainWindow main;
    main.loadMenu();
    QStringList shown;
    for (QAction *a : main.menuBar()->actions())
        shown << a->text().remove(u'&');
    QCOMPARE(shown, preview);
    QCOMPARE(shown, (QStringList{"Program", "Pomoć", "Partneri", "Artikli", "Dokumenta", "Robno"}));

    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
    main.loadMenu();
    shown.clear();
    for (QAction *a : main.menuBar()->actions())
        shown << a->text().remove(u'&');
    QCOMPARE(shown.join(u';'),
             rows(QStringLiteral("select replace(btrim(naziv), '~', '') from meniji "
                                 "where pripada=0 and status and tip<>'S' order by poredak;")));
    QVERIFY(shown.contains(QStringLiteral("Administracija")));
}

ZPV_WEBENGINE_TEST_MAIN(tst_BezbednostWindows)
// A test's session logs in through the program's own steps: a login the server refuses gives
// the server's words, never a session (the next case's init logs the administrator in again).
void tst_BezbednostWindows::refusedSessionSaysTheServersWords()
{
    QVERIFY(test::execAsOwner(
        QStringLiteral("update root.korisnik set status = false where sifra = '15'")));
    const QString refused = TestSession::as(QStringLiteral("PRODAJA"));
    QVERIFY(test::execAsOwner(
        QStringLiteral("update root.korisnik set status = true where sifra = '15'")));
    QVERIFY2(refused.contains(u"Korisnik PRODAJA nije aktivan."), qPrintable(refused));
    QCOMPARE(TestSession::as(QStringLiteral("PRODAJA"),
                             TestSession().password(QStringLiteral("pogresna"))),
             QStringLiteral("no row"));
    QCOMPARE(TestSession::as(QStringLiteral("PRODAJA")), QString());
    QCOMPARE(rows(QStringLiteral("select log();")), QStringLiteral("15"));
}

#include "tst_windows.moc"
