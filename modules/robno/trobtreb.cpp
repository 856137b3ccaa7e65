#include "modules/robno/trobtreb.h"

#include "modules/robno/nabavkapanel.h"
#include "modules/robno/nabavkarules.h"
#include "modules/robno/nabavkasql.h"
#include "modules/robno/robnorules.h"
#include "modules/robno/trobfilter.h"
#include "modules/robno/trobinfo.h"
#include "modules/robno/trobkartica.h"
#include "modules/robno/trobosobine.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "gui/calldeliverable.h"
#include "gui/openwindow.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tresult.h"
#include "db/tpgtable.h"
#include "db/transaction.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/rowlist.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui/tarlistbox.h"
#include "gui/tdsbrowse.h"
#include "gui/teditnumber.h"
#include "gui/tprogbar.h"
#include "gui2/tdialogedit.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"
#include "gui/button.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTime>

namespace zpv::robno {

using namespace sifarnik;

namespace {

struct Columns
{
    QStringList names;
    ValueList pictures;
};

const QString kQty = QStringLiteral("999,999.999");

// A run lists the whole catalogue (200,000 rows for a large one): the list reads the rows'
// order at once and their columns a page at a time, as the grid or an action reaches them.
constexpr int kPageRows = 500;

Columns columns(bool second)
{
    if (second)
        return {{"sel", "sifra", "barkod", "naziv", "kol", "ocena", "prosek", "pak", "pjm", "pkom", "stanje",
                 "minkol", "optkol", "maxkol", "ulaz", "ulaz_zadnji", "izlaz", "izlaz_zadnji"},
                {Value(), Value(6), Value(13), Value(30), Value(kQty), Value("999"), Value("99999"), Value(2),
                 Value(3), Value("9999"), Value(kQty), Value("9999"), Value("9999"), Value("9999"), Value(kQty),
                 Value(19), Value(kQty), Value(19)}};
    return {{"sel", "sifra", "barkod", "naziv", "kol", "stanje", "alarm", "cena", "ocena", "prosek", "pak", "pjm",
             "pkom", "minkol", "optkol", "maxkol", "ulaz", "ulaz_zadnji", "izlaz", "izlaz_zadnji"},
            {Value(), Value(6), Value(13), Value(30), Value(kQty), Value(kQty), Value(kQty), Value("9,999,999.99"),
             Value("999"), Value("99999"), Value(2), Value(3), Value("9999"), Value("9999"), Value("9999"),
             Value("9999"), Value(kQty), Value(19), Value(kQty), Value(19)}};
}

Value entries(std::initializer_list<std::pair<const char *, const char *>> list)
{
    Value out = Value::array();
    for (const auto &[text, value] : list)
        out.arrayPtr()->push_back(Value::list(Value(QString::fromLatin1(text)), Value(QString::fromLatin1(value))));
    return out;
}

int businessYear()
{
    const int y = sysMember(u"SysApp", u"Godina").toDisplayString().trimmed().toInt();
    return y > 0 ? y : QDate::currentDate().year();
}

} // namespace

TRobTreb::TRobTreb(QWidget *owner)
    : gui::TDialog(owner, QPoint(293, 117), QSize(950, 600))
    , m_anchor(Value::array())
    , m_inpParam(TType::newObject())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TRobTreb"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QString());
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    m_qry = newQuery(sql::trebRedovi1, {{QStringLiteral("Klijent"), Value(currentFirm())},
                                        {QStringLiteral("Maska"), Value(QString())},
                                        {QStringLiteral("DokId"), Value(QString())}});
    m_ds = newCursor(m_qry, QStringLiteral("trebovanje"));
    m_ds->setPageRows(kPageRows);
}

TRobTreb::~TRobTreb()
{
    if (m_kar)
        delete m_kar.data();
}

void TRobTreb::addAnchor(QWidget *w, const char *x, const char *y, const char *wr, const char *hr)
{
    m_anchor.arrayPtr()->push_back(Value::list(
        objectValue(w), Value::list(Value(QString::fromLatin1(x)), Value(QString::fromLatin1(y))),
        Value::list(Value(QString::fromLatin1(wr)), Value(QString::fromLatin1(hr)))));
}

