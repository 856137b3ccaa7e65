// The item inquiries as their openers use them: the register day of the demo shop with its
// hourly totals and receipt lines, the stock across objects with margins and footers and the
// card it opens, the properties per object written for one row and for all rows at once, and
// the norm links with their refusals.
#include "modules/robno/tests/robnotest.h"
#include "modules/robno/trobdoklista.h"
#include "modules/robno/trobfilter.h"
#include "modules/robno/trobinfo.h"
#include "modules/robno/trobkartica.h"
#include "modules/robno/trobosobine.h"
#include "modules/robno/trobosobineedit.h"
#include "modules/robno/trobrnal.h"

#include "db/testsupport/testdatabase.h"
#include "db/tpgtable.h"
#include "gui/gridmodel.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/tflatchart.h"
#include "platform/codeblock.h"
#include "platform/modalservice.h"

#include <QPushButton>

using namespace zpv;
using namespace zpv::test;
using namespace zpv::robno;

namespace {

const Input kJogurt = {{u"Maska"_qs, Value(u"000001"_qs)}, {u"Id"_qs, Value(u"000101"_qs)},
                       {u"Sifra"_qs, Value(u"100001"_qs)}, {u"Naziv"_qs, Value(u" Jogurt "_qs)}};

Input with(Input base, const QString &name, const Value &value)
{
    base.append({name, value});
    return base;
}

QString footer(TDsBrowse *grid, const QString &column)
{
    const int c = grid->model()->columnOf(column);
    return grid->model()->headerData(c, Qt::Horizontal, gui::GridModel::FooterRole).toString();
}

QString properties(const QString &magacin)
{
    return scalar(u"select concat_ws('|', minkol, optkol, maxkol, alarm, stt_ulaz, stt_izlaz, stt) from lager "
                  "where kid='001' and magacin='%1' and sifra='000101'"_qs.arg(magacin));
}

} // namespace

class tst_RobnoUpiti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void registerDay();
    void stockAcrossObjects();
    void propertiesOneAndAll();
    void normLinks();
    void filterPanel();

private:
    RobnoCase m_case;
    ScriptedModalService &m_modal = m_case.modal;
};

void tst_RobnoUpiti::init()
{
    m_case.start();
}

void tst_RobnoUpiti::cleanup()
{
    m_case.finish();
}

void tst_RobnoUpiti::registerDay()
{
    auto *day = robnoWindow<TRobDokLista>("TROBDOKLISTA", m_case.host.get(),
                                          with(with(kJogurt, u"Magacin"_qs, Value(u"002"_qs)), u"Datum"_qs,
                                               Value(QDate(2025, 3, 10))));
    QVERIFY(day);
    call(day, "Create");
    QCOMPARE(day->windowTitle(), u"[002:100001] Jogurt (Ponedeljak) 10.03.2025 - Kasa promet"_qs);
    // Ten receipts from 08:15, one an hour, two pieces each at 169.00.
    QCOMPARE(day->ds()->rowCount(), 10);
    QCOMPARE(day->hours().size(), 10);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(day->hours().at(i).hour, 9 + i);
        QCOMPARE(day->hours().at(i).kol, 2.0);
        QCOMPARE(day->hours().at(i).iznos, 338.0);
    }
    QCOMPARE(day->chart()->data().size(), 10);
    QCOMPARE(footer(day->brw(), u"kol"_qs), u"20.000"_qs);
    QCOMPARE(footer(day->brw(), u"iznos"_qs), u"3,380.00"_qs);
    // The first receipt is marked: its header in two lines, its lines on the item's.
    QVERIFY2(day->inf1().startsWith(u"Dokument:003.255.000101 Vreme:"_qs), qPrintable(day->inf1()));
    QVERIFY2(day->inf1().endsWith(u" Tip:S Kasir:ADMIN"_qs), qPrintable(day->inf1()));
    QCOMPARE(day->inf2(), u"Izn:577.70 Got:577.70 Cek:0.00 Kar:0.00 Ost:0.00"_qs);
    QCOMPARE(day->dsRac()->rowCount(), 2);
    QCOMPARE(day->dsRac()->recNo(), 1);
    QCOMPARE(footer(day->brwRac(), u"iznos"_qs), u"577.70"_qs);

    // The fifth receipt, paid by card, marked from the grid.
    goRow(day->brw(), 5);
    QCOMPARE(day->inf2(), u"Izn:497.80 Got:0.00 Cek:0.00 Kar:497.80 Ost:0.00"_qs);
    // Shown, the chart draws one bar per hour.
    day->show();
    QVERIFY(QTest::qWaitForWindowExposed(day));
    QCOMPARE(day->chart()->columns().size(), 10);
    saveScreenshot(day, u"kasa_promet"_qs);

    // The other item of the same receipts opens each receipt on its own line (the second).
    auto *other = robnoWindow<TRobDokLista>(
        "TROBDOKLISTA", m_case.host.get(),
        {{u"Maska"_qs, Value(u"000001"_qs)}, {u"Id"_qs, Value(u"000201"_qs)}, {u"Magacin"_qs, Value(u"002"_qs)},
         {u"Datum"_qs, Value(QDate(2025, 3, 10))}});
    call(other, "Create");
    QCOMPARE(other->dsRac()->recNo(), 2);
    QCOMPARE(footer(other->brw(), u"kol"_qs), u"22.000"_qs);

    // A day without receipts: empty grids, no bars, zero footers, empty lines.
    auto *empty = robnoWindow<TRobDokLista>("TROBDOKLISTA", m_case.host.get(),
                                            with(with(kJogurt, u"Magacin"_qs, Value(u"002"_qs)), u"Datum"_qs,
                                                 Value(QDate(2025, 4, 1))));
    call(empty, "Create");
    QCOMPARE(empty->ds()->rowCount(), 0);
    QCOMPARE(empty->chart()->data().size(), 0);
    QCOMPARE(footer(empty->brw(), u"kol"_qs), u"0.000"_qs);
    QCOMPARE(empty->inf1(), QString());
}

