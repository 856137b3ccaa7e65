// The documents module as a user drives it on the demo firm: the navigator's tree by the
// group's rights, every seeded kind opened from it, the list filtered, paged and marked, the
// document view, the modal view of one document, the full-text search, the numbering services
// of the stored scripts, the form loader and the column definitions.
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/tdoknavigator.h"
#include "modules/dokument/tdokpretraga.h"
#include "modules/dokument/testsupport/dokumenttest.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/testsupport/codebooktest.h"

#include "db/tpostgre.h"
#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/tquery.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui2/tarrselect.h"
#include "gui2/tdialogedit.h"
#include "gui2/tstrselect.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/gui/widgetmodalservice.h"
#include "platform/gui/keys.h"
#include "platform/modalservice.h"
#include "platform/script/script.h"

#include "gui/testsupport/windowtest.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>

using namespace zpv;
using namespace zpv::test;
using zpv::dokument::TDokDokument;
using zpv::dokument::TDokNavigator;
using zpv::dokument::TDokPretraga;

namespace {

struct Kind
{
    const char *type;  // level 1 caption
    const char *sub;   // level 2
    const char *dir;   // level 3
    const char *kind;  // level 4
    const char *place; // level 5: the numbering place's code
    int documents;
};

// Every seeded kind, where the navigator lists it (the place's unit in front of its code comes
// from the firm's numbering places), and its demo documents.
const Kind kKinds[] = {
    {"M Objekti", "2 ", "U Ulazni", "001 ", "001", 1},
    {"M Objekti", "2 ", "U Ulazni", "100 ", "001", 3},
    {"M Objekti", "1 ", "U Ulazni", "100 ", "002", 1},
    {"F Firma", "0 ", "U Ulazni", "120 ", "000", 2},
    {"F Firma", "0 ", "U Ulazni", "126 ", "000", 1},
    {"F Firma", "0 ", "U Ulazni", "130 ", "000", 1},
    {"F Firma", "0 ", "U Ulazni", "131 ", "000", 1},
    {"F Firma", "0 ", "U Ulazni", "132 ", "000", 1},
    {"F Firma", "0 ", "U Ulazni", "133 ", "000", 1},
    {"F Firma", "0 ", "U Ulazni", "134 ", "000", 1},
    {"M Objekti", "2 ", "I Izlazni", "200 ", "001", 3},
    {"F Firma", "0 ", "I Izlazni", "226 ", "000", 1},
    {"M Objekti", "1 ", "I Izlazni", "252 ", "002", 3},
    {"M Objekti", "1 ", "I Izlazni", "253 ", "002", 2},
    {"M Objekti", "1 ", "N Interni", "260 ", "002", 1},
    {"T Tekuci racuni", "0 ", "N Interni", "300 ", "001", 1},
    {"L Blagajne", "9 ", "I Izlazni", "340 ", "003", 1},
};

QTreeWidgetItem *child(QTreeWidgetItem *parent, const QString &prefix)
{
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0).startsWith(prefix))
            return parent->child(i);
    }
    return nullptr;
}

// The unit of a numbering place as the firm's place list gives it.
QString placeUnit(const Kind &k)
{
    return scalar(u"select oj from mbroj('001') where tip='%1' and vid='%2' and sifra='%3'"_qs
                      .arg(QChar::fromLatin1(k.type[0]), QChar::fromLatin1(k.sub[0]),
                           QString::fromLatin1(k.place)));
}

QTreeWidgetItem *path(TDokNavigator *n, const Kind &k)
{
    QTreeWidgetItem *item = n->tree()->invisibleRootItem();
    for (const char *step : {k.type, k.sub, k.dir, k.kind})
        item = child(item, QString::fromUtf8(step));
    return child(item, u'[' + placeUnit(k) + u"] "_qs + QString::fromLatin1(k.place) + u' ');
}

template <typename T> T *named(QWidget *w, const char *name)
{
    return w->findChild<T *>(QString::fromLatin1(name));
}

// The ledger and VAT rows of a document as text; "#" when it has none.
QString postingsOf(const QString &dokid)
{
    return scalar(u"select concat((select string_agg(konto || ':' || dug || ':' || pot, ',' order by dokstav) "
                  "from gknjiga where kid='001' and dokid='%1'), '#', (select string_agg(tip || ':' || tarifa || "
                  "':' || osnovica || ':' || porez, ',' order by tarifa) from pdvnalog where kid='001' "
                  "and dokid='%1'))"_qs.arg(dokid));
}

void sendKey(QWidget *w, int key)
{
    call(dynamic_cast<Dyn *>(w), "KeyBrw",
         {Value(QStringLiteral("FH")), Value(), Value(double(key))});
}

} // namespace

class tst_Dokument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void refusedEntrySaysWhy();
    void navigatorTreeFollowsTheKindRight_data();
    void navigatorTreeFollowsTheKindRight();
    void navigatorSearchAndWindowList();
    void everySeededKindOpens_data();
    void everySeededKindOpens();
    void journalEntryFromTheNavigator();
    void filterPanel();
    void pagingAndDocumentView();
    void markingKeys();
    void leavingAChangedDocumentRepostsIt();
    void statusStepWhileOpenCountsWhenLeaving();
    void closingTheNavigatorClosesItsWindowsProperly();
    void dokViewRefuses_data();
    void dokViewRefuses();
    void dokViewShowsOneDocument();
    void fullTextSearch_data();
    void fullTextSearch();
    void searchOffersTheKindsOfTheUsersRows();
    void searchExpression_data();
    void searchExpression();
    void dokIdFormats_data();
    void dokIdFormats();
    void faultyDefinitionStillOpens();
    void incompleteKindIsRefused();
    void numberingServices();
    void formLoader();
    void storedScriptsCompile();
    void columnDefinitions();
    void screenshots();

private:
    TDokNavigator *openNavigator();
    TDokDokument *openKind(const Kind &k);
    TDokDokument *openReceipts();

    TestDatabase m_db;
    ScriptedModalService m_modal;
};

void tst_Dokument::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(u"ADMIN"_qs), QString());
}

void tst_Dokument::init()
{
    startScript(m_modal);
}

void tst_Dokument::cleanup()
{
    finishCase(m_modal);
    QCOMPARE(TestSession::as(u"ADMIN"_qs), QString());
}

