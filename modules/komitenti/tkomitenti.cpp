#include "modules/komitenti/tkomitenti.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/transaction.h"
#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/thtml.h"
#include "gui/ticon.h"
#include "gui/widgetpart.h"
#include "modules/komitenti/komitentidialogs.h"
#include "modules/komitenti/komitentirules.h"
#include "modules/komitenti/komitentisql.h"
#include "modules/komitenti/tkomstanje.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "gui/openwindow.h"
#include "platform/dyncall.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/gui/urlopener.h"
#include "platform/moneyround.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

namespace zpv::komitenti {

using namespace sifarnik;

namespace {

constexpr QSize kIcon{24, 24};
constexpr int kCustomerPage = 100;
const LabelLook kBand{"10.MS Sans Serif Bold Italic", -2, -1, Qt::AlignLeft | Qt::AlignVCenter};

QFrame *newLine(QWidget *parent, QPoint at, QSize size)
{
    auto *line = new QFrame(parent);
    line->setFrameStyle(QFrame::Box | QFrame::Sunken);
    gui::placeChild(line, at, size);
    return line;
}

// The site the postal and map links go to: the setting, or the service's own when none is set.
QString site(const QString &key, const QString &fallback)
{
    const Value row = gui::urlGet(key);
    const QString address = row.size() == 2 ? row.at(1).text() : QString();
    return address.isEmpty() ? fallback : address;
}

// The address goes to the default browser; a refused address or a missing browser is said.
void openInBrowser(const QUrl &url)
{
    if (!gui::openWebAddress(url))
        gui::warning(QStringLiteral("Adresu nije moguće otvoriti: ") + url.toString(),
                     QStringLiteral("Upozorenje"));
}

double number(const TPgTable &t, const QString &column)
{
    return t.get(Value(column)).number();
}

} // namespace

TKomitenti::TKomitenti(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_firm(currentFirm())
{
    setClassName(u"TKomitenti"_qs);
    setTitle(u"Komitenti"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    m_komMnu = gui::named(new QMenu(u"Akcije"_qs, this), "KomMnu");
}

TKomitenti::~TKomitenti() = default;

void TKomitenti::anchor(QWidget *w, const char *x, const char *y, const char *width, const char *height)
{
    // A plain Qt control (a band, a line, the tab control) stands in the list as its part.
    const Value control = dynamic_cast<Dyn *>(w)
        ? windowValue(w)
        : gui::partValue(w, qobject_cast<QTabWidget *>(w) ? "XbpTabPage" : "XbpStatic");
    m_anchor.arrayPtr()->push_back(Value::list(control, Value::list(x, y), Value::list(width, height)));
}

void TKomitenti::create()
{
    if (m_created)
        return;
    m_created = true;
    buildFilter();
    buildList();
    m_tabs = new QTabWidget(this);
    m_tabs->setFont(gui::platformFont(u"8.MS Sans Serif"));
    m_tabs->tabBar()->setExpanding(false);
    gui::placeChild(m_tabs, {4, 4}, {784, 292});
    anchor(m_tabs, "XF", "YF", "XR", "YF");
    buildAccounts(newPage(Trn, "TabTrn", u"Tekući računi"_qs));
    buildDeliveryPlaces(newPage(Fkt, "TabFkt", u"Dostava računa"_qs));
    buildLocations(newPage(Obj, "TabObj", u"Mesta vršenja usluga"_qs));
    buildState(newPage(Sta, "TabSta", u"Stanje"_qs));
    // Clicking a tab opens its page and redraws its main list.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        tabClick(Page(index));
        static const char *const mains[] = {"BrwTrn", "BrwFkt", "BrwObj", "BrwSta"};
        if (TDsBrowse *b = grid(mains[index]))
            b->refreshAll();
    });
    anchoring(m_anchor);
    onFormLoad();
}

void TKomitenti::onFormLoad()
{
    const std::pair<const char16_t *, const char16_t *> items[] = {
        {u"Web - PU  (Obveznik PDV-a)", u"WPU"},   {nullptr, nullptr},
        {u"Web - NBS (Tekuci racuni)", u"WNBSTR"}, {u"Web - NBS (Prinudna naplata)", u"WNBSPN"},
        {nullptr, nullptr},
        {u"Web - PTT (GiS Broj)", u"WPTTBROJ"},    {u"Web - PTT (GiS Pak)", u"WPTTPAK"}};
    for (const auto &[caption, code] : items) {
        if (!caption) {
            m_komMnu->addSeparator();
            continue;
        }
        const QString action = QString::fromUtf16(code);
        m_komMnu->addAction(QString::fromUtf16(caption), this, [this, action] { komAkc(action); });
    }
    for (const char *name : {"LstMb", "LstTip", "LstMesto", "LstUlica"})
        list(name)->setData(Value());
    // Status, type and code stay in view when the list scrolls sideways.
    grid("Brw")->setLeftFrozen({1, 2, 3});
}

QCheckBox *TKomitenti::check(const char *name) const
{
    return qobject_cast<QCheckBox *>(gui::memberChild(this, QString::fromLatin1(name)));
}

TDsListBox *TKomitenti::list(const char *name) const
{
    return qobject_cast<TDsListBox *>(gui::memberChild(this, QString::fromLatin1(name)));
}

TDsBrowse *TKomitenti::grid(const char *name) const
{
    return qobject_cast<TDsBrowse *>(gui::memberChild(this, QString::fromLatin1(name)));
}

void TKomitenti::buildFilter()
{
    // The panel keeps its controls at their design places; the list takes the extra width.
    const auto place = [this](QWidget *w) { anchor(w, "XF", "YR", "XF", "YF"); };
    const LabelLook look{"8.MS Sans Serif", 15, -1, Qt::AlignRight | Qt::AlignVCenter};
    place(gui::named(newLabel(this, u"Sifra/Naziv/Pib"_qs, {4, 540}, {80, 20}, look), "LblNaziv"));
    m_edtNaziv = gui::named(new gui::TEditString(this, {88, 540}, {112, 20}), "EdtNaziv");
    m_edtNaziv->setLength(40);
    m_edtNaziv->create();
    m_edtNaziv->keyBoard = block([this](std::span<const Value> a) {
        if (keyOf(a) == gui::key::Enter)
            search();
    });
    place(m_edtNaziv);
    const auto chk = [this, &place](const QString &caption, QPoint at, int width, const char *name) {
        auto *box = gui::named(newCheck(this, caption, at, {width, 20}), name);
        gui::setBackground(box, 15);
        place(box);
        return box;
    };
    const auto lst = [this, &place](QPoint at, int width, const char *name, const QStringList &sql,
                                    Params params) {
        auto *box = gui::named(new TDsListBox(this), name);
        gui::placeChild(box, at, {width, 20});
        zpv::setMember(box->qry(), u"Query", Value(sql.join(u"\r\n") + u"\r\n"));
        for (const auto &[key, value] : params)
            TQuery::from(box->qry())->setParam(key, value);
        place(box);
        return box;
    };
    chk(u"MB"_qs, {208, 540}, 40, "ChkMb");
    lst({252, 540}, 160, "LstMb", sql::filterObjects, {{u"Klijent"_qs, Value(m_firm)}});
    chk(u"Tip"_qs, {208, 516}, 40, "ChkTip");
    lst({252, 516}, 160, "LstTip", sql::filterTypes, {{u"Klijent"_qs, Value(m_firm)}});
    place(gui::named(newLabel(this, u"Status"_qs, {4, 516}, {80, 20}, look), "LblStatus"));
    m_chkStatus = chk(statusCaption(2), {88, 516}, 112, "ChkStatus");
    m_chkStatus->setTristate(true);
    m_chkStatus->setCheckState(Qt::PartiallyChecked);
    connect(m_chkStatus, &QCheckBox::stateChanged, this, [this](int) {
        m_chkStatus->setText(statusCaption(m_chkStatus->checkState() == Qt::Unchecked ? 0
                                           : m_chkStatus->checkState() == Qt::Checked ? 1 : 2));
    });
    chk(u"Mesto"_qs, {416, 540}, 48, "ChkMesto");
    TDsListBox *places = lst({468, 540}, 276, "LstMesto", sql::filterPlaces, {});
    chk(u"Ulica"_qs, {416, 516}, 48, "ChkUlica");
    TDsListBox *streets = lst({468, 516}, 276, "LstUlica", sql::filterStreets, {{u"Mesto"_qs, Value(QString())}});
    // Leaving the place list points the street list at the place chosen.
    places->installEventFilter(this);
    Q_UNUSED(streets)
    auto *ico = gui::named(sifarnik::newIcon(this, 654, {752, 524}, [this] { search(); }, {32, 32}),
                           "IcoSearch");
    anchor(ico, "XR", "YR", "XF", "YF");
}

bool TKomitenti::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == list("LstMesto")) {
        TDsListBox *streets = list("LstUlica");
        TQuery::from(streets->qry())->setParam(u"Mesto", list("LstMesto")->getData());
        streets->setData(Value());
    } else if (event->type() == QEvent::Resize && m_created && watched->parent()
               && qobject_cast<QTabWidget *>(watched->parent()->parent())) {
        // A page takes its new width after the window's resize: its halves follow it then.
        onResize(m_anchor);
    }
    return gui::TDialog::eventFilter(watched, event);
}