void tst_RobnoUpiti::stockAcrossObjects()
{
    // The shop (retail) and the warehouse hold the same prices: the margin is taken from the
    // price without VAT only in the shop.
    QVERIFY(zpv::test::execAsOwner(u"update lager set cena=120, nabavna=80 where kid='001' and sifra='000101' "
                 "and magacin in ('001', '002');"
                 "insert into lager (kid, magacin, sifra, stanje) values ('001', '001', '000101', 0) "
                 "on conflict do nothing;"
                 "update lager set cena=120, nabavna=80 where kid='001' and sifra='000101';"_qs));
    auto *info = robnoWindow<TRobInfo>("TROBINFO", m_case.host.get(),
                                       with(with(kJogurt, u"SttK"_qs, Value(true)), u"DatumOd"_qs,
                                            Value(QDate(2025, 1, 1))));
    QVERIFY(info);
    call(info, "Create");
    QCOMPARE(info->windowTitle(), u"[100001] Jogurt - Info stanja"_qs);
    QCOMPARE(info->brw()->view()->frozenColumns(), 5);
    TPgTable *ds = info->ds();
    QStringList objects;
    for (int r = 1; r <= ds->rowCount(); ++r)
        objects << ds->cell(r, ds->colPos(u"magacin"_qs)).text();
    QCOMPARE(objects, (QStringList{u"001"_qs, u"002"_qs}));
    ds->goTo(1);
    QCOMPARE(ds->get(Value(u"marizn"_qs)).number(), 40.0);
    QCOMPARE(ds->get(Value(u"marprc"_qs)).number(), 50.0);
    ds->goTo(2);
    QCOMPARE(ds->get(Value(u"marizn"_qs)).number(), 20.0);
    QCOMPARE(ds->get(Value(u"marprc"_qs)).number(), 25.0);
    const QString total = scalar(u"select to_char(sum(stanje), 'FM999,990.000') from lager "
                                 "where kid='001' and sifra='000101' and magacin in ('001', '002')"_qs);
    QCOMPARE(footer(info->brw(), u"stanje"_qs), total);
    QCOMPARE(footer(info->brw(), u"nabavna"_qs), QString());
    info->show();
    QVERIFY(QTest::qWaitForWindowExposed(info));
    saveScreenshot(info, u"info_stanja"_qs);

    // Choosing the shop's row opens its card with the opener's choices.
    TRobKartica *card = nullptr;
    info->ds()->goTo(2);
    call(info, "Kartica");
    for (auto *c : info->findChildren<TRobKartica *>())
        card = c;
    QVERIFY(card && card->isVisible());
    QVERIFY(card->windowTitle().startsWith(u"[Magacin:002 Id:000101 Sifra:100001] Jogurt - Robna kartica"_qs));
    QVERIFY(box(card, "ChkK")->isChecked() && !box(card, "ChkU")->isChecked());

    // An item without stock rows: an empty grid, zero footers, and no card.
    auto *none = robnoWindow<TRobInfo>("TROBINFO", m_case.host.get(),
                                       {{u"Maska"_qs, Value(u"000001"_qs)}, {u"Id"_qs, Value(u"999999"_qs)}});
    call(none, "Create");
    QCOMPARE(none->ds()->rowCount(), 0);
    QCOMPARE(footer(none->brw(), u"stanje"_qs), u"0.000"_qs);
    QVERIFY(!none->kartica());
}