QString TRobTreb::dokId() const
{
    return queryParam(m_qry, u"DokId").toDisplayString();
}

Value TRobTreb::cardInput() const
{
    const TType &in = *TType::from(m_inpParam);
    const QDate today = QDate::currentDate();
    const bool strict = panel::ticked(m_filter, "ChkStanje");
    const QString stanje = panel::listText(m_filter, "LstStanje");
    return makeRecord({{QStringLiteral("Maska"), in.get(u"Maska")},
                       {QStringLiteral("Magacin"), in.get(u"Sifra")},
                       {QStringLiteral("SttU"), Value(false)},
                       {QStringLiteral("SttN"), Value(!strict || stanje == u"N")},
                       {QStringLiteral("SttK"), Value(!strict || stanje == u"K")},
                       {QStringLiteral("DatumOd"), Value(cardStart(today, businessYear()))},
                       {QStringLiteral("DatumDo"), Value(today)}});
}

void TRobTreb::create()
{
    // A version the window does not know shows the first one.
    if (!second())
        verzija = QStringLiteral("Ver.1");
    const Columns cols = columns(second());
    if (second())
        TQuery::from(m_qry)->setQuery(templateText(sql::trebRedovi2));

    m_filter = gui::named(new TRobFilter(this, {4, 420}, {932, 140}), "GrpFilter");
    m_filter->bTrazi = makeBlock([this](std::span<const Value>) {
        trazi();
        return Value();
    });
    m_filter->create();
    addAnchor(m_filter, "XF", "YR", "XR", "YF");

    m_brw = gui::named(newGrid(this, m_ds, {QStringLiteral("RED"), cols.names, cols.pictures}, {4, 32}, {932, 376}),
                       "Brw");
    m_brw->keyBoard = block([this](std::span<const Value> a) { brwKey(keyOf(a)); });
    m_brw->itemSelected = block([this](std::span<const Value>) { kartica(); });
    m_brw->create();
    // sel, sifra, barkod, naziv and kol stay in view in both versions.
    m_brw->setLeftFrozen({1, 2, 3, 4, 5});
    addAnchor(m_brw, "XF", "YF", "XR", "YR");

    m_kar = new TRobKartica(desktop() ? desktop() : this);
    m_kar->setAttribute(Qt::WA_DeleteOnClose, false);
    TType &kin = *TType::from(m_kar->inpParam());
    const Value input = cardInput();
    const TType &card = *TType::from(input);
    for (int i = 0; i < card.count(); ++i)
        kin.set(card.nameAt(i), card.valueAt(i));
    for (const char16_t *m : {u"Id", u"Sifra", u"Naziv"})
        kin.set(m, Value(QString()));
    for (const char16_t *m : {u"SttN", u"SttK"})
        kin.set(m, Value(false));
    m_kar->create();
    m_kar->hide();

    const LabelLook grey{"8.MS Sans Serif", 15, -1, Qt::AlignLeft | Qt::AlignVCenter};
    gui::named(newLabel(this, QStringLiteral("Opseg"), {4, 8}, {40, 20}, grey), "LblOpseg");
    m_opsegOd = gui::named(new QSpinBox(this), "EdtOpsegOd");
    m_opsegDo = gui::named(new QSpinBox(this), "EdtOpsegDo");
    gui::placeChild(m_opsegOd, {48, 8}, {40, 20});
    gui::placeChild(m_opsegDo, {92, 8}, {40, 20});
    gui::named(newLabel(this, QStringLiteral("Vrednost"), {140, 8}, {52, 20}, grey), "LblVred");
    m_lstVred = gui::named(new gui::TArListBox(this), "LstVred");
    m_lstVred->setDataArray(entries({{"Alarm", "akol"}, {"Minimalna", "mkol"}, {"Optimalna", "okol"},
                                     {"Maksimalna", "xkol"}}));
    gui::placeChild(m_lstVred, {196, 8}, {100, 20});
    m_lstVredZnak = gui::named(new gui::TArListBox(this), "LstVredZnak");
    m_lstVredZnak->setDataArray(
        entries({{">", ">"}, {"<", "<"}, {"=", "="}, {"<>", "<>"}, {"<=", "<="}, {">=", ">="}}));
    gui::placeChild(m_lstVredZnak, {300, 8}, {48, 20});
    m_edtVred = gui::named(new gui::TEditNumber(this, {352, 8}, {40, 20}), "EdtVred");
    m_edtVred->setPicture(QStringLiteral("99999"));
    m_edtVred->setData(Value(0));
    gui::named(newLabel(this, QStringLiteral("Br.Dana"), {396, 8}, {52, 20}, grey), "LblDana");
    m_edtDana = gui::named(new gui::TEditNumber(this, {452, 8}, {40, 20}), "EdtDana");
    m_edtDana->setPicture(QStringLiteral("999"));
    m_edtDana->setData(Value(0));
    for (QWidget *w : std::initializer_list<QWidget *>{m_opsegOd, m_opsegDo, m_lstVred, m_lstVredZnak, m_edtVred,
                                                      m_edtDana}) {
        w->setFont(gui::platformFont(u"8.MS Sans Serif"));
        w->setFocusPolicy(Qt::StrongFocus);
    }
    m_progBar = gui::named(new gui::TProgBar(this), "ProgBar");
    gui::placeChild(m_progBar, {496, 4}, {144, 24});
    addAnchor(m_progBar, "XF", "YF", "XR", "YF");
    const struct
    {
        const char *name;
        const char *caption;
        int x;
        void (TRobTreb::*action)();
    } buttons[] = {{"BtnOsobine", "Osobine", 640, &TRobTreb::osobine},
                   {"BtnInfo", "Info", 716, &TRobTreb::info},
                   {"BtnCopy", "Kopiraj", 792, nullptr},
                   {"BtnPrint", "Stampa", 868, &TRobTreb::report}};
    for (const auto &b : buttons) {
        auto *btn = gui::newButton(this, QString::fromLatin1(b.caption), {b.x, 4}, {68, 24},
                                   u"8.MS Sans Serif", b.name);
        const auto action = b.action;
        connect(btn, &QPushButton::clicked, this, [this, action] {
            if (action)
                (this->*action)();
            else
                kopiraj();
        });
        addAnchor(btn, "XR", "YF", "XF", "YF");
    }
    onFormLoad();
}

