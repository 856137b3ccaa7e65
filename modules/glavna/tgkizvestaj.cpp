#include "modules/glavna/tgkizvestaj.h"
#include "gui/button.h"
#include "modules/glavna/upiti.h"

#include "db/tpgtable.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/rowlist.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/openwindow.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "modules/glavna/gkwindow.h"
#include "modules/glavna/tgkkartica.h"
#include "modules/glavna/tgklikvidnost.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"
#include "modules/sifarnik/yeardate.h"

#include <QPushButton>
#include <QRadioButton>

namespace zpv::glavna {

using namespace sifarnik;

namespace {

// The aging of the partners' balances; `invoice` is the side of an invoice, `payment` that of a
// payment (customers: debit and credit, suppliers the reverse).
QStringList aging(const QString &invoice, const QString &payment)
{
    return {
        QStringLiteral("select p.sifra, p.naziv, p.tel as telefon, g.ukupno,"),
        QStringLiteral("case when g.dospelo<=g.uplate then g.nedospelo+g.dospelo-g.uplate else g.nedospelo end as nedospelo,"),
        QStringLiteral("case when g.dospelo<=g.uplate then 0 else g.dospelo-g.uplate end as dospelo,"),
        QStringLiteral("case when g.uplate<=g.preko90 then g.do30"),
        QStringLiteral("when g.uplate<=(g.do90+g.preko90) then g.do30"),
        QStringLiteral("when g.uplate>(g.do90+g.preko90) then case when (g.do30+g.do90+g.preko90-g.uplate)>0 then g.do30+g.do90+g.preko90-g.uplate else 0 end"),
        QStringLiteral("end as do30,"),
        QStringLiteral("case when g.uplate<=g.preko90 then g.do90"),
        QStringLiteral("when g.uplate<=(g.do90+g.preko90) then case when (g.do90+g.preko90-g.uplate)>0 then g.do90+g.preko90-g.uplate else 0 end"),
        QStringLiteral("when g.uplate>(g.do90+g.preko90) then 0"),
        QStringLiteral("end as do90,       "),
        QStringLiteral("case when g.uplate<=g.preko90 then case when (g.preko90-g.uplate)>0 then g.preko90-g.uplate else 0 end"),
        QStringLiteral("when g.uplate<=(g.do90+g.preko90) then 0"),
        QStringLiteral("when g.uplate>(g.do90+g.preko90) then 0"),
        QStringLiteral("end as preko90, g.sifra as kod"),
        QStringLiteral("from (select sifra, "),
        QStringLiteral("sum(%1-%2) as ukupno, ").arg(invoice, payment),
        QStringLiteral("sum(case when rac_valuta<=$DATUM then %1 else 0 end) as dospelo, ").arg(invoice),
        QStringLiteral("sum(case when rac_valuta>$DATUM then %1 else 0 end) as nedospelo, ").arg(invoice),
        QStringLiteral("sum(%1) as uplate, ").arg(payment),
        QStringLiteral("sum(case when rac_valuta<=$DATUM and ($DATUM::date-rac_valuta)>= 0 and ($DATUM::date-rac_valuta)<30 then %1 else 0 end) as do30, ").arg(invoice),
        QStringLiteral("sum(case when rac_valuta<=$DATUM and ($DATUM::date-rac_valuta)>=30 and ($DATUM::date-rac_valuta)<90 then %1 else 0 end) as do90, ").arg(invoice),
        QStringLiteral("sum(case when rac_valuta<=$DATUM and ($DATUM::date-rac_valuta)>=90 then %1 else 0 end) as preko90").arg(invoice),
        QStringLiteral("from gknjiga"),
        QStringLiteral("where kid=$KLIJENT and konto=$KONTO and entitet=$ENTITET"),
        QStringLiteral("group by sifra) g"),
        QStringLiteral("left outer join partneri p on p.sifra=g.sifra"),
        QStringLiteral("where g.ukupno>0"),
        QStringLiteral("order by g.ukupno desc;"),
    };
}

// The bank accounts; the analytic code of each line is kept (not shown), so the card opens for
// the account even when it is not among the firm's own.
const QStringList kBanks = {
    QStringLiteral("select b.sifra, b.naziv, (t.rn_banka||'-'||t.rn_racun||'-'||t.rn_kb)::char(20) as racun, case when t.csd='RSD' then g.promet else 0 end as dinarski, case when t.csd<>'RSD' then g.promet else 0 end as devizni, g.sifra as kod"),
    QStringLiteral("from (select sifra, sum(dug) as promet"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT and konto=$KONTO and entitet=$ENTITET and rac_datum<=$DATUM"),
    QStringLiteral("group by sifra) g"),
    QStringLiteral("left outer join tekuci t on t.entitet='I' and t.id=$KLIJENT and t.tip='0' and t.sifra=g.sifra"),
    QStringLiteral("left outer join banke  b on b.sifra=t.banka"),
    QStringLiteral("where g.promet<>0"),
    QStringLiteral("order by t.rn_banka, t.rn_racun;"),
};

// The stock figures. The daily balances come from saldo_gk with typed arguments; a quotient
// without a divisor is left empty rather than failing the report.
const QStringList kStock = {
    QStringLiteral("select $KONTO::char(5) as konto, ulaz::numeric(19,2) as ulaz, izlaz::numeric(19,2) as izlaz, (ulaz-izlaz)::numeric(19,2) as stanje, brdana::smallint as brdana, round(izlaz/nullif(prosek,0),4) as koef, round(brdana*prosek/nullif(izlaz,0),4) as obrtdana, ((1-coalesce(primese,0)/nullif(ulaz,0))*(ulaz-izlaz))::numeric(19,2) as nabavna"),
    QStringLiteral("from (select avg(saldo) as prosek, count(*) as brdana"),
    QStringLiteral("from saldo_gk($KLIJENT, $KONTO, $DATUM) ) s"),
    QStringLiteral("left outer join (select sum(dug) as ulaz, sum(pot) as izlaz"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT and konto=$KONTO and rac_datum<=$DATUM) g on true"),
    QStringLiteral("left outer join (select sum(pot) as primese"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT and konto in ('13440','13490') and rac_datum<=$DATUM) p on true;"),
};

const QString kMoney = QStringLiteral("999,999,999.99");

struct Layout
{
    QStringList columns;
    ValueList pictures;
    QStringList summed;
    const char *title;
};

Layout layoutOf(int report)
{
    switch (report) {
    case TGkIzvestaj::PlatniPromet:
        return {{"sifra", "naziv", "racun", "dinarski", "devizni"}, {3, 40, 20, kMoney, kMoney},
                {"dinarski", "devizni"}, "Izvestaj platnog prometa:"};
    case TGkIzvestaj::Zalihe:
        return {{"konto", "ulaz", "izlaz", "stanje", "brdana", "koef", "obrtdana", "nabavna"},
                {5, kMoney, kMoney, kMoney, "9999", "999.9999", "9999.9999", kMoney},
                {},
                "Izvestaj zaliha:"};
    default:
        return {{"sifra", "naziv", "telefon", "ukupno", "nedospelo", "dospelo", "do30", "do90", "preko90"},
                {5, 20, 20, kMoney, kMoney, kMoney, kMoney, kMoney, kMoney},
                {"ukupno", "nedospelo", "dospelo", "do30", "do90", "preko90"},
                report == TGkIzvestaj::Kupci ? "Izvestaj kupaca:" : "Izvestaj dobavljaca:"};
    }
}

} // namespace

TGkIzvestaj::TGkIzvestaj(QWidget *owner)
    : gui::TDialog(owner, {267, 126}, {951, 483})
    , m_konto(TType::newObject())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TGkIzvestaj"));
    setTitle(QStringLiteral("Izvestaj stanja, obaveza i potrazivanja"));
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(true, false);
    m_qry = TQuery::newObject();
    setQueryParam(m_qry, u"Klijent", Value(currentFirm()));
}

TGkIzvestaj::~TGkIzvestaj() = default;

void TGkIzvestaj::create()
{
    if (m_created)
        return;
    m_created = true;
    const int top = height();
    auto *grp = gui::named(new gui::TBoxRaised(this, {4, top - 68}, {724, 64}), "GrpFilter");
    const char *captions[4] = {"Dobavljači", "Kupci", "Platni promet", "Zalihe"};
    const char *names[4] = {"RbDob", "RbKup", "RbPP", "RbZal"};
    const QPoint at[4] = {{8, 36}, {8, 8}, {128, 36}, {128, 8}};
    for (int i = 0; i < 4; ++i) {
        m_rb[i] = gui::named(new QRadioButton(QString::fromUtf8(captions[i]), grp), names[i]);
        m_rb[i]->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
        gui::placeChild(m_rb[i], at[i], {116, 20});
        connect(m_rb[i], &QRadioButton::clicked, this, [this, i] { m_izvestaj = i + 1; });
    }
    m_rb[0]->setChecked(true);
    gui::named(newLabel(grp, QStringLiteral("Zaključno sa:"), {252, 36}, {100, 20},
                        {"8.MS Sans Serif Bold", gui::clr::PaleGray, -1, Qt::AlignLeft | Qt::AlignVCenter}),
               "LblDatum");
    m_edtDatum = gui::named(new gui::TDate(grp, {252, 8}, {100, 20}), "EdtDatum");
    auto *izvrsi =
        gui::named(gui::newButton(grp, QStringLiteral("Izvrši"), {656, 8}, {60, 48}), "BtnIzvrsi");
    connect(izvrsi, &QPushButton::clicked, this, [this] { this->izvrsi(); });
    auto *clip =
        gui::named(gui::newButton(this, QStringLiteral("ClipBoard"), {740, top - 64}, {60, 48}),
                   "BtnClipBoard");
    connect(clip, &QPushButton::clicked, this, [this] { kopiraj(); });
    // Printing has no report of its own here: the button does nothing.
    gui::named(gui::newButton(this, QStringLiteral("Štampa"), {808, top - 64}, {60, 48}),
               "BtnStampa");
    onFormLoad();
}

void TGkIzvestaj::onFormLoad()
{
    TType *k = TType::from(m_konto);
    k->set(u"Kupac", customersAccount());
    k->set(u"Dobavljac", suppliersAccount());
    k->set(u"Tekuci", QStringLiteral("24100"));
    k->set(u"MP", QStringLiteral("13400"));
    m_edtDatum->setData(sifarnik::dayInYear());
}

void TGkIzvestaj::setReport(int report)
{
    if (report < Dobavljaci || report > Zalihe)
        return;
    m_izvestaj = report;
    if (m_rb[report - 1])
        m_rb[report - 1]->setChecked(true);
}

void TGkIzvestaj::izvrsi()
{
    TQuery &q = *TQuery::from(m_qry);
    q.setParam(u"Datum", m_edtDatum->getData());
    if (m_brw) {
        m_brw->destroyGrid();
        delete m_brw;
        m_brw = nullptr;
    }
    const TType *k = TType::from(m_konto);
    switch (m_izvestaj) {
    case Kupci:
        q.setQuery(aging(QStringLiteral("dug"), QStringLiteral("pot")).join(u"\r\n") + u"\r\n");
        q.setParam(u"Konto", k->get(u"Kupac"));
        q.setParam(u"Entitet", Value("P"));
        break;
    case PlatniPromet:
        q.setQuery(kBanks.join(u"\r\n") + u"\r\n");
        q.setParam(u"Konto", k->get(u"Tekuci"));
        q.setParam(u"Entitet", Value("T"));
        break;
    case Zalihe:
        q.setQuery(kStock.join(u"\r\n") + u"\r\n");
        q.setParam(u"Konto", k->get(u"MP"));
        q.setParam(u"Entitet", Value("M"));
        break;
    default:
        q.setQuery(aging(QStringLiteral("pot"), QStringLiteral("dug")).join(u"\r\n") + u"\r\n");
        q.setParam(u"Konto", k->get(u"Dobavljac"));
        q.setParam(u"Entitet", Value("P"));
        break;
    }
    const Layout layout = layoutOf(m_izvestaj);
    m_ds = newCursor(m_qry);
    m_brw = gui::named(newGrid(this, m_ds, {QStringLiteral("GRAY"), layout.columns, layout.pictures}, {4, 4},
                               {936, 368}), "Brw");
    m_brw->footter = true;
    m_brw->itemSelected = block([this](std::span<const Value>) { kartica(); });
    m_brw->create();
    // The partners' reports keep the partner's code, name and telephone in view.
    if (m_izvestaj == Dobavljaci || m_izvestaj == Kupci)
        m_brw->setLeftFrozen({1, 2, 3});
    m_brw->show();
    m_totals.assign(size_t(layout.summed.size()), 0);
    for (qsizetype i = 0; i < layout.summed.size(); ++i) {
        const int col = m_ds->colPos(layout.summed[i]);
        for (int row = 1; row <= m_ds->rowCount(); ++row)
            m_totals[size_t(i)] += cents(m_ds->cell(row, col));
        m_brw->setCaption(QStringLiteral("F"), layout.summed[i], fromCents(m_totals[size_t(i)]));
    }
    m_ds->goTop();
}

int TGkIzvestaj::kopiraj()
{
    if (!m_ds)
        return -1;
    const TQuery &q = *TQuery::from(m_qry);
    QStringList names;
    for (int c = 1; c <= m_ds->colCount(); ++c)
        names << m_ds->colName(c);
    return copyRows(*m_ds, m_brw, QString::fromLatin1(layoutOf(m_izvestaj).title) + dateText(q.param(u"Datum")),
                    names);
}

TGkKartica *TGkIzvestaj::kartica()
{
    // The stock row has no analytic of its own to show.
    if (!m_ds || m_ds->rowCount() == 0 || m_ds->colPos(QStringLiteral("kod")) == 0)
        return nullptr;
    const TQuery &q = *TQuery::from(m_qry);
    auto *card = gui::openWindow<TGkKartica>({.owner = this}, [&](TGkKartica &w) {
        TType *inp = TType::from(w.inpParam);
        inp->set(u"Oj", QStringLiteral("***"));
        inp->set(u"Konto", q.param(u"Konto"));
        inp->set(u"Entitet", q.param(u"Entitet"));
        inp->set(u"Sifra", m_ds->get(Value("kod")));
        inp->set(u"Naziv", m_ds->get(Value("naziv")));
        inp->set(u"Polje", QStringLiteral("rac_valuta"));
        inp->set(u"DatumOd", firstDayOfYear());
        inp->set(u"DatumDo", q.param(u"Datum"));
        inp->set(u"Dug", 0);
        inp->set(u"Pot", 0);
        inp->set(u"Saldo", 0);
    });
    card->icoTrazi()->setFocus();
    return card;
}

bool TGkIzvestaj::getMember(QStringView name, Value &out) const
{
    static const DynTable<TGkIzvestaj> members(
        {{"TKonto", [](const TGkIzvestaj &w) { return w.m_konto; }, nullptr},
         {"Izvestaj", [](const TGkIzvestaj &w) { return Value(w.m_izvestaj); },
          [](TGkIzvestaj &w, const Value &v) { w.setReport(v.toInt()); }},
         {"Qry", [](const TGkIzvestaj &w) { return w.m_qry; }, nullptr},
         {"Ds", [](const TGkIzvestaj &w) { return w.m_ds ? Value(ObjectPtr(w.m_ds)) : Value(); }, nullptr},
         {"Brw", [](const TGkIzvestaj &w) { return objectValue(w.m_brw); }, nullptr}},
        {});
    return members.get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TGkIzvestaj::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Izvestaj")) {
        setReport(value.toInt());
        return true;
    }
    return gui::TDialog::setMember(name, value);
}

bool TGkIzvestaj::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const DynTable<TGkIzvestaj> methods(
        {}, {{"Create", gui::createCall<TGkIzvestaj>},
             {"OnFormLoad", dynCall<&TGkIzvestaj::onFormLoad>},
             {"Izvrsi", dynCall<&TGkIzvestaj::izvrsi>},
             {"Kopiraj", [](TGkIzvestaj &w, std::span<const Value>) { return Value(w.kopiraj()); }},
             {"Kartica", [](TGkIzvestaj &w, std::span<const Value>) { return objectValue(w.kartica()); }}});
    return methods.call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

QString agingQuery(bool customers)
{
    return (customers ? aging(QStringLiteral("dug"), QStringLiteral("pot"))
                      : aging(QStringLiteral("pot"), QStringLiteral("dug")))
               .join(u"\r\n") +
           u"\r\n";
}

} // namespace zpv::glavna
