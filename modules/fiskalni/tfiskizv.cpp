#include "modules/fiskalni/tfiskizv.h"

#include "modules/sifarnik/formkit.h"
#include "gui/button.h"
#include "modules/fiskalni/fiskalnirules.h"
#include "modules/fiskalni/tfiskizvrn.h"
#include "modules/fiskalni/tfiskizvroba.h"

#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui/tdslistbox.h"
#include "gui/ttime.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "modules/sifarnik/yeardate.h"

#include <QCheckBox>
#include <QPushButton>

namespace zpv::fiskalni {

namespace {

const QString kAmount = QStringLiteral("999,999,999.99");

// The receipt kind, stocktaking and fiscal-state conditions every takings list shares.
const QString kTip = QStringLiteral(
    "and case when $POPIS then tip='P' else case when $CHKTIP then tip=$TIP else true end end");
const QString kFp = QStringLiteral(
    "and case $FP when 0 then stt_fp=false when 1 then stt_fp=true else true end");

QString amounts()
{
    return QStringLiteral("sum(iznos) as iznos, sum(") + cashExpression()
           + QStringLiteral(") as gotovina, sum(coalesce(pl_cek,0)) as cekovi, "
                            "sum(coalesce(pl_kre,0)) as kartice, sum(coalesce(pl_ost,0)) as ostalo");
}

QStringList periodLines()
{
    return {QStringLiteral("select magacin, datum::date as datum, ") + amounts(),
            QStringLiteral("from kasa_dok"),
            QStringLiteral("where kid=$KLIJENT"),
            QStringLiteral("and magacin=$MAGACIN"),
            QStringLiteral("and vd='255'"),
            kTip,
            kFp,
            QStringLiteral("and (datum>=$PERIODOD::timestamp and datum<=$PERIODDO::timestamp)"),
            QStringLiteral("group by magacin, datum::date"),
            QStringLiteral("order by magacin, datum::date desc;")};
}

QStringList kasaLines()
{
    return {QStringLiteral("select magacin, objekat as kasa, ") + amounts(),
            QStringLiteral("from kasa_dok"),
            QStringLiteral("where kid=$KLIJENT"),
            QStringLiteral("and magacin=$MAGACIN"),
            QStringLiteral("and vd='255'"),
            kTip,
            kFp,
            QStringLiteral("and datum>=$DATUM::date and datum<$DATUM::date+1"),
            QStringLiteral("group by magacin, objekat"),
            QStringLiteral("order by magacin, objekat;")};
}

QStringList kasirLines()
{
    return {QStringLiteral("select k.username as kasir, d.*"),
            QStringLiteral("from (select kasir as userid, ") + amounts(),
            QStringLiteral("from kasa_dok"),
            QStringLiteral("where kid=$KLIJENT"),
            QStringLiteral("and objekat=$KASA "),
            QStringLiteral("and magacin=$MAGACIN"),
            QStringLiteral("and vd='255'"),
            kTip,
            kFp,
            QStringLiteral("and datum>=$DATUM::date and datum<$DATUM::date+1"),
            QStringLiteral("group by kasir) d"),
            QStringLiteral("left outer join korisnik k on k.sifra=d.userid"),
            QStringLiteral("order by d.userid;")};
}

QStringList objektiLines()
{
    return {QStringLiteral("select sifra||' '||btrim(naziv) as naziv, sifra"),
            QStringLiteral("from mbroj($KLIJENT)"),
            QStringLiteral("where tip='M' and vid='1';")};
}

ValueList pictures(int width)
{
    return {Value(width), kAmount, kAmount, kAmount, kAmount, kAmount};
}

QString dayText(const Value &day)
{
    return day.date().toString(u"dd.MM.yyyy");
}

// The four receipt flags of the filter record, as the drill-down hands them on.
void copyFlags(TType &to, const TType &from)
{
    for (const char16_t *n : {u"ChkTip", u"Tip", u"Fp", u"Popis"})
        to.set(n, from.get(n));
}

// The receipts or goods window of the drill-down: made over the takings window, given its
// title and input, created (it loads), centred on its opener and shown.
template <typename W>
void drillDown(QWidget *owner, const QString &title, const std::function<void(TType &)> &fill)
{
    gui::openWindow<W>({.owner = owner, .centreOn = owner}, [&](W &w) {
        w.setTitle(title);
        fill(*TType::from(w.inpParam()));
    });
}

} // namespace

TFiskIzv::TFiskIzv(QWidget *owner)
    : gui::TDialog(owner, QPoint(281, 237), QSize(723, 654))
    , m_filter(TType::newObject())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TFiskIzv"));
    setTitle(QStringLiteral("Izvestaj - Prodaje po fiskalnim kasama"));
    setFont(gui::platformFont(u"8.Arial"));
    const int top = height();
    const int w = width() - 8;

