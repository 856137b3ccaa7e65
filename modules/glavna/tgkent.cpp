#include "modules/glavna/tgkent.h"
#include "gui/button.h"
#include "modules/glavna/upiti.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/openwindow.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/glavna/tgkkartica.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/picture.h"
#include "modules/sifarnik/yeardate.h"

#include <QPushButton>

namespace zpv::glavna {

using namespace sifarnik;

namespace {

const QStringList kKinds = {
    QStringLiteral("select '* - Svi entieti'::char(25) as naziv, '*'::char(1) as sifra"),
    QStringLiteral("union"),
    QStringLiteral("select (e.sifra||' - '||e.naziv)::char(25) as naziv, g.sifra as sifra"),
    QStringLiteral("from (select distinct entitet as sifra"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and case when $OJ<>'***' then oj=$OJ else true end"),
    QStringLiteral("and konto=$KONTO"),
    QStringLiteral("and (@POLJE>=funkcije.period_od($DATUMOD) and @POLJE<=$DATUMDO) ) g"),
    QStringLiteral("left outer join entitet e on e.sifra=g.sifra"),
    QStringLiteral("order by sifra;"),
};

const QStringList kTurnover = {
    QStringLiteral("select g.entitet as e, g.sifra, g.dug, g.pot, g.dug-g.pot as saldo, "
                   "analitika(g.kid,g.entitet,g.sifra) as naziv"),
    QStringLiteral("from (select kid, konto, entitet, sifra, sum(dug) as dug, sum(pot) as pot"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and case when $OJ<>'***' then oj=$OJ else true end"),
    QStringLiteral("and konto=$KONTO"),
    QStringLiteral("and (@POLJE>=funkcije.period_od($DATUMOD) and @POLJE<=$DATUMDO)"),
    QStringLiteral("and case when $ENTITET<>'*' then entitet=$ENTITET else true end"),
    QStringLiteral(
        "and case when $BUFFER<>''   then ( sifra=$BUFFER or "
        "to_ascii(analitika(kid,entitet,sifra)) ilike to_ascii('%@BUFFER%')) else true end"),
    QStringLiteral("group by kid, konto, entitet, sifra) g"),
    QStringLiteral("order by g.entitet, g.sifra;"),
};

const QString kAmount = QStringLiteral("999,999,999,999.99");

} // namespace

void makeTotalsBox(QWidget *box, QLabel *inf[3])
{
    const LabelLook valueLook{"8.MS Sans Serif", -1, gui::clr::DarkBlue, Qt::AlignRight | Qt::AlignVCenter};
    const char *captions[3] = {"Duguje", "Potražuje", "Saldo"};
    const char *lbl[3] = {"LblDug", "LblPot", "LblSld"};
    const char *val[3] = {"InfDug", "InfPot", "InfSld"};
    for (int i = 0; i < 3; ++i) {
        gui::named(newLabel(box, QString::fromUtf8(captions[i]), {8 + 108 * i, 32}, {100, 20}, captionLook()), lbl[i]);
        inf[i] = gui::named(newLabel(box, QString(), {8 + 108 * i, 8}, {100, 20}, valueLook), val[i]);
    }
}

void showTotalsBox(QLabel *inf[3], const Value &inp, const QString &picture)
{
    const char16_t *names[3] = {u"Dug", u"Pot", u"Saldo"};
    for (int i = 0; i < 3; ++i) {
        const Value v = member(inp, names[i]);
        inf[i]->setText(transformValue(Value(fromCents(cents(v))), picture).trimmed());
    }
}

TGkEnt::TGkEnt(QWidget *owner)
    : GkWindow(owner, {293, 135}, {950, 480}, QStringLiteral("TGkEnt"), QStringLiteral("Promet entiteta"))
{
    m_qry = newQuery(kTurnover, {{QStringLiteral("Klijent"), Value(currentFirm())},
                                 {QStringLiteral("Oj"), Value("***")},
                                 {QStringLiteral("Konto"), Value("")},
                                 {QStringLiteral("Entitet"), Value("*")},
                                 {QStringLiteral("Buffer"), Value("")},
                                 {QStringLiteral("Polje"), Value("datum")},
                                 {QStringLiteral("DatumOd"), Value(sifarnik::dayInYear())},
                                 {QStringLiteral("DatumDo"), Value(sifarnik::dayInYear())}});
    m_ds = newCursor(m_qry);
}

TGkEnt::~TGkEnt() = default;

QString TGkEnt::totalText(int which) const
{
    return m_inf[which]->text();
}

void TGkEnt::create()
{
    if (m_created)
        return;
    m_created = true;
    auto *promet = gui::named(new gui::TBoxRaised(this, {4, 380}, {332, 64}), "GrpPromet");
    makeTotalsBox(promet, m_inf);
    auto *grp = gui::named(new gui::TBoxRaised(this, {348, 380}, {420, 64}), "GrpFilter");
    gui::named(newLabel(grp, QStringLiteral("Entitet"), {8, 32}, {68, 20}, captionLook()), "LblEnt");
    m_lstEnt = gui::named(new TDsListBox(grp), "LstEnt");
    gui::placeChild(m_lstEnt, {80, 32}, {260, 20});
    m_lstEnt->setFont(gui::platformFont(u"8.Courier New CE"));
    m_lstEnt->setFocusPolicy(Qt::StrongFocus);
    zpv::setMember(m_lstEnt->qry(), u"Query", Value(kKinds.join(u"\r\n") + u"\r\n"));
    setQueryParam(m_lstEnt->qry(), u"Klijent", Value(currentFirm()));
    gui::named(newLabel(grp, QStringLiteral("Pretraga"), {8, 8}, {68, 20}, captionLook()), "LblPretraga");
    m_edtPretraga = gui::named(new gui::TEditString(grp, {80, 8}, {260, 20}), "EdtPretraga");
    m_edtPretraga->setLength(30);
    m_edtPretraga->create();
    m_edtPretraga->keyBoard = block([this](std::span<const Value> a) {
        if (keyOf(a) == gui::key::Enter)
            trazi();
    });
    m_btnTrazi =
        gui::named(gui::newButton(grp, QStringLiteral("Traži"), {352, 8}, {60, 48}), "BtnTrazi");
    connect(m_btnTrazi, &QPushButton::clicked, this, [this] { trazi(); });
    auto *odaberiBtn = gui::named(
        gui::newButton(this, QStringLiteral("Odaberi"), {792, 388}, {60, 48}), "BtnOdaberi");
    connect(odaberiBtn, &QPushButton::clicked, this, [this] { odaberi(); });
    auto *stampa = gui::named(gui::newButton(this, QStringLiteral("Štampa"), {876, 388}, {60, 48}),
                              "BtnStampa");
    connect(stampa, &QPushButton::clicked, this, [this] { report(); });

    m_brw = gui::named(newGrid(this, m_ds,
                               {QStringLiteral("BLUE"), {"e", "sifra", "naziv", "dug", "pot", "saldo"},
                                {1, 12, 40, kAmount, kAmount, kAmount}},
                               {4, 4}, {936, 368}), "Brw");
    m_brw->footter = true;
    m_brw->itemSelected = block([this](std::span<const Value>) { odaberi(); });
    m_brw->create();
    onFormLoad();
}

void TGkEnt::onFormLoad()
{
    const Value inp = inpParam;
    setTitle(member(inp, u"Konto").toDisplayString() + u" (" + dateText(member(inp, u"DatumOd")) + u" - " +
             dateText(member(inp, u"DatumDo")) + u") " + member(inp, u"Naziv").toDisplayString().trimmed() +
             u" - Promet entiteta");
    showTotalsBox(m_inf, inp, kAmount);
    const QString polje = dateColumn(member(inp, u"Polje"));
    for (const char16_t *p : {u"Oj", u"Konto", u"DatumOd", u"DatumDo"})
        setQueryParam(m_lstEnt->qry(), p, member(inp, p));
    setQueryParam(m_lstEnt->qry(), u"Polje", Value(polje));
    m_lstEnt->setData(Value("*"));
    TQuery &q = query();
    q.setParam(u"Oj", member(inp, u"Oj"));
    q.setParam(u"Konto", member(inp, u"Konto"));
    q.setParam(u"Entitet", Value("*"));
    q.setParam(u"Buffer", Value(""));
    q.setParam(u"Polje", Value(polje));
    q.setParam(u"DatumOd", member(inp, u"DatumOd"));
    q.setParam(u"DatumDo", member(inp, u"DatumDo"));
    m_ds->refresh();
    showTotals({QStringLiteral("dug"), QStringLiteral("pot"), QStringLiteral("saldo")});
}

void TGkEnt::trazi()
{
    const Value kind = m_lstEnt->getData();
    query().setParam(u"Entitet", kind.isNil() ? Value("*") : Value(kind.toDisplayString().trimmed()));
    query().setParam(u"Buffer", Value(m_edtPretraga->getData().toDisplayString().trimmed()));
    m_ds->refresh();
    showTotals({QStringLiteral("dug"), QStringLiteral("pot"), QStringLiteral("saldo")});
    m_brw->setFocus();
}

TGkKartica *TGkEnt::odaberi()
{
    if (m_ds->rowCount() == 0)
        return nullptr;
    // The card reaches the right edge of the desktop and keeps its height.
    auto *card = gui::openWindow<TGkKartica>(
        {.owner = this, .over = this, .step = kStep, .toRightEdge = true}, [&](TGkKartica &c) {
            TType *inp = TType::from(c.inpParam);
            inp->set(u"Oj", member(inpParam, u"Oj"));
            inp->set(u"Konto", member(inpParam, u"Konto"));
            inp->set(u"Entitet", m_ds->get(Value("e")));
            inp->set(u"Sifra", m_ds->get(Value("sifra")));
            inp->set(u"Naziv", m_ds->get(Value("naziv")));
            inp->set(u"Polje", member(inpParam, u"Polje"));
            inp->set(u"DatumOd", member(inpParam, u"DatumOd"));
            inp->set(u"DatumDo", member(inpParam, u"DatumDo"));
            inp->set(u"Dug", m_ds->get(Value("dug")));
            inp->set(u"Pot", m_ds->get(Value("pot")));
            inp->set(u"Saldo", m_ds->get(Value("saldo")));
        });
    if (!card)
        return nullptr;
    card->icoTrazi()->setFocus();
    return card;
}

void TGkEnt::report()
{
    const TQuery &q = query();
    const Value rec = makeRecord({{QStringLiteral("Oj"), member(inpParam, u"Oj")},
                                  {QStringLiteral("Konto"), member(inpParam, u"Konto")},
                                  {QStringLiteral("Entitet"), q.param(u"Entitet")},
                                  {QStringLiteral("Search"), q.param(u"Buffer")},
                                  {QStringLiteral("Polje"), member(inpParam, u"Polje")},
                                  {QStringLiteral("DatumOd"), member(inpParam, u"DatumOd")},
                                  {QStringLiteral("DatumDo"), member(inpParam, u"DatumDo")}});
    viewReport(this, "GK_REP_SET_02", rec);
}

bool TGkEnt::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const DynTable<TGkEnt> methods({}, {{"Create", gui::createCall<TGkEnt>},
                                               {"OnFormLoad", dynCall<&TGkEnt::onFormLoad>},
                                               {"Trazi", dynCall<&TGkEnt::trazi>},
                                               {"Odaberi", [](TGkEnt &w, std::span<const Value>) {
                                                    return objectValue(w.odaberi());
                                                }},
                                               {"Report", dynCall<&TGkEnt::report>}});
    return methods.call(*this, name, args, result) || GkWindow::callMethod(name, args, result);
}

QString analyticsQuery()
{
    return kTurnover.join(u"\r\n") + u"\r\n";
}

} // namespace zpv::glavna
