#include "modules/fiskalni/tfiskizvrn.h"

#include "modules/sifarnik/formkit.h"
#include "modules/fiskalni/fiskalnirules.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/membername.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "modules/sifarnik/yeardate.h"

#include <QLabel>

namespace zpv::fiskalni {

namespace {

const QString kAmount = QStringLiteral("999,999,999.99");

QStringList racuniLines()
{
    return {QStringLiteral("select d.broj, d.dokid, m.maska, d.magacin, d.datum, d.vreme, k.username as kasir, "
                           "d.iznos, d.gotovina, d.cekovi, d.kartice, d.ostalo, d.tip, d.rob_dokid"),
            QStringLiteral("from (select broj, dokid, magacin, datum::date as datum, left(datum::time::bpchar,8) as vreme, "
                           "kasir, iznos, ")
                + cashExpression()
                + QStringLiteral(" as gotovina, coalesce(pl_cek,0) as cekovi, coalesce(pl_kre,0) as kartice, "
                                 "coalesce(pl_ost,0) as ostalo, tip, rob_dokid"),
            QStringLiteral("from kasa_dok"),
            QStringLiteral("where kid=$KLIJENT and objekat=$OBJEKAT and vd='255'"),
            QStringLiteral("and case when $POPIS then tip='P' else case when $CHKTIP then tip=$TIP else true end end"),
            QStringLiteral("and case $FP when 0 then stt_fp=false when 1 then stt_fp=true else true end"),
            QStringLiteral("and datum>=$DATUMOD::date and datum<$DATUMDO::date+1) d"),
            QStringLiteral("left outer join magacini m on m.klijent=$KLIJENT and sifra=d.magacin"),
            QStringLiteral("left outer join korisnik k on k.sifra=d.kasir"),
            QStringLiteral("where case when $KASIRID<>'' then d.kasir=$KASIRID when $KASIR='' then true "
                           "else k.username=$KASIR end"),
            // Receipt numbers are text: the longer one is the higher.
            QStringLiteral("order by length(btrim(d.broj)) desc, d.broj desc;")};
}

} // namespace

TFiskIzvRn::TFiskIzvRn(QWidget *owner)
    : gui::TDialog(owner, QPoint(279, 132), QSize(708, 480))
    , m_inpParam(TType::newObject())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TFiskIzvRn"));
    setFont(gui::platformFont(u"8.Arial"));
}

void TFiskIzvRn::create()
{
    const int top = height();
    const int w = width() - 8;
    const sifarnik::LabelLook small{"8.MS Sans Serif"};
    gui::named(sifarnik::newLabel(this, QStringLiteral("Kasa"), {4, top - 30}, {34, 20}, small), "LblKasa");
    m_lstKasa = gui::named(new gui::TArListBox(this), "LstKasa");
    gui::placeChild(m_lstKasa, {40, top - 30}, {172, 20});
    gui::named(sifarnik::newLabel(this, QStringLiteral("Od"), {220, top - 30}, {22, 20}, small), "LblOd");
    m_edtOd = gui::named(new gui::TDate(this, {244, top - 30}, {100, 20}), "EdtOd");
    gui::named(sifarnik::newLabel(this, QStringLiteral("Do"), {350, top - 30}, {22, 20}, small), "LblDo");
    m_edtDo = gui::named(new gui::TDate(this, {374, top - 30}, {100, 20}), "EdtDo");
    gui::named(sifarnik::newIcon(this, 653, {482, top - 38}, [this] { primeni(); }, {32, 32}),
               "IcoTrazi");
    gui::named(sifarnik::newIcon(this, 652, {w - 32, top - 38}, [this] { stampa(); }, {32, 32}),
               "IcoStampa");
    const QString firm = sifarnik::currentFirm();
    m_rn = newLista(this, racuniLines(),
                    {{QStringLiteral("Klijent"), Value(firm)},
                     {QStringLiteral("Objekat"), Value(QString())},
                     {QStringLiteral("Kasir"), Value(QString())},
                     {QStringLiteral("KasirId"), Value(QString())},
                     {QStringLiteral("DatumOd"), Value(sifarnik::dayInYear())},
                     {QStringLiteral("DatumDo"), Value(sifarnik::dayInYear())},
                     {QStringLiteral("ChkTip"), Value(false)},
                     {QStringLiteral("Tip"), Value(QString())},
                     {QStringLiteral("Fp"), Value(1)},
                     {QStringLiteral("Popis"), Value(false)}},
                    {"BrwRn", QStringLiteral("RED"),
                     QStringList{QStringLiteral("broj"), QStringLiteral("datum"), QStringLiteral("vreme"), QStringLiteral("kasir")}
+ amountColumns() + QStringList{QStringLiteral("tip"), QStringLiteral("rob_dokid")},
                     {Value(6), Value(QString()), Value(8), Value(10), kAmount, kAmount, kAmount, kAmount, kAmount,
                      Value(1), Value(12)}},
                    {4, top - 40 - 192}, {w, 192});
    m_rn.brw->itemMarked = makeBlock([this](std::span<const Value>) { odaberi(); return Value(); });
    m_lblStav = gui::named(sifarnik::newLabel(this, QStringLiteral("Detalji kasa računa broj 000001 "),
                                              {4, top - 40 - 192 - 22}, {w, 20}),
                           "LblStav");
    m_stav = newLista(this, receiptLineQuery(),
                      {{QStringLiteral("Klijent"), Value(firm)},
                       {QStringLiteral("Maska"), Value(QString())},
                       {QStringLiteral("DokId"), Value(QString())}},
                      {"BrwStav", QStringLiteral("BLUE"),
                       {QStringLiteral("rbr"), QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("jm"),
                        QStringLiteral("kol"), QStringLiteral("cena"), QStringLiteral("iznos")},
                       {QStringLiteral("999"), Value(6), Value(30), Value(3), QStringLiteral("99,999.999"),
                        QStringLiteral("999,999.99"), kAmount}},
                      {4, 4}, {w, top - 40 - 192 - 28});
    m_rn.brw->setLeftFrozen({1, 2, 3, 4});
    m_stav.brw->setLeftFrozen({1, 2, 3, 4});
    onFormLoad();
}

