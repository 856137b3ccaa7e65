#include "modules/glavna/tgkkartica.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/rowlist.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/glavna/tgkent.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"
#include "modules/sifarnik/yeardate.h"

#include <QCheckBox>
#include <QHash>

namespace zpv::glavna {

using namespace sifarnik;

namespace {

// The lines of the card. The organisational unit the opener chose holds here too, so the
// card's totals agree with the turnover it was opened from; a line without an analytic belongs
// to the empty one, as the turnover lists it; lines of one date and document come in the order
// they were posted. The index of the card gives the lines in that order and the kind names are
// joined by their key, each kind looked up once, so the order holds without a sort.
const QStringList kLineFrom = {
    QStringLiteral("from (select *"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and konto=$KONTO"),
    QStringLiteral("and (case when entitet is null then '' else entitet end)=$ENTITET"),
    QStringLiteral("and (case when sifra is null then '' else sifra end)=$SIFRA"),
    QStringLiteral("and case when $OJ<>'***' then oj=$OJ else true end"),
    QStringLiteral("and (@POLJE>=funkcije.period_od($DATUMOD) and @POLJE<=$DATUMDO)"),
    QStringLiteral(
        "and case when $VD<>'' then (vd=$VD and vid=$VID) else true end and @FILTER ) g"),
};

QStringList lineStatement(const QString &saldo, const QString &devSaldo, const QString &order)
{
    QStringList lines{
        QStringLiteral("select g.datum, g.dokid,"),
        QStringLiteral(
            "(substr(dokid,1,3)||'.'||substr(dokid,4,3)||'.'||substr(dokid,7,6))::char(14) "
            "as dokument, "),
        QStringLiteral("v.naziv::char(20) as naziv,"),
        QStringLiteral("g.rac_broj, g.rac_poziv, g.rac_datum, g.rac_valuta,"),
        QStringLiteral("g.dug as rsd_dug, g.pot as rsd_pot, ") + saldo +
            QStringLiteral(" as rsd_sld,"),
        QStringLiteral("g.csd, g.kurs,"),
        QStringLiteral("g.devdug as dev_dug, g.devpot as dev_pot, ") + devSaldo +
            QStringLiteral(" as dev_sld,"),
        QStringLiteral("g.poziv as dok_poziv")};
    lines << kLineFrom << QStringLiteral("left outer join vd_vid v on v.sifra=g.vd and v.vid=g.vid")
          << order;
    return lines;
}

// The card opens on its last lines and the sums of all of them, so the server sends a page,
// not the whole card. The lines before come from the cursor's own statement when first read;
// it carries the running balances as the window works them out for the last lines: the home
// one over all lines, the foreign one per currency.
const QString kOrder = QStringLiteral("g.@POLJE, g.dokid, g.dokstav, g.oid");
const QStringList kLines = lineStatement(
    QStringLiteral("sum(coalesce(g.dug,0)-coalesce(g.pot,0)) over (order by ") + kOrder + u')',
    QStringLiteral("sum(coalesce(g.devdug,0)-coalesce(g.devpot,0)) over "
                   "(partition by coalesce(g.csd,'') order by ") +
        kOrder + u')',
    QStringLiteral("order by ") + kOrder + u';');
const QStringList kTail =
    lineStatement(QStringLiteral("0::numeric"), QStringLiteral("0::numeric"),
                  QStringLiteral("order by g.@POLJE desc, g.dokid desc, g.dokstav desc, g.oid desc "
                                 "limit $REDOVA;"));
// The lines' count and sums per currency (the kind names add no line).
const QStringList kSums =
    QStringList{QStringLiteral("select coalesce(g.csd,'')::text as csd, count(*) as redova, "
                               "sum(g.dug) as dug, sum(g.pot) as pot, sum(g.devdug) as devdug, "
                               "sum(g.devpot) as devpot")}
    << kLineFrom << QStringLiteral("group by 1;");

// Rows fetched at a time as the grid scrolls up from the card's end.
constexpr int kPageRows = 500;

const QStringList kKinds = {
    QStringLiteral("select (g.vd||'.'||g.vid||' '||v.naziv)::char(40) as naziv, "
                   "(g.vd||'.'||g.vid)::char(5) as sifra"),
    QStringLiteral("from (select distinct vd, vid"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and konto=$KONTO"),
    QStringLiteral("and (case when entitet is null then '' else entitet end)=$ENTITET"),
    QStringLiteral("and (case when sifra is null then '' else sifra end)=$SIFRA"),
    QStringLiteral("and case when $OJ<>'***' then oj=$OJ else true end"),
    QStringLiteral("and (@POLJE>=funkcije.period_od($DATUMOD) and @POLJE<=$DATUMDO) ) g"),
    QStringLiteral("left outer join vd_vid v on v.sifra=g.vd and v.vid=g.vid"),
    QStringLiteral("order by 2;"),
};

// The search: a line whose invoice number, invoice reference or own reference begins with the
// text. A fragment of the list's statement: the text goes bound, escaped in each pattern.
const QString kSearch =
    QStringLiteral("((rac_broj ilike $BUFFER || '%') or (rac_poziv ilike $BUFFER || '%') "
                   "or (poziv ilike $BUFFER || '%'))");

const QStringList kColumns = {"datum",  "dokument", "naziv",   "rac_broj", "rac_poziv", "rac_datum",
                              "rac_valuta", "rsd_dug", "rsd_pot", "rsd_sld", "csd",      "kurs",
                              "dev_dug", "dev_pot", "dev_sld", "dok_poziv"};
const QString kAmount = QStringLiteral("9,999,999,999.99");

} // namespace

std::vector<CardBalance> runningBalances(const std::vector<CardLine> &lines)
{
    std::vector<CardBalance> out;
    out.reserve(lines.size());
    qint64 saldo = 0;
    QHash<QString, qint64> devSaldo;
    for (const CardLine &l : lines) {
        saldo += l.dug - l.pot;
        qint64 &dev = devSaldo[l.csd];
        dev += l.devDug - l.devPot;
        out.push_back({saldo, dev});
    }
    return out;
}

TGkKartica::TGkKartica(QWidget *owner)
    : GkWindow(owner, {293, 135}, {950, 480}, QStringLiteral("TGkKartica"),
               QStringLiteral("Kartica entiteta"))
{
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    m_qry = newQuery(kLines, {{QStringLiteral("Klijent"), Value(currentFirm())},
                              {QStringLiteral("Oj"), Value("***")},
                              {QStringLiteral("Konto"), Value("")},
                              {QStringLiteral("Entitet"), Value("")},
                              {QStringLiteral("Sifra"), Value("")},
                              {QStringLiteral("Vd"), Value("")},
                              {QStringLiteral("Vid"), Value("")},
                              {QStringLiteral("Polje"), Value("datum")},
                              {QStringLiteral("DatumOd"), Value(sifarnik::dayInYear())},
                              {QStringLiteral("DatumDo"), Value(sifarnik::dayInYear())},
                              {QStringLiteral("Filter"), Value("true")},
                              {QStringLiteral("Buffer"), Value("")}});
    m_ds = newCursor(m_qry);
    m_ds->setPageRows(kPageRows);
}

TGkKartica::~TGkKartica() = default;

QString TGkKartica::totalText(int which) const
{
    return m_inf[which]->text();
}

void TGkKartica::anchor(QWidget *w, const char *x, const char *y, const char *width, const char *height)
{
    m_anchor.arrayPtr()->push_back(
        Value::list(windowValue(w), Value::list(x, y), Value::list(width, height)));
}

void TGkKartica::create()
{
    if (m_created)
        return;
    m_created = true;
    auto *promet = gui::named(new gui::TBoxRaised(this, {4, 376}, {332, 64}), "GrpPromet");
    makeTotalsBox(promet, m_inf);
    auto *grp = gui::named(new gui::TBoxRaised(this, {340, 376}, {544, 64}), "GrpFilter");
    auto check = [grp](const QString &text, QPoint pos, QSize size, bool on, const char *name) {
        QCheckBox *box = gui::named(newCheck(grp, text, pos, size, on), name);
        box->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
        gui::setBackground(box, gui::clr::PaleGray);
        box->setAutoFillBackground(true);
        return box;
    };
    m_chkGrupa = check(QStringLiteral("Grupiši"), {4, 36}, {60, 20}, true, "ChkGrupa");
    m_lstGrupa = gui::named(new gui::TArListBox(grp), "LstGrupa");
    gui::placeChild(m_lstGrupa, {68, 36}, {148, 20});
    m_lstGrupa->setDataArray(Value::list(
        Value::list("Dokument broj", "dokid"), Value::list("Dokument datum", "datum"),
        Value::list("Dokument poziv", "poziv"), Value::list("Racun broj", "rac_broj"),
        Value::list("Racun datum", "rac_datum"), Value::list("Racun valuta", "rac_valuta"),
        Value::list("Racun poziv", "rac_poziv")));
    m_chkVd = check(QStringLiteral("Vd"), {4, 8}, {60, 20}, false, "ChkVd");
    m_lstVd = gui::named(new TDsListBox(grp), "LstVd");
    gui::placeChild(m_lstVd, {68, 8}, {148, 20});
    zpv::setMember(m_lstVd->qry(), u"Query", Value(kKinds.join(u"\r\n") + u"\r\n"));
    setQueryParam(m_lstVd->qry(), u"Klijent", Value(currentFirm()));
    m_chkPeriod = check(QStringLiteral("Period"), {220, 36}, {64, 20}, true, "ChkPeriod");
    m_edtDatumOd = gui::named(new gui::TDate(grp, {288, 36}, {100, 20}), "EdtDatumOd");
    m_edtDatumDo = gui::named(new gui::TDate(grp, {392, 36}, {100, 20}), "EdtDatumDo");
    m_chkPretraga = check(QStringLiteral("Pretraga"), {220, 8}, {64, 20}, false, "ChkPretraga");
    m_edtPretraga = gui::named(new gui::TEditString(grp, {288, 8}, {204, 20}), "EdtPretraga");
    m_edtPretraga->setLength(30);
    m_edtPretraga->create();
    gui::setBackground(m_edtPretraga, gui::clr::SysEntryField);
    m_icoTrazi = gui::named(newIcon(grp, 653, {504, 16}, [this] { trazi(); }, {32, 32}), "IcoTrazi");
    auto *stampa = gui::named(newIcon(this, 652, {904, 412}, [this] { report(); }, {32, 32}), "IcoStampa");
    auto *kopija = gui::named(newIcon(this, 611, {904, 376}, [this] { kopiraj(); }, {32, 32}), "IcoKopiraj");

    m_brw = gui::named(newGrid(this, m_ds,
                               {QStringLiteral("GRAY"), kColumns,
                                {Value(), 14, 20, 20, 20, Value(), Value(), kAmount, kAmount, kAmount, 3,
                                 "999,999.9999", kAmount, kAmount, kAmount, 20}},
                               {4, 4}, {932, 368}), "Brw");
    m_brw->footter = true;
    m_brw->itemSelected = block([this](std::span<const Value>) { odaberi(); });
    m_brw->create();
    m_brw->setLeftFrozen({1, 2, 3});

    anchor(promet, "XF", "YR", "XF", "YF");
    anchor(grp, "XF", "YR", "XF", "YF");
    anchor(stampa, "XR", "YR", "XF", "YF");
    anchor(kopija, "XR", "YR", "XF", "YF");
    anchor(m_brw, "XF", "YF", "XR", "YR");
    onFormLoad();
}

void TGkKartica::onFormLoad()
{
    const Value inp = inpParam;
    setTitle(member(inp, u"Konto").toDisplayString() + u"." + member(inp, u"Entitet").toDisplayString() + u"." +
             member(inp, u"Sifra").toDisplayString().trimmed() + u" (" + dateText(member(inp, u"DatumOd")) +
             u" - " + dateText(member(inp, u"DatumDo")) + u") " +
             member(inp, u"Naziv").toDisplayString().trimmed() + u" - Kartica entiteta");
    showTotalsBox(m_inf, inp, QStringLiteral("9,999,999,999,999.99"));
    m_edtDatumOd->setData(member(inp, u"DatumOd"));
    m_edtDatumDo->setData(member(inp, u"DatumDo"));
    const QString polje = dateColumn(member(inp, u"Polje"));
    for (const char16_t *p : {u"Oj", u"Konto", u"Entitet", u"Sifra", u"DatumOd", u"DatumDo"})
        setQueryParam(m_lstVd->qry(), p, member(inp, p));
    setQueryParam(m_lstVd->qry(), u"Polje", Value(polje));
    m_lstVd->setData(Value());
    m_lstGrupa->setData(Value("dokid"));
    TQuery &q = query();
    for (const char16_t *p : {u"Oj", u"Konto", u"Entitet", u"Sifra", u"DatumOd", u"DatumDo"})
        q.setParam(p, member(inp, p));
    q.setParam(u"Polje", Value(polje));
    load();
    anchoring(m_anchor);
}

void TGkKartica::load()
{
    TQuery &q = query();
    int rows = 0;
    qint64 dug = 0, pot = 0, devDug = 0, devPot = 0;
    QHash<QString, qint64> devSaldo; // per currency, after its last line
    // The sums and the last lines read with every parameter of the list, bound as its own are;
    // a fragment's copy would leave out the search, itself a fragment.
    const auto run = [&q](const QStringList &lines) {
        TQuery read(lines.join(u"\r\n"));
        read.params() = q.params();
        read.setTrimmed(q.trimmed());
        const TQuery::Bound b = read.bound();
        return shownQuery(nullptr, b.text, b.values);
    };
    const auto sums = run(kSums);
    if (sums) {
        const TResult &r = **sums;
        for (int i = 0; i < r.rows(); ++i) {
            rows += int(r.cell(i, 1).number());
            dug += cents(r.cell(i, 2));
            pot += cents(r.cell(i, 3));
            const qint64 d = cents(r.cell(i, 4)), p = cents(r.cell(i, 5));
            devDug += d;
            devPot += p;
            devSaldo[r.cell(i, 0).toDisplayString().trimmed()] += d - p;
        }
        PGCLOSE(*sums);
    }
    const bool oneCurrency = devSaldo.size() <= 1;
    const int rest = rows % kPageRows;
    q.setParam(u"Redova", Value(std::min(rows, (rest == 0 ? kPageRows : rest) + kPageRows)));
    const auto tail = sums ? run(kTail) : sums;
    if (!tail) {
        m_ds->refresh(); // the balances as the cursor's statement gives them
    } else {
        const int placed = m_ds->loadTail(rows, **tail);
        PGCLOSE(*tail);
        // The placed lines' balances: what the sums leave before them, then line by line.
        const int cDug = m_ds->colPos(QStringLiteral("rsd_dug")),
                  cPot = m_ds->colPos(QStringLiteral("rsd_pot"));
        const int cDevDug = m_ds->colPos(QStringLiteral("dev_dug")),
                  cDevPot = m_ds->colPos(QStringLiteral("dev_pot"));
        const int cCsd = m_ds->colPos(QStringLiteral("csd"));
        const int first = m_ds->rowCount() - placed + 1;
        std::vector<CardLine> lines;
        lines.reserve(size_t(std::max(placed, 0)));
        qint64 before = dug - pot;
        QHash<QString, qint64> devBefore = devSaldo;
        for (int row = first; row <= m_ds->rowCount(); ++row) {
            CardLine l{cents(m_ds->cell(row, cDug)), cents(m_ds->cell(row, cPot)),
                       cents(m_ds->cell(row, cDevDug)), cents(m_ds->cell(row, cDevPot)),
                       m_ds->cell(row, cCsd).toDisplayString().trimmed()};
            before -= l.dug - l.pot;
            devBefore[l.csd] -= l.devDug - l.devPot;
            lines.push_back(std::move(l));
        }
        const std::vector<CardBalance> balances = runningBalances(lines);
        const int cSld = m_ds->colPos(QStringLiteral("rsd_sld")),
                  cDevSld = m_ds->colPos(QStringLiteral("dev_sld"));
        for (size_t i = 0; i < lines.size(); ++i) {
            const int row = first + int(i);
            m_ds->setCell(row, cSld, fromCents(before + balances[i].saldo));
            m_ds->setCell(row, cDevSld,
                          fromCents(devBefore.value(lines[i].csd) + balances[i].devSaldo));
        }
    }
    m_totals = {dug, pot, dug - pot, devDug, devPot, devDug - devPot};
    m_brw->refreshAll();
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("rsd_dug"), fromCents(dug));
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("rsd_pot"), fromCents(pot));
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("rsd_sld"), fromCents(dug - pot));
    // Foreign amounts of different currencies have no common total.
    const Value none = Value(QString());
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("dev_dug"), oneCurrency ? Value(fromCents(devDug)) : none);
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("dev_pot"), oneCurrency ? Value(fromCents(devPot)) : none);
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("dev_sld"),
                      oneCurrency ? Value(fromCents(devDug - devPot)) : none);
}

