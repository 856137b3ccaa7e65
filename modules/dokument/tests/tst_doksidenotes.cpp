// The side records of a document as a user reaches them from the document window of the demo
// firm: notes of a document and of its lines, the linked-documents tree over a chain and over a
// ring of links, the triggers of a kind run again, and the batches of a goods line; then the
// server's side: trigger_exec's refusals, keys that two workstations share, and a deleted
// document taking its side records along.
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/testsupport/dokumenttest.h"
#include "modules/dokument/tdokinfo.h"
#include "modules/dokument/tdoknavigator.h"
#include "modules/dokument/tdokporedak.h"
#include "modules/dokument/tdokserije.h"
#include "modules/dokument/tdoktrigger.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/pgquery.h"
#include "db/pgwrite.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "gui/tdsbrowse.h"
#include "gui2/tdialogedit.h"
#include "platform/globals.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace zpv;
using namespace zpv::test;
using zpv::dokument::TDokDokument;
using zpv::dokument::TDokInfo;
using zpv::dokument::TDokPoredak;
using zpv::dokument::TDokSerije;
using zpv::dokument::TDokTrigger;

namespace {

template <typename T> T *dialogOf(const ModalRequest &r)
{
    return qobject_cast<T *>(r.dialog.data());
}

// The ids of a tree node's children, in order, with their own children in brackets.
QString shape(QTreeWidgetItem *node)
{
    QStringList parts;
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem *c = node->child(i);
        const QString text = c->text(0);
        const QString id = text.mid(text.indexOf(u'[') + 1, 14).remove(u'-');
        parts << (c->childCount() ? id + u'(' + shape(c) + u')' : id);
    }
    return parts.join(u',');
}

} // namespace

class tst_DokSideNotes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void documentAndLineNotes();
    void noteFailuresAndEdges();
    void treeOfChain();
    void treeOfRing();
    void triggersListedAndRun();
    void kindWithoutTriggers();
    void triggerExecRefuses_data();
    void triggerExecRefuses();
    void batchesEnteredAndCorrected();
    void batchStockAndOutgoing();
    void twoWorkstationsShareKeys();
    void classesByName();
    void deletedDocumentTakesSideRecords();

private:
    TDokPoredak *openTree(TDokDokument *w);

    TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_DokSideNotes::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // injected faults
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_DokSideNotes::init()
{
    startScript(m_modal);
}

void tst_DokSideNotes::cleanup()
{
    finishCase(m_modal);
}

TDokPoredak *tst_DokSideNotes::openTree(TDokDokument *w)
{
    const QList<TDokPoredak *> before = w->findChildren<TDokPoredak *>();
    call(w, "Poredak");
    for (TDokPoredak *t : w->findChildren<TDokPoredak *>()) {
        if (!before.contains(t) && t->isVisible())
            return t;
    }
    return nullptr;
}

