#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "gui/arkon/ttype.h"
#include "gui/browsecolors.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tbrwselect.h"
#include "platform/functionregistry.h"
#include "platform/modalservice.h"
#include "platform/settingsstore.h"

#include <QAbstractItemModelTester>
#include <QLayout>
#include <QtTest>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::gui;

// The browsers against the real server: colour schemes and the pick dialog.
class tst_BrowsersDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void colourSchemes_data();
    void colourSchemes();
    void pickByKeys_data();
    void pickByKeys();
    void pickRemembersItsSizeByCargo();
    void emptyResultShowsMessage();
    void colourSchemeWithoutTable();

private:
    Value query(const QString &sql);
    Value anchor(const Value &cargo);

    test::TestDatabase m_db;
    ScriptedModalService m_modal;
    std::unique_ptr<SettingsStore> m_store;
};

void tst_BrowsersDb::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // scratch tables, injected faults
    QVERIFY(exec("create table pick_test (sifra char(3), naziv text, iznos "
                 "numeric(12,2), datum date); insert into pick_test values "
                 "('001', 'Beograd', 1234.5, '2024-01-31'), "
                 "('002', 'Čačak', 7, null), ('003', 'Niš', -2.25, "
                 "'2023-12-01');"));
}

void tst_BrowsersDb::init()
{
    m_modal = ScriptedModalService();
    setModalService(&m_modal);
    m_store = makeMemorySettingsStore();
    setSettingsStore(m_store.get());
}

void tst_BrowsersDb::cleanup()
{
    QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join(u'\n')));
    setModalService(nullptr);
    setSettingsStore(nullptr);
}

Value tst_BrowsersDb::query(const QString &sql)
{
    return Value(ObjectPtr(resultSet(sql)));
}

Value tst_BrowsersDb::anchor(const Value &cargo)
{
    Value a = TType::newObject();
    TType::from(a)->set(u"Cargo", cargo);
    return a;
}

void tst_BrowsersDb::colourSchemes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("selBg");
    QTest::newRow("stored row") << "GRAY" << QColor(255, 0, 0);
    QTest::newRow("no row for the name") << "NEMA" << QColor(173, 181, 206);
    QTest::newRow("quote in the name stays a literal") << "X' or sifra='GRAY"
                                                        << QColor(173, 181, 206);
    QTest::newRow("unreadable colour") << "BAD" << QColor(173, 181, 206);
}

void tst_BrowsersDb::colourSchemes()
{
    QFETCH(QString, name);
    QFETCH(QColor, selBg);
    QVERIFY(exec("update qbrwcolor set sel_bg='{255,0,0}' where sifra='GRAY';"
                 "insert into qbrwcolor select 'BAD', pan_bg, hdr_bg, hdr_fg, "
                 "fut_bg, fut_fg, dat_bg, dat_ex, dat_fg, '{1,2}', sel_fg from "
                 "qbrwcolor where sifra='DEFAULT' on conflict do nothing;"));
    QCOMPARE(loadColorScheme(name)[ColorScheme::SelBg], selBg);
}

void tst_BrowsersDb::pickByKeys_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("sifra");
    const QString all = "select sifra, naziv, iznos, datum from pick_test order by sifra;";
    QTest::newRow("one row still opens") << "select * from pick_test where sifra='002';"
                                         << QList<int>{Qt::Key_Return} << true << "002";
    QTest::newRow("down and enter") << all << QList<int>{Qt::Key_Down, Qt::Key_Return} << true
                                    << "002";
    QTest::newRow("page down and enter") << all << QList<int>{Qt::Key_PageDown, Qt::Key_Return} << true
                                   << "003";
    QTest::newRow("escape") << all << QList<int>{Qt::Key_Down, Qt::Key_Escape} << false << "";
}

