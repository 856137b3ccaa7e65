#include "modules/zarade/tzarknetobu.h"

#include "gui/message.h"
#include "modules/zarade/zaradeform.h"
#include "modules/zarade/zaraderules.h"
#include "modules/zarade/zaradesql.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/gui/fonts.h"
#include "platform/moneyround.h"

#include <QLabel>

namespace zpv::zarade {

using namespace sifarnik;

TZarKnetObu::TZarKnetObu(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_firm(currentFirm()), m_inpParam(TType::newObject())
{
    setClassName(u"TZarKnetObu"_qs);
    setTitle(u"Obustave radnika"_qs);
    setFont(gui::platformFont(u"8.Arial"));
}

TZarKnetObu::~TZarKnetObu() = default;

void TZarKnetObu::create()
{
    if (m_created)
        return;
    m_created = true;
    const int top = height() - 24;
    const auto bar = [this](const QString &caption, int y, const char *name) {
        return gui::named(newBar(this, caption, {4, y}, {612, 20}, "8.MS Sans Serif Bold"), name);
    };
    const auto value = [](QWidget *parent, int colour, const char *name) {
        return gui::named(newLabel(parent, u"0.00"_qs, {452, 0}, {100, 20},
                                   {"10.Courier New CE", -1, colour, Qt::AlignRight | Qt::AlignVCenter}),
                          name);
    };
    m_infCas = value(bar(u"1) Zarada po osnovu časova"_qs, top, "LblCas"), 1, "InfCas");
    m_infDod = value(bar(u"2) Zarada po osnovu dodataka"_qs, top - 24, "LblDod"), 1, "InfDod");
    m_infUku = value(bar(u"3) Ukupan iznos zarade (1+2)"_qs, top - 48, "LblUku"), 1, "InfUku");
    bar(u"4) Obustave"_qs, top - 72, "LblObu");

    const int gridTop = top - 76;
    m_qryObu = newQuery(sql::deductionLines, {{u"Klijent"_qs, Value(m_firm)}, {u"Godina"_qs, Value(QString())},
                                              {u"Mesec"_qs, Value(QString())}, {u"Radnik"_qs, Value(QString())}});
    m_dsObu = newCursor(m_qryObu, u"karnet_dok_obustave"_qs);
    m_brwObu = gui::named(newGrid(this, m_dsObu,
                                  {u"BLUE"_qs,
                                   {u"id"_qs, u"naziv"_qs, u"t"_qs, u"v"_qs, u"osnovica"_qs, u"iznos"_qs},
                                   {6, 32, 1, 1, Value(u"9,999,999.99"_qs), Value(u"9,999,999.99"_qs)}},
                                  {4, gridTop - 168}, {572, 168}),
                          "BrwObu");
    m_brwObu->footter = true;
    m_brwObu->create();
    const std::pair<const char *, std::function<void()>> icons[] = {
        {"IcoObuAdd", [this] { obuAdd(); }}, {"IcoObuUpd", [this] { obuUpd(); }},
        {"IcoObuDel", [this] { obuDel(); }}};
    for (int i = 0; i < 3; ++i)
        gui::named(newIcon(this, 701 + i, {580, gridTop - 32 - 40 * i}, icons[i].second, {32, 32}), icons[i].first);
    gui::named(newIcon(this, 651, {580, gridTop - 164}, [this] { obuCfg(); }, {32, 32}), "IcoObuCfg");
    m_infIsp = value(bar(u"5) Za isplatu (3-4)"_qs, 4, "LblIsp"), 2, "InfIsp");
    onFormLoad();
}

double TZarKnetObu::in(QStringView name) const
{
    return TType::from(m_inpParam)->get(name).number();
}

void TZarKnetObu::onFormLoad()
{
    const TType &p = *TType::from(m_inpParam);
    setTitle(u"Obustave "_qs + p.get(u"Mesec").text() + u'/' + p.get(u"Godina").text() + u" - "_qs
             + p.get(u"Naziv").text().trimmed());
    m_infCas->setText(amountText(in(u"Izn")));
    m_infDod->setText(amountText(in(u"Dod")));
    m_infUku->setText(amountText(in(u"Izn") + in(u"Dod")));
    m_infIsp->setText(amountText(in(u"Izn") + in(u"Dod") - in(u"Obu")));
    for (const char16_t *key : {u"Godina", u"Mesec", u"Radnik"})
        setQueryParam(m_qryObu, key, p.get(key));
    m_dsObu->refresh();
    footers();
}

void TZarKnetObu::footers()
{
    m_brwObu->setCaption(u"F"_qs, u"id"_qs, Value(u"4)"_qs));
    m_brwObu->setCaption(u"F"_qs, u"naziv"_qs, Value(u"Iznos ukupnih obustava"_qs));
    m_brwObu->setCaption(u"F"_qs, u"iznos"_qs, Value(in(u"Obu")));
}

void TZarKnetObu::obuCfg()
{
    if (!gui::ask(u"Rekalkulisati obustave ?"_qs, QStringLiteral("Paznja"), this))
        return;
    const TType &p = *TType::from(m_inpParam);
    if (!shownQuery(nullptr, sql::deductionSum,
                    {m_firm, boundText(p.get(u"Godina")), boundText(p.get(u"Mesec")),
                     boundText(p.get(u"Radnik"))}))
        return;
    m_dsObu->refresh();
    double total = 0;
    const int amount = m_dsObu->colPos(u"iznos"_qs);
    for (int r = 1; r <= m_dsObu->rowCount(); ++r)
        total = roundMoney(total + m_dsObu->cell(r, amount).number());
    m_dsObu->goTop();
    TType::from(m_inpParam)->set(u"Obu", Value(total));
    m_infIsp->setText(amountText(in(u"Izn") + in(u"Dod") - total));
    footers();
}

QString TZarKnetObu::shown(const char *member) const
{
    const auto *l = findChild<QLabel *>(QString::fromLatin1(member));
    return l ? l->text() : QString();
}

bool TZarKnetObu::getMember(QStringView name, Value &out) const
{
    const std::pair<const char16_t *, Value> members[] = {
        {u"InpParam", m_inpParam},
        {u"QryObu", m_qryObu},
        {u"DsObu", Value(ObjectPtr(m_dsObu))},
    };
    for (const auto &[member, value] : members) {
        if (name.compare(QStringView(member), Qt::CaseInsensitive) == 0) {
            out = value;
            return true;
        }
    }
    return gui::TDialog::getMember(name, out);
}

bool TZarKnetObu::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (name.compare(u"Create", Qt::CaseInsensitive) == 0) {
        result = gui::createCall(*this, args);
        return true;
    }
    result = Value();
    return runOperation(name, {{u"OnFormLoad", [this] { onFormLoad(); }},
                               {u"ObuAdd", [this] { obuAdd(); }},
                               {u"ObuUpd", [this] { obuUpd(); }},
                               {u"ObuDel", [this] { obuDel(); }},
                               {u"ObuCfg", [this] { obuCfg(); }}})
           || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::zarade