void TKomitenti::buildList()
{
    anchor(gui::named(newLine(this, {4, 508}, {784, 4}), "StatLine1"), "XF", "YR", "XR", "YF");
    m_qry = newQuery(sql::customerList, {{"Klijent", Value(m_firm)},
                                         {"Status", Value(2)},
                                         {"Filter", Value(u"false"_qs)},
                                         {"Opis", Value(QString())},
                                         {"Objekat", Value(QString())},
                                         {"Tip", Value(QString())},
                                         {"Mesto", Value(QString())},
                                         {"Ulica", Value(QString())}});
    m_ds = newCursor(m_qry, u"komitenti"_qs);
    // A firm's every customer is listed at a search with nothing typed: the rows come a page
    // at a time as the list shows them.
    m_ds->setPageRows(kCustomerPage);
    TDsBrowse *brw = gui::named(newGrid(this, m_ds,
                                        {u"DEFAULT"_qs,
                                         {u"stt"_qs, u"tip"_qs, u"sifra"_qs, u"pib_jmbg"_qs, u"naziv"_qs,
                                          u"mesto"_qs, u"ulica"_qs, u"broj"_qs, u"telefon"_qs, u"stanje"_qs},
                                         {Value(), 1, 7, 13, 30, 25, 25, 15, 20, Value(u"9,999,999.99"_qs)}},
                                        {4, 308}, {740, 196}),
                                "Brw");
    brw->keyBoard = block([this](std::span<const Value> a) { komKey(keyOf(a)); });
    brw->itemSelected = block([this](std::span<const Value>) { komStanje(); });
    brw->itemMarked = block([this](std::span<const Value>) { komOdaberi(); });
    brw->create();
    anchor(brw, "XF", "YF", "XR", "YR");
    const std::pair<int, std::function<void()>> icons[] = {
        {701, [this] { komAdd(); }}, {702, [this] { komUpd(); }}, {703, [this] { komDel(); }}};
    const char *names[] = {"IcoAdd", "IcoUpd", "IcoDel"};
    for (int i = 0; i < 3; ++i)
        anchor(gui::named(newIcon(this, icons[i].first, {752, 472 - 40 * i}, icons[i].second, {32, 32}), names[i]),
               "XR", "YR", "XF", "YF");
    anchor(gui::named(newMenuIcon(this, 651, {752, 352}, m_komMnu, {32, 32}), "IcoCfg"), "XR", "YR", "XF", "YF");
    anchor(gui::named(newIcon(this, 652, {752, 312}, [this] { komPrn(); }, {32, 32}), "IcoPrn"),
           "XR", "YR", "XF", "YF");
    anchor(gui::named(newLine(this, {4, 300}, {784, 4}), "StatLine2"), "XF", "YF", "XR", "YF");
}

