// Purchasing as its users see it: a supplier's terms entered, corrected and deleted in the
// price list, the bulk rebate and margin all or nothing, new prices handed to a price change
// that moves the shop's prices when posted, and the requisition of both versions computed on
// a small fixture whose quantities are counted by hand, marked, copied and kept apart per user.
#include "modules/robno/tests/robnotest.h"
#include "modules/robno/trobcen.h"
#include "modules/robno/trobfilter.h"
#include "modules/robno/trobizbor.h"
#include "modules/robno/troblista.h"
#include "modules/robno/trobtreb.h"

#include "db/testsupport/serverattacks.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/rowlist.h"
#include "gui/gridview.h"
#include "gui/tarlistbox.h"
#include "gui/tdsbrowse.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "platform/modalservice.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <algorithm>

using namespace zpv;
using namespace zpv::test;
using zpv::dokument::TDokDokument;
using zpv::robno::TRobCen;
using zpv::robno::TRobTreb;

namespace {

const QString kShop = u"002"_qs;
const QString kStore = u"001"_qs;

Input objectRow(const QString &code)
{
    return {{u"Sifra"_qs, Value(code)},
            {u"Naziv"_qs, Value(scalar(u"select naziv from magacini where klijent='001' and sifra='%1'"_qs.arg(code)))},
            {u"Adresa"_qs, Value(u" Terazije 3 "_qs)},
            {u"Mesto"_qs, Value(u"Beograd"_qs)},
            {u"Maska"_qs, Value(u"000001"_qs)}};
}

QString col(TPgTable *ds, const char *name)
{
    return ds->get(Value(QString::fromLatin1(name))).toDisplayString().trimmed();
}

// Moves the cursor to the row of an item code (artikli.sifra).
bool goItem(TPgTable *ds, const QString &id)
{
    for (int r = 1; r <= ds->rowCount(); ++r) {
        ds->goTo(r);
        if (col(ds, "id") == id)
            return true;
    }
    return false;
}

template<typename C>
C *panelControl(robno::TRobFilter *f, const char *name)
{
    return qobject_cast<C *>(gui::memberChild(f, QString::fromLatin1(name)));
}

void codes(robno::TRobFilter *f, const QStringList &orgCodes)
{
    panelControl<QCheckBox>(f, "ChkSifra")->setChecked(true);
    panelControl<gui::TEditString>(f, "EdtSifra")->setData(Value(orgCodes.join(u';')));
}

QString terms(const QString &partner, const QString &id)
{
    return scalar(u"select coalesce(string_agg(cena::float8 || '/' || rabat::float8 || '/' || marza::float8 || '/' "
                  "|| valuta, ','), '-') from cenovnik where kid='001' and tip='U' and vrsta='F' and entitet='P' "
                  "and objekat='000' and id='%1' and sifra='%2'"_qs
                      .arg(partner, id));
}

} // namespace

class tst_RobnoNabavka : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void menuRowsOpenTheWindows_data();
    void menuRowsOpenTheWindows();
    void priceListOpensAndSearches();
    void definedItemsAreTheListsItemsWithTerms_data();
    void definedItemsAreTheListsItemsWithTerms();
    void termsEnteredCorrectedDeleted();
    void sellingPriceByObjectKind_data();
    void sellingPriceByObjectKind();
    void bulkRebateAndMarginAllOrNothing();
    void priceChangeReachesTheShop();
    void requisitionFirstVersion_data();
    void requisitionFirstVersion();
    void requisitionSecondVersion();
    void requisitionOfAMillionUnits();
    void requisitionPanelConditions_data();
    void requisitionPanelConditions();
    void requisitionMarksCopyAndCorrection();
    void requisitionPrintReadsItsRows();
    void requisitionsOfTwoUsersApart();
    void requisitionMarksAndKeyAcrossRuns_data();
    void requisitionMarksAndKeyAcrossRuns();
    void requisitionRowsEmptiedWhenAllOwn_data();
    void requisitionRowsEmptiedWhenAllOwn();
    void attacksAreRefused();

private:
    TRobCen *priceList(const QString &objekat);
    TRobTreb *requisition(const QString &objekat, const QString &verzija = {});
    void search(TRobCen *w, const QString &partner, bool defined, const QStringList &orgCodes = {});
    // Two items of the shop's catalogue with their own codes: one with a commercial pack of 12,
    // one without, and a third that never moved; their stock rows in the store set by hand.
    void requisitionFixture();
    // The fixture's three items run up to the alarm level: the window, or none when the run
    // did not list the three.
    TRobTreb *alarmRun();
    QStringList run(Dyn *w, const char *method, const QList<int> &answers);

    RobnoCase m_case;
    ScriptedModalService &m_modal = m_case.modal;
    QString m_pack, m_piece, m_idle;          // artikli.sifra
    QString m_packOrg, m_pieceOrg, m_idleOrg; // artikli.orgsifra
};

void tst_RobnoNabavka::init()
{
    m_case.start();
}

void tst_RobnoNabavka::cleanup()
{
    m_case.finish();
}


QStringList tst_RobnoNabavka::run(Dyn *w, const char *method, const QList<int> &answers)
{
    const qsizetype seen = m_modal.seen().size();
    for (int a : answers)
        m_modal.answer(a);
    call(w, method);
    QStringList texts;
    for (qsizetype i = seen; i < m_modal.seen().size(); ++i)
        texts << m_modal.seen().at(i).text;
    return texts;
}

TRobCen *tst_RobnoNabavka::priceList(const QString &objekat)
{
    auto *w = robnoWindow<TRobCen>("TROBCEN", m_case.host.get(), objectRow(objekat));
    if (w)
        call(w, "Create");
    return w;
}

TRobTreb *tst_RobnoNabavka::requisition(const QString &objekat, const QString &verzija)
{
    const Result<Value> cls = callByName(u"ROBNO"_qs, u"TROBTREB"_qs, {});
    if (!cls.ok())
        return nullptr;
    const Value args[] = {Value(), objectValue(m_case.host.get()), Value(), Value(), Value(), Value(false)};
    const Value w = zpv::callMethod(*cls, u"New", args);
    keptWindows().push_back(w);
    // The opener's version: the firm's settings row, "Ver.1" when there is none.
    const QString stored = scalar(u"select sadrzaj from postavke where sifra='trebovanje.001' and "
                                  "pripada='trebovanje'"_qs);
    zpv::setMember(w, u"Verzija", Value(verzija.isEmpty() ? (stored.isEmpty() ? u"Ver.1"_qs : stored) : verzija));
    for (const auto &[name, value] : objectRow(objekat))
        TType::from(member(w, u"InpParam"))->set(name, value);
    zpv::callMethod(w, u"Create");
    return dynamic_cast<TRobTreb *>(widgetOf(w));
}

void tst_RobnoNabavka::menuRowsOpenTheWindows_data()
{
    QTest::addColumn<QString>("naziv");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("title");
    QTest::newRow("price lists") << u"Cenovnici dobavljača"_qs << QString()
                                 << u"Cenovnici:[002] Prodavnica Centar"_qs;
    QTest::newRow("requisition, no setting") << u"Trebovanje"_qs << QString() << u"Ver.1 - Trebovanje:[002]"_qs;
    QTest::newRow("requisition, blank setting") << u"Trebovanje"_qs << u"  "_qs << u"Ver.1 - Trebovanje:[002]"_qs;
    QTest::newRow("requisition, second version") << u"Trebovanje"_qs << u"Ver.2"_qs << u"Ver.2 - Trebovanje:[002]"_qs;
}

