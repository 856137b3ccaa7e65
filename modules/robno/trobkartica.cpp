#include "modules/robno/trobkartica.h"

#include "modules/robno/robnorules.h"
#include "modules/robno/robnosql.h"
#include "modules/robno/trobdoklista.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/sqltext.h"

#include <QCheckBox>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMap>
#include <QRadioButton>

namespace zpv::robno {

using namespace sifarnik;

namespace {

const QStringList kColumns = {"s",   "datum", "vd",         "naziv",   "broj",   "ulaz",
                              "izlaz", "stanje", "cena",    "nivelacija", "nabavna", "rabprc",
                              "marprc", "dug",  "pot",        "saldo"};

// The totals table: member stems of its columns, their headers and whether they hold values.
struct TotalColumn
{
    const char *stem;
    const char *header;
    const char *label;
};
const TotalColumn kTotals[] = {{"Period", "Period", "LblPeriod"},   {"Ulaz", "Ulaz", "LblUlaz"},
                               {"Izlaz", "Izlaz", "LblIzlaz"},      {"Stanje", "Stanje", "LblStanje"},
                               {"Dug", "Zaduzenje", "LblDug"},      {"Pot", "Razduzenje", "LblPot"},
                               {"Saldo", "Saldo", "LblSaldo"}};
const char *const kRows[] = {"Pre", "Tek", "Uku"};

QCheckBox *check(QWidget *parent, const char *name, const QString &caption, QPoint at, QSize size)
{
    auto *c = gui::named(new QCheckBox(caption, parent), name);
    c->setFont(gui::platformFont(u"8.MS Sans Serif"));
    c->setFocusPolicy(Qt::StrongFocus);
    gui::placeChild(c, at, size);
    return c;
}

QDate dateOf(gui::TDate *field)
{
    return field->getData().date();
}

double number(const TPgTable &ds, int row, int column)
{
    return ds.cell(row, column).number();
}

// Rows fetched at a time as the grid scrolls up from the card's end.
constexpr int kPageRows = 500;

} // namespace

TRobKartica::TRobKartica(QWidget *owner)
    : gui::TDialog(owner, QPoint(284, 132), QSize(950, 480))
    , m_anchor(Value::array())
    , m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TRobKartica"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QString());
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    m_focus = QApplication::focusWidget();

    const QDate today = QDate::currentDate();
    m_qry = newQuery(sql::kartica, {{QStringLiteral("Klijent"), Value(currentFirm())},
                                    {QStringLiteral("Magacin"), Value(QString())},
                                    {QStringLiteral("Sifra"), Value(QString())},
                                    {QStringLiteral("DatumOd"), Value(today)},
                                    {QStringLiteral("DatumDo"), Value(today)},
                                    {QStringLiteral("Vd"), Value(QStringLiteral("true"))},
                                    {QStringLiteral("Status"), Value(QStringLiteral("true"))}});
    m_ds = newCursor(m_qry);
    m_ds->setPageRows(kPageRows);
}

TRobKartica::~TRobKartica() = default;

void TRobKartica::addAnchor(QWidget *w, const char *x, const char *y, const char *wr, const char *hr)
{
    m_anchor.arrayPtr()->push_back(Value::list(
        objectValue(w), Value::list(Value(QString::fromLatin1(x)), Value(QString::fromLatin1(y))),
        Value::list(Value(QString::fromLatin1(wr)), Value(QString::fromLatin1(hr)))));
}

