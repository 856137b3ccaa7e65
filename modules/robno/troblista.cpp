#include "modules/robno/troblista.h"

#include "db/shownquery.h"
#include "gui/message.h"
#include "modules/robno/nabavkapanel.h"
#include "modules/robno/robnolista.h"
#include "modules/robno/trobetikete.h"
#include "modules/robno/trobfilter.h"
#include "modules/robno/trobinfo.h"
#include "modules/robno/trobistorija.h"
#include "modules/robno/trobkartica.h"
#include "modules/robno/trobosobine.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "gui/calldeliverable.h"
#include "gui/openwindow.h"

#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/rowlist.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tarlistbox.h"
#include "gui/tbusybox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/functionregistry.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"
#include "platform/sqltext.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

namespace zpv::robno {

using namespace sifarnik;

namespace {

const QStringList kColumns = {"stt",   "sifra", "barkod",   "naziv", "jm",      "stanje",   "cena",
                              "csd",   "csd_cena", "iznos", "nabavna", "znabavna", "zmarprc"};

int artLength()
{
    const int n = int(sysMember(u"SysApp", u"ArtLength").number());
    return n > 0 ? n : 30;
}

int businessYear()
{
    const int y = sysMember(u"SysApp", u"Godina").toDisplayString().trimmed().toInt();
    return y > 0 ? y : QDate::currentDate().year();
}

} // namespace

TRobLista::TRobLista(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer)
    , m_anchor(Value::array())
    , m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TRobLista"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QString());
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    m_kar = new TRobKartica(this);
    m_kar->setAttribute(Qt::WA_DeleteOnClose, false);
    m_qry = newQuery(stockListPlaceholder(), {{QStringLiteral("ArtLen"), Value(double(artLength()))}});
    m_ds = newCursor(m_qry);
}

TRobLista::~TRobLista() = default;

void TRobLista::addAnchor(QWidget *w, const char *x, const char *y, const char *wr, const char *hr)
{
    m_anchor.arrayPtr()->push_back(Value::list(
        objectValue(w), Value::list(Value(QString::fromLatin1(x)), Value(QString::fromLatin1(y))),
        Value::list(Value(QString::fromLatin1(wr)), Value(QString::fromLatin1(hr)))));
}