// The goods menu's rows reach both windows through the object list, the requisition with the
// version the firm's setting names.
void tst_RobnoNabavka::menuRowsOpenTheWindows()
{
    QFETCH(QString, naziv);
    QFETCH(QString, stored);
    QFETCH(QString, title);
    QVERIFY(m_case.superExec(u"delete from postavke where sifra='trebovanje.001' and pripada='trebovanje';"_qs));
    if (!stored.isNull())
        QVERIFY(m_case.superExec(u"insert into postavke (sifra, pripada, sadrzaj) values ('trebovanje.001', 'trebovanje', "
                          "'%1');"_qs.arg(stored)));
    const QString where = u" from meniji where naziv='%1' and tip='D' and pripada=2000"_qs.arg(naziv);
    const QString letter = scalar(u"select plista"_qs + where).remove(u'"');
    m_modal.act([](ModalRequest &r) {
        auto *chooser = qobject_cast<robno::TRobIzbor *>(r.dialog.data());
        QVERIFY(chooser);
        for (QTreeWidgetItemIterator it(chooser->tree()); *it; ++it)
            if ((*it)->parent() && (*it)->text(0).startsWith(kShop + u' '))
                chooser->tree()->setCurrentItem(*it);
        chooser->findChild<QPushButton *>(u"BtnOdaberi"_qs)->click();
    });
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    const Value args[] = {Value(letter)};
    const Result<Value> r = callByName(scalar(u"select lib"_qs + where), scalar(u"select interfejs"_qs + where), args);
    QVERIFY2(r.ok(), qPrintable(r.ok() ? QString() : r.error().message));
    QWidget *opened = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!before.contains(w) && w->isVisible() && (dynamic_cast<TRobCen *>(w) || dynamic_cast<TRobTreb *>(w)))
            opened = w;
    QVERIFY(opened);
    QVERIFY2(opened->windowTitle().startsWith(title), qPrintable(opened->windowTitle()));
    QCOMPARE(bool(dynamic_cast<TRobTreb *>(opened)), naziv == u"Trebovanje");
    opened->close();
}

void tst_RobnoNabavka::search(TRobCen *w, const QString &partner, bool defined, const QStringList &orgCodes)
{
    auto *dob = qobject_cast<gui::TEditString *>(gui::memberChild(w, u"EdtDob"));
    dob->setData(Value(partner));
    box(w, "ChkDef")->setChecked(defined);
    panelControl<QCheckBox>(w->filter(), "ChkSifra")->setChecked(false);
    if (!orgCodes.isEmpty())
        codes(w->filter(), orgCodes);
    w->filter()->btnTrazi()->click();
}

void tst_RobnoNabavka::priceListOpensAndSearches()
{
    TRobCen *w = priceList(kShop);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Cenovnici:[002] Prodavnica Centar, Terazije 3, Beograd"_qs);
    QCOMPARE(w->ds()->rowCount(), 1);
    QCOMPARE(col(w->ds(), "id"), QString());
    QCOMPARE(w->dsDet()->rowCount(), 0);

    // Only the supplier's terms, each with its selling price; the other supplier's terms of the
    // marked item below.
    search(w, u"00001"_qs, true);
    w->show();
    QTest::qWait(50);
    const int defined = scalar(u"select count(*) from cenovnik c join artikli a on a.maska='000001' and "
                               "a.sifra=c.sifra and a.status where c.kid='001' and c.tip='U' and c.vrsta='F' and "
                               "c.id='00001'"_qs)
                            .toInt();
    QVERIFY(defined > 0);
    QCOMPARE(w->ds()->rowCount(), defined);
    QCOMPARE(labelText(w->filter(), "InfBs"), QString::number(defined));
    const QString shared = scalar(u"select min(sifra) from cenovnik where kid='001' and tip='U' and vrsta='F' and "
                                  "id='00013' and sifra in (select sifra from cenovnik where kid='001' and "
                                  "tip='U' and vrsta='F' and id='00001')"_qs);
    QVERIFY(goItem(w->ds(), shared));
    QVERIFY(w->ds()->get(Value(u"stt"_qs)).logical());
    const double cena = w->ds()->get(Value(u"ncena"_qs)).number();
    const double marza = w->ds()->get(Value(u"marza"_qs)).number();
    const double stopa = w->ds()->get(Value(u"stopa"_qs)).number();
    QCOMPARE(w->ds()->get(Value(u"pcena"_qs)).number(), cena * (100 + marza) * (100 + stopa) / 10000);
    // Marking the row in the grid shows the other supplier's terms of the item below.
    const int row = w->ds()->recNo();
    w->brw()->view()->setFocus();
    w->brw()->view()->setCurrentIndex(w->brw()->model()->index(row - 1, 1));
    QCoreApplication::processEvents();
    QCOMPARE(w->dsDet()->rowCount(), 1);
    QCOMPARE(col(w->dsDet(), "sifra"), u"00013"_qs);
    saveScreenshot(w, u"cenovnik"_qs);

    // Without a supplier every item of the catalogue, none with terms.
    search(w, QString(), false);
    QCOMPARE(w->ds()->rowCount(), scalar(u"select count(*) from artikli where maska='000001' and status"_qs).toInt());
    for (int r = 1; r <= w->ds()->rowCount(); ++r)
        QVERIFY(!w->ds()->cell(r, w->ds()->colPos(u"stt"_qs)).logical());
    // Nothing to act on without a supplier.
    call(w, "Add");
    call(w, "Del");
    call(w, "RabPrimeni");
}

void tst_RobnoNabavka::definedItemsAreTheListsItemsWithTerms_data()
{
    QTest::addColumn<int>("sttGen");
    QTest::addColumn<int>("sttObj");
    QTest::addColumn<QString>("naziv");
    QTest::newRow("active items, stock rows of active items") << 1 << 1 << QString();
    QTest::newRow("inactive items") << 0 << 2 << QString();
    QTest::newRow("every item, stock rows of inactive items") << 2 << 0 << QString();
    QTest::newRow("a name part") << 2 << 2 << u"a"_qs;
}

// "Prikaži samo definisane artikle" lists, column for column and in the same order, exactly the
// rows of the whole list that have the supplier's terms, whatever the panel's conditions.
void tst_RobnoNabavka::definedItemsAreTheListsItemsWithTerms()
{
    QFETCH(int, sttGen);
    QFETCH(int, sttObj);
    QFETCH(QString, naziv);
    TRobCen *w = priceList(kShop);
    QVERIFY(w);
    panelControl<robno::TriStateBox>(w->filter(), "SttGen")->setState(sttGen);
    panelControl<robno::TriStateBox>(w->filter(), "SttObj")->setState(sttObj);
    panelControl<QCheckBox>(w->filter(), "ChkNaziv")->setChecked(!naziv.isEmpty());
    panelControl<gui::TEditString>(w->filter(), "EdtNaziv")->setData(Value(naziv));
    const auto rows = [w](bool onlyWithTerms) {
        QStringList out;
        TPgTable *ds = w->ds();
        for (int r = 1; r <= ds->rowCount(); ++r) {
            ds->goTo(r);
            if (onlyWithTerms && !ds->get(Value(u"stt"_qs)).logical())
                continue;
            QStringList cells;
            for (const char *c : {"stt", "id", "sifra", "naziv", "stopa", "ncena", "rabat", "marza",
                                  "pcena", "val", "ecena", "ccena", "oid", "coid"})
                cells << col(ds, c);
            out << cells.join(u'|');
        }
        return out;
    };
    search(w, u"00001"_qs, false);
    const QStringList whole = rows(true);
    search(w, u"00001"_qs, true);
    const QStringList defined = rows(false);
    QVERIFY(!defined.isEmpty() || sttGen == 0);
    QCOMPARE(defined, whole);
    w->close();
}

