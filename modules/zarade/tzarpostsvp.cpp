#include "modules/zarade/tzarpostsvp.h"

#include "gui/button.h"
#include "modules/zarade/zaradeform.h"
#include "modules/zarade/zaradesql.h"

#include "modules/sifarnik/formkit.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/ticon.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QFrame>
#include <QPushButton>

namespace zpv::zarade {

using namespace sifarnik;

namespace {

struct Filter
{
    const char *label, *caption, *list;
    const QStringList *query;
    const char16_t *all, *param;
    QPoint labelAt;
    int labelWidth;
};

// Income type, calculation kind, relief, benefit; each list's "all" entry and the parameter it
// sets.
const Filter kFilters[] = {
    {"LblPrihod", "Prihod", "LstPrihod", &sql::incomeTypes, u"***", u"Vp", {4, 32}, 80},
    {"LblObracun",
     "Obračun",
     "LstObracun",
     &sql::calculationKinds,
     u"**",
     u"Obracun",
     {292, 32},
     84},
    {"LblOlak", "Olakšica", "LstOlak", &sql::reliefs, u"**", u"Olaksica", {4, 8}, 80},
    {"LblBenef", "Beneficija", "LstBenef", &sql::benefits, u"*", u"Beneficija", {292, 8}, 84},
};

} // namespace

TZarPostSVP::TZarPostSVP(QWidget *owner, QPoint lowerLeft, QSize outer) : gui::TDialog(owner, lowerLeft, outer)
{
    setClassName(u"TZarPostSVP"_qs);
    setTitle(u"Vrste prihoda"_qs);
    setFont(gui::platformFont(u"8.Arial"));
}

TZarPostSVP::~TZarPostSVP() = default;

void TZarPostSVP::create()
{
    if (m_created)
        return;
    m_created = true;
    auto *band = gui::named(new QFrame(this), "GrpFilter");
    band->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    gui::placeChild(band, {4, height() - 64}, {624, 60});
    for (int i = 0; i < 4; ++i) {
        const Filter &f = kFilters[i];
        gui::named(newLabel(band, QString::fromUtf8(f.caption), f.labelAt, {f.labelWidth, 20},
                            {"8.MS Sans Serif Bold", -1, -1, Qt::AlignRight | Qt::AlignVCenter}),
                   f.label);
        m_lists[i] = gui::named(new TDsListBox(band), f.list);
        gui::placeChild(m_lists[i], {f.labelAt.x() + f.labelWidth + 4, f.labelAt.y()}, {200, 20});
        zpv::setMember(m_lists[i]->qry(), u"Query", Value(f.query->join(u"\r\n") + u"\r\n"));
    }
    gui::named(newIcon(band, 653, {584, 14}, [this] { trazi(); }, {32, 32}), "IcoTrazi");

    // The grid stays empty until the first search.
    m_qry = newQuery(sql::incomeCodes, {{u"Trazi"_qs, Value(false)},
                                        {u"Vp"_qs, Value(u"***"_qs)},
                                        {u"Obracun"_qs, Value(u"**"_qs)},
                                        {u"Olaksica"_qs, Value(u"**"_qs)},
                                        {u"Beneficija"_qs, Value(u"*"_qs)}});
    m_ds = newCursor(m_qry, u"zarade_svp"_qs);
    m_brw = gui::named(newGrid(this, m_ds, {u"GRAY"_qs, {u"sifra"_qs, u"svp"_qs, u"opis"_qs}, {3, 15, 100}},
                               {4, 40}, {588, 340}),
                       "Brw");
    m_brw->create();
    const std::pair<const char *, int> icons[] = {{"IcoAdd", 701}, {"IcoUpd", 702}, {"IcoDel", 703},
                                                  {"IcoCfg", 651}, {"IcoPrn", 652}};
    const int iconY[] = {348, 308, 268, 120, 40};
    for (int i = 0; i < 5; ++i)
        gui::named(newIcon(this, icons[i].second, {596, iconY[i]}, [] {}, {32, 32}), icons[i].first);
    auto *line = gui::named(new QFrame(this), "StatLine");
    line->setFrameStyle(QFrame::Panel | QFrame::Raised);
    gui::placeChild(line, {4, 32}, {624, 4});
    const std::pair<const char *, const char *> buttons[] = {
        {"BtnTarife", "Tarife"},     {"BtnPrimaoci", "Primaoci"}, {"BtnPrihodi", "Prihodi"},
        {"BtnObracun", "Obračuni"}, {"BtnOlaksice", "Olakšice"}, {"BtnBeneficije", "Beneficije"}};
    for (int i = 0; i < 6; ++i)
        gui::named(gui::newButton(this, QString::fromUtf8(buttons[i].second), {4 + 104 * i, 4}),
                   buttons[i].first);
    onFormLoad();
}

void TZarPostSVP::onFormLoad()
{
    for (int i = 0; i < 4; ++i)
        m_lists[i]->setData(Value(QString::fromUtf16(kFilters[i].all)));
}

void TZarPostSVP::trazi()
{
    // A list left at its "all" entry keeps every code of its column (the template says so).
    for (int i = 0; i < 4; ++i)
        setQueryParam(m_qry, kFilters[i].param, Value(m_lists[i]->getData().text()));
    setQueryParam(m_qry, u"Trazi", Value(true));
    m_ds->refresh();
}

bool TZarPostSVP::getMember(QStringView name, Value &out) const
{
    const std::pair<const char16_t *, Value> members[] = {
        {u"Qry", m_qry},
        {u"Ds", Value(ObjectPtr(m_ds))},
    };
    for (const auto &[member, value] : members) {
        if (name.compare(QStringView(member), Qt::CaseInsensitive) == 0) {
            out = value;
            return true;
        }
    }
    return gui::TDialog::getMember(name, out);
}

bool TZarPostSVP::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (name.compare(u"Create", Qt::CaseInsensitive) == 0) {
        result = gui::createCall(*this, args);
        return true;
    }
    result = Value();
    const auto nothing = [] {};
    return runOperation(name, {{u"OnFormLoad", [this] { onFormLoad(); }},
                               {u"Trazi", [this] { trazi(); }},
                               {u"Add", nothing}, {u"Upd", nothing}, {u"Del", nothing}, {u"Cfg", nothing},
                               {u"Prn", nothing}, {u"Tarife", nothing}, {u"Primaoci", nothing},
                               {u"Prihodi", nothing}, {u"Obracuni", nothing}, {u"Olaksice", nothing},
                               {u"Beneficije", nothing}})
           || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::zarade