void TRobLista::create()
{
    if (m_created)
        return;
    m_created = true;
    const QSize area = size();
    const int top = area.height();
    const int width = area.width() - 8;

    m_filter = gui::named(new TRobFilter(this, {4, top - 144}, {width, 140}), "GrpFilter");
    m_filter->bTrazi = block([this](std::span<const Value>) { trazi(); });
    m_filter->create();
    addAnchor(m_filter, "XF", "YR", "XR", "YF");

    const int artLen = artLength();
    const auto picture = [](const char *p) { return Value(QString::fromLatin1(p)); };
    m_brw = gui::named(newGrid(this, m_ds,
                               {QStringLiteral("RED"), kColumns,
                                {Value(), Value(6), Value(13), Value(artLen), Value(3), picture("999,999.999"),
                                 picture("9,999,999.99"), Value(3), picture("999,999.99"),
                                 picture("9,999,999,999.99"), picture("9,999,999.99"), picture("999,999.99"),
                                 picture("999,999.99")}},
                               {4, 4}, {width, top - 200}),
                       "Brw");
    m_brw->footter = true;
    m_brw->keyBoard = block([this](std::span<const Value> a) { brwKey(keyOf(a)); });
    m_brw->itemSelected = block([this](std::span<const Value>) { kartica(); });
    m_brw->create();
    m_brw->view()->setTabAsKey(true);

    // The card's inputs before its first showing: an empty Sifra tells Kartica to centre it.
    TType &card = *TType::from(m_kar->inpParam());
    const TType &in = *TType::from(m_inpParam);
    card.set(u"Maska", in.get(u"Maska"));
    card.set(u"Magacin", in.get(u"Sifra"));
    for (const char16_t *m : {u"Id", u"Sifra", u"Naziv"})
        card.set(m, Value(QString()));
    card.set(u"SttU", Value(false));
    card.set(u"SttN", Value(true));
    card.set(u"SttK", Value(true));
    card.set(u"DatumOd", Value(QDate()));
    card.set(u"DatumDo", Value(QDate()));
    m_kar->create();

    const int y = top - 192;
    const char *groupFont = "8.MS Sans Serif";
    auto *grpPostavka = gui::named(new gui::TBoxGroup(this, {4, y}, {404, 44}), "GrpPostavka");
    grpPostavka->setTitle(QStringLiteral("Postavka: Kartica / Analiza / Štampa"));
    grpPostavka->setFont(gui::platformFont(QString::fromLatin1(groupFont)));
    addAnchor(grpPostavka, "XF", "YR", "XF", "YF");
    const LabelLook small{groupFont, -1, -1, Qt::AlignLeft | Qt::AlignVCenter};
    gui::named(newLabel(grpPostavka, QStringLiteral("Status:"), {6, 6}, {40, 18}, small), "LblStatus");
    m_chkU = gui::named(newCheck(grpPostavka, QStringLiteral("U"), {48, 6}, {32, 18}), "ChkU");
    m_chkN = gui::named(newCheck(grpPostavka, QStringLiteral("N"), {82, 6}, {32, 18}, true), "ChkN");
    m_chkK = gui::named(newCheck(grpPostavka, QStringLiteral("K"), {116, 6}, {32, 18}, true), "ChkK");
    gui::named(newLabel(grpPostavka, QStringLiteral("Period:"), {156, 6}, {40, 18}, small), "LblPeriod");
    m_edtOd = gui::named(new gui::TDate(grpPostavka, {198, 4}, {96, 20}), "EdtPeriodOd");
    m_edtDo = gui::named(new gui::TDate(grpPostavka, {298, 4}, {96, 20}), "EdtPeriodDo");

    auto *grpEtikete = gui::named(new gui::TBoxGroup(this, {412, y}, {96, 44}), "GrpEtikete");
    grpEtikete->setTitle(QStringLiteral("Etikete"));
    grpEtikete->setFont(gui::platformFont(QString::fromLatin1(groupFont)));
    addAnchor(grpEtikete, "XF", "YR", "XF", "YF");
    gui::named(newIcon(grpEtikete, 704, {6, 4}, [this] { etiketeAll(); }), "IcoEtikAddAll");
    gui::named(newIcon(grpEtikete, 701, {36, 4}, [this] { etiketeAdd(); }), "IcoEtikAdd");
    gui::named(newIcon(grpEtikete, 665, {66, 4}, [this] { etiketeView(); }), "IcoEtikView");

    auto *grpOstalo = gui::named(new gui::TBoxGroup(this, {512, y}, {96, 44}), "GrpOstalo");
    grpOstalo->setTitle(QStringLiteral("Ostalo"));
    grpOstalo->setFont(gui::platformFont(QString::fromLatin1(groupFont)));
    addAnchor(grpOstalo, "XF", "YR", "XF", "YF");
    gui::named(newIcon(grpOstalo, 611, {6, 4}, [this] { kopiraj(); }), "IcoCopy");
    gui::named(newIcon(grpOstalo, 652, {36, 4}, [this] { report(); }), "IcoPrint");
    gui::named(newIcon(grpOstalo, 664, {66, 4}, [] {}), "IcoChart");

    auto *grpManip = gui::named(new gui::TBoxGroup(this, {612, y}, {width - 608, 44}), "GrpManip");
    grpManip->setTitle(QStringLiteral("Manipulacija"));
    grpManip->setFont(gui::platformFont(QString::fromLatin1(groupFont)));
    addAnchor(grpManip, "XF", "YR", "XR", "YF");
    const std::pair<const char *, std::pair<const char *, void (TRobLista::*)()>> buttons[] = {
        {"BtnUnos", {"Unos", &TRobLista::unos}},         {"BtnIspr", {"Ispravka", &TRobLista::ispravka}},
        {"BtnOsob", {"Osobine", &TRobLista::osobine}},   {"BtnInfo", {"Info", &TRobLista::info}},
        {"BtnIstorija", {"Istorija", &TRobLista::istorija}}};
    int x = 6;
    for (const auto &[name, b] : buttons) {
        gui::newButton(grpManip, QString::fromLatin1(b.first), {x, 4}, {56, 24},
                       QString::fromLatin1(groupFont), name,
                       [this, run = b.second] { (this->*run)(); });
        x += 62;
    }
    addAnchor(m_brw, "XF", "YF", "XR", "YR");
    zpv::anchoring(m_anchor);
    m_anchored = true;
    onFormLoad();
}