void tst_RobnoNabavka::termsEnteredCorrectedDeleted()
{
    TRobCen *w = priceList(kShop);
    QVERIFY(w);
    const QString item = scalar(u"select min(a.sifra) from artikli a where a.maska='000001' and a.status and "
                                "not exists (select 1 from cenovnik c where c.kid='001' and c.tip='U' and "
                                "c.vrsta='F' and c.id='00001' and c.sifra=a.sifra) and exists (select 1 from lager "
                                "l where l.kid='001' and l.magacin='002' and l.sifra=a.sifra) and a.tarifa in "
                                "(select sifra from tarife where stopa=20)"_qs);
    QVERIFY(!item.isEmpty());
    const QString org = scalar(u"select orgsifra from artikli where maska='000001' and sifra='%1'"_qs.arg(item));
    const double current = scalar(u"select cena from lager where kid='001' and magacin='002' and sifra='%1'"_qs
                                      .arg(item))
                               .toDouble();
    search(w, u"00001"_qs, false, {org});
    QCOMPARE(w->ds()->rowCount(), 1);

    // Insert on an item without terms, Enter on one with terms: nothing.
    call(w, "Upd");
    QCOMPARE(terms(u"00001"_qs, item), u"-"_qs);

    // Entered: "Prodajna" follows "Marza%" when it is left; "Cenovnik" only stages the new price.
    answerDialog(m_modal, {{u"numCena"_qs, u"100"_qs}, {u"numRabat"_qs, u"5"_qs}, {u"numMarza"_qs, u"20"_qs},
                           {u"numLager"_qs, u"155"_qs}, {u"numValuta"_qs, u"30"_qs}},
                 true, [](modina2::TDialogEdit *dlg) {
                     QCOMPARE(dlg->windowTitle().left(6), u"UNOS:["_qs);
                     QCOMPARE(dlg->valueOf(dlg->idByItem(Value(u"numPcena"_qs))).number(), 0.0);
                 });
    call(w, "BrwKey", {Value(13)});
    QCOMPARE(terms(u"00001"_qs, item), u"100/5/20/30"_qs);
    QVERIFY(w->ds()->get(Value(u"stt"_qs)).logical());
    QCOMPARE(w->ds()->get(Value(u"ecena"_qs)).number(), 155.0);
    QCOMPARE(w->ds()->get(Value(u"ccena"_qs)).number(), current);
    QCOMPARE(w->ds()->get(Value(u"pcena"_qs)).number(), 144.0); // 100 + 20 % margin + 20 % VAT in the shop
    QCOMPARE(scalar(u"select count(*) from cenovnik where kid='001' and id='00001' and sifra='%1' and vrsta='F' "
                    "and cena_stamp is not null"_qs.arg(item)),
             u"1"_qs);
    call(w, "Add"); // terms present: nothing

    // Corrected; the dialog's selling price follows the new margin.
    answerDialog(m_modal, {{u"numCena"_qs, u"110"_qs}, {u"numMarza"_qs, u"50"_qs}}, true,
                 [](modina2::TDialogEdit *dlg) { QCOMPARE(dlg->windowTitle().left(6), u"ISPR:["_qs); });
    call(w, "BrwKey", {Value(65581)});
    QCOMPARE(terms(u"00001"_qs, item), u"110/5/50/30"_qs);
    QCOMPARE(w->ds()->get(Value(u"pcena"_qs)).number(), 198.0); // 110 × 1.5 × 1.2
    QCOMPARE(w->ds()->get(Value(u"ecena"_qs)).number(), current); // "Cenovnik" left as it was

    // Another workstation deleted the terms: the correction says so and writes nothing.
    QVERIFY(exec(u"delete from cenovnik where kid='001' and id='00001' and vrsta='F' and sifra='%1'"_qs.arg(item)));
    answerDialog(m_modal, {{u"numCena"_qs, u"120"_qs}});
    m_modal.answer(1);
    call(w, "Upd");
    QVERIFY(m_modal.seen().last().text.contains(u"Zapis više ne postoji."_qs));
    QCOMPARE(terms(u"00001"_qs, item), u"-"_qs);

    // Entered again, then deleted after "~Da"; "~Ne" keeps them.
    search(w, u"00001"_qs, false, {org});
    answerDialog(m_modal, {{u"numCena"_qs, u"80"_qs}});
    call(w, "Add");
    QCOMPARE(terms(u"00001"_qs, item), u"80/0/0/0"_qs);
    const QStringList no = run(w, "Del", {1});
    QCOMPARE(no.value(0), u"Obrisati definiciju nabavke za: [%1] %2 ?"_qs.arg(org, col(w->ds(), "naziv")));
    QCOMPARE(terms(u"00001"_qs, item), u"80/0/0/0"_qs);
    m_modal.answer(2);
    call(w, "BrwKey", {Value(65582)});
    QCOMPARE(terms(u"00001"_qs, item), u"-"_qs);
    QVERIFY(!w->ds()->get(Value(u"stt"_qs)).logical());
}

void tst_RobnoNabavka::sellingPriceByObjectKind_data()
{
    QTest::addColumn<QString>("objekat");
    QTest::addColumn<double>("pcena");
    // The shop's code begins with 0, its kind is retail: the price carries VAT.
    QTest::newRow("shop, kind 1") << kShop << 144.0;
    QTest::newRow("warehouse, kind 2") << u"001"_qs << 120.0;
}

// "Prodajna" in the grid and in the terms dialog: 100 with a 20 % margin, VAT 20 % in retail only.
void tst_RobnoNabavka::sellingPriceByObjectKind()
{
    QFETCH(QString, objekat);
    QFETCH(double, pcena);
    const QString item = scalar(u"select min(a.sifra) from artikli a where a.maska='000001' and a.status and "
                                "a.tarifa in (select sifra from tarife where stopa=20) and not exists (select 1 from "
                                "cenovnik c where c.kid='001' and c.tip='U' and c.vrsta='F' and c.id='00001' and "
                                "c.sifra=a.sifra)"_qs);
    QVERIFY(!item.isEmpty());
    const QString org = scalar(u"select orgsifra from artikli where maska='000001' and sifra='%1'"_qs.arg(item));
    TRobCen *w = priceList(objekat);
    QVERIFY(w);
    search(w, u"00001"_qs, false, {org});
    QCOMPARE(w->ds()->rowCount(), 1);
    // The dialog's own "Prodajna" as the margin's focus-out sets it, then the grid's.
    double shown = -1;
    m_modal.act([&shown](ModalRequest &r) {
        auto *dlg = qobject_cast<modina2::TDialogEdit *>(r.dialog.data());
        QVERIFY(dlg);
        typeInto(dlg, {{u"numCena"_qs, u"100"_qs}, {u"numMarza"_qs, u"20"_qs}});
        shown = dlg->valueOf(dlg->idByItem(Value(u"numPcena"_qs))).number();
        QTest::keyClick(dlg->okButton(), Qt::Key_Return);
    });
    call(w, "Add");
    QCOMPARE(shown, pcena);
    QCOMPARE(terms(u"00001"_qs, item), u"100/0/20/0"_qs);
    QCOMPARE(w->ds()->get(Value(u"pcena"_qs)).number(), pcena);
}

void tst_RobnoNabavka::bulkRebateAndMarginAllOrNothing()
{
    TRobCen *w = priceList(kShop);
    QVERIFY(w);
    // Two items with the supplier's terms, two without.
    const QStringList with = scalar(u"select string_agg(sifra, ',' order by sifra) from (select sifra from cenovnik "
                                    "where kid='001' and tip='U' and vrsta='F' and id='00013' order by sifra limit 2) "
                                    "t"_qs).split(u',');
    const QStringList without = scalar(u"select string_agg(sifra, ',' order by sifra) from (select a.sifra from "
                                       "artikli a where a.maska='000001' and a.status and not exists (select 1 from "
                                       "cenovnik c where c.kid='001' and c.vrsta='F' and c.id='00013' and "
                                       "c.sifra=a.sifra) order by a.sifra limit 2) t"_qs).split(u',');
    QCOMPARE(with.size() + without.size(), 4);
    QStringList orgs;
    for (const QString &id : with + without)
        orgs << scalar(u"select orgsifra from artikli where maska='000001' and sifra='%1'"_qs.arg(id));
    search(w, u"00013"_qs, false, orgs);
    QCOMPARE(w->ds()->rowCount(), 4);
    const QString before = terms(u"00013"_qs, with[0]);
    const QStringList parts = before.split(u'/');

    auto *rabat = qobject_cast<gui::TEditNumber *>(gui::memberChild(w, u"EdtRabat"));
    auto *marza = qobject_cast<gui::TEditNumber *>(gui::memberChild(w, u"EdtMarza"));
    rabat->setData(Value(7.5));
    QCOMPARE(run(w, "RabPrimeni", {1}).value(0), u"Primeniti rabat od 7.5 %, na sve odabrane artikle ?"_qs);
    QCOMPARE(terms(u"00013"_qs, with[0]), before);
    run(w, "RabPrimeni", {2});
    // The rebate alone changes; an item without terms gets terms of the rebate only.
    QCOMPARE(terms(u"00013"_qs, with[0]), (QStringList{parts[0], u"7.5"_qs, parts[2], parts[3]}.join(u'/')));
    QCOMPARE(terms(u"00013"_qs, without[1]), u"0/7.5/0/0"_qs);
    QCOMPARE(w->ds()->rowCount(), 4);
    for (int r = 1; r <= 4; ++r)
        QVERIFY(w->ds()->cell(r, w->ds()->colPos(u"stt"_qs)).logical());
    marza->setData(Value(30));
    run(w, "MarPrimeni", {2});
    QCOMPARE(terms(u"00013"_qs, with[0]), (QStringList{parts[0], u"7.5"_qs, u"30"_qs, parts[3]}.join(u'/')));

    // A row the server refuses half-way: every row stays as it was, the message is shown.
    // The code field holds 30 characters: four codes.
    search(w, u"00013"_qs, false, orgs.mid(1) + QStringList{scalar(
                                          u"select min(a.orgsifra) from artikli a where a.maska='000001' and a.status "
                                          "and not exists (select 1 from cenovnik c where c.kid='001' and "
                                          "c.vrsta='F' and c.id='00013' and c.sifra=a.sifra)"_qs)});
    QCOMPARE(w->ds()->rowCount(), 4);
    QVERIFY(m_case.superExec(u"create function public.odbij() returns trigger language plpgsql as $$ begin "
                      "if new.sifra = '%1' then raise exception 'Odbijen red'; end if; return new; end $$;"
                      "create trigger odbij before update on root.cenovnik for each row execute function "
                      "public.odbij();"_qs.arg(with[1])));
    const QString all = u"select md5(string_agg(c::text, ',' order by c.oid)) from cenovnik c where kid='001'"_qs;
    const QString snapshot = scalar(all);
    rabat->setData(Value(9));
    const QStringList texts = run(w, "RabPrimeni", {2, 1});
    QVERIFY2(texts.size() == 2 && texts[1].contains(u"Odbijen red"_qs), qPrintable(texts.join(u'|')));
    QCOMPARE(scalar(all), snapshot);
    QVERIFY(m_case.superExec(u"drop trigger odbij on root.cenovnik; drop function public.odbij();"_qs));
}