void TRobTreb::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    setTitle(verzija + QStringLiteral(" - Trebovanje:[") + in.get(u"Sifra").toDisplayString()
             + QStringLiteral("] ") + in.get(u"Naziv").toDisplayString().trimmed() + QStringLiteral(", ")
             + in.get(u"Adresa").toDisplayString().trimmed() + QStringLiteral(", ")
             + in.get(u"Mesto").toDisplayString().trimmed());
    m_progBar->hide();
    m_filter->loadLists(in.get(u"Sifra").toDisplayString(), in.get(u"Maska").toDisplayString());
    m_opsegOd->setRange(-1, 99);
    m_opsegOd->setValue(second() ? 50 : 0);
    m_opsegDo->setRange(1, 100);
    m_opsegDo->setValue(100);
    m_lstVred->setData(Value(second() ? QStringLiteral("mkol") : QStringLiteral("akol")));
    m_lstVredZnak->setData(Value());
    TQuery &q = *TQuery::from(m_qry);
    q.setParam(u"Maska", in.get(u"Maska"));
    q.setParam(u"DokId", Value(workKey(in.get(u"Sifra").toDisplayString(),
                                       sysMember(u"SysUsr", u"Sifra").toDisplayString())));
    m_ds->refresh();
    m_brw->refreshAll();
    zpv::anchoring(m_anchor);
    m_anchored = true;
}

void TRobTreb::removeRows()
{
    if (m_removed)
        return;
    m_removed = true;
    const TQuery &grid = *TQuery::from(m_qry);
    const QStringList key{grid.param(u"Klijent").toDisplayString(),
                          grid.param(u"DokId").toDisplayString()};
    runStatements({{sql::trebIsprazni, key}, {sql::trebBrisanje, key}});
}