    m_chkObjekat = gui::named(sifarnik::newCheck(this, QStringLiteral("Objekat"), {4, top - 28}, {64, 20}, true), "ChkObjekat");
    m_lstObjekat = gui::named(new TDsListBox(this), "LstObjekat");
    m_lstObjekat->setQry(sifarnik::newQuery(objektiLines(), {{QStringLiteral("Klijent"), Value(sifarnik::currentFirm())}}));
    gui::placeChild(m_lstObjekat, {70, top - 28}, {180, 20});
    m_chkTip = gui::named(sifarnik::newCheck(this, QStringLiteral("Tip"), {4, top - 52}, {64, 20}), "ChkTip");
    connect(m_chkTip, &QCheckBox::toggled, this, [this](bool on) { TType::from(m_filter)->set(u"ChkTip", on); });
    m_lstTip = gui::named(new gui::TArListBox(this), "LstTip");
    gui::placeChild(m_lstTip, {70, top - 52}, {180, 20});
    m_chkPeriod = gui::named(sifarnik::newCheck(this, QStringLiteral("Period"), {258, top - 40}, {58, 20}, true), "ChkPeriod");
    m_edtOd = gui::named(new gui::TDate(this, {318, top - 28}, {100, 20}), "EdtOd");
    m_edtOdTime = gui::named(new gui::TTime(this, {420, top - 28}, {84, 20}), "EdtOdTime");
    m_edtDo = gui::named(new gui::TDate(this, {318, top - 52}, {100, 20}), "EdtDo");
    m_edtDoTime = gui::named(new gui::TTime(this, {420, top - 52}, {84, 20}), "EdtDoTime");
    m_sttFp = gui::named(newTriState(this, QStringLiteral("FP"), {512, top - 28}, {60, 20}, 1), "SttFp");
    connect(m_sttFp, &QCheckBox::stateChanged, this, [this] { TType::from(m_filter)->set(u"Fp", triState(m_sttFp)); });
    m_chkPopis = gui::named(sifarnik::newCheck(this, QStringLiteral("Popis"), {512, top - 52}, {60, 20}), "ChkPopis");
    connect(m_chkPopis, &QCheckBox::toggled, this, [this](bool on) { TType::from(m_filter)->set(u"Popis", on); });
    gui::named(sifarnik::newIcon(this, 653, {w - 70, top - 50}, [this] { primeni(); }, {32, 32}),
               "IcoTrazi");
    gui::named(sifarnik::newIcon(this, 652, {w - 34, top - 50}, [] {}, {32, 32}), "IcoStampa");

