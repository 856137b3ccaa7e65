// The edit dialog against the demo codebooks: typing into every kind of field, look-ups that
// find nothing, one row or several (answered in the real pick dialog), Esc and "Ok".
#include "gui2/tarrselect.h"
#include "gui2/tdialogedit.h"
#include "gui2/tentselect.h"
#include "gui2/tnumselect.h"
#include "gui2/tqryselect.h"
#include "gui2/tstrselect.h"

#include "db/testsupport/testdatabase.h"
#include "gui/arkon/thash.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tbrwselect.h"
#include "gui/tdsbrowse.h"
#include "platform/codeblock.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "platform/script/script.h"
#include "platform/settingsstore.h"

#include "gui/testsupport/windowtest.h"
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace zpv;
using namespace zpv::modina2;

namespace {

void add(TDialogEdit &d, const ValueList &args)
{
    d.addCtrl(args);
}

Value block(const QString &text)
{
    const Result<BlockPtr> b = script::compileBlock(text);
    if (!b.ok())
        qFatal("block does not compile: %s", qPrintable(text));
    return Value(*b);
}

QString crlf(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The dialog's run goes on once the events queued by a closed box or pick list are handled.
void verifyStillRunning(TDialogEdit *dlg)
{
    QCoreApplication::processEvents();
    QVERIFY(dlg->isModal());
    QCOMPARE(dlg->modalResult(), 0);
}

int pickRuns(const ScriptedModalService &modal)
{
    int n = 0;
    for (const ModalRequest &r : modal.seen())
        n += r.kind == ModalRequest::Kind::PickList;
    return n;
}

// Picks row `row` (1-based) of the pick dialog with the arrow keys and Enter; 0 closes it
// with Esc.
void pickRow(ScriptedModalService &modal, int row)
{
    modal.act([row](ModalRequest &r) {
        auto *popup = qobject_cast<TBrwSelect *>(r.dialog.data());
        QVERIFY(popup);
        QVERIFY(popup->model()->rowCount() > 1);
        if (row == 0) {
            QTest::keyClick(popup->view(), Qt::Key_Escape);
            return;
        }
        for (int i = 1; i < row; ++i)
            QTest::keyClick(popup->view(), Qt::Key_Down);
        QTest::keyClick(popup->view(), Qt::Key_Return);
    });
}

} // namespace

class tst_DialogEditDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void entitySearch_data();
    void entitySearch();
    void firmKindsLookUp_data();
    void firmKindsLookUp();
    void everyKindConfirmed();
    void escapeAfterLookUp();
    void rejectedStatementFindsNothing();
    void infoWindowListsTheRow();
    void screenshot();

private:
    test::TestDatabase m_db;
    ScriptedModalService m_modal;
    std::unique_ptr<SettingsStore> m_store;
};

void tst_DialogEditDb::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
}

void tst_DialogEditDb::init()
{
    m_modal = ScriptedModalService();
    setModalService(&m_modal);
    m_store = makeMemorySettingsStore();
    setSettingsStore(m_store.get());
}

void tst_DialogEditDb::cleanup()
{
    QVERIFY2(m_modal.failures().isEmpty(), qPrintable(m_modal.failures().join('\n')));
    QCOMPARE(m_modal.pending(), 0);
    setModalService(nullptr);
    setSettingsStore(nullptr);
}

void tst_DialogEditDb::entitySearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("pick"); // -1: no pick dialog; 0: closed; n: row n picked
    QTest::addColumn<QString>("code");
    // The search text reaches LIKE literally: quotes, "%" and "_" match only themselves.
    QTest::newRow("quote") << "O'Brien" << -1 << "00013";
    QTest::newRow("percent in a name") << "100%" << -1 << "00012";
    QTest::newRow("percent alone") << "%" << -1 << "00012";
    QTest::newRow("underscore") << "Mali_Bar" << -1 << "00014";
    QTest::newRow("accents and case ignored") << "cacanska" << -1 << "00003";
    QTest::newRow("tax number") << "101000155" << -1 << "00015";
    QTest::newRow("key") << "ID:00016" << -1 << "00016";
    QTest::newRow("no hit clears") << "Nema takvog" << -1 << "";
    QTest::newRow("several, second picked") << "Alfa" << 2 << "00002";
    QTest::newRow("several, first picked") << "mali" << 1 << "00014";
    QTest::newRow("several, closed clears") << "Alfa" << 0 << "";
}