void TRobKartica::create()
{
    const QSize area = size();
    const int top = area.height();

    auto *grpFilter = gui::named(new gui::TBoxGroup(this, {4, top - 62}, {400, 58}), "GrpFilter");
    grpFilter->setTitle(QStringLiteral("Filter"));
    addAnchor(grpFilter, "XF", "YR", "XF", "YF");
    gui::named(newLabel(grpFilter, QStringLiteral("Status knjiženja"), {6, 26}, {92, 16},
                        {"8.MS Sans Serif", -1, gui::clr::Blue, Qt::AlignCenter}),
               "LblStatus");
    m_chkVd = check(grpFilter, "ChkVd", QStringLiteral("Vd"), {104, 26}, {36, 16});
    m_lstVd = gui::named(new gui::TArListBox(grpFilter), "LstVd");
    m_lstVd->setFont(gui::platformFont(u"8.Courier New CE"));
    gui::placeChild(m_lstVd, {142, 24}, {222, 20});
    m_chkU = check(grpFilter, "ChkU", QStringLiteral("U "), {6, 4}, {30, 16});
    m_chkN = check(grpFilter, "ChkN", QStringLiteral("N"), {38, 4}, {30, 16});
    m_chkK = check(grpFilter, "ChkK", QStringLiteral("K"), {70, 4}, {30, 16});
    m_chkPeriod = check(grpFilter, "ChkPeriod", QStringLiteral("Period"), {104, 4}, {56, 16});
    m_chkPeriod->setChecked(true);
    m_edtOd = gui::named(new gui::TDate(grpFilter, {162, 2}, {96, 20}), "EdtOd");
    m_edtDo = gui::named(new gui::TDate(grpFilter, {262, 2}, {96, 20}), "EdtDo");
    gui::named(newIcon(grpFilter, 653, {368, 10}, [this] { trazi(); }), "IcoTrazi");

    auto *grpPrikaz = gui::named(new gui::TBoxGroup(this, {408, top - 62}, {70, 58}), "GrpPrikaz");
    grpPrikaz->setTitle(QStringLiteral("Prikaz"));
    addAnchor(grpPrikaz, "XF", "YR", "XF", "YF");
    m_rbTabela = gui::named(new QRadioButton(QStringLiteral("Tabela"), grpPrikaz), "RbTabela");
    m_rbGrafik = gui::named(new QRadioButton(QStringLiteral("Grafik"), grpPrikaz), "RbGrafik");
    for (QRadioButton *rb : {m_rbTabela, m_rbGrafik}) {
        rb->setFont(gui::platformFont(u"8.MS Sans Serif"));
        rb->setFocusPolicy(Qt::StrongFocus);
    }
    gui::placeChild(m_rbTabela, {6, 24}, {60, 16});
    gui::placeChild(m_rbGrafik, {6, 4}, {60, 16});
    m_rbTabela->setChecked(true);

    // The two lines are 56 fixed-pitch characters wide.
    auto *grpTrs = gui::named(new gui::TBoxGroup(this, {482, top - 62}, {area.width() - 516, 58}), "GrpTrs");
    grpTrs->setTitle(QStringLiteral("Zadnja transakcija Ulaz / Izlaz"));
    addAnchor(grpTrs, "XF", "YR", "XR", "YF");
    const LabelLook line{"8.Courier New CE", -1, gui::clr::Blue, Qt::AlignLeft | Qt::AlignVCenter};
    m_infUlaz = gui::named(newLabel(grpTrs, QString(), {4, 24}, {area.width() - 526, 16}, line), "InfUlaz");
    m_infIzlaz = gui::named(newLabel(grpTrs, QString(), {4, 4}, {area.width() - 526, 16}, line), "InfIzlaz");
    addAnchor(m_infUlaz, "XF", "YF", "XR", "YF");
    addAnchor(m_infIzlaz, "XF", "YF", "XR", "YF");
    for (QLabel *l : {m_infUlaz, m_infIzlaz})
        l->installEventFilter(this);

    auto *icoStampa = gui::named(newIcon(this, 652, {area.width() - 30, top - 34}, [this] { report(); }),
                                 "IcoStampa");
    addAnchor(icoStampa, "XR", "YR", "XF", "YF");

    m_brw = gui::named(newGrid(this, m_ds,
                               {QStringLiteral("BLUE"), kColumns,
                                {Value(1), Value(), Value(3), Value(20), Value(6),
                                 Value("99,999,999.999"), Value("99,999,999.999"), Value("99,999,999.999"),
                                 Value("999,999.999"), Value("999,999.99"), Value("999,999.999"),
                                 Value("99.9999"), Value("999.9999"), Value("999,999,999.99"),
                                 Value("999,999,999.99"), Value("999,999,999.99")}},
                               {4, 96}, {area.width() - 8, top - 164}),
                       "Brw");
    m_brw->itemSelected = block([this](std::span<const Value>) { detalji(); });
    m_brw->hide();
    m_brw->create();
    addAnchor(m_brw, "XF", "YF", "XR", "YR");

    buildTotals();
    zpv::anchoring(m_anchor);
    m_anchored = true;
    onFormLoad();
}