void TGkKartica::trazi()
{
    const QString text = m_edtPretraga->getData().toDisplayString().trimmed();
    const QString kind = m_lstVd->count() > 0 ? m_lstVd->getData().toDisplayString() : QString();
    TQuery &q = query();
    q.setParam(u"DatumOd", m_chkPeriod->isChecked() ? m_edtDatumOd->getData() : Value(firstDayOfYear()));
    q.setParam(u"DatumDo", m_chkPeriod->isChecked() ? m_edtDatumDo->getData() : Value(lastDayOfYear()));
    const bool byKind = m_chkVd->isChecked() && !kind.trimmed().isEmpty();
    q.setParam(u"Vd", Value(byKind ? kind.left(3) : QString()));
    q.setParam(u"Vid", Value(byKind ? kind.trimmed().right(1) : QString()));
    if (m_chkPretraga->isChecked()) {
        q.setParam(u"Buffer", Value(text));
        q.setParam(u"Filter", q.fragment(kSearch));
    } else {
        q.setParam(u"Filter", Value("true"));
        q.setParam(u"Buffer", Value(""));
    }
    load();
}

bool TGkKartica::odaberi()
{
    if (m_ds->rowCount() == 0)
        return false;
    gui::callDeliverable(this, QStringLiteral("DOKUMENT"), QStringLiteral("DOKVIEW"),
                         {Value(), windowValue(this), Value(), m_ds->get(Value("dokid"))});
    return true;
}