void tst_RobnoNabavka::priceChangeReachesTheShop()
{
    TRobCen *w = priceList(kShop);
    QVERIFY(w);
    const QString item = scalar(u"select min(c.sifra) from cenovnik c join lager l on l.kid='001' and "
                                "l.magacin='002' and l.sifra=c.sifra where c.kid='001' and c.vrsta='F' and "
                                "c.id='00001'"_qs);
    QVERIFY(!item.isEmpty());
    const QString org = scalar(u"select orgsifra from artikli where maska='000001' and sifra='%1'"_qs.arg(item));
    const double old = scalar(u"select cena from lager where kid='001' and magacin='002' and sifra='%1'"_qs.arg(item))
                           .toDouble();
    const double price = old + 11.5;
    search(w, u"00001"_qs, true, {org});
    QCOMPARE(w->ds()->rowCount(), 1);

    // Nothing changed yet: the question counts 0 and the buffer stays empty.
    QCOMPARE(run(w, "CenPripremi", {2}).value(0), u"Dodaj na listu 0 stavki ?"_qs);
    QCOMPARE(w->priprema().size(), 0);
    answerDialog(m_modal, {{u"numLager"_qs, QString::number(price)}});
    call(w, "Upd");
    QCOMPARE(w->ds()->get(Value(u"ecena"_qs)).number(), price);
    run(w, "CenPripremi", {2});
    run(w, "CenPripremi", {2});
    QCOMPARE(w->priprema().size(), 1); // one entry per item, the latest price

    QCOMPARE(run(w, "CenPrimeni", {2, 1}).value(0), u"Formirati nalog ispravke prodajnog cenovnika za 1 stavki ?"_qs);
    QCOMPARE(w->priprema().size(), 0);
    const RowListRead read = readRowList(clipboardGet());
    QCOMPARE(read.kind, RowListRead::Ok);
    QCOMPARE(read.list.header.vd, u"RLI"_qs);
    QCOMPARE(read.list.header.objekat, kShop);
    QCOMPARE(read.list.header.vid, u"1"_qs);
    QCOMPARE(read.list.header.broj, u"000000"_qs);
    QCOMPARE(read.list.columns.join(u','), u"rbroj,id,sifra,barkod,naziv,jm,stanje,cena,iznos"_qs);
    QCOMPARE(read.list.rows.size(), 1);
    QCOMPARE(read.list.rows[0].value(1), item);
    QCOMPARE(read.list.rows[0].value(7).toDouble(), price);

    // The price change of the shop, its lines pasted from the list and posted.
    const QList<TDokDokument *> docs = w->findChildren<TDokDokument *>();
    QCOMPARE(docs.size(), 1);
    TDokDokument *doc = docs.first();
    QCOMPARE(doc->tvd().get(u"Sifra").text(), u"260"_qs);
    answerDialog(m_modal, {{u"strNapomena"_qs, u"Nove cene"_qs}});
    call(doc, "HdrUnos");
    const QString dokid = doc->dokId();
    QVERIFY(!dokid.isEmpty());
    call(doc, "BdyPaste");
    QCOMPARE(scalar(u"select string_agg(sifra || ':' || trzisna::float8 || ':' || planska::float8, ',') from "
                    "cpromet where kid='001' and dokid='%1'"_qs.arg(dokid)),
             u"%1:%2:%3"_qs.arg(item, QString::number(price), QString::number(old)));
    run(doc, "Stt", {1});
    run(doc, "Stt", {1});
    QCOMPARE(scalar(u"select stt from dokument where kid='001' and dokid='%1'"_qs.arg(dokid)), u"K"_qs);
    QCOMPARE(scalar(u"select cena from lager where kid='001' and magacin='002' and sifra='%1'"_qs.arg(item)).toDouble(),
             price);
    // The price list and the shop's stock list show the new price.
    search(w, u"00001"_qs, true, {org});
    QCOMPARE(w->ds()->get(Value(u"ccena"_qs)).number(), price);
    auto *list = robnoWindow<robno::TRobLista>("TROBLISTA", m_case.host.get(), objectRow(kShop));
    QVERIFY(list);
    call(list, "Create");
    codes(list->filter(), {org});
    list->filter()->btnTrazi()->click();
    QCOMPARE(list->ds()->rowCount(), 1);
    QCOMPARE(list->ds()->get(Value(u"cena"_qs)).number(), price);

    // With an empty buffer and no changed row "Ispravi cenovnik" does nothing visible.
    QCOMPARE(run(w, "CenPrimeni", {}).size(), 0);
}

void tst_RobnoNabavka::requisitionFixture()
{
    m_pack = scalar(u"select min(a.sifra) from artikli a join artikli_pak p on p.maska=a.maska and p.sifra=a.sifra "
                    "and p.pakovanje='KP' where a.maska='000001' and a.status"_qs);
    m_piece = scalar(u"select min(a.sifra) from artikli a where a.maska='000001' and a.status and not exists "
                     "(select 1 from artikli_pak p where p.maska=a.maska and p.sifra=a.sifra and p.pakovanje='KP')"_qs);
    m_idle = scalar(u"select min(a.sifra) from artikli a where a.maska='000001' and a.status and a.sifra>'%1' and "
                    "not exists (select 1 from artikli_pak p where p.maska=a.maska and p.sifra=a.sifra and "
                    "p.pakovanje='KP')"_qs.arg(m_piece));
    const auto org = [](const QString &id) {
        return scalar(u"select orgsifra from artikli where maska='000001' and sifra='%1'"_qs.arg(id));
    };
    m_packOrg = org(m_pack);
    m_pieceOrg = org(m_piece);
    m_idleOrg = org(m_idle);
    QVERIFY(!m_pack.isEmpty() && !m_piece.isEmpty() && !m_idle.isEmpty());
    const QString ids = u"'%1','%2','%3'"_qs.arg(m_pack, m_piece, m_idle);
    QVERIFY(m_case.superExec(
        u"set session_replication_role = replica;"
        "delete from rpromet where kid='001' and magacin='001' and sifra in (%1);"
        "delete from lager where kid='001' and magacin='001' and sifra in (%1);"
        "insert into lager (kid, magacin, sifra, cena, knj_ulaz, rez_ulaz, knj_izlaz, rez_izlaz, knj_stanje, "
        "rez_stanje, stanje, alarm, minkol, optkol, maxkol, stt_ulaz, stt_izlaz, stt, knj_ulaz_stamp, "
        "knj_izlaz_stamp) values "
        "('001', '001', '%2', 99.5, 40, 20, 10, 0, 30, 20, 50, 60, 3, 4, 5, true, true, true, "
        "'2025-02-01 10:00', '2025-02-03 11:00'),"
        "('001', '001', '%3', 12, 10, 0, 7, 0, 3, 0, 3, 10, 1, 2, 6, true, true, true, null, null);"
        "set session_replication_role = origin;"_qs.arg(ids, m_pack, m_piece)));
}