QWidget *TKomitenti::newPage(Page page, const char *name, const QString &caption)
{
    auto *w = gui::named(new QWidget, name);
    m_tabs->insertTab(int(page), w, caption);
    // The page's own size before its controls are placed from its bottom edge.
    w->resize(m_tabs->width() - 4, m_tabs->height() - m_tabs->tabBar()->sizeHint().height() - 4);
    w->setAutoFillBackground(true);
    gui::setBackground(w, 15);
    w->installEventFilter(this);
    return w;
}

void TKomitenti::buildAccounts(QWidget *page)
{
    QLabel *bar = gui::named(newLabel(page, u"Tekući računi Komitenta"_qs, {4, 228}, {400, 32}, kBand), "InfTrn");
    const std::function<void()> actions[] = {[this] { tekAdd(); }, [this] { tekUpd(); }, [this] { tekDel(); }};
    const char *names[] = {"IcoTrnAdd", "IcoTrnUpd", "IcoTrnDel"};
    for (int i = 0; i < 3; ++i)
        gui::named(newIcon(bar, 701 + i, {316 + 28 * i, 4}, actions[i], kIcon), names[i]);
    m_qryTrn = newQuery(sql::accountList, {{"Komitent", Value(QString())}});
    m_dsTrn = newCursor(m_qryTrn, u"tekuci"_qs);
    TDsBrowse *brw = gui::named(newGrid(page, m_dsTrn,
                                        {u"GRAY"_qs,
                                         {u"sifra"_qs, u"csd"_qs, u"banka"_qs, u"tekuci"_qs, u"dkonto"_qs, u"pkonto"_qs},
                                         {3, 3, 3, 20, 5, 5}},
                                        {4, 4}, {400, 224}),
                                "BrwTrn");
    brw->keyBoard = block([this](std::span<const Value> a) { tekKey(keyOf(a)); });
    brw->create();
}

void TKomitenti::buildDeliveryPlaces(QWidget *page)
{
    QLabel *bar = gui::named(newLabel(page, u"Mesta dostave računa"_qs, {4, 232}, {384, 32}, kBand), "InfFkt");
    anchor(bar, "XC", "YF", "XC", "YF");
    const std::function<void()> actions[] = {[this] { fktAdd(); }, [this] { fktUpd(); }, [this] { fktDel(); }};
    const char *names[] = {"IcoFktAdd", "IcoFktUpd", "IcoFktDel"};
    for (int i = 0; i < 3; ++i)
        anchor(gui::named(newIcon(bar, 701 + i, {300 + 28 * i, 4}, actions[i], kIcon), names[i]),
               "XR", "YF", "XF", "YF");
    m_qryFkt = newQuery(sql::deliveryPlaceList, {{"Klijent", Value(m_firm)}, {"Komitent", Value(QString())}});
    m_dsFkt = newCursor(m_qryFkt, u"komitenti_fakture"_qs);
    TDsBrowse *fkt = gui::named(newGrid(page, m_dsFkt,
                                        {u"GRAY"_qs, {u"sifra"_qs, u"naziv"_qs, u"lokacija"_qs}, {3, 30, 80}},
                                        {4, 8}, {384, 224}),
                                "BrwFkt");
    fkt->itemMarked = block([this](std::span<const Value>) { fktOdaberi(); });
    fkt->create();
    anchor(fkt, "XC", "YF", "XC", "YF");

    QLabel *mes = gui::named(newLabel(page, u"Pripadajući objekti"_qs, {396, 232}, {384, 32}, kBand), "InfMes");
    anchor(mes, "XC", "YF", "XC", "YF");
    anchor(gui::named(newIcon(mes, 651, {356, 4}, [this] { mesCfg(); }, kIcon), "IcoMesCfg"), "XR", "YF", "XF", "YF");
    m_qryMes = newQuery(sql::assignedLocations, {{"Klijent", Value(m_firm)},
                                                 {"Komitent", Value(QString())},
                                                 {"MFakt", Value(QString())}});
    m_dsMes = newCursor(m_qryMes, u"komitenti_objekti"_qs);
    TDsBrowse *brw = gui::named(newGrid(page, m_dsMes,
                                        {u"BLUE"_qs, {u"sifra"_qs, u"naziv"_qs, u"lokacija"_qs}, {3, 60, 80}},
                                        {396, 8}, {384, 224}),
                                "BrwMes");
    brw->create();
    anchor(brw, "XC", "YF", "XC", "YF");
}