void TFiskIzvRn::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    m_lstKasa->setDataArray(in.get(u"Lista").isArray() ? in.get(u"Lista") : Value::array());
    m_lstKasa->setData(in.get(u"Kasa"));
    m_edtOd->setData(in.get(u"Datum"));
    m_edtDo->setData(in.get(u"Datum"));
    m_rn.setParam(u"Objekat", in.get(u"Kasa"));
    m_rn.setParam(u"Kasir", in.get(u"Kasir").isNil() ? Value(QString()) : in.get(u"Kasir"));
    m_rn.setParam(u"KasirId", in.get(u"KasirId").isNil() ? Value(QString()) : in.get(u"KasirId"));
    m_rn.setParam(u"DatumOd", in.get(u"Datum"));
    m_rn.setParam(u"DatumDo", in.get(u"Datum"));
    for (const char16_t *n : {u"ChkTip", u"Tip", u"Fp", u"Popis"})
        if (!in.get(n).isNil())
            m_rn.setParam(n, in.get(n));
    m_rn.refresh();
    showTotals(m_rn, amountColumns());
}

void TFiskIzvRn::primeni()
{
    m_rn.setParam(u"Objekat", m_lstKasa->getData());
    m_rn.setParam(u"DatumOd", m_edtOd->getData());
    m_rn.setParam(u"DatumDo", m_edtDo->getData());
    m_rn.refresh();
    showTotals(m_rn, amountColumns());
    m_lblStav->setText(QString());
    m_stav.setParam(u"Maska", QString());
    m_stav.setParam(u"DokId", QString());
    m_stav.refresh();
    zeroTotals(m_stav, {QStringLiteral("iznos")});
}

void TFiskIzvRn::odaberi()
{
    if (m_rn.empty())
        return;
    m_lblStav->setText(QStringLiteral("Detalji kasa računa broj: ") + m_rn.text(QStringLiteral("broj")));
    m_stav.setParam(u"Maska", m_rn.get(QStringLiteral("maska")));
    m_stav.setParam(u"DokId", m_rn.get(QStringLiteral("dokid")));
    m_stav.refresh();
    showTotals(m_stav, {QStringLiteral("iznos")});
}

void TFiskIzvRn::stampa()
{
    if (m_rn.empty())
        return;
    const Value rec = sifarnik::makeRecord({{QStringLiteral("ArtShema"), m_rn.get(QStringLiteral("maska"))},
                                            {QStringLiteral("Magacin"), m_rn.get(QStringLiteral("magacin"))},
                                            {QStringLiteral("Kasa"), TType::from(m_inpParam)->get(u"Kasa")},
                                            {QStringLiteral("Broj"), m_rn.get(QStringLiteral("broj"))}});
    gui::callDeliverable(
        nullptr, QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"),
        {Value(QStringLiteral("255")), m_rn.get(QStringLiteral("tip")), rec, Value()});
}

QString TFiskIzvRn::linesCaption() const
{
    return m_lblStav->text();
}

namespace {

const DynTable<TFiskIzvRn> &names()
{
    static const DynTable<TFiskIzvRn> table(
        {{"InpParam", [](const TFiskIzvRn &w) { return w.inpParam(); }, nullptr},
         {"QryRn", [](const TFiskIzvRn &w) { return w.racuni().qry; }, nullptr},
         {"DsRn", [](const TFiskIzvRn &w) { return Value(ObjectPtr(w.racuni().ds)); }, nullptr},
         {"QryStav", [](const TFiskIzvRn &w) { return w.stavke().qry; }, nullptr},
         {"DsStav", [](const TFiskIzvRn &w) { return Value(ObjectPtr(w.stavke().ds)); }, nullptr}},
        {{"Create", gui::createCall<TFiskIzvRn>},
         {"OnFormLoad", dynCall<&TFiskIzvRn::onFormLoad>},
         {"Primeni", dynCall<&TFiskIzvRn::primeni>},
         {"Odaberi", dynCall<&TFiskIzvRn::odaberi>},
         {"Stampa", dynCall<&TFiskIzvRn::stampa>}});
    return table;
}

} // namespace

bool TFiskIzvRn::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TFiskIzvRn::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::fiskalni
