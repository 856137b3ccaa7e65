// The login dialog and the main window as the demo shows them: real rows, a real login, the
// windows drawn offscreen. Captions must fit their controls and the strip must keep its
// geometry. With ZPV_SCREENSHOT_DIR set, the windows are also written there as PNG files.

#include "app/logindialog.h"
#include "app/mainwindow.h"
#include "app/shell.h"
#include "app/startup.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "gui/teditstring.h"
#include "platform/geometry.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "platform/settingsstore.h"

#include "gui/testsupport/windowtest.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>

using namespace zpv;
using namespace zpv::shell;

namespace {

void save(QWidget *w, const QString &name)
{
    test::saveScreenshot(w, name);
}

// Every caption of a label or button inside `window` fits the control's width.
QStringList clippedCaptions(QWidget *window)
{
    QStringList out;
    for (QLabel *l : window->findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().isEmpty())
            continue;
        if (l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width())
            out << l->text();
    }
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        if (b->fontMetrics().horizontalAdvance(b->text()) + 4 > b->width())
            out << b->text();
    }
    return out;
}

} // namespace

class tst_Screens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void loginAndMainWindow();
    void menuBarOfEachUser_data();
    void menuBarOfEachUser();
    void menuTreeOfTheLimitedUsers_data();
    void menuTreeOfTheLimitedUsers();

private:
    test::TestDatabase m_db;
    std::unique_ptr<SettingsStore> m_settings = makeMemorySettingsStore();
    ScriptedModalService m_modal;
};

void tst_Screens::initTestCase()
{
    appSys();
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    setSettingsStore(m_settings.get());
    setModalService(&m_modal);
    m_settings->write(applicationKey(QStringLiteral("Database")), QStringLiteral("User"), m_db.role());
    m_settings->write(applicationKey(), QStringLiteral("Connections"),
                      QStringLiteral("Demo=") + m_db.name() + QStringLiteral("$001@")
                          + qEnvironmentVariable("PGHOST", QStringLiteral("127.0.0.1")) + u':'
                          + qEnvironmentVariable("PGPORT", QStringLiteral("5432")));
    m_settings->write(applicationKey(), QStringLiteral("Language"), QStringLiteral("srb"));
}

void tst_Screens::loginAndMainWindow()
{
    QStringList clipped;
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TLogIn *>(r.dialog.data());
        QVERIFY(dlg);
        QTest::keyClicks(dlg->userName(), QStringLiteral("admin"));
        QTest::keyClicks(dlg->password(), QStringLiteral("admin"));
        clipped = clippedCaptions(dlg);
        save(dlg, QStringLiteral("login"));
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    QVERIFY(TLogIn::run());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u", ")));
    afterLogin();

    TMain w;
    w.loadMenu();
    w.setInfo();
    w.show();
    w.placeAsStrip();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStringList bar;
    for (QAction *a : w.menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar.mid(0, 2), (QStringList{"Pr&ogram", "Po&moć"})); // the modules' menus follow
    QVERIFY(w.windowTitle().contains(QStringLiteral("Prva firma")));
    QVERIFY(w.statusBar()->text().startsWith(QStringLiteral("Id:")));
    // The strip stays 120 high (frame included) and as wide as the screen.
    QCOMPARE(w.height(), clientSizeFromOuter({800, 120}).height());
    QCOMPARE(w.frameGeometry().width(), QGuiApplication::primaryScreen()->availableGeometry().width());
    QVERIFY2(clippedCaptions(&w).isEmpty(), qPrintable(clippedCaptions(&w).join(u", ")));
    save(&w, QStringLiteral("main"));

    QMenu *program = w.menuBar()->actions().at(0)->menu();
    QVERIFY(program);
    program->popup(w.mapToGlobal(w.menuBar()->actionGeometry(w.menuBar()->actions().at(0)).bottomLeft()));
    QVERIFY(QTest::qWaitForWindowExposed(program));
    save(program, QStringLiteral("main-menu"));
    program->hide();
    logout();
}

void tst_Screens::menuBarOfEachUser_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("altKeys"); // letter=caption, for the keys that must open one menu
    QTest::addColumn<bool>("administration");
    QTest::newRow("ADMIN") << "admin"
                           << QStringList{"P=Podešavanja", "A=Administracija", "D=Dokumenta", "T=Partneri",
                                          "R=Artikli"}
                           << true;
    QTest::newRow("PRODAJA") << "prodaja"
                             << QStringList{"D=Dokumenta", "T=Partneri", "R=Artikli",
                                            "F=Fiskalne kase"}
                             << false;
    QTest::newRow("KOMERC") << "komerc"
                            << QStringList{"D=Dokumenta", "T=Partneri", "R=Artikli", "B=Robno"}
                            << false;
}

