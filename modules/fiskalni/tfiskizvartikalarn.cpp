#include "modules/fiskalni/tfiskizvartikalarn.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"

namespace zpv::fiskalni {

namespace {

const QString kAmount = QStringLiteral("9,999,999.99");

QStringList racuniLines()
{
    return {QStringLiteral("select d.kid, d.dokid, d.broj, d.datum, ('('||k.sifra||') '||k.username)::char(15) as kasir, "
                           "d.tip, d.iznos, ")
                + cashExpression(QStringLiteral("d"))
                + QStringLiteral(" as gotovina, coalesce(d.pl_cek,0) as cekovi, coalesce(d.pl_kre,0) as kartice, "
                                 "coalesce(d.pl_ost,0) as ostalo, d.rob_dokid"),
            QStringLiteral("from (select distinct kid, dokid"),
            QStringLiteral("from kasa_stav"),
            QStringLiteral("where kid=$KLIJENT"),
            QStringLiteral("and magacin=$MAGACIN"),
            QStringLiteral("and case when $CHKOD then datum>=$PERIODOD::date else true end"),
            QStringLiteral("and case when $CHKDO then datum<=$PERIODDO::date else true end"),
            QStringLiteral("and sifra=$SIFRA) s"),
            QStringLiteral("join kasa_dok d on d.kid=s.kid and d.dokid=s.dokid"),
            QStringLiteral("left outer join korisnik k on k.sifra=d.kasir"),
            QStringLiteral("where d.tip<>'P' "),
            QStringLiteral("and case when $CHKKASIR then d.kasir=$KASIR else true end"),
            QStringLiteral("and case when $CHKOD then d.datum>=$PERIODOD::timestamp else true end"),
            QStringLiteral("and case when $CHKDO then d.datum<=$PERIODDO::timestamp else true end"),
            QStringLiteral("order by d.dokid;")};
}

} // namespace

TFiskIzvArtikalaRn::TFiskIzvArtikalaRn(QWidget *owner)
    : gui::TDialog(owner, QPoint(265, 134), QSize(800, 480))
    , m_inpParam(TType::newObject())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TFiskIzvArtikalaRn"));
    setTitle(QStringLiteral("Prodaja artikla"));
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(true, false);
}

void TFiskIzvArtikalaRn::create()
{
    const int top = height();
    const QString firm = sifarnik::currentFirm();
    const int h = (top - 12) / 2;
    m_dok = newLista(this, racuniLines(),
                     {{QStringLiteral("Klijent"), Value(firm)},
                      {QStringLiteral("Magacin"), Value(QString())},
                      {QStringLiteral("Sifra"), Value(QString())},
                      {QStringLiteral("Kasir"), Value(QString())},
                      {QStringLiteral("ChkKasir"), Value(false)},
                      {QStringLiteral("ChkOd"), Value(false)},
                      {QStringLiteral("ChkDo"), Value(false)},
                      {QStringLiteral("PeriodOd"), Value(QStringLiteral("1900-01-01 00:00:00"))},
                      {QStringLiteral("PeriodDo"), Value(QStringLiteral("1900-01-01 00:00:00"))}},
                     {"BrwDok", QStringLiteral("MAGENTA"),
                      QStringList{QStringLiteral("broj"), QStringLiteral("datum"), QStringLiteral("kasir"), QStringLiteral("tip")}
+ amountColumns() + QStringList{QStringLiteral("rob_dokid")},
                      {Value(6), Value(19), Value(15), Value(1), kAmount, kAmount, kAmount, kAmount, kAmount, Value(12)}},
                     {4, top - 4 - h}, {784, h});
    m_dok.brw->setLeftFrozen({1, 2, 3, 4, 5});
    m_dok.brw->itemMarked = makeBlock([this](std::span<const Value>) { odaberi(); return Value(); });
    m_stv = newLista(this, receiptLineQuery(),
                     {{QStringLiteral("Klijent"), Value(firm)},
                      {QStringLiteral("Maska"), Value(QString())},
                      {QStringLiteral("DokId"), Value(QString())}},
                     {"BrwStv", QStringLiteral("BLUE"),
                      {QStringLiteral("rbr"), QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("jm"),
                       QStringLiteral("kol"), QStringLiteral("cena"), QStringLiteral("iznos")},
                      {QStringLiteral("999"), Value(6), Value(30), Value(3), QStringLiteral("99,999.999"),
                       QStringLiteral("999,999.99"), QStringLiteral("999,999,999.99")}},
                     {4, 4}, {784, h});
    onFormLoad();
}

void TFiskIzvArtikalaRn::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    QString title = QStringLiteral("Objekat:") + in.get(u"Magacin").text();
    if (in.get(u"ChkKasir").logical())
        title += QStringLiteral(" Kasir:") + in.get(u"Kasir").text();
    if (in.get(u"ChkOd").logical())
        title += QStringLiteral(" Od:") + in.get(u"PeriodOd").text();
    if (in.get(u"ChkDo").logical())
        title += QStringLiteral(" Do:") + in.get(u"PeriodDo").text();
    setTitle(title + QStringLiteral(" Artikal:") + in.get(u"Sifra").text() + u':'
             + in.get(u"Naziv").text().trimmed() + QStringLiteral(" - Prodaja artikla"));
    for (const char16_t *n : {u"Magacin", u"ChkKasir", u"Kasir", u"ChkOd", u"PeriodOd", u"ChkDo", u"PeriodDo"})
        if (!in.get(n).isNil())
            m_dok.setParam(n, in.get(n));
    m_dok.setParam(u"Sifra", in.get(u"Id").isNil() ? Value(QString()) : in.get(u"Id"));
    m_dok.refresh();
    showTotals(m_dok, amountColumns());
    odaberi();
}

void TFiskIzvArtikalaRn::odaberi()
{
    if (m_dok.empty())
        return;
    m_stv.setParam(u"Maska", TType::from(m_inpParam)->get(u"Maska"));
    m_stv.setParam(u"DokId", m_dok.get(QStringLiteral("dokid")));
    m_stv.refresh();
    showTotals(m_stv, {QStringLiteral("iznos")});
}

namespace {

const DynTable<TFiskIzvArtikalaRn> &names()
{
    static const DynTable<TFiskIzvArtikalaRn> table(
        {{"InpParam", [](const TFiskIzvArtikalaRn &w) { return w.inpParam(); }, nullptr},
         {"QryDok", [](const TFiskIzvArtikalaRn &w) { return w.racuni().qry; }, nullptr},
         {"DsDok", [](const TFiskIzvArtikalaRn &w) { return Value(ObjectPtr(w.racuni().ds)); }, nullptr},
         {"QryStv", [](const TFiskIzvArtikalaRn &w) { return w.stavke().qry; }, nullptr},
         {"DsStv", [](const TFiskIzvArtikalaRn &w) { return Value(ObjectPtr(w.stavke().ds)); }, nullptr}},
        {{"Create", gui::createCall<TFiskIzvArtikalaRn>},
         {"OnFormLoad", dynCall<&TFiskIzvArtikalaRn::onFormLoad>},
         {"Odaberi", dynCall<&TFiskIzvArtikalaRn::odaberi>}});
    return table;
}

} // namespace

bool TFiskIzvArtikalaRn::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TFiskIzvArtikalaRn::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::fiskalni