    // Three grids of equal height with a row of two buttons above the lower two.
    const int gridH = (top - 60 - 2 * 26 - 4) / 3;
    const QDate today = sifarnik::dayInYear();
    m_period = newLista(this, periodLines(),
                        {{QStringLiteral("Klijent"), Value(sifarnik::currentFirm())},
                         {QStringLiteral("Magacin"), Value(QString())},
                         {QStringLiteral("PeriodOd"), Value(timestampText(today, {}))},
                         {QStringLiteral("PeriodDo"), Value(timestampText(today, {}))},
                         {QStringLiteral("ChkTip"), Value(false)},
                         {QStringLiteral("Tip"), Value(QString())},
                         {QStringLiteral("Fp"), Value(1)},
                         {QStringLiteral("Popis"), Value(false)}},
                        {"BrwPeriod", QStringLiteral("BLUE"), QStringList{QStringLiteral("datum")}
+ amountColumns(),
                         {Value(QString()), kAmount, kAmount, kAmount, kAmount, kAmount}},
                        {4, top - 60 - gridH}, {w, gridH});
    m_period.brw->itemSelected = makeBlock([this](std::span<const Value>) { odabKasu(); return Value(); });
    int y = top - 60 - gridH - 26;
    m_btnKasaRn = gui::named(gui::newButton(this, {}, {4, y}, {w / 2, 24}, u"8.MS Sans Serif",
                                            nullptr, [this] { kasaSelect(); }),
                             "BtnKasaRn");
    m_btnKasaRoba =
        gui::named(gui::newButton(this, {}, {4 + w / 2, y}, {w - w / 2, 24}, u"8.MS Sans Serif",
                                  nullptr, [this] { crossObjekat(); }),
                   "BtnKasaRoba");
    m_kasa = newLista(this, kasaLines(),
                      {{QStringLiteral("Klijent"), Value(sifarnik::currentFirm())},
                       {QStringLiteral("Magacin"), Value(QString())},
                       {QStringLiteral("Datum"), Value(today)},
                       {QStringLiteral("ChkTip"), Value(false)},
                       {QStringLiteral("Tip"), Value(QString())},
                       {QStringLiteral("Fp"), Value(1)},
                       {QStringLiteral("Popis"), Value(false)}},
                      {"BrwKasa", QStringLiteral("RED"), QStringList{QStringLiteral("kasa")}
+ amountColumns(), pictures(10)},
                      {4, y - gridH - 2}, {w, gridH});
    m_kasa.brw->itemSelected = makeBlock([this](std::span<const Value>) { odabKasira(); return Value(); });
    y = y - gridH - 28;
    m_btnKasirRn = gui::named(gui::newButton(this, {}, {4, y}, {w / 2, 24}, u"8.MS Sans Serif",
                                             nullptr, [this] { kasirSelect(); }),
                              "BtnKasirRn");
    m_btnKasirRoba =
        gui::named(gui::newButton(this, {}, {4 + w / 2, y}, {w - w / 2, 24}, u"8.MS Sans Serif",
                                  nullptr, [this] { crossKasa(); }),
                   "BtnKasirRoba");
    m_kasir = newLista(this, kasirLines(),
                       {{QStringLiteral("Klijent"), Value(sifarnik::currentFirm())},
                        {QStringLiteral("Magacin"), Value(QString())},
                        {QStringLiteral("Kasa"), Value(QString())},
                        {QStringLiteral("Datum"), Value(today)},
                        {QStringLiteral("ChkTip"), Value(false)},
                        {QStringLiteral("Tip"), Value(QString())},
                        {QStringLiteral("Fp"), Value(1)},
                        {QStringLiteral("Popis"), Value(false)}},
                       {"BrwKasir", QStringLiteral("MAGENTA"), QStringList{QStringLiteral("kasir")}
+ amountColumns(), pictures(10)},
                       {4, 4}, {w, y - 6});
    m_kasir.brw->itemSelected = makeBlock([this](std::span<const Value>) { kasirSelect(); return Value(); });
    onFormLoad();
}

void TFiskIzv::onFormLoad()
{
    TType &f = *TType::from(m_filter);
    const QDate today = sifarnik::dayInYear();
    f.set(u"Magacin", QString());
    f.set(u"ChkTip", false);
    f.set(u"Tip", QString());
    f.set(u"DatumOd", today.addDays(-7));
    f.set(u"VremeOd", QStringLiteral("00:00:00"));
    f.set(u"DatumDo", today);
    f.set(u"VremeDo", QStringLiteral("23:59:59"));
    f.set(u"Fp", 1);
    f.set(u"Popis", false);
    m_chkObjekat->setEnabled(false);
    m_chkPeriod->setEnabled(false);
    m_edtOd->setData(f.get(u"DatumOd"));
    m_edtOdTime->setData(f.get(u"VremeOd"));
    m_edtDo->setData(f.get(u"DatumDo"));
    m_edtDoTime->setData(f.get(u"VremeDo"));
    m_lstObjekat->setData(Value());
    m_lstTip->setDataArray(receiptTypes());
    m_lstTip->setData(Value());
}