TRobTreb *tst_RobnoNabavka::alarmRun()
{
    TRobTreb *w = requisition(kStore);
    if (!w)
        return nullptr;
    codes(w->filter(), {m_packOrg, m_pieceOrg, m_idleOrg});
    qobject_cast<gui::TArListBox *>(gui::memberChild(w, u"LstVred"))->setData(Value(u"akol"_qs));
    w->filter()->btnTrazi()->click();
    return w->ds()->rowCount() == 3 ? w : nullptr;
}

void tst_RobnoNabavka::requisitionFirstVersion_data()
{
    QTest::addColumn<QString>("primKol");
    QTest::addColumn<int>("dana");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<QString>("pack");
    QTest::addColumn<QString>("piece");
    // Pack of 12 with stock 50 (30 booked), alarm 60, levels 3/4/5; single pieces with stock
    // 3, alarm 10, levels 1/2/6. The alarm proposal is cut to whole packs.
    QTest::newRow("alarm") << "akol" << 0 << false << "0" << "7";
    QTest::newRow("alarm, booked stock") << "akol" << 0 << true << "2" << "7";
    QTest::newRow("minimum") << "mkol" << 0 << false << "3" << "1";
    QTest::newRow("optimal") << "okol" << 0 << false << "4" << "2";
    QTest::newRow("maximum") << "xkol" << 0 << false << "5" << "6";
    QTest::newRow("days: the stock back to zero") << "mkol" << 7 << false << "-4" << "-3";
}

void tst_RobnoNabavka::requisitionFirstVersion()
{
    QFETCH(QString, primKol);
    QFETCH(int, dana);
    QFETCH(bool, strict);
    QFETCH(QString, pack);
    QFETCH(QString, piece);
    requisitionFixture();
    TRobTreb *w = requisition(kStore);
    QVERIFY(w);
    QVERIFY(w->windowTitle().startsWith(u"Ver.1 - Trebovanje:[001] "_qs));
    QCOMPARE(w->dokId(), u"001170000001"_qs);
    QCOMPARE(w->brw()->view()->frozenColumns(), 5);
    codes(w->filter(), {m_packOrg, m_pieceOrg, m_idleOrg});
    qobject_cast<gui::TArListBox *>(gui::memberChild(w, u"LstVred"))->setData(Value(primKol));
    qobject_cast<gui::TEditNumber *>(gui::memberChild(w, u"EdtDana"))->setData(Value(dana));
    panelControl<QCheckBox>(w->filter(), "ChkStanje")->setChecked(strict);
    panelControl<gui::TArListBox>(w->filter(), "LstStanje")->setData(Value(u"K"_qs));
    w->filter()->btnTrazi()->click();
    TPgTable *ds = w->ds();
    QCOMPARE(ds->rowCount(), 3);
    QCOMPARE(labelText(w->filter(), "InfBs"), u"3"_qs);
    // The kept columns stand over the grid's own rows: an item's code beside its own figures.
    {
        gui::GridView *v = w->brw()->view();
        QTableView *f = v->frozenView();
        QVERIFY(f);
        const auto rowTop = [w](QAbstractItemView *view, int row) {
            return view->viewport()
                ->mapTo(w, view->visualRect(view->model()->index(row, 0)).topLeft())
                .y();
        };
        for (int row = 0; row < 3; ++row)
            QCOMPARE(rowTop(f, row), rowTop(v, row));
    }
    // The item without a stock row first: its proposal is empty. The list is computed as it is
    // read: the run wrote no work row.
    ds->goTop();
    QCOMPARE(col(ds, "id"), m_idle);
    QVERIFY(ds->get(Value(u"kol"_qs)).number() == 0.0);
    QCOMPARE(scalar(u"select count(*) from trebovanje where kid='001'"_qs), u"0"_qs);
    QVERIFY(goItem(ds, m_pack));
    QCOMPARE(col(ds, "kol"), pack);
    QCOMPARE(col(ds, "pak"), u"KP"_qs);
    QCOMPARE(ds->get(Value(u"pkom"_qs)).number(), 12.0);
    QCOMPARE(ds->get(Value(u"stanje"_qs)).number(), strict ? 30.0 : 50.0);
    QCOMPARE(ds->get(Value(u"ulaz"_qs)).number(), strict ? 40.0 : 60.0);
    QCOMPARE(ds->get(Value(u"alarm"_qs)).number(), 60.0);
    QCOMPARE(ds->get(Value(u"cena"_qs)).number(), 99.5);
    QVERIFY(goItem(ds, m_piece));
    QCOMPARE(col(ds, "kol"), piece);
    QCOMPARE(col(ds, "pak"), u"JP"_qs);
    QCOMPARE(ds->get(Value(u"pkom"_qs)).number(), 1.0);

    // Closing removes the rows.
    w->close();
    QCoreApplication::processEvents();
    QCOMPARE(scalar(u"select count(*) from trebovanje where kid='001'"_qs), u"0"_qs);
}

// The work rows hold what a stock row holds: an item with a million and a half units in and
// 1,200,000 out in the year, at a price of a million, is computed and shown like any other.
void tst_RobnoNabavka::requisitionOfAMillionUnits()
{
    requisitionFixture();
    QVERIFY(m_case.superExec(
        u"set session_replication_role = replica;"
        "update lager set knj_ulaz=1500000, rez_ulaz=0, knj_izlaz=1200000, rez_izlaz=0, knj_stanje=300000, "
        "rez_stanje=0, stanje=300000, alarm=400000, cena=1234567.89 where kid='001' and magacin='001' and sifra='%1';"
        "set session_replication_role = origin;"_qs.arg(m_piece)));
    TRobTreb *w = requisition(kStore);
    QVERIFY(w);
    codes(w->filter(), {m_pieceOrg});
    qobject_cast<gui::TArListBox *>(gui::memberChild(w, u"LstVred"))->setData(Value(u"akol"_qs));
    w->filter()->btnTrazi()->click();
    QCOMPARE(m_modal.seen().size(), 0);
    TPgTable *ds = w->ds();
    QCOMPARE(ds->rowCount(), 1);
    QCOMPARE(ds->get(Value(u"ulaz"_qs)).number(), 1500000.0);
    QCOMPARE(ds->get(Value(u"izlaz"_qs)).number(), 1200000.0);
    QCOMPARE(ds->get(Value(u"stanje"_qs)).number(), 300000.0);
    QCOMPARE(ds->get(Value(u"alarm"_qs)).number(), 400000.0);
    QCOMPARE(ds->get(Value(u"cena"_qs)).number(), 1234567.89);
    // Up to the alarm level in single pieces: 400,000 - 300,000.
    QCOMPARE(ds->get(Value(u"kol"_qs)).number(), 100000.0);
    // Nothing written for the list: the item's row is computed where the list reads it.
    QCOMPARE(scalar(u"select count(*) from trebovanje where kid='001'"_qs), u"0"_qs);
    w->close();
    QCoreApplication::processEvents();
}

void tst_RobnoNabavka::requisitionPanelConditions_data()
{
    QTest::addColumn<QString>("stock");  // sign and value of the stock condition, "" for none
    QTest::addColumn<QString>("issued"); // sign and value of the issue condition, "" for none
    QTest::addColumn<QString>("name");   // the name condition, "" for none; "@pack" the pack's name
    QTest::addColumn<QString>("expected"); // the items listed
    // Stock (posted and booked) 50 with alarm 60 and 10 issued for the pack, 3 with alarm 10
    // and 7 issued for the single pieces; the idle item has no stock row, so a condition on
    // its figures leaves it out. No item name holds "_", which unescaped matches any name.
    const struct
    {
        const char *row, *stock, *issued, *name, *expected;
    } rows[] = {
        {"stock under its alarm level", "< alarm", "", "", "pack piece"},
        {"stock over a number", "> 20", "", "", "pack"},
        {"stock at zero or less", "<= 0", "", "", ""},
        {"issued up to a number", "", "<= 7", "", "piece"},
        {"issued and stock together", ">= 3", "> 7", "", "pack"},
        {"the name in capitals", "", "", "@pack", "pack"},
        {"a quote in the name is text", "", "", "x' or 'a'='a", ""},
        {"a wildcard in the name is text", "", "", "_", ""},
    };
    for (const auto &r : rows)
        QTest::newRow(r.row) << QString::fromUtf8(r.stock) << QString::fromUtf8(r.issued)
                             << QString::fromUtf8(r.name) << QString::fromUtf8(r.expected);
}

