// The document window's menus and its database-defined actions, driven as a user does on the
// demo firm's goods receipts: the seven menu buttons and what each item calls by name, the
// action menus built from qakcije, the function-key forms entering, correcting and deleting
// lines, an export writing its file, a script action, hostile texts through the actions'
// statements, action rows that cannot be read, and a balance sheet built from its document.
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/tmenubutton.h"
#include "modules/dokument/testsupport/dokumenttest.h"

#include "db/tpostgre.h"
#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui/timagemenu.h"
#include "gui2/tdialogedit.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"
#include "platform/sqltext.h"

#include "gui/testsupport/windowtest.h"
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>

using namespace zpv;
using namespace zpv::test;
using zpv::dokument::TDokDokument;
using zpv::dokument::TMenuButton;

namespace {

// The receipt the key forms work on: a new one, deleted after each test.
const QString kDokId = QStringLiteral("001100000004");

// A window that only records the names of the methods its menus call.
class SpyWindow : public TDokDokument
{
public:
    using TDokDokument::TDokDokument;
    QStringList called;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override
    {
        if (recording) {
            called << name.toString();
            return true;
        }
        return TDokDokument::callMethod(name, args, result);
    }
    bool recording = false;
};

// Answers the next record dialog by typing `values`, then "Odustani".
void cancelDialog(ScriptedModalService &modal, FieldValues values = {})
{
    modal.act([values = std::move(values)](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        typeInto(dlg, values);
        dlg->cancelButton()->click();
    });
}

// What `what` reads on the document's lines (those `where` keeps), in line order.
QString lineValues(const QString &what, const QString &where)
{
    return rows(u"select %1 from rpromet where kid='001' and dokid='%2'%3 order by dokstav"_qs.arg(
        what, kDokId, where));
}

} // namespace

class tst_DokAkcije : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menuButtons();
    void menuStructure();
    void kindWithoutActions();
    void dispatchByName();
    void closeRepostsAndHelp();
    void keyForms();
    void keyFormsFromTheMenu();
    void keyFormStoreFails();
    void exportWritesItsFile();
    void scriptActionWithHostileText();
    void scriptActionRepostsWhenLeft();
    void statementFromTheWindow();
    void statementsBuildFromTheirHeader_data();
    void statementsBuildFromTheirHeader();
    void wholesaleInvoiceIsGoodsRevenue();
    void unreadableActionRow_data();
    void unreadableActionRow();
    void rawRowValuesRefused();
    void scriptQueryBindsTypedValues_data();
    void scriptQueryBindsTypedValues();

private:
    TDokDokument *open(TDokDokument *w, const QString &kind = u"100"_qs, const QString &vid = u"2"_qs);
    // A receipt of its own with two lines, shown in the document view.
    TDokDokument *openNewReceipt();
    void pressKey(TDokDokument *w, Qt::Key key);

    TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_DokAkcije::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QVERIFY2(m_db.allowScratchTables(), qPrintable(m_db.error())); // injected faults
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_DokAkcije::init()
{
    startScript(m_modal);
}

void tst_DokAkcije::cleanup()
{
    closeAllWindows();
    QVERIFY(exec(u"delete from dokument where kid='001' and dokid='%1'"_qs.arg(kDokId)));
    checkScriptDone(m_modal);
}

// Opened as the navigator opens a window: menus, filter, list, anchors.
TDokDokument *tst_DokAkcije::open(TDokDokument *w, const QString &kind, const QString &vid)
{
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->create({u"M"_qs, u"001"_qs, kind, vid});
    if (w->definitionError())
        return nullptr;
    w->initMenu();
    w->initFilter();
    w->showFlt();
    w->trazi();
    w->anchoring();
    w->show();
    return w;
}

TDokDokument *tst_DokAkcije::openNewReceipt()
{
    const QString insert =
        u"insert into dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, entitet, sifra, stt, info) "
        "values ('001','001','100','2','000004','%1','000','2025-04-01','P','00002','U','%2');"
        "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, datum, tarifa, stopa, ulaz, ncena, pcena) values "
        "('001','%1',1,'001','000101','U','100','2025-04-01',1,20,10,100,150),"
        "('001','%1',2,'001','000201','U','100','2025-04-01',2,10,4,50,80);"_qs;
    // The note is hostile: the key form's data query hands it on.
    if (!exec(insert.arg(kDokId, u"x''); drop table rpromet; -- \\ $HDR.INFO"_qs)))
        return nullptr;
    TDokDokument *w = open(new TDokDokument(nullptr));
    if (!w)
        return nullptr;
    w->initFilter();
    w->trazi(kDokId);
    w->showDok();
    return w;
}

void tst_DokAkcije::pressKey(TDokDokument *w, Qt::Key key)
{
    gridKey(w->brwDokBdy()->view(), key);
    QCoreApplication::processEvents();
}