void TFiskIzv::primeni()
{
    TType &f = *TType::from(m_filter);
    const Value shop = m_lstObjekat->getData();
    f.set(u"Magacin", shop.isNil() ? QString() : shop.text().trimmed());
    const Value tip = m_lstTip->getData();
    f.set(u"Tip", tip.isNil() ? QString() : tip.text());
    f.set(u"DatumOd", m_edtOd->getData());
    f.set(u"VremeOd", m_edtOdTime->getData());
    f.set(u"DatumDo", m_edtDo->getData());
    f.set(u"VremeDo", m_edtDoTime->getData());
    m_period.setParam(u"Magacin", f.get(u"Magacin"));
    m_period.setParam(u"PeriodOd", timestampText(f.get(u"DatumOd").date(), f.get(u"VremeOd").text()));
    m_period.setParam(u"PeriodDo", timestampText(f.get(u"DatumDo").date(), f.get(u"VremeDo").text()));
    for (const char16_t *n : {u"ChkTip", u"Tip", u"Fp", u"Popis"})
        m_period.setParam(n, f.get(n));
    m_period.refresh();
    showTotals(m_period, amountColumns());

    m_kasa.setParam(u"Magacin", QString());
    m_kasa.refresh();
    zeroTotals(m_kasa, amountColumns());
    emptyCashiers();
    for (QPushButton *b : buttons())
        b->setText(QString());
}

void TFiskIzv::emptyCashiers()
{
    m_kasir.setParam(u"Magacin", QString());
    m_kasir.setParam(u"Kasa", QString());
    m_kasir.refresh();
    zeroTotals(m_kasir, amountColumns());
}

void TFiskIzv::odabKasu()
{
    if (m_period.empty())
        return;
    const TType &f = *TType::from(m_filter);
    m_kasa.setParam(u"Magacin", m_period.param(u"Magacin"));
    m_kasa.setParam(u"Datum", m_period.get(QStringLiteral("datum")));
    for (const char16_t *n : {u"ChkTip", u"Tip", u"Fp", u"Popis"})
        m_kasa.setParam(n, f.get(n));
    m_kasa.refresh();
    showTotals(m_kasa, amountColumns());
    emptyCashiers();
    const QString shop = m_kasa.param(u"Magacin").text();
    const QString day = dayText(m_kasa.param(u"Datum"));
    m_btnKasaRn->setText(QStringLiteral("Rekapitulacija racuna za objekat ") + shop + QStringLiteral(" po kasama na dan ") + day);
    m_btnKasaRoba->setText(QStringLiteral("Rekapitulacija robe za objekat ") + shop + QStringLiteral(" po kasama na dan ") + day);
    m_btnKasirRn->setText(QString());
    m_btnKasirRoba->setText(QString());
}

void TFiskIzv::odabKasira()
{
    if (m_kasa.empty())
        return;
    const TType &f = *TType::from(m_filter);
    m_kasir.setParam(u"Klijent", m_kasa.param(u"Klijent"));
    m_kasir.setParam(u"Magacin", m_kasa.param(u"Magacin"));
    m_kasir.setParam(u"Kasa", m_kasa.text(QStringLiteral("kasa")));
    m_kasir.setParam(u"Datum", m_kasa.param(u"Datum"));
    for (const char16_t *n : {u"ChkTip", u"Tip", u"Fp", u"Popis"})
        m_kasir.setParam(n, f.get(n));
    m_kasir.refresh();
    showTotals(m_kasir, amountColumns());
    const QString prefix = m_kasa.param(u"Magacin").text() + u'.' + m_kasir.param(u"Kasa").text();
    const QString day = dayText(m_kasir.param(u"Datum"));
    m_btnKasirRn->setText(QStringLiteral("Rekapitulacija racuna za kasu ") + prefix + QStringLiteral(" po kasirima na dan ") + day);
    m_btnKasirRoba->setText(QStringLiteral("Rekapitulacija robe za kasu ") + prefix + QStringLiteral(" po kasirima na dan ") + day);
}

void TFiskIzv::kasaSelect()
{
    if (m_kasa.empty())
        return;
    const int at = m_kasa.ds->recNo();
    Value lista = Value::array();
    for (int r = 1; r <= m_kasa.ds->rowCount(); ++r) {
        const QString code = m_kasa.ds->cell(r, m_kasa.ds->colPos(QStringLiteral("kasa"))).text().trimmed();
        lista.arrayPtr()->push_back(Value::list(Value(code), Value(code)));
    }
    m_kasa.ds->goTo(at);
    const TType &f = *TType::from(m_filter);
    drillDown<TFiskIzvRn>(
        this, QStringLiteral("Rekapitulacija racuna za:") + m_kasa.param(u"Magacin").text(),
        [&](TType &in) {
            in.set(u"Lista", lista);
            in.set(u"Kasa", m_kasa.text(QStringLiteral("kasa")));
            in.set(u"Kasir", QString());
            in.set(u"Datum", m_kasa.param(u"Datum"));
            copyFlags(in, f);
        });
}