// Each condition the panel ticks reaches the run as a bound value, read as the user wrote it.
void tst_RobnoNabavka::requisitionPanelConditions()
{
    QFETCH(QString, stock);
    QFETCH(QString, issued);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    requisitionFixture();
    TRobTreb *w = requisition(kStore);
    QVERIFY(w);
    robno::TRobFilter *f = w->filter();
    codes(f, {m_packOrg, m_pieceOrg, m_idleOrg});
    const auto condition = [f](const char *stem, const QString &spec) {
        const QString s = QString::fromLatin1(stem);
        panelControl<QCheckBox>(f, qPrintable(u"Chk"_qs + s))->setChecked(!spec.isEmpty());
        if (spec.isEmpty())
            return;
        const QStringList parts = spec.split(u' ');
        panelControl<gui::TArListBox>(f, qPrintable(u"Lst"_qs + s + u"Znak"_qs))
            ->setData(Value(parts[0]));
        if (s == u"Zaliha")
            panelControl<gui::TArListBox>(f, "LstZalihaVred")
                ->setData(Value(parts[1] == u"alarm" ? u"alarm"_qs
                                : parts[1] == u"0"   ? u"0"_qs
                                                     : u"def"_qs));
        if (parts[1] != u"alarm")
            panelControl<gui::TEditNumber>(f, qPrintable(u"Edt"_qs + s))
                ->setData(Value(parts[1].toDouble()));
    };
    condition("Zaliha", stock);
    condition("Izlaz", issued);
    const QString packName = scalar(
        u"select rtrim(naziv) from artikli where maska='000001' and sifra='%1'"_qs.arg(m_pack));
    panelControl<QCheckBox>(f, "ChkNaziv")->setChecked(!name.isEmpty());
    panelControl<gui::TEditString>(f, "EdtNaziv")
        ->setData(Value(name == u"@pack" ? packName.toUpper() : name));
    f->btnTrazi()->click();
    QCOMPARE(m_modal.seen().size(), 0);
    QStringList listed;
    TPgTable *ds = w->ds();
    for (int r = 1; r <= ds->rowCount(); ++r) {
        ds->goTo(r);
        const QString id = col(ds, "id");
        listed << (id == m_pack    ? u"pack"_qs
                   : id == m_piece ? u"piece"_qs
                   : id == m_idle  ? u"idle"_qs
                                   : id);
    }
    std::sort(listed.begin(), listed.end());
    QStringList want = expected.split(u' ', Qt::SkipEmptyParts);
    std::sort(want.begin(), want.end());
    QCOMPARE(listed, want);
    w->close();
    QCoreApplication::processEvents();
}

void tst_RobnoNabavka::requisitionSecondVersion()
{
    requisitionFixture();
    // Receipts of 100 and issues of 18 booked; issued in three weeks (4; 6 + 5; 3) of the four
    // weeks with booked lines: the score is 100 x 0.18 x 3 / 4 = 13.5, rounded 14; the weekly
    // average is 6. The last days of December are a week of their own, not the first week of
    // January.
    QVERIFY(m_case.superExec(
        u"set session_replication_role = replica;"
        "update lager set knj_ulaz=100, rez_ulaz=0, knj_izlaz=18, rez_izlaz=0, knj_stanje=82, rez_stanje=0, "
        "stanje=82, minkol=20, optkol=14, maxkol=15 where kid='001' and magacin='001' and sifra='%1';"
        "insert into dokument (kid, objekat, vd, vid, broj, dokid, datum, otp_datum, stt) values "
        "('001', '001', '100', '2', '990001', '001100990001', '2025-01-02', '2025-01-02', 'K'),"
        "('001', '001', '200', '2', '990002', '001200990002', '2025-01-13', '2025-01-13', 'K'),"
        "('001', '001', '200', '2', '990003', '001200990003', '2025-01-20', '2025-01-20', 'K'),"
        "('001', '001', '200', '2', '990004', '001200990004', '2025-01-21', '2025-01-21', 'K'),"
        "('001', '001', '200', '2', '990005', '001200990005', '2025-12-30', '2025-12-30', 'K');"
        "insert into rpromet (kid, dokid, dokstav, magacin, sifra, tip, stt, ulaz, izlaz) values "
        "('001', '001100990001', 1, '001', '%1', 'U', 'K', 100, 0),"
        "('001', '001200990002', 1, '001', '%1', 'I', 'K', 0, 4),"
        "('001', '001200990003', 1, '001', '%1', 'I', 'K', 0, 6),"
        "('001', '001200990004', 1, '001', '%1', 'I', 'K', 0, 5),"
        "('001', '001200990005', 1, '001', '%1', 'I', 'K', 0, 3);"
        "set session_replication_role = origin;"_qs.arg(m_piece)));
    TRobTreb *w = requisition(kStore, u"Ver.2"_qs);
    QVERIFY(w);
    QVERIFY(w->windowTitle().startsWith(u"Ver.2 - Trebovanje:[001] "_qs));
    auto *od = qobject_cast<QSpinBox *>(gui::memberChild(w, u"EdtOpsegOd"));
    QCOMPARE(od->value(), 50);
    QCOMPARE(qobject_cast<gui::TArListBox *>(gui::memberChild(w, u"LstVred"))->getData().text(), u"mkol"_qs);
    codes(w->filter(), {m_pieceOrg, m_idleOrg});

    // The default range from 50 leaves both out.
    w->filter()->btnTrazi()->click();
    QCOMPARE(w->ds()->rowCount(), 0);

    od->setValue(-1);
    w->filter()->btnTrazi()->click();
    TPgTable *ds = w->ds();
    QCOMPARE(ds->rowCount(), 2);
    ds->goTop(); // in the order of the score
    QCOMPARE(col(ds, "id"), m_piece);
    QCOMPARE(col(ds, "ocena"), u"14"_qs);
    QCOMPARE(col(ds, "prosek"), u"6"_qs);
    QCOMPARE(col(ds, "stanje"), u"82"_qs);
    QCOMPARE(col(ds, "minkol"), u"38"_qs); // 6 x 20 - 82
    QCOMPARE(col(ds, "optkol"), u"2"_qs);  // 6 x 14 - 82
    QCOMPARE(col(ds, "maxkol"), u"8"_qs);  // 6 x 15 - 82
    QCOMPARE(col(ds, "kol"), u"38"_qs);
    ds->skip();
    QCOMPARE(col(ds, "id"), m_idle);
    QCOMPARE(col(ds, "ocena"), u"-1"_qs);
    QCOMPARE(col(ds, "prosek"), u"-1"_qs);
    QCOMPARE(col(ds, "kol"), u"0"_qs);

    // Without days the proposal is the chosen level's packs; the weekly rows keep no alarm
    // level, so "Alarm" proposes nothing.
    const struct
    {
        const char *level;
        const char *kol;
    } levels[] = {{"okol", "2"}, {"xkol", "8"}, {"akol", "0"}, {"mkol", "38"}};
    for (const auto &l : levels) {
        qobject_cast<gui::TArListBox *>(gui::memberChild(w, u"LstVred"))
            ->setData(Value(QString::fromLatin1(l.level)));
        w->filter()->btnTrazi()->click();
        ds->goTop();
        QCOMPARE(col(ds, "id"), m_piece);
        QCOMPARE(col(ds, "kol"), QString::fromLatin1(l.kol));
    }

    // Fourteen days of the rounded average above the booked stock: 14 x 6 / 7 - 82.
    qobject_cast<gui::TEditNumber *>(gui::memberChild(w, u"EdtDana"))->setData(Value(14));
    w->filter()->btnTrazi()->click();
    ds->goTop();
    QCOMPARE(col(ds, "kol"), u"-70"_qs);

    // A pack of no pieces makes the server refuse the run: the rows stay, the message is shown.
    QVERIFY(m_case.superExec(u"insert into artikli_pak (maska, sifra, pakovanje, jm, komada) values ('000001', '%1', "
                      "'KP', 'Pak', 0)"_qs.arg(m_piece)));
    m_modal.answer(1);
    w->filter()->btnTrazi()->click();
    QVERIFY2(m_modal.seen().last().text.contains(u"division by zero"_qs), qPrintable(m_modal.seen().last().text));
    QCOMPARE(ds->rowCount(), 2);
    QCOMPARE(scalar(u"select count(*) from trebovanje where dokid='001170000001'"_qs), u"2"_qs);
}