// A group without the cash payouts that still reaches their window (a kept menu, a link) and
// enters one: the server refuses it and the user reads why in the user's words.
void tst_Dokument::refusedEntrySaysWhy()
{
    QCOMPARE(TestSession::as(u"PRODAJA"_qs), QString());
    TDokDokument *w = openDocuments({u"L"_qs, u"003"_qs, u"340"_qs, u"9"_qs});
    QVERIFY(w);
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        typeInto(dlg, {{u"strNapomena"_qs, u"Isplata bez prava"_qs}});
        // the statement's box, then the window's
        m_modal.answer(1);
        m_modal.answer(1);
        dlg->okButton()->click();
    });
    call(w, "HdrUnos");
    const QStringList boxes = boxTexts(m_modal);
    QCOMPARE(boxes.size(), 2);
    // The server's guard of the entry right names the kind and the state; the policy behind it
    // would refuse the row as well.
    QVERIFY2(boxes.at(0).startsWith(u"Nemate pravo na ovu radnju.\r\n"
                                    "Unos dokumenta vrste 340 u statusu U nije dozvoljen."_qs),
             qPrintable(boxes.at(0)));
    QCOMPARE(boxes.at(1), u"Neuspesan unos dokumenta."_qs);
    QCOMPARE(TestSession::as(u"ADMIN"_qs), QString());
    QCOMPARE(scalar(u"select count(*) from dokument where info='Isplata bez prava'"_qs), u"0"_qs);
}

TDokNavigator *tst_Dokument::openNavigator()
{
    return openByName<TDokNavigator>(u"DOKUMENT"_qs, u"DOKNAVIGATOR"_qs, u"TDokNavigator"_qs);
}

TDokDokument *tst_Dokument::openKind(const Kind &k)
{
    TDokNavigator *n = openNavigator();
    if (!n)
        return nullptr;
    QTreeWidgetItem *leaf = path(n, k);
    if (!leaf)
        return nullptr;
    n->activateWindow();
    if (!QTest::qWaitForWindowActive(n))
        qWarning("the navigator did not become active");
    n->tree()->setCurrentItem(leaf);
    n->tree()->setFocus();
    QTest::keyClick(n->tree(), Qt::Key_Return);
    const QList<TDokDokument *> open = n->openWindows();
    return open.isEmpty() ? nullptr : open.last();
}

TDokDokument *tst_Dokument::openReceipts()
{
    TDokDokument *w = openKind(kKinds[1]);
    if (w)
        QTest::mouseClick(named<QPushButton>(w, "BtnFltTrazi"), Qt::LeftButton);
    return w;
}

void tst_Dokument::navigatorTreeFollowsTheKindRight_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("seesPayouts");
    QTest::newRow("administrator") << u"ADMIN"_qs << u"admin"_qs << true;
    QTest::newRow("group without the payouts") << u"PRODAJA"_qs << u"prodaja"_qs << false;
}

void tst_Dokument::navigatorTreeFollowsTheKindRight()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, seesPayouts);
    QCOMPARE(TestSession::as(user, TestSession().password(password)), QString());
    TDokNavigator *n = openNavigator();
    QVERIFY(n);
    QCOMPARE(n->windowTitle(), u"2025:Dokument navigator"_qs);
    QTreeWidgetItem *root = n->tree()->invisibleRootItem();
    QStringList types;
    for (int i = 0; i < root->childCount(); ++i)
        types << root->child(i)->text(0);
    QCOMPARE(types, (QStringList{u"F Firma"_qs, u"O Radne jedinice"_qs, u"M Objekti"_qs,
                                 u"T Tekuci racuni"_qs, u"L Blagajne"_qs}));
    QTreeWidgetItem *receipts = path(n, kKinds[1]);
    QVERIFY(receipts);
    // An object is shown under the unit it belongs to.
    QCOMPARE(receipts->text(0), u"[%1] 001 Centralni magacin"_qs.arg(scalar(
                                    u"select oj from magacini where klijent='001' and sifra='001'"_qs)));
    QCOMPARE(receipts->parent()->text(0), u"100 Kalkulacija - prijem robe"_qs);
    QCOMPARE(path(n, kKinds[16]) != nullptr, seesPayouts);
    // The direction stays, without the kind under it.
    QTreeWidgetItem *payouts = child(child(child(root, u"L "_qs), u"9 "_qs), u"I "_qs);
    QVERIFY(payouts);
    QCOMPARE(payouts->childCount(), seesPayouts ? 1 : 0);
    // A group without the "*" row sees no kind at all.
    // The rights are the administrators' to change: the installer takes the row away.
    const auto installer = m_db.connectAsSuperuser();
    QVERIFY(installer->exec(u"delete from root.korisnik_grupa_vd where grupa='015' and vd='*'"_qs, false).ok);
    n->load();
    QCOMPARE(path(n, kKinds[1]) == nullptr, !seesPayouts);
    QVERIFY(installer->exec(u"insert into root.korisnik_grupa_vd (grupa, vd, status) "
                            "values ('015', '*', true) on conflict do nothing"_qs,
                            false).ok);
}

void tst_Dokument::navigatorSearchAndWindowList()
{
    TDokNavigator *n = openNavigator();
    QVERIFY(n);
    QCOMPARE(openByName<TDokNavigator>(u"DOKUMENT"_qs, u"DOKNAVIGATOR"_qs, u"TDokNavigator"_qs), n);
    n->searchField()->setFocus();
    QTest::keyClicks(n->searchField(), u"  prodavnica "_qs);
    QTest::keyClick(n->searchField(), Qt::Key_Return);
    QVERIFY(n->tree()->currentItem());
    QCOMPARE(n->tree()->currentItem()->text(0),
             u"[%1] 002 Prodavnica Centar"_qs.arg(placeUnit(kKinds[2])));
    // Levels 1 to 4 open nothing.
    n->tree()->setCurrentItem(n->tree()->currentItem()->parent());
    QCOMPARE(n->akcija(), nullptr);
    TDokDokument *a = openKind(kKinds[1]);
    TDokDokument *b = openKind(kKinds[1]);
    QVERIFY(a && b && a != b);
    QCOMPARE(a->id(), u"100/2 Kalkulacija veleprodaje - (001) Centralni magacin"_qs);
    QCOMPARE(n->openWindows().size(), 2);
    b->activateWindow();
    n->listaDok(a->id());
    QVERIFY(QTest::qWaitForWindowActive(a));
}

void tst_Dokument::everySeededKindOpens_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kKinds)); ++i)
        QTest::newRow(kKinds[i].kind) << i;
}