void tst_DokAkcije::menuButtons()
{
    TDokDokument *w = open(new TDokDokument(nullptr));
    QVERIFY(w);
    const QStringList names = {u"Dokument"_qs, u"Stavke"_qs, u"Poredak"_qs, u"Nalozi"_qs,
                               u"Akcije"_qs, u"Pogled"_qs, u"Pomoć"_qs};
    QList<int> tops;
    for (int i = 0; i < names.size(); ++i) {
        TMenuButton *b = button(w, names[i]);
        QVERIFY2(b, qPrintable(names[i]));
        QCOMPARE(b->size(), QSize(100, 20));
        QCOMPARE(gui::platformPos(b), QPoint(4 + 104 * i, 540));
        QCOMPARE(b->font().bold(), true);
        QCOMPARE(b->menu()->titleText(), names[i]);
        QCOMPARE(b->menu()->barText, names[i]);
        tops << b->y();
    }
    saveScreenshot(w, u"dokument_meniji"_qs);
    // Every button is anchored to the top edge: a taller window keeps the row where it was.
    int anchored = 0;
    const Value anchors = w->memberValue(u"Anchor");
    for (int i = 0; i < anchors.size(); ++i) {
        const Value e = anchors.at(i);
        if (qobject_cast<TMenuButton *>(widgetOf(e.at(0)))) {
            ++anchored;
            QCOMPARE(e.at(1).at(0).text() + e.at(1).at(1).text() + e.at(2).at(0).text()
                         + e.at(2).at(1).text(),
                     u"XFYRXFYF"_qs);
        }
    }
    QCOMPARE(anchored, 7);
    w->resize(w->width() + 60, w->height() + 80);
    QCoreApplication::processEvents();
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(button(w, names[i])->y(), tops[i]);
        QCOMPARE(button(w, names[i])->size(), QSize(100, 20));
    }
    // The menu opens as the mouse button goes down, under the button.
    TMenuButton *b = button(w, u"Stavke"_qs);
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY(b->menu()->isVisible());
    saveScreenshot(b->menu(), u"dokument_meni_stavke"_qs);
    QVERIFY(qAbs(b->menu()->pos().x() - b->mapToGlobal(QPoint(0, 0)).x()) <= 1);
    QVERIFY(b->menu()->pos().y() >= b->mapToGlobal(QPoint(0, 0)).y() + b->height() - 1);
    b->menu()->hide();
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
    // Space on the button opens nothing.
    QTest::keyClick(b, Qt::Key_Space);
    QVERIFY(!b->menu()->isVisible());

    // Scripts make one through the class function: a size and a font given are not used, the
    // caption set after Create is not the menu's title.
    const Result<Value> cls = callByName(u"DOKUMENT"_qs, u"TMENUBUTTON"_qs, {});
    QVERIFY(cls.ok());
    const Value newArgs[] = {objectValue(w), Value(), Value::list(Value(4), Value(10)),
                             Value::list(Value(300), Value(90)), Value(), Value(true)};
    const Value made = callMethod(*cls, u"New", newArgs);
    auto *extra = qobject_cast<TMenuButton *>(widgetOf(made));
    QVERIFY(extra);
    callMethod(made, u"Create");
    setMember(made, u"Caption", Value(u"Kasnije"_qs));
    QCOMPARE(extra->size(), QSize(100, 20));
    QCOMPARE(gui::platformPos(extra), QPoint(4, 10));
    QCOMPARE(extra->text(), u"Kasnije"_qs);
    QCOMPARE(extra->menu()->titleText(), QString());
    const Value item[] = {Value::list(Value(u"Stavka"_qs), Value(), Value(), Value(131072))};
    QCOMPARE(callMethod(made, u"AddItem", item).toInt(), 1);
}

void tst_DokAkcije::menuStructure()
{
    TDokDokument *w = open(new TDokDokument(nullptr));
    QVERIFY(w);
    QCOMPARE(captions(button(w, u"Dokument"_qs)->menu()),
             (QStringList{u"Unesi"_qs, u"Ispravi"_qs, u"-"_qs, u"Info"_qs, u"-"_qs,
                          u"Kopiraj (ClipBoard)"_qs, u"-"_qs, u"Kloniraj"_qs, u"-"_qs, u"Briši"_qs,
                          u"Masovno brisanje"_qs, u"-"_qs, u"Štampa"_qs, u"Masovna štampa"_qs,
                          u"-"_qs, u"Ispravka"_qs, u"-"_qs, u"Storno"_qs, u"Masovni storno"_qs,
                          u"-"_qs, u"Status"_qs, u"Masovni status"_qs, u"-"_qs, u"Rekontiranje"_qs,
                          u"Masovno rekontiranje"_qs, u"-"_qs, u"Pogledaj u HTML-u"_qs, u"-"_qs,
                          u"Izvezi u XML"_qs, u"Izvezi u CSV"_qs, u"-"_qs, u"Arhiva dokumenata"_qs,
                          u"-"_qs, u"Zatvori"_qs}));
    gui::TImageMenu *stavke = button(w, u"Stavke"_qs)->menu();
    QCOMPARE(captions(stavke),
             (QStringList{u"Unesi"_qs, u"Ispravi"_qs, u"-"_qs, u"Briši"_qs, u"Masovno brisanje"_qs,
                          u"-"_qs, u"Kopiraj (ClipBoard)"_qs, u"Nalepi  (ClipBoard)"_qs}));
    QCOMPARE(stavke->itemImages().size(), 8);
    QCOMPARE(captions(button(w, u"Poredak"_qs)->menu()), QStringList{u"Poredak"_qs});
    QCOMPARE(captions(button(w, u"Nalozi"_qs)->menu()),
             (QStringList{u"Finansijski"_qs, u"Poreski"_qs, u"Virmanski"_qs}));
    QCOMPARE(captions(button(w, u"Pogled"_qs)->menu()), (QStringList{u"Filter"_qs, u"Dokument"_qs}));
    QCOMPARE(captions(button(w, u"Pomoć"_qs)->menu()),
             (QStringList{u"Pomoć u vezi dokumenta"_qs, u"-"_qs, u"Pomoć oko programa"_qs, u"-"_qs,
                          u"Autor"_qs}));

    // The action menus of the receipts; imports come from whatever rows the database holds.
    const bool imports = scalar(u"select count(*) from qakcije where vd='100' and tip='I' and ds"_qs) != u"0";
    QCOMPARE(captions(button(w, u"Akcije"_qs)->menu()),
             (QStringList{u"Ispravka entiteta dokumenta"_qs, u"Kartica entiteta dokumenta"_qs, u"-"_qs,
                          u"Ispravka entiteta detalja"_qs, u"Kartica entiteta detalja"_qs, u"-"_qs,
                          u"Uključi/Isključi Avanse"_qs, u"Uključi/Isključi Zav.Troškove"_qs, u"-"_qs,
                          imports ? u"[Uvoz]"_qs : u"Uvoz"_qs, u"[Izvoz]"_qs, u"[Skriptovi]"_qs,
                          u"[Dodatne forme]"_qs, u"Serijski brojevi"_qs, u"-"_qs,
                          u"Ponovi izvršavanje Trigger-a"_qs}));
    QCOMPARE(captions(submenu(w, u"Izvoz"_qs)), QStringList{u"TXT Stavke u tekstualni fajl"_qs});
    QCOMPARE(captions(submenu(w, u"Skriptovi"_qs)), QStringList{u"RAB Rabat na sve stavke"_qs});
    QCOMPARE(captions(submenu(w, u"Dodatne forme"_qs)),
             (QStringList{u"F05 Izmena količine"_qs, u"F06 Brzi unos artikla"_qs,
                          u"F08 Brisanje stavke"_qs}));
    QCOMPARE(submenu(w, u"Izvoz"_qs)->barText, QString());
    const Value keys = w->tvd().get(u"KeyColumn");
    QCOMPARE(keys.size(), 3);
    QStringList entries;
    for (int i = 0; i < keys.size(); ++i)
        entries << keys.at(i).at(0).text() + u'/' + keys.at(i).at(1).text() + u'/' + keys.at(i).at(2).text();
    QCOMPARE(entries, (QStringList{u"F05/KEY_KOL/U"_qs, u"F06/KEY_ART/I"_qs, u"F08/KEY_BRIS/D"_qs}));
}