void TKomitenti::buildLocations(QWidget *page)
{
    QLabel *bar = gui::named(newLabel(page, u"Objekti - Lokacije"_qs, {4, 232}, {384, 32}, kBand), "InfObj");
    anchor(bar, "XC", "YF", "XC", "YF");
    const std::tuple<int, int, std::function<void()>, const char *> icons[] = {
        {701, 252, [this] { objAdd(); }, "IcoObjAdd"}, {702, 280, [this] { objUpd(); }, "IcoObjUpd"},
        {703, 308, [this] { objDel(); }, "IcoObjDel"}, {651, 356, [this] { objCfg(); }, "IcoObjCfg"}};
    for (const auto &[picture, x, action, name] : icons)
        anchor(gui::named(newIcon(bar, picture, {x, 4}, action, kIcon), name), "XR", "YF", "XF", "YF");
    m_qryObj = newQuery(sql::locationList, {{"Klijent", Value(m_firm)}, {"Komitent", Value(QString())}});
    m_dsObj = newCursor(m_qryObj, u"komitenti_objekti"_qs);
    TDsBrowse *obj = gui::named(newGrid(page, m_dsObj,
                                        {u"GRAY"_qs, {u"sifra"_qs, u"naziv"_qs, u"lokacija"_qs}, {3, 60, 80}},
                                        {4, 8}, {384, 224}),
                                "BrwObj");
    obj->itemMarked = block([this](std::span<const Value>) { objOdaberi(); });
    obj->create();
    anchor(obj, "XC", "YF", "XC", "YF");

    QLabel *usl = gui::named(newLabel(page, u"Pripadajuće usluge"_qs, {396, 232}, {384, 32}, kBand), "InfUsl");
    anchor(usl, "XC", "YF", "XC", "YF");
    // The fourth icon of the band has no action of its own.
    const std::tuple<int, int, std::function<void()>, const char *> uslIcons[] = {
        {701, 252, [this] { uslAdd(); }, "IcoUslAdd"}, {702, 280, [this] { uslUpd(); }, "IcoUslUpd"},
        {703, 308, [this] { uslDel(); }, "IcoUslDel"}, {651, 356, [] {}, "IcoUslCfg"}};
    for (const auto &[picture, x, action, name] : uslIcons)
        anchor(gui::named(newIcon(usl, picture, {x, 4}, action, kIcon), name), "XR", "YF", "XF", "YF");
    m_qryUsl = newQuery(sql::serviceList, {{"Klijent", Value(m_firm)},
                                           {"Komitent", Value(QString())},
                                           {"Objekat", Value(QString())},
                                           {"Maska", Value(QString())}});
    m_dsUsl = newCursor(m_qryUsl, u"komitenti_usluge"_qs);
    TDsBrowse *brw = gui::named(newGrid(page, m_dsUsl,
                                        {u"BLUE"_qs,
                                         {u"broj"_qs, u"sifra"_qs, u"naziv"_qs, u"kol"_qs, u"period_od"_qs, u"period_do"_qs},
                                         {3, 6, 30, Value(u"9,999,999"_qs), Value(), Value()}},
                                        {396, 8}, {384, 224}),
                                "BrwUsl");
    brw->create();
    anchor(brw, "XC", "YF", "XC", "YF");
}

void TKomitenti::buildState(QWidget *page)
{
    gui::named(newLabel(page, u"Ukupno stanje"_qs, {4, 232}, {200, 32}, kBand), "InfSta");
    m_qrySta = newQuery(sql::stateList, {{"Klijent", Value(m_firm)},
                                         {"Konto", Value(QString())},
                                         {"Komitent", Value(QString())}});
    m_dsSta = newCursor(m_qrySta);
    TDsBrowse *sta = gui::named(newGrid(page, m_dsSta,
                                        {u"GRAY"_qs, {u"sifra"_qs, u"stanje"_qs}, {3, Value(u"999,999,999.99"_qs)}},
                                        {4, 8}, {200, 224}),
                                "BrwSta");
    sta->footter = true;
    sta->itemMarked = block([this](std::span<const Value>) { staOdaberi(); });
    sta->create();

    m_infKar = gui::named(newLabel(page, u"Stanje mesta fakturisanja"_qs, {212, 232}, {568, 32}, kBand), "InfKar");
    anchor(m_infKar, "XF", "YF", "XR", "YF");
    m_qryKar = newQuery(sql::stateCard, {{"Klijent", Value(m_firm)},
                                         {"Konto", Value(QString())},
                                         {"Komitent", Value(QString())},
                                         {"MFakt", Value(QString())}});
    m_dsKar = newCursor(m_qryKar);
    const Value amount(u"9,999,999,999.99"_qs);
    TDsBrowse *kar = gui::named(newGrid(page, m_dsKar,
                                        {u"BLUE"_qs,
                                         {u"datum"_qs, u"dokument"_qs, u"naziv"_qs, u"rac_broj"_qs, u"dok_poziv"_qs,
                                          u"rac_datum"_qs, u"rac_valuta"_qs, u"dug"_qs, u"pot"_qs, u"saldo"_qs},
                                         {Value(), 14, 20, 20, 20, Value(), Value(), amount, amount, amount}},
                                        {212, 8}, {568, 224}),
                                "BrwKar");
    kar->footter = true;
    kar->itemSelected = block([this](std::span<const Value>) { karOdaberi(); });
    kar->create();
    anchor(kar, "XF", "YF", "XR", "YF");
}

bool TKomitenti::hasCustomer() const
{
    return m_ds && m_ds->rowCount() > 0;
}

QString TKomitenti::customerCode() const
{
    return hasCustomer() ? cursorText(*m_ds, u"sifra"_qs) : QString();
}

void TKomitenti::search()
{
    TQuery *q = TQuery::from(m_qry);
    const QString text = m_edtNaziv->getData().text().trimmed();
    FilterChoice choice;
    choice.text = !text.isEmpty();
    choice.object = check("ChkMb")->isChecked();
    choice.type = check("ChkTip")->isChecked();
    choice.place = check("ChkMesto")->isChecked();
    choice.street = check("ChkUlica")->isChecked();
    q->setParam(u"Opis", Value(text));
    q->setParam(u"Objekat", list("LstMb")->getData());
    q->setParam(u"Tip", list("LstTip")->getData());
    q->setParam(u"Mesto", list("LstMesto")->getData());
    q->setParam(u"Ulica", list("LstUlica")->getData());
    const Qt::CheckState state = m_chkStatus->checkState();
    q->setParam(u"Status", Value(state == Qt::Unchecked ? 0 : state == Qt::Checked ? 1 : 2));
    // The condition's own placeholders take the same parameters; the search text enters the
    // LIKE pattern escaped and is never expanded again.
    q->setParam(u"Filter", q->fragment(customerFilter(choice)));
    m_ds->refresh();
    // Re-reading stands the list on its first customer: the tabs follow it.
    komOdaberi();
    grid("Brw")->setFocus();
}