void tst_DialogEditDb::entitySearch()
{
    QFETCH(QString, typed);
    QFETCH(int, pick);
    QFETCH(QString, code);
    // The caller's focus-out block passes the chosen code on (to a dependent list, say).
    QStringList passedOn;
    const Value focusOut = makeBlock([&](std::span<const Value> a) {
        passedOn << member(callMethod(a[0], u"GetData"), u"sifra").text();
        return Value();
    });
    TDialogEdit d;
    add(d, {Value("entPartner"), Value("P:00001"), {}, {}, {}, {}, {}, {}, {}, focusOut});
    add(d, {Value("strNapomena"), Value("     ")});
    d.create();
    auto *sel = static_cast<TEntSelect *>(d.control(1));
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TDialogEdit *>(r.dialog.data());
        QVERIFY(dlg);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        QCOMPARE(dlg->focusWidget(), sel->codeEdit());
        QCOMPARE(sel->codeEdit()->text(), QString("ID:00001"));
        QVERIFY(sel->label()->text().startsWith("<101000018>, Alfa d.o.o., Knez Mihailova 1"));
        sel->codeEdit()->clear();
        QTest::keyClicks(sel->codeEdit(), typed);
        QTest::keyClick(sel->codeEdit(), Qt::Key_Return);
        verifyStillRunning(dlg);
        QCOMPARE(sel->valid(), !code.isEmpty());
        QCOMPARE(sel->codeEdit()->text(), code.isEmpty() ? QString() : "ID:" + code);
        if (code.isEmpty())
            QVERIFY(sel->label()->text().isEmpty());
        // A look-up passes the focus on, and leaving the field hands on what was chosen.
        QCOMPARE(dlg->focusWidget(), dlg->control(2));
        QVERIFY(!passedOn.isEmpty());
        QCOMPARE(passedOn.last(), code);
        QTest::keyClick(dlg->okButton(), Qt::Key_Return);
    });
    if (pick >= 0)
        pickRow(m_modal, pick);
    QVERIFY(d.showModal());
    QCOMPARE(pickRuns(m_modal), pick >= 0 ? 1 : 0);
    const Value partner = member(d.getData(), u"entPartner");
    QCOMPARE(member(partner, u"sifra").text(), code);
}

void tst_DialogEditDb::firmKindsLookUp_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pick"); // -1: no pick dialog; n: row n picked
    // Rows of the other firm ('002') are never offered.
    QTest::newRow("object") << "M" << "magacin" << "001"
                            << "<Centralni magacin>, Industrijska 1, Beograd" << -1;
    QTest::newRow("other firm's object") << "M" << "druge" << "" << "" << -1;
    QTest::newRow("service customer") << "K" << "jovanovic" << "2"
                                      << "<0202985715002>, Jovanović Ana" << -1;
    QTest::newRow("employee, accents ignored") << "R" << "saric" << "00002"
                                               << "<Jelena Šarić>, 0202985715022, Z" << -1;
    QTest::newRow("place of sale") << "E" << "slavija" << "3" << "<Kiosk Slavija>" << -1;
    // A group's code finds every place of sale of that group.
    QTest::newRow("places of a group, second picked") << "E" << "12" << "2"
                                                      << "<Radnja Dorćol>" << 2;
    QTest::newRow("current account") << "T"
                                     << "54321"
                                     << "002"
                                     << "<205-0000000054321-85>, 205, RSD, 24100" << -1;
    QTest::newRow("other account") << "L" << "blagajna" << "003"
                                   << "<Glavna blagajna>, , RSD, 24300" << -1;
    QTest::newRow("fixed asset") << "S" << "INV-002" << "000002"
                                 << "<Štampač>, INV-002, 1, 20, 02300, 54010, 02390, 15" << -1;
    QTest::newRow("public revenue by account") << "V" << "711111843" << "84011"
                                               << "<Porez na dohodak građana>" << -1;
    QTest::newRow("tariff") << "F" << "oslobo" << "0" << "<Oslobođeno PDV>" << -1;
    QTest::newRow("none") << "N" << "" << "" << "<Bez analitike>" << -1;
}