void tst_DokSideNotes::documentAndLineNotes()
{
    TDokDokument *w = openDocuments({u"M"_qs, u"001"_qs, u"100"_qs, u"2"_qs}, u"001100000003"_qs);
    QVERIFY(w);
    QCOMPARE(w->dsHdr()->rowCount(), 1);
    const QString key = u"from info where kid='001' and dokid='001100000003'"_qs;

    // The document's note: typed and saved with CR LF line ends.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = dialogOf<TDokInfo>(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"0:Info boks"_qs);
        QVERIFY(dlg->edtInfo()->toPlainText().isEmpty());
        QTest::keyClicks(dlg->edtInfo(), u"Prvi red"_qs);
        QTest::keyClick(dlg->edtInfo(), Qt::Key_Return);
        QTest::keyClicks(dlg->edtInfo(), u"Drugi red"_qs);
        saveScreenshot(dlg, u"dokument_info"_qs);
        dlg->btnSnimi()->click();
    });
    call(w, "HdrInfo");
    QCOMPARE(scalar(u"select count(*) "_qs + key), u"1"_qs);
    QCOMPARE(scalar(u"select replace(napomena, chr(13), '<CR>') "_qs + key + u" and dokstav=0"_qs),
             u"Prvi red<CR>\nDrugi red"_qs);

    // Opened again it shows the note; a change updates the one row; an empty note is kept.
    for (const QString &text : {u"Ispravljeno"_qs, QString()}) {
        m_modal.act([text](ModalRequest &r) {
            auto *dlg = dialogOf<TDokInfo>(r);
            QVERIFY(dlg);
            QVERIFY(!dlg->edtInfo()->toPlainText().isEmpty() || text.isEmpty());
            dlg->edtInfo()->selectAll();
            dlg->edtInfo()->clear();
            QTest::keyClicks(dlg->edtInfo(), text);
            dlg->btnSnimi()->click();
        });
        call(w, "HdrInfo");
        QCOMPARE(scalar(u"select count(*) "_qs + key), u"1"_qs);
        QCOMPARE(scalar(u"select coalesce(napomena, 'NULL') "_qs + key), text);
    }

    // The second line's note is its own row; cancelling writes nothing.
    w->dsBdy()->goTo(2);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = dialogOf<TDokInfo>(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"2:Info boks"_qs);
        QTest::keyClicks(dlg->edtInfo(), u"Napomena stavke"_qs);
        dlg->btnSnimi()->click();
    });
    call(w, "BdyInfo");
    m_modal.act([](ModalRequest &r) {
        auto *dlg = dialogOf<TDokInfo>(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->edtInfo()->toPlainText(), u"Napomena stavke"_qs);
        QTest::keyClicks(dlg->edtInfo(), u" promenjena"_qs);
        dlg->btnOdustani()->click();
    });
    call(w, "BdyInfo");
    QCOMPARE(
        scalar(u"select string_agg(dokstav || ':' || napomena, '|' order by dokstav) "_qs + key),
        u"0:|2:Napomena stavke"_qs);

    // Deleting asks: "Ne" keeps the note and the window, "Da" deletes and closes.
    m_modal.act([](ModalRequest &r) {
        auto *dlg = dialogOf<TDokInfo>(r);
        QVERIFY(dlg);
        dlg->btnBrisi()->click();
        QVERIFY(dlg->isVisible());
        dlg->btnBrisi()->click();
    });
    m_modal.answer(1);
    m_modal.answer(2);
    call(w, "BdyInfo");
    const QList<ModalRequest> &seen = m_modal.seen();
    QCOMPARE(seen.at(seen.size() - 2).text, u"Obrisati info boks ?"_qs);
    QCOMPARE(seen.at(seen.size() - 2).title, u"Pažnja"_qs);
    QCOMPARE(scalar(u"select string_agg(dokstav::text, ',') "_qs + key), u"0"_qs);
}

void tst_DokSideNotes::noteFailuresAndEdges()
{
    TDokDokument *w = openDocuments({u"M"_qs, u"001"_qs, u"100"_qs, u"2"_qs}, u"001100000002"_qs);
    QVERIFY(w);
    // A stored soft break (character 141) shows as an ordinary line break.
    QVERIFY(exec(
        u"insert into info values ('001', '001100000002', 0, 'A' || chr(141) || chr(10) || 'B')"_qs));
    // A refused save: the server's words, then the window's message; the text stays typed.
    const auto installer = m_db.connectAsSuperuser();
    QVERIFY(installer->exec(
        u"alter table posl2025.info add constraint test_kratko check (length(napomena) < 12) not valid"_qs,
        false).ok);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = dialogOf<TDokInfo>(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->edtInfo()->toPlainText(), u"A\nB"_qs);
        dlg->edtInfo()->clear();
        dlg->edtInfo()->insertPlainText(u"Predugačak tekst"_qs);
        dlg->btnSnimi()->click();
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->edtInfo()->toPlainText(), u"Predugačak tekst"_qs);
        dlg->btnOdustani()->click();
    });
    m_modal.answer(1);
    m_modal.answer(1);
    call(w, "HdrInfo");
    QCOMPARE(m_modal.seen().last().text, u"Info stavke nije upisan."_qs);
    QVERIFY(m_modal.seen().at(m_modal.seen().size() - 2).text.contains(u"test_kratko"_qs));
    QVERIFY(installer->exec(u"alter table posl2025.info drop constraint test_kratko"_qs, false).ok);
    QCOMPARE(
        scalar(u"select length(napomena) from info where kid='001' and dokid='001100000002'"_qs),
        u"4"_qs);

    // Deleting a key without a row succeeds and closes the window.
    w->dsBdy()->goTo(1);
    m_modal.act([](ModalRequest &r) { dialogOf<TDokInfo>(r)->btnBrisi()->click(); });
    m_modal.answer(2);
    call(w, "BdyInfo");

    // Without a current document nothing opens.
    w->trazi(u"001100009999"_qs);
    QCOMPARE(w->dsHdr()->rowCount(), 0);
    const int seen = int(m_modal.seen().size());
    call(w, "HdrInfo");
    call(w, "BdyInfo");
    call(w, "Trigger");
    call(w, "Serije");
    call(w, "Poredak");
    QCOMPARE(m_modal.seen().size(), seen);
    QVERIFY(w->findChildren<TDokPoredak *>().isEmpty());
}