void TKomitenti::komOdaberi()
{
    const bool empty = !hasCustomer();
    const QString code = customerCode();
    // A customer's accounts are owned by firm ':' customer, customer codes being per firm.
    setQueryParam(m_qryTrn, u"Komitent", Value(empty ? QString() : accountOwner(m_firm, code)));
    for (const Value &q : {m_qryObj, m_qryUsl, m_qryFkt, m_qryMes})
        setQueryParam(q, u"Komitent", Value(code));
    if (!empty) {
        const Value konto = Value(m_ds->get(Value(u"konto"_qs)).text());
        setQueryParam(m_qrySta, u"Konto", konto);
        setQueryParam(m_qryKar, u"Konto", konto);
    }
    setQueryParam(m_qrySta, u"Komitent", Value(code));
    setQueryParam(m_qryKar, u"Komitent", Value(code));
    m_dsTrn->refresh();
    m_dsObj->refresh();
    m_dsFkt->refresh();
    m_dsSta->refresh();
    double total = 0;
    const int col = m_dsSta->colPos(u"stanje"_qs);
    for (int row = 1; row <= m_dsSta->rowCount(); ++row)
        total += m_dsSta->cell(row, col).number();
    m_dsSta->goTop();
    TDsBrowse *sta = grid("BrwSta");
    sta->refreshAll();
    sta->setCaption(u"F"_qs, u"stanje"_qs, Value(roundMoney(total)));
    // Each re-read list stands on its first row, which counts as marked: the second-level
    // lists follow it instead of showing the previous customer's rows.
    fktOdaberi();
    objOdaberi();
    staOdaberi();
}

void TKomitenti::objOdaberi()
{
    const bool empty = m_dsObj->rowCount() == 0;
    setQueryParam(m_qryUsl, u"Maska", Value(empty ? QString() : m_dsObj->get(Value(u"maska"_qs)).text()));
    setQueryParam(m_qryUsl, u"Objekat", Value(empty ? QString() : m_dsObj->get(Value(u"sifra"_qs)).text()));
    m_dsUsl->refresh();
}

void TKomitenti::fktOdaberi()
{
    setQueryParam(m_qryMes, u"MFakt",
                  Value(m_dsFkt->rowCount() == 0 ? QString() : m_dsFkt->get(Value(u"sifra"_qs)).text()));
    m_dsMes->refresh();
}

void TKomitenti::staOdaberi()
{
    const QString mfakt = m_dsSta->rowCount() == 0 ? QString() : m_dsSta->get(Value(u"sifra"_qs)).text();
    setQueryParam(m_qryKar, u"MFakt", Value(mfakt));
    m_dsKar->refresh();
    double dug = 0, pot = 0, saldo = 0;
    const int cDug = m_dsKar->colPos(u"dug"_qs), cPot = m_dsKar->colPos(u"pot"_qs);
    const int cSaldo = m_dsKar->colPos(u"saldo"_qs);
    for (int row = 1; row <= m_dsKar->rowCount(); ++row) {
        const double d = m_dsKar->cell(row, cDug).number(), p = m_dsKar->cell(row, cPot).number();
        dug = roundMoney(dug + d);
        pot = roundMoney(pot + p);
        saldo = roundMoney(saldo + d - p);
        m_dsKar->setCell(row, cSaldo, Value(saldo));
    }
    m_dsKar->goTop();
    TDsBrowse *kar = grid("BrwKar");
    kar->refreshAll();
    kar->setCaption(u"F"_qs, u"dug"_qs, Value(dug));
    kar->setCaption(u"F"_qs, u"pot"_qs, Value(pot));
    kar->setCaption(u"F"_qs, u"saldo"_qs, Value(saldo));
    m_infKar->setText(mfakt + u"-Mesto fakturisanja, "_qs + m_ds->get(Value(u"konto"_qs)).text() + u"-Konto"_qs);
}

void TKomitenti::karOdaberi()
{
    if (m_dsKar->rowCount() == 0)
        return;
    gui::callDeliverable(this, u"DOKUMENT"_qs, u"DOKVIEW"_qs,
                         {Value(), windowValue(this), Value(), m_dsKar->get(Value(u"dokid"_qs))});
}

void TKomitenti::komStanje()
{
    auto *w = gui::openWindow<TKomStanje>({.owner = this, .centreOn = this}, [this](TKomStanje &w) {
        w.setTitle(u"["_qs + m_ds->get(Value(u"sifra"_qs)).text() + u"] "_qs +
                   cursorText(*m_ds, u"naziv"_qs) + u" - Stanje"_qs);
        w.setCustomer(m_ds->get(Value(u"sifra"_qs)).text(), m_ds->get(Value(u"naziv"_qs)).text());
    });
    w->grid()->setFocus();
}

void TKomitenti::tabClick(Page page)
{
    if (m_tabs->currentIndex() != int(page))
        m_tabs->setCurrentIndex(int(page));
}

Value TKomitenti::callDialog(const char *function, const ValueList &args)
{
    using Dialog = Value (*)(std::span<const Value>);
    static const std::pair<const char *, Dialog> dialogs[] = {
        {"KOMITENTIEDIT", customerDialog},       {"KOMITENTIEDITTR", accountDialog},
        {"KOMITENTIEDITFK", deliveryPlaceDialog}, {"KOMITENTIEDITMS", assignmentDialog},
        {"KOMITENTIEDITOB", locationDialog},      {"KOMITENTIEDITUS", serviceDialog}};
    ValueList all{sysMember(u"SysApp", u"DeskTop"), windowValue(this)};
    all.insert(all.end(), args.begin(), args.end());
    for (const auto &[name, dialog] : dialogs)
        if (qstrcmp(name, function) == 0)
            return dialog(all);
    return {};
}