void tst_DialogEditDb::firmKindsLookUp()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QFETCH(int, pick);
    const Value firm = TType::newObject();
    TType::from(firm)->set(u"Sifra", Value("001"));
    setGlobalVariable(u"SysKli", firm);
    TDialogEdit d;
    add(d, {Value("entEntitet")});
    d.create();
    // The opener sets the kind before the run.
    QVERIFY(setMember(d.item(Value("entEntitet")), u"Tip", Value(kind)));
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TDialogEdit *>(r.dialog.data());
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        auto *sel = static_cast<TEntSelect *>(dlg->control(1));
        QTest::keyClicks(sel->codeEdit(), typed);
        QTest::keyClick(sel->codeEdit(), Qt::Key_Return);
        QCOMPARE(sel->codeEdit()->text(), code.isEmpty() ? QString() : "ID:" + code);
        QCOMPARE(sel->label()->text(), caption);
        dlg->okButton()->click();
    });
    if (pick >= 0)
        pickRow(m_modal, pick);
    QVERIFY(d.showModal());
    QCOMPARE(pickRuns(m_modal), pick >= 0 ? 1 : 0);
    QCOMPARE(member(member(d.getData(), u"entEntitet"), u"sifra").text(), code);
    setGlobalVariable(u"SysKli", Value());
}

void tst_DialogEditDb::everyKindConfirmed()
{
    TDialogEdit d;
    d.setTitle("Unos");
    const Value notEmpty = block("{|o, d| !Empty(o:GetData())}");
    add(d, {Value("strNaziv"), Value(QString(10, ' ')), {}, {}, {}, {}, {}, notEmpty});
    add(d, {Value("numIznos"), Value(0), {}, Value("Iznos"), {}, {}, Value("99999.99")});
    add(d, {Value("logAktivan"), Value(false)});
    add(d, {Value("datDatum"), Value(QDate(2025, 1, 31))});
    add(d, {Value("mrdStaz"), Value("030206")});
    add(d, {Value("timVreme"), Value("08:30:00")});
    const Value kinds = Value::list(Value::list("P - Pravno lice", "P"),
                                    Value::list("F - Fizičko lice", "F"));
    add(d, {Value("arrVrsta"), Value("F"), kinds});
    const Value banks = TQuery::newObject();
    TQuery::from(banks)->setQuery("select naziv, sifra, mesto from banke where mesto=$MESTO "
                                  "order by sifra;");
    TQuery::from(banks)->setParam(u"Mesto", Value("Beograd"));
    add(d, {Value("qryBanka"), Value("205"), banks});
    // A caller's own look-up: partners of one town; its parameter reaches both statements.
    const Value structure = TType::newObject();
    TType *s = TType::from(structure);
    s->set(u"QuerySearch",
           crlf({"select naziv, sifra, 'ID:'||sifra as id", "from partneri",
                 "where mesto=$GRAD and (sifra=$BUFFER or naziv ilike '%@BUFFER%')",
                 "order by naziv;"}));
    s->set(u"QueryReturn",
           crlf({"select 'ID:'||sifra as sifra, naziv, mesto", "from partneri",
                 "where mesto=$GRAD and 'ID:'||sifra=$BUFFER;"}));
    s->set(u"Grad", Value("Beograd"));
    add(d, {Value("selKupac"), Value(), structure, {}, {}, {}, Value("{0, 30}")});
    add(d, {Value("entPartner"), Value("P:ID:00013")});
    d.create();
    QCOMPARE(d.fieldCount(), 10);
    QCOMPARE(member(d.item(Value("selKupac")), u"Picture").size(), 2);

    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TDialogEdit *>(r.dialog.data());
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        // Leaving the name empty is refused (red), then a name is accepted.
        auto *naziv = static_cast<TStrSelect *>(dlg->control(1));
        QCOMPARE(dlg->focusWidget(), naziv);
        QTest::keyClick(naziv, Qt::Key_Tab);
        QVERIFY(!naziv->valid());
        naziv->setFocus();
        QTest::keyClicks(naziv, "Novi kupac");
        QTest::keyClick(naziv, Qt::Key_Return);
        QVERIFY(naziv->valid());
        QCOMPARE(dlg->focusWidget(), dlg->control(2));
        QTest::keyClicks(dlg->focusWidget(), "1234,5");
        QTest::keyClick(dlg->focusWidget(), Qt::Key_Tab);
        QTest::keyClick(dlg->focusWidget(), Qt::Key_Space);
        // Dates, length of service and time keep what the opener gave.
        QTest::keyClick(static_cast<QComboBox *>(dlg->control(7)), Qt::Key_Up);
        QTest::keyClick(static_cast<QComboBox *>(dlg->control(8)), Qt::Key_Down);
        auto *kupac = static_cast<TSelSelect *>(dlg->control(9));
        kupac->codeEdit()->setFocus();
        QTest::keyClicks(kupac->codeEdit(), "alfa"); // "Alfa Promet" is from Novi Sad
        QTest::keyClick(kupac->codeEdit(), Qt::Key_Return);
        QCOMPARE(kupac->label()->text(), QString("<Alfa d.o.o.>, Beograd"));
        auto *partner = static_cast<TEntSelect *>(dlg->control(10));
        QCOMPARE(partner->codeEdit()->text(), QString("ID:00013"));
        QVERIFY(partner->label()->text().startsWith("<101000139>, O'Brien trade, Vojvode Stepe 9, "
                                                     "Beograd, 13, 20000013, 47110"));
        // Live values while the dialog runs.
        Value live;
        dlg->callMethod(u"ValByName", std::array{Value("qryBanka")}, live);
        QCOMPARE(member(live, u"sifra").text(), QString("220")); // the next bank in Beograd
        QTest::keyClick(dlg->okButton(), Qt::Key_Return);
    });
    QVERIFY(d.showModal());

    const Value rec = d.getData();
    QCOMPARE(TType::from(rec)->count(), 10);
    QCOMPARE(member(rec, u"strNaziv").text(), QString("Novi kupac"));
    QCOMPARE(member(rec, u"numIznos").number(), 1234.5);
    QCOMPARE(member(rec, u"logAktivan").logical(), true);
    QCOMPARE(member(rec, u"datDatum").date(), QDate(2025, 1, 31));
    QCOMPARE(member(rec, u"mrdStaz").text(), QString("030206"));
    QCOMPARE(member(rec, u"timVreme").text(), QString("08:30:00"));
    QCOMPARE(member(member(rec, u"arrVrsta"), u"Id").text(), QString("P"));
    const Value bank = member(rec, u"qryBanka");
    QCOMPARE(member(bank, u"Sifra").text(), QString("220"));
    QCOMPARE(member(bank, u"Mesto").text().trimmed(), QString("Beograd"));
    const Value kupac = member(rec, u"selKupac");
    QCOMPARE(member(kupac, u"sifra").text(), QString("00001"));
    QCOMPARE(member(kupac, u"naziv").text().trimmed(), QString("Alfa d.o.o."));
    const Value partner = member(rec, u"entPartner");
    QCOMPARE(member(partner, u"sifra").text(), QString("00013"));
    QCOMPARE(member(partner, u"naziv").text().trimmed(), QString("O'Brien trade"));
    QCOMPARE(member(partner, u"pdv_obv").logical(), false);
    // The opener's reads by field name give the same record.
    Value byName;
    QVERIFY(d.getMember(u"SELKUPAC", byName));
    QCOMPARE(member(byName, u"naziv").text().trimmed(), QString("Alfa d.o.o."));
    QCOMPARE(pickRuns(m_modal), 0);
}

