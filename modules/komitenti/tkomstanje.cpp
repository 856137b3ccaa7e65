#include "modules/komitenti/tkomstanje.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/button.h"
#include "gui/controlsupport.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tarlistbox.h"
#include "gui/tdatepicker.h"
#include "gui/tdsbrowse.h"
#include "modules/komitenti/komitentisql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyncall.h"
#include "platform/functionregistry.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"
#include "modules/sifarnik/yeardate.h"

#include <QDate>
#include <QPushButton>

namespace zpv::komitenti {

using namespace sifarnik;

namespace {

// The date columns a period may apply to, as the list offers them; the chosen one goes into
// the statement as a column name, so nothing else ever does.
const std::pair<const char16_t *, const char16_t *> kDateColumns[] = {
    {u"Datum dokumenta", u"rac_datum"}, {u"Datum valute", u"rac_valuta"}, {u"Datum knjiženja", u"datum"}};

QString knownDateColumn(const Value &v)
{
    for (const auto &[caption, column] : kDateColumns)
        if (v.text() == QStringView(column))
            return QString::fromUtf16(column);
    return u"rac_datum"_qs;
}

} // namespace

TKomStanje::TKomStanje(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_inpParam(TType::newObject())
{
    setClassName(u"TKomStanje"_qs);
    setTitle(u"Promet"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(false, false);
    setMinimumSize(size());
    const int year = sysMember(u"SysApp", u"Godina").toDisplayString().trimmed().toInt();
    // The firm is the one of the moment the window is made; "*" stands until the form load.
    m_qry = newQuery(sql::turnover, {{"Klijent", Value(currentFirm())},
                                     {"Entitet", Value(u"K"_qs)},
                                     {"Sifra", Value(u"*"_qs)},
                                     {"Polje", Value(u"rac_datum"_qs)},
                                     {"DatumOd", Value(QDate(year > 0 ? year : sifarnik::dayInYear().year(), 1, 1))},
                                     {"DatumDo", Value(sifarnik::dayInYear())}});
}

TKomStanje::~TKomStanje() = default;

void TKomStanje::setCustomer(const QString &code, const QString &name)
{
    TType::from(m_inpParam)->set(u"Sifra", Value(code));
    TType::from(m_inpParam)->set(u"Naziv", Value(name));
}

void TKomStanje::create()
{
    if (m_created)
        return;
    m_created = true;
    m_ds = newCursor(m_qry);
    const Value amount(u"9,999,999,999.99"_qs);
    m_brw = gui::named(newGrid(this, m_ds,
                               {u"GRAY"_qs, {u"sifra"_qs, u"naziv"_qs, u"dug"_qs, u"pot"_qs, u"saldo"_qs},
                                {5, 30, amount, amount, amount}},
                               {4, 4}, {714, 200}),
                       "Brw");
    m_brw->footter = true;
    m_brw->itemSelected = block([this](std::span<const Value>) { kartica(); });
    m_brw->create();
    m_brw->setMember(u"hScroll", Value(false));

    auto *grp = gui::named(new gui::TBoxRaised(this, {4, 208}, {556, 36}), "Grp");
    const LabelLook look{"8.MS Sans Serif Bold", 15, -1, Qt::AlignRight | Qt::AlignVCenter};
    gui::named(newLabel(grp, u"Period"_qs, {4, 8}, {60, 20}, look), "LblPeriod");
    m_od = gui::named(new gui::TDatePicker(grp, {68, 8}, {80, 20}), "EdtDatumOd");
    m_od->create();
    m_do = gui::named(new gui::TDatePicker(grp, {152, 8}, {80, 20}), "EdtDatumDo");
    m_do->create();
    gui::named(newLabel(grp, u"Datum pregleda"_qs, {240, 8}, {100, 20}, look), "LblPregled");
    m_pregled = gui::named(new gui::TArListBox(grp), "LstPregled");
    gui::placeChild(m_pregled, {340, 8}, {140, 20});
    ValueList entries;
    for (const auto &[caption, column] : kDateColumns)
        entries.push_back(Value::list(QString::fromUtf16(caption), QString::fromUtf16(column)));
    m_pregled->setDataArray(Value::array(std::move(entries)));
    QPushButton *btnTrazi =
        gui::named(gui::newButton(grp, u"Traži"_qs, {488, 4}, {60, 28}), "BtnTrazi");
    connect(btnTrazi, &QPushButton::clicked, this, [this] { trazi(); });
    QPushButton *btnOdaberi =
        gui::named(gui::newButton(this, u"Odaberi"_qs, {572, 212}, {68, 28}), "BtnOdaberi");
    connect(btnOdaberi, &QPushButton::clicked, this, [this] { kartica(); });
    QPushButton *btnStampa =
        gui::named(gui::newButton(this, u"Štampa"_qs, {648, 212}, {68, 28}), "BtnStampa");
    connect(btnStampa, &QPushButton::clicked, this, [this] { stampa(); });
    onFormLoad();
}

void TKomStanje::onFormLoad()
{
    m_od->setData(queryParam(m_qry, u"DatumOd"));
    m_do->setData(queryParam(m_qry, u"DatumDo"));
    m_pregled->setData(queryParam(m_qry, u"Polje"));
    setQueryParam(m_qry, u"Sifra", member(m_inpParam, u"Sifra"));
    m_ds->refresh();
    showTotals();
}

void TKomStanje::trazi()
{
    setQueryParam(m_qry, u"Polje", Value(knownDateColumn(m_pregled->getData())));
    setQueryParam(m_qry, u"DatumOd", m_od->getData());
    setQueryParam(m_qry, u"DatumDo", m_do->getData());
    m_ds->refresh();
    showTotals();
}

void TKomStanje::showTotals()
{
    double dug = 0, pot = 0, saldo = 0;
    const int cDug = m_ds->colPos(u"dug"_qs), cPot = m_ds->colPos(u"pot"_qs);
    for (int row = 1; row <= m_ds->rowCount(); ++row) {
        const double d = m_ds->cell(row, cDug).number(), p = m_ds->cell(row, cPot).number();
        dug = roundMoney(dug + d);
        pot = roundMoney(pot + p);
        saldo = roundMoney(saldo + d - p);
    }
    m_ds->goTop();
    m_totals[0] = dug;
    m_totals[1] = pot;
    m_totals[2] = saldo;
    m_brw->refreshAll();
    m_brw->setCaption(u"F"_qs, u"dug"_qs, Value(dug));
    m_brw->setCaption(u"F"_qs, u"pot"_qs, Value(pot));
    m_brw->setCaption(u"F"_qs, u"saldo"_qs, Value(saldo));
}

void TKomStanje::kartica()
{
    if (m_ds->rowCount() == 0)
        return;
    const std::optional<Value> cls = gui::callDeliverable(this, u"GLAVNA"_qs, u"TGKKARTICA"_qs);
    if (!cls || !cls->isObject()) {
        if (cls)
            showFailure(u"TGkKartica nije dostupna."_qs);
        return;
    }
    Value card;
    const Value newArgs[] = {sysMember(u"SysApp", u"DeskTop"), windowValue(this), Value(), Value(), Value(),
                             Value(false)};
    if (!cls->object()->callMethod(u"New", newArgs, card) || !card.isObject())
        return;
    if (TType *inp = TType::from(member(card, u"InpParam"))) {
        inp->set(u"Oj", Value(u"***"_qs));
        inp->set(u"Konto", m_ds->get(Value(u"sifra"_qs)));
        inp->set(u"Entitet", queryParam(m_qry, u"Entitet"));
        inp->set(u"Sifra", member(m_inpParam, u"Sifra"));
        inp->set(u"Naziv", member(m_inpParam, u"Naziv"));
        inp->set(u"Polje", queryParam(m_qry, u"Polje"));
        inp->set(u"DatumOd", queryParam(m_qry, u"DatumOd"));
        inp->set(u"DatumDo", queryParam(m_qry, u"DatumDo"));
        inp->set(u"Dug", m_ds->get(Value(u"dug"_qs)));
        inp->set(u"Pot", m_ds->get(Value(u"pot"_qs)));
        inp->set(u"Saldo", m_ds->get(Value(u"saldo"_qs)));
    }
    Value ignored;
    card.object()->callMethod(u"Create", {}, ignored);
    if (QWidget *w = widgetOf(card))
        centerOn(w, desktop());
    card.object()->callMethod(u"Show", {}, ignored);
    if (QWidget *icon = widgetOf(member(card, u"IcoTrazi")))
        icon->setFocus();
}

void TKomStanje::stampa()
{
    const Value params = makeRecord({{u"Konto"_qs, Value(m_ds->rowCount() ? m_ds->get(Value(u"sifra"_qs)).text() : QString())},
                                     {u"Sifra"_qs, member(m_inpParam, u"Sifra")},
                                     {u"Polje"_qs, queryParam(m_qry, u"Polje")},
                                     {u"DatumOd"_qs, queryParam(m_qry, u"DatumOd")},
                                     {u"DatumDo"_qs, queryParam(m_qry, u"DatumDo")}});
    gui::callDeliverable(this, u"REPORT"_qs, u"VIEWREPORT"_qs,
                         {Value(u"KOM_REP_SET_02"_qs), Value(u"0"_qs), params, windowValue(this)});
}

const DynTable<TKomStanje> &TKomStanje::names()
{
    static const DynTable<TKomStanje> table(
        {{"InpParam", [](const TKomStanje &w) { return w.m_inpParam; }, nullptr},
         {"Qry", [](const TKomStanje &w) { return w.m_qry; }, nullptr},
         {"Ds", [](const TKomStanje &w) { return Value(ObjectPtr(w.m_ds)); }, nullptr}},
        {{"Create", gui::createCall<TKomStanje>},
         {"OnFormLoad", dynCall<&TKomStanje::onFormLoad>},
         {"Trazi", dynCall<&TKomStanje::trazi>},
         {"Kartica", dynCall<&TKomStanje::kartica>},
         {"Stampa", dynCall<&TKomStanje::stampa>}});
    return table;
}

bool TKomStanje::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TKomStanje::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::komitenti