void tst_DokSideNotes::treeOfChain()
{
    TDokDokument *w = openDocuments({u"M"_qs, u"001"_qs, u"100"_qs, u"2"_qs}, u"001100000001"_qs);
    QVERIFY(w);
    TDokPoredak *tree = openTree(w);
    QVERIFY(tree);
    QCOMPARE(tree->windowTitle(), u"[001-100-000001] Kalkulacija veleprodaje"_qs);
    QTreeWidget *t = tree->treeLista();
    QCOMPARE(t->topLevelItemCount(), 3);
    QCOMPARE(t->topLevelItem(0)->text(0), u"Nadređeni"_qs);
    QCOMPARE(t->topLevelItem(0)->childCount(), 0);
    QCOMPARE(t->topLevelItem(1)->text(0), u"Sastavni"_qs);
    QCOMPARE(t->topLevelItem(1)->child(0)->text(0).left(30), u"Ulazni račun [000-120-000001] "_qs);
    QCOMPARE(t->topLevelItem(2)->text(0), u"Podređeni"_qs);
    // The chain goes on below the shop's receipt; siblings are in the order of their ids.
    QCOMPARE(shape(t->topLevelItem(2)),
             u"000126000001,000130000001,000131000001,000132000001,000133000001,000134000001,"
             "002100000001(002252000001)"_qs);
    t->expandAll();
    saveScreenshot(tree, u"dokument_poredak"_qs);

    // With a navigator open, the tree takes its place and size.
    auto *nav = new zpv::dokument::TDokNavigator(nullptr);
    nav->setAttribute(Qt::WA_DeleteOnClose);
    gui::setOuterSize(nav, {260, 420});
    gui::moveOnScreen(nav, {30, 40});
    nav->show();
    TDokPoredak *placed = openTree(w);
    QVERIFY(placed);
    QCOMPARE(gui::outerSize(placed), gui::outerSize(nav));
    QCOMPARE(gui::positionOnScreen(placed), gui::positionOnScreen(nav));

    // A branch opens nothing; a document node (one with descendants) opens its document to the
    // right of the tree.
    t->setCurrentItem(t->topLevelItem(2));
    QVERIFY(!tree->akcija());
    QTreeWidgetItem *shop = t->topLevelItem(2)->child(6);
    t->setCurrentItem(shop);
    TDokDokument *opened = tree->akcija();
    QVERIFY(opened);
    QCOMPARE(opened->dokId(), u"002100000001"_qs);
    QCOMPARE(opened->dsHdr()->rowCount(), 1);
    QVERIFY(gui::positionOnScreen(opened).x() >=
            gui::positionOnScreen(tree).x() + gui::outerSize(tree).width());
    // Selecting it again opens a second window.
    TDokDokument *again = tree->akcija();
    QVERIFY(again && again != opened);
}

void tst_DokSideNotes::treeOfRing()
{
    // Three day reports each name the next as their parent: the walk stops where it began and
    // every document appears once.
    TDokDokument *w = openDocuments({u"M"_qs, u"002"_qs, u"252"_qs, u"1"_qs}, u"002252000002"_qs);
    QVERIFY(w);
    TDokPoredak *tree = openTree(w);
    QVERIFY(tree);
    QTreeWidget *t = tree->treeLista();
    QCOMPARE(shape(t->topLevelItem(0)), u"002253000002"_qs);
    QCOMPARE(shape(t->topLevelItem(1)), QString());
    QCOMPARE(shape(t->topLevelItem(2)), u"002252000003"_qs);

    // A ring below the document: 002252000001's child points back at a descendant.
    QVERIFY(zpv::test::execAsOwner(
        u"update dokument set lnk_dokid='002252000001' where kid='001' and dokid='002253000001'"_qs));
    QVERIFY(exec(
        u"update dokument set lnk_dokid='002253000001' where kid='001' and dokid='002100000001'"_qs));
    w->trazi(u"002252000001"_qs);
    tree = openTree(w);
    QVERIFY(tree);
    QCOMPARE(shape(tree->treeLista()->topLevelItem(0)), u"002100000001"_qs);
    QCOMPARE(shape(tree->treeLista()->topLevelItem(2)), u"002253000001"_qs);
    QVERIFY(exec(
        u"update dokument set lnk_dokid='001100000001' where kid='001' and dokid='002100000001'"_qs));
    QVERIFY(exec(u"update dokument set lnk_dokid='' where kid='001' and dokid='002253000001'"_qs));
}