void tst_Dokument::everySeededKindOpens()
{
    QFETCH(int, index);
    const Kind &k = kKinds[index];
    TDokDokument *w = openKind(k);
    QVERIFY(w);
    QCOMPARE(w->definitionError(), 0);
    QVERIFY(w->definitionFaults().isEmpty());
    QVERIFY(named<QWidget>(w, "PanFlt")->isVisible());
    QVERIFY(!named<QWidget>(w, "PanDok")->isVisible());
    QCOMPARE(w->dsHdr()->rowCount(), 0); // opened with "*": an empty list
    // Titled by its kind and place: "100/2 Prijem robe - (001) Veleprodaja".
    QVERIFY2(w->windowTitle().startsWith(QString::fromLatin1(k.kind).trimmed() + u'/'),
             qPrintable(w->windowTitle()));
    QVERIFY2(w->windowTitle().contains(u" - ("_qs + QLatin1String(k.place) + u") "),
             qPrintable(w->windowTitle()));
    QTest::mouseClick(named<QPushButton>(w, "BtnFltTrazi"), Qt::LeftButton);
    // Other demo files add documents too: the count comes from the server.
    const int documents = scalar(u"select count(*) from dokument where kid='001' and objekat='%1' and vd='%2'"_qs
                                     .arg(QLatin1String(k.place), QString::fromLatin1(k.kind).trimmed()))
                              .toInt();
    QVERIFY(documents >= k.documents);
    QCOMPARE(w->dsHdr()->rowCount(), documents);
    QVERIFY(w->info()->text().startsWith(QString::number(documents) + u"r / "_qs));
    QVERIFY(w->dsBdy()->rowCount() > 0);
    QCOMPARE(w->dsSum()->rowCount(), 1);
    QCOMPARE(w->dokId(), w->dsHdr()->get(Value(u"dokid"_qs)).text());
    // Enter on the list opens the document view with its header fields.
    w->brwHdr()->view()->setFocus();
    QTest::keyClick(w->brwHdr()->view(), Qt::Key_Return);
    QVERIFY(named<QWidget>(w, "PanDok")->isVisible());
    QVERIFY(w->title()->text().startsWith(u"Dokument:"_qs + sifarnik::dokIdInText(w->dokId())));
    QVERIFY(w->brwDokHdr()->model()->rowCount() > 3);
}

// The journal entry is a kind of the firm's own place, opened from the navigator as any kind,
// with its header and line forms (firm 001 has no journal entry yet).
void tst_Dokument::journalEntryFromTheNavigator()
{
    TDokDokument *w = openKind({"F Firma", "0 ", "N Interni", "900 ", "000", 0});
    QVERIFY(w);
    QCOMPARE(w->definitionError(), 0);
    QVERIFY(w->definitionFaults().isEmpty());
    QCOMPARE(w->tvd().get(u"HdrForm"_qs).text().trimmed(), u"HDR_NK"_qs);
    QCOMPARE(w->tvd().get(u"BdyForm"_qs).text().trimmed(), u"STV_NK"_qs);
    QTest::mouseClick(named<QPushButton>(w, "BtnFltTrazi"), Qt::LeftButton);
    QCOMPARE(w->dsHdr()->rowCount(), 0);
}

void tst_Dokument::filterPanel()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    QCOMPARE(named<modina2::TStrSelect>(w, "EdtFltNalBrOd")->value().trimmed(), u"1"_qs);
    QCOMPARE(named<modina2::TStrSelect>(w, "EdtFltNalBrDo")->value().trimmed(), u"3"_qs);
    const auto search = [w] {
        QTest::mouseClick(named<QPushButton>(w, "BtnFltTrazi"), Qt::LeftButton);
        return w->dsHdr()->rowCount();
    };
    // Status "K": the posted receipt only.
    named<QCheckBox>(w, "ChkFltStatus")->setChecked(true);
    named<modina2::TArrSelect>(w, "LstFltStatus")->select(Value(u"K"_qs), true);
    QCOMPARE(TType::from(named<modina2::TArrSelect>(w, "LstFltStatus")->getData())->get(u"Id").text(), u"K"_qs);
    QCOMPARE(search(), 1);
    QCOMPARE(w->dsHdr()->get(Value(u"broj"_qs)).text(), u"000001"_qs);
    named<QCheckBox>(w, "ChkFltStatus")->setChecked(false);
    // Numbers typed short are compared as six digits.
    named<QCheckBox>(w, "ChkFltNalBroj")->setChecked(true);
    named<modina2::TStrSelect>(w, "EdtFltNalBrOd")->setValue(u"2"_qs);
    QCOMPARE(search(), 2);
    named<QCheckBox>(w, "ChkFltNalBroj")->setChecked(false);
    // The invoice number as a part; a wildcard the user typed is a plain character.
    named<QCheckBox>(w, "ChkFltRacun")->setChecked(true);
    named<modina2::TStrSelect>(w, "EdtFltRacun")->setValue(u"0341"_qs);
    QCOMPARE(search(), 1);
    named<modina2::TStrSelect>(w, "EdtFltRacun")->setValue(u"2025_0341"_qs);
    QCOMPARE(search(), 0);
    QCOMPARE(w->dsBdy()->rowCount(), 0); // no document: no lines
    named<QCheckBox>(w, "ChkFltRacun")->setChecked(false);
    // The counterpart by code or by name.
    named<QCheckBox>(w, "ChkFltEnt")->setChecked(true);
    named<modina2::TStrSelect>(w, "EdtFltEnt")->setValue(u"čačanska"_qs);
    QCOMPARE(search(), 1);
    QCOMPARE(w->dsHdr()->get(Value(u"par_sifra"_qs)).text().trimmed(), u"00003"_qs);
    named<QCheckBox>(w, "ChkFltEnt")->setChecked(false);
    // Limit, then "Poništi": every box off, the list kept until the next search.
    named<QCheckBox>(w, "ChkFltLimit")->setChecked(true);
    named<modina2::TArrSelect>(w, "LstFltLimit")->select(Value(1.0), true);
    QCOMPARE(search(), 1);
    QTest::mouseClick(named<QPushButton>(w, "BtnFltPonisti"), Qt::LeftButton);
    QVERIFY(!named<QCheckBox>(w, "ChkFltLimit")->isChecked());
    QCOMPARE(w->dsHdr()->rowCount(), 1);
    QCOMPARE(search(), 3);
    // The list's footer holds the column totals.
    const double total = scalar(u"select round(sum(ulaz*(ncena-rabizn)),2) from rpromet "
                                "where dokid like '001100%'"_qs).toDouble();
    QCOMPARE(w->brwHdr()->view()->footer() != nullptr, true);
    const int col = w->brwHdr()->model()->columnOf(u"nabavna"_qs);
    QVERIFY(col >= 0);
    QCOMPARE(QString(w->brwHdr()->model()->columns()[col].footer).remove(u',').trimmed().toDouble(), total);
}