void TRobLista::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    setTitle(QStringLiteral("Robna lista:[") + in.get(u"Sifra").toDisplayString() + QStringLiteral("] ")
             + in.get(u"Naziv").toDisplayString().trimmed() + QStringLiteral(", ")
             + in.get(u"Adresa").toDisplayString().trimmed() + QStringLiteral(", ")
             + in.get(u"Mesto").toDisplayString().trimmed());
    m_brw->setLeftFrozen({1, 2, 3, 4, 5, 6, 7});
    m_filter->loadLists(in.get(u"Sifra").toDisplayString(), in.get(u"Maska").toDisplayString());
    const auto [od, doo] = stockListPeriod(QDate::currentDate(), businessYear());
    m_edtDo->setData(Value(doo));
    m_edtOd->setData(Value(od));
}

StockFilter TRobLista::filterChoices() const
{
    const TRobFilter *p = m_filter;
    StockFilter f;
    f.sifra = panel::ticked(p, "ChkSifra");
    f.sifraText = panel::text(p, "EdtSifra");
    f.naziv = panel::ticked(p, "ChkNaziv");
    f.nazivText = panel::text(p, "EdtNaziv");
    f.barkod = panel::ticked(p, "ChkBarkod");
    f.barkodText = panel::text(p, "EdtBarkod");
    f.grupa = panel::ticked(p, "ChkGrupa");
    f.grupaValue = panel::listValue(p, "LstGrupa");
    f.dobav = panel::ticked(p, "ChkDobav");
    f.dobavValue = panel::listValue(p, "LstDobav");
    f.proizv = panel::ticked(p, "ChkProizv");
    f.proizvValue = panel::listValue(p, "LstProizv");
    f.tip = panel::ticked(p, "ChkTip");
    f.tipValue = panel::listValue(p, "LstTip");
    f.tarifa = panel::ticked(p, "ChkTarifa");
    f.tarifaValue = panel::listValue(p, "LstTarifa");
    f.stanje = panel::ticked(p, "ChkStanje");
    f.stanjeDeo = panel::listText(p, "LstStanje");
    f.zaliha = panel::ticked(p, "ChkZaliha");
    f.zalihaZnak = panel::listText(p, "LstZalihaZnak");
    f.zalihaVred = panel::listText(p, "LstZalihaVred");
    f.zalihaBroj = panel::number(p, "EdtZaliha");
    f.ulaz = panel::ticked(p, "ChkUlaz");
    f.ulazZnak = panel::listText(p, "LstUlazZnak");
    f.ulazBroj = panel::number(p, "EdtUlaz");
    f.izlaz = panel::ticked(p, "ChkIzlaz");
    f.izlazZnak = panel::listText(p, "LstIzlazZnak");
    f.izlazBroj = panel::number(p, "EdtIzlaz");
    f.sttUlaz = panel::state(p, "SttUlaz");
    f.sttIzlaz = panel::state(p, "SttIzlaz");
    f.sttObj = panel::state(p, "SttObj");
    f.sttGen = panel::state(p, "SttGen");
    return f;
}

void TRobLista::trazi()
{
    const TType &in = *TType::from(m_inpParam);
    TQuery &q = *TQuery::from(m_qry);
    q.setQuery(QString());
    for (const QString &line : stockListQuery())
        q.addLine(line);
    q.setParam(u"Klijent", Value(currentFirm()));
    q.setParam(u"Maska", in.get(u"Maska"));
    q.setParam(u"Magacin", in.get(u"Sifra"));
    const StockSearch search = stockSearch(filterChoices());
    for (const auto &[name, value] : search.params)
        q.setParam(name, value);
    q.setParam(u"Filter", q.fragment(search.fragment));

    gui::TBusyBox busy(this);
    busy.showBusy(QStringLiteral("Kreiranje liste artikala ..."));
    QElapsedTimer clock;
    clock.start();
    m_ds->refresh();
    double total = 0;
    const int col = m_ds->colPos(QStringLiteral("iznos"));
    for (int r = 1; col && r <= m_ds->rowCount(); ++r)
        total += m_ds->cell(r, col).number();
    m_total = roundMoney(total, 2);
    if (m_ds->rowCount() > 0)
        m_ds->goTop();
    const double seconds = double(clock.elapsed()) / 1000.0;
    m_brw->refreshAll();
    m_brw->setCaption(QStringLiteral("F"), QStringLiteral("iznos"), Value(m_total));
    m_filter->setCounters(m_ds->rowCount(), seconds);
    busy.hideBusy();
    m_brw->view()->setFocus();
}