void tst_DokSideNotes::triggersListedAndRun()
{
    TDokDokument *w = openDocuments({u"M"_qs, u"001"_qs, u"100"_qs, u"2"_qs}, u"001100000002"_qs);
    QVERIFY(w);
    // A batch that does not cover its line makes the batch check fail.
    QVERIFY(
        exec(u"insert into rpromet_sb (kid, dokid, dokstav, stav, magacin, sifra, serija, ulaz) "
             "values ('001', '001100000002', 1, 1, '001', '000104', 'X-1', 5)"_qs));
    QVERIFY(exec(u"delete from gknjiga where kid='001' and dokid='001100000002'"_qs));
    m_modal.act([](ModalRequest &r) {
        auto *dlg = dialogOf<TDokTrigger>(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), u"Lista Trigger-a za dokument 001-100-000002"_qs);
        QCOMPARE(dlg->brw()->view()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        TPgTable *ds = dlg->ds();
        QStringList codes;
        for (int i = 1; i <= ds->rowCount(); ++i)
            codes << ds->cell(i, ds->colPos(u"sifra"_qs)).text().trimmed();
        QCOMPARE(codes, (QStringList{u"KONTIRANJE"_qs, u"PRETRAGA"_qs, u"SERIJE"_qs}));
        saveScreenshot(dlg, u"dokument_trigger"_qs);
        // Nothing ticked: nothing runs and nothing is said.
        dlg->btnIzvrsi()->click();
        // Ctrl+A then Ctrl+I (the Tab code) leaves all unticked; Space twice leaves a row as it
        // was; the row stays.
        // (keys pressed in the grid as the user presses them)
        gui::GridView *view = dlg->brw()->view();
        view->setFocus();
        view->setCurrentIndex(dlg->brw()->model()->index(1, 1));
        QCoreApplication::processEvents();
        QCOMPARE(ds->recNo(), 2);
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_I, Qt::ControlModifier);
        gridKey(view, Qt::Key_Space);
        gridKey(view, Qt::Key_Space);
        QCOMPARE(ds->recNo(), 2);
        for (int i = 1; i <= ds->rowCount(); ++i)
            QVERIFY(!ds->cell(i, ds->colPos(u"sel"_qs)).logical());
        // Enter ticks one row; Ctrl+A ticks them all.
        gridKey(view, Qt::Key_Return);
        QVERIFY(ds->cell(2, ds->colPos(u"sel"_qs)).logical());
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        dlg->btnIzvrsi()->click();
        QCOMPARE(ds->recNo(), 2);
        dlg->close();
    });
    m_modal.answer(1); // KONTIRANJE done
    m_modal.answer(1); // PRETRAGA done
    m_modal.answer(1); // the window's error box with the server's refusal of SERIJE
    const int before = int(m_modal.seen().size());
    call(w, "Trigger");
    const QList<ModalRequest> seen = m_modal.seen().mid(before + 1);
    QCOMPARE(seen.size(), 3);
    QCOMPARE(seen.at(0).text, u"Trigger KONTIRANJE uspešno izveden."_qs);
    QCOMPARE(seen.at(1).text, u"Trigger PRETRAGA uspešno izveden."_qs);
    // The error box carries the database layer's text of the failure.
    QVERIFY2(seen.at(2).text.startsWith(u"Greška prilikom izvršenja Trigger-a SERIJE.\r\n\r\n"_qs),
             qPrintable(seen.at(2).text));
    QVERIFY(seen.at(2).text.contains(
        u"Stavka 1: količina serija 5.000 nije jednaka količini stavke 60.000."_qs));
    // The first trigger's work stays although a later one failed.
    QCOMPARE(scalar(u"select (count(*) > 0 and sum(dug) = sum(pot))::text from gknjiga "
                    "where kid='001' and dokid='001100000002'"_qs),
             u"true"_qs);

    // In "K" the links of that status are listed instead.
    QVERIFY(exec(u"update dokument set stt='K' where kid='001' and dokid='001100000002'"_qs));
    w->trazi(u"001100000002"_qs);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = dialogOf<TDokTrigger>(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->ds()->rowCount(), 2);
        QCOMPARE(dlg->ds()->cell(1, dlg->ds()->colPos(u"sifra"_qs)).text().trimmed(),
                 u"PRETRAGA"_qs);
        dlg->close();
    });
    call(w, "Trigger");
    QVERIFY(exec(u"update dokument set stt='N' where kid='001' and dokid='001100000002'"_qs));
    QVERIFY(exec(u"delete from rpromet_sb where kid='001' and dokid='001100000002'"_qs));
}