void TKomitenti::komAdd()
{
    const Value rec = callDialog("KOMITENTIEDIT", {Value(u"I"_qs)});
    if (!TType::from(rec))
        return;
    TType::from(rec)->set(u"Klijent", Value(m_firm));
    const int before = m_ds->rowCount();
    if (!m_ds->append(rec)) {
        gui::warning(u"Nespeo pokusaj unosa Komitenta."_qs);
        return;
    }
    if (m_ds->rowCount() != before)
        komOdaberi();
}

void TKomitenti::komUpd()
{
    if (!hasCustomer())
        return;
    const QString code = customerCode();
    const Value counts = firstRow(sql::detailCounts, {m_firm, code});
    const double nFkt = member(counts, u"nfkt").number(), nObj = member(counts, u"nobj").number();
    const Value rec = callDialog("KOMITENTIEDIT", {Value(u"U"_qs), Value(code)});
    if (!TType::from(rec))
        return;
    if (!m_ds->update(rec)) {
        gui::warning(u"Nespeo pokusaj ispravke Komitenta."_qs);
        return;
    }
    if (nFkt != 1 || nObj != 1)
        return;
    if (!gui::ask(
            u"Komitent poseduje samo jedno;Mesto dostave racuna kao i jedno Mesto vrsenja usluga;;"
            u"Zelite li da upisete adresne podatke Prebivalista/Sedista;u obe lokacije ?"_qs,
            QStringLiteral("Paznja"), this))
        return;
    // Both places or neither.
    const Result<void> copied = writeTogether([&](Transaction &tx) -> Result<void> {
        for (const QString &statement : {sql::addressToDeliveryPlaces, sql::addressToLocations})
            if (auto r = tx.exec(statement, {m_firm, code}); !r)
                return r.error();
        return {};
    });
    if (!copied)
        showFailure(copied.error());
}

void TKomitenti::komDel()
{
    if (!hasCustomer())
        return;
    if (!askDelete(this, *m_ds, u"Obrisati komitenta ["_qs, u"naziv"_qs))
        return;
    // The server refuses a customer the books still name (its words are shown); his own rows
    // go with him otherwise.
    if (m_ds->remove())
        komOdaberi();
}

void TKomitenti::komPrn()
{
    gui::callDeliverable(
        this, u"REPORT"_qs, u"VIEWREPORT"_qs,
        {Value(u"KOM_REP_SET_00"_qs), Value(u"0"_qs),
         makeRecord({{u"Komitent"_qs, Value(m_ds->get(Value(u"sifra"_qs)).text())}}),
         windowValue(this)});
}

void TKomitenti::komKey(int key)
{
    if (key == gui::key::Insert)
        komUpd();
}

void TKomitenti::komAkc(const QString &action)
{
    if (!hasCustomer())
        return;
    static const std::pair<const char16_t *, const char16_t *> registers[] = {
        {u"WPU", u"url.pib"}, {u"WNBSTR", u"url.nbstr"}, {u"WNBSPN", u"url.nbspn"}};
    for (const auto &[code, key] : registers) {
        if (action != QStringView(code))
            continue;
        const Value row = gui::urlGet(QString::fromUtf16(key));
        if (row.size() != 2)
            return;
        const QUrl url = registerAddress(row.at(1).text(), m_ds->get(Value(u"pib_jmbg"_qs)).text());
        const QString scheme = url.scheme().toLower();
        // Only a web address reaches the web view; a setting that names anything else is said.
        if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
            gui::warning(u"Adresa pregleda nije web adresa: "_qs + row.at(1).text(),
                         u"Upozorenje"_qs);
            return;
        }
        gui::urlView(row.at(0).text(), url.toString(QUrl::FullyEncoded), this, nullptr);
        return;
    }
    const bool number = action == u"WPTTBROJ";
    if (!number && action != u"WPTTPAK")
        return;
    const QString value = m_ds->get(Value(number ? u"ptt_broj"_qs : u"ptt_pak"_qs)).text();
    if (value.trimmed().isEmpty()) {
        gui::warning(number ? u"Nedostaje informacija o postanskom BROJ-u !"_qs
                            : u"Nedostaje informacija o postanskom PAK-u !"_qs,
                     u"Upozorenje"_qs);
        return;
    }
    openInBrowser(postalAddress(site(u"url.ptt"_qs, u"https://www.posta.rs"_qs), action, value));
}

void TKomitenti::tekAdd()
{
    if (!hasCustomer())
        return;
    const Value rec = callDialog("KOMITENTIEDITTR", {Value(u"I"_qs), Value(customerCode())});
    if (!TType::from(rec))
        return;
    TType::from(rec)->set(u"Entitet", Value(u"K"_qs));
    TType::from(rec)->set(u"Id", Value(accountOwner(m_firm, customerCode())));
    TType::from(rec)->set(u"Tip", Value(u"0"_qs));
    if (!m_dsTrn->append(rec))
        gui::warning(u"Neuspeo pokusaj unosa Tekuceg racuna."_qs);
}

void TKomitenti::tekUpd()
{
    if (m_dsTrn->rowCount() == 0)
        return;
    const Value rec = callDialog("KOMITENTIEDITTR", {Value(u"U"_qs), Value(customerCode()),
                                                     Value(m_dsTrn->get(Value(u"sifra"_qs)).text())});
    if (TType::from(rec) && !m_dsTrn->update(rec))
        gui::warning(u"Neuspeo pokusaj ispravke Tekuceg racuna."_qs);
}

void TKomitenti::tekDel()
{
    if (m_dsTrn->rowCount() == 0)
        return;
    if (askDelete(this, *m_dsTrn, u"Obrisati tekuci ["_qs, u"tekuci"_qs))
        m_dsTrn->remove();
}

void TKomitenti::tekKey(int key)
{
    editKey(key, [this] { tekAdd(); }, [this] { tekUpd(); }, [this] { tekDel(); });
}

