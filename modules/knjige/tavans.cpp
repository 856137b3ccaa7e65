#include "modules/knjige/tavans.h"

#include "db/tpgtable.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui/tdslistbox.h"
#include "modules/knjige/knjigesql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QCheckBox>
#include <QLabel>

namespace zpv::knjige {

using namespace sifarnik;

namespace {

gui::TArListBox *arrayList(QWidget *parent, const char *name, ValueList entries, QPoint lowerLeft)
{
    auto *list = gui::named(new gui::TArListBox(parent), name);
    list->setFont(gui::platformFont(u"8.MS Sans Serif"));
    list->setFocusPolicy(Qt::StrongFocus);
    list->setDataArray(Value::array(std::move(entries)));
    gui::placeChild(list, lowerLeft, {100, 20});
    return list;
}

} // namespace

TAvans::TAvans(QWidget *owner, QPoint lowerLeft, QSize outer)
    : KnjigaWindow(owner, lowerLeft, outer, QStringLiteral("TAvans"), QStringLiteral("Knjiga avansa"),
                   false)
{
    setMethods({{u"Init", [](auto) {}},
                {u"OnFormLoad", [this](auto) { onFormLoad(); }},
                {u"Odaberi", [this](auto) { odaberi(); }},
                {u"Trazi", [this](auto) { trazi(); }},
                {u"Stampa", [](auto) {}}});
    const int top = height();
    auto *grp = gui::named(new gui::TBoxRaised(this, QPoint(4, top - 52), QSize(900, 48)), "GrpFlt");
    const auto bold = [this, grp](const char *name, const QString &text, int x, int w) {
        return gui::named(label(grp, text, {x, 14}, {w, 20}, -1), name);
    };
    bold("LblTip", u"Tip"_qs, 4, 30);
    m_lstTip = arrayList(grp, "LstTip", {Value::list(u"Ulazni (U)"_qs, u"U"_qs), Value::list(u"Izlazni (I)"_qs, u"I"_qs)}, {38, 14});
    bold("LblVrsta", u"Vrsta"_qs, 142, 36);
    m_lstVrsta = arrayList(grp, "LstVrsta",
                           {Value::list(u"Otvoreni (O)"_qs, u"O"_qs), Value::list(u"Zatvoreni (Z)"_qs, u"Z"_qs),
                            Value::list(u"Svi (S)"_qs, u"S"_qs)},
                           {182, 14});
    m_chkPeriod = gui::named(newCheck(grp, u"Period"_qs, {290, 14}, {60, 20}, true), "ChkPeriod");
    m_chkPeriod->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    m_edtOd = dateField(grp, "EdtOd", {352, 14});
    m_edtDo = dateField(grp, "EdtDo", {456, 14});
    m_chkPartner = gui::named(newCheck(grp, u"Partner"_qs, {560, 14}, {66, 20}), "ChkPartner");
    m_chkPartner->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    m_lstPartner = listBox(grp, "LstPartner", sql::advancePartners, {628, 14}, {200, 20}, "8.MS Sans Serif");
    icon(grp, "IcoTrazi", 653, {840, 8}, [this] { trazi(); });
    icon(this, "IcoStampa", 652, {910, top - 44}, [] {});

    const Value firm(currentFirm());
    const QString year = sysMember(u"SysApp", u"Godina").text().trimmed();
    m_qryAvn = newQuery(sql::advances,
                        {{u"Klijent"_qs, firm}, {u"Tip"_qs, Value(u"I"_qs)}, {u"Vrsta"_qs, Value(u"O"_qs)},
                         {u"ChkPeriod"_qs, Value(true)},
                         {u"DatumOd"_qs, Value(QDate::fromString(year + u"0101", u"yyyyMMdd"))},
                         {u"DatumDo"_qs, Value(QDate::currentDate())},
                         {u"ChkPartner"_qs, Value(false)}, {u"Partner"_qs, Value(u""_qs)}});
    m_qryRac = newQuery(sql::advanceUses, {{u"Klijent"_qs, firm}, {u"Tip"_qs, Value(u"I"_qs)},
                                           {u"Godina"_qs, Value(year)}, {u"DokId"_qs, Value(u""_qs)}});
    m_dsAvn = newCursor(m_qryAvn);
    m_dsRac = newCursor(m_qryRac);
    m_brwAvn = grid("BrwAvn", m_dsAvn, u"RED"_qs,
                    {u"god"_qs, u"rac_broj"_qs, u"rac_datum"_qs, u"partner"_qs, u"iznos"_qs,
                     u"iskoriscen"_qs, u"ostatak"_qs},
                    {4, 14, Value(), 26, u"999,999,999,999.99"_qs, u"999,999,999,999.99"_qs,
                     u"999,999,999,999.99"_qs},
                    {4, 184}, {936, 212});
    m_brwAvn->itemMarked = block([this](auto) { odaberi(); });
    m_brwRac = grid("BrwRac", m_dsRac, u"BLUE"_qs,
                    {u"god"_qs, u"dokument"_qs, u"avans"_qs, u"racun"_qs, u"datum"_qs, u"iznos"_qs},
                    {4, 14, 14, 20, Value(), u"999,999,999,999.99"_qs}, {4, 4}, {936, 172});
    m_brwAvn->create();
    m_brwRac->create();
    listMembers(u"Avn"_qs, m_qryAvn, m_dsAvn);
    listMembers(u"Rac"_qs, m_qryRac, m_dsRac);
    onFormLoad();
}

TAvans::~TAvans() = default;

void TAvans::onFormLoad()
{
    m_lstTip->setData(Value(u"I"_qs));
    m_lstVrsta->setData(Value(u"O"_qs));
    m_lstPartner->setData(Value());
    const QString year = sysMember(u"SysApp", u"Godina").text().trimmed();
    m_edtOd->setData(Value(QDate::fromString(year + u"0101", u"yyyyMMdd")));
    m_edtDo->setData(Value(QDate::currentDate()));
    trazi();
}

void TAvans::trazi()
{
    setQueryParam(m_qryAvn, u"Tip", m_lstTip->getData());
    setQueryParam(m_qryAvn, u"Vrsta", m_lstVrsta->getData());
    setQueryParam(m_qryAvn, u"ChkPeriod", Value(m_chkPeriod->isChecked()));
    setQueryParam(m_qryAvn, u"DatumOd", m_edtOd->getData());
    setQueryParam(m_qryAvn, u"DatumDo", m_edtDo->getData());
    setQueryParam(m_qryAvn, u"ChkPartner", Value(m_chkPartner->isChecked()));
    setQueryParam(m_qryAvn, u"Partner", m_lstPartner->getData());
    m_dsAvn->refresh();
    for (const char16_t *col : {u"iznos", u"iskoriscen", u"ostatak"})
        m_brwAvn->setCaption(u"F"_qs, QString::fromUtf16(col),
                             Value(columnSum(*m_dsAvn, QString::fromUtf16(col))));
    m_brwAvn->refreshAll();
}

// The invoices that took up the advance the list stands on.
void TAvans::odaberi()
{
    const bool any = m_dsAvn->rowCount() > 0;
    setQueryParam(m_qryRac, u"Tip", queryParam(m_qryAvn, u"Tip"));
    setQueryParam(m_qryRac, u"Godina", any ? m_dsAvn->get(Value(u"god"_qs)) : Value(u""_qs));
    setQueryParam(m_qryRac, u"DokId", any ? m_dsAvn->get(Value(u"dokid"_qs)) : Value(u""_qs));
    m_dsRac->refresh();
    m_brwRac->setCaption(u"F"_qs, u"iznos"_qs, Value(columnSum(*m_dsRac, u"iznos"_qs)));
    m_brwRac->refreshAll();
}

} // namespace zpv::knjige
