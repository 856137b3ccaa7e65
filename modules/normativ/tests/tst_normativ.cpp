// The norms window on the demo bakery, opened as its menu row opens it and driven from the
// keyboard: objects chosen, products searched, norm lines entered, corrected and deleted with
// their value checked against the stock prices; the norm line dialog's refusals; the norm
// report printed to PDF and read back; the technology tables' keys and cascades on the server.
#include "modules/normativ/normativedit.h"
#include "modules/normativ/tnorma.h"
#include "modules/normativ/ttehno.h"

#include "db/pgquery.h"
#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "gui2/tdialogedit.h"
#include "modules/sifarnik/recordeditor.h"
#include "modules/sifarnik/testsupport/codebooktest.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/testsupport/modaltest.h"
#include "platform/testsupport/outsideprogram.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace zpv;
using namespace zpv::test;
using zpv::normativ::TNorma;
using zpv::normativ::TTehno;

namespace {

QString id(const QString &orgsifra)
{
    return scalar(u"select sifra from artikli where maska='000001' and orgsifra='%1'"_qs.arg(orgsifra));
}

QStringList column(TPgTable *t, const QString &name)
{
    QStringList out;
    for (int row = 1; row <= t->rowCount(); ++row)
        out << t->cell(row, t->colPos(name)).toDisplayString().trimmed();
    return out;
}

// The value of a product's norm as the stock prices give it.
double normValue(const QString &product)
{
    return scalar(u"select coalesce(sum(round(n.norm_kol*l.cena, 6)), 0) from normativ n left join lager l "
                  "on l.kid=n.klijent and l.magacin=n.norm_magacin and l.sifra=n.norm_sifra "
                  "where n.klijent='001' and n.magacin='001' and n.sifra='%1'"_qs.arg(product))
        .toDouble();
}

QTreeWidgetItem *objectItem(TNorma *w, const QString &code)
{
    for (QTreeWidgetItemIterator it(w->tree()); *it; ++it)
        if ((*it)->text(0).startsWith(code + u' '))
            return *it;
    return nullptr;
}

// Types into the item row's code field and leaves it, as a user looks an item up.
void chooseItem(modina2::TDialogEdit *d, const QString &text)
{
    QWidget *sel = d->control(d->idByItem(Value(u"selArtikal"_qs)));
    auto *edit = sel->findChild<QLineEdit *>();
    QVERIFY(edit);
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
}

void activate(TNorma *w, QTreeWidgetItem *item)
{
    w->tree()->setFocus();
    w->tree()->setCurrentItem(item);
    QTest::keyClick(w->tree(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace

class tst_Normativ : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menuRowOpensOneWindowWithTheObjectTree();
    void productsSearched_data();
    void productsSearched();
    void normEnteredCorrectedDeleted();
    void failedWriteIsShown();
    void lineDialogRefusals();
    void normReportPrinted();
    void operationDialogFollowsTheUnit();
    void technologyListBuiltSearchedDeleted();
    void technologyKeysAndCascade();
    void screenshots();

private:
    TNorma *open();
    TNorma *openWithObject(const QString &code);

    TestDatabase m_db;
    BoxRecorder m_modal;
};

void tst_Normativ::initTestCase()
{
    QVERIFY2(m_db.open(), qPrintable(m_db.error()));
    QCOMPARE(TestSession::as(QStringLiteral("ADMIN")), QString());
}

void tst_Normativ::init()
{
    m_modal = BoxRecorder();
    setModalService(&m_modal);
}

void tst_Normativ::cleanup()
{
    finishCase(m_modal);
}

TNorma *tst_Normativ::open()
{
    const QString lib = scalar(u"select lib from meniji where sifra=3201"_qs);
    const QString fn = scalar(u"select interfejs from meniji where sifra=3201"_qs);
    return openByName<TNorma>(lib, fn, u"TNorma"_qs);
}

TNorma *tst_Normativ::openWithObject(const QString &code)
{
    TNorma *w = open();
    if (!w)
        return nullptr;
    QTreeWidgetItem *item = objectItem(w, code);
    if (!item)
        return nullptr;
    activate(w, item);
    return w;
}

void tst_Normativ::menuRowOpensOneWindowWithTheObjectTree()
{
    QCOMPARE(scalar(u"select naziv from meniji where sifra=3201"_qs), u"Normativi proizvoda"_qs);
    TNorma *w = open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), u"Normativi"_qs);
    QCOMPARE(w->products()->rowCount(), 0);
    QCOMPARE(w->lines()->rowCount(), 0);
    QCOMPARE(open(), w);
    QCOMPARE(openCount<TNorma>(u"TNorma"_qs), 1);

    // Retail, wholesale and plant objects; the maintenance object (kind 0) and the registers
    // never appear.
    QStringList groups;
    for (int i = 0; i < w->tree()->topLevelItemCount(); ++i)
        groups << w->tree()->topLevelItem(i)->text(0).trimmed();
    QCOMPARE(groups, (QStringList{u"MP Objekti"_qs, u"VP Objekti"_qs, u"PO Objekti"_qs}));
    QVERIFY(objectItem(w, u"005"_qs));
    QVERIFY(!objectItem(w, u"010"_qs));
    QVERIFY(!objectItem(w, u"003"_qs));

    // A group item chooses nothing.
    activate(w, w->tree()->topLevelItem(1));
    QCOMPARE(w->objectInfo()->text(), QString());
    QCOMPARE(w->products()->rowCount(), 0);

    activate(w, objectItem(w, u"001"_qs));
    QCOMPARE(w->objectInfo()->text(), u"001 Centralni magacin"_qs);
    QCOMPARE(member(member(objectValue(w, w), u"TMb"), u"Adresa").text().trimmed(), u"Industrijska 1"_qs);
    // Products only (types P and Z), in the order of their codes, priced from the stock.
    const QStringList codes = column(w->products(), u"sifra"_qs);
    QVERIFY(codes.contains(u"700001"_qs));
    QVERIFY(!codes.contains(u"710001"_qs));
    QCOMPARE(scalar(u"select count(*) from artikli where maska='000001' and tip in ('P','Z')"_qs),
             QString::number(codes.size()));
    QStringList sorted = codes;
    sorted.sort();
    QCOMPARE(codes, sorted);
    QVERIFY(clickRow(w->productGrid(), id(u"700001"_qs)));
    QCOMPARE(w->products()->get(Value(u"cena"_qs)).number(), 65.0);
    QCOMPARE(w->products()->get(Value(u"norm"_qs)).logical(), true);
}

void tst_Normativ::productsSearched_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("normed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("external code") << "700002" << false << QStringList{u"700002"_qs};
    QTest::newRow("part of the name, no accents") << "pogaca" << false << QStringList{u"700003"_qs};
    QTest::newRow("blanks around") << "  kifla  " << false << QStringList{u"700002"_qs};
    QTest::newRow("percent is a character") << "%" << false << QStringList{};
    QTest::newRow("quote") << "O'" << false << QStringList{};
    QTest::newRow("statement text") << "x'); delete from normativ; --" << false << QStringList{};
    QTest::newRow("normed only") << "" << true << QStringList{u"700001"_qs, u"700002"_qs, u"700003"_qs};
}

void tst_Normativ::productsSearched()
{
    QFETCH(QString, text);
    QFETCH(bool, normed);
    QFETCH(QStringList, found);
    TNorma *w = openWithObject(u"001"_qs);
    QVERIFY(w);
    // The tick acts only through the next search.
    const int all = w->products()->rowCount();
    w->normirani()->setChecked(normed);
    QCOMPARE(w->products()->rowCount(), all);
    w->searchField()->setFocus();
    w->searchField()->setData(Value(text));
    QTest::keyClick(w->searchField(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(column(w->products(), u"sifra"_qs), found);
    QCOMPARE(scalar(u"select count(*) from normativ where klijent='001'"_qs), u"10"_qs);
}

void tst_Normativ::normEnteredCorrectedDeleted()
{
    TNorma *w = openWithObject(u"001"_qs);
    QVERIFY(w);
    const QString hleb = id(u"700001"_qs), susam = id(u"710004"_qs);
    QVERIFY(clickRow(w->productGrid(), hleb));
    QCOMPARE(w->productInfo()->text(), u"Sifra:700001 Naziv:Hleb beli 500 g Jm:Kom"_qs);
    QCOMPARE(column(w->lines(), u"sifra"_qs), (QStringList{u"710001"_qs, u"710002"_qs, u"710003"_qs}));
    QCOMPARE(w->total(), qRound(normValue(hleb) * 100) / 100.0);
    QCOMPARE(w->total(), 0.35 * 58 + 0.01 * 420 + 0.006 * 35);
    gui::GridView *lines = w->lineGrid()->view();

    // Enter adds: the object preset, the item found by its code, the quantity typed.
    m_modal.act([](ModalRequest &r) {
        auto *d = editDialog(r);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Normativ - Unos"_qs);
        QCOMPARE(fieldText(d, u"qryMagacin"_qs), u"001 Centralni magacin"_qs);
        typeInto(d, {{u"qryMagacin"_qs, u"001"_qs}});
        chooseItem(d, u"710004"_qs);
        fillAndConfirm(d, {{u"numKol"_qs, u"0.0125"_qs}});
    });
    gridKey(lines, Qt::Key_Return);
    QCOMPARE(scalar(u"select norm_magacin||norm_sifra||norm_kol from normativ where klijent='001' and "
                    "magacin='001' and sifra='%1' and norm_sifra='%2'"_qs.arg(hleb, susam)),
             u"001" + susam + u"0.012500");
    QCOMPARE(w->lines()->rowCount(), 4);
    QCOMPARE(w->lines()->get(Value(u"sifra"_qs)).text().trimmed(), u"710004"_qs); // the new line is marked
    QCOMPARE(w->lines()->get(Value(u"iznos"_qs)).number(), 0.0125 * 640);
    QCOMPARE(w->total(), qRound(normValue(hleb) * 100) / 100.0);

    // Insert corrects the marked line: its stored values come up.
    answerDialog(m_modal, {{u"numKol"_qs, u"0.02"_qs}}, true, [susam](modina2::TDialogEdit *d) {
        QCOMPARE(d->windowTitle(), u"Normativ - Ispravka"_qs);
        QWidget *sel = d->control(d->idByItem(Value(u"selArtikal"_qs)));
        QCOMPARE(sel->findChild<QLineEdit *>()->text().trimmed(), u"ID:" + susam);
    });
    gridKey(lines, Qt::Key_Insert);
    QCOMPARE(scalar(u"select norm_kol from normativ where sifra='%1' and norm_sifra='%2'"_qs.arg(hleb, susam)),
             u"0.02"_qs);
    QCOMPARE(w->total(), qRound(normValue(hleb) * 100) / 100.0);

    // A cancelled correction changes nothing.
    m_modal.act([](ModalRequest &r) {
        auto *d = editDialog(r);
        QVERIFY(d);
        d->setData(Value(u"numKol"_qs), Value(9.0));
        d->cancelButton()->click();
    });
    gridKey(lines, Qt::Key_Insert);
    QCOMPARE(scalar(u"select norm_kol from normativ where sifra='%1' and norm_sifra='%2'"_qs.arg(hleb, susam)),
             u"0.02"_qs);

    // Delete asks; "Ne" keeps the line, "Da" deletes it.
    m_modal.answer(1);
    gridKey(lines, Qt::Key_Delete);
    QCOMPARE(w->lines()->rowCount(), 4);
    m_modal.answer(2);
    gridKey(lines, Qt::Key_Delete);
    QCOMPARE(m_modal.take().last(), u"Paznja|Obrisati artikal [710004] Susam ?"_qs);
    QCOMPARE(w->lines()->rowCount(), 3);
    QCOMPARE(scalar(u"select count(*) from normativ where sifra='%1'"_qs.arg(hleb)), u"3"_qs);

    // Shift+Delete takes all lines of the product at once and clears its mark.
    m_modal.answer(2);
    lines->setFocus();
    QTest::keyClick(lines, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(m_modal.take().last(), u"Paznja|Obrisati normativ za [700001] Hleb beli 500 g ?"_qs);
    QCOMPARE(scalar(u"select count(*) from normativ where sifra='%1'"_qs.arg(hleb)), u"0"_qs);
    QCOMPARE(w->lines()->rowCount(), 0);
    QCOMPARE(w->total(), 0.0);
    QCOMPARE(w->products()->get(Value(u"norm"_qs)).logical(), false);
    // Other products keep theirs.
    QCOMPARE(scalar(u"select count(*) from normativ where klijent='001'"_qs), u"7"_qs);

    // Nothing to act on: no question, no dialog.
    gridKey(lines, Qt::Key_Delete);
    gridKey(lines, Qt::Key_Insert);
    QVERIFY(m_modal.take().isEmpty());

    // The first line of a product sets its mark again.
    m_modal.act([](ModalRequest &r) {
        auto *d = editDialog(r);
        QVERIFY(d);
        typeInto(d, {{u"qryMagacin"_qs, u"001"_qs}});
        chooseItem(d, u"brasno"_qs);
        fillAndConfirm(d, {{u"numKol"_qs, u"0.4"_qs}});
    });
    gridKey(lines, Qt::Key_Return);
    QCOMPARE(w->products()->get(Value(u"norm"_qs)).logical(), true);
    QCOMPARE(w->total(), 0.4 * 58);
}

// A write the server refuses is reported and leaves the list as it was.
void tst_Normativ::failedWriteIsShown()
{
    TNorma *w = openWithObject(u"001"_qs);
    QVERIFY(w);
    QVERIFY(clickRow(w->productGrid(), id(u"700002"_qs)));
    const int before = w->lines()->rowCount();
    const double total = w->total();
    // A quantity beyond the column's range.
    m_modal.act([](ModalRequest &r) {
        auto *d = editDialog(r);
        QVERIFY(d);
        d->setData(Value(u"selArtikal"_qs), Value(u"ID:" + id(u"710001"_qs)));
        d->setData(Value(u"numKol"_qs), Value(1e12));
        QTest::keyClick(d->okButton(), Qt::Key_Return);
    });
    m_modal.answer(1); // the database layer's box
    m_modal.answer(1); // the window's
    gridKey(w->lineGrid()->view(), Qt::Key_Return);
    const QStringList boxes = m_modal.take();
    QVERIFY2(boxes.contains(u"Paznja|Neuspeo pokusaj unosa stavke Normativa."_qs), qPrintable(boxes.join(u'\n')));
    QCOMPARE(w->lines()->rowCount(), before);
    QCOMPARE(w->total(), total);
}

void tst_Normativ::lineDialogRefusals()
{
    // A correction without the product's object or code, and an unknown mode, show nothing.
    const Value noObject[] = {Value(), Value(), Value(u"U"_qs), Value(u""_qs), Value(u"000001"_qs),
                              Value(u"001"_qs), Value(u"000001"_qs)};
    QVERIFY(normativ::normLineDialog(noObject).isNil());
    const Value noProduct[] = {Value(), Value(), Value(u"U"_qs), Value(u"001"_qs), Value(u"  "_qs)};
    QVERIFY(normativ::normLineDialog(noProduct).isNil());
    const Value otherMode[] = {Value(), Value(), Value(u"X"_qs), Value(u"001"_qs), Value(u"000001"_qs)};
    QVERIFY(normativ::normLineDialog(otherMode).isNil());
    QCOMPARE(m_modal.seen().size(), 0);

    // Insert: the catalogue is bound once the object row is left; the result carries the
    // internal code without "ID:", the quantity rounded to six decimals.
    const QString brasno = id(u"710001"_qs);
    answerDialog(m_modal, {{u"qryMagacin"_qs, u"002"_qs}, {u"selArtikal"_qs, u"ID:" + brasno},
                           {u"numKol"_qs, u"1.2345678"_qs}});
    const Value insert[] = {Value(), Value(), Value(u"I"_qs), Value(u"001"_qs), Value(id(u"700002"_qs))};
    const Value rec = normativ::normLineDialog(insert);
    QVERIFY(!rec.isNil());
    QCOMPARE(member(rec, u"Norm_Magacin").text(), u"002"_qs);
    QCOMPARE(member(rec, u"Norm_Sifra").text(), brasno);
    QCOMPARE(member(rec, u"Norm_Kol").number(), 1.234568);
}

void tst_Normativ::normReportPrinted()
{
    TNorma *w = openWithObject(u"001"_qs);
    QVERIFY(w);
    QVERIFY(clickRow(w->productGrid(), id(u"700003"_qs)));
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    Value ignored;
    w->callMethod(u"NormPrnAll", {}, ignored);
    QWidget *report = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (!before.contains(t) && t->isVisible() && QByteArray(t->metaObject()->className()).endsWith("TReportDlg"))
            report = t;
    QVERIFY2(report, qPrintable(m_modal.take().join(u'\n')));
    const Value inp = member(objectValue(report, dynamic_cast<Dyn *>(report)), u"InpType");
    QCOMPARE(member(inp, u"Objekat").text(), u"001"_qs);
    QCOMPARE(member(inp, u"Sifra").text(), u"*"_qs);

    QTemporaryDir dir;
    const QString file = dir.filePath(u"normativ"_qs);
    m_modal.act([file](ModalRequest &r) {
        auto *fd = qobject_cast<QFileDialog *>(r.dialog.data());
        QVERIFY(fd);
        fd->selectFile(file);
        static_cast<QDialog *>(fd)->accept();
    });
    auto *pdf = report->findChild<QAction *>(u"PDF1"_qs);
    QVERIFY(pdf);
    pdf->trigger();
    const auto text = runProgram(u"pdftotext"_qs, {u"-layout"_qs, file + u".pdf"_qs, u"-"_qs});
    const QString printed = QString::fromUtf8(text.out);
    QVERIFY2(printed.contains(u"NORMATIVI PROIZVODA"_qs), qPrintable(printed));
    for (const char16_t *s : {u"Pogača domaća 1 kg", u"Kifla sa susamom", u"Ulje suncokretovo", u"0.050000"})
        QVERIFY2(printed.contains(QStringView(s)), qPrintable(printed));
    // The loaf of 1 kg: 0.7 kg flour, 20 g yeast, 12 g salt, 50 ml oil at the stock prices.
    const double pogaca = 0.7 * 58 + 0.02 * 420 + 0.012 * 35 + 0.05 * 190;
    QVERIFY2(printed.contains(QString::number(pogaca, 'f', 2)), qPrintable(printed));
    const double all = scalar(u"select sum(round(n.norm_kol*l.cena, 2)) from normativ n join lager l on "
                              "l.kid=n.klijent and l.magacin=n.norm_magacin and l.sifra=n.norm_sifra "
                              "where n.klijent='001' and n.magacin='001'"_qs).toDouble();
    QVERIFY2(printed.contains(QString::number(all, 'f', 2)), qPrintable(printed));
    report->close();
}

void tst_Normativ::technologyListBuiltSearchedDeleted()
{
    const QString lib = scalar(u"select lib from meniji where sifra=3202"_qs);
    const QString fn = scalar(u"select interfejs from meniji where sifra=3202"_qs);
    auto *w = openByName<TTehno>(lib, fn, u"TTehno"_qs);
    QVERIFY(w);
    QCOMPARE(openByName<TTehno>(lib, fn, u"TTehno"_qs), w);
    QCOMPARE(openCount<TTehno>(u"TTehno"_qs), 1);
    // Plants only.
    QCOMPARE(w->tree()->topLevelItemCount(), 1);
    QCOMPARE(w->tree()->topLevelItem(0)->text(0).trimmed(), u"005 Pogon Zemun"_qs);
    w->tree()->setFocus();
    w->tree()->setCurrentItem(w->tree()->topLevelItem(0));
    QTest::keyClick(w->tree(), Qt::Key_Return);
    QCOMPARE(w->plantInfo()->text(), u"005 Pogon Zemun"_qs);
    TPgTable *lists = w->cursor(TTehno::Lists);
    TPgTable *ops = w->cursor(TTehno::Operations);
    QCOMPARE(lists->rowCount(), 0); // the lists come with a search

    const auto search = [w](const QString &text) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->searchField()->setFocus();
        w->searchField()->setData(Value(text));
        QTest::keyClick(w->searchField(), Qt::Key_Return);
        // Leaving the field searches again: the focus goes on to the lists now.
        QCoreApplication::processEvents();
        w->grid(TTehno::Lists)->view()->setFocus();
        QTRY_VERIFY(w->grid(TTehno::Lists)->view()->hasFocus());
    };
    search(QString());
    QCOMPARE(column(lists, u"broj"_qs), QStringList{u"000001"_qs});
    QVERIFY(clickRow(w->grid(TTehno::Lists), u"000001"_qs));
    QCOMPARE(w->listInfo()->text(), u"Tehnoloska lista: 000001 Hleb beli 500 g"_qs);
    // By level, then by order within the level.
    QCOMPARE(column(ops, u"id"_qs), (QStringList{u"0001"_qs, u"0002"_qs, u"0003"_qs}));
    QVERIFY(clickRow(w->grid(TTehno::Operations), u"0001"_qs));
    QCOMPARE(w->cursor(TTehno::Inputs)->rowCount(), 3);
    QCOMPARE(w->cursor(TTehno::Outputs)->rowCount(), 0);

    // A new list: its number comes from the server.
    m_modal.act([](ModalRequest &r) {
        auto *d = editDialog(r);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Tehnoloska lista - Unos"_qs);
        typeInto(d, {{u"strNaziv"_qs, u"Kifle"_qs}});
        chooseItem(d, u"700002"_qs);
        fillAndConfirm(d, {{u"strInfo"_qs, u"Mesiti i peci"_qs}});
    });
    gridKey(w->grid(TTehno::Lists)->view(), Qt::Key_Return);
    QCOMPARE(scalar(u"select broj||naziv||sifra from tehn where klijent='001' and objekat='005' and broj<>'000001'"_qs),
             u"000002Kifle" + id(u"700002"_qs));
    QVERIFY(clickRow(w->grid(TTehno::Lists), u"000002"_qs));
    QCOMPARE(ops->rowCount(), 0);

    // Two operations, entered out of their order.
    for (const auto &[nivo, info] : {std::pair{u"2"_qs, u"Pecenje"_qs}, std::pair{u"1"_qs, u"Mesenje"_qs}}) {
        answerDialog(m_modal, {{u"numNivo"_qs, nivo}, {u"numPoredak"_qs, u"1"_qs}, {u"strInfo"_qs, info}});
        gridKey(w->grid(TTehno::Operations)->view(), Qt::Key_Return);
    }
    QCOMPARE(scalar(u"select string_agg(id||':'||nivo||':'||vreme, ',' order by id) from tehn_op where broj='000002'"_qs),
             u"0001:2:00:00:00,0002:1:00:00:00"_qs);
    // A new operation stands last until the list is marked again.
    QCOMPARE(column(ops, u"id"_qs), (QStringList{u"0001"_qs, u"0002"_qs}));
    QVERIFY(clickRow(w->grid(TTehno::Lists), u"000001"_qs));
    QVERIFY(clickRow(w->grid(TTehno::Lists), u"000002"_qs));
    QCOMPARE(column(ops, u"id"_qs), (QStringList{u"0002"_qs, u"0001"_qs}));
    QVERIFY(clickRow(w->grid(TTehno::Operations), u"0002"_qs));

    // An input and an output of the mixing.
    m_modal.act([](ModalRequest &r) {
        auto *d = editDialog(r);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Ulazne komponente - Unos"_qs);
        chooseItem(d, u"brasno"_qs);
        fillAndConfirm(d, {{u"numKol"_qs, u"6"_qs}});
    });
    gridKey(w->grid(TTehno::Inputs)->view(), Qt::Key_Return);
    m_modal.act([](ModalRequest &r) {
        auto *d = editDialog(r);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Izlazne komponente - Unos"_qs);
        chooseItem(d, u"700002"_qs);
        fillAndConfirm(d, {{u"numKom"_qs, u"100"_qs}});
    });
    gridKey(w->grid(TTehno::Outputs)->view(), Qt::Key_Return);
    QCOMPARE(scalar(u"select string_agg(id||tip||sifra||':'||kom||':'||kol, ',' order by tip desc) from tehn_op_ui "
                    "where broj='000002'"_qs),
             u"0002U" + id(u"710001"_qs) + u":0:6.000,0002I" + id(u"700002"_qs) + u":100:0.000");
    QCOMPARE(column(w->cursor(TTehno::Inputs), u"sifra"_qs), QStringList{u"710001"_qs});
    QCOMPARE(column(w->cursor(TTehno::Outputs), u"sifra"_qs), QStringList{u"700002"_qs});

    // Searches: number, list or product name regardless of case, the product's code.
    search(u"000001"_qs);
    QCOMPARE(column(lists, u"broj"_qs), QStringList{u"000001"_qs});
    search(u"KIFLA"_qs);
    QCOMPARE(column(lists, u"broj"_qs), QStringList{u"000002"_qs});
    search(u"700001"_qs);
    QCOMPARE(column(lists, u"broj"_qs), QStringList{u"000001"_qs});
    search(u"O'"_qs);
    QCOMPARE(lists->rowCount(), 0);
    search(u"%"_qs);
    QCOMPARE(lists->rowCount(), 0);

    // Deleting the list takes its operations and their components with it.
    search(QString());
    QVERIFY(clickRow(w->grid(TTehno::Lists), u"000002"_qs));
    QVERIFY(w->grid(TTehno::Lists)->view()->hasFocus());
    m_modal.answer(2);
    gridKey(w->grid(TTehno::Lists)->view(), Qt::Key_Delete);
    QCOMPARE(m_modal.take().last(), u"Paznja|Obrisati tehnolosku listu [000002] Kifle ?"_qs);
    QCOMPARE(scalar(u"select count(*) from tehn where broj='000002'"_qs), u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from tehn_op where broj='000002'"_qs), u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from tehn_op_ui where broj='000002'"_qs), u"0"_qs);
    QCOMPARE(column(lists, u"broj"_qs), QStringList{u"000001"_qs});
    saveScreenshot(w, u"tehnologija"_qs);
}

void tst_Normativ::technologyKeysAndCascade()
{
    // New lists and operations are numbered by the server.
    QVERIFY(exec(u"insert into tehn (klijent, objekat, broj, naziv) values "
                 "('001', '005', '', 'Kifla')"_qs));
    QCOMPARE(scalar(u"select max(broj) from tehn where klijent='001' and objekat='005'"_qs), u"000002"_qs);
    QVERIFY(exec(u"insert into tehn_op (klijent, objekat, broj, id, operacija) values "
                 "('001', '005', '000002', '', 'MES'), ('001', '005', '000002', '', 'PEC')"_qs));
    QCOMPARE(scalar(u"select string_agg(id, ',' order by id) from tehn_op where broj='000002'"_qs),
             u"0001,0002"_qs);
    QVERIFY(exec(u"insert into tehn_op_ui (klijent, objekat, broj, id, tip, sifra, kol) values "
                 "('001', '005', '000002', '0001', 'U', '%1', 6)"_qs.arg(id(u"710001"_qs))));
    // An input of an operation that does not exist is refused.
    QVERIFY(!refused(u"insert into tehn_op_ui (klijent, objekat, broj, id, tip, sifra) values "
                     "('001', '005', '000002', '0009', 'U', '000001')"_qs)
                 .isEmpty());
    // Deleting a list takes its operations and their inputs and outputs with it.
    QVERIFY(exec(u"delete from tehn where klijent='001' and objekat='005' and broj='000001'"_qs));
    QCOMPARE(scalar(u"select count(*) from tehn_op where broj='000001'"_qs), u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from tehn_op_ui where broj='000001'"_qs), u"0"_qs);
    QCOMPARE(scalar(u"select count(*) from tehn_op_ui where broj='000002'"_qs), u"1"_qs);
}

// The demo list's first operation corrected: leaving the work-unit row for another unit offers
// that unit's first department and empties the operation, so the mixing of the bakery is not
// saved in the packing unit; the three drop-downs stand as wide as the widest control.
void tst_Normativ::operationDialogFollowsTheUnit()
{
    // The demo plant (005, production unit 050) has the work units 051 Pekara (departments 052
    // Mešaona: MES, NAR; 053 Peć: PEC) and 055 Pakovanje (056 Pakirnica: ETK, PAK); the demo
    // list's first operation is the mixing in 052.
    QCOMPARE(
        scalar(
            u"select string_agg(sifra, ' ' order by sifra) from oj where entitet='I' and id='001' "
            "and tip='RJ' and nadredjena=(select oj from magacini where klijent='001' and sifra='005')"_qs),
        u"051 055"_qs);
    QString opened, rj, od, op;
    QList<int> widths;
    int widest = 0;
    m_modal.act([&](ModalRequest &r) {
        auto *d = editDialog(r);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Tehnoloski postupak - Ispravka"_qs);
        const auto code = [d](const char *name) {
            const Value c = sifarnik::chosenCode(d->valueOf(d->idByItem(Value(QString::fromLatin1(name)))));
            return c.isNil() ? QString() : c.toDisplayString().trimmed();
        };
        opened = code("qryRj") + u'/' + code("qryOdeljenje") + u'/' + code("qryOperacija");
        for (const char *name : {"qryRj", "qryOdeljenje", "qryOperacija", "timVreme", "numNivo", "numPoredak", "strInfo"})
            widest = std::max(widest, d->control(d->idByItem(Value(QString::fromLatin1(name))))->width());
        for (const char *name : {"qryRj", "qryOdeljenje", "qryOperacija"})
            widths << d->control(d->idByItem(Value(QString::fromLatin1(name))))->width();
        typeInto(d, {{u"qryRj"_qs, u"055"_qs}});
        rj = code("qryRj");
        od = code("qryOdeljenje");
        op = code("qryOperacija");
        fillAndConfirm(d, {});
    });
    const Value args[] = {Value(), Value(), Value(u"U"_qs), Value(u"005"_qs), Value(u"000001"_qs), Value(u"0001"_qs)};
    const Result<Value> rec = callByName(u"NORMATIV"_qs, u"TEHNOPEDIT"_qs, args);
    QVERIFY2(rec.ok(), qPrintable(rec.ok() ? QString() : rec.error().message));
    QCOMPARE(opened, u"051/052/MES"_qs);
    QCOMPARE(rj + u'/' + od + u'/' + op, u"055/056/"_qs);
    QCOMPARE(widths, (QList<int>{widest, widest, widest}));
    QCOMPARE(member(*rec, u"Rj").toDisplayString().trimmed(), u"055"_qs);
    QCOMPARE(member(*rec, u"Odeljenje").toDisplayString().trimmed(), u"056"_qs);
    // Confirming leaves the department row: its first operation by code, never the mixing.
    const Value oper = member(*rec, u"Operacija");
    QCOMPARE(oper.isNil() ? QString() : oper.toDisplayString().trimmed(), u"ETK"_qs);
}

void tst_Normativ::screenshots()
{
    TNorma *w = openWithObject(u"001"_qs);
    QVERIFY(w);
    QVERIFY(clickRow(w->productGrid(), id(u"700003"_qs)));
    saveScreenshot(w, u"normativi"_qs);
}

QTEST_MAIN(tst_Normativ)
#include "tst_normativ.moc"