void tst_DokSideNotes::kindWithoutTriggers()
{
    // No link for the document's status: one empty row, and running it is refused by the
    // server instead of passing for a success.
    QVERIFY(exec(u"create temporary table sacuvane as select * from vd_trigger_link "
                 "where vd='120' and vid='0' and event like '_N'"_qs));
    QVERIFY(exec(u"delete from vd_trigger_link where vd='120' and vid='0' and event like '_N'"_qs));
    TDokDokument *w = openDocuments({u"F"_qs, u"000"_qs, u"120"_qs, u"0"_qs}, u"000120000002"_qs);
    QVERIFY(w);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = dialogOf<TDokTrigger>(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->ds()->rowCount(), 1);
        QVERIFY(dlg->ds()->get(Value(u"sifra"_qs)).text().trimmed().isEmpty());
        gridKey(dlg->brw()->view(), Qt::Key_Space);
        dlg->btnIzvrsi()->click();
        dlg->close();
    });
    m_modal.answer(1);
    call(w, "Trigger");
    QVERIFY(
        m_modal.seen().last().text.startsWith(u"Greška prilikom izvršenja Trigger-a .\r\n\r\n"_qs));
    QVERIFY(m_modal.seen().last().text.contains(u"Šifra trigger-a nije zadata."_qs));
    QVERIFY(exec(u"insert into vd_trigger_link select * from sacuvane"_qs));
    QVERIFY(exec(u"drop table sacuvane"_qs));
}

void tst_DokSideNotes::triggerExecRefuses_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("dokid");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty code") << QString() << u"001100000003"_qs
                                << u"Šifra trigger-a nije zadata."_qs;
    QTest::newRow("blank code") << u"   "_qs << u"001100000003"_qs
                                << u"Šifra trigger-a nije zadata."_qs;
    QTest::newRow("unknown code") << u"NEMA"_qs << u"001100000003"_qs
                                  << u"Trigger NEMA ne postoji."_qs;
    QTest::newRow("no document") << u"PRETRAGA"_qs << u"001100009999"_qs
                                 << u"Dokument 001100009999 ne postoji."_qs;
    QTest::newRow("known code") << u" PRETRAGA "_qs << u"001100000003"_qs << QString();
}

void tst_DokSideNotes::triggerExecRefuses()
{
    QFETCH(QString, trigger);
    QFETCH(QString, dokid);
    QFETCH(QString, error);
    const auto r =
        m_db.connection()->query(u"select trigger_exec('001', $1, $2)"_qs, {dokid, trigger});
    QCOMPARE(r.ok(), error.isEmpty());
    if (!r.ok())
        QVERIFY2(r.error().detail.contains(error), qPrintable(r.error().detail));
}

