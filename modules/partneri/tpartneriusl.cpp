#include "modules/partneri/tpartneriusl.h"

#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/recordform.h"
#include "modules/partneri/partneridialogs.h"
#include "modules/partneri/partnerisql.h"
#include "platform/codeblock.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

namespace zpv::partneri {

using namespace sifarnik;

TPartneriUsl::TPartneriUsl(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TPartneriUsl"));
    setTitle(QStringLiteral("Masovne usluge"));
    setFont(gui::platformFont(u"8.Arial"));
}

TPartneriUsl::~TPartneriUsl() = default;

void TPartneriUsl::create()
{
    auto *label = new QLabel(QStringLiteral("Objekat"), this);
    label->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gui::placeChild(label, {4, 232}, {60, 20});
    m_lstObj = new TDsListBox(this);
    m_lstObj->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(m_lstObj, {68, 232}, {200, 20});
    zpv::setMember(m_lstObj->qry(), u"Query", Value(sql::lines(sql::serviceObjects)));
    zpv::setMember(m_lstObj->qry(), u"Klijent", Value(currentFirm()));
    m_lstObj->setItemSelected(makeBlock([this](std::span<const Value>) {
        odaberi();
        return Value();
    }));
    newIcon(this, 701, {412, 228}, [this] { add(); }, {32, 32});
    newIcon(this, 702, {452, 228}, [this] { upd(); }, {32, 32});
    newIcon(this, 703, {492, 228}, [this] { del(); }, {32, 32});
    m_qry = newQuery(sql::serviceList, {{"Klijent", Value(currentFirm())}, {"Maska", Value("")},
                                        {"Sifra", Value("")}, {"Magacin", Value("")}});
    m_ds = newCursor(m_qry, QStringLiteral("partneri_usluge"));
    m_brw = newGrid(this, m_ds,
                    {"GRAY",
                     {"broj", "sifra", "naziv", "kol", "usluga_od", "usluga_do", "odjava_od",
                      "odjava_do", "status"},
                     {3, 6, 30, "999,999.999", Value(), Value(), Value(), Value(), Value()}},
                    {4, 4}, {784, 216});
    m_brw->create();
    // The form load: the first services object and this partner's lines in it.
    m_lstObj->setData(Value());
    setQueryParam(m_qry, u"Sifra", member(inpParam, u"Sifra"));
    odaberi();
}

void TPartneriUsl::odaberi()
{
    setQueryParam(m_qry, u"Magacin", m_lstObj->getData());
    setQueryParam(m_qry, u"Maska", m_lstObj->getExtra(1));
    m_ds->refresh();
}

void TPartneriUsl::add()
{
    const Value rec = serviceDialog(std::array{
        sysMember(u"SysApp", u"DeskTop"), windowValue(this), Value("I"), queryParam(m_qry, u"Sifra"),
        queryParam(m_qry, u"Maska"), queryParam(m_qry, u"Magacin")});
    if (rec.isNil())
        return;
    TType::from(rec)->set(u"Klijent", Value(currentFirm()));
    TType::from(rec)->set(u"Partner", queryParam(m_qry, u"Sifra"));
    TType::from(rec)->set(u"Oj", Value(""));
    TType::from(rec)->set(u"Magacin", queryParam(m_qry, u"Magacin"));
    if (!m_ds->append(rec))
        warn(QStringLiteral("Nespeo pokusaj unosa Usluge."));
}

void TPartneriUsl::upd()
{
    if (m_ds->rowCount() == 0)
        return;
    const Value rec = serviceDialog(std::array{
        sysMember(u"SysApp", u"DeskTop"), windowValue(this), Value("U"), queryParam(m_qry, u"Sifra"),
        queryParam(m_qry, u"Maska"), queryParam(m_qry, u"Magacin"), m_ds->get(Value("broj"))});
    if (!rec.isNil() && !m_ds->update(rec))
        warn(QStringLiteral("Nespeo pokusaj ispravke Usluge."));
}

void TPartneriUsl::del()
{
    if (m_ds->rowCount() == 0)
        return;
    if (confirm(this, QStringLiteral("Obrisati uslugu [") + m_ds->get(Value("sifra")).text()
                                + QStringLiteral("] ") + cursorText(*m_ds, "naziv")
                                + QStringLiteral(" ?")))
        m_ds->remove();
}

bool TPartneriUsl::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"InpParam"))
        out = inpParam;
    else if (sameName(name, u"Ds"))
        out = Value(ObjectPtr(m_ds));
    else
        return gui::TDialog::getMember(name, out);
    return true;
}

bool TPartneriUsl::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = Value();
    if (sameName(name, u"Create"))
        create();
    else if (sameName(name, u"Odaberi"))
        odaberi();
    else if (sameName(name, u"Add"))
        add();
    else if (sameName(name, u"Upd"))
        upd();
    else if (sameName(name, u"Del"))
        del();
    else
        return gui::TDialog::callMethod(name, args, result);
    return true;
}

} // namespace zpv::partneri