void TRobLista::brwKey(int key)
{
    const int rows = m_ds->rowCount();
    const int col = m_ds->colPos(QStringLiteral("stt"));
    const int at = m_ds->recNo();
    if (rows > 0 && col > 0) {
        const auto flip = [this, col](int r) { m_ds->setCell(r, col, Value(!m_ds->cell(r, col).logical())); };
        switch (key) {
        case gui::key::Space: flip(at); break;
        case 1: // Ctrl+A
        case 4: // Ctrl+D
            for (int r = 1; r <= rows; ++r)
                m_ds->setCell(r, col, Value(key == 1));
            break;
        case gui::key::Tab:
            for (int r = 1; r <= rows; ++r)
                flip(r);
            break;
        default: break;
        }
        m_ds->goTo(at);
    }
    m_brw->refreshAll();
}

QList<int> TRobLista::markedRows() const
{
    QList<int> out;
    const int col = m_ds->colPos(QStringLiteral("stt"));
    for (int r = 1; col && r <= m_ds->rowCount(); ++r)
        if (m_ds->cell(r, col).logical())
            out << r;
    return out;
}

void TRobLista::rowInto(const Value &input) const
{
    TType &t = *TType::from(input);
    t.set(u"Id", m_ds->get(Value(QStringLiteral("id"))));
    t.set(u"Sifra", m_ds->get(Value(QStringLiteral("sifra"))));
    t.set(u"Naziv", m_ds->get(Value(QStringLiteral("naziv"))));
}

void TRobLista::cardSettingsInto(const Value &input) const
{
    TType &t = *TType::from(input);
    t.set(u"SttU", Value(m_chkU->isChecked()));
    t.set(u"SttN", Value(m_chkN->isChecked()));
    t.set(u"SttK", Value(m_chkK->isChecked()));
    t.set(u"DatumOd", m_edtOd->getData());
    t.set(u"DatumDo", m_edtDo->getData());
}

void TRobLista::kartica()
{
    if (m_ds->rowCount() == 0)
        return;
    TType &card = *TType::from(m_kar->inpParam());
    const bool neverShown = card.get(u"Sifra").toDisplayString().isEmpty();
    m_kar->setFocusWidget(m_brw->view());
    const TType &in = *TType::from(m_inpParam);
    card.set(u"Maska", in.get(u"Maska"));
    card.set(u"Magacin", in.get(u"Sifra"));
    rowInto(m_kar->inpParam());
    cardSettingsInto(m_kar->inpParam());
    if (neverShown)
        centerOn(m_kar, desktop());
    m_kar->showCard();
    if (m_kar->brw())
        m_kar->brw()->view()->setFocus();
}

void TRobLista::report()
{
    QStringList ids;
    const int col = m_ds->colPos(QStringLiteral("id"));
    for (int r : markedRows())
        ids += zpv::sql::literal(m_ds->cell(r, col));
    if (ids.isEmpty()) {
        gui::warning(QStringLiteral("Lista artikala nije formirana."));
        return;
    }
    const TType &in = *TType::from(m_inpParam);
    const Value rec = makeRecord(
        {{QStringLiteral("ArtShema"), in.get(u"Maska")},
         {QStringLiteral("Objekat"), in.get(u"Sifra")},
         {QStringLiteral("Lista"), Value(ids.join(u','))},
         {QStringLiteral("DatumOd"), m_edtOd->getData()},
         {QStringLiteral("DatumDo"), m_edtDo->getData()},
         {QStringLiteral("Stt"), Value(listStatuses(m_chkU->isChecked(), m_chkN->isChecked(), m_chkK->isChecked()))},
         {QStringLiteral("Uredi"), Value(double(reportOrder(m_brw->getSort())))}});
    gui::callDeliverable(this, QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"),
                         {Value("ROBNO"), Value("0"), rec, windowValue(this)});
}