// Every item of the demo's limited users' menus, walked through the menu bar: the sales clerk
// has documents, items, partners and the shops' sales, the commercial clerk documents, items,
// partners, the stock and purchasing; both the program's own menu and "O programu", nothing
// else (no payroll, no ledger, no settings, no program update).
void tst_Screens::menuTreeOfTheLimitedUsers_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("items");
    const QStringList common{"Program/Kalkulator",
                             "Program/Odjava",
                             "Pomoć/O programu",
                             "Partneri/Šifarnik partnera",
                             "Artikli/Šifarnik artikala",
                             "Dokumenta/Navigator dokumenata",
                             "Dokumenta/Pretraga dokumenata"};
    QTest::newRow("PRODAJA") << "prodaja"
                             << common + QStringList{"Fiskalne kase/Prodaje po fiskalnim kasama",
                                                     "Fiskalne kase/Pregled brisanih stavki računa",
                                                     "Fiskalne kase/Prodaje po artiklima",
                                                     "Fiskalne kase/Prodaje u prodavnicama",
                                                     "Fiskalne kase/Unakrsne prodaje"};
    QTest::newRow("KOMERC") << "komerc"
                            << common + QStringList{"Robno/Robna lista", "Robno/Etikete",
                                                    "Robno/Trebovanje",
                                                    "Robno/Cenovnici dobavljača"};
}

void tst_Screens::menuTreeOfTheLimitedUsers()
{
    QFETCH(QString, user);
    QFETCH(QStringList, items);
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TLogIn *>(r.dialog.data());
        QVERIFY(dlg);
        QTest::keyClicks(dlg->userName(), user);
        QTest::keyClicks(dlg->password(), user);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    QVERIFY(TLogIn::run());
    afterLogin();
    TMain w;
    w.loadMenu();
    QStringList seen;
    const std::function<void(const QList<QAction *> &, const QString &)> walk =
        [&](const QList<QAction *> &actions, const QString &path) {
            for (QAction *a : actions) {
                if (a->isSeparator())
                    continue;
                const QString caption = path + QString(a->text()).remove(u'&');
                if (a->menu())
                    walk(a->menu()->actions(), caption + u'/');
                else
                    seen << caption;
            }
        };
    walk(w.menuBar()->actions(), QString());
    QCOMPARE(seen, items);
    w.show();
    w.placeAsStrip();
    if (QTest::qWaitForWindowExposed(&w))
        save(&w, QStringLiteral("main-") + user);
    logout();
}

// The menu bar a user's group sees: each Alt key opens one menu only, and the sales group does
// not see the administration its windows would refuse.
void tst_Screens::menuBarOfEachUser()
{
    QFETCH(QString, user);
    QFETCH(QStringList, altKeys);
    QFETCH(bool, administration);
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TLogIn *>(r.dialog.data());
        QVERIFY(dlg);
        QTest::keyClicks(dlg->userName(), user);
        QTest::keyClicks(dlg->password(), user);
        QTest::mouseClick(dlg->okButton(), Qt::LeftButton);
    });
    QVERIFY(TLogIn::run());
    afterLogin();
    TMain w;
    w.loadMenu();
    QHash<QChar, QStringList> byKey;
    QStringList captions;
    for (QAction *a : w.menuBar()->actions()) {
        const QString caption = QString(a->text()).remove(u'&');
        captions << caption;
        const QKeySequence alt = QKeySequence::mnemonic(a->text());
        if (!alt.isEmpty())
            byKey[QChar(int(alt[0].key()))] << caption;
    }
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        QVERIFY2(it.value().size() == 1,
                 qPrintable(QStringLiteral("Alt+%1 matches %2").arg(it.key(), it.value().join(u", "))));
    for (const QString &pair : altKeys)
        QCOMPARE(byKey.value(pair.at(0)), QStringList{pair.mid(2)});
    QCOMPARE(captions.contains(QStringLiteral("Administracija")), administration);
    QVERIFY2(captions.contains(QStringLiteral("Dokumenta")), qPrintable(captions.join(u", ")));
    logout();
}

QTEST_MAIN(tst_Screens)
#include "tst_screens.moc"