void tst_Dokument::pagingAndDocumentView()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key_D, Qt::AltModifier);
    QVERIFY(named<QWidget>(w, "PanDok")->isVisible());
    QCOMPARE(w->title()->text(), u"Dokument:001-100-000001, Datum:15.01.2025"_qs);
    const auto click = [w](const char *name) {
        QTest::mouseClick(named<QPushButton>(w, name), Qt::LeftButton);
        return w->dokId();
    };
    QCOMPARE(click("BtnBdyNavUp"), u"001100000001"_qs); // stays on the first
    QCOMPARE(click("BtnBdyNavDn"), u"001100000002"_qs);
    QCOMPARE(w->title()->text(), u"Dokument:001-100-000002, Datum:03.02.2025"_qs);
    QCOMPARE(w->dsBdy()->rowCount(), 2);
    QCOMPARE(click("BtnBdyNavLast"), u"001100000003"_qs);
    QCOMPARE(click("BtnBdyNavPgDn"), u"001100000003"_qs);
    QCOMPARE(click("BtnBdyNavPgUp"), u"001100000001"_qs);
    QCOMPARE(click("BtnBdyNavFirst"), u"001100000001"_qs);
    QCOMPARE(w->dsBdy()->rowCount(), 4);
    // The sums of the purchase calculation.
    QCOMPARE(w->dsSum()->get(Value(u"nab_osn"_qs)).number(),
             scalar(u"select round(sum(ulaz*(ncena-rabizn)),2) from rpromet "
                    "where dokid='001100000001'"_qs).toDouble());
    // "Filter" and Alt+F go back to the list, on the document shown.
    QTest::mouseClick(named<QPushButton>(w, "BtnBdyFilter"), Qt::LeftButton);
    QVERIFY(named<QWidget>(w, "PanFlt")->isVisible());
    QCOMPARE(w->dsHdr()->recNo(), 1);
    // Esc closes the window.
    QPointer<TDokDokument> alive = w;
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(!alive);
}

void tst_Dokument::markingKeys()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    TPgTable *ds = w->dsHdr();
    const auto marks = [ds] {
        QString out;
        for (int r = 1; r <= ds->rowCount(); ++r)
            out += ds->cell(r, ds->colPos(u"sel"_qs)).logical() ? u'x' : u'.';
        return out;
    };
    ds->goTo(2);
    sendKey(w, gui::key::Space);
    QCOMPARE(marks(), u".x."_qs);
    QCOMPARE(ds->recNo(), 2);
    sendKey(w, gui::key::Tab);
    QCOMPARE(marks(), u"x.x"_qs);
    // The Tab key itself marks too, instead of moving the focus on.
    QTest::keyClick(w->brwHdr()->view(), Qt::Key_Tab);
    QCOMPARE(marks(), u".x."_qs);
    QTest::keyClick(w->brwHdr()->view(), Qt::Key_Tab);
    QCOMPARE(marks(), u"x.x"_qs);
    sendKey(w, 1); // Ctrl+A
    QCOMPARE(marks(), u"xxx"_qs);
    sendKey(w, 4); // Ctrl+D
    QCOMPARE(marks(), u"..."_qs);
    QCOMPARE(ds->recNo(), 2);
    // Insert corrects the current header: its dialog opens (closed here without writing).
    bool opened = false;
    m_modal.act([&opened](ModalRequest &r) {
        auto *dlg = editDialog(r);
        opened = dlg != nullptr;
        if (dlg)
            dlg->cancelButton()->click();
    });
    sendKey(w, gui::key::Insert);
    QVERIFY(opened);
}

void tst_Dokument::leavingAChangedDocumentRepostsIt()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    // Receipt 2 is in "N", and "kont.vid" lists "N"; its postings are gone until it is left.
    QVERIFY(exec(u"delete from gknjiga where dokid='001100000002'"_qs));
    goRow(w->brwHdr(), 2);
    QCOMPARE(w->dokId(), u"001100000002"_qs);
    w->setChanged(true);
    goRow(w->brwHdr(), 3);
    QCOMPARE(w->dokId(), u"001100000003"_qs);
    QVERIFY(!w->changed());
    QCOMPARE(scalar(u"select (count(*) > 0 and sum(dug) = sum(pot))::text from gknjiga "
                    "where dokid='001100000002'"_qs),
             u"true"_qs);
    // Receipt 3 is in "U": leaving it changed posts nothing.
    w->setChanged(true);
    goRow(w->brwHdr(), 1);
    QCOMPARE(scalar(u"select count(*) from gknjiga where dokid='001100000003'"_qs), u"0"_qs);
}

void tst_Dokument::statusStepWhileOpenCountsWhenLeaving()
{
    // A receipt of its own in entry, with one line.
    const QString id = u"001100000009"_qs;
    QVERIFY(exec(u"insert into dokument (kid, objekat, vd, vid, broj, dokid, oj, datum, entitet, sifra, stt) "
                 "values ('001','001','100','2','000009','%1','000','2025-04-01','P','00002','U');"
                 "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, vd, datum, tarifa, stopa, ulaz, "
                 "ncena, pcena, osnovica, porez) values ('001','%1',1,'001','000101','U','100','2025-04-01',1,20,"
                 "10,100,150,125,25);"_qs.arg(id)));
    const auto drop = qScopeGuard([id] { exec(u"delete from dokument where kid='001' and dokid='%1'"_qs.arg(id)); });
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    QVERIFY(goToDocument(w, u"000009"_qs, u"broj"_qs));
    // Moved to "N" while it is the current document, then given a line.
    m_modal.answer(1);
    call(w, "Stt");
    QCOMPARE(scalar(u"select stt from dokument where kid='001' and dokid='%1'"_qs.arg(id)), u"N"_qs);
    answerDialog(m_modal, {{u"selArtikal"_qs, u"000006"_qs},
                           {u"numKolicina"_qs, u"4"_qs},
                           {u"numCena"_qs, u"50"_qs},
                           {u"numProdajna"_qs, u"80"_qs}});
    call(w, "BdyUnos");
    QVERIFY(w->changed());
    // Left for the whole list again: posted as it now stands, both lines in.
    w->initFilter();
    w->trazi();
    QVERIFY(w->dokId() != id);
    const QString left = postingsOf(id);
    QVERIFY2(left.contains(u"U:2:"_qs), qPrintable(left));
    QVERIFY(exec(u"select kontiranje('001', '%1')"_qs.arg(id)));
    QCOMPARE(postingsOf(id), left);
    w->close();
}

