#include "modules/glavna/tgkpromet.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/openwindow.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/glavna/gkwindow.h"
#include "modules/glavna/tgkkartica.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "modules/sifarnik/yeardate.h"

#include <QGroupBox>

namespace zpv::glavna {

using namespace sifarnik;

namespace {

const QStringList kKinds = {
    QStringLiteral("select sifra||' '||naziv as naziv, sifra"),
    QStringLiteral("from entitet"),
    QStringLiteral("where sifra<>'N' and status=true"),
    QStringLiteral("order by sifra;"),
};

QStringList searchOf(const QString &kind)
{
    if (kind == u"R")
        return {QStringLiteral("select sifra::char(12) as sifra, (ime||' '||prezime)::char(40) as naziv"),
                QStringLiteral("from radnici"),
                QStringLiteral("where klijent=$KLIJENT and (sifra=$BUFFER or to_ascii(ime||' '||prezime) ilike to_ascii('%@BUFFER%'))"),
                QStringLiteral("order by oem2ansi(ime||' '||prezime);")};
    if (kind == u"E" || kind == u"K")
        return {QStringLiteral("select sifra::char(12) as sifra, naziv::char(40) as naziv"),
                kind == u"E" ? QStringLiteral("from mp") : QStringLiteral("from komitenti"),
                QStringLiteral("where klijent=$KLIJENT and (sifra=$BUFFER or to_ascii(naziv) ilike to_ascii('%@BUFFER%'))"),
                QStringLiteral("order by oem2ansi(naziv);")};
    return {QStringLiteral("select sifra::char(12) as sifra, naziv::char(40) as naziv"),
            QStringLiteral("from partneri"),
            QStringLiteral("where sifra=$BUFFER or to_ascii(naziv) ilike to_ascii('%@BUFFER%')"),
            QStringLiteral("order by oem2ansi(naziv);")};
}

// An account missing from the chart still shows its own code, so its card can be opened.
const QStringList kTurnover = {
    QStringLiteral("select g.konto as sifra, k.naziv::char(30) as naziv, g.dug, g.pot, g.saldo"),
    QStringLiteral("from (select konto, sum(dug) as dug, sum(pot) as pot, sum(dug-pot) as saldo"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and entitet=$ENTITET"),
    QStringLiteral("and sifra=$SIFRA"),
    QStringLiteral("and (@POLJE>=funkcije.period_od($DATUMOD) and @POLJE<=$DATUMDO)"),
    QStringLiteral("and @FILTER"),
    QStringLiteral("group by konto) g"),
    QStringLiteral("left outer join ravnik k on k.sifra=g.konto"),
    QStringLiteral("order by g.konto;"),
};

// The reference filter, a fragment of the list's statement: the typed text goes bound, a
// prefix with its wildcards escaped.
const QString kReference = QStringLiteral("(rac_broj ilike $BUFFER || '%' or rac_poziv ilike "
                                          "$BUFFER || '%' or poziv ilike $BUFFER || '%')");

const QString kAmount = QStringLiteral("9,999,999,999.99");

} // namespace

TGkPromet::TGkPromet(QWidget *owner)
    : gui::TDialog(owner, {270, 134}, {1078, 480})
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TGkPromet"));
    setTitle(QStringLiteral("Promet entiteta"));
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    const Value firm(currentFirm());
    m_qryEntitet = newQuery(searchOf(QStringLiteral("P")), {{QStringLiteral("Klijent"), firm},
                                                          {QStringLiteral("Buffer"), Value("*")}});
    m_qryPromet = newQuery(kTurnover, {{QStringLiteral("Klijent"), firm},
                                       {QStringLiteral("Entitet"), Value("P")},
                                       {QStringLiteral("Sifra"), Value("")},
                                       {QStringLiteral("Polje"), Value("rac_datum")},
                                       {QStringLiteral("DatumOd"), Value(firstDayOfYear())},
                                       {QStringLiteral("DatumDo"), Value(sifarnik::dayInYear())},
                                       {QStringLiteral("Filter"), Value("False")}});
    m_dsEntitet = newCursor(m_qryEntitet);
    m_dsPromet = newCursor(m_qryPromet);
}

TGkPromet::~TGkPromet() = default;

void TGkPromet::anchor(QWidget *w, const char *x, const char *y, const char *width, const char *height)
{
    m_anchor.arrayPtr()->push_back(Value::list(windowValue(w), Value::list(x, y), Value::list(width, height)));
}

QString TGkPromet::turnoverCaption() const
{
    return m_grpPromet->title();
}

void TGkPromet::create()
{
    if (m_created)
        return;
    m_created = true;
    const int w = width() - 8, top = height();
    const LabelLook look{"8.MS Sans Serif Bold", -1, -1, Qt::AlignRight | Qt::AlignVCenter};
    QList<QWidget *> topRow;
    topRow << gui::named(newLabel(this, QStringLiteral("Datum pregleda"), {4, top - 28}, {100, 20}, look), "LblPregled");
    m_lstPregled = gui::named(new gui::TArListBox(this), "LstPregled");
    gui::placeChild(m_lstPregled, {108, top - 28}, {140, 20});
    m_lstPregled->setDataArray(Value::list(Value::list("Datum dokumenta", "rac_datum"),
                                           Value::list("Datum valute", "rac_valuta"),
                                           Value::list("Datum knjizenja", "datum")));
    topRow << m_lstPregled;
    topRow << gui::named(newLabel(this, QStringLiteral("Zaključno sa"), {256, top - 28}, {90, 20}, look), "LblDatum");
    m_edtDatum = gui::named(new gui::TDate(this, {350, top - 28}, {100, 20}), "EdtDatum");
    topRow << m_edtDatum;
    topRow << gui::named(newLabel(this, QStringLiteral("Filter"), {460, top - 28}, {60, 20}, look), "LblTrazi");
    m_edtTrazi = gui::named(new gui::TEditString(this, {524, top - 28}, {204, 20}), "EdtTrazi");
    m_edtTrazi->setLength(30);
    m_edtTrazi->create();
    topRow << m_edtTrazi;
    auto *line = gui::named(new gui::TBoxRecessed(this, {4, top - 38}, {w, 4}), "StatLine");

    auto *grpEnt = gui::named(new gui::TBoxGroup(this, {4, top - 106}, {400, 64}), "GrpEntitet");
    grpEnt->setTitle(QStringLiteral("Entitet"));
    grpEnt->setFont(gui::platformFont(u"10.MS Sans Serif Bold"));
    m_lstEntitet = gui::named(new TDsListBox(grpEnt), "LstEntitet");
    gui::placeChild(m_lstEntitet, {8, 30}, {200, 20});
    m_lstEntitet->setFont(gui::platformFont(u"8.MS Sans Serif"));
    zpv::setMember(m_lstEntitet->qry(), u"Query", Value(sifarnik::templateText(kKinds)));
    m_lstEntitet->setItemSelected(block([this](std::span<const Value>) { entitet(); }));
    m_edtSearch = gui::named(new gui::TEditString(grpEnt, {8, 6}, {300, 20}), "EdtSearch");
    m_edtSearch->setLength(30);
    m_edtSearch->create();
    m_edtSearch->keyBoard = block([this](std::span<const Value> a) {
        if (keyOf(a) == gui::key::Enter)
            trazi();
    });
    gui::named(newIcon(grpEnt, 653, {316, 4}, [this] { trazi(); }, {24, 24}), "IcoSearch");
    m_brwEntitet = gui::named(newGrid(this, m_dsEntitet, {QStringLiteral("GRAY"), {"sifra", "naziv"}, {12, 40}},
                                      {4, 4}, {400, top - 114}), "BrwEntitet");
    m_brwEntitet->itemSelected = block([this](std::span<const Value>) { odaberi(); });
    m_brwEntitet->create();
    auto *odaberiIco = gui::named(newIcon(this, 661, {410, top - 150}, [this] { odaberi(); }, {32, 32}), "IcoOdaberi");

    m_grpPromet = gui::named(new gui::TBoxGroup(this, {448, top - 106}, {w - 444, 64}), "GrpPromet");
    m_grpPromet->setFont(gui::platformFont(u"10.MS Sans Serif Bold"));
    auto *print = gui::named(newIcon(m_grpPromet, 652, {w - 444 - 40, 8}, [] {}, {32, 32}), "IcoPrint");
    m_brwPromet = gui::named(newGrid(this, m_dsPromet,
                                     {QStringLiteral("BLUE"), {"sifra", "naziv", "dug", "pot", "saldo"},
                                      {5, 30, kAmount, kAmount, kAmount}},
                                     {448, 4}, {w - 444, top - 114}), "BrwPromet");
    m_brwPromet->footter = true;
    m_brwPromet->itemSelected = block([this](std::span<const Value>) { kartica(); });
    m_brwPromet->create();

    for (QWidget *c : topRow)
        anchor(c, "XF", "YR", "XF", "YF");
    anchor(line, "XF", "YR", "XR", "YF");
    anchor(grpEnt, "XF", "YR", "XF", "YF");
    anchor(odaberiIco, "XF", "YR", "XF", "YF");
    anchor(m_brwEntitet, "XF", "YF", "XF", "YR");
    anchor(m_grpPromet, "XF", "YR", "XR", "YF");
    anchor(print, "XR", "YF", "XF", "YF");
    anchor(m_brwPromet, "XF", "YF", "XR", "YR");
    onFormLoad();
}

void TGkPromet::onFormLoad()
{
    anchoring(m_anchor);
    m_lstPregled->setData(Value("rac_datum"));
    m_edtDatum->setData(sifarnik::dayInYear());
    m_lstEntitet->setData(Value("P"));
    for (const char *c : {"dug", "pot", "saldo"})
        m_brwPromet->setCaption(QStringLiteral("F"), QString::fromLatin1(c), 0);
}

void TGkPromet::entitet()
{
    const QString kind = m_lstEntitet->getData().toDisplayString().trimmed();
    if (kind == u"P" || kind == u"R" || kind == u"E" || kind == u"K")
        TQuery::from(m_qryEntitet)->setQuery(sifarnik::templateText(searchOf(kind)));
}

void TGkPromet::trazi()
{
    const QString text = m_edtSearch->getData().toDisplayString().trimmed();
    setQueryParam(m_qryEntitet, u"Buffer", Value(text.isEmpty() ? QStringLiteral("*") : text));
    m_dsEntitet->refresh();
}

void TGkPromet::odaberi()
{
    const QString filter = m_edtTrazi->getData().toDisplayString().trimmed();
    TQuery &q = *TQuery::from(m_qryPromet);
    q.setParam(u"Entitet", m_lstEntitet->getData());
    if (m_dsEntitet->rowCount() > 0) {
        m_sifra = m_dsEntitet->get(Value("sifra"));
        m_naziv = m_dsEntitet->get(Value("naziv"));
        m_grpPromet->setTitle(m_sifra.toDisplayString().trimmed() + u' ' + m_naziv.toDisplayString().trimmed());
        q.setParam(u"Sifra", m_sifra);
        q.setParam(u"Polje", Value(dateColumn(m_lstPregled->getData())));
        q.setParam(u"DatumOd", firstDayOfYear());
        q.setParam(u"DatumDo", m_edtDatum->getData());
        if (filter.isEmpty()) {
            q.setParam(u"Filter", Value("True"));
        } else {
            q.setParam(u"Buffer", Value(filter));
            q.setParam(u"Filter", q.fragment(kReference));
        }
    } else {
        m_sifra = m_naziv = Value();
        m_grpPromet->setTitle(QString());
        q.setParam(u"Sifra", Value("*"));
        q.setParam(u"Polje", Value("rac_datum"));
        q.setParam(u"DatumOd", firstDayOfYear());
        q.setParam(u"DatumDo", sifarnik::dayInYear());
        q.setParam(u"Filter", Value("False"));
    }
    m_dsPromet->refresh();
    m_totals = {0, 0, 0};
    const char *cols[3] = {"dug", "pot", "saldo"};
    for (int i = 0; i < 3; ++i) {
        const int c = m_dsPromet->colPos(QString::fromLatin1(cols[i]));
        for (int row = 1; row <= m_dsPromet->rowCount(); ++row)
            m_totals[size_t(i)] += cents(m_dsPromet->cell(row, c));
        m_brwPromet->setCaption(QStringLiteral("F"), QString::fromLatin1(cols[i]), fromCents(m_totals[size_t(i)]));
    }
    m_dsPromet->goTop();
}

TGkKartica *TGkPromet::kartica()
{
    if (m_dsPromet->rowCount() == 0)
        return nullptr;
    const TQuery &q = *TQuery::from(m_qryPromet);
    auto *card = gui::openWindow<TGkKartica>({.owner = this}, [&](TGkKartica &w) {
        TType *inp = TType::from(w.inpParam);
        inp->set(u"Oj", QStringLiteral("***"));
        inp->set(u"Konto", m_dsPromet->get(Value("sifra")));
        inp->set(u"Entitet", q.param(u"Entitet"));
        inp->set(u"Sifra", m_sifra);
        inp->set(u"Naziv", m_naziv);
        inp->set(u"Polje", q.param(u"Polje"));
        inp->set(u"DatumOd", q.param(u"DatumOd"));
        inp->set(u"DatumDo", q.param(u"DatumDo"));
        inp->set(u"Dug", m_dsPromet->get(Value("dug")));
        inp->set(u"Pot", m_dsPromet->get(Value("pot")));
        inp->set(u"Saldo", m_dsPromet->get(Value("saldo")));
    });
    card->icoTrazi()->setFocus();
    return card;
}

void TGkPromet::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_created)
        onResize(m_anchor);
}