void TRobTreb::closeEvent(QCloseEvent *event)
{
    removeRows();
    if (m_kar)
        m_kar->hide();
    gui::TDialog::closeEvent(event);
}

void TRobTreb::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_anchored)
        zpv::onResize(m_anchor);
}

sql::RequisitionFilter TRobTreb::runFilter() const
{
    const TQuery &grid = *TQuery::from(m_qry);
    sql::RequisitionFilter f;
    f.kid = grid.param(u"Klijent").toDisplayString();
    f.dokid = grid.param(u"DokId").toDisplayString();
    f.maska = grid.param(u"Maska").toDisplayString();
    f.magacin = f.dokid.left(3);
    // The item conditions as the price list reads them from the same panel.
    TQuery items;
    panel::setItemParams(items, m_filter);
    const auto on = [&items](const char16_t *name) { return items.param(name).logical(); };
    const auto text = [&items](const char16_t *name) {
        return items.param(name).toDisplayString();
    };
    f.byCode = on(u"ChkSifra");
    f.byGroup = on(u"ChkOrg");
    if (f.byCode || f.byGroup)
        f.codes = codeList(panel::text(m_filter, "EdtSifra")).codes;
    f.naziv = text(u"Naziv");
    f.barkod = text(u"Barkod");
    f.grupa = text(u"Grupa");
    f.proizv = text(u"Proizv");
    f.byTip = on(u"ChkTip");
    f.tip = text(u"Tip");
    f.byTarifa = on(u"ChkTarifa");
    f.tarifa = boundText(items.param(u"Tarifa"));
    f.sttUlaz = items.param(u"SttUlaz").toInt();
    f.sttIzlaz = items.param(u"SttIzlaz").toInt();
    f.sttObj = items.param(u"SttObj").toInt();
    f.sttGen = items.param(u"SttGen").toInt();
    if (panel::ticked(m_filter, "ChkDobav"))
        f.dobav = panel::listText(m_filter, "LstDobav");
    f.chkStanje = panel::ticked(m_filter, "ChkStanje");
    f.stanje = panel::listText(m_filter, "LstStanje");
    // The stock compared with the alarm level, a number written in, or 0.
    const QString vred = panel::listText(m_filter, "LstZalihaVred");
    f.zaliha = {panel::ticked(m_filter, "ChkZaliha"),
                sign(panel::listText(m_filter, "LstZalihaZnak")),
                vred == u"alarm" ? vred
                : vred == u"def" ? sqlNumber(panel::number(m_filter, "EdtZaliha"))
                                 : QStringLiteral("0")};
    f.ulaz = {panel::ticked(m_filter, "ChkUlaz"), sign(panel::listText(m_filter, "LstUlazZnak")),
              sqlNumber(panel::number(m_filter, "EdtUlaz"))};
    f.izlaz = {panel::ticked(m_filter, "ChkIzlaz"), sign(panel::listText(m_filter, "LstIzlazZnak")),
               sqlNumber(panel::number(m_filter, "EdtIzlaz"))};
    f.ocenaOd = m_opsegOd->value();
    f.ocenaDo = m_opsegDo->value();
    const QString primKol = m_lstVred->getData().toDisplayString();
    f.primKol = primKol.isEmpty() ? QStringLiteral("akol") : primKol;
    f.brDana = qRound(m_edtDana->getData().number());
    return f;
}

// The run's statements in one transaction, then (when given) what reads their outcome in the
// same transaction: a refused statement leaves the last run's rows and list as they were, and
// its failure is shown once.
bool TRobTreb::runStatements(const QList<sql::Statement> &statements,
                             const std::function<Result<void>(Transaction &)> &then)
{
    const Result<void> done = writeTogether([&statements, &then](Transaction &tx) -> Result<void> {
        for (const sql::Statement &s : statements)
            if (const auto r = tx.exec(s.sql, s.params); !r)
                return r.error();
        return then ? then(tx) : Result<void>();
    });
    if (!done)
        showFailure(done.error());
    return bool(done);
}

