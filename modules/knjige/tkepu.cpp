#include "modules/knjige/tkepu.h"

#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui/tdslistbox.h"
#include "modules/knjige/knjigesql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/recordeditor.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"

#include <QGroupBox>
#include <QLabel>

namespace zpv::knjige {

using namespace sifarnik;

namespace {

const QString kNumber = QStringLiteral("999,999,999.99");

} // namespace

TKepu::TKepu(QWidget *owner, QPoint lowerLeft, QSize outer)
    : KnjigaWindow(owner, lowerLeft, outer, QStringLiteral("TKepu"), QStringLiteral("KEPU - Knjiga"),
                   true)
{
    setMethods({{u"Init", [](auto) {}},
                {u"OnFormLoad", [this](auto) { onFormLoad(); }},
                {u"Primeni", [this](std::span<const Value> a) { primeni(arg(a, 0).toInt()); }},
                {u"Upd", [this](auto) { upd(); }},
                {u"Del", [this](auto) { del(); }},
                {u"Odaberi", [this](auto) { odaberi(); }},
                {u"Report", [this](auto) { report(); }}});
    const int top = height();
    auto *grp = gui::named(new QGroupBox(u"Filter"_qs, this), "Grp");
    grp->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(grp, {4, top - 56}, {800, 52});
    gui::named(label(grp, u"Objekat"_qs, {6, 10}, {50, 20}), "LblObjekat");
    m_lstObjekat = listBox(grp, "LstObjekat", sql::shopObjects, {60, 10}, {220, 20}, "8.MS Sans Serif");
    gui::named(label(grp, u"Tip"_qs, {286, 10}, {30, 20}), "LblTip");
    m_lstTip = listBox(grp, "LstTip", sql::itemTypes, {320, 10}, {170, 20}, "8.Courier New");
    m_lstTip->setMember(u"Klijent", Value());
    gui::named(label(grp, u"Od"_qs, {494, 10}, {24, 20}), "LblOd");
    m_edtOd = dateField(grp, "EdtOd", {520, 10});
    gui::named(label(grp, u"Do"_qs, {622, 10}, {24, 20}), "LblDo");
    m_edtDo = dateField(grp, "EdtDo", {648, 10});
    icon(grp, "IcoTrazi", 653, {756, 4}, [this] { primeni(); });
    auto *upd = icon(this, "IcoUpd", 702, {820, top - 46}, [this] { this->upd(); });
    auto *del = icon(this, "IcoDel", 703, {860, top - 46}, [this] { this->del(); });
    auto *prn = icon(this, "IcoStampa", 652, {900, top - 46}, [this] { report(); });

    const QDate today = QDate::currentDate();
    m_qry = newQuery(sql::kepuBook, {{u"Klijent"_qs, Value(currentFirm())}, {u"Objekat"_qs, Value(u""_qs)},
                                     {u"Tip"_qs, Value(u""_qs)}, {u"DatumOd"_qs, Value(today)},
                                     {u"DatumDo"_qs, Value(today)}});
    m_ds = newCursor(m_qry, u"kepu"_qs);
    m_brw = grid("Brw", m_ds, u"RED"_qs,
                 {u"datum"_qs, u"dokid"_qs, u"naziv"_qs, u"zaduzenje"_qs, u"razduzenje"_qs,
                  u"stanje"_qs, u"uplata"_qs, u"partner"_qs, u"racun"_qs},
                 {u""_qs, 12, 20, kNumber, kNumber, kNumber, kNumber, 20, 20}, {4, 4},
                 {width() - 8, top - 64});
    m_brw->itemSelected = block([this](auto) { odaberi(); });
    m_brw->create();
    m_brw->setLeftFrozen({1, 2, 3});
    listMembers(u""_qs, m_qry, m_ds);
    anchor(grp, "XF", "YR", "XF", "YF");
    anchor(upd, "XR", "YR", "XF", "YF");
    anchor(del, "XR", "YR", "XF", "YF");
    anchor(prn, "XR", "YR", "XF", "YF");
    anchor(m_brw, "XF", "YF", "XR", "YR");
    onFormLoad();
}

TKepu::~TKepu() = default;

bool TKepu::getMember(QStringView name, Value &out) const
{
    const std::pair<QStringView, double> totals[] = {{u"nZad", m_zad}, {u"nRaz", m_raz}, {u"nUpl", m_upl}};
    for (const auto &[member, amount] : totals) {
        if (sameName(name, member)) {
            out = Value(amount);
            return true;
        }
    }
    return KnjigaWindow::getMember(name, out);
}

void TKepu::onFormLoad()
{
    // The book of a shop: the firm's first retail object, else the list's first entry.
    Value shop;
    if (const auto pg = defaultConnection()) {
        const auto r = pg->query(
            QStringLiteral("select sifra from mbroj($1) where tip='M' and vid='1' limit 1;"),
            {currentFirm()});
        if (r.ok() && *r && (*r)->rows() > 0)
            shop = (*r)->cell(0, 0);
    }
    m_lstObjekat->setData(shop);
    m_lstTip->setData(Value(u"R"_qs));
    const QDate end = periodEnd();
    m_edtDo->setData(Value(end));
    m_edtOd->setData(Value(periodStart(end)));
    primeni();
    anchoring();
}

void TKepu::primeni(int row)
{
    // Nothing chosen in a list still runs the book, over no rows.
    const auto chosen = [](TDsListBox *list) {
        const Value v = list->getData();
        return v.isNil() ? Value(u""_qs) : v;
    };
    setQueryParam(m_qry, u"Objekat", chosen(m_lstObjekat));
    setQueryParam(m_qry, u"Tip", chosen(m_lstTip));
    setQueryParam(m_qry, u"DatumOd", m_edtOd->getData());
    setQueryParam(m_qry, u"DatumDo", m_edtDo->getData());
    m_ds->refresh();
    MoneyTotal tZad, tRaz, tUpl;
    const int zad = m_ds->colPos(u"zaduzenje"_qs);
    const int raz = m_ds->colPos(u"razduzenje"_qs);
    const int upl = m_ds->colPos(u"uplata"_qs);
    const int stanje = m_ds->colPos(u"stanje"_qs);
    for (int r = 1; r <= m_ds->rowCount(); ++r) {
        tZad.add(m_ds->cell(r, zad).number());
        tRaz.add(m_ds->cell(r, raz).number());
        tUpl.add(m_ds->cell(r, upl).number());
        m_ds->setCell(r, stanje, Value(fromMinorUnits(tZad.cents() - tRaz.cents())));
    }
    m_zad = tZad.value();
    m_raz = tRaz.value();
    m_upl = tUpl.value();
    if (row > 0)
        m_ds->goTo(row);
    else
        m_ds->goBottom();
    m_brw->refreshAll();
    m_brw->setCaption(u"F"_qs, u"datum"_qs, Value(u"Svega:"_qs));
    m_brw->setCaption(u"F"_qs, u"naziv"_qs,
                      Value(u"Sa danom:" + queryParam(m_qry, u"DatumDo").date().toString(u"dd.MM.yyyy")));
    m_brw->setCaption(u"F"_qs, u"zaduzenje"_qs, Value(m_zad));
    m_brw->setCaption(u"F"_qs, u"razduzenje"_qs, Value(m_raz));
    m_brw->setCaption(u"F"_qs, u"stanje"_qs, Value(fromMinorUnits(tZad.cents() - tRaz.cents())));
    m_brw->setCaption(u"F"_qs, u"uplata"_qs, Value(m_upl));
    m_brw->setFocus();
}

// The three amounts of a book row (never the previous turnover), written by the row's oid.
void TKepu::upd()
{
    if (m_ds->rowCount() == 0 || m_ds->get(Value(u"oid"_qs)).number() <= 0)
        return;
    const auto field = [this](const QString &name, const QString &caption, const QString &column) {
        EditField f = textField(name, caption, 0, kNumber);
        f.insertValue = m_ds->get(Value(column));
        return f;
    };
    RecordSpec spec;
    spec.titleInsert = spec.titleCorrect = QStringLiteral("Ispravka iznosa");
    spec.fields = {field(u"numZad"_qs, u"Zaduzenje"_qs, u"zaduzenje"_qs),
                   field(u"numRaz"_qs, u"Razduzenje"_qs, u"razduzenje"_qs),
                   field(u"numUpl"_qs, u"Uplata"_qs, u"uplata"_qs)};
    const Value record = editRecord(spec, EditMode::Correct, {}, {}, desktop(), this);
    if (record.isNil())
        return;
    const int row = m_ds->recNo();
    const Value names = Value::list(u"zaduzenje"_qs, u"razduzenje"_qs, u"uplata"_qs);
    const Value values = Value::list(Value(member(record, u"Zad").number()),
                                     Value(member(record, u"Raz").number()),
                                     Value(member(record, u"Upl").number()));
    if (m_ds->update(names, values))
        primeni(row);
}

// The question names the one book row that goes: its document, date and amounts.
void TKepu::del()
{
    if (m_ds->rowCount() == 0 || m_ds->get(Value(u"oid"_qs)).number() <= 0)
        return;
    const QString text = u"Obrisati red knjige za dokument " + m_ds->get(Value(u"dokid"_qs)).text().trimmed() +
                         u" od " + m_ds->get(Value(u"datum"_qs)).date().toString(u"dd.MM.yyyy") +
                         u" (zaduzenje " + QString::number(m_ds->get(Value(u"zaduzenje"_qs)).number(), 'f', 2) +
                         u", razduzenje " + QString::number(m_ds->get(Value(u"razduzenje"_qs)).number(), 'f', 2) +
                         u") ?";
    if (!gui::ask(text, u"Paznja"_qs, this))
        return;
    const int row = m_ds->recNo();
    if (m_ds->remove())
        primeni(row);
}

void TKepu::odaberi()
{
    if (m_ds->rowCount() > 0)
        openDocument(m_ds->get(Value(u"dokid"_qs)));
}

// The filter of the last search, the dates as year-month-day text.
void TKepu::report()
{
    KnjigaWindow::report(u"KEPU"_qs, u"0"_qs,
                         makeRecord({{u"Objekat"_qs, queryParam(m_qry, u"Objekat")},
                                     {u"Tip"_qs, queryParam(m_qry, u"Tip")},
                                     {u"DatumOd"_qs, Value(queryParam(m_qry, u"DatumOd").date().toString(u"yyyy-MM-dd"))},
                                     {u"DatumDo"_qs, Value(queryParam(m_qry, u"DatumDo").date().toString(u"yyyy-MM-dd"))}}));
}

} // namespace zpv::knjige