void tst_DokAkcije::kindWithoutActions()
{
    // Incoming invoices (class F) have no actions: four plain items, no serial numbers, no keys.
    QVERIFY(exec(u"begin; delete from qakcije where vd='120'"_qs));
    TDokDokument *w = new TDokDokument(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->create({u"F"_qs, u"000"_qs, u"120"_qs, u"0"_qs});
    QVERIFY(!w->definitionError());
    w->initMenu();
    QVERIFY(exec(u"rollback"_qs));
    const QStringList akcije = captions(button(w, u"Akcije"_qs)->menu());
    QCOMPARE(akcije.mid(9), (QStringList{u"Uvoz"_qs, u"Izvoz"_qs, u"Skriptovi"_qs,
                                         u"Dodatne forme"_qs, u"-"_qs,
                                         u"Ponovi izvršavanje Trigger-a"_qs}));
    QCOMPARE(w->tvd().get(u"KeyColumn").size(), 0);
    // A plain item does nothing, nor the archive of a window that lists no document.
    QVERIFY(choose(w, u"Akcije"_qs, u"Izvoz"_qs));
    QVERIFY(choose(w, u"Dokument"_qs, u"Arhiva dokumenata"_qs));
    QCOMPARE(m_modal.seen().size(), 0);
    w->close();
}

void tst_DokAkcije::dispatchByName()
{
    auto *w = new SpyWindow(nullptr);
    QVERIFY(open(w));
    struct Row
    {
        const char *menu;
        const char *caption;
        const char *method;
    };
    const Row table[] = {
        {"Dokument", "Unesi", "HdrUnos"}, {"Dokument", "Ispravi", "HdrIspr"},
        {"Dokument", "Info", "HdrInfo"}, {"Dokument", "Kopiraj (ClipBoard)", "HdrCopy"},
        {"Dokument", "Kloniraj", "Klon"}, {"Dokument", "Briši", "HdrBris"},
        {"Dokument", "Masovno brisanje", "HdrBrisMass"}, {"Dokument", "Masovna štampa", "ReportMass"},
        {"Dokument", "Ispravka", "Ispravka"}, {"Dokument", "Storno", "Storno"},
        {"Dokument", "Masovni storno", "StornoMass"}, {"Dokument", "Status", "Stt"},
        {"Dokument", "Masovni status", "SttMass"}, {"Dokument", "Rekontiranje", "ReKont"},
        {"Dokument", "Masovno rekontiranje", "ReKontMass"}, {"Dokument", "Pogledaj u HTML-u", "AsHtml"},
        {"Dokument", "Izvezi u XML", "AsXml"}, {"Dokument", "Izvezi u CSV", "AsCsv"},
        {"Stavke", "Unesi", "BdyUnos"}, {"Stavke", "Ispravi", "BdyIspr"},
        {"Stavke", "Briši", "BdyBris"}, {"Stavke", "Masovno brisanje", "BdyBrisMass"},
        {"Stavke", "Kopiraj (ClipBoard)", "BdyCopy"}, {"Stavke", "Nalepi  (ClipBoard)", "BdyPaste"},
        {"Poredak", "Poredak", "Poredak"}, {"Nalozi", "Finansijski", "FinNalog"},
        {"Nalozi", "Poreski", "PdvNalog"}, {"Nalozi", "Virmanski", "VirNalog"},
        {"Akcije", "Ispravka entiteta dokumenta", "HdrEntEdit"},
        {"Akcije", "Kartica entiteta dokumenta", "HdrEntKartica"},
        {"Akcije", "Ispravka entiteta detalja", "BdyEntEdit"},
        {"Akcije", "Uključi/Isključi Avanse", "Avansi"},
        {"Akcije", "Uključi/Isključi Zav.Troškove", "Troskovi"},
        {"Akcije", "Serijski brojevi", "Serije"},
        {"Akcije", "Ponovi izvršavanje Trigger-a", "Trigger"},
        {"Pogled", "Filter", "ShowFlt"}, {"Pogled", "Dokument", "ShowDok"},
    };
    w->recording = true;
    for (const Row &r : table) {
        w->called.clear();
        QVERIFY2(choose(w, QString::fromUtf8(r.menu), QString::fromUtf8(r.caption)), r.caption);
        QCOMPARE(w->called, QStringList{QString::fromLatin1(r.method)});
    }
    // The action items hand the submenu and the item's position to their method.
    for (const char *sub : {"Izvoz", "Skriptovi"}) {
        w->called.clear();
        gui::TImageMenu *m = submenu(w, QString::fromLatin1(sub));
        m->actions().at(0)->trigger();
        QCOMPARE(w->called, QStringList{QString::fromLatin1(sub) == u"Izvoz" ? u"ExpMenu"_qs : u"AkcMenu"_qs});
    }
    // Items without an action call nothing.
    w->called.clear();
    for (const char *caption : {"Kartica entiteta detalja"})
        QVERIFY(choose(w, u"Akcije"_qs, QString::fromUtf8(caption)));
    QVERIFY(choose(w, u"Pomoć"_qs, u"Autor"_qs));
    QCOMPARE(w->called, QStringList());
    w->recording = false;

    // The view switches are the window's own: they act.
    QVERIFY(choose(w, u"Pogled"_qs, u"Dokument"_qs));
    QVERIFY(w->findChild<QWidget *>(u"PanDok"_qs)->isVisible());
    QVERIFY(choose(w, u"Pogled"_qs, u"Filter"_qs));
    QVERIFY(w->findChild<QWidget *>(u"PanFlt"_qs)->isVisible());
}

void tst_DokAkcije::closeRepostsAndHelp()
{
    TDokDokument *w = openNewReceipt();
    QVERIFY(w);
    QVERIFY(exec(u"update dokument set stt='N' where kid='001' and dokid='%1'"_qs.arg(kDokId)));
    w->initFilter();
    w->trazi(kDokId);
    // Help pages are asked for by the kind's name; without a help viewer the box says so.
    m_modal.answer(1);
    QVERIFY(choose(w, u"Pomoć"_qs, u"Pomoć u vezi dokumenta"_qs));
    QCOMPARE(m_modal.seen().last().text,
             u"Stranica pomoći DOK100.htm nije dostupna u ovoj verziji programa."_qs);
    m_modal.answer(1);
    QVERIFY(choose(w, u"Pomoć"_qs, u"Pomoć oko programa"_qs));
    QCOMPARE(m_modal.seen().last().text,
             u"Stranica pomoći DOKOPSTE.htm nije dostupna u ovoj verziji programa."_qs);

    // The attachments go through BLOBLINK by name: a program without the library says so.
    {
        QTemporaryDir noModules;
        setModulesDirForTest(noModules.path());
        m_modal.answer(1);
        QVERIFY(choose(w, u"Dokument"_qs, u"Arhiva dokumenata"_qs));
        setModulesDirForTest(QString());
        QVERIFY2(m_modal.seen().last().text.contains(u"BLOB"_qs), qPrintable(m_modal.seen().last().text));
    }

    // "Zatvori" leaves as the frame's close does: the changed "N" document is posted again
    // (its rows, written by the status step, taken away first to see it).
    QVERIFY(exec(u"delete from gknjiga where kid='001' and dokid='%1'"_qs.arg(kDokId)));
    w->setChanged(true);
    QPointer<TDokDokument> alive(w);
    QVERIFY(choose(w, u"Dokument"_qs, u"Zatvori"_qs));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
    QVERIFY(scalar(u"select count(*) from gknjiga where kid='001' and dokid='%1'"_qs.arg(kDokId)) != u"0");
}

void tst_DokAkcije::keyForms()
{
    TDokDokument *w = openNewReceipt();
    QVERIFY(w);
    QCOMPARE(w->dsBdy()->rowCount(), 2);

    // F5 corrects the current line's quantity, on the light blue form.
    w->dsBdy()->goTo(2);
    answerDialog(m_modal, {{u"numKolicina"_qs, u"7"_qs}}, true, [](modina2::TDialogEdit *dlg) {
        QCOMPARE(dlg->palette().color(QPalette::Window), QColor(190, 190, 255));
        // item 000201 is the 28th of group 13 (after the five first items and three groups of 56)
        QCOMPARE(fieldText(dlg, u"selArtikal"_qs).trimmed(), u"130028"_qs);
        QVERIFY(!dlg->control(dlg->idByItem(Value(u"selArtikal"_qs)))->isEnabled());
        QVERIFY(dlg->windowTitle().contains(u"KEY_KOL Izmena količine"_qs));
        saveScreenshot(dlg, u"dokument_forma_f5"_qs);
    });
    pressKey(w, Qt::Key_F5);
    QCOMPARE(lineValues(u"dokstav || ':' || ulaz::numeric(10,3)"_qs, {}), u"1:10.000;2:7.000"_qs);
    QVERIFY(w->changed());

    // Cancelled: nothing is stored.
    w->dsBdy()->goTo(1);
    cancelDialog(m_modal, {{u"numKolicina"_qs, u"99"_qs}});
    pressKey(w, Qt::Key_F5);
    QCOMPARE(lineValues(u"ulaz::numeric(10,3)::text"_qs, u" and dokstav=1"_qs), u"10.000"_qs);

    // F6 enters an item on the light green form; the data query hands the document's partner
    // and its hostile note on as values.
    answerDialog(m_modal, {{u"selArtikal"_qs, u"000102"_qs}, {u"numKolicina"_qs, u"3"_qs}}, true,
                 [](modina2::TDialogEdit *dlg) {
                     QCOMPARE(dlg->palette().color(QPalette::Window), QColor(190, 255, 190));
                 });
    pressKey(w, Qt::Key_F6);
    QCOMPARE(
        lineValues(u"trim(sifra) || ':' || ulaz::numeric(10,3) || ':' || ent_klasa || ent_sifra"_qs,
                   u" and dokstav=3"_qs),
        u"000102:3.000:P00002"_qs);
    QCOMPARE(lineValues(u"zt"_qs, u" and dokstav=3"_qs),
             u"x'); drop table rpromet; -- \\ $HDR.INFO"_qs);
    QCOMPARE(w->dsBdy()->rowCount(), 3);

    // F8 deletes the current line after the question; "Ne" keeps it.
    w->dsBdy()->goTo(1);
    answerDialog(m_modal, {});
    m_modal.answer(1);
    pressKey(w, Qt::Key_F8);
    QCOMPARE(m_modal.seen().last().text, u"Obrisati stavku 1 ?"_qs);
    QCOMPARE(lineValues(u"dokstav::text"_qs, {}), u"1;2;3"_qs);
    answerDialog(m_modal, {});
    m_modal.answer(2);
    pressKey(w, Qt::Key_F8);
    QCOMPARE(lineValues(u"dokstav::text"_qs, {}), u"2;3"_qs);
    QCOMPARE(w->dsBdy()->rowCount(), 2);

    // A key without a form does nothing; the same key on the document list opens the form.
    const int seen = int(m_modal.seen().size());
    pressKey(w, Qt::Key_F7);
    QCOMPARE(m_modal.seen().size(), seen);
    w->showFlt();
    cancelDialog(m_modal, {});
    gridKey(w->brwHdr()->view(), Qt::Key_F5);
    QCOMPARE(m_modal.seen().size(), seen + 1);

    // Correction needs a line: on a document without lines F5 does nothing, F6 still opens.
    QVERIFY(exec(u"delete from rpromet where kid='001' and dokid='%1'"_qs.arg(kDokId)));
    w->showDok();
    w->dsBdy()->refresh();
    pressKey(w, Qt::Key_F5);
    pressKey(w, Qt::Key_F8);
    QCOMPARE(m_modal.seen().size(), seen + 1);
    cancelDialog(m_modal, {});
    pressKey(w, Qt::Key_F6);
    QCOMPARE(m_modal.seen().size(), seen + 2);
}

void tst_DokAkcije::keyFormsFromTheMenu()
{
    TDokDokument *w = openNewReceipt();
    QVERIFY(w);
    w->dsBdy()->goTo(1);
    answerDialog(m_modal, {{u"numKolicina"_qs, u"12"_qs}});
    // The item posts F5 to the lines, which reaches the form once the menu has closed.
    QVERIFY(choose(w, {}, u"F05 Izmena količine"_qs, u"Dodatne forme"_qs));
    QTRY_COMPARE(lineValues(u"ulaz::numeric(10,3)::text"_qs, u" and dokstav=1"_qs), u"12.000"_qs);
    // KeyExec by name, as scripts reach it.
    answerDialog(m_modal, {{u"numKolicina"_qs, u"13"_qs}});
    const Value args[] = {Value(u"F05"_qs), Value(u"KEY_KOL"_qs), Value(u"U"_qs)};
    Value ignored;
    QVERIFY(w->callMethod(u"KeyExec", args, ignored));
    QCOMPARE(lineValues(u"ulaz::numeric(10,3)::text"_qs, u" and dokstav=1"_qs), u"13.000"_qs);
}

void tst_DokAkcije::keyFormStoreFails()
{
    // A store script that writes and then answers false leaves nothing: one message, and the
    // lines show what is stored.
    TDokDokument *w = openNewReceipt();
    QVERIFY(w);
    QVERIFY(exec(u"update qform set doupdate = doupdate || ' .AND. .F.' where sifra='KEY_KOL'"_qs));
    const auto restore = qScopeGuard([] {
        exec(u"update qform set doupdate = replace(doupdate, ' .AND. .F.', '') where sifra='KEY_KOL'"_qs);
    });
    w->dsBdy()->goTo(1);
    answerDialog(m_modal, {{u"numKolicina"_qs, u"55"_qs}});
    m_modal.answer(1);
    pressKey(w, Qt::Key_F5);
    QCOMPARE(m_modal.seen().last().text, u"Neuspesna ispravka stavke dokumenta."_qs);
    QCOMPARE(lineValues(u"ulaz::numeric(10,3)::text"_qs, u" and dokstav=1"_qs), u"10.000"_qs);
    QCOMPARE(w->dsBdy()->get(Value(u"Kolicina"_qs)).number(), 10.0);
    QVERIFY(!w->changed());

    // A key form without a store script of its own, while the line form has one: the script
    // error, nothing stored.
    const QString update = scalar(u"select doupdate from qform where sifra='KEY_KOL'"_qs);
    QVERIFY(exec(u"update qform set doupdate='' where sifra='KEY_KOL'"_qs));
    const auto restoreUpdate = qScopeGuard([update] {
        exec(u"update qform set doupdate=%1 where sifra='KEY_KOL'"_qs.arg(sql::literal(Value(update))));
    });
    answerDialog(m_modal, {{u"numKolicina"_qs, u"55"_qs}});
    m_modal.answer(1);
    pressKey(w, Qt::Key_F5);
    QVERIFY2(m_modal.seen().last().text.startsWith(
                 u"Greška pri izvršavanju skripta KEY_KOL:DoUpdate\r\n\r\nOpis:"_qs),
             qPrintable(m_modal.seen().last().text));
    QCOMPARE(lineValues(u"ulaz::numeric(10,3)::text"_qs, u" and dokstav=1"_qs), u"10.000"_qs);
    QVERIFY(!w->changed());
}

void tst_DokAkcije::exportWritesItsFile()
{
    TDokDokument *w = openNewReceipt();
    QVERIFY(w);
    QTemporaryDir dir(QDir::tempPath() + u"/iXXXXXX"_qs);
    const QString path = dir.filePath(u"s.txt"_qs);
    answerDialog(m_modal, {{u"strFajl"_qs, path}}, true, [](modina2::TDialogEdit *dlg) {
        QCOMPARE(dlg->windowTitle(), u"AKC_IZVOZ Izvoz stavki u tekstualni fajl"_qs);
    });
    QVERIFY(choose(w, {}, u"TXT Stavke u tekstualni fajl"_qs, u"Izvoz"_qs));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), u"000101;10.000;150.00\r\n000201;4.000;80.00"_qs);

    // Cancelled: no file.
    QFile::remove(path);
    cancelDialog(m_modal, {{u"strFajl"_qs, path}});
    QVERIFY(choose(w, {}, u"TXT Stavke u tekstualni fajl"_qs, u"Izvoz"_qs));
    QVERIFY(!QFile::exists(path));
}