void TRobTreb::trazi()
{
    const double start = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    const sql::RequisitionFilter f = runFilter();
    // The first version's list is computed as it is read: its order (every row's proposal) and
    // first page are read in the run's transaction, the other pages later. A refused order
    // leaves the list and the query as they were.
    const auto computed = [this, &f](Transaction &tx) -> Result<void> {
        const sql::NamedStatement rows = sql::trebRedovi(f);
        TQuery list;
        list.setQuery(rows.sql);
        for (const auto &[name, value] : rows.params)
            list.setParam(name, Value(value));
        const TQuery::Bound bound = list.bound();
        const auto order =
            tx.exec(QStringLiteral("select oid from (%1) k").arg(bound.text), bound.values);
        if (!order)
            return order.error();
        std::vector<qint64> keys;
        keys.reserve(size_t(order.value()->rows()));
        for (int i = 0; i < order.value()->rows(); ++i)
            keys.push_back(qint64(order.value()->cell(i, 0).number()));
        TQuery &q = *TQuery::from(m_qry);
        q.setQuery(rows.sql);
        for (const auto &[name, value] : rows.params)
            q.setParam(name, Value(value));
        m_run = f;
        m_ds->loadKeys(std::move(keys));
        return {};
    };
    bool done = false;
    if (second()) {
        done = runStatements(sql::trebRacun(true, f));
        if (done)
            m_ds->refresh();
    } else {
        done = runStatements(sql::trebRacun(false, f), computed);
    }
    if (done)
        m_brw->refreshAll();
    const double end = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    m_filter->setCounters(m_ds->rowCount(), end - start);
    m_brw->setFocus();
}

void TRobTreb::writeMark(int row, bool on)
{
    m_ds->goTo(row);
    if (!m_run) {
        m_ds->update(Value::list(Value(QStringLiteral("sel"))), Value::list(Value(on)));
        return;
    }
    // A computed row: its work row takes the mark, written from the row when it has none.
    if (runStatements({sql::trebOznaka(*m_run, currentItem(), currentCode(), on)}))
        m_ds->refreshCurrent();
}

qint64 TRobTreb::currentItem() const
{
    return qint64(m_ds->get(Value(QStringLiteral("oid"))).number());
}

QString TRobTreb::currentCode() const
{
    return m_ds->get(Value(QStringLiteral("id"))).toDisplayString();
}

void TRobTreb::brwKey(int key)
{
    const int current = m_ds->recNo();
    const int sel = m_ds->colPos(QStringLiteral("sel"));
    const int rows = m_ds->rowCount();
    switch (key) {
    case 65581:
        upd();
        break;
    case 32:
        // An empty list has no row to mark.
        if (rows > 0)
            writeMark(current, !m_ds->cell(current, sel).logical());
        break;
    case 1:
    case 4:
    case 9:
        for (int r = 1; r <= rows; ++r) {
            const bool was = m_ds->cell(r, sel).logical();
            if (key == 9 || was != (key == 1))
                writeMark(r, !was);
        }
        break;
    default:
        break;
    }
    if (rows > 0)
        m_ds->goTo(current);
    m_brw->refreshAll();
}

void TRobTreb::kartica()
{
    if (m_ds->rowCount() == 0 || !m_kar)
        return;
    TType &kin = *TType::from(m_kar->inpParam());
    const bool first = kin.get(u"Sifra").toDisplayString().trimmed().isEmpty();
    m_kar->setFocusWidget(m_brw->view());
    const Value input = cardInput();
    const TType &card = *TType::from(input);
    for (int i = 0; i < card.count(); ++i)
        kin.set(card.nameAt(i), card.valueAt(i));
    kin.set(u"Id", m_ds->get(Value(QStringLiteral("id"))));
    kin.set(u"Sifra", m_ds->get(Value(QStringLiteral("sifra"))));
    kin.set(u"Naziv", m_ds->get(Value(QStringLiteral("naziv"))));
    if (first)
        centerOn(m_kar, m_kar->parentWidget() ? m_kar->parentWidget() : this);
    m_kar->showCard();
    m_kar->brw()->setFocus();
}