void TRobKartica::buildTotals()
{
    const QSize area = size();
    auto *grpInfo = gui::named(new gui::TBoxRecessed(this, {4, 4}, {area.width() - 8, 88}), "GrpInfo");
    addAnchor(grpInfo, "XF", "YF", "XR", "YF");
    const int width = (area.width() - 16) / 7;
    const int rowColors[] = {gui::clr::Blue, gui::clr::Red, gui::clr::DarkGreen, gui::clr::Pink};
    for (int c = 0; c < 7; ++c) {
        const TotalColumn &col = kTotals[c];
        const Qt::Alignment align = (c == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter;
        const int background = c == 0 ? -1 : c >= 4 ? gui::clr::Yellow : gui::clr::Neutral;
        for (int r = 0; r < 4; ++r) {
            const QString name = r == 0 ? QString::fromLatin1(col.label)
                                        : QStringLiteral("Inf") + QLatin1String(col.stem)
                                              + QLatin1String(kRows[r - 1]);
            QLabel *l = newLabel(grpInfo, r == 0 ? QString::fromUtf8(col.header) : QString(),
                                 {4 + c * width, 64 - r * 20}, {width - 2, 18},
                                 {"8.MS Sans Serif Bold", r == 0 ? -1 : background, rowColors[r], align});
            gui::setMemberName(l, name);
            if (r > 0)
                m_totals << l;
        }
    }
}

void TRobKartica::onFormLoad()
{
    // The movement's status, date, kind, name and number stay in view when scrolled sideways.
    m_brw->setLeftFrozen({1, 2, 3, 4, 5});
    const TType &in = *TType::from(m_inpParam);
    m_chkU->setChecked(in.get(u"SttU").logical());
    m_chkN->setChecked(in.get(u"SttN").logical());
    m_chkK->setChecked(in.get(u"SttK").logical());
    m_edtOd->setData(in.get(u"DatumOd"));
    m_edtDo->setData(in.get(u"DatumDo"));
    m_lstVd->setData(Value());
}

int TRobKartica::year() const
{
    const int y = sysMember(u"SysApp", u"Godina").toDisplayString().trimmed().toInt();
    return y > 0 ? y : QDate::currentDate().year();
}

QString TRobKartica::status() const
{
    return statusCondition(m_chkU->isChecked(), m_chkN->isChecked(), m_chkK->isChecked());
}

void TRobKartica::showCard()
{
    QElapsedTimer clock;
    clock.start();
    const TType &in = *TType::from(m_inpParam);
    onFormLoad();
    TQuery &q = *TQuery::from(m_qry);
    const Period p = rowsPeriod(m_chkPeriod->isChecked(), dateOf(m_edtOd), dateOf(m_edtDo), year());
    q.setParam(u"Magacin", in.get(u"Magacin"));
    q.setParam(u"Sifra", in.get(u"Id"));
    q.setParam(u"DatumOd", Value(p.od));
    q.setParam(u"DatumDo", Value(p.doo));
    q.setParam(u"Vd", Value(QStringLiteral("true")));
    q.setParam(u"Status", Value(status()));
    show();
    m_chkVd->setChecked(false);
    sumarize();
    loadRows();

    QMap<QString, QString> kinds;
    for (const auto &[code, name] : m_sums.kinds)
        kinds.insert(code, name);
    Value list = Value::array();
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        list.arrayPtr()->push_back(Value::list(Value(it.key() + u' ' + it.value()), Value(it.key())));
    m_lstVd->setDataArray(list);
    m_lstVd->setData(Value());

    info();
    m_brw->show();
    m_brw->refreshAll();
    setTitle(QStringLiteral("[Magacin:") + in.get(u"Magacin").toDisplayString() +
             QStringLiteral(" Id:") + in.get(u"Id").toDisplayString() + QStringLiteral(" Sifra:") +
             in.get(u"Sifra").toDisplayString() + QStringLiteral("] ") +
             in.get(u"Naziv").toDisplayString().trimmed() + QStringLiteral(" - Robna kartica ( ") +
             QString::number(m_ds->rowCount()) + QStringLiteral("r / ") +
             QString::number(double(clock.elapsed()) / 1000.0, 'f', 2) + QStringLiteral("s )"));
    m_brw->view()->setFocus();
}

void TRobKartica::trazi()
{
    TQuery &q = *TQuery::from(m_qry);
    const Period p = rowsPeriod(m_chkPeriod->isChecked(), dateOf(m_edtOd), dateOf(m_edtDo), year());
    q.setParam(u"DatumOd", Value(p.od));
    q.setParam(u"DatumDo", Value(p.doo));
    q.setParam(u"Vd", kindCondition(m_chkVd->isChecked(), m_lstVd->getData().text()));
    q.setParam(u"Status", Value(status()));
    sumarize();
    loadRows();
    info();
    m_brw->refreshAll();
    m_brw->view()->setFocus();
}

void TRobKartica::sumarize()
{
    const TType &in = *TType::from(m_inpParam);
    const QString y = QString::number(year());
    const QDate od = dateOf(m_edtOd);
    const QDate doo = dateOf(m_edtDo);
    const auto shown = [](QDate d) { return d.toString(u"dd.MM.yyyy"); };
    const QString first = QStringLiteral("01.01.") + y;
    QList<QLabel *> &t = m_totals; // column by column, rows Pre, Tek, Uku
    t[0]->setText(first + QStringLiteral(" - ") + shown(od.addDays(-1)));
    t[1]->setText(shown(od) + QStringLiteral(" - ") + shown(doo));
    t[2]->setText(first + QStringLiteral(" - ") + shown(doo));

    const TQuery &q = *TQuery::from(m_qry);
    const Period p = sumsPeriod(m_chkPeriod->isChecked(), od, doo, year(), QDate::currentDate());
    // The sums share the list's kind and status conditions (@VD, @STATUS), so they are filled as
    // its template is.
    const Value sums = newQuery(
        sql::karticaSume,
        {{QStringLiteral("Klijent"), Value(currentFirm())},
         {QStringLiteral("Magacin"), in.get(u"Magacin")},
         {QStringLiteral("Sifra"), in.get(u"Id")},
         {QStringLiteral("DatumOd"), Value(p.od)},
         {QStringLiteral("DatumDo"), q.param(u"DatumDo")},
         {QStringLiteral("SumeDo"), Value(p.doo)},
         {QStringLiteral("Vd"), kindCondition(m_chkVd->isChecked(), m_lstVd->getData().text())},
         {QStringLiteral("Status"), Value(status())}});
    const TQuery::Bound sumsRead = TQuery::from(sums)->bound();
    const auto read = shownQuery(nullptr, sumsRead.text, sumsRead.values);
    const ResultPtr r = read ? *read : nullptr;
    // Columns pulaz to tpot (before, within), then the rows' own change of quantity and value.
    double v[10] = {};
    m_sums = Sums();
    if (r && r->exist()) {
        m_sums.rows = r->cell(0, 0).toInt();
        for (int c = 0; c < 10; ++c)
            v[c] = r->cell(0, 1 + c).number();
        m_sums.first = r->cell(0, 11).date();
        m_sums.last = r->cell(0, 12).date();
        const QString codes = r->cell(0, 13).text().trimmed();
        if (!codes.isEmpty()) {
            if (const auto names = shownQuery(nullptr, sql::karticaVrste, {codes})) {
                for (int row = 0; row < (*names)->rows(); ++row)
                    m_sums.kinds.append(
                        {(*names)->cell(row, 0).text(), (*names)->cell(row, 1).text()});
                PGCLOSE(*names);
            }
        }
    }
    PGCLOSE(r);
    m_sums.quantity = v[0] - v[1] + v[8];
    m_sums.value = v[2] - v[3] + v[9];
    const double parts[3][4] = {{v[0], v[1], v[2], v[3]},
                                {v[4], v[5], v[6], v[7]},
                                {v[0] + v[4], v[1] + v[5], v[2] + v[6], v[3] + v[7]}};
    for (int row = 0; row < 3; ++row) {
        const double *x = parts[row];
        const double cells[6] = {x[0], x[1], x[0] - x[1], x[2], x[3], x[2] - x[3]};
        for (int c = 0; c < 6; ++c)
            t[(c + 1) * 3 + row]->setText(pictured(cells[c], c < 3 ? "9,999,999.999" : "9,999,999,999.99"));
    }
}

void TRobKartica::loadRows()
{
    const TQuery &q = *TQuery::from(m_qry);
    const int rest = m_sums.rows % kPageRows;
    const int tail = std::min(m_sums.rows, (rest == 0 ? kPageRows : rest) + kPageRows);
    // The rows wanted lie in the last days: as many days as twice their share of the rows'
    // days, more if those held too few. The read stays on the documents of those days.
    const QDate od = q.param(u"DatumOd").date();
    qint64 days = 1;
    if (m_sums.first.isValid() && m_sums.last.isValid() && m_sums.rows > 0)
        days = 1 + 2 * (m_sums.first.daysTo(m_sums.last) + 1) * tail / m_sums.rows;
    ResultPtr r;
    for (;;) {
        const QDate from = m_sums.last.isValid() ? std::max(od, m_sums.last.addDays(1 - days)) : od;
        PGCLOSE(r);
        const Value last =
            newQuery(sql::karticaKraj, {{QStringLiteral("Klijent"), q.param(u"Klijent")},
                                        {QStringLiteral("Magacin"), q.param(u"Magacin")},
                                        {QStringLiteral("Sifra"), q.param(u"Sifra")},
                                        {QStringLiteral("DatumOd"), Value(od)},
                                        {QStringLiteral("DatumDo"), q.param(u"DatumDo")},
                                        {QStringLiteral("Od"), Value(from)},
                                        {QStringLiteral("Vd"), q.param(u"Vd")},
                                        {QStringLiteral("Status"), q.param(u"Status")},
                                        {QStringLiteral("Redova"), Value(tail)}});
        const TQuery::Bound lastRead = TQuery::from(last)->bound();
        const auto read = shownQuery(nullptr, lastRead.text, lastRead.values);
        r = read ? *read : nullptr;
        if (!r || r->rows() >= tail || from <= od)
            break;
        days *= 4;
    }
    if (!r) {
        m_ds->refresh(); // the paged cursor reads them all from the start instead
        return;
    }
    const int placed = m_ds->loadTail(m_sums.rows, *r);
    PGCLOSE(r);
    // The last row carries the sums through it; each row before it is that less its successor.
    const int ulaz = m_ds->colPos(QStringLiteral("ulaz"));
    const int izlaz = m_ds->colPos(QStringLiteral("izlaz"));
    const int dug = m_ds->colPos(QStringLiteral("dug"));
    const int pot = m_ds->colPos(QStringLiteral("pot"));
    const int stanje = m_ds->colPos(QStringLiteral("stanje"));
    const int saldo = m_ds->colPos(QStringLiteral("saldo"));
    double quantity = m_sums.quantity;
    double value = m_sums.value;
    for (int row = m_ds->rowCount(); ulaz && row > m_ds->rowCount() - placed; --row) {
        m_ds->setCell(row, stanje, Value(quantity));
        m_ds->setCell(row, saldo, Value(value));
        quantity -= number(*m_ds, row, ulaz) - number(*m_ds, row, izlaz);
        value -= number(*m_ds, row, dug) - number(*m_ds, row, pot);
    }
    m_ds->goBottom();
}

void TRobKartica::info()
{
    const QDate start(year(), 1, 1);
    Movement last[2] = {{QString(), start}, {QString(), start}}; // receipt, issue
    bool more[2] = {true, true};
    const int tip = m_ds->colPos(QStringLiteral("tip"));
    const int cols[] = {m_ds->colPos(QStringLiteral("dokid")), m_ds->colPos(QStringLiteral("datum")),
                        m_ds->colPos(QStringLiteral("ulaz")), m_ds->colPos(QStringLiteral("izlaz")),
                        m_ds->colPos(QStringLiteral("nabavna")), m_ds->colPos(QStringLiteral("cena"))};
    for (int r = m_ds->rowCount(); tip && r >= 1 && (more[0] || more[1]); --r) {
        const QString t = m_ds->cell(r, tip).text();
        for (int k = 0; k < 2; ++k)
            if (more[k])
                more[k] = keepLatest(last[k],
                                     {m_ds->cell(r, cols[0]).text(), m_ds->cell(r, cols[1]).date(),
                                      number(*m_ds, r, cols[2 + k]), number(*m_ds, r, cols[4]),
                                      number(*m_ds, r, cols[5])},
                                     t == (k == 0 ? u"U" : u"I"));
    }
    m_infUlaz->setText(movementLine(last[0]));
    m_infIzlaz->setText(movementLine(last[1]));
}

void TRobKartica::detalji()
{
    if (m_ds->rowCount() == 0)
        return;
    const QString tip = m_ds->get(Value(QStringLiteral("tip"))).text();
    if (tip == u"*")
        return;
    const QString vd = m_ds->get(Value(QStringLiteral("vd"))).text();
    if (tip == u"I" && (vd == u"252" || vd == u"253")) {
        TRobDokLista day(this);
        TType &in = *TType::from(day.inpParam());
        const TType &own = *TType::from(m_inpParam);
        for (const char16_t *m : {u"Maska", u"Magacin", u"Id", u"Sifra", u"Naziv"})
            in.set(m, own.get(m));
        in.set(u"Datum", m_ds->get(Value(QStringLiteral("datum"))));
        in.set(u"Vd", Value(vd));
        in.set(u"VdNaziv", m_ds->get(Value(QStringLiteral("naziv"))));
        in.set(u"Status", TQuery::from(m_qry)->param(u"Status"));
        day.create();
        centerOn(&day, this);
        day.showModal(day.brw() ? day.brw()->view() : nullptr);
    } else {
        gui::callDeliverable(this, QStringLiteral("DOKUMENT"), QStringLiteral("DOKVIEW"),
                             {Value(), windowValue(this), Value(currentFirm()),
                              m_ds->get(Value(QStringLiteral("dokid")))});
    }
    m_brw->view()->setFocus();
}

void TRobKartica::report()
{
    if (m_rbGrafik->isChecked())
        return; // the card has no chart to print
    const TType &in = *TType::from(m_inpParam);
    const Period p = sumsPeriod(m_chkPeriod->isChecked(), dateOf(m_edtOd), dateOf(m_edtDo), year(),
                                QDate::currentDate());
    const Value rec = makeRecord(
        {{QStringLiteral("ArtShema"), in.get(u"Maska")},
         {QStringLiteral("Objekat"), in.get(u"Magacin")},
         {QStringLiteral("Lista"), Value(zpv::sql::literal(in.get(u"Id")))},
         {QStringLiteral("DatumOd"), Value(p.od)},
         {QStringLiteral("DatumDo"), Value(p.doo)},
         {QStringLiteral("Stt"), Value(reportStatuses(m_chkU->isChecked(), m_chkN->isChecked(),
                                                      m_chkK->isChecked()))}});
    gui::callDeliverable(this, QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"),
                         {Value("ROBNO"), Value("K"), rec, windowValue(this)});
}

void TRobKartica::hideCard()
{
    setTitle(QString());
    m_infUlaz->clear();
    m_infIzlaz->clear();
    for (int i = 3; i < m_totals.size(); ++i)
        m_totals[i]->clear();
    m_brw->hide();
    hide();
    if (m_focus)
        m_focus->setFocus();
}

QString TRobKartica::total(const char *member) const
{
    const auto *l = qobject_cast<const QLabel *>(gui::memberChild(this, QString::fromLatin1(member)));
    return l ? l->text() : QString();
}

void TRobKartica::closeEvent(QCloseEvent *event)
{
    event->ignore();
    hideCard();
}

void TRobKartica::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    gui::TDialog::keyPressEvent(event);
}