bool TGkPromet::getMember(QStringView name, Value &out) const
{
    static const DynTable<TGkPromet> members(
        {{"Anchor", [](const TGkPromet &w) { return w.m_anchor; }, nullptr},
         {"QryEntitet", [](const TGkPromet &w) { return w.m_qryEntitet; }, nullptr},
         {"DsEntitet", [](const TGkPromet &w) { return Value(ObjectPtr(w.m_dsEntitet)); }, nullptr},
         {"QryPromet", [](const TGkPromet &w) { return w.m_qryPromet; }, nullptr},
         {"DsPromet", [](const TGkPromet &w) { return Value(ObjectPtr(w.m_dsPromet)); }, nullptr}},
        {});
    return members.get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TGkPromet::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const DynTable<TGkPromet> methods(
        {}, {{"Create", gui::createCall<TGkPromet>},
             {"OnFormLoad", dynCall<&TGkPromet::onFormLoad>},
             {"Entitet", dynCall<&TGkPromet::entitet>},
             {"Trazi", dynCall<&TGkPromet::trazi>},
             {"Odaberi", dynCall<&TGkPromet::odaberi>},
             {"Kartica", [](TGkPromet &w, std::span<const Value>) { return objectValue(w.kartica()); }},
             {"Stampa", [](TGkPromet &, std::span<const Value>) { return Value(); }}});
    return methods.call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::glavna
