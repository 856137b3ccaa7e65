#include "modules/fiskalni/tfiskizvbris.h"

#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/codebookcontext.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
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
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"
#include "modules/sifarnik/yeardate.h"

#include <QCheckBox>

namespace zpv::fiskalni {

namespace {

const QString kAmount = QStringLiteral("9,999,999.99");
const QStringList kDokTotals = {QStringLiteral("iznos"), QStringLiteral("got"), QStringLiteral("cek"),
                                QStringLiteral("kre"), QStringLiteral("ost")};

const QStringList kDok = {
    QStringLiteral("select d.stt_fp as fp, d.dokid, d.broj, k.username as kasir, d.datum, (d.tip)::char(22) as tip, "
                   "p.sifra as psifra, p.naziv as partner, d.iznos, ")
        + cashExpression(QStringLiteral("d"))
        + QStringLiteral(" as got, coalesce(d.pl_cek,0) as cek, coalesce(d.pl_kre,0) as kre, "
                         "coalesce(d.pl_ost,0) as ost"),
    QStringLiteral("from (select *"),
    QStringLiteral("from kasa_dok"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and magacin=$OBJEKAT"),
    QStringLiteral("and vd='255'"),
    QStringLiteral("and tip=$TIP"),
    QStringLiteral("and (datum>=$STAMPOD::timestamp and datum<=$STAMPDO::timestamp)"),
    QStringLiteral("and case $FP when 0 then stt_fp=false when 1 then stt_fp=true else true end"),
    QStringLiteral("and dokid in (select dokid from kasa_stav_bris where kid=$KLIJENT and magacin=$OBJEKAT) ) d"),
    QStringLiteral("left outer join partneri p on p.sifra=d.partner"),
    QStringLiteral("left outer join korisnik k on k.sifra=d.kasir"),
    QStringLiteral("order by d.dokid desc;"),
};

const QStringList kStv = {
    QStringLiteral("select r.dokstav as rbroj, a.sifra as id, a.orgsifra as sifra, a.naziv, case r.oper when '0' "
                   "then 'Unet' when '1' then 'Brisan' when '2' then 'Knjizen' else 'Zavrsen' end::char(10) as "
                   "operacija, case when r.oper='0' then null else r.dokstamp end as vreme, r.kol, r.cena, r.iznos"),
    QStringLiteral("from (select s.dokid, s.dokstav, '2' as oper, null::timestamp as dokstamp, s.sifra, s.kol, s.cena, s.iznos"),
    QStringLiteral("from (select distinct kid, dokid from kasa_stav_bris where kid=$KLIJENT and dokid=$DOKID) f"),
    QStringLiteral("left outer join kasa_stav s on s.kid=f.kid and s.dokid=f.dokid"),
    QStringLiteral("union all"),
    QStringLiteral("select dokid, dokstav, '1' as oper, dokstamp, sifra, -kol, cena, -iznos"),
    QStringLiteral("from kasa_stav_bris"),
    QStringLiteral("where kid=$KLIJENT and dokid=$DOKID"),
    QStringLiteral("union all"),
    QStringLiteral("select dokid, dokstav, '0' as oper, dokstamp, sifra, kol, cena, iznos"),
    QStringLiteral("from kasa_stav_bris"),
    QStringLiteral("where kid=$KLIJENT and dokid=$DOKID"),
    QStringLiteral("union all"),
    QStringLiteral("select dokid, 999 as rbroj, '3' as oper, datum as dokstamp, '' as sifra, 0 as kol, 0 as cena, iznos"),
    QStringLiteral("from kasa_dok"),
    QStringLiteral("where kid=$KLIJENT and dokid=$DOKID) r"),
    QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=r.sifra"),
    QStringLiteral("order by r.dokid, r.dokstav, r.sifra, r.dokstamp, r.oper;"),
};

QString stamp(const QDate &day, const QString &time)
{
    return timestampText(day, time);
}

} // namespace

TFiskIzvBris::TFiskIzvBris(QWidget *owner)
    : gui::TDialog(owner, QPoint(289, 112), QSize(800, 500))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TFiskIzvBris"));
    setTitle(QStringLiteral("Pregled brisanih stavki racuna"));
    setFont(gui::platformFont(u"8.Arial"));
    const int top = height();
    const QString firm = sifarnik::currentFirm();
    const auto look = [](QCheckBox *b) {
        gui::setBackground(b, 15);
        return b;
    };
    m_chkObjekat = gui::named(look(sifarnik::newCheck(this, QStringLiteral("Objekat"), {4, top - 28}, {64, 20}, true)), "ChkObjekat");
    m_lstObjekat = gui::named(new TDsListBox(this), "LstObjekat");
    m_lstObjekat->setQry(sifarnik::newQuery({QStringLiteral("select sifra||' '||naziv as naziv, sifra, maska"),
                                             QStringLiteral("from mbroj($KLIJENT)"),
                                             QStringLiteral("where tip='M' and vid='1';")},
                                            {{QStringLiteral("Klijent"), Value(firm)}}));
    gui::placeChild(m_lstObjekat, {70, top - 28}, {180, 20});
    m_chkTip = gui::named(look(sifarnik::newCheck(this, QStringLiteral("Tip"), {4, top - 52}, {64, 20})), "ChkTip");
    m_lstTip = gui::named(new gui::TArListBox(this), "LstTip");
    gui::placeChild(m_lstTip, {70, top - 52}, {180, 20});
    m_chkPeriod = gui::named(look(sifarnik::newCheck(this, QStringLiteral("Period"), {258, top - 40}, {58, 20}, true)), "ChkPeriod");
    m_edtOd = gui::named(new gui::TDate(this, {318, top - 28}, {100, 20}), "EdtOd");
    m_edtOdTime = gui::named(new gui::TTime(this, {420, top - 28}, {100, 20}), "EdtOdTime");
    m_edtDo = gui::named(new gui::TDate(this, {318, top - 52}, {100, 20}), "EdtDo");
    m_edtDoTime = gui::named(new gui::TTime(this, {420, top - 52}, {100, 20}), "EdtDoTime");
    m_sttFp = gui::named(newTriState(this, QStringLiteral("FP"), {528, top - 40}, {80, 20}, 1), "SttFp");
    gui::setBackground(m_sttFp, 15);
    gui::named(sifarnik::newIcon(this, 653, {616, top - 50}, [this] { search(); }, {32, 32}),
               "IcoTrazi");
    const QDate today = sifarnik::dayInYear();
    m_dok = newLista(this, kDok,
                     {{QStringLiteral("Klijent"), Value(firm)},
                      {QStringLiteral("Objekat"), Value(QString())},
                      {QStringLiteral("Maska"), Value(QString())},
                      {QStringLiteral("Tip"), Value(QStringLiteral("S"))},
                      {QStringLiteral("StampOd"), Value(stamp(today, QStringLiteral("00:00:00")))},
                      {QStringLiteral("StampDo"), Value(stamp(today, QStringLiteral("23:59:59")))},
                      {QStringLiteral("Fp"), Value(1)}},
                     {"BrwDok", QStringLiteral("RED"),
                      QStringList{QStringLiteral("fp"), QStringLiteral("broj"), QStringLiteral("datum"), QStringLiteral("kasir")}
+ kDokTotals + QStringList{QStringLiteral("tip"), QStringLiteral("partner")},
                      {Value(), Value(6), Value(19), Value(10), kAmount, kAmount, kAmount, kAmount, kAmount, Value(22),
                       Value(60)}},
                     {4, 212}, {788, 200});
    m_dok.brw->itemMarked = makeBlock([this](std::span<const Value>) { detalji(); return Value(); });
    m_dok.brw->setLeftFrozen({1, 2, 3, 4, 5});
    m_stv = newLista(this, kStv,
                     {{QStringLiteral("Klijent"), Value(firm)},
                      {QStringLiteral("Maska"), Value(QString())},
                      {QStringLiteral("DokId"), Value(QString())}},
                     {"BrwStv", QStringLiteral("BLUE"),
                      {QStringLiteral("rbroj"), QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("operacija"),
                       QStringLiteral("vreme"), QStringLiteral("kol"), QStringLiteral("cena"), QStringLiteral("iznos")},
                      {QStringLiteral("999"), Value(6), Value(30), Value(10), Value(19), QStringLiteral("99,999.999"),
                       kAmount, QStringLiteral("999,999,999.99")}},
                     {4, 4}, {788, 200});
    onFormLoad();
}

void TFiskIzvBris::onFormLoad()
{
    m_chkObjekat->setEnabled(false);
    m_chkPeriod->setEnabled(false);
    const QDate today = sifarnik::dayInYear();
    m_edtOd->setData(today.addDays(-7));
    m_edtOdTime->setData(QStringLiteral("00:00:00"));
    m_edtDo->setData(today);
    m_edtDoTime->setData(QStringLiteral("23:59:59"));
    m_lstObjekat->setData(Value());
    m_lstTip->setDataArray(receiptTypes(false));
    m_lstTip->setData(Value(QStringLiteral("S")));
}

void TFiskIzvBris::search()
{
    const Value shop = m_lstObjekat->getData();
    m_dok.setParam(u"Objekat", shop.isNil() ? Value(QString()) : shop);
    const Value maska = m_lstObjekat->getExtra(1);
    m_dok.setParam(u"Maska", maska.isNil() ? Value(QString()) : maska);
    const Value tip = m_lstTip->getData();
    m_dok.setParam(u"Tip", tip.isNil() ? Value(QString()) : tip);
    m_dok.setParam(u"StampOd", stamp(m_edtOd->getData().date(), m_edtOdTime->getData().text()));
    m_dok.setParam(u"StampDo", stamp(m_edtDo->getData().date(), m_edtDoTime->getData().text()));
    m_dok.setParam(u"Fp", triState(m_sttFp));
    m_dok.refresh();
    suma();
    detalji();
}

void TFiskIzvBris::suma()
{
    showTotals(m_dok, kDokTotals);
}

void TFiskIzvBris::detalji()
{
    m_stv.setParam(u"Maska", m_dok.param(u"Maska"));
    m_stv.setParam(u"DokId", m_dok.empty() ? Value(QString()) : m_dok.get(QStringLiteral("dokid")));
    m_stv.refresh();
    // The receipt's own total row is beside the lines, not one of them.
    double sum = 0;
    const TPgTable &ds = *m_stv.ds;
    const int op = ds.colPos(QStringLiteral("operacija"));
    const int iz = ds.colPos(QStringLiteral("iznos"));
    for (int r = 1; r <= ds.rowCount(); ++r)
        if (ds.cell(r, op).text().trimmed() != u"Zavrsen")
            sum += ds.cell(r, iz).number();
    if (ds.rowCount() > 0)
        m_stv.ds->goTop();
    m_stv.brw->setCaption(QStringLiteral("F"), QStringLiteral("iznos"), roundMoney(sum));
}

namespace {

const DynTable<TFiskIzvBris> &names()
{
    static const DynTable<TFiskIzvBris> table(
        {{"QryDok", [](const TFiskIzvBris &w) { return w.racuni().qry; }, nullptr},
         {"DsDok", [](const TFiskIzvBris &w) { return Value(ObjectPtr(w.racuni().ds)); }, nullptr},
         {"QryStv", [](const TFiskIzvBris &w) { return w.istorija().qry; }, nullptr},
         {"DsStv", [](const TFiskIzvBris &w) { return Value(ObjectPtr(w.istorija().ds)); }, nullptr}},
        {{"Create", gui::createCall<TFiskIzvBris>},
         {"OnFormLoad", dynCall<&TFiskIzvBris::onFormLoad>},
         {"Search", dynCall<&TFiskIzvBris::search>},
         {"Suma", dynCall<&TFiskIzvBris::suma>},
         {"Detalji", dynCall<&TFiskIzvBris::detalji>}});
    return table;
}

} // namespace

bool TFiskIzvBris::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TFiskIzvBris::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::fiskalni