// Label rows of the given rows at their stock price, all in one statement: rows without an
// item key (the list before its first search) are left out.
bool TRobLista::writeLabels(const QList<int> &rows)
{
    const int id = m_ds->colPos(QStringLiteral("id"));
    const int cena = m_ds->colPos(QStringLiteral("cena"));
    QList<std::pair<QString, Value>> labels;
    for (int r : rows)
        labels.append({m_ds->cell(r, id).toDisplayString(), m_ds->cell(r, cena)});
    const TType &in = *TType::from(m_inpParam);
    const QString written = labelRows(labels);
    if (written.isEmpty())
        return false;
    if (!shownQuery(nullptr, labelUpsert(),
                    {currentFirm(), in.get(u"Sifra").toDisplayString(), written})) {
        gui::warning(QStringLiteral("Neuspeo upis artikla u etikete."));
        return false;
    }
    return true;
}

void TRobLista::etiketeAdd()
{
    if (m_ds->rowCount() == 0)
        return;
    writeLabels({m_ds->recNo()});
}

void TRobLista::etiketeAll()
{
    if (m_ds->rowCount() == 0)
        return;
    const int at = m_ds->recNo();
    writeLabels(markedRows());
    m_ds->goTo(at);
}

TRobEtikete *TRobLista::etiketeView()
{
    return gui::openWindow<TRobEtikete>({.focus = false}, [this](TRobEtikete &w) {
        const TType &in = *TType::from(m_inpParam);
        TType::from(w.inpParam())->set(u"Maska", in.get(u"Maska"));
        TType::from(w.inpParam())->set(u"Magacin", in.get(u"Sifra"));
    });
}

void TRobLista::kopiraj()
{
    const int at = m_ds->recNo();
    const TType &in = *TType::from(m_inpParam);
    const QString firm = currentFirm();
    const QString object = in.get(u"Sifra").toDisplayString();
    const auto kindRead = shownValue(
        nullptr, QStringLiteral("select vrsta from magacini where klijent=$1 and sifra=$2;"),
        {firm, object});
    if (!kindRead)
        return;
    const Value &kind = *kindRead;
    RowListHeader h;
    h.klijent = firm;
    h.objekat = object;
    h.maska = in.get(u"Maska").toDisplayString();
    h.vd = QStringLiteral("RLI");
    h.vid = kind.isText() ? kind.text() : QString();
    const QStringList names = {"rbroj", "id",      "sifra", "barkod", "naziv", "jm",      "stanje",
                               "cena",  "trzisna", "planska", "csd",  "csd_cena", "iznos"};
    QString text = rowListHeaderLine(h) + exportLine(names);
    int count = 0;
    QList<int> cols;
    for (int i = 1; i < names.size(); ++i)
        cols << m_ds->colPos(names[i]);
    for (int r : markedRows()) {
        Value line = Value::array();
        line.arrayPtr()->push_back(Value(double(++count)));
        for (int c : cols)
            line.arrayPtr()->push_back(m_ds->cell(r, c));
        text += exportLine(line);
    }
    if (m_ds->rowCount() > 0)
        m_ds->goTo(at);
    m_brw->refreshAll();
    clipboardPut(text);
    gui::inform(QStringLiteral("Kopirano ") + QString::number(count) + QStringLiteral(" stavki."),
                QStringLiteral("Paznja"));
}

void TRobLista::unos()
{
    const std::optional<Value> r =
        gui::callDeliverable(this, QStringLiteral("ARTIKLI"), QStringLiteral("ARTIKLIEDIT"),
                             {windowValue(desktop()), windowValue(this), Value("I"),
                              TType::from(m_inpParam)->get(u"Maska")});
    if (r && !r->isNil())
        gui::inform(QStringLiteral("Artikal uspesno unet."), QStringLiteral("Obavestenje"));
}