void tst_RobnoUpiti::propertiesOneAndAll()
{
    QVERIFY(zpv::test::execAsOwner(u"insert into lager (kid, magacin, sifra) values ('001', '001', '000101') "
                 "on conflict do nothing"_qs));
    auto *w = robnoWindow<TRobOsobine>("TROBOSOBINE", m_case.host.get(), kJogurt);
    QVERIFY(w);
    call(w, "Create");
    QCOMPARE(w->windowTitle(), u"[100001] Jogurt - Osobine"_qs);
    QCOMPARE(w->brw()->view()->frozenColumns(), 1);
    QCOMPARE(w->ds()->rowCount(), 2);
    const auto edit = [this](const QList<double> &numbers, const QList<bool> &flags, const char *button) {
        m_modal.act([numbers, flags, button](ModalRequest &r) {
            auto *e = qobject_cast<TRobOsobineEdit *>(r.dialog.data());
            QVERIFY(e);
            const char *fields[] = {"EdtMin", "EdtOpt", "EdtMax", "EdtAlarm"};
            int i = 0;
            for (double n : numbers)
                qobject_cast<gui::TEditNumber *>(gui::memberChild(e, QString::fromLatin1(fields[i++])))
                    ->setData(Value(n));
            const char *checks[] = {"ChkUlaz", "ChkIzlaz", "ChkStatus"};
            i = 0;
            for (bool f : flags)
                box(e, checks[i++])->setChecked(f);
            qobject_cast<QPushButton *>(gui::memberChild(e, QString::fromLatin1(button)))->click();
        });
    };
    // "Primeni" on the second row: only that object changes, and the grid stays on it.
    const QString first = properties(u"001"_qs);
    w->ds()->goTo(2);
    edit({10, 5, 0, 3}, {true, false, true}, "BtnPrimeni");
    call(w, "Ispravka");
    QCOMPARE(properties(u"002"_qs), u"10.000|5.000|0.000|3.000|t|f|t"_qs);
    QCOMPARE(properties(u"001"_qs), first);
    QCOMPARE(w->ds()->recNo(), 2);
    QCOMPARE(w->ds()->get(Value(u"minkol"_qs)).number(), 10.0);

    // "Zatvori" writes nothing.
    edit({99, 99, 99, 99}, {false, false, false}, "BtnKraj");
    call(w, "Ispravka");
    QCOMPARE(properties(u"002"_qs), u"10.000|5.000|0.000|3.000|t|f|t"_qs);

    // "Primeni na sve": every listed object, at once; the grid stands on the first row.
    edit({1, 2, 3, 4}, {true, true, true}, "BtnPrimeniSve");
    call(w, "Ispravka");
    QCOMPARE(properties(u"001"_qs), u"1.000|2.000|3.000|4.000|t|t|t"_qs);
    QCOMPARE(properties(u"002"_qs), u"1.000|2.000|3.000|4.000|t|t|t"_qs);
    QCOMPARE(w->ds()->recNo(), 1);

    // A stock row another workstation deleted meanwhile: nothing is written to any object.
    QVERIFY(zpv::test::execAsOwner(u"delete from lager where kid='001' and magacin='001' and sifra='000101'"_qs));
    edit({7, 7, 7, 7}, {false, false, false}, "BtnPrimeniSve");
    m_modal.answer(1); // the box that says the row is gone
    call(w, "Ispravka");
    QCOMPARE(properties(u"002"_qs), u"1.000|2.000|3.000|4.000|t|t|t"_qs);
    QVERIFY(m_modal.seen().last().text.contains(u"Zapis više ne postoji."_qs));
}

