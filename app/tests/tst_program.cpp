// The program as a new user meets it: its own process on a virtual X display, over a copy of
// the demo database, driven only by keys pressed on the X server. When the tests run as root
// (as CI does) the program runs as root too, where the browser engine needs its own start.
// With ZPV_SCREENSHOT_DIR set, the screen is written there as PNG files at each step.

#include "db/testsupport/testdatabase.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "platform/testsupport/xkeyboard.h"

#include "gui/testsupport/windowtest.h"
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace zpv;

class tst_Program : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void adminMeetsRefusalAndExchangeRates();
    void salesUserMeetsRefusedPartner();
    void lockedNameMeetsTheServersWords();

private:
    bool start();
    bool logIn(const QString &user, const QString &password);
    // Waits until a window whose title contains `part` is on the display.
    bool waitForWindow(const QString &part, int ms = 30000);
    bool running() const { return m_program.state() == QProcess::Running; }
    void shoot(const QString &name);
    bool keys(const QStringList &names);

    test::TestDatabase m_db;
    test::XKeyboard m_keys;
    QTemporaryDir m_home;
    QProcess m_program;
};

void tst_Program::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == u"xcb", "runs on an X display (xvfb-run)");
    QVERIFY2(m_keys.ok(), qPrintable(m_keys.error()));
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    // The connection as scripts/demo writes it, in this test's own settings.
    QProcess add;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
    add.setProcessEnvironment(env);
    add.start(QStringLiteral(ZPV_PROGRAM),
              {QStringLiteral("--add-connection"),
               QStringLiteral("Demo=%1$001@%2:%3")
                   .arg(m_db.name(), qEnvironmentVariable("PGHOST", QStringLiteral("127.0.0.1")),
                        qEnvironmentVariable("PGPORT", QStringLiteral("5432"))),
               QStringLiteral("--db-user"), m_db.role()});
    QVERIFY(add.waitForFinished(30000));
    QVERIFY2(add.exitCode() == 0, add.readAllStandardError().constData());
}

void tst_Program::cleanup()
{
    if (running()) {
        m_program.kill();
        m_program.waitForFinished(10000);
    }
}

bool tst_Program::start()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
    env.insert(QStringLiteral("ZPV_PGPASSFILE"), qEnvironmentVariable("PGPASSFILE"));
    m_program.setProcessEnvironment(env);
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(QStringLiteral(ZPV_PROGRAM), QStringList{});
    return m_program.waitForStarted(30000) && waitForWindow(QStringLiteral("Prijava"));
}

bool tst_Program::waitForWindow(const QString &part, int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && running()) {
        for (const QString &title : m_keys.windowTitles()) {
            if (title.contains(part)) {
                // Mapped and focused by the program before keys go to it.
                test::XKeyboard::settle(700);
                return true;
            }
        }
        test::XKeyboard::settle(100);
    }
    qWarning("no window \"%s\" (program %s); windows: %s", qPrintable(part),
             running() ? "running" : "ended", qPrintable(m_keys.windowTitles().join(u" | ")));
    return false;
}

void tst_Program::shoot(const QString &name)
{
    test::saveScreenshot(QGuiApplication::primaryScreen(), name);
}

bool tst_Program::keys(const QStringList &names)
{
    for (const QString &k : names) {
        const QStringList parts = k.split(u'+');
        if (!m_keys.press(parts.last(), parts.mid(0, parts.size() - 1)))
            return false;
    }
    return true;
}

// The focus starts on the user name (the connection and the year are preselected); Tab goes
// on to the password and to "Prijavi se".
bool tst_Program::logIn(const QString &user, const QString &password)
{
    return m_keys.type(user) && keys({QStringLiteral("Tab")}) && m_keys.type(password)
           && keys({QStringLiteral("Tab"), QStringLiteral("Return")});
}