void tst_DokAkcije::scriptActionWithHostileText()
{
    TDokDokument *w = openNewReceipt();
    QVERIFY(w);
    const QString hostile = u"Rabat'; drop table dokument; -- \\' || $NAPOMENA @FILTER"_qs;
    answerDialog(m_modal, {{u"numRabat"_qs, u"5"_qs}, {u"strNapomena"_qs, hostile}});
    QVERIFY(choose(w, {}, u"RAB Rabat na sve stavke"_qs, u"Skriptovi"_qs));
    QCOMPARE(lineValues(u"rabprc::numeric(5,2)::text"_qs, {}), u"5.00;5.00"_qs);
    QCOMPARE(scalar(u"select info from dokument where kid='001' and dokid='%1'"_qs.arg(kDokId)), hostile);
    // The lines and sums are read again after the script.
    w->dsBdy()->goTo(1);
    QCOMPARE(w->dsBdy()->get(Value(u"Rabat"_qs)).number(), 5.0);

    // Cancelled, it changes nothing.
    cancelDialog(m_modal, {{u"numRabat"_qs, u"9"_qs}});
    QVERIFY(choose(w, {}, u"RAB Rabat na sve stavke"_qs, u"Skriptovi"_qs));
    QCOMPARE(lineValues(u"rabprc::numeric(5,2)::text"_qs, {}), u"5.00;5.00"_qs);
}