void tst_RobnoUpiti::normLinks()
{
    auto *w = robnoWindow<TRobRNal>("TROBRNAL", m_case.host.get(), with(kJogurt, u"Magacin"_qs, Value(u"002"_qs)));
    QVERIFY(w);
    call(w, "Create");
    QCOMPARE(w->windowTitle(), u"[100001] Jogurt - Normativi"_qs);
    QCOMPARE(w->dsRnalog()->rowCount(), 2);
    QCOMPARE(w->dsOdabran()->rowCount(), 1);
    QCOMPARE(w->lstObj()->getData().text(), u"002"_qs);
    const QString links = u"select string_agg(norm_dokid || ':' || coalesce(norm_magacin, '-'), ',' "
                          "order by norm_dokid, norm_magacin) from normativ_link where kid='001' "
                          "and magacin='002' and sifra='000101'"_qs;

    // "Ne" changes nothing; "Da" links the first norm with the shop, and the link is current.
    w->dsRnalog()->goTo(1);
    m_modal.answer(1);
    call(w, "Add");
    QCOMPARE(scalar(links), u"005900000001:005"_qs);
    m_modal.answer(2);
    call(w, "Add");
    QCOMPARE(scalar(links), u"005900000001:002,005900000001:005"_qs);
    QCOMPARE(w->dsOdabran()->get(Value(u"objekat"_qs)).text(), u"002"_qs);

    // The same pair again is refused with the message; with another object it is a new link.
    m_modal.answer(2);
    m_modal.answer(1);
    call(w, "Add");
    QCOMPARE(m_modal.seen().last().text, u"Trazeni normativ vec prikljucen !"_qs);
    QCOMPARE(scalar(links), u"005900000001:002,005900000001:005"_qs);

    // The first link (the one the demo made) removed after the question.
    w->dsOdabran()->goTo(1);
    QCOMPARE(w->dsOdabran()->get(Value(u"objekat"_qs)).text(), u"005"_qs);
    m_modal.answer(2);
    call(w, "Del");
    QCOMPARE(scalar(links), u"005900000001:002"_qs);

    // A norm document deleted takes its links with it; the list is read again.
    w->dsRnalog()->goTo(1);
    m_modal.answer(2);
    call(w, "NormDel");
    QCOMPARE(w->dsRnalog()->rowCount(), 1);
    QCOMPARE(w->dsOdabran()->rowCount(), 0);
    QCOMPARE(scalar(links), QString());
    saveScreenshot(w, u"normativi"_qs);
}

// The panel as the stock list embeds it: its search action bound at Create, the lists loaded
// by the window, Enter in a text field searching, the stock box naming its state.
void tst_RobnoUpiti::filterPanel()
{
    auto *window = new gui::TDialog(m_case.host.get(), {}, QSize(950, 600));
    const Result<Value> cls = callByName(u"ROBNO"_qs, u"TROBFILTER"_qs, {});
    QVERIFY(cls.ok());
    const Value args[] = {objectValue(window), Value(), Value::list(Value(4), Value(420)),
                          Value::list(Value(932), Value(140)), Value(), Value(true)};
    const Value panel = zpv::callMethod(*cls, u"New", args);
    auto *f = dynamic_cast<TRobFilter *>(widgetOf(panel));
    QVERIFY(f);
    int searches = 0;
    f->bTrazi = makeBlock([&searches](std::span<const Value>) {
        ++searches;
        return Value();
    });
    zpv::callMethod(panel, u"Create");
    // A search action given after Create does not reach the button.
    f->bTrazi = makeBlock([](std::span<const Value>) { return Value(); });
    window->show();

    // Before the window loads the lists they give nothing; after, their first entries.
    QVERIFY(zpv::callMethod(member(panel, u"LstGrupa"), u"GetData").isNil());
    f->loadLists(u"002"_qs, u"000001"_qs);
    QVERIFY(!zpv::callMethod(member(panel, u"LstGrupa"), u"GetData").isNil());
    QCOMPARE(zpv::callMethod(member(panel, u"LstStanje"), u"GetData").text(), u"K"_qs);
    QCOMPARE(zpv::callMethod(member(panel, u"LstZalihaZnak"), u"GetData").text(), u">"_qs);
    QCOMPARE(zpv::callMethod(member(panel, u"LstZalihaVred"), u"GetData").text(), u"0"_qs);
    QCOMPARE(zpv::callMethod(member(panel, u"SttUlaz"), u"GetData").toInt(), 2);
    QCOMPARE(zpv::callMethod(member(panel, u"SttObj"), u"GetData").toInt(), 1);
    // Suppliers are the counterparts on the shop's goods lines; producers those of its catalogue.
    QCOMPARE(zpv::callMethod(member(panel, u"LstDobav"), u"GetData").text(),
             scalar(u"select p.sifra from partneri p where p.sifra in (select ent_sifra from rpromet "
                    "where kid='001' and magacin='002' and ent_klasa='P') order by p.naziv limit 1"_qs));

    // Enter in the name field searches, checked or not; the stock box names its state.
    auto *naziv = qobject_cast<QWidget *>(gui::memberChild(f, u"EdtNaziv"));
    naziv->setFocus();
    QTest::keyClick(naziv, Qt::Key_Return);
    QCOMPARE(searches, 1);
    f->btnTrazi()->click();
    QCOMPARE(searches, 2);
    QCheckBox *stanje = box(f, "ChkStanje");
    QCOMPARE(stanje->text(), u"Stanje potencijalno"_qs);
    stanje->setChecked(true);
    QCOMPARE(stanje->text(), u"Stanje striktno"_qs);
    f->setCounters(12, 0.25);
    QCOMPARE(labelText(f, "InfBs"), u"12"_qs);
}

QTEST_MAIN(tst_RobnoUpiti)
#include "tst_robnoupiti.moc"