void TRobLista::ispravka()
{
    if (m_ds->rowCount() == 0 || m_ds->get(Value(QStringLiteral("sifra"))).toDisplayString().trimmed().isEmpty())
        return;
    const std::optional<Value> r = gui::callDeliverable(
        this, QStringLiteral("ARTIKLI"), QStringLiteral("ARTIKLIEDIT"),
        {windowValue(desktop()), windowValue(this), Value("U"),
         TType::from(m_inpParam)->get(u"Maska"), m_ds->get(Value(QStringLiteral("id")))});
    if (r && !r->isNil())
        gui::inform(QStringLiteral("Artikal uspesno ispravljen."), QStringLiteral("Obavestenje"));
}

void TRobLista::osobine()
{
    if (m_ds->rowCount() == 0)
        return;
    TRobOsobine w(this);
    TType::from(w.inpParam())->set(u"Maska", TType::from(m_inpParam)->get(u"Maska"));
    rowInto(w.inpParam());
    w.create();
    centerOn(&w, desktop());
    w.showModal(w.brw() ? w.brw()->view() : nullptr, 5);
}

void TRobLista::info()
{
    if (m_ds->rowCount() == 0)
        return;
    gui::openWindow<TRobInfo>({.owner = this}, [this](TRobInfo &w) {
        TType &t = *TType::from(w.inpParam());
        t.set(u"Maska", TType::from(m_inpParam)->get(u"Maska"));
        t.set(u"Status", panel::ticked(m_filter, "ChkStanje")
                             ? panel::listValue(m_filter, "LstStanje")
                             : Value(QStringLiteral("*")));
        rowInto(w.inpParam());
        cardSettingsInto(w.inpParam());
    });
}

void TRobLista::istorija()
{
    if (m_ds->rowCount() == 0)
        return;
    TRobIstorija w(this);
    TType::from(w.inpParam())->set(u"Magacin", TType::from(m_inpParam)->get(u"Sifra"));
    rowInto(w.inpParam());
    w.create();
    centerOn(&w, desktop());
    w.showModal(w.brw() ? w.brw()->view() : nullptr, 5);
}

Value TRobLista::dsValue() const
{
    return Value(ObjectPtr(m_ds));
}

void TRobLista::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_anchored)
        zpv::onResize(m_anchor);
}

namespace {

template<void (TRobLista::*M)()>
Value run(TRobLista &w, std::span<const Value>)
{
    (w.*M)();
    return Value();
}

const DynTable<TRobLista> &bindings()
{
    static const DynTable<TRobLista> table(
        {{"InpParam", [](const TRobLista &w) { return w.inpParam(); }, nullptr},
         {"Qry", [](const TRobLista &w) { return w.qryValue(); }, nullptr},
         {"Ds", [](const TRobLista &w) { return w.dsValue(); }, nullptr},
         {"Anchor", [](const TRobLista &w) { return w.anchorValue(); }, nullptr},
         {"oKar", [](const TRobLista &w) { return objectValue(w.card()); }, nullptr}},
        {{"Create", gui::createCall<TRobLista>},
         {"OnFormLoad", run<&TRobLista::onFormLoad>},
         {"Destroy", [](TRobLista &w, std::span<const Value>) {
              w.close();
              return Value();
          }},
         {"BrwKey", [](TRobLista &w, std::span<const Value> a) {
              w.brwKey(arg(a, 0).toInt());
              return Value();
          }},
         {"Trazi", run<&TRobLista::trazi>},
         {"Report", run<&TRobLista::report>},
         {"Kopiraj", run<&TRobLista::kopiraj>},
         {"Kartica", run<&TRobLista::kartica>},
         {"EtiketeAdd", run<&TRobLista::etiketeAdd>},
         {"EtiketeAll", run<&TRobLista::etiketeAll>},
         {"EtiketeView", [](TRobLista &w, std::span<const Value>) {
              w.etiketeView();
              return Value();
          }},
         {"Unos", run<&TRobLista::unos>},
         {"Ispravka", run<&TRobLista::ispravka>},
         {"Osobine", run<&TRobLista::osobine>},
         {"Info", run<&TRobLista::info>},
         {"Istorija", run<&TRobLista::istorija>}});
    return table;
}

} // namespace

bool TRobLista::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRobLista::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TRobLista::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::robno