void tst_RobnoNabavka::requisitionMarksCopyAndCorrection()
{
    requisitionFixture();
    TRobTreb *w = requisition(kStore);
    QVERIFY(w);
    // The whole demo catalogue first, as the user sees it.
    w->filter()->btnTrazi()->click();
    QVERIFY(w->ds()->rowCount() > 3);
    w->show();
    QTest::qWait(50);
    saveScreenshot(w, u"trebovanje"_qs);
    codes(w->filter(), {m_packOrg, m_pieceOrg, m_idleOrg});
    w->filter()->btnTrazi()->click();
    TPgTable *ds = w->ds();
    QCOMPARE(ds->rowCount(), 3);
    // The marks as the server holds them, in the list's order (an item without a work row is
    // not marked).
    const auto marks = [ds] {
        QString out;
        for (int r = 1; r <= ds->rowCount(); ++r)
            out += scalar(
                u"select count(*) from trebovanje where dokid='001170000001' and sifra='%1' and sel"_qs
                    .arg(ds->cell(r, ds->colPos(u"id"_qs)).toDisplayString()));
        return out;
    };
    // Rows: the idle item (no proposal), the single pieces (7), the pack (0).
    ds->goTo(2);
    call(w, "BrwKey", {Value(32)});
    QCOMPARE(marks(), u"010"_qs);
    QCOMPARE(ds->recNo(), 2);
    call(w, "BrwKey", {Value(1)});
    QCOMPARE(marks(), u"111"_qs);
    call(w, "BrwKey", {Value(4)});
    QCOMPARE(marks(), u"000"_qs);
    call(w, "BrwKey", {Value(9)});
    QCOMPARE(marks(), u"111"_qs);
    ds->goTo(1);
    call(w, "BrwKey", {Value(32)});
    QCOMPARE(marks(), u"011"_qs);

    // The pack's quantity corrected to 3: written and marked; "Odustani" writes nothing.
    ds->goTo(3);
    const QString title = u"[%1] %2"_qs.arg(m_packOrg, col(ds, "naziv"));
    answerDialog(m_modal, {{u"numKol"_qs, u"3"_qs}}, true,
                 [title](modina2::TDialogEdit *dlg) { QCOMPARE(dlg->windowTitle(), title); });
    call(w, "BrwKey", {Value(65581)});
    QCOMPARE(scalar(u"select trebovano::float8 || ':' || sel from trebovanje where dokid='001170000001' and "
                    "sifra='%1'"_qs.arg(m_pack)),
             u"3:true"_qs);
    m_modal.act([](ModalRequest &r) {
        auto *dlg = qobject_cast<modina2::TDialogEdit *>(r.dialog.data());
        QVERIFY(dlg);
        dlg->setData(Value(u"numKol"_qs), Value(9));
        dlg->cancelButton()->click();
    });
    call(w, "Upd");
    QCOMPARE(scalar(u"select trebovano::float8 from trebovanje where dokid='001170000001' and sifra='%1'"_qs
                        .arg(m_pack)),
             u"3"_qs);

    // The marked rows in pieces: 7 single pieces, 3 packs of 12.
    QCOMPARE(run(w, "Kopiraj", {1}).value(0), u"Kopirano 2 stavki."_qs);
    const RowListRead read = readRowList(clipboardGet());
    QCOMPARE(read.kind, RowListRead::Ok);
    QCOMPARE(read.list.header.vd, u"RTR"_qs);
    QCOMPARE(read.list.header.vid, u"2"_qs);
    QCOMPARE(read.list.columns.join(u','), u"rbroj,id,sifra,barkod,naziv,kolicina"_qs);
    QCOMPARE(read.list.rows.size(), 2);
    QCOMPARE(read.list.rows[0].value(0), u"1"_qs);
    QCOMPARE(read.list.rows[0].value(1), m_piece);
    QCOMPARE(read.list.rows[0].value(5).toDouble(), 7.0);
    QCOMPARE(read.list.rows[1].value(0), u"2"_qs);
    QCOMPARE(read.list.rows[1].value(5).toDouble(), 36.0);

    // The report's rows read the work rows under the print's parameters.
    QCOMPARE(scalar(u"select count(*) from vd_report_link where vd='TREBOVANJE' and vid='0'"_qs), u"1"_qs);
}

// The print reads the work rows: before the report opens, the items with a proposal above 0
// get theirs (the single pieces, 7 up to the alarm level); a corrected row keeps its quantity;
// the pack (0) and the idle item (no proposal) get none.
void tst_RobnoNabavka::requisitionPrintReadsItsRows()
{
    requisitionFixture();
    TRobTreb *w = alarmRun();
    QVERIFY(w);
    TPgTable *ds = w->ds();
    QVERIFY(goItem(ds, m_pack));
    answerDialog(m_modal, {{u"numKol"_qs, u"2"_qs}}, true);
    call(w, "BrwKey", {Value(65581)});
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    call(w, "Report");
    QWidget *report = reportDialog(before);
    QVERIFY2(report, qPrintable(m_modal.seen().isEmpty() ? QString() : m_modal.seen().last().text));
    report->close();
    QCOMPARE(scalar(u"select string_agg(sifra || ':' || trebovano::float8 || ':' || sel, ',' order "
                    u"by trebovano) "
                    "from trebovanje where dokid='001170000001'"_qs),
             u"%1:2:true,%2:7:false"_qs.arg(m_pack, m_piece));
    w->close();
    QCoreApplication::processEvents();
}

void tst_RobnoNabavka::requisitionsOfTwoUsersApart()
{
    requisitionFixture();
    TRobTreb *admin = requisition(kStore);
    QVERIFY(admin);
    codes(admin->filter(), {m_packOrg, m_pieceOrg, m_idleOrg});
    admin->filter()->btnTrazi()->click();
    QCOMPARE(admin->ds()->rowCount(), 3);
    // Every row marked: each has its work row.
    call(admin, "BrwKey", {Value(1)});

    // Another user on the same object: his own rows, the administrator's unseen and untouched.
    QCOMPARE(TestSession::as(u"KOMERC"_qs), QString());
    TRobTreb *other = requisition(kStore);
    QVERIFY(other);
    QCOMPARE(other->dokId(), u"001170000002"_qs);
    QCOMPARE(other->ds()->rowCount(), 0);
    codes(other->filter(), {m_pieceOrg});
    other->filter()->btnTrazi()->click();
    QCOMPARE(other->ds()->rowCount(), 1);
    call(other, "BrwKey", {Value(1)});
    QCOMPARE(scalar(u"select count(*) from trebovanje"_qs), u"1"_qs);
    QVERIFY(exec(u"delete from trebovanje where dokid='001170000001'"_qs));
    other->close();
    QCoreApplication::processEvents();

    QCOMPARE(TestSession::as(u"ADMIN"_qs), QString());
    QCOMPARE(scalar(u"select count(*) from trebovanje where dokid='001170000001'"_qs), u"3"_qs);
    QCOMPARE(scalar(u"select count(*) from trebovanje where dokid='001170000002'"_qs), u"0"_qs);
    admin->close();
    QCoreApplication::processEvents();
    QCOMPARE(scalar(u"select count(*) from trebovanje"_qs), u"0"_qs);
}

void tst_RobnoNabavka::requisitionMarksAndKeyAcrossRuns_data()
{
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("refused");
    // Alone, the run empties the table; beside another user's row it deletes its own; a
    // refused run takes back both. Marks reach their rows by the id, which stays the key.
    QTest::newRow("alone") << false << false;
    QTest::newRow("beside another user's row") << true << false;
    QTest::newRow("alone, second run refused") << false << true;
    QTest::newRow("beside, second run refused") << true << true;
}

