#include "modules/fiskalni/tfiskizvbilans.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/tchart.h"
#include "gui/tdsbrowse.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QAction>

namespace zpv::fiskalni {

QString lineCost()
{
    return QStringLiteral(
        "case when d.stt='U' then funkcije.lager_prosek(r.kid, r.magacin, r.sifra, d.datum) "
        "else r.lager_cena end");
}

QString purchaseValue()
{
    return QStringLiteral("r.izlaz*") + lineCost();
}

QString marginValue()
{
    return QStringLiteral("r.izlaz*(r.pcena-r.porez)-r.izlaz*") + lineCost();
}

namespace {

const QString kMoney = QStringLiteral("999,999,999.99");

QStringList mesLines()
{
    return {QStringLiteral("select d.mesec, sum(") + purchaseValue() +
                QStringLiteral(") as nvred, sum(") + marginValue() +
                QStringLiteral(") as ruc, "
                               "sum(izlaz*porez) as porez, sum(r.izlaz*pcena) as pvred, "
                               "count(distinct d.dan) as brdana"),
            QStringLiteral(
                "from (select kid, dokid, stt, datum, extract(month from rac_datum) as mesec, "
                "extract(day from rac_datum) as dan "),
            QStringLiteral("from dokument "),
            QStringLiteral("where kid=$KLIJENT and vd='252') d"),
            QStringLiteral("left outer join rpromet r on r.kid=d.kid and r.dokid=d.dokid"),
            QStringLiteral("group by 1"),
            QStringLiteral("order by 1;")};
}

// Per-day figures divide by the month's days; a month with none (documents without a date)
// leaves them empty.
QStringList objLines()
{
    return {
        QStringLiteral("select m.sifra as obj, m.naziv as naziv,"),
        QStringLiteral(
            "p.nvred as vre_nab, p.ruc as vre_ruc, p.porez as vre_pdv, p.pvred as vre_pro,"),
        QStringLiteral("k.iznos as mes_pazar, k.gotovina as mes_got, k.cekovi as mes_cek, "
                       "k.kartice as mes_kar, "
                       "k.ostalo as mes_ost, $DAN as mes_dana, k.brisecaka as mes_kupaca,"),
        QStringLiteral(
            "k.iznos/nullif($DAN,0) as dan_pazar, k.brisecaka/nullif($DAN,0) as dan_kupaca, "
            "k.korpa as dan_korpa, k.brstav as dan_stav"),
        QStringLiteral("from (select sifra, naziv from magacini where klijent=$KLIJENT and "
                       "vrsta='1' and status=true) m"),
        QStringLiteral("left outer join (select r.kid, r.magacin, d.mesec, sum(") +
            purchaseValue() + QStringLiteral(") as nvred, sum(") + marginValue() +
            QStringLiteral(") as ruc, "
                           "sum(izlaz*porez) as porez, sum(r.izlaz*pcena) as pvred"),
        QStringLiteral(
            "from (select kid, dokid, stt, datum, extract(month from rac_datum) as mesec "),
        QStringLiteral("from dokument "),
        QStringLiteral("where kid=$KLIJENT and vd='252' and coalesce(extract(month from "
                       "rac_datum),0)=$MESEC) d"),
        QStringLiteral("left outer join rpromet r on r.kid=d.kid and r.dokid=d.dokid"),
        QStringLiteral("group by 1,2,3) p on p.magacin=m.sifra"),
        QStringLiteral("left outer join (select kid, magacin, extract(month from datum) as mesec, "
                       "sum(iznos) as iznos, sum(") +
            cashExpression() +
            QStringLiteral(
                ") as gotovina, sum(coalesce(pl_cek,0)) as cekovi, sum(coalesce(pl_kre,0)) as "
                "kartice, "
                "sum(coalesce(pl_ost,0)) as ostalo, count(*) as brisecaka, avg(iznos) as korpa, "
                "avg(reon) as brstav"),
        QStringLiteral("from kasa_dok"),
        QStringLiteral("where kid=$KLIJENT and tip<>'P' and extract(month from datum)=$MESEC"),
        QStringLiteral("group by 1,2,3) k on k.magacin=m.sifra"),
        QStringLiteral("order by 1;")};
}

const QString kChartMes = QStringLiteral(
    "00003404|00004192|000051|000061|00008-2|00009412|00011Tahoma|100011|100035|100045|10005-5|10006-5|1000910|"
    "100101|100111|100131|100181|100200|10021100|1002211|100238|100281|100300|10031100|100331|100341|100352|"
    "100378|100468|100482|100541|100558|100592|100942|100634|100651|10182Promet*RUC|101871*2|110011|1100221|"
    "1100421|110064|110081|110121|110131|1101418|11019-16776961|1102115|110221|110232|110261|120011|1200221|"
    "1200421|120064|120121|120131|1201418|12019-65536|1202115|120221|120232|120261");
const QString kChartObj = QStringLiteral(
    "00003932|00004148|000051|000061|00008-2|00009412|00011Tahoma|100011|100035|100045|10005-5|10006-5|100098|"
    "100111|100131|100181|100200|1002165000|1002211|100238|100281|100300|10031100|100331|100341|100352|100378|"
    "100468|100482|100541|100558|100592|100942|100634|100651|10182Promet*RUC|10187101*102|110011|1100221|"
    "1100421|110064|110081|110121|110131|1101418|11019-16776961|1102115|110221|110232|110261|120011|1200221|"
    "1200421|120064|120121|120131|1201418|12019-65536|1202115|120221|120232|120261");

// One chart from a list's rows: labels, the two series, the axis bounds always including 0.
void drawChart(gui::TChart *chart, const TPgTable &ds, const QString &label, const QString &first,
               const QString &second, bool numberLabels)
{
    gui::TChart::Settings &s = chart->settings;
    s.labels.clear();
    s.seriesData[0].clear();
    s.seriesData[1].clear();
    double lo = 0, hi = 0;
    for (int r = 1; r <= ds.rowCount(); ++r) {
        const Value l = ds.cell(r, ds.colPos(label));
        s.labels << (numberLabels ? QString::number(l.number()) : l.text());
        const double a = ds.cell(r, ds.colPos(first)).number();
        const double b = ds.cell(r, ds.colPos(second)).number();
        s.seriesData[0] << QString::number(a, 'f', 2);
        s.seriesData[1] << QString::number(b, 'f', 2);
        lo = std::min({lo, a, b});
        hi = std::max({hi, a, b});
    }
    s.tickCount = int(s.labels.size());
    s.minValue = lo;
    s.maxValue = hi;
    chart->draw();
}

gui::TChart *newChart(QWidget *parent, const char *name, QPoint at, QSize size, const QString &description)
{
    auto *chart = gui::named(new gui::TChart(parent, at, size), name);
    chart->setFocusPolicy(Qt::StrongFocus);
    chart->reset();
    chart->setDescription(description + QStringLiteral("\r\n"));
    auto *print = new QAction(QStringLiteral("Štampa grafikona"), chart);
    QObject::connect(print, &QAction::triggered, chart, [chart] { chart->print(); });
    chart->addAction(print);
    chart->setContextMenuPolicy(Qt::ActionsContextMenu);
    return chart;
}

} // namespace

TFiskIzvBilans::TFiskIzvBilans(QWidget *owner)
    : gui::TDialog(owner, QPoint(275, 117), QSize(950, 600))
    , m_anchor(Value::array())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TFiskIzvBilans"));
    setTitle(QStringLiteral("Izvestaj - Prodaje u prodavnicama"));
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    const int top = height();
    const QString firm = sifarnik::currentFirm();
    const auto anchor = [this](QWidget *c, const char *x, const char *y, const char *wr, const char *hr) {
        m_anchor.arrayPtr()->push_back(Value::list(
            objectValue(c), Value::list(Value(QString::fromLatin1(x)), Value(QString::fromLatin1(y))),
            Value::list(Value(QString::fromLatin1(wr)), Value(QString::fromLatin1(hr)))));
    };
    m_mes = newLista(this, mesLines(), {{QStringLiteral("Klijent"), Value(firm)}},
                     {"BrwMes", QStringLiteral("RED"),
                      {QStringLiteral("mesec"), QStringLiteral("nvred"), QStringLiteral("ruc"), QStringLiteral("porez"),
                       QStringLiteral("pvred"), QStringLiteral("brdana")},
                      {QStringLiteral("99"), kMoney, kMoney, kMoney, kMoney, QStringLiteral("999")}},
                     {4, top - 196}, {520, 192});
    m_mes.brw->itemSelected = makeBlock([this](std::span<const Value>) { objekat(); return Value(); });
    anchor(m_mes.brw, "XF", "YR", "XF", "YF");
    m_chartMes = newChart(this, "ChartMes", {528, top - 196}, {404, 192}, kChartMes);
    anchor(m_chartMes, "XF", "YR", "XR", "YF");
    m_obj = newLista(this, objLines(),
                     {{QStringLiteral("Klijent"), Value(firm)}, {QStringLiteral("Mesec"), Value(-1)},
                      {QStringLiteral("Dan"), Value(1)}},
                     {"BrwObj", QStringLiteral("BLUE"),
                      {QStringLiteral("obj"), QStringLiteral("naziv"), QStringLiteral("vre_nab"), QStringLiteral("vre_ruc"),
                       QStringLiteral("vre_pdv"), QStringLiteral("vre_pro"), QStringLiteral("mes_pazar"),
                       QStringLiteral("mes_got"), QStringLiteral("mes_cek"), QStringLiteral("mes_kar"),
                       QStringLiteral("mes_ost"), QStringLiteral("mes_kupaca"), QStringLiteral("mes_dana"),
                       QStringLiteral("dan_pazar"), QStringLiteral("dan_kupaca"), QStringLiteral("dan_korpa"),
                       QStringLiteral("dan_stav")},
                      {Value(3), Value(30), kMoney, kMoney, kMoney, kMoney, kMoney, kMoney, kMoney, kMoney, kMoney,
                       QStringLiteral("999,999"), QStringLiteral("99"), kMoney, QStringLiteral("999,999"),
                       QStringLiteral("999,999.99"), QStringLiteral("999.999")}},
                     {4, top - 400}, {932, 200});
    anchor(m_obj.brw, "XF", "YR", "XR", "YF");
    m_chartObj = newChart(this, "ChartObj", {4, 4}, {932, top - 408}, kChartObj);
    anchor(m_chartObj, "XF", "YF", "XR", "YR");
    anchoring(m_anchor);
    onFormLoad();
}