int TGkKartica::kopiraj()
{
    const TQuery &q = query();
    return copyRows(*m_ds, m_brw,
                    member(inpParam, u"Konto").toDisplayString() + u"." + member(inpParam, u"Entitet").toDisplayString() +
                        u"." + member(inpParam, u"Sifra").toDisplayString().trimmed() + u" (" +
                        dateText(q.param(u"DatumOd")) + u" - " + dateText(q.param(u"DatumDo")) + u") " +
                        member(inpParam, u"Naziv").toDisplayString().trimmed(),
                    kColumns);
}

void TGkKartica::report()
{
    const TQuery &q = query();
    Value rec = TType::newObject();
    TType *r = TType::from(rec);
    for (const char16_t *p : {u"Oj", u"Konto", u"Entitet", u"Sifra", u"Polje", u"DatumOd", u"DatumDo", u"Vd", u"Vid"})
        r->set(p, q.param(p));
    r->set(u"Search", q.param(u"Buffer"));
    viewReport(this, "GK_REP_SET_03", rec);
}

void TGkKartica::resizeEvent(QResizeEvent *event)
{
    GkWindow::resizeEvent(event);
    if (m_created)
        onResize(m_anchor);
}

bool TGkKartica::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Anchor")) {
        out = m_anchor;
        return true;
    }
    return GkWindow::getMember(name, out);
}

bool TGkKartica::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const DynTable<TGkKartica> methods(
        {}, {{"Create", gui::createCall<TGkKartica>},
             {"OnFormLoad", dynCall<&TGkKartica::onFormLoad>},
             {"Trazi", dynCall<&TGkKartica::trazi>},
             {"Odaberi", [](TGkKartica &w, std::span<const Value>) { return Value(w.odaberi()); }},
             {"Kopiraj", [](TGkKartica &w, std::span<const Value>) { return Value(w.kopiraj()); }},
             {"Report", dynCall<&TGkKartica::report>}});
    return methods.call(*this, name, args, result) || GkWindow::callMethod(name, args, result);
}

} // namespace zpv::glavna