void TRobTreb::upd()
{
    if (m_ds->rowCount() == 0)
        return;
    modina2::TDialogEdit dlg(desktop());
    dlg.setTitle(u'[' + m_ds->get(Value(QStringLiteral("sifra"))).toDisplayString() + QStringLiteral("] ")
                 + m_ds->get(Value(QStringLiteral("naziv"))).toDisplayString().trimmed());
    const Value args[] = {Value("numKol"), Value(m_ds->get(Value(QStringLiteral("kol"))).number()), Value(),
                          Value("Kolicina"), Value(), Value(), Value("999,999.999")};
    dlg.addCtrl(args);
    dlg.create();
    centerOn(&dlg, this);
    if (!dlg.showModal())
        return;
    const Value kol = dlg.valueOf(dlg.idByItem(Value("numKol")));
    if (!m_run) {
        m_ds->update(Value::list(Value(QStringLiteral("sel")), Value(QStringLiteral("trebovano"))),
                     Value::list(Value(true), kol));
        return;
    }
    if (runStatements(
            {sql::trebIspravka(*m_run, currentItem(), currentCode(), sqlNumber(kol.number()))}))
        m_ds->refreshCurrent();
}

void TRobTreb::osobine()
{
    if (m_ds->rowCount() == 0)
        return;
    TRobOsobine w(this);
    TType &in = *TType::from(w.inpParam());
    in.set(u"Maska", TType::from(m_inpParam)->get(u"Maska"));
    in.set(u"Id", m_ds->get(Value(QStringLiteral("id"))));
    in.set(u"Sifra", m_ds->get(Value(QStringLiteral("sifra"))));
    in.set(u"Naziv", m_ds->get(Value(QStringLiteral("naziv"))));
    w.create();
    centerOn(&w, desktop() ? desktop() : this);
    w.showModal(w.brw(), 5);
    m_brw->setFocus();
}

void TRobTreb::info()
{
    if (m_ds->rowCount() == 0)
        return;
    gui::openWindow<TRobInfo>(
        {.owner = this, .centreOn = desktop() ? desktop() : this}, [this](TRobInfo &w) {
            TType &in = *TType::from(w.inpParam());
            const Value input = cardInput();
            const TType &card = *TType::from(input);
            for (int i = 0; i < card.count(); ++i)
                in.set(card.nameAt(i), card.valueAt(i));
            in.set(u"Status", Value(panel::ticked(m_filter, "ChkStanje")
                                        ? panel::listText(m_filter, "LstStanje")
                                        : QStringLiteral("*")));
            in.set(u"Id", m_ds->get(Value(QStringLiteral("id"))));
            in.set(u"Sifra", m_ds->get(Value(QStringLiteral("sifra"))));
            in.set(u"Naziv", m_ds->get(Value(QStringLiteral("naziv"))));
        });
}