void TRobKartica::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_anchored)
        zpv::onResize(m_anchor);
}

namespace {

const DynTable<TRobKartica> &bindings()
{
    static const DynTable<TRobKartica> table(
        {{"InpParam", [](const TRobKartica &w) { return w.inpParam(); }, nullptr},
         {"Qry", [](const TRobKartica &w) { return w.qryValue(); }, nullptr},
         {"Ds", [](const TRobKartica &w) { return w.dsValue(); }, nullptr},
         {"Anchor", [](const TRobKartica &w) { return w.anchorValue(); }, nullptr},
         {"Focus", [](const TRobKartica &w) { return w.focusValue(); },
          [](TRobKartica &w, const Value &v) { w.setFocusWidget(widgetOf(v)); }}},
        {{"Create", gui::createCall<TRobKartica>},
         {"OnFormLoad", dynCall<&TRobKartica::onFormLoad>},
         {"Show", dynCall<&TRobKartica::showCard>},
         {"Hide", dynCall<&TRobKartica::hideCard>},
         {"Trazi", dynCall<&TRobKartica::trazi>},
         {"Sumarize", dynCall<&TRobKartica::sumarize>},
         {"Info", dynCall<&TRobKartica::info>},
         {"Detalji", dynCall<&TRobKartica::detalji>},
         {"Report", dynCall<&TRobKartica::report>}});
    return table;
}

} // namespace

Value TRobKartica::dsValue() const
{
    return Value(ObjectPtr(m_ds));
}

Value TRobKartica::focusValue() const
{
    return m_focus ? objectValue(m_focus.data()) : Value();
}

bool TRobKartica::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_infUlaz || watched == m_infIzlaz) && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        info();
    return gui::TDialog::eventFilter(watched, event);
}

bool TRobKartica::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRobKartica::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TRobKartica::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::robno