void tst_Program::adminMeetsRefusalAndExchangeRates()
{
    QVERIFY(start());
    QVERIFY(logIn(QStringLiteral("ADMIN"), QStringLiteral("POGRESNA")));
    // The refusal is said, and said again at the next try.
    QVERIFY(waitForWindow(QStringLiteral("Upozorenje")));
    shoot(QStringLiteral("login-refused"));
    QVERIFY(keys({QStringLiteral("Return")}));
    QVERIFY(keys({QStringLiteral("Tab"), QStringLiteral("Return")}));
    QVERIFY(waitForWindow(QStringLiteral("Upozorenje")));
    QVERIFY(keys({QStringLiteral("Return")}));
    // The password field has the focus again, its text marked: typing replaces it.
    QVERIFY(m_keys.type(QStringLiteral("ADMIN")));
    QVERIFY(keys({QStringLiteral("Tab"), QStringLiteral("Return")}));
    QVERIFY(waitForWindow(QStringLiteral("Verzija")));
    // Alt+P opens the settings alone; the first item is the exchange-rate window with its page.
    QVERIFY(keys({QStringLiteral("Alt_L+p"), QStringLiteral("Return")}));
    QVERIFY(waitForWindow(QStringLiteral("Kursne liste")));
    test::XKeyboard::settle(5000);
    shoot(QStringLiteral("kursne-liste"));
    QVERIFY2(running(), "the program ended while the web view started");
    QVERIFY(m_keys.windowTitles().contains(QStringLiteral("Kursne liste")));
}

void tst_Program::salesUserMeetsRefusedPartner()
{
    QVERIFY(start());
    QVERIFY(logIn(QStringLiteral("PRODAJA"), QStringLiteral("PRODAJA")));
    QVERIFY(waitForWindow(QStringLiteral("Verzija")));
    // Alt+T opens the partners; a click in the partner list (its upper grid, 200 high, 336 above
    // the window's bottom edge) and Enter there enter a new partner.
    QVERIFY(keys({QStringLiteral("Alt_L+t"), QStringLiteral("Return")}));
    const QString title = QStringLiteral("Partneri - Sifarnik");
    QVERIFY(waitForWindow(title));
    const QRect window = m_keys.windowRect(title);
    QVERIFY(!window.isEmpty());
    m_keys.click(QPoint(window.left() + 400, window.bottom() - 436));
    QVERIFY(keys({QStringLiteral("Return")}));
    QVERIFY(waitForWindow(QStringLiteral("Partneri - Unos")));
    QVERIFY(m_keys.type(QStringLiteral("Pogresan pib")));
    // From the name to the tax number: eleven fields on.
    QStringList tabs;
    for (int i = 0; i < 11; ++i)
        tabs << QStringLiteral("Tab");
    QVERIFY(keys(tabs));
    QVERIFY(m_keys.type(QStringLiteral("123456789")));
    // On past the other eight fields to "Ok".
    tabs.clear();
    for (int i = 0; i < 9; ++i)
        tabs << QStringLiteral("Tab");
    QVERIFY(keys(tabs + QStringList{QStringLiteral("Return")}));
    QVERIFY(waitForWindow(QStringLiteral("Upozorenje")));
    shoot(QStringLiteral("partner-refused"));
    QVERIFY(keys({QStringLiteral("Return")}));
    QVERIFY(waitForWindow(QStringLiteral("Partneri - Unos")));
    QVERIFY(running());
    const auto saved = m_db.connection()->query(
        QStringLiteral("select count(*)::text from partneri where naziv like 'Pogresan%';"));
    QVERIFY(saved);
    QCOMPARE((*saved)->cell(0, 0).text(), QStringLiteral("0"));
}

// A name locked after five failures: the right password is refused with the server's words in
// the database layer's box, and the login dialog stays; no main window opens.
void tst_Program::lockedNameMeetsTheServersWords()
{
    QVERIFY(m_db.execAsOwner(QStringLiteral(
        "insert into zastita.prijava_pokusaj (korisnik, broj, poslednji, zakljucan_do) "
        "values ('KOMERC', 5, now(), now() + interval '5 minutes');")));
    QVERIFY(start());
    QVERIFY(logIn(QStringLiteral("KOMERC"), QStringLiteral("KOMERC")));
    // The database layer's box carries no title of a window of its own: the box is given time.
    test::XKeyboard::settle(3000);
    shoot(QStringLiteral("login-locked"));
    QVERIFY(keys({QStringLiteral("Return")}));
    QVERIFY(waitForWindow(QStringLiteral("Prijava")));
    QVERIFY(running());
    QVERIFY(!m_keys.windowTitles().contains(QStringLiteral("Verzija")));
    QVERIFY(m_db.execAsOwner(
        QStringLiteral("delete from zastita.prijava_pokusaj where korisnik = 'KOMERC';")));
}

QTEST_MAIN(tst_Program)
#include "tst_program.moc"