int TRobTreb::kopiraj()
{
    const TType &in = *TType::from(m_inpParam);
    const QString objekat = in.get(u"Sifra").toDisplayString();
    const int current = m_ds->recNo();
    const int rows = m_ds->rowCount();
    m_progBar->setMinimum(0);
    m_progBar->setMaximum(std::max(rows, 1));
    m_progBar->setValue(0);
    m_progBar->show();
    const Result<ResultPtr> kind = shownQuery(nullptr, sql::objekatVrsta, {currentFirm(), objekat});
    const QString vrsta =
        kind && kind.value()->exist() ? kind.value()->cell(0, 0).toDisplayString().trimmed() : QString();
    QString text = exportLine(QStringList{QStringLiteral("DATA"), currentFirm(), objekat,
                                          in.get(u"Maska").toDisplayString(), QStringLiteral("RTR"),
                                          vrsta, QStringLiteral("000000")});
    text += exportLine(QStringList{QStringLiteral("rbroj"), QStringLiteral("id"), QStringLiteral("sifra"),
                                   QStringLiteral("barkod"), QStringLiteral("naziv"), QStringLiteral("kolicina")});
    const auto col = [this](const char *c) { return m_ds->colPos(QString::fromLatin1(c)); };
    int count = 0;
    for (int r = 1; r <= rows; ++r) {
        m_progBar->setValue(r);
        if (!m_ds->cell(r, col("sel")).logical())
            continue;
        ++count;
        const double kolicina =
            roundMoney(m_ds->cell(r, col("kol")).number() * m_ds->cell(r, col("pkom")).number(), 3);
        text += exportLine(Value::list(Value(count), m_ds->cell(r, col("id")), m_ds->cell(r, col("sifra")),
                                       Value(m_ds->cell(r, col("barkod")).toDisplayString().trimmed()),
                                       Value(m_ds->cell(r, col("naziv")).toDisplayString().trimmed()),
                                       Value(kolicina)));
    }
    if (rows > 0)
        m_ds->goTo(current);
    m_progBar->hide();
    m_brw->refreshAll();
    clipboardPut(text);
    gui::inform(QStringLiteral("Kopirano ") + QString::number(count) + QStringLiteral(" stavki."),
                QStringLiteral("Paznja"), this);
    return count;
}

void TRobTreb::report()
{
    // The print reads the work rows: the computed rows with a proposal get theirs first.
    if (m_run && !runStatements({sql::trebStampa(*m_run)}))
        return;
    const QString dokid = dokId();
    const Value par = makeRecord({{QStringLiteral("ArtShema"), queryParam(m_qry, u"Maska")},
                                  {QStringLiteral("Objekat"), Value(dokid.left(3))},
                                  {QStringLiteral("Partner"), panel::listValue(m_filter, "LstProizv")},
                                  {QStringLiteral("DokId"), Value(dokid)},
                                  {QStringLiteral("Dana"), m_edtDana->getData()}});
    gui::callDeliverable(this, QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"),
                         {Value("TREBOVANJE"), Value("0"), par, windowValue(this)});
}

Value TRobTreb::dsValue() const
{
    return Value(ObjectPtr(m_ds));
}

namespace {

const DynTable<TRobTreb> &bindings()
{
    static const DynTable<TRobTreb> table(
        {{"Anchor", [](const TRobTreb &w) { return w.anchorValue(); }, nullptr},
         {"Verzija", [](const TRobTreb &w) { return Value(w.verzija); },
          [](TRobTreb &w, const Value &v) { w.verzija = v.toDisplayString(); }},
         {"InpParam", [](const TRobTreb &w) { return w.inpParam(); }, nullptr},
         {"Qry", [](const TRobTreb &w) { return w.qryValue(); }, nullptr},
         {"Ds", [](const TRobTreb &w) { return w.dsValue(); }, nullptr},
         {"oKar", [](const TRobTreb &w) { return w.karticaWindow() ? objectValue(w.karticaWindow()) : Value(); },
          nullptr}},
        {{"Create", gui::createCall<TRobTreb>},
         {"OnFormLoad", dynCall<&TRobTreb::onFormLoad>},
         {"Destroy", [](TRobTreb &w, std::span<const Value>) {
              w.close();
              return Value();
          }},
         {"Trazi", dynCall<&TRobTreb::trazi>},
         {"BrwKey", [](TRobTreb &w, std::span<const Value> a) {
              w.brwKey(arg(a, 0).toInt());
              return Value();
          }},
         {"Kartica", dynCall<&TRobTreb::kartica>},
         {"Upd", dynCall<&TRobTreb::upd>},
         {"Osobine", dynCall<&TRobTreb::osobine>},
         {"Info", dynCall<&TRobTreb::info>},
         {"Kopiraj", [](TRobTreb &w, std::span<const Value>) {
              w.kopiraj();
              return Value();
          }},
         {"Report", dynCall<&TRobTreb::report>}});
    return table;
}

} // namespace

bool TRobTreb::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRobTreb::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TRobTreb::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::robno