// Marks and corrections are written to the items' work rows by the row id and read back with
// the list; they last until the next run, which a refused run leaves as it was.
void tst_RobnoNabavka::requisitionMarksAndKeyAcrossRuns()
{
    QFETCH(bool, beside);
    QFETCH(bool, refused);
    requisitionFixture();
    const auto keys = [] {
        return scalar(
            u"select count(*) from pg_constraint where conrelid='root.trebovanje'::regclass "
            "and contype='p'"_qs);
    };
    if (beside)
        QVERIFY(m_case.superExec(
            u"insert into trebovanje (kid, dokid, sifra) values ('001', '001170000002', '%1')"_qs
                .arg(m_pack)));
    TRobTreb *w = alarmRun();
    QVERIFY(w);
    TPgTable *ds = w->ds();
    QCOMPARE(keys(), u"1"_qs);
    // Alarm 60 over stock 50 in packs of 12: 0 packs; alarm 10 over 3 single pieces: 7; the
    // idle item has no proposal (the cursor shows it as 0) and comes first.
    const auto order = [ds] {
        QStringList out;
        for (int r = 1; r <= ds->rowCount(); ++r) {
            ds->goTo(r);
            out << col(ds, "id") + u':' + col(ds, "kol") + u':' +
                       (ds->get(Value(u"sel"_qs)).logical() ? u"x"_qs : u""_qs);
        }
        return out.join(u' ');
    };
    QCOMPARE(order(), u"%1:0: %2:7: %3:0:"_qs.arg(m_idle, m_piece, m_pack));

    // The single pieces marked, the pack corrected to 8 packs (and so marked).
    QVERIFY(goItem(ds, m_piece));
    call(w, "BrwKey", {Value(32)});
    QVERIFY(goItem(ds, m_pack));
    answerDialog(m_modal, {{u"numKol"_qs, u"8"_qs}}, true);
    call(w, "BrwKey", {Value(65581)});

    // The stock moves after the run: the list read again computes the figures anew and keeps
    // the marks and the correction, ordered by the corrected quantity.
    QVERIFY(m_case.superExec(
        u"set session_replication_role = replica;"
        "update lager set knj_stanje=9 where kid='001' and magacin='001' and sifra='%1';"
        "set session_replication_role = origin;"_qs.arg(m_piece)));
    ds->refresh();
    QCOMPARE(order(), u"%1:0: %3:8:x %2:7:x"_qs.arg(m_idle, m_piece, m_pack));
    QVERIFY(goItem(ds, m_piece));
    QCOMPARE(ds->get(Value(u"stanje"_qs)).number(), 9.0);

    if (refused) {
        // A pack of no pieces for the single pieces: the server refuses, everything stays.
        QVERIFY(m_case.superExec(
            u"insert into artikli_pak (maska, sifra, pakovanje, jm, komada) values ('000001', "
            "'%1', 'KP', 'Pak', 0)"_qs.arg(m_piece)));
        m_modal.answer(1);
        const qsizetype seen = m_modal.seen().size();
        w->filter()->btnTrazi()->click();
        QCOMPARE(m_modal.seen().size(), seen + 1);
        QVERIFY(m_modal.seen().last().text.contains(u"division by zero"_qs));
        QCOMPARE(order(), u"%1:0: %3:8:x %2:7:x"_qs.arg(m_idle, m_piece, m_pack));
    } else {
        // Computed again from the stock now: 9 single pieces against the alarm 10 need 1; the
        // marks and the correction belonged to the last run.
        w->filter()->btnTrazi()->click();
        QCOMPARE(order(), u"%1:0: %2:1: %3:0:"_qs.arg(m_idle, m_piece, m_pack));
        QVERIFY(goItem(ds, m_piece));
        QCOMPARE(ds->get(Value(u"stanje"_qs)).number(), 9.0);
    }
    QCOMPARE(keys(), u"1"_qs);
    // A mark still reaches one row by its id.
    ds->goTo(1);
    call(w, "BrwKey", {Value(32)});
    QCOMPARE(
        scalar(
            u"select count(*) from trebovanje where dokid='001170000001' and sifra='%1' and sel"_qs
                .arg(m_idle)),
        u"1"_qs);
    // The marked and corrected items have work rows; a new run started them again.
    QCOMPARE(scalar(u"select count(*) from trebovanje where dokid='001170000001'"_qs),
             refused ? u"3"_qs : u"1"_qs);
    w->close();
    QCoreApplication::processEvents();
    const auto super = m_case.db->connectAsSuperuser();
    QVERIFY(super);
    const ExecOutcome left =
        super->exec(u"select count(*) from root.trebovanje where dokid='001170000002'"_qs, false);
    QVERIFY2(left.ok && left.result, qPrintable(left.message));
    QCOMPARE(left.result->cell(0, 0).text(), beside ? u"1"_qs : u"0"_qs);
    QVERIFY(m_case.superExec(u"delete from trebovanje;"_qs));
}

void tst_RobnoNabavka::requisitionRowsEmptiedWhenAllOwn_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QString>("left");
    // The administrator (user 01) of firm 001; rows as key:count, the keys left after the call.
    QTest::newRow("only the own rows") << "001170000001:3"
                                       << "001170000001"
                                       << "true"
                                       << "";
    QTest::newRow("another user's row beside them") << "001170000001:3,001170000002:1"
                                                    << "001170000001"
                                                    << "false"
                                                    << "001170000001:3,001170000002:1";
    QTest::newRow("the own rows of another object") << "001170000001:2,002170000001:1"
                                                    << "001170000001"
                                                    << "false"
                                                    << "001170000001:2,002170000001:1";
    QTest::newRow("another user's key asked for") << "001170000002:2"
                                                  << "001170000002"
                                                  << "false"
                                                  << "001170000002:2";
    QTest::newRow("nothing there") << ""
                                   << "001170000001"
                                   << "true"
                                   << "";
}

// The run's delete empties the table at once only when every row is the caller's own key.
void tst_RobnoNabavka::requisitionRowsEmptiedWhenAllOwn()
{
    QFETCH(QString, rows);
    QFETCH(QString, key);
    QFETCH(QString, emptied);
    QFETCH(QString, left);
    QString insert;
    for (const QString &part : rows.split(u',', Qt::SkipEmptyParts)) {
        const QStringList kv = part.split(u':');
        insert += u"insert into trebovanje (kid, dokid, sifra) select '001', '%1', "
                  "lpad(g::text, 6, '0') from generate_series(1, %2) g;"_qs.arg(kv[0], kv[1]);
    }
    QVERIFY(m_case.superExec(u"delete from trebovanje;"_qs + insert));
    QCOMPARE(scalar(u"select funkcije.trebovanje_isprazni('001', '%1')::text"_qs.arg(key)),
             emptied);
    // Every user's rows, as the superuser sees them.
    const auto super = m_case.db->connectAsSuperuser();
    QVERIFY(super);
    const ExecOutcome out =
        super->exec(u"select coalesce(string_agg(dokid || ':' || n, ',' order by dokid), '') "
                    "from (select dokid, count(*) as n from root.trebovanje group by dokid) k"_qs,
                    false);
    QVERIFY2(out.ok && out.result, qPrintable(out.message));
    QCOMPARE(out.result->cell(0, 0).text(), left);
    QVERIFY(m_case.superExec(u"delete from trebovanje;"_qs));
}

void tst_RobnoNabavka::attacksAreRefused()
{
    QVERIFY(m_case.superExec(u"insert into trebovanje (kid, dokid, sifra) values ('001', '001170000001', '000001')"_qs));
    const QString probe = rowsDigest(u"root.trebovanje"_qs);
    using A = ServerAttack;
    const int others = A::NoLogin | A::Komerc | A::Prodaja;
    const QList<ServerAttack> attacks = {
        {"another user's requisition read", others, A::Read,
         "select count(*) from trebovanje where dokid='001170000001'", "", "", ""},
        {"another user's requisition deleted", others, A::Write,
         "delete from trebovanje where dokid='001170000001'", probe, "",
         "select not exists (select 1 from trebovanje where dokid='001170000001')"},
        {"another user's requisition emptied", others, A::Write,
         "select funkcije.trebovanje_isprazni('001', '001170000001')", probe, "",
         "select not exists (select 1 from trebovanje where dokid='001170000001')"},
        {"a row written under another user's key", others, A::Write,
         "insert into trebovanje (kid, dokid, sifra) values ('001', '001170000001', '000002')",
         probe, "", "select exists (select 1 from trebovanje where sifra='000002')"},
        {"another firm's supplier terms written", A::NoLogin | A::Komerc, A::Write,
         "insert into cenovnik (kid, tip, vrsta, entitet, id, objekat, sifra, cena) values "
         "('002', 'U', 'F', 'P', '00001', '000', '000001', 1)",
         u"select count(*) from root.cenovnik where kid='002'"_qs, "",
         "select exists (select 1 from cenovnik where kid='002' and vrsta='F')"},
    };
    const QStringList faults = runServerAttacks(*m_case.db, attacks);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(tst_RobnoNabavka)
#include "tst_robnonabavka.moc"