void tst_Dokument::closingTheNavigatorClosesItsWindowsProperly()
{
    TDokDokument *w = openReceipts();
    QVERIFY(w);
    TDokNavigator *n = openNavigator();
    QVERIFY(n);
    QVERIFY(n->openWindows().contains(w));
    // Receipt 2 is in "N" and changed; its postings are gone until it is left.
    QVERIFY(goToDocument(w, u"000002"_qs, u"broj"_qs));
    QVERIFY(exec(u"delete from gknjiga where kid='001' and dokid='001100000002'"_qs));
    w->setChanged(true);
    QPointer<TDokDokument> alive(w);
    QPointer<TDokNavigator> navigator(n);
    n->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
    QVERIFY(!navigator);
    QCOMPARE(scalar(u"select (count(*) > 0 and sum(dug) = sum(pot))::text from gknjiga "
                    "where kid='001' and dokid='001100000002'"_qs),
             u"true"_qs);
}

void tst_Dokument::dokViewRefuses_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("dokid");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown id")
        << u"ADMIN"_qs << u"001100999999"_qs
        << u"Greska pri otvaranju dokumeta\r\nKod greske: [1] Nedefinisana forma zaglavlja dokumenta"_qs;
    QTest::newRow("kind without the right")
        << u"PRODAJA"_qs << u"003340000001"_qs << u"Nemate pravo pregleda dokumenata vrste 340."_qs;
}

void tst_Dokument::dokViewRefuses()
{
    QFETCH(QString, user);
    QFETCH(QString, dokid);
    QFETCH(QString, text);
    QCOMPARE(TestSession::as(user), QString());
    m_modal.answer(1);
    const Value args[] = {Value(), Value(), Value(), Value(dokid)};
    QVERIFY(callByName(u"DOKUMENT"_qs, u"DOKVIEW"_qs, args).ok());
    QCOMPARE(m_modal.seen().size(), 1);
    QCOMPARE(m_modal.seen().last().text, text);
    QCOMPARE(openCount<TDokDokument>(u"TDokDokument"_qs), 0);
    // An empty id shows nothing at all.
    const Value none[] = {Value(), Value(), Value(), Value(QString())};
    QVERIFY(callByName(u"DOKUMENT"_qs, u"DOKVIEW"_qs, none).ok());
    QCOMPARE(m_modal.seen().size(), 1);
}

void tst_Dokument::dokViewShowsOneDocument()
{
    QString title;
    int rows = -1;
    bool documentView = false;
    m_modal.act([&](ModalRequest &r) {
        auto *w = qobject_cast<TDokDokument *>(r.dialog.data());
        QVERIFY(w);
        title = w->title()->text();
        rows = w->dsHdr()->rowCount();
        documentView = named<QWidget>(w, "PanDok")->isVisible();
        QVERIFY(named<QCheckBox>(w, "ChkFltNalBroj")->isChecked());
        QCOMPARE(named<modina2::TStrSelect>(w, "EdtFltNalBrOd")->value().trimmed(), u"000002"_qs);
        w->close();
    });
    const Value args[] = {Value(), Value(), Value(u"001"_qs), Value(u"001200000002"_qs)};
    QVERIFY(callByName(u"DOKUMENT"_qs, u"DOKVIEW"_qs, args).ok());
    QCOMPARE(title, u"Dokument:001-200-000002, Datum:11.02.2025"_qs);
    QCOMPARE(rows, 1);
    QVERIFY(documentView);
    QTRY_COMPARE(openCount<TDokDokument>(u"TDokDokument"_qs), 0);
}

void tst_Dokument::fullTextSearch_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("allYears");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");
    QTest::newRow("a partner's name") << u"ADMIN"_qs << false << u"alfa"_qs << 6;
    QTest::newRow("not found") << u"ADMIN"_qs << false << u"nepostojeca"_qs << 0;
    QTest::newRow("two words without an operator") << u"ADMIN"_qs << false << u"alfa promet"_qs << 2;
    QTest::newRow("or") << u"ADMIN"_qs << false << u"zakup ili telefon"_qs << 2;
    QTest::newRow("and not") << u"ADMIN"_qs << false << u"alfa i nije avans"_qs << 5;
    QTest::newRow("every year") << u"ADMIN"_qs << true << u"alfa"_qs << 7;
    QTest::newRow("payouts for the administrator") << u"ADMIN"_qs << false << u"isplata"_qs << 5;
    QTest::newRow("payouts hidden from the group") << u"PRODAJA"_qs << false << u"isplata"_qs << 0;
}

void tst_Dokument::fullTextSearch()
{
    QFETCH(QString, user);
    QFETCH(bool, allYears);
    QFETCH(QString, text);
    QFETCH(int, found);
    QCOMPARE(TestSession::as(user), QString());
    auto *w = openByName<TDokPretraga>(u"DOKUMENT"_qs, u"DOKPRETRAGA"_qs, u"TDokPretraga"_qs);
    QVERIFY(w);
    QCOMPARE(w->dataSet().rowCount(), 0); // opens empty
    named<QCheckBox>(w, "ChkGodina")->setChecked(!allYears);
    w->textField()->setFocus();
    QTest::keyClicks(w->textField(), text);
    QTest::keyClick(w->textField(), Qt::Key_Return);
    QCOMPARE(w->dataSet().rowCount(), found);
    if (found == 0 || allYears)
        return;
    // A found document of this year opens in the modal document view.
    QString shown;
    m_modal.act([&shown](ModalRequest &r) {
        auto *d = qobject_cast<TDokDokument *>(r.dialog.data());
        QVERIFY(d);
        shown = d->dokId();
        d->close();
    });
    w->grid()->view()->setFocus();
    QTest::keyClick(w->grid()->view(), Qt::Key_Return);
    QCOMPARE(shown, w->dataSet().get(Value(u"dokid"_qs)).text());
}

