#include "modules/glavna/tgk.h"
#include "gui/button.h"
#include "modules/glavna/upiti.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/openwindow.h"
#include "gui/tarlistbox.h"
#include "gui/tdatepicker.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "modules/glavna/tgkent.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "modules/sifarnik/yeardate.h"

#include <QPushButton>

namespace zpv::glavna {

using namespace sifarnik;

namespace {

const QStringList kBalances = {
    QStringLiteral(
        "select g.konto, g.dug, g.pot, g.dug-g.pot as saldo, k.naziv::char(50) as naziv"),
    QStringLiteral("from (select konto, sum(dug) as dug, sum(pot) as pot"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and case when $OJ<>'***' then oj=$OJ else true end"),
    // Account codes are digits, ordered alike under "C" and the database's collation; under
    // "C" a year's lines are compared without converting each code (gknjiga_konto_c).
    QStringLiteral("and (konto collate \"C\">=$KONTOOD and konto collate \"C\"<=$KONTODO)"),
    QStringLiteral("and (@POLJE>=funkcije.period_od($DATUMOD) and @POLJE<=$DATUMDO)"),
    QStringLiteral("group by konto) g"),
    QStringLiteral("left outer join ravnik k on k.sifra=g.konto"),
    QStringLiteral("order by g.konto;"),
};

const QStringList kPeriods = {
    QStringLiteral("select 'Tekuci period'::char(15) as naziv, ('01.01.'||$GODINA)::date as datumod, now()::date as datumdo, '000'::char(3) as id"),
    QStringLiteral("union"),
    QStringLiteral("select case s.m"),
    QStringLiteral("when '01' then 'Januar'"),
    QStringLiteral("when '02' then 'Februar'"),
    QStringLiteral("when '03' then 'Mart'"),
    QStringLiteral("when '04' then 'April'"),
    QStringLiteral("when '05' then 'Maj'"),
    QStringLiteral("when '06' then 'Jun'"),
    QStringLiteral("when '07' then 'Jul'"),
    QStringLiteral("when '08' then 'Avgust'"),
    QStringLiteral("when '09' then 'Septembar'"),
    QStringLiteral("when '10' then 'Oktobar'"),
    QStringLiteral("when '11' then 'Novembar'"),
    QStringLiteral("when '12' then 'Decembar'"),
    QStringLiteral("end::char(15) as naziv,"),
    QStringLiteral("('01.'||s.m||'.'||s.g)::date as datumod, eom(('01.'||s.m||'.'||s.g)::date) as datumdo,"),
    QStringLiteral("('0'||s.m)::char(3) as id"),
    QStringLiteral("from (select LPad(generate_series::text,2,'0')::char(2) as m, $GODINA::char(4) as g from generate_series(1,12)) s"),
    QStringLiteral("union"),
    QStringLiteral("select case s.q"),
    QStringLiteral("when  1 then 'Kvartal I'"),
    QStringLiteral("when  4 then 'Kvartal II'"),
    QStringLiteral("when  7 then 'Kvartal III'"),
    QStringLiteral("when 10 then 'Kvartal IV'"),
    QStringLiteral("end::char(15) as naziv,"),
    QStringLiteral("('01.'||LPad(q::text,2,'0')||'.'||s.g)::date as datumod, eom(('01.'||LPad((q+2)::text,2,'0')||'.'||s.g)::date) as datumdo,"),
    QStringLiteral("('1'||LPad(q::text,2,'0'))::char(3) as id"),
    QStringLiteral("from (select generate_series as q, $GODINA::char(4) as g from generate_series(1,12,3)) s"),
    QStringLiteral("union"),
    QStringLiteral("select case s.q"),
    QStringLiteral("when  1 then 'Polugodiste I'"),
    QStringLiteral("when  7 then 'Polugodiste II'"),
    QStringLiteral("end::char(15) as naziv,"),
    QStringLiteral("('01.'||LPad(q::text,2,'0')||'.'||s.g)::date as datumod, eom(('01.'||LPad((q+5)::text,2,'0')||'.'||s.g)::date) as datumdo,"),
    QStringLiteral("('2'||LPad(q::text,2,'0'))::char(3) as id"),
    QStringLiteral("from (select generate_series as q, $GODINA::char(4) as g from generate_series(1,12,6)) s"),
    QStringLiteral("union"),
    QStringLiteral("select 'Tekuca godina'::char(15) as naziv, ('01.01.'||$GODINA)::date as datumod, ('31.12.'||$GODINA)::date as datumdo, '301'::char(3) as id"),
    QStringLiteral("order by id;"),
};

const QStringList kUnits = {
    QStringLiteral("select '*** Sve jedinice' as naziv, '***'::char(3) as sifra"),
    QStringLiteral("union"),
    QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
    QStringLiteral("from oj"),
    QStringLiteral("where entitet='I' and id=$KLIJENT"),
    QStringLiteral("order by sifra;"),
};

Value dateFields()
{
    return Value::list(Value::list("Datum dokumenta", "rac_datum"), Value::list("Datum valute", "rac_valuta"),
                       Value::list("Datum knjizenja", "datum"));
}

Value intervals()
{
    const char *rows[][3] = {{"0-6 Finansije", "00000", "69999"}, {"0-4 Stanja", "00000", "49999"},
                             {"0-2 Aktiva", "00000", "29999"},    {"3-4 Pasiva", "30000", "49999"},
                             {"5-5 Rashod", "50000", "59999"},    {"6-6 Prihod", "60000", "69999"},
                             {"5-6 Uspeh", "50000", "69999"},     {"7-7 Klasa", "70000", "79999"},
                             {"8-8 Klasa", "80000", "89999"},     {"9-9 Klasa", "90000", "99999"}};
    Value list = Value::array();
    for (const auto &r : rows)
        list.arrayPtr()->push_back(Value::list(r[0], Value::list(r[1], r[2])));
    return list;
}

QLabel *caption(QWidget *parent, const QString &text, QPoint pos, QSize size)
{
    return newLabel(parent, text, pos, size, captionLook());
}

// A drop-down list's rectangle holds its opened list; the closed field is its top 20 pixels.
template<typename L>
L *dropDown(L *list, QPoint lowerLeft, QSize size)
{
    gui::placeChild(list, {lowerLeft.x(), lowerLeft.y() + size.height() - 20}, {size.width(), 20});
    list->setFocusPolicy(Qt::StrongFocus);
    return list;
}

} // namespace

QString lowerAccountBound(const QString &typed)
{
    return typed.trimmed().leftJustified(5, u'0', true);
}

QString upperAccountBound(const QString &typed)
{
    return typed.trimmed().leftJustified(5, u'9', true);
}

TGk::TGk(QWidget *owner)
    : GkWindow(owner, {293, 135}, {950, 480}, QStringLiteral("TGk"), QStringLiteral("Glavna knjiga"))
{
    m_qry = newQuery(kBalances, {{QStringLiteral("Klijent"), Value(currentFirm())},
                                 {QStringLiteral("Oj"), Value("")},
                                 {QStringLiteral("KontoOd"), Value("")},
                                 {QStringLiteral("KontoDo"), Value("")},
                                 {QStringLiteral("Polje"), Value("rac_datum")},
                                 {QStringLiteral("DatumOd"), Value(sifarnik::dayInYear())},
                                 {QStringLiteral("DatumDo"), Value(sifarnik::dayInYear())}});
    m_ds = newCursor(m_qry);
}

TGk::~TGk() = default;

void TGk::create()
{
    if (m_created)
        return;
    m_created = true;
    auto *grp = gui::named(new gui::TBoxRaised(this, {4, 380}, {760, 64}), "GrpFilter");
    gui::named(caption(grp, QStringLiteral("Period"), {8, 36}, {100, 20}), "LblPeriod");
    m_lstPeriod = gui::named(dropDown(new TDsListBox(grp), {112, -144}, {140, 200}), "LstPeriod");
    zpv::setMember(m_lstPeriod->qry(), u"Query", Value(sifarnik::templateText(kPeriods)));
    setQueryParam(m_lstPeriod->qry(), u"Godina", Value(QString::number(businessYear())));
    m_lstPeriod->setItemSelected(block([this](std::span<const Value>) {
        m_edtDatumOd->setData(m_lstPeriod->getData());
        m_edtDatumDo->setData(m_lstPeriod->getExtra(1));
    }));
    m_edtDatumOd = gui::named(new gui::TDatePicker(grp, {256, 36}, {80, 20}), "EdtDatumOd");
    m_edtDatumOd->create();
    m_edtDatumDo = gui::named(new gui::TDatePicker(grp, {344, 36}, {80, 20}), "EdtDatumDo");
    m_edtDatumDo->create();
    gui::named(caption(grp, QStringLiteral("Datum pregleda"), {440, 36}, {100, 20}), "LblDatum");
    m_lstDatum = gui::named(dropDown(new gui::TArListBox(grp), {544, -144}, {140, 200}), "LstDatum");
    m_lstDatum->setDataArray(dateFields());
    gui::named(caption(grp, QStringLiteral("Kontni interval"), {8, 8}, {100, 20}), "LblInterval");
    m_lstInterval = gui::named(dropDown(new gui::TArListBox(grp), {112, -172}, {140, 200}), "LstInterval");
    m_lstInterval->setDataArray(intervals());
    m_lstInterval->setItemSelected(block([this](std::span<const Value>) {
        const Value bounds = m_lstInterval->getData();
        m_edtIntervalOd->setData(bounds.at(0));
        m_edtIntervalDo->setData(bounds.at(1));
    }));
    for (auto [edit, x, name] : {std::tuple{&m_edtIntervalOd, 256, "EdtIntervalOd"},
                                 std::tuple{&m_edtIntervalDo, 344, "EdtIntervalDo"}}) {
        *edit = gui::named(new gui::TEditString(grp, {x, 8}, {80, 20}), name);
        (*edit)->setPicture(QStringLiteral("@N"));
        (*edit)->setLength(5);
        (*edit)->create();
        gui::setBackground(*edit, gui::clr::SysEntryField);
    }
    gui::named(caption(grp, QStringLiteral("O.J."), {440, 8}, {100, 20}), "LblOj");
    m_lstOj = gui::named(dropDown(new TDsListBox(grp), {544, -172}, {140, 200}), "LstOj");
    zpv::setMember(m_lstOj->qry(), u"Query", Value(sifarnik::templateText(kUnits)));
    setQueryParam(m_lstOj->qry(), u"Klijent", Value(currentFirm()));
    m_btnTrazi =
        gui::named(gui::newButton(grp, QStringLiteral("Traži"), {692, 4}, {60, 52}), "BtnTrazi");
    connect(m_btnTrazi, &QPushButton::clicked, this, [this] { trazi(); });
    auto *odaberiBtn = gui::named(
        gui::newButton(this, QStringLiteral("Odaberi"), {784, 384}, {60, 52}), "BtnOdaberi");
    connect(odaberiBtn, &QPushButton::clicked, this, [this] { odaberi(); });
    auto *stampa = gui::named(gui::newButton(this, QStringLiteral("Štampa"), {876, 384}, {60, 52}),
                              "BtnStampa");
    connect(stampa, &QPushButton::clicked, this, [this] { report(); });

    m_brw = gui::named(newGrid(this, m_ds,
                               {QStringLiteral("RED"), {"konto", "naziv", "dug", "pot", "saldo"},
                                {5, 50, "999,999,999,999.99", "999,999,999,999.99", "999,999,999,999.99"}},
                               {4, 4}, {932, 368}), "Brw");
    m_brw->footter = true;
    m_brw->itemSelected = block([this](std::span<const Value>) { odaberi(); });
    m_brw->create();
    onFormLoad();
}

void TGk::onFormLoad()
{
    m_lstPeriod->setData(Value());
    m_edtDatumOd->setData(firstDayOfYear());
    m_edtDatumDo->setData(sifarnik::dayInYear());
    m_lstInterval->setData(Value());
    m_edtIntervalOd->setData(QStringLiteral("00000"));
    m_edtIntervalDo->setData(QStringLiteral("69999"));
    m_lstDatum->setData(Value("rac_datum"));
    m_lstOj->setData(Value("***"));
}

void TGk::trazi()
{
    m_edtIntervalOd->setData(lowerAccountBound(m_edtIntervalOd->getData().toDisplayString()));
    m_edtIntervalDo->setData(upperAccountBound(m_edtIntervalDo->getData().toDisplayString()));
    TQuery &q = query();
    q.setParam(u"Oj", m_lstOj->getData());
    q.setParam(u"KontoOd", m_edtIntervalOd->getData());
    q.setParam(u"KontoDo", m_edtIntervalDo->getData());
    q.setParam(u"Polje", dateColumn(m_lstDatum->getData()));
    q.setParam(u"DatumOd", m_edtDatumOd->getData());
    q.setParam(u"DatumDo", m_edtDatumDo->getData());
    m_ds->refresh();
    showTotals({QStringLiteral("dug"), QStringLiteral("pot"), QStringLiteral("saldo")});
}

TGkEnt *TGk::odaberi()
{
    // A choice on an empty list opens nothing: there is no account to break down.
    if (m_ds->rowCount() == 0)
        return nullptr;
    const TQuery &q = query();
    auto *ent =
        gui::openWindow<TGkEnt>({.owner = this, .over = this, .step = kStep}, [&](TGkEnt &e) {
            TType *inp = TType::from(e.inpParam);
            inp->set(u"Oj", q.param(u"Oj"));
            inp->set(u"Konto", m_ds->get(Value("konto")));
            inp->set(u"Naziv", m_ds->get(Value("naziv")));
            inp->set(u"Dug", m_ds->get(Value("dug")));
            inp->set(u"Pot", m_ds->get(Value("pot")));
            inp->set(u"Saldo", m_ds->get(Value("saldo")));
            inp->set(u"Polje", q.param(u"Polje"));
            inp->set(u"DatumOd", q.param(u"DatumOd"));
            inp->set(u"DatumDo", q.param(u"DatumDo"));
        });
    if (!ent)
        return nullptr;
    ent->btnTrazi()->setFocus();
    return ent;
}

void TGk::report()
{
    const TQuery &q = query();
    const Value rec = makeRecord({{QStringLiteral("Oj"), q.param(u"Oj")},
                                  {QStringLiteral("KontoOd"), q.param(u"KontoOd")},
                                  {QStringLiteral("KontoDo"), q.param(u"KontoDo")},
                                  {QStringLiteral("Polje"), q.param(u"Polje")},
                                  {QStringLiteral("DatumOd"), q.param(u"DatumOd")},
                                  {QStringLiteral("DatumDo"), q.param(u"DatumDo")}});
    viewReport(this, "GK_REP_SET_01", rec);
}

bool TGk::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const DynTable<TGk> methods({}, {{"Create", gui::createCall<TGk>},
                                            {"OnFormLoad", dynCall<&TGk::onFormLoad>},
                                            {"Trazi", dynCall<&TGk::trazi>},
                                            {"Odaberi", [](TGk &w, std::span<const Value>) {
                                                 return objectValue(w.odaberi());
                                             }},
                                            {"Report", dynCall<&TGk::report>}});
    return methods.call(*this, name, args, result) || GkWindow::callMethod(name, args, result);
}

QString balancesQuery()
{
    return kBalances.join(u"\r\n") + u"\r\n";
}

} // namespace zpv::glavna