void TFiskIzvBilans::onFormLoad()
{
    // The month, and the shop's code and name, stay in view when the grids scroll sideways.
    m_mes.brw->setLeftFrozen({1});
    m_obj.brw->setLeftFrozen({1, 2});
    showTotals(m_mes, {QStringLiteral("nvred"), QStringLiteral("ruc"), QStringLiteral("porez"), QStringLiteral("pvred")});
    drawChart(m_chartMes, *m_mes.ds, QStringLiteral("mesec"), QStringLiteral("pvred"), QStringLiteral("ruc"), true);
}

void TFiskIzvBilans::objekat()
{
    if (m_mes.empty())
        return;
    const Value mesec = m_mes.get(QStringLiteral("mesec"));
    m_obj.setParam(u"Mesec", mesec.isNil() ? Value(0) : mesec);
    const Value dana = m_mes.get(QStringLiteral("brdana"));
    m_obj.setParam(u"Dan", dana.isNil() ? Value(0) : dana);
    m_obj.refresh();
    showTotals(m_obj, {QStringLiteral("vre_nab"), QStringLiteral("vre_ruc"), QStringLiteral("vre_pdv"),
                       QStringLiteral("vre_pro"), QStringLiteral("mes_got"), QStringLiteral("mes_cek"),
                       QStringLiteral("mes_kar"), QStringLiteral("mes_ost"), QStringLiteral("mes_pazar"),
                       QStringLiteral("mes_kupaca")});
    // The per-day columns' footers are averages over the listed shops.
    const int n = m_obj.ds->rowCount();
    for (const char *c : {"dan_pazar", "dan_kupaca", "dan_korpa", "dan_stav"}) {
        const QString col = QString::fromLatin1(c);
        double sum = 0;
        for (int r = 1; r <= n; ++r)
            sum += m_obj.ds->cell(r, m_obj.ds->colPos(col)).number();
        m_obj.brw->setCaption(QStringLiteral("F"), col, n > 0 ? sum / n : 0.0);
    }
    drawChart(m_chartObj, *m_obj.ds, QStringLiteral("obj"), QStringLiteral("vre_pro"), QStringLiteral("vre_ruc"), false);
}

void TFiskIzvBilans::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_chartObj)
        onResize(m_anchor);
}

namespace {

const DynTable<TFiskIzvBilans> &names()
{
    static const DynTable<TFiskIzvBilans> table(
        {{"Anchor", [](const TFiskIzvBilans &w) { return w.anchor(); }, nullptr},
         {"QryMes", [](const TFiskIzvBilans &w) { return w.meseci().qry; }, nullptr},
         {"DsMes", [](const TFiskIzvBilans &w) { return Value(ObjectPtr(w.meseci().ds)); }, nullptr},
         {"QryObj", [](const TFiskIzvBilans &w) { return w.objekti().qry; }, nullptr},
         {"DsObj", [](const TFiskIzvBilans &w) { return Value(ObjectPtr(w.objekti().ds)); }, nullptr}},
        {{"Create", gui::createCall<TFiskIzvBilans>},
         {"OnFormLoad", dynCall<&TFiskIzvBilans::onFormLoad>},
         {"Objekat", dynCall<&TFiskIzvBilans::objekat>}});
    return table;
}

} // namespace

bool TFiskIzvBilans::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TFiskIzvBilans::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::fiskalni
