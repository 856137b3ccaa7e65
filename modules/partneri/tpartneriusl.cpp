#include "modules/partneri/tpartneriusl.h"

#include "gui/membername.h"

#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/message.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "modules/partneri/partneridialogs.h"
#include "modules/partneri/partnerisql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/codeblock.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

namespace zpv::partneri {

using namespace sifarnik;

TPartneriUsl::TPartneriUsl(QWidget *owner, QPoint lowerLeft, QSize outer)
    : PartnerListWindow(owner, lowerLeft, outer, QStringLiteral("TPartneriUsl"),
                        QStringLiteral("Masovne usluge"),
                        {{u"Odaberi", [this](auto) { odaberi(); }},
                         {u"Add", [this](auto) { add(); }},
                         {u"Upd", [this](auto) { upd(); }},
                         {u"Del", [this](auto) { del(); }}})
{
}

TPartneriUsl::~TPartneriUsl() = default;

void TPartneriUsl::create()
{
    auto *label = gui::named(new QLabel(QStringLiteral("Objekat"), this), "LblObj");
    label->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gui::placeChild(label, {4, 232}, {60, 20});
    m_lstObj = gui::named(new TDsListBox(this), "LstObj");
    m_lstObj->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(m_lstObj, {68, 232}, {200, 20});
    zpv::setMember(m_lstObj->qry(), u"Query", Value(sifarnik::templateText(sql::serviceObjects)));
    zpv::setMember(m_lstObj->qry(), u"Klijent", Value(currentFirm()));
    m_lstObj->setItemSelected(makeBlock([this](std::span<const Value>) {
        odaberi();
        return Value();
    }));
    editIcons(412, [this] { add(); }, [this] { upd(); }, [this] { del(); });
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
    onFormLoad();
}

// The first services object and this partner's lines in it.
void TPartneriUsl::onFormLoad()
{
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
        gui::warning(QStringLiteral("Nespeo pokusaj unosa Usluge."));
}

void TPartneriUsl::upd()
{
    if (m_ds->rowCount() == 0)
        return;
    const Value rec = serviceDialog(std::array{
        sysMember(u"SysApp", u"DeskTop"), windowValue(this), Value("U"), queryParam(m_qry, u"Sifra"),
        queryParam(m_qry, u"Maska"), queryParam(m_qry, u"Magacin"), m_ds->get(Value("broj"))});
    if (!rec.isNil() && !m_ds->update(rec))
        gui::warning(QStringLiteral("Nespeo pokusaj ispravke Usluge."));
}

void TPartneriUsl::del()
{
    deleteAsked(QStringLiteral("Obrisati uslugu ["), QStringLiteral("naziv"));
}

} // namespace zpv::partneri