void TFiskIzv::kasirSelect()
{
    if (m_kasir.empty())
        return;
    const TType &f = *TType::from(m_filter);
    const QString kasir = m_kasir.text(QStringLiteral("kasir"));
    const QString kasa = m_kasir.param(u"Kasa").text().trimmed();
    drillDown<TFiskIzvRn>(this,
                          QStringLiteral("Rekapitulacija racuna za:") +
                              m_kasir.param(u"Magacin").text() + u'.' + kasir,
                          [&](TType &in) {
                              in.set(u"Lista", Value::list(Value::list(Value(kasa), Value(kasa))));
                              in.set(u"Kasa", kasa);
                              in.set(u"Kasir", kasir);
                              // A cashier without a user row is found by the code itself.
                              in.set(u"KasirId", m_kasir.text(QStringLiteral("userid")));
                              in.set(u"Datum", m_kasir.param(u"Datum"));
                              copyFlags(in, f);
                          });
}

void TFiskIzv::crossObjekat()
{
    if (m_kasa.empty())
        return;
    const TType &f = *TType::from(m_filter);
    const QString shop = m_kasa.param(u"Magacin").text();
    drillDown<TFiskIzvRoba>(this,
                            QStringLiteral("Rekapitulacija robe za:") + shop +
                                QStringLiteral(" na dan ") + dayText(m_kasa.param(u"Datum")),
                            [&](TType &in) {
                                in.set(u"Vrsta", QStringLiteral("O"));
                                in.set(u"Objekat", shop);
                                in.set(u"Kasa", QString());
                                in.set(u"Datum", m_kasa.param(u"Datum"));
                                copyFlags(in, f);
                            });
}

void TFiskIzv::crossKasa()
{
    if (m_kasa.empty())
        return;
    const TType &f = *TType::from(m_filter);
    const QString kasa = m_kasa.text(QStringLiteral("kasa"));
    drillDown<TFiskIzvRoba>(this,
                            QStringLiteral("Rekapitulacija robe za:") +
                                m_kasa.param(u"Magacin").text() + u'.' + kasa +
                                QStringLiteral(" na dan ") + dayText(m_kasa.param(u"Datum")),
                            [&](TType &in) {
                                in.set(u"Vrsta", QStringLiteral("K"));
                                in.set(u"Objekat", QString());
                                in.set(u"Kasa", kasa);
                                in.set(u"Datum", m_kasa.param(u"Datum"));
                                copyFlags(in, f);
                            });
}

namespace {

const DynTable<TFiskIzv> &names()
{
    static const DynTable<TFiskIzv> table(
        {{"TFilter", [](const TFiskIzv &w) { return w.filter(); }, nullptr},
         {"QryPeriod", [](const TFiskIzv &w) { return w.period().qry; }, nullptr},
         {"DsPeriod", [](const TFiskIzv &w) { return Value(ObjectPtr(w.period().ds)); }, nullptr},
         {"QryKasa", [](const TFiskIzv &w) { return w.kase().qry; }, nullptr},
         {"DsKasa", [](const TFiskIzv &w) { return Value(ObjectPtr(w.kase().ds)); }, nullptr},
         {"QryKasir", [](const TFiskIzv &w) { return w.kasiri().qry; }, nullptr},
         {"DsKasir", [](const TFiskIzv &w) { return Value(ObjectPtr(w.kasiri().ds)); }, nullptr}},
        {{"Init", [](TFiskIzv &w, std::span<const Value>) { return objectValue(&w); }},
         {"Create", gui::createCall<TFiskIzv>},
         {"OnFormLoad", dynCall<&TFiskIzv::onFormLoad>},
         {"Primeni", dynCall<&TFiskIzv::primeni>},
         {"OdabKasu", dynCall<&TFiskIzv::odabKasu>},
         {"OdabKasira", dynCall<&TFiskIzv::odabKasira>},
         {"KasaSelect", dynCall<&TFiskIzv::kasaSelect>},
         {"KasirSelect", dynCall<&TFiskIzv::kasirSelect>},
         {"CrossObjekat", dynCall<&TFiskIzv::crossObjekat>},
         {"CrossKasa", dynCall<&TFiskIzv::crossKasa>}});
    return table;
}

} // namespace

bool TFiskIzv::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TFiskIzv::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::fiskalni