void tst_BrowsersDb::pickByKeys()
{
    QFETCH(QString, sql);
    QFETCH(QList<int>, keys);
    QFETCH(bool, ok);
    QFETCH(QString, sifra);
    const Value res = query(sql);
    QStringList headers;
    bool numberRight = false;
    m_modal.act([&](ModalRequest &r) {
        auto *popup = qobject_cast<TBrwSelect *>(r.dialog.data());
        QVERIFY(popup);
        QAbstractItemModelTester tester(popup->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int i = 0; i < popup->model()->columnCount(); ++i)
            headers.append(popup->model()->headerData(i, Qt::Horizontal).toString());
        numberRight = popup->model()->index(0, 2).data(Qt::TextAlignmentRole).toInt()
                      & Qt::AlignRight;
        QCOMPARE(popup->height(), 208);
        popup->layout()->activate();
        QCOMPARE(popup->view()->size(), popup->size() - QSize(10, 10));
        for (int k : keys)
            QTest::keyClick(popup->view(), Qt::Key(k));
    });
    const Value rec = PSELECT(Value(), anchor(Value()), res);
    QCOMPARE(headers, QStringList({"sifra", "naziv", "iznos", "datum"}));
    QVERIFY(numberRight);
    QCOMPARE(member(rec, u"Ok").logical(), ok);
    QCOMPARE(member(rec, u"Sifra").text(), sifra);
    if (ok)
        QCOMPARE(TType::from(rec)->nameAt(0), "sifra");
    else
        QCOMPARE(TType::from(rec)->count(), 1);
    PGCLOSE(std::dynamic_pointer_cast<TResult>(res.object()));
}

void tst_BrowsersDb::pickRemembersItsSizeByCargo()
{
    const QString key = applicationKey("Forms\\pSelect");
    QCOMPARE(key, "HKEY_CURRENT_USER\\Software\\ZPV\\Veltana\\Forms\\pSelect");
    m_store->write(key, "partner", "{300, 208}");
    const Value res = query("select naziv from pick_test order by sifra;");
    QSize seen;
    m_modal.act([&](ModalRequest &r) {
        auto *popup = qobject_cast<TBrwSelect *>(r.dialog.data());
        seen = popup->size();
        // Only the width can change: up to 640, the height stays.
        popup->resize(900, 400);
        QTest::keyClick(popup->view(), Qt::Key_Escape);
    });
    QVERIFY(!member(PSELECT(Value(), anchor("partner"), res), u"Ok").logical());
    QCOMPARE(seen, QSize(300, 208));
    QCOMPARE(m_store->read(key, "partner"), "{640, 208}");

    // Anchors without a text Cargo share the default value; the estimate is the width of
    // the texts of the first row times the font size, never below nWidth.
    m_modal.act([&](ModalRequest &r) {
        auto *popup = qobject_cast<TBrwSelect *>(r.dialog.data());
        seen = popup->size();
        QCOMPARE(popup->minimumWidth(), 70);
        QTest::keyClick(popup->view(), Qt::Key_Return);
    });
    QVERIFY(member(PSELECT(Value(), anchor(12), res), u"Ok").logical());
    QCOMPARE(seen, QSize(70, 208)); // "Beograd": 7 characters x 10
    QCOMPARE(m_store->read(key, ""), "{70, 208}");
    PGCLOSE(std::dynamic_pointer_cast<TResult>(res.object()));
}

void tst_BrowsersDb::emptyResultShowsMessage()
{
    const Value res = query("select * from pick_test where false;");
    m_modal.answer(1);
    const Value rec = PSELECT(Value(), anchor("x"), res);
    QCOMPARE(m_modal.seen().size(), 1);
    QCOMPARE(m_modal.seen()[0].text, "Nema rezultata pretrage !");
    QVERIFY(!member(rec, u"Ok").logical());
    QCOMPARE(TType::from(rec)->count(), 1);
    QVERIFY(m_store->valueNames(applicationKey("Forms\\pSelect")).isEmpty());

    // The same through the exported name that modules call.
    const NativeFunction fn = FunctionRegistry::find(u"MODINA", u"PBRWSELECT");
    QVERIFY(fn);
    m_modal.answer(1);
    const Value byName = callNative(fn, std::vector<Value>{Value(), anchor("x"), res});
    QVERIFY(!member(byName, u"Ok").logical());
    QCOMPARE(m_modal.seen().size(), 2);
    PGCLOSE(std::dynamic_pointer_cast<TResult>(res.object()));
}

void tst_BrowsersDb::colourSchemeWithoutTable()
{
    QVERIFY(exec("update qbrwcolor set sel_bg='{255,0,0}' where sifra='GRAY';"));
    QCOMPARE(loadColorScheme("GRAY")[ColorScheme::SelBg], QColor(255, 0, 0));
    QVERIFY(exec("select zpv_test_ddl('drop table root.qbrwcolor');"));
    QCOMPARE(loadColorScheme("GRAY")[ColorScheme::SelBg], QColor(173, 181, 206));
}

QTEST_MAIN(tst_BrowsersDb)
#include "tst_browsersdb.moc"