void tst_DialogEditDb::escapeAfterLookUp()
{
    TDialogEdit d;
    add(d, {Value("entBanka"), Value("B:160")});
    d.create();
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TDialogEdit *>(r.dialog.data());
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        auto *banka = static_cast<TEntSelect *>(dlg->control(1));
        QCOMPARE(banka->label()->text(),
                 QString("<Banka Intesa>, Milentija Popovića 7b, Beograd"));
        banka->codeEdit()->clear();
        QTest::keyClicks(banka->codeEdit(), "raiff");
        QTest::keyClick(banka->codeEdit(), Qt::Key_Return);
        QCOMPARE(banka->codeEdit()->text(), QString("ID:265"));
        QTest::keyClick(dlg->focusWidget(), Qt::Key_Escape);
    });
    QVERIFY(!d.showModal());
    QCOMPARE(TType::from(d.getData())->count(), 0);
    // The next run starts from the opener's value again.
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TDialogEdit *>(r.dialog.data());
        QCOMPARE(static_cast<TEntSelect *>(dlg->control(1))->codeEdit()->text(), QString("ID:160"));
        dlg->okButton()->click();
    });
    QVERIFY(d.showModal());
    QCOMPARE(member(member(d.getData(), u"entBanka"), u"sifra").text(), QString("160"));
}