void tst_DokSideNotes::batchesEnteredAndCorrected()
{
    // Line 1 of an incoming receipt: item 000201, 150 pieces.
    TDokDokument *w = openDocuments({u"M"_qs, u"001"_qs, u"100"_qs, u"2"_qs}, u"001100000003"_qs);
    QVERIFY(w);
    w->dsBdy()->goTo(1);
    const QString rows =
        u"select string_agg(stav || ':' || trim(serija) || ':' || ulaz::numeric(10,1) "
        "|| ':' || izlaz::numeric(10,1) || ':' || magacin || ':' || trim(sifra) || ':' "
        "|| to_char(datum, 'DD.MM'), ',' order by stav) from rpromet_sb "
        "where kid='001' and dokid='001100000003' and dokstav=1"_qs;
    ScriptedModalService &modal = m_modal;
    m_modal.act([&modal](ModalRequest &r) {
        auto *dlg = dialogOf<TDokSerije>(r);
        QVERIFY(dlg);
        QVERIFY2(dlg->windowTitle().startsWith(u"000201 "_qs), qPrintable(dlg->windowTitle()));
        QVERIFY(dlg->windowTitle().endsWith(u" - Robne serije"_qs));
        QCOMPARE(dlg->infKol()->text(), u"150.000"_qs);
        QCOMPARE(dlg->infRazlika()->text(), u"150.000"_qs);
        QCOMPARE(dlg->brw()->view()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Cancelling the entry writes nothing.
        modal.act([](ModalRequest &e) {
            typeInto(editDialog(e), {{u"strSerija"_qs, u"L-0"_qs}});
            editDialog(e)->cancelButton()->click();
        });
        dlg->add();
        QCOMPARE(dlg->ds()->rowCount(), 0);
        answerDialog(modal, {{u"strSerija"_qs, u"L-77"_qs}, {u"numKol"_qs, u"100"_qs}}, true,
                     [](modina2::TDialogEdit *e) {
                         QCOMPARE(e->windowTitle(), u"Serija - Unos"_qs);
                         QCOMPARE(e->palette().color(QPalette::Window).name(), u"#beffbe"_qs);
                         QVERIFY(!e->control(e->idByItem(Value(u"numStanje"_qs)))->isEnabled());
                     });
        dlg->add();
        answerDialog(modal, {{u"strSerija"_qs, u"L-78"_qs}, {u"numKol"_qs, u"50"_qs}});
        dlg->add();
        QCOMPARE(dlg->infRazlika()->text(), u"0.000"_qs);
        saveScreenshot(dlg, u"dokument_serije"_qs);
        // Correction of the second batch starts from its values.
        dlg->ds()->goTo(2);
        answerDialog(modal, {{u"numKol"_qs, u"40"_qs}}, true, [](modina2::TDialogEdit *e) {
            QCOMPARE(e->windowTitle(), u"Serija - Ispravka"_qs);
            QCOMPARE(fieldText(e, u"strSerija"_qs).trimmed(), u"L-78"_qs);
        });
        dlg->upd();
        QCOMPARE(dlg->infRazlika()->text(), u"10.000"_qs);
        // Deleting asks; "Ne" keeps the row, "Da" takes it.
        dlg->ds()->goTo(1);
        modal.answer(1);
        dlg->del();
        QCOMPARE(modal.seen().last().text, u"Obrisati seriju L-77 ?"_qs);
        QCOMPARE(dlg->ds()->rowCount(), 2);
        modal.answer(2);
        dlg->del();
        QCOMPARE(dlg->ds()->rowCount(), 1);
        QCOMPARE(dlg->infRazlika()->text(), u"110.000"_qs);
        // The next batch number follows the largest one, not the count.
        answerDialog(modal, {{u"strSerija"_qs, u"L-79"_qs}, {u"numKol"_qs, u"1"_qs}});
        dlg->add();
        dlg->close();
    });
    call(w, "Serije");
    QCOMPARE(scalar(rows), u"2:L-78:40.0:0.0:001:000201:10.03,3:L-79:1.0:0.0:001:000201:10.03"_qs);
}

void tst_DokSideNotes::batchStockAndOutgoing()
{
    // The stock of a batch number over all documents: 300 received, 200 sold.
    TDokDokument *w = openDocuments({u"M"_qs, u"001"_qs, u"100"_qs, u"2"_qs}, u"001100000001"_qs);
    QVERIFY(w);
    w->dsBdy()->goTo(1);
    ScriptedModalService &modal = m_modal;
    m_modal.act([&modal](ModalRequest &r) {
        auto *dlg = dialogOf<TDokSerije>(r);
        QVERIFY(dlg);
        QCOMPARE(dlg->ds()->rowCount(), 2);
        QCOMPARE(dlg->infRazlika()->text(), u"0.000"_qs);
        for (const auto &row :
             {std::pair{u"L-2501"_qs, u"100.000"_qs}, std::pair{u"NOVA"_qs, u"0.000"_qs}}) {
            modal.act([serija = row.first, stanje = row.second](ModalRequest &e) {
                auto *edit = editDialog(e);
                QVERIFY(edit);
                typeInto(edit, {{u"strSerija"_qs, serija}});
                QCOMPARE(fieldText(edit, u"numStanje"_qs).trimmed(), stanje);
                edit->cancelButton()->click();
            });
            dlg->add();
        }
        QCOMPARE(dlg->ds()->rowCount(), 2);
        dlg->close();
    });
    call(w, "Serije");

    // An outgoing invoice writes the quantity as issued and shows that column.
    w = openDocuments({u"M"_qs, u"001"_qs, u"200"_qs, u"2"_qs}, u"001200000003"_qs);
    QVERIFY(w);
    w->dsBdy()->goTo(1);
    m_modal.act([&modal](ModalRequest &r) {
        auto *dlg = dialogOf<TDokSerije>(r);
        QVERIFY(dlg);
        answerDialog(modal, {{u"strSerija"_qs, u"I-1"_qs}, {u"numKol"_qs, u"30"_qs}});
        dlg->add();
        QCOMPARE(dlg->ds()->get(Value(u"kol"_qs)).number(), 30.0);
        QCOMPARE(dlg->infRazlika()->text(), u"50.000"_qs);
        dlg->close();
    });
    call(w, "Serije");
    QCOMPARE(scalar(u"select ulaz::numeric(10,1) || '/' || izlaz::numeric(10,1) from rpromet_sb "
                    "where kid='001' and dokid='001200000003'"_qs),
             u"0.0/30.0"_qs);
}

void tst_DokSideNotes::twoWorkstationsShareKeys()
{
    auto other = m_db.connectAgain();
    QVERIFY(other);
    QVERIFY(other->query(u"set search_path to public, root, funkcije, posl2025"_qs).ok());
    // The same note key from two workstations: one row, the later text.
    const QString note =
        u"insert into info (kid,dokid,dokstav,napomena) values ('001','001200000001',4,$1) "
        "on conflict (kid,dokid,dokstav) do update set napomena=excluded.napomena"_qs;
    QVERIFY(m_db.connection()->query(note, {u"Prva"_qs}).ok());
    QVERIFY(other->query(note, {u"Druga"_qs}).ok());
    QCOMPARE(scalar(u"select count(*) || ':' || max(napomena) from info where kid='001' and "
                    "dokid='001200000001' and dokstav=4"_qs),
             u"1:Druga"_qs);
    // Both took batch number 3 of the same line: each key once, neither batch lost.
    const QString batch = u"insert into rpromet_sb (kid, dokid, dokstav, stav, serija, izlaz) "
                          "values ('001', '001200000001', 1, 3, $1, 1)"_qs;
    QVERIFY(m_db.connection()->query(batch, {u"A"_qs}).ok());
    QVERIFY(other->query(batch, {u"B"_qs}).ok());
    QCOMPARE(scalar(u"select string_agg(stav || trim(serija), ',' order by stav) from rpromet_sb "
                    "where kid='001' and dokid='001200000001' and dokstav=1"_qs),
             u"1L-2501,3A,4B"_qs);
    // The key itself refuses a duplicate.
    QVERIFY(!other
                 ->query(u"update rpromet_sb set stav=3 where kid='001' and dokid='001200000001' "
                         "and serija='B'"_qs)
                 .ok());
}

void tst_DokSideNotes::deletedDocumentTakesSideRecords()
{
    QVERIFY(exec(u"insert into dokument (kid, objekat, vd, vid, dokid, broj, datum) values "
                 "('001', '001', '100', '2', '001100000009', '000009', '2025-06-01'),"
                 "('001', '001', '100', '2', '001100000010', '000010', '2025-06-01')"_qs));
    QVERIFY(exec(
        u"update dokument set lnk_dokid='001100000009' where kid='001' and dokid='001100000010'"_qs));
    QVERIFY(exec(
        u"insert into rpromet (kid, dokid, dokstav, magacin, sifra, ulaz) values "
        "('001', '001100000009', 1, '001', '000101', 5), ('001', '001100000009', 2, '001', '000101', 1)"_qs));
    QVERIFY(exec(u"insert into info values ('001', '001100000009', 0, 'd'), ('001', "
                 u"'001100000009', 1, 's1'),"
                 "('001', '001100000009', 2, 's2')"_qs));
    QVERIFY(
        exec(u"insert into rpromet_sb (kid, dokid, dokstav, stav, serija, ulaz) values "
             "('001', '001100000009', 1, 1, 'S', 5), ('001', '001100000009', 2, 1, 'T', 1)"_qs));
    QVERIFY(exec(u"insert into dok_sastav values ('001', '001100000009', 'Deo', '001100000002'),"
                 "('001', '001200000001', 'Deo', '001100000009')"_qs));
    const QString count =
        u"select (select count(*) from info where dokid='001100000009') || ',' || "
        "(select count(*) from rpromet_sb where dokid='001100000009') || ',' || "
        "(select count(*) from dok_sastav where '001100000009' in (dokid, sastavni)) || ',' || "
        "(select lnk_dokid from dokument where dokid='001100000010')"_qs;
    QCOMPARE(scalar(count), u"3,2,2,001100000009"_qs);

    // A deleted line takes its note and its batches.
    QVERIFY(exec(u"delete from rpromet where kid='001' and dokid='001100000009' and dokstav=2"_qs));
    QCOMPARE(scalar(count), u"2,1,2,001100000009"_qs);

    // A failure in the middle of the delete leaves everything as it was.
    QVERIFY(exec(u"create function funkcije.test_odbij() returns trigger language plpgsql as "
                 "$$ begin raise exception 'odbijeno'; end $$"_qs));
    QVERIFY(exec(u"create trigger test_odbij before delete on posl2025.rpromet_sb "
                 "for each row execute function funkcije.test_odbij()"_qs));
    QVERIFY(refused(u"delete from dokument where kid='001' and dokid='001100000009'"_qs)
                .contains(u"odbijeno"));
    QVERIFY(exec(u"select zpv_test_ddl('drop trigger test_odbij on posl2025.rpromet_sb')"_qs));
    QVERIFY(exec(u"drop function funkcije.test_odbij()"_qs));
    QCOMPARE(scalar(count), u"2,1,2,001100000009"_qs);
    QCOMPARE(scalar(u"select count(*) from rpromet where dokid='001100000009'"_qs), u"1"_qs);

    QVERIFY(exec(u"delete from dokument where kid='001' and dokid='001100000009'"_qs));
    QCOMPARE(scalar(count), u"0,0,0,"_qs);
    QVERIFY(exec(u"delete from dokument where kid='001' and dokid='001100000010'"_qs));
}

void tst_DokSideNotes::classesByName()
{
    // Stored scripts make the windows through their class functions, as the openers do.
    struct Case
    {
        const char *function;
        const char *input; // "InpParam" or a plain member
        const char *title;
    };
    const Case cases[] = {
        {"TDOKINFO", "InpParam", "0:Info boks"},
        {"TDOKPOREDAK", "DokId", "[001-100-000001] Kalkulacija veleprodaje"},
        {"TDOKTRIGGER", "DokId", "Lista Trigger-a za dokument 001-100-000001"},
        {"TDOKSERIJE", "InpParam", "000101 Artikal - Robne serije"},
    };
    for (const Case &c : cases) {
        const Result<Value> cls = callByName(u"DOKUMENT"_qs, QString::fromLatin1(c.function), {});
        QVERIFY2(cls.ok(), c.function);
        const Value none[] = {Value(), Value()};
        const Value w = callMethod(cls.value(), u"New", none);
        QVERIFY2(widgetOf(w), c.function);
        if (QString::fromLatin1(c.input) == u"DokId") {
            QVERIFY(setMember(w, u"DokId", Value(u"001100000001"_qs)));
        } else {
            TType &inp = *TType::from(member(w, u"InpParam"));
            inp.set(u"DokId", u"001100000001"_qs);
            inp.set(u"DokStav", 0.0);
            inp.set(u"Tip", u"U"_qs);
            inp.set(u"Sifra", u"000101"_qs);
            inp.set(u"Naziv", u"  Artikal "_qs);
        }
        callMethod(w, u"Create", {});
        QCOMPARE(widgetOf(w)->windowTitle(), QString::fromUtf8(c.title));
        callMethod(w, u"Destroy", {});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!widgetOf(w));
    }
}

QTEST_MAIN(tst_DokSideNotes)
#include "tst_doksidenotes.moc"
