// Settings look-ups of the web view against the real server.
#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "gui/thtml.h"
#include "platform/dyn.h"
#include "platform/functionregistry.h"
#include "platform/geometry.h"
#include "gui/testsupport/webenginetestenv.h"

#include <QApplication>
#include <QScreen>
#include <QLineEdit>
#include <QTest>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::gui;

class tst_FormsDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void urlGet_data();
    void urlGet();
    void urlView_data();
    void urlView();
    void urlViewCentresOnParent_data();
    void urlViewCentresOnParent();

private:
    test::TestDatabase m_db;
};

void tst_FormsDb::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY(exec(QStringLiteral(
        "insert into postavke (sifra, naziv, sadrzaj) values "
        "('url.pib', '  Poreska uprava  ', ' https://pu.example/pib=@PIB   '), "
        "('url.prazan', 'Prazna strana', ''), "
        "('url.null', 'Bez adrese', null), "
        "('o''hara', 'Navodnik', 'https://q.example'), "
        "('http://lookup.example', 'Ne sme', 'https://wrong.example'), "
        "('HTTP://VELIKA.EXAMPLE', 'Velika slova', 'https://velika.example') "
        // an installation brings its own look-up rows: the test's take their place
        "on conflict (sifra) do update set naziv = excluded.naziv, sadrzaj = excluded.sadrzaj;")));
}

void tst_FormsDb::urlGet_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("expected"); // empty: no row
    QTest::newRow("trimmed title and address") << "url.pib"
                                               << QStringList{"Poreska uprava", "https://pu.example/pib=@PIB"};
    QTest::newRow("empty address") << "url.prazan" << QStringList{"Prazna strana", ""};
    QTest::newRow("null address") << "url.null" << QStringList{"Bez adrese", ""};
    QTest::newRow("quote in key") << "o'hara" << QStringList{"Navodnik", "https://q.example"};
    QTest::newRow("missing key") << "url.nema" << QStringList{};
    QTest::newRow("key that tries to widen the condition") << "x' or '1'='1" << QStringList{};
    QTest::newRow("empty key") << "" << QStringList{};
}

void tst_FormsDb::urlGet()
{
    QFETCH(QString, key);
    QFETCH(QStringList, expected);
    const auto check = [&](const Value &row) {
        QCOMPARE(row.isArray(), true);
        QCOMPARE(row.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(row.at(i).text(), expected.at(i));
    };
    check(zpv::gui::urlGet(key));
    // The entry point by name answers the same.
    NativeFunction byName = FunctionRegistry::find(u"URLGET");
    QVERIFY(byName);
    check(callNative(byName, std::array<Value, 1>{Value(key)}));
}

void tst_FormsDb::urlView_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("shownAddress"); // empty: no navigation
    QTest::newRow("settings key") << "" << "url.pib" << "Poreska uprava" << "https://pu.example/pib=@PIB";
    QTest::newRow("row without address") << "x" << "url.prazan" << "Prazna strana" << "";
    QTest::newRow("address with http is not looked up")
        << "Sajt" << "http://lookup.example" << "Sajt" << "http://lookup.example";
    QTest::newRow("capital scheme is a key first")
        << "Sajt" << "HTTP://VELIKA.EXAMPLE" << "Velika slova" << "https://velika.example";
    QTest::newRow("unknown key navigates as passed") << "Karta" << "/nema/karta.html" << "Karta"
                                                     << "/nema/karta.html";
    QTest::newRow("no address") << "Prazno" << "" << "Prazno" << "";
}

void tst_FormsDb::urlView()
{
    QFETCH(QString, title);
    QFETCH(QString, address);
    QFETCH(QString, shownTitle);
    QFETCH(QString, shownAddress);
    QPointer<THtml> html = zpv::gui::urlView(title, address);
    QVERIFY(html);
    QVERIFY(html->isVisible());
    QCOMPARE(html->windowTitle(), shownTitle);
    QCOMPARE(html->addressField()->text(), shownAddress);
    html->close();
    QTRY_VERIFY(html.isNull()); // closing destroys it
}

void tst_FormsDb::urlViewCentresOnParent_data()
{
    QTest::addColumn<bool>("byName");
    QTest::addColumn<bool>("withParent"); // false: the desktop
    QTest::newRow("desktop, owner off-centre") << false << false;
    QTest::newRow("desktop by name, owner off-centre") << true << false;
    QTest::newRow("parent window") << false << true;
    QTest::newRow("parent window by name") << true << true;
}

void tst_FormsDb::urlViewCentresOnParent()
{
    QFETCH(bool, byName);
    QFETCH(bool, withParent);
    // The owner (the main window) sits far from the middle of the screen.
    TDialog owner(nullptr, {}, QSize(300, 200));
    owner.move(500, 400);
    owner.show();
    TDialog parent(nullptr, {}, QSize(400, 300));
    parent.move(40, 30);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QPointer<THtml> html;
    if (byName) {
        const auto self = [](TDialog &w) { return objectValue(&w); };
        NativeFunction urlViewByName = FunctionRegistry::find(u"URLVIEW");
        QVERIFY(urlViewByName);
        callNative(urlViewByName, std::array<Value, 4>{Value("Karta"), Value(""),
                                                       withParent ? self(parent) : Value(), self(owner)});
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *h = qobject_cast<THtml *>(w); h && h->isVisible())
                html = h;
        }
    } else {
        html = zpv::gui::urlView(QStringLiteral("Karta"), QString(), &owner, withParent ? &parent : nullptr);
    }
    QVERIFY(html);
    QVERIFY(html->isVisible());
    const QPoint expected = withParent ? parent.geometry().center()
                                       : html->screen()->availableGeometry().center();
    // The window's outer rectangle as the platform frames it (the offscreen test screen draws
    // no frames of its own).
    const QPoint centre = QRect(html->pos(), outerSizeFromClient(html->size())).center();
    QVERIFY2((centre - expected).manhattanLength() <= 2,
             qPrintable(QStringLiteral("centre %1,%2, expected %3,%4")
                            .arg(centre.x()).arg(centre.y()).arg(expected.x()).arg(expected.y())));
    html->close();
    QTRY_VERIFY(html.isNull());
}

ZPV_WEBENGINE_TEST_MAIN(tst_FormsDb)

#include "tst_formsdb.moc"