void tst_DialogEditDb::rejectedStatementFindsNothing()
{
    TDialogEdit d;
    const Value structure = TType::newObject();
    TType::from(structure)->set(u"QuerySearch", Value("select nema_kolone from partneri;\r\n"));
    TType::from(structure)->set(u"QueryReturn",
                                Value("select sifra from partneri where false;\r\n"));
    add(d, {Value("selKupac"), Value(), structure});
    d.create();
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TDialogEdit *>(r.dialog.data());
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        auto *kupac = static_cast<TSelSelect *>(dlg->control(1));
        QTest::keyClicks(kupac->codeEdit(), "alfa");
        QTest::keyClick(kupac->codeEdit(), Qt::Key_Return); // the server's message, then nothing
        verifyStillRunning(dlg);
        QVERIFY(kupac->codeEdit()->text().isEmpty());
        QVERIFY(!kupac->valid());
        dlg->okButton()->click();
    });
    // The real box, closed with its button: the dialog keeps running.
    m_modal.act([](ModalRequest &r) {
        auto *box = qobject_cast<QMessageBox *>(r.dialog.data());
        QVERIFY(box);
        QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
    });
    QVERIFY(d.showModal());
    QCOMPARE(m_modal.seen().at(1).title, QString("Greška"));
    QVERIFY(m_modal.seen().at(1).text.contains("nema_kolone"));
    QCOMPARE(TType::from(member(d.getData(), u"selKupac"))->count(), 0);
}

void tst_DialogEditDb::infoWindowListsTheRow()
{
    TDialogEdit d;
    add(d, {Value("entTarifa"), Value("F:1")});
    add(d, {Value("strOpis"), Value("   ")});
    d.create();
    QStringList rows;
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TDialogEdit *>(r.dialog.data());
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        auto *tarifa = static_cast<TEntSelect *>(dlg->control(1));
        QCOMPARE(dlg->focusWidget(), tarifa->codeEdit());
        m_modal.act([&](ModalRequest &info) {
            auto *window = qobject_cast<gui::TDialog *>(info.dialog.data());
            QVERIFY(window);
            QCOMPARE(window->windowTitle(), QString("Info"));
            auto *grid = window->findChild<TDsBrowse *>();
            QVERIFY(grid);
            QCOMPARE(grid->colorSchema, QString("MAGENTA"));
            const QAbstractItemModel *m = grid->model();
            for (int i = 0; i < m->rowCount(); ++i) {
                QStringList cells;
                for (int c = 0; c < m->columnCount(); ++c)
                    cells << m->index(i, c).data().toString().trimmed();
                rows << cells.join('|');
            }
            QTest::keyClick(grid->view(), Qt::Key_Escape);
        });
        // A right click on the search icon opens the window.
        Q_EMIT tarifa->searchButton()->customContextMenuRequested({2, 2});
        QCOMPARE(dlg->focusWidget(), tarifa->codeEdit());
        dlg->okButton()->click();
    });
    QVERIFY(d.showModal());
    QCOMPARE(rows, QStringList({"1|Sifra|C|ID:1", "2|Naziv|C|Opšta stopa"}));
}

void tst_DialogEditDb::screenshot()
{
    const Value firm = TType::newObject();
    TType::from(firm)->set(u"Sifra", Value("001"));
    setGlobalVariable(u"SysKli", firm);
    TDialogEdit d;
    d.setTitle("Ispravka partnera");
    add(d, {Value("strSifra"), Value("00013")});
    add(d, {Value("strNaziv"), Value("O'Brien trade           ")});
    add(d, {Value("numRabat"), Value(12.5), {}, Value("Rabat %"), {}, {}, Value("999.99")});
    add(d, {Value("logAktivan"), Value(true)});
    add(d, {Value("datDatum"), Value(QDate(2025, 3, 14))});
    const Value banks = TQuery::newObject();
    TQuery::from(banks)->setQuery("select naziv, sifra from banke order by sifra;");
    add(d, {Value("qryBanka"), Value("205"), banks});
    add(d, {Value("entMesto"), Value("M:001"), {}, Value("Objekat")});
    add(d, {Value("entPartner"), Value("P:00012")});
    d.create();
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = qobject_cast<TDialogEdit *>(r.dialog.data());
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        QTest::keyClick(dlg->focusWidget(), Qt::Key_Tab);
        test::saveScreenshot(dlg, QStringLiteral("tdialogedit-db"));
        dlg->cancelButton()->click();
    });
    QVERIFY(!d.showModal());
    setGlobalVariable(u"SysKli", Value());
}

QTEST_MAIN(tst_DialogEditDb)
#include "tst_dialogeditdb.moc"
