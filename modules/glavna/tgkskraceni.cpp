#include "modules/glavna/tgkskraceni.h"

#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/windowplace.h"
#include "gui/button.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/glavna/gkwindow.h"
#include "modules/glavna/tgklikvidnost.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "modules/sifarnik/yeardate.h"

#include <QKeyEvent>
#include <QPushButton>

namespace zpv::glavna {

using namespace sifarnik;

namespace {

const QStringList kAccounts = {
    QStringLiteral("select sifra, sifra as naziv, naziv"),
    QStringLiteral("from ravnik"),
    QStringLiteral("where sifra in ($KUPCI,$DOBAVLJACI)"),
    QStringLiteral("order by sifra;"),
};

// The partner's whole code is kept (the grid shows five characters of it), so the postings
// are those of exactly that partner.
const QStringList kPartners = {
    QStringLiteral("select g.konto, g.sifra, p.naziv as naziv, p.tel as telefon, g.saldo"),
    QStringLiteral("from (select kid, konto, entitet, sifra, sum(dug-pot) as saldo"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and konto=$KONTO"),
    QStringLiteral("and entitet='P'"),
    QStringLiteral("and case when $DOSPECE='ZAKLJUCNO' then @POLJE<=$DATUM else true end"),
    QStringLiteral("group by kid, konto, entitet, sifra) g"),
    QStringLiteral("left outer join partneri p on p.sifra=g.sifra"),
    QStringLiteral("where case when $BUFFER='' then true else (p.sifra=$BUFFER or p.pib=$BUFFER or to_ascii(p.naziv) ilike '%'||to_ascii($BUFFER)||'%') end"),
    QStringLiteral("order by g.saldo desc;"),
};

const QStringList kPostings = {
    QStringLiteral("select g.kid, g.datum, substr(g.dokid,1,3)::char(3) as mb, substr(g.dokid,4,3)::char(3) as vd, g.dokid, v.naziv::char(20) as naziv, substr(g.dokid,7,6)::char(6) as broj, g.rac_datum, g.rac_valuta, g.rac_broj, g.dug, g.pot, 0 as saldo"),
    QStringLiteral("from (select *"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and konto=$KONTO"),
    QStringLiteral("and entitet='P'"),
    QStringLiteral("and (case when sifra is null then '' else sifra end)=$SIFRA"),
    QStringLiteral("and case when $DOSPECE='ZAKLJUCNO' then @POLJE<=$DATUM else true end) g"),
    QStringLiteral("left outer join vd_vid v on v.sifra=g.vd and v.vid=g.vid"),
    QStringLiteral("order by @POLJE, dokid, dokstav, oid;"),
};

const QString kAmount = QStringLiteral("999,999,999,999.99");

} // namespace

TGkSkraceni::TGkSkraceni(QWidget *owner)
    : gui::TDialog(owner, {322, 102}, {900, 600})
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TGkSkraceni"));
    setTitle(QStringLiteral("Skraceni izvestaj Glavne knjige"));
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    const Value firm(currentFirm());
    m_qryPartner = newQuery(kPartners, {{QStringLiteral("Klijent"), firm},
                                        {QStringLiteral("Konto"), Value("")},
                                        {QStringLiteral("Dospece"), Value("SVA")},
                                        {QStringLiteral("Polje"), Value("rac_valuta")},
                                        {QStringLiteral("Datum"), Value(sifarnik::dayInYear())},
                                        {QStringLiteral("Buffer"), Value("")}});
    m_qryKartica = newQuery(kPostings, {{QStringLiteral("Klijent"), firm},
                                        {QStringLiteral("Konto"), Value("")},
                                        {QStringLiteral("Sifra"), Value("")},
                                        {QStringLiteral("Dospece"), Value("SVA")},
                                        {QStringLiteral("Polje"), Value("rac_valuta")},
                                        {QStringLiteral("Datum"), Value(sifarnik::dayInYear())}});
    m_dsPartner = newCursor(m_qryPartner);
    m_dsKartica = newCursor(m_qryKartica);
}

TGkSkraceni::~TGkSkraceni() = default;

void TGkSkraceni::anchor(QWidget *w, const char *x, const char *y, const char *width, const char *height)
{
    m_anchor.arrayPtr()->push_back(Value::list(windowValue(w), Value::list(x, y), Value::list(width, height)));
}

QString TGkSkraceni::partnerCaption() const
{
    return m_infPartner->text();
}

void TGkSkraceni::create()
{
    if (m_created)
        return;
    m_created = true;
    const int w = width() - 8, h = height();
    const int upper = 284; // the filter panel and the balances start above the postings
    auto *grp = gui::named(new gui::TBoxRaised(this, {4, upper}, {240, h - upper - 4}), "GrpFilter");
    const int gh = h - upper - 4;
    const LabelLook look{"8.MS Sans Serif", -1, -1, Qt::AlignRight | Qt::AlignVCenter};
    QWidget *inPanel[9];
    inPanel[0] = gui::named(newLabel(grp, QStringLiteral("Račun"), {4, gh - 28}, {64, 20}, look), "LblRacun");
    m_lstRacun = gui::named(new TDsListBox(grp), "LstRacun");
    gui::placeChild(m_lstRacun, {72, gh - 28}, {160, 20});
    zpv::setMember(m_lstRacun->qry(), u"Query", Value(kAccounts.join(u"\r\n") + u"\r\n"));
    setQueryParam(m_lstRacun->qry(), u"Kupci", Value(customersAccount()));
    setQueryParam(m_lstRacun->qry(), u"Dobavljaci", Value(suppliersAccount()));
    inPanel[1] = m_lstRacun;
    inPanel[2] = gui::named(newLabel(grp, QStringLiteral("Vid"), {4, gh - 56}, {64, 20}, look), "LblVid");
    m_lstVid = gui::named(new gui::TArListBox(grp), "LstVid");
    gui::placeChild(m_lstVid, {72, gh - 56}, {160, 20});
    m_lstVid->setDataArray(Value::list(Value::list("Knjizenje", "datum"), Value::list("Racun", "rac_datum"),
                                       Value::list("Valuta", "rac_valuta")));
    inPanel[3] = m_lstVid;
    inPanel[4] = gui::named(newLabel(grp, QStringLiteral("Dospeće"), {4, gh - 84}, {64, 20}, look), "LblDospece");
    m_lstDospece = gui::named(new gui::TArListBox(grp), "LstDospece");
    gui::placeChild(m_lstDospece, {72, gh - 84}, {160, 20});
    m_lstDospece->setDataArray(Value::list(Value::list("Sva knjizenja", "SVA"), Value::list("Zakljucno sa", "ZAKLJUCNO")));
    inPanel[5] = m_lstDospece;
    m_edtDospece = gui::named(new gui::TDate(grp, {72, gh - 112}, {100, 20}), "EdtDospece");
    m_edtDospece->setFont(gui::platformFont(u"10.System Bold"));
    inPanel[6] = m_edtDospece;
    inPanel[7] = gui::named(new gui::TBoxRecessed(grp, {4, 64}, {232, 4}), "StatLine");
    auto *trazi =
        gui::named(gui::newButton(grp, QStringLiteral("Traži"), {72, 8}, {100, 48}), "BtnTrazi");
    connect(trazi, &QPushButton::clicked, this, [this] { this->trazi(); });
    inPanel[8] = trazi;

    m_edtTrazi = gui::named(new gui::TEditString(this, {252, h - 28}, {300, 20}), "EdtTrazi");
    m_edtTrazi->setLength(30);
    m_edtTrazi->create();
    m_edtTrazi->keyBoard = block([this](std::span<const Value> a) {
        if (keyOf(a) == gui::key::Enter)
            this->trazi();
    });
    auto *ico = gui::named(newIcon(this, 653, {556, h - 30}, [this] { this->trazi(); }, {24, 24}), "IcoTrazi");

    m_brwPartner = gui::named(newGrid(this, m_dsPartner,
                                      {QStringLiteral("BLUE"), {"sifra", "naziv", "telefon", "saldo"},
                                       {5, 20, 20, "9,999,999,999.99"}},
                                      {252, upper}, {w - 248, h - upper - 36}), "BrwPartner");
    m_brwPartner->footter = true;
    m_brwPartner->itemSelected = block([this](std::span<const Value>) { odaberi(); });
    m_brwPartner->create();
    auto *panel = gui::named(new gui::TBoxRecessed(this, {4, 248}, {w, 32}), "GrpPanel");
    m_infPartner = gui::named(newLabel(panel, QString(), {8, 6}, {600, 20},
                                       {"10.MS Sans Serif Bold", -1, -1, Qt::AlignLeft | Qt::AlignVCenter}),
                              "InfPartner");
    gui::named(newIcon(panel, 652, {w - 32, 4}, [] {}, {24, 24}), "IcoPrint");
    m_brwKartica = gui::named(newGrid(this, m_dsKartica,
                                      {QStringLiteral("RED"),
                                       {"datum", "mb", "vd", "naziv", "broj", "rac_broj", "rac_datum", "rac_valuta",
                                        "dug", "pot", "saldo"},
                                       {Value(), 3, 3, 20, 6, 20, Value(), Value(), kAmount, kAmount, kAmount}},
                                      {4, 4}, {w, 240}), "BrwKartica");
    m_brwKartica->footter = true;
    m_brwKartica->itemSelected = block([this](std::span<const Value>) { dokument(); });
    m_brwKartica->create();

    anchor(grp, "XF", "YF", "XF", "YR");
    for (QWidget *c : inPanel)
        anchor(c, "XF", "YR", "XF", "YF");
    anchor(m_edtTrazi, "XF", "YR", "XF", "YF");
    anchor(ico, "XF", "YR", "XF", "YF");
    anchor(m_brwPartner, "XF", "YF", "XR", "YR");
    anchor(panel, "XF", "YF", "XR", "YF");
    anchor(m_brwKartica, "XF", "YF", "XR", "YF");
    onFormLoad();
}

void TGkSkraceni::onFormLoad()
{
    m_lstRacun->setData(Value(suppliersAccount()));
    m_lstVid->setData(Value("rac_valuta"));
    m_lstDospece->setData(Value("SVA"));
    m_edtDospece->setData(sifarnik::dayInYear());
    anchoring(m_anchor);
}

void TGkSkraceni::trazi()
{
    m_infPartner->clear();
    const Value konto = m_lstRacun->count() > 0 ? m_lstRacun->getData() : Value("");
    const Value dospece = m_lstDospece->getData().text() == u"ZAKLJUCNO" ? Value("ZAKLJUCNO") : Value("SVA");
    setQueryParam(m_qryPartner, u"Konto", konto);
    setQueryParam(m_qryPartner, u"Polje", Value(dateColumn(m_lstVid->getData())));
    setQueryParam(m_qryPartner, u"Dospece", dospece);
    setQueryParam(m_qryPartner, u"Datum", m_edtDospece->getData());
    setQueryParam(m_qryPartner, u"Buffer", Value(m_edtTrazi->getData().toDisplayString().trimmed()));
    m_dsPartner->refresh();
    m_partnersTotal = 0;
    const int col = m_dsPartner->colPos(QStringLiteral("saldo"));
    for (int row = 1; row <= m_dsPartner->rowCount(); ++row)
        m_partnersTotal += cents(m_dsPartner->cell(row, col));
    m_brwPartner->setCaption(QStringLiteral("F"), QStringLiteral("saldo"), fromCents(m_partnersTotal));
    loadPostings(Value()); // no partner: no postings
    m_brwPartner->setFocus();
}

void TGkSkraceni::loadPostings(const Value &sifra)
{
    for (const char16_t *p : {u"Konto", u"Polje", u"Dospece", u"Datum"})
        setQueryParam(m_qryKartica, p, queryParam(m_qryPartner, p));
    setQueryParam(m_qryKartica, u"Sifra", sifra);
    m_dsKartica->refresh();
    qint64 dug = 0, pot = 0;
    const int cDug = m_dsKartica->colPos(QStringLiteral("dug")), cPot = m_dsKartica->colPos(QStringLiteral("pot"));
    const int cSaldo = m_dsKartica->colPos(QStringLiteral("saldo"));
    for (int row = 1; row <= m_dsKartica->rowCount(); ++row) {
        dug += cents(m_dsKartica->cell(row, cDug));
        pot += cents(m_dsKartica->cell(row, cPot));
        m_dsKartica->setCell(row, cSaldo, fromCents(dug - pot));
    }
    m_dsKartica->goTop();
    m_postingTotals = {dug, pot, dug - pot};
    m_brwKartica->setCaption(QStringLiteral("F"), QStringLiteral("dug"), fromCents(dug));
    m_brwKartica->setCaption(QStringLiteral("F"), QStringLiteral("pot"), fromCents(pot));
    m_brwKartica->setCaption(QStringLiteral("F"), QStringLiteral("saldo"), fromCents(dug - pot));
    m_brwKartica->refreshAll();
}

void TGkSkraceni::odaberi()
{
    if (m_dsPartner->rowCount() == 0)
        return;
    m_infPartner->setText(m_dsPartner->get(Value("sifra")).toDisplayString().trimmed() + u' ' +
                          m_dsPartner->get(Value("naziv")).toDisplayString().trimmed());
    loadPostings(m_dsPartner->get(Value("sifra")));
    m_brwKartica->setFocus();
    // Ctrl+Page Down: the last posting, where the partner's balance stands.
    m_dsKartica->goBottom();
    m_brwKartica->refreshAll();
}

bool TGkSkraceni::dokument()
{
    if (m_dsKartica->rowCount() == 0)
        return false;
    gui::callDeliverable(this, QStringLiteral("DOKUMENT"), QStringLiteral("DOKVIEW"),
                         {Value(), windowValue(this), Value(), m_dsKartica->get(Value("dokid"))});
    return true;
}

void TGkSkraceni::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close the window: it takes the focus to the postings.
    if (event->key() == Qt::Key_Escape) {
        m_brwKartica->setFocus();
        event->accept();
        return;
    }
    gui::TDialog::keyPressEvent(event);
}

void TGkSkraceni::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_created)
        onResize(m_anchor);
}

bool TGkSkraceni::getMember(QStringView name, Value &out) const
{
    static const DynTable<TGkSkraceni> members(
        {{"Anchor", [](const TGkSkraceni &w) { return w.m_anchor; }, nullptr},
         {"QryPartner", [](const TGkSkraceni &w) { return w.m_qryPartner; }, nullptr},
         {"DsPartner", [](const TGkSkraceni &w) { return Value(ObjectPtr(w.m_dsPartner)); }, nullptr},
         {"QryKartica", [](const TGkSkraceni &w) { return w.m_qryKartica; }, nullptr},
         {"DsKartica", [](const TGkSkraceni &w) { return Value(ObjectPtr(w.m_dsKartica)); }, nullptr}},
        {});
    return members.get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TGkSkraceni::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const DynTable<TGkSkraceni> methods(
        {}, {{"Create", gui::createCall<TGkSkraceni>},
             {"OnFormLoad", dynCall<&TGkSkraceni::onFormLoad>},
             {"Trazi", dynCall<&TGkSkraceni::trazi>},
             {"Odaberi", dynCall<&TGkSkraceni::odaberi>},
             {"Dokument", [](TGkSkraceni &w, std::span<const Value>) { return Value(w.dokument()); }}});
    return methods.call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::glavna