// The search window offers a kind when a search row of it is the user's: the administrator every
// kind of the firm's rows, the sales group none of the payouts (340), nor a kind whose only row
// was numbered at a place the group is refused, until a row of it at another place comes.
void tst_Dokument::searchOffersTheKindsOfTheUsersRows()
{
    const auto installer = m_db.connectAsSuperuser();
    QVERIFY(installer);
    const auto one = [&installer](const QString &sql) {
        const ExecOutcome out = installer->exec(sql, false);
        return out.ok && out.result && out.result->rows() > 0 ? out.result->rawText(0, 0)
                                                              : QString();
    };
    // A kind with no search row of the firm yet and its kind of numbering place.
    const QString kind = one(
        u"select min(v.sifra) from root.vd v where v.sifra <> '340' and v.mbroj is not null "
        "and not exists (select 1 from public.tts t where t.klijent = '001' and t.vd = v.sifra)"_qs);
    QVERIFY(!kind.isEmpty());
    const QString place = one(u"select mbroj from root.vd where sifra = '%1'"_qs.arg(kind));
    const QString rows = u"select string_agg(distinct vd, ',' order by vd) from public.tts "
                         "where klijent = '001'"_qs;
    const QString before = one(rows);
    QVERIFY(before.contains(u"340"_qs));
    QVERIFY(
        installer
            ->exec(u"insert into root.korisnik_grupa_mbroj (grupa, klijent, tip, mbroj, status) "
                   "values ('015', '001', '%1', '902', false);"
                   "insert into public.tts (klijent, godina, dokid, objekat, vd, naslov) values "
                   "('001', '2025', '902' || '%2' || '000001', '902', '%2', 'zabranjeno mesto');"_qs
                       .arg(place, kind),
                   false)
            .ok);
    const auto cleanUp = qScopeGuard([&installer] {
        installer->exec(
            u"delete from public.tts where naslov like '% mesto';"
            "delete from root.korisnik_grupa_mbroj where grupa = '015' and mbroj = '902';"_qs,
            false);
    });
    const auto offered = [](const QString &user) {
        if (const QString refused = TestSession::as(user); !refused.isEmpty())
            return QString(u"no login: "_qs + refused);
        auto *w = openByName<TDokPretraga>(u"DOKUMENT"_qs, u"DOKPRETRAGA"_qs, u"TDokPretraga"_qs);
        QStringList codes;
        if (auto *l = w ? w->findChild<TDsListBox *>(u"LstVd"_qs) : nullptr)
            for (int i = 0; i < l->count(); ++i)
                codes << l->itemText(i).section(u' ', 0, 0);
        if (w)
            w->close();
        return codes.join(u',');
    };
    const QStringList all = one(rows).split(u',');
    QVERIFY(all.contains(kind));
    QStringList sales = all;
    sales.removeAll(u"340"_qs);
    QCOMPARE(offered(u"ADMIN"_qs), all.join(u','));
    QStringList refused = sales;
    refused.removeAll(kind);
    QCOMPARE(offered(u"PRODAJA"_qs), refused.join(u','));
    QVERIFY(
        installer
            ->exec(u"insert into public.tts (klijent, godina, dokid, objekat, vd, naslov) values "
                   "('001', '2025', '001' || '%1' || '000001', '001', '%1', 'drugo mesto');"_qs.arg(
                       kind),
                   false)
            .ok);
    QCOMPARE(offered(u"PRODAJA"_qs), sales.join(u','));
}

void tst_Dokument::searchExpression_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("or") << u"racun ili faktura"_qs << u"racun | faktura"_qs;
    QTest::newRow("upper case") << u"RACUN ILI faktura"_qs << u"RACUN | faktura"_qs;
    QTest::newRow("and not") << u"a i nije b"_qs << u"a & ! b"_qs;
    QTest::newRow("nije in a word") << u"a nijedan"_qs << u"a & !dan"_qs;
    QTest::newRow("leading word kept") << u"nije racun"_qs << u"nije & racun"_qs;
    QTest::newRow("side by side") << u"alfa promet"_qs << u"alfa & promet"_qs;
    QTest::newRow("mixed case word") << u"racun Ili faktura"_qs << u"racun & Ili & faktura"_qs;
    QTest::newRow("phrase") << u"\"alfa promet\" i roba"_qs << u"'alfa promet' & roba"_qs;
    QTest::newRow("parentheses") << u"(a ili b) c"_qs << u"(a | b) & c"_qs;
    QTest::newRow("blank") << u"   "_qs << QString();
}

void tst_Dokument::searchExpression()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QCOMPARE(dokument::searchExpression(typed), sent);
}

// A key has one form in titles and messages and another inside a line of figures; a key
// shorter than its twelve places keeps its blanks in a title, so the parts stay where they are.
void tst_Dokument::dokIdFormats_data()
{
    QTest::addColumn<QString>("dokid");
    QTest::addColumn<QString>("inText");
    QTest::addColumn<QString>("inLine");
    QTest::newRow("order") << u"001100000004"_qs << u"001-100-000004"_qs << u"001.100.000004"_qs;
    QTest::newRow("receipt") << u"252999123456"_qs << u"252-999-123456"_qs << u"252.999.123456"_qs;
    QTest::newRow("short key") << u"0011000"_qs << u"001-100-0     "_qs << QString();
}

void tst_Dokument::dokIdFormats()
{
    QFETCH(QString, dokid);
    QFETCH(QString, inText);
    QFETCH(QString, inLine);
    QCOMPARE(sifarnik::dokIdInText(dokid), inText);
    if (!inLine.isNull())
        QCOMPARE(sifarnik::dokIdInLine(dokid), inLine);
}