void TKomitenti::fktAdd()
{
    if (!hasCustomer())
        return;
    const Value rec = callDialog("KOMITENTIEDITFK", {Value(u"I"_qs), Value(customerCode())});
    if (!TType::from(rec))
        return;
    TType::from(rec)->set(u"Klijent", Value(m_firm));
    TType::from(rec)->set(u"Komitent", Value(customerCode()));
    if (!m_dsFkt->append(rec)) {
        gui::warning(u"Neuspeo pokusaj unosa Mesta dostave racuna."_qs);
        return;
    }
    fktOdaberi();
}

void TKomitenti::fktUpd()
{
    if (m_dsFkt->rowCount() == 0)
        return;
    const Value rec = callDialog("KOMITENTIEDITFK", {Value(u"U"_qs), Value(customerCode()),
                                                     Value(m_dsFkt->get(Value(u"sifra"_qs)).text())});
    if (TType::from(rec) && !m_dsFkt->update(rec))
        gui::warning(u"Neuspeo pokusaj ispravke Mesta dostave racuna."_qs);
}

void TKomitenti::fktDel()
{
    if (m_dsFkt->rowCount() == 0)
        return;
    const QString text = u"Obrisati mesto dostave racuna:;["_qs + m_dsFkt->get(Value(u"sifra"_qs)).text() + u"] "_qs
                         + cursorText(*m_dsFkt, u"naziv"_qs) + u";"_qs + cursorText(*m_dsFkt, u"lokacija"_qs)
                         + u" ?"_qs;
    // A place that still bills locations is refused by the server (its words are shown): they
    // would be billed by nobody.
    if (gui::ask(text, QStringLiteral("Paznja"), this) && m_dsFkt->remove())
        fktOdaberi();
}

void TKomitenti::fktKey(int key)
{
    Q_UNUSED(key)
}

void TKomitenti::mesCfg()
{
    if (m_dsMes->rowCount() == 0)
        return;
    // The dialog preselects a delivery place: the one the listed locations belong to, not the
    // location's own code (both are numbered from 001 per customer, so they would collide).
    const Value rec = callDialog("KOMITENTIEDITMS", {Value(u"U"_qs), Value(customerCode()),
                                                     Value(queryParam(m_qryMes, u"MFakt").text())});
    if (TType::from(rec) && !m_dsMes->update(rec))
        gui::warning(u"Neuspeo pokusaj konfigurisanja Mesta usluga."_qs, u"Upozorenje"_qs);
}

void TKomitenti::objAdd()
{
    if (!hasCustomer())
        return;
    const Value rec = callDialog("KOMITENTIEDITOB", {Value(u"I"_qs), Value(customerCode())});
    if (!TType::from(rec))
        return;
    TType::from(rec)->set(u"Klijent", Value(m_firm));
    TType::from(rec)->set(u"Komitent", Value(customerCode()));
    if (!m_dsObj->append(rec)) {
        gui::warning(u"Neuspeo pokusaj unosa Mesta vrsenja usluga."_qs);
        return;
    }
    objOdaberi();
}

void TKomitenti::objUpd()
{
    if (m_dsObj->rowCount() == 0)
        return;
    const Value rec = callDialog("KOMITENTIEDITOB", {Value(u"U"_qs), Value(customerCode()),
                                                     Value(m_dsObj->get(Value(u"sifra"_qs)).text())});
    if (TType::from(rec) && !m_dsObj->update(rec))
        gui::warning(u"Neuspeo pokusaj ispravke Mesta vrsenja usluga."_qs);
}

void TKomitenti::objDel()
{
    if (m_dsObj->rowCount() == 0)
        return;
    const QString text = u"Obrisati mesto vrsenja:;["_qs + m_dsObj->get(Value(u"sifra"_qs)).text() + u"] "_qs
                         + cursorText(*m_dsObj, u"naziv"_qs) + u";"_qs + cursorText(*m_dsObj, u"lokacija"_qs)
                         + u" ?"_qs;
    // The location's services go with it (the table's key).
    if (gui::ask(text, QStringLiteral("Paznja"), this) && m_dsObj->remove())
        objOdaberi();
}

void TKomitenti::objKey(int key)
{
    Q_UNUSED(key)
}

void TKomitenti::objCfg()
{
    const double lat = m_dsObj->rowCount() ? number(*m_dsObj, u"geo_lati"_qs) : 0;
    const double lon = m_dsObj->rowCount() ? number(*m_dsObj, u"geo_long"_qs) : 0;
    if (lat == 0 || lon == 0) {
        gui::warning(u"Mesto vršenja usluga nema geografske koordinate."_qs, u"Upozorenje"_qs);
        return;
    }
    openInBrowser(mapAddress(site(u"url.mapa"_qs, u"https://www.google.com"_qs), lat, lon));
}

void TKomitenti::uslAdd()
{
    if (!hasCustomer() || m_dsObj->rowCount() == 0)
        return;
    const QString location = m_dsObj->get(Value(u"sifra"_qs)).text();
    const Value rec = callDialog("KOMITENTIEDITUS", {Value(u"I"_qs), Value(customerCode()), Value(location),
                                                     Value(m_dsObj->get(Value(u"maska"_qs)).text())});
    if (!TType::from(rec))
        return;
    TType::from(rec)->set(u"Klijent", Value(m_firm));
    TType::from(rec)->set(u"Komitent", Value(customerCode()));
    TType::from(rec)->set(u"Objekat", Value(location));
    if (!m_dsUsl->append(rec))
        gui::warning(u"Nespeo pokusaj unosa Usluge."_qs, u"Upozorenje"_qs);
}