void tst_DokAkcije::scriptActionRepostsWhenLeft()
{
    TDokDokument *w = openNewReceipt();
    QVERIFY(w);
    QVERIFY(exec(u"update dokument set stt='N' where kid='001' and dokid='%1'"_qs.arg(kDokId)));
    w->initFilter();
    w->trazi(kDokId);
    QVERIFY(!w->changed());
    // The script gives every line a discount: the document's postings are stale now.
    answerDialog(m_modal, {{u"numRabat"_qs, u"10"_qs}, {u"strNapomena"_qs, u"Rabat"_qs}});
    QVERIFY(choose(w, {}, u"RAB Rabat na sve stavke"_qs, u"Skriptovi"_qs));
    QVERIFY(w->changed());
    QPointer<TDokDokument> alive(w);
    QVERIFY(choose(w, u"Dokument"_qs, u"Zatvori"_qs));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
    // What leaving posted is what the document holds now.
    const QString ledger = u"select string_agg(konto || ':' || dug || ':' || pot, ',' order by dokstav) from gknjiga "
                           "where kid='001' and dokid='%1'"_qs.arg(kDokId);
    const QString left = scalar(ledger);
    QVERIFY(!left.isEmpty());
    QVERIFY(exec(u"select kontiranje('001', '%1')"_qs.arg(kDokId)));
    QCOMPARE(scalar(ledger), left);
}