void tst_Dokument::faultyDefinitionStillOpens()
{
    QVERIFY(exec(uR"(update qquery set kolone='broj;datum;stt:NEPOSTOJI(1;iznos:"999.99"'
                                      where sifra='DS_FH')"_qs));
    m_modal.answer(1);
    TDokDokument *w = openKind(kKinds[3]);
    QVERIFY(w);
    QCOMPARE(m_modal.seen().size(), 1);
    QVERIFY(m_modal.seen().last().text.startsWith(u"Greška u definiciji kolona vrste dokumenta 120"_qs));
    QCOMPARE(w->definitionFaults().size(), 2); // header list and header fields share it
    QTest::mouseClick(named<QPushButton>(w, "BtnFltTrazi"), Qt::LeftButton);
    QCOMPARE(w->dsHdr()->rowCount(), 3);
    QCOMPARE(w->brwHdr()->colNames, (QStringList{u"broj"_qs, u"datum"_qs, u"stt"_qs, u"iznos"_qs}));
    QVERIFY(exec(uR"(update qquery set kolone='broj;datum;stt' where sifra='DS_FH')"_qs));
}

void tst_Dokument::incompleteKindIsRefused()
{
    QVERIFY(exec(u"update vd set bdyform=null where sifra='226'"_qs));
    m_modal.answer(1);
    TDokNavigator *n = openNavigator();
    QVERIFY(n);
    n->tree()->setCurrentItem(path(n, kKinds[11]));
    QCOMPARE(n->akcija(), nullptr);
    QCOMPARE(m_modal.seen().last().text,
             u"Greška pri otvaranju dokumenta\r\nKod greške: [2] Nedefinisana forma detalja dokumenta"_qs);
    QVERIFY(n->openWindows().isEmpty());
    QVERIFY(exec(u"update vd set bdyform='STV_AV' where sifra='226'"_qs));
}

void tst_Dokument::numberingServices()
{
    const auto call = [](const char *fn, std::vector<Value> args) {
        const Result<Value> r = callByName(u"DOKUMENT"_qs, QString::fromLatin1(fn), args);
        return r.ok() ? r.value() : Value();
    };
    QCOMPARE(call("DOKCTRLNEW", {Value(), Value(u"001"_qs), Value(u"100"_qs)}).text(), u"000004"_qs);
    QCOMPARE(call("DOKCTRLNEW", {Value(u"001"_qs), Value(u"002"_qs), Value(u"200"_qs)}).text(),
             u"000001"_qs);
    QCOMPARE(call("DOKCTRLNEWSTAV", {Value(), Value(u"rpromet"_qs), Value(u"001100000001"_qs)}).number(), 5.0);
    QCOMPARE(call("DOKCTRLNEWSTAV", {Value(), Value(u"fpromet"_qs), Value(u"001100000009"_qs)}).number(), 1.0);
    // A table name that is no line table never reaches the server.
    m_modal.answer(1);
    QVERIFY(call("DOKCTRLNEWSTAV", {Value(), Value(u"rpromet; drop table dokument"_qs),
                                    Value(u"001100000001"_qs)}).isNil());
    QVERIFY(m_modal.seen().last().text.startsWith(u"Neispravan naziv tabele stavki"_qs));
    QVERIFY(call("DOKCTRLCHECK", {Value(), Value(u"001100000099"_qs)}).logical());
    m_modal.answer(1);
    QVERIFY(!call("DOKCTRLCHECK", {Value(), Value(u"001100000001"_qs)}).logical());
    QCOMPARE(m_modal.seen().last().text, u"Broj dokumenta zauzet"_qs);
    // A check the server refuses is said, and never read as a free number.
    const auto admin = m_db.connectAsSuperuser();
    QVERIFY(admin && admin->exec(u"revoke select on posl2025.dokument from "_qs + m_db.role()).ok);
    m_modal.answer(1);
    const bool free = call("DOKCTRLCHECK", {Value(), Value(u"001100000099"_qs)}).logical();
    m_modal.answer(1);
    const QString number = call("DOKCTRLNEW", {Value(), Value(u"001"_qs), Value(u"100"_qs)}).text();
    QVERIFY(admin->exec(u"grant select on posl2025.dokument to "_qs + m_db.role()).ok);
    QVERIFY(!free);
    QCOMPARE(number, QString()); // no number proposed; never "000001"
    QVERIFY2(m_modal.seen().last().text.contains(u"permission denied for table dokument"_qs),
             qPrintable(m_modal.seen().last().text));
    QCOMPARE(call("QUERYINTERFACE", {}).at(0).at(0).text(), u"DokNavigator"_qs);
    // The keys refuse a second document with the same id and a second line with one number.
    QVERIFY(!refused(u"insert into dokument (kid, objekat, vd, vid, broj, dokid) "
                     "values ('001','001','100','2','000001','001100000001')"_qs)
                 .isEmpty());
    QVERIFY(!refused(u"insert into rpromet (kid, dokid, dokstav) "
                     "values ('001','001100000001',1)"_qs)
                 .isEmpty());
    // A header without a number takes the next one; deleting it takes its lines along.
    QCOMPARE(scalar(u"insert into dokument (kid, objekat, vd, vid, datum) values "
                    u"('001','001','100','2','2025-06-01') "
                    "returning dokid"_qs),
             u"001100000004"_qs);
    QVERIFY(exec(u"insert into rpromet (kid, dokid, sifra) values "
                 "('001','001100000004','000101'),('001','001100000004','000102')"_qs));
    QCOMPARE(scalar(u"select max(dokstav) from rpromet where dokid='001100000004'"_qs), u"2"_qs);
    QVERIFY(exec(u"delete from dokument where dokid='001100000004'"_qs));
    QCOMPARE(scalar(u"select count(*) from rpromet where dokid='001100000004'"_qs), u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from tts where dokid='001100000004'"_qs), u"0"_qs);
}

void tst_Dokument::formLoader()
{
    const auto load = [](const QString &form, const QString &type) {
        const Value args[] = {Value(form), Value(type)};
        Value v = TType::newObject();
        TType::from(v)->setData(callByName(u"DOKUMENT"_qs, u"DOKFORMLOAD"_qs, args).value());
        return v;
    };
    const Value f = load(u"HDR_RU"_qs, u"F"_qs);
    const TType &form = *TType::from(f);
    QCOMPARE(form.get(u"Naziv").text().trimmed(), u"Kalkulacija - prijem robe"_qs);
    QVERIFY(form.get(u"DataSet").text().contains(u"@FILTER"_qs));
    const Value fields = form.get(u"Detalji");
    QCOMPARE(fields.size(), 7);
    TType first;
    first.setData(fields.at(0));
    QCOMPARE(first.get(u"Name").text().trimmed(), u"strBroj"_qs);
    QCOMPARE(first.get(u"Value").text().trimmed(),
             u"iif(bMode$\"I\",DOKCTRLNEW(bMb:Klijent, bMb:Sifra, bVd:Sifra),bDs:Broj)"_qs);
    QCOMPARE(first.get(u"DoValid").text(), u"{|| .T.}"_qs);
    QCOMPARE(first.get(u"OnFocusIn").text(), u"{|| NIL}"_qs);
    QVERIFY(first.get(u"Disabled").logical());
    TType third;
    third.setData(fields.at(2));
    QCOMPARE(third.get(u"Caption").text().trimmed(), u"Dobavljač"_qs); // its own over the class's
    const Value a = load(u"HDR_RU"_qs, u"A"_qs);
    TType firstA;
    firstA.setData(TType::from(a)->get(u"Detalji").at(0));
    QCOMPARE(firstA.get(u"Value").text().trimmed(), u"bDs:Broj"_qs);
    const Value none = load(u"NEMA"_qs, u"F"_qs);
    QCOMPARE(TType::from(none)->get(u"Detalji").size(), 0);
}

// Every stored script of the installation compiles under the parameter list its caller gives.
void tst_Dokument::storedScriptsCompile()
{
    const QString header = u"bMode,bVd,bMb,bDlg,bHdr"_qs;
    const QString line = u"bMode,bVd,bMb,bDlg,bHdr,bBdy"_qs;
    auto r = resultSet(u"select sifra, klasa, doinsert, doupdate, dodelete from qform"_qs);
    QVERIFY(r && r->rows() >= 12);
    for (int i = 0; i < r->rows(); ++i) {
        const bool isLine = r->fieldGet(Value(u"klasa"_qs), i + 1).text() == u"B";
        const QString p = isLine ? line : header;
        const QString form = r->fieldGet(Value(u"sifra"_qs), i + 1).text();
        const QStringList scripts = {
            u"{|"_qs + p + u",bDokId| "_qs + script::blockBody(r->fieldGet(Value(u"doinsert"_qs), i + 1).text()) + u'}',
            u"{|"_qs + p + u"| "_qs + script::blockBody(r->fieldGet(Value(u"doupdate"_qs), i + 1).text()) + u'}',
            u"{|bVd,bMb,bHdr"_qs + (isLine ? u",bBdy"_qs : QString()) + u"| "_qs +
                script::blockBody(r->fieldGet(Value(u"dodelete"_qs), i + 1).text()) + u'}'};
        for (const QString &s : scripts) {
            const auto compiled = script::compileBlock(s);
            QVERIFY2(compiled.ok(), qPrintable(form + u": "_qs + (compiled.ok() ? QString() : compiled.error().message)));
        }
    }
    PGCLOSE(r);
    auto v = resultSet(u"select form, class||name as name, value from qformdef"_qs);
    for (int i = 0; i < v->rows(); ++i) {
        const QString s = u"{|bMode,bVd,bMb,bDlg,bDs| "_qs + v->fieldGet(Value(u"value"_qs), i + 1).text() + u'}';
        QVERIFY2(script::compileBlock(s).ok(), qPrintable(v->fieldGet(Value(u"form"_qs), i + 1).text()));
    }
    PGCLOSE(v);
}

void tst_Dokument::columnDefinitions()
{
    const Value args[] = {Value(u"broj;\r\ndatum:\"99.99.9999\";\r\niznos:\"999,999.99\":ostalo"_qs)};
    const Value t = callByName(u"DOKUMENT"_qs, u"DOKBRWTRANSLATE"_qs, args).value();
    QCOMPARE(t.at(0).size(), 3);
    QCOMPARE(t.at(0).at(2).text(), u"iznos"_qs);
    QVERIFY(t.at(1).at(0).isNil());
    QCOMPARE(t.at(1).at(1).text(), u"99.99.9999"_qs);
    QCOMPARE(t.at(1).at(2).text(), u"999,999.99"_qs);

    const Value row = Value::list(Value::list(Value(u"datum"_qs), Value(QDate(2025, 3, 1))),
                                  Value::list(Value(u"stt"_qs), Value(u"N"_qs)),
                                  Value::list(Value(u"storniran"_qs), Value(false)),
                                  Value::list(Value(u"iznos"_qs), Value(1234.5)),
                                  Value::list(Value(u"info"_qs), Value(u"nil"_qs)));
    const Value spec = dokument::brwTranslate(u"datum;stt;storniran;iznos:\"999,999.99\";info;nema_je"_qs);
    const Value lines = dokument::qbrTranslate(row, spec);
    QCOMPARE(lines.size(), 6);
    const QStringList expected = {u"Datum     |01.03.2025          "_qs,
                                  u"Stt       |N                   "_qs,
                                  u"Storniran |Netačno             "_qs,
                                  u"Iznos     |  1,234.50          "_qs,
                                  u"Info      |NIL                 "_qs,
                                  u"Nema_je   |NIL                 "_qs};
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i).at(0).text() + u'|' + lines.at(i).at(1).text(), expected[i]);
}