void TKomitenti::uslUpd()
{
    if (m_dsUsl->rowCount() == 0)
        return;
    const Value rec = callDialog("KOMITENTIEDITUS",
                                 {Value(u"U"_qs), Value(customerCode()), Value(m_dsObj->get(Value(u"sifra"_qs)).text()),
                                  Value(m_dsObj->get(Value(u"maska"_qs)).text()),
                                  Value(m_dsUsl->get(Value(u"broj"_qs)))});
    if (TType::from(rec) && !m_dsUsl->update(rec))
        gui::warning(u"Nespeo pokusaj ispravke Usluge."_qs, u"Upozorenje"_qs);
}

void TKomitenti::uslDel()
{
    if (m_dsUsl->rowCount() == 0)
        return;
    if (gui::ask(u"Obrisati Uslugu ["_qs + m_dsUsl->get(Value(u"sifra"_qs)).text() + u"] "_qs +
                     cursorText(*m_dsUsl, u"naziv"_qs) + u" ?"_qs,
                 QStringLiteral("Paznja"), this))
        m_dsUsl->remove();
}

void TKomitenti::uslKey(int key)
{
    editKey(key, [this] { uslAdd(); }, [this] { uslUpd(); }, [this] { uslDel(); });
}

void TKomitenti::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_created)
        onResize(m_anchor);
}

const DynTable<TKomitenti> &TKomitenti::names()
{
    static const DynTable<TKomitenti> table(
        {{"Anchor", [](const TKomitenti &w) { return w.m_anchor; }, nullptr},
         {"Qry", [](const TKomitenti &w) { return w.m_qry; }, nullptr},
         {"Ds", [](const TKomitenti &w) { return Value(ObjectPtr(w.m_ds)); }, nullptr},
         {"QryTrn", [](const TKomitenti &w) { return w.m_qryTrn; }, nullptr},
         {"DsTrn", [](const TKomitenti &w) { return Value(ObjectPtr(w.m_dsTrn)); }, nullptr},
         {"QryFkt", [](const TKomitenti &w) { return w.m_qryFkt; }, nullptr},
         {"DsFkt", [](const TKomitenti &w) { return Value(ObjectPtr(w.m_dsFkt)); }, nullptr},
         {"QryMes", [](const TKomitenti &w) { return w.m_qryMes; }, nullptr},
         {"DsMes", [](const TKomitenti &w) { return Value(ObjectPtr(w.m_dsMes)); }, nullptr},
         {"QryObj", [](const TKomitenti &w) { return w.m_qryObj; }, nullptr},
         {"DsObj", [](const TKomitenti &w) { return Value(ObjectPtr(w.m_dsObj)); }, nullptr},
         {"QryUsl", [](const TKomitenti &w) { return w.m_qryUsl; }, nullptr},
         {"DsUsl", [](const TKomitenti &w) { return Value(ObjectPtr(w.m_dsUsl)); }, nullptr},
         {"QrySta", [](const TKomitenti &w) { return w.m_qrySta; }, nullptr},
         {"DsSta", [](const TKomitenti &w) { return Value(ObjectPtr(w.m_dsSta)); }, nullptr},
         {"QryKar", [](const TKomitenti &w) { return w.m_qryKar; }, nullptr},
         {"DsKar", [](const TKomitenti &w) { return Value(ObjectPtr(w.m_dsKar)); }, nullptr}},
        {{"Create", gui::createCall<TKomitenti>},
         {"OnFormLoad", dynCall<&TKomitenti::onFormLoad>},
         {"Search", dynCall<&TKomitenti::search>},
         {"KomOdaberi", dynCall<&TKomitenti::komOdaberi>},
         {"ObjOdaberi", dynCall<&TKomitenti::objOdaberi>},
         {"FktOdaberi", dynCall<&TKomitenti::fktOdaberi>},
         {"StaOdaberi", dynCall<&TKomitenti::staOdaberi>},
         {"KomStanje", dynCall<&TKomitenti::komStanje>},
         {"TabClick",
          [](TKomitenti &w, std::span<const Value> a) {
              const int index = w.m_tabs->indexOf(widgetOf(arg(a, 0)));
              if (index >= 0)
                  w.tabClick(Page(index));
              return Value();
          }},
         {"KomAdd", dynCall<&TKomitenti::komAdd>},
         {"KomUpd", dynCall<&TKomitenti::komUpd>},
         {"KomDel", dynCall<&TKomitenti::komDel>},
         {"KomPrn", dynCall<&TKomitenti::komPrn>},
         {"KomKey", dynCall<&TKomitenti::komKey>},
         {"KomAkc", dynCall<&TKomitenti::komAkc>},
         {"TekAdd", dynCall<&TKomitenti::tekAdd>},
         {"TekUpd", dynCall<&TKomitenti::tekUpd>},
         {"TekDel", dynCall<&TKomitenti::tekDel>},
         {"TekKey", dynCall<&TKomitenti::tekKey>},
         {"FktAdd", dynCall<&TKomitenti::fktAdd>},
         {"FktUpd", dynCall<&TKomitenti::fktUpd>},
         {"FktDel", dynCall<&TKomitenti::fktDel>},
         {"FktKey", dynCall<&TKomitenti::fktKey>},
         {"MesCfg", dynCall<&TKomitenti::mesCfg>},
         {"ObjAdd", dynCall<&TKomitenti::objAdd>},
         {"ObjUpd", dynCall<&TKomitenti::objUpd>},
         {"ObjDel", dynCall<&TKomitenti::objDel>},
         {"ObjKey", dynCall<&TKomitenti::objKey>},
         {"ObjCfg", dynCall<&TKomitenti::objCfg>},
         {"UslAdd", dynCall<&TKomitenti::uslAdd>},
         {"UslUpd", dynCall<&TKomitenti::uslUpd>},
         {"UslDel", dynCall<&TKomitenti::uslDel>},
         {"UslKey", dynCall<&TKomitenti::uslKey>}});
    return table;
}

bool TKomitenti::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TKomitenti::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::komitenti