// A statement document of the firm: its "Skriptovi" builds the balance sheet of the document
// the window stands on, up to its date, and says so.
void tst_DokAkcije::statementFromTheWindow()
{
    const QString dokId = u"000901000009"_qs;
    QVERIFY(exec(u"insert into dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, rac_datum, stt) "
                 u"values ('001','000','901','0','000009','%1','000','2025-12-31','2025-12-31','U')"_qs.arg(dokId)));
    auto *w = new TDokDokument(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->create({u"F"_qs, u"000"_qs, u"901"_qs, u"0"_qs});
    QCOMPARE(w->definitionError(), 0);
    w->initMenu();
    w->initFilter();
    w->showFlt();
    w->trazi(dokId);
    w->anchoring();
    w->show();
    QCOMPARE(captions(submenu(w, u"Skriptovi"_qs)), QStringList{u"OBR Izrada bilansa stanja"_qs});
    answerDialog(m_modal, {});
    m_modal.answer(1); // the builder's closing message
    QVERIFY(choose(w, {}, u"OBR Izrada bilansa stanja"_qs, u"Skriptovi"_qs));
    const QList<ModalRequest> &seen = m_modal.seen();
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.back().text, u"Bilans stanja uspesno kreiran zakljucno sa 31.12.2025"_qs);
    QCOMPARE(scalar(u"select count(*)||':'||min(grupa)||':'||max(grupa) from zpromet where kid='001' and dokid='%1'"_qs.arg(dokId)),
             u"117:0001:0457"_qs);
    const QString total = u"select tekuca from zpromet where kid='001' and dokid='%1' and grupa='%2'"_qs;
    QVERIFY(scalar(total.arg(dokId, u"0059"_qs)).toDouble() > 0);
    QCOMPARE(scalar(total.arg(dokId, u"0059"_qs)), scalar(total.arg(dokId, u"0456"_qs)));
    closeAllWindows();
    QVERIFY(exec(u"delete from zpromet where kid='001' and dokid='%1'; delete from dokument where kid='001' and dokid='%1'"_qs.arg(dokId)));
}

// Each statement kind opens with its own header: the period from 1 January of the business
// year, fixed, to the closing date typed; Ok stores it and builds the kind's statement up to
// that date, whose box comes once the store has ended.
void tst_DokAkcije::statementsBuildFromTheirHeader_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("first"); // the first and last AOP code the statement writes
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("said");
    QTest::newRow("balance sheet") << u"901"_qs << u"0001"_qs << u"0457"_qs
                                   << u"Bilans stanja uspesno kreiran zakljucno sa 30.06.2025"_qs;
    QTest::newRow("income statement")
        << u"902"_qs << u"1001"_qs << u"1062"_qs
        << u"Bilans uspeha uspesno kreiran zakljucno sa 30.06.2025"_qs;
    QTest::newRow("annex")
        << u"903"_qs << QString() << QString()
        << u"Dodatni racunovodstveni aneks uspesno kreiran zakljucno sa 30.06.2025\r\n"
           u"To je stariji obrazac statističkog aneksa, a ne tekući statistički izveštaj (9001-9136)."_qs;
}