// Pictures of the navigator and of the window on a goods receipt and an invoice, when asked.
void tst_Dokument::screenshots()
{
    const QString shots = qEnvironmentVariable("ZPV_SCREENSHOT_DIR");
    if (shots.isEmpty())
        QSKIP("ZPV_SCREENSHOT_DIR not set");
    TDokNavigator *n = openNavigator();
    QVERIFY(n);
    n->tree()->expandAll();
    n->tree()->setCurrentItem(path(n, kKinds[1]));
    QVERIFY(QTest::qWaitForWindowExposed(n));
    test::saveScreenshot(n, u"dokument-navigator"_qs);
    const auto picture = [](TDokDokument *w, const QString &name) {
        w->setOuterSize(QSize(1000, 640));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        test::saveScreenshot(w, QString(name).remove(u".png"_qs));
    };
    TDokDokument *r = openReceipts();
    QVERIFY(r);
    picture(r, u"dokument-kalkulacija-lista.png"_qs);
    r->showDok();
    picture(r, u"dokument-kalkulacija.png"_qs);
    TDokDokument *f = openKind(kKinds[10]);
    QVERIFY(f);
    QTest::mouseClick(named<QPushButton>(f, "BtnFltTrazi"), Qt::LeftButton);
    f->navDn();
    f->showDok();
    picture(f, u"dokument-faktura.png"_qs);

    // The invoice's header corrected: the form as the user fills it, then the window.
    m_modal.act([&](ModalRequest &r) {
        auto *dlg = editDialog(r);
        QVERIFY(dlg);
        typeInto(dlg, {{u"strNapomena"_qs, u"Ispravljena napomena fakture"_qs}});
        test::saveScreenshot(dlg, u"faktura-ispravka-zaglavlja"_qs);
        dlg->okButton()->click();
    });
    call(f, "HdrIspr");
    QCOMPARE(boxTexts(m_modal), QStringList());
    picture(f, u"faktura-ispravljena.png"_qs);
    f->close();

    // A payout entered by a group without the right: the real boxes, as the user sees them.
    QCOMPARE(TestSession::as(u"PRODAJA"_qs), QString());
    TDokDokument *payouts = openDocuments({u"L"_qs, u"003"_qs, u"340"_qs, u"9"_qs});
    QVERIFY(payouts);
    gui::installWidgetModalService();
    setModalService(nullptr);
    int boxes = 0;
    bool entered = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget *top = QApplication::activeModalWidget();
        if (!top)
            return;
        if (auto *dlg = qobject_cast<modina2::TDialogEdit *>(top)) {
            if (!entered) {
                entered = true;
                dlg->setData(Value(u"strNapomena"_qs), Value(u"Isplata bez prava"_qs));
                dlg->okButton()->click();
            }
            return;
        }
        test::saveScreenshot(top, boxes == 0 ? u"odbijanje-prava"_qs : u"odbijanje-prava-2"_qs);
        ++boxes;
        QTest::keyClick(top, Qt::Key_Return);
    });
    driver.start(300);
    call(payouts, "HdrUnos");
    driver.stop();
    startScript(m_modal);
    QCOMPARE(boxes, 2);
}

QTEST_MAIN(tst_Dokument)
#include "tst_dokument.moc"
