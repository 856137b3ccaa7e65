#include "modules/robno/trobinfo.h"

#include "modules/robno/robnorules.h"
#include "modules/robno/robnosql.h"
#include "modules/robno/trobkartica.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"

namespace zpv::robno {

using namespace sifarnik;

namespace {

const QStringList kColumns = {"magacin",   "nabavna",        "marizn",    "marprc",
                              "knj_stanje", "rez_stanje",    "stanje",    "cena",
                              "iznos",     "knj_ulaz",       "knj_ulaz_stamp", "knj_izlaz",
                              "knj_izlaz_stamp", "rez_ulaz", "rez_ulaz_stamp", "rez_izlaz",
                              "rez_izlaz_stamp"};

} // namespace

TRobInfo::TRobInfo(QWidget *owner)
    : gui::TDialog(owner, {}, QSize(800, 480))
    , m_anchor(Value::array())
    , m_inpParam(TType::newObject())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(QStringLiteral("TRobInfo"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Info stanja"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    m_qry = newQuery(sql::infoStanja, {{QStringLiteral("Klijent"), Value(currentFirm())},
                                       {QStringLiteral("Maska"), Value(QString())},
                                       {QStringLiteral("Sifra"), Value(QString())}});
    m_ds = newCursor(m_qry);
}

TRobInfo::~TRobInfo() = default;

void TRobInfo::addAnchor(QWidget *w, const char *x, const char *y, const char *wr, const char *hr)
{
    m_anchor.arrayPtr()->push_back(Value::list(
        objectValue(w), Value::list(Value(QString::fromLatin1(x)), Value(QString::fromLatin1(y))),
        Value::list(Value(QString::fromLatin1(wr)), Value(QString::fromLatin1(hr)))));
}

void TRobInfo::create()
{
    const QSize area = size();
    const int half = area.height() / 2;
    const QString qty = QStringLiteral("999,999.999");
    m_brw = gui::named(newGrid(this, m_ds,
                               {QStringLiteral("BLUE"), kColumns,
                                {Value(""), Value("999,999.99"), Value("999,999.99"), Value("999.99"),
                                 Value(qty), Value(qty), Value(qty), Value("9,999,999.99"),
                                 Value("999,999,999.99"), Value(qty), Value(25), Value(qty), Value(25),
                                 Value(qty), Value(25), Value(qty), Value(25)}},
                               {4, half}, {area.width() - 40, half - 4}),
                       "Brw");
    m_brw->footter = true;
    m_brw->itemSelected = block([this](std::span<const Value>) { kartica(); });
    m_brw->create();
    // The object and its prices and booked stock stay in view when scrolled sideways.
    m_brw->setLeftFrozen({1, 2, 3, 4, 5});
    addAnchor(m_brw, "XF", "YR", "XR", "YF");
    auto *prn = gui::named(newIcon(this, 652, {area.width() - 32, area.height() - 28}, [] {}), "IcoPrn");
    addAnchor(prn, "XR", "YR", "XF", "YF");
    auto *prnChart = gui::named(newIcon(this, 652, {area.width() - 32, half - 28}, [] {}), "IcoPrnChart");
    addAnchor(prnChart, "XR", "YR", "XF", "YF");
    zpv::anchoring(m_anchor);
    m_anchored = true;
    onFormLoad();
}

void TRobInfo::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    setTitle(u'[' + in.get(u"Sifra").toDisplayString() + QStringLiteral("] ")
             + in.get(u"Naziv").toDisplayString().trimmed() + QStringLiteral(" - Info stanja"));
    TQuery &q = *TQuery::from(m_qry);
    q.setParam(u"Maska", in.get(u"Maska"));
    q.setParam(u"Sifra", in.get(u"Id"));
    m_ds->refresh();
    const char *summed[] = {"knj_stanje", "rez_stanje", "stanje", "iznos"};
    double sums[4] = {0, 0, 0, 0};
    for (int c = 0; c < 4; ++c) {
        const int col = m_ds->colPos(QString::fromLatin1(summed[c]));
        for (int r = 1; col && r <= m_ds->rowCount(); ++r)
            sums[c] += m_ds->cell(r, col).number();
    }
    if (m_ds->rowCount() > 0)
        m_ds->goTop();
    m_brw->refreshAll();
    for (int c = 0; c < 4; ++c)
        m_brw->setCaption(QStringLiteral("F"), QString::fromLatin1(summed[c]), Value(sums[c]));
}

TRobKartica *TRobInfo::kartica()
{
    if (m_ds->rowCount() == 0)
        return nullptr;
    auto *card = new TRobKartica(this);
    card->setAttribute(Qt::WA_DeleteOnClose, false);
    TType &to = *TType::from(card->inpParam());
    const TType &from = *TType::from(m_inpParam);
    for (const char16_t *m : {u"Maska", u"Status", u"Id", u"Sifra", u"Naziv", u"SttU", u"SttN", u"SttK",
                              u"DatumOd", u"DatumDo"})
        to.set(m, from.get(m));
    to.set(u"Magacin", m_ds->get(Value(QStringLiteral("magacin"))));
    card->create();
    centerOn(card, desktop());
    card->showCard();
    return card;
}

Value TRobInfo::dsValue() const
{
    return Value(ObjectPtr(m_ds));
}

void TRobInfo::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_anchored)
        zpv::onResize(m_anchor);
}

namespace {

const DynTable<TRobInfo> &bindings()
{
    static const DynTable<TRobInfo> table(
        {{"InpParam", [](const TRobInfo &w) { return w.inpParam(); }, nullptr},
         {"Qry", [](const TRobInfo &w) { return w.qryValue(); }, nullptr},
         {"Ds", [](const TRobInfo &w) { return w.dsValue(); }, nullptr},
         {"Anchor", [](const TRobInfo &w) { return w.anchorValue(); }, nullptr},
         {"Chart", [](const TRobInfo &) { return Value(); }, nullptr}},
        {{"Create", gui::createCall<TRobInfo>},
         {"OnFormLoad", dynCall<&TRobInfo::onFormLoad>},
         {"Kartica", [](TRobInfo &w, std::span<const Value>) {
              w.kartica();
              return Value();
          }}});
    return table;
}

} // namespace

bool TRobInfo::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRobInfo::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TRobInfo::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::robno