void tst_DokAkcije::statementsBuildFromTheirHeader()
{
    QFETCH(QString, kind);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, said);
    auto *w = new TDokDokument(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->create({u"F"_qs, u"000"_qs, kind, u"0"_qs});
    QCOMPARE(w->definitionError(), 0);
    w->initMenu();
    w->initFilter();
    w->showFlt();
    w->trazi(QString());
    w->anchoring();
    w->show();
    const QString before = scalar(
        u"select coalesce(max(broj), '000000') from dokument where kid='001' and vd='%1'"_qs.arg(
            kind));
    const QString dokId =
        u"000"_qs + kind + QString::number(before.toInt() + 1).rightJustified(6, u'0');
    answerDialog(
        m_modal, {{u"strNapomena"_qs, u"Polugodište"_qs}}, true, [](modina2::TDialogEdit *dlg) {
            QWidget *od = dlg->control(dlg->idByItem(Value(u"datOd"_qs)));
            QVERIFY(od && !od->isEnabled());
            QCOMPARE(dlg->valueOf(dlg->idByItem(Value(u"datOd"_qs))).date(), QDate(2025, 1, 1));
            QVERIFY(dlg->windowTitle().contains(u"HDR_OB"_qs));
            dlg->setData(Value(u"datDatum"_qs), Value(QDate(2025, 6, 30)));
            test::saveScreenshot(dlg, u"dokument_obrazac_zaglavlje"_qs);
        });
    m_modal.answer(1); // the builder's closing message
    QVERIFY(choose(w, u"Dokument"_qs, u"Unesi"_qs));
    QCoreApplication::processEvents();
    QCOMPARE(boxTexts(m_modal).value(0), said);
    QCOMPARE(scalar(u"select to_char(datum, 'DD.MM.YYYY')||' '||to_char(rac_datum, "
                    u"'DD.MM.YYYY')||' '||info "
                    u"from dokument where kid='001' and dokid='%1'"_qs.arg(dokId)),
             u"30.06.2025 30.06.2025 Polugodište"_qs);
    // Every position of the kind's template, written with the closing date.
    const QString template_ = kind == u"901" ? u"bs"_qs : kind == u"902" ? u"bu"_qs : u"aneks"_qs;
    const QString positions =
        scalar(u"select count(*) from regexp_matches((select sadrzaj from postavke "
               u"where sifra='%1'), '^p[0-9]+=', 'gn')"_qs.arg(template_));
    QCOMPARE(
        scalar(
            u"select count(*)||':'||to_char(min(datum), 'DD.MM.YYYY')||':'||to_char(max(datum), 'DD.MM.YYYY') from zpromet where kid='001' and dokid='%1'"_qs
                .arg(dokId)),
        positions + u":30.06.2025:30.06.2025"_qs);
    if (!first.isEmpty())
        QCOMPARE(
            scalar(
                u"select min(grupa)||':'||max(grupa) from zpromet where kid='001' and dokid='%1' and grupa<>''"_qs
                    .arg(dokId)),
            first + u':' + last);
    // The list tells a built statement by its positions.
    QVERIFY(goToDocument(w, dokId));
    QCOMPARE(w->dsHdr()->get(Value(u"pozicije"_qs)).toInt(), positions.toInt());
    test::saveScreenshot(w, u"dokument_obrazac_"_qs + kind);
    closeAllWindows();
    QVERIFY(exec(
        u"delete from zpromet where kid='001' and dokid='%1'; delete from dokument where kid='001' and dokid='%1'"_qs
            .arg(dokId)));
}

// Goods sold from the wholesale object are goods revenue: an invoice of 1,000 pieces at 2,500.00
// (a base of 2,500,000.00) entered as a user does credits the object's goods revenue 60210, not
// the kind's old 61200 of products and services, and the income statement built from its
// document takes it at 1003, sale of goods (2,500 thousand more), none of it at 1006.
void tst_DokAkcije::wholesaleInvoiceIsGoodsRevenue()
{
    const QString buDok = u"000902000009"_qs;
    QVERIFY(exec(
        u"insert into dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, rac_datum, stt) "
        u"values ('001','000','902','0','000009','%1','000','2025-12-31','2025-12-31','U')"_qs.arg(
            buDok)));
    const auto build = [&]() {
        auto *s = new TDokDokument(nullptr);
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->create({u"F"_qs, u"000"_qs, u"902"_qs, u"0"_qs});
        s->initMenu();
        s->initFilter();
        s->showFlt();
        s->trazi(buDok);
        s->anchoring();
        s->show();
        answerDialog(m_modal, {});
        m_modal.answer(1);
        QVERIFY(choose(s, {}, u"OBR Izrada bilansa uspeha"_qs, u"Skriptovi"_qs));
        QCOMPARE(m_modal.seen().back().text,
                 u"Bilans uspeha uspesno kreiran zakljucno sa 31.12.2025"_qs);
        s->close();
    };
    const QString aop =
        u"select coalesce(sum(tekuca), 0) from zpromet where kid='001' and dokid='%1' and grupa='%2'"_qs;
    build();
    const double goods = scalar(aop.arg(buDok, u"1003"_qs)).toDouble();
    const double products = scalar(aop.arg(buDok, u"1006"_qs)).toDouble();

    auto *w = new TDokDokument(nullptr);
    open(w, u"200"_qs, u"2"_qs);
    answerDialog(m_modal, {{u"strPartner"_qs, u"00012"_qs}});
    call(w, "HdrUnos");
    const QString id = w->dokId();
    QVERIFY(id.startsWith(u"001200"_qs));
    answerDialog(m_modal, {{u"selArtikal"_qs, u"000105"_qs},
                           {u"numKolicina"_qs, u"1000"_qs},
                           {u"numCena"_qs, u"2500"_qs}});
    call(w, "BdyUnos");
    m_modal.answer(1);
    call(w, "Stt");
    QCOMPARE(scalar(u"select stt from dokument where kid='001' and dokid='%1'"_qs.arg(id)),
             u"N"_qs);
    QCOMPARE(scalar(u"select string_agg(konto || ':' || pot, ',') from gknjiga where kid='001' and "
                    u"dokid='%1' "
                    u"and konto like '6%'"_qs.arg(id)),
             u"60210:2500000.00"_qs);
    w->close();
    build();
    QCOMPARE(scalar(aop.arg(buDok, u"1003"_qs)).toDouble(), goods + 2500);
    QCOMPARE(scalar(aop.arg(buDok, u"1006"_qs)).toDouble(), products);
    QCOMPARE(products, 0.0);
    closeAllWindows();
    QVERIFY(exec(u"delete from zpromet where kid='001' and dokid='%1'; delete from dokument where "
                 u"kid='001' and "
                 u"dokid in ('%1', '%2')"_qs.arg(buDok, id)));
}

void tst_DokAkcije::unreadableActionRow_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("code");
    QTest::newRow("export") << u"export"_qs << u"TXT"_qs;
    QTest::newRow("script") << u"script"_qs << u"RAB"_qs;
    QTest::newRow("key form") << u"key"_qs << u"I06"_qs;
}

void tst_DokAkcije::unreadableActionRow()
{
    QFETCH(QString, how);
    QFETCH(QString, code);
    TDokDokument *w = openNewReceipt();
    QVERIFY(w);
    // The action table cannot be read while the action runs: the action ends with a message.
    const auto installer = m_db.connectAsSuperuser();
    const QString grant = u"%1 select on root.qakcije %2 "_qs + installer->quoteIdentifier(m_db.role());
    QVERIFY(installer->exec(grant.arg(u"revoke"_qs, u"from"_qs), false).ok);
    m_modal.answer(1);
    if (how == u"export")
        QVERIFY(choose(w, {}, u"TXT Stavke u tekstualni fajl"_qs, u"Izvoz"_qs));
    else if (how == u"script")
        QVERIFY(choose(w, {}, u"RAB Rabat na sve stavke"_qs, u"Skriptovi"_qs));
    else
        pressKey(w, Qt::Key_F6);
    QVERIFY(installer->exec(grant.arg(u"grant"_qs, u"to"_qs), false).ok);
    QCOMPARE(m_modal.seen().size(), 1);
    QVERIFY2(m_modal.seen().last().text.startsWith(u"Akcija %1 se ne može pročitati.\r\n"_qs.arg(code)),
             qPrintable(m_modal.seen().last().text));
    QVERIFY(m_modal.seen().last().text.contains(u"qakcije"_qs));
}

void tst_DokAkcije::rawRowValuesRefused()
{
    // A data query that would put a document's text into the statement as it is never runs.
    TDokDokument *w = openNewReceipt();
    QVERIFY(w);
    QVERIFY(exec(u"begin; update qakcije set ds_hdr_query='select @HDR.INFO as napomena' where vd='100' and izvor='I06'"_qs));
    m_modal.answer(1);
    pressKey(w, Qt::Key_F6);
    QVERIFY(exec(u"rollback"_qs));
    QCOMPARE(m_modal.seen().size(), 1);
    QCOMPARE(m_modal.seen().last().text,
             u"Upit akcije I06 umeće vrednosti dokumenta kao tekst naredbe (@); vrednosti se navode sa $."_qs);
    QCOMPARE(lineValues(u"dokstav::text"_qs, {}), u"1;2"_qs);
}

void tst_DokAkcije::scriptQueryBindsTypedValues_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("changed");
    QTest::newRow("its own number") << u"000004"_qs << kDokId;
    QTest::newRow("a condition of its own") << u"'000004' or true"_qs << QString();
    QTest::newRow("a second statement") << u"'000004'; delete from rpromet where kid='001'; --"_qs << QString();
    QTest::newRow("quotes and a comment") << u"000004' or '1'='1' -- \\"_qs << QString();
}

void tst_DokAkcije::scriptQueryBindsTypedValues()
{
    // The stored action's own script builds a query that names the typed note as code: the
    // note goes in as a value, so it selects only the document it names.
    QFETCH(QString, typed);
    QFETCH(QString, changed);
    TDokDokument *w = openNewReceipt();
    QVERIFY(w);
    const QString documents = scalar(u"select count(*) from dokument"_qs);
    const QString script =
        u"Eval({|q| q:Query := \"update dokument set info='iz skripta' where kid=$MB.KLIJENT and objekat=$MB.SIFRA "
        "and vd='100' and broj=@DLG.NAPOMENA\", q:SetNoIVar(\"MB.KLIJENT\", bMb:Klijent), q:SetNoIVar(\"MB.SIFRA\", bMb:Sifra), "
        "q:SetNoIVar(\"DLG.NAPOMENA\", AllTrim(bDlg:strNapomena)), PGEXEC(, q)}, TQuery():New())"_qs;
    QVERIFY(exec(u"begin; update qform set doafter=%1 where sifra='AKC_RABAT'"_qs.arg(sql::literal(Value(script)))));
    answerDialog(m_modal, {{u"numRabat"_qs, u"5"_qs}, {u"strNapomena"_qs, typed}});
    QVERIFY(choose(w, {}, u"RAB Rabat na sve stavke"_qs, u"Skriptovi"_qs));
    const QString touched = scalar(u"select coalesce(string_agg(dokid, ','), '') from dokument where info='iz skripta'"_qs);
    const QString lines = lineValues(u"dokstav::text"_qs, {});
    const QString count = scalar(u"select count(*) from dokument"_qs);
    QVERIFY(exec(u"rollback"_qs));
    QCOMPARE(m_modal.seen().size(), 1); // the action's dialog, no error box
    QCOMPARE(m_modal.seen().first().kind, ModalRequest::Kind::Dialog);
    QCOMPARE(touched, changed);
    QCOMPARE(lines, u"1;2"_qs);
    QCOMPARE(count, documents);
}

QTEST_MAIN(tst_DokAkcije)
#include "tst_dokakcije.moc"
