#include "modules/partneri/tpartneripos.h"

#include "db/tpgtable.h"
#include "gui/arkon/datefuncs.h"
#include "gui/arkon/ttype.h"
#include "gui/message.h"
#include "gui/tdsbrowse.h"
#include "modules/partneri/partneridialogs.h"
#include "modules/partneri/partnerisql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/gui/fonts.h"

namespace zpv::partneri {

using namespace sifarnik;

TPartneriPos::TPartneriPos(QWidget *owner, QPoint lowerLeft, QSize outer)
    : PartnerListWindow(owner, lowerLeft, outer, QStringLiteral("TPartneriPos"),
                        QStringLiteral("POS Uslovi prodaje"),
                        {{u"Add", [this](auto) { add(); }},
                         {u"Upd", [this](auto) { upd(); }},
                         {u"Del", [this](auto) { del(); }}})
{
}

TPartneriPos::~TPartneriPos() = default;

void TPartneriPos::create()
{
    editIcons(4, [this] { add(); }, [this] { upd(); }, [this] { del(); });
    m_qry = newQuery(sql::conditionList, {{"Klijent", Value(currentFirm())}, {"Sifra", Value("")},
                                          {"Tip", Value("")}});
    m_ds = newCursor(m_qry, QStringLiteral("partneri_uslovi"));
    m_brw = newGrid(this, m_ds,
                    {"GRAY",
                     {"stt", "sifra", "objekat", "placanje", "dug_ukupno", "dug_valuta", "valuta",
                      "rabat", "kreator", "vreme"},
                     {Value(), 3, 20, 10, "9,999,999.99", "9,999,999.99", "999", "99.999", 30, 19}},
                    {4, 4}, {624, 216});
    m_brw->create();
    onFormLoad();
}

// This partner's conditions of this kind.
void TPartneriPos::onFormLoad()
{
    setQueryParam(m_qry, u"Sifra", member(inpParam, u"Sifra"));
    setQueryParam(m_qry, u"Tip", member(inpParam, u"Tip"));
    m_ds->refresh();
}

void TPartneriPos::add()
{
    const Value rec = conditionDialog(std::array{sysMember(u"SysApp", u"DeskTop"), windowValue(this),
                                                 Value("I"), member(inpParam, u"Sifra"),
                                                 member(inpParam, u"Tip")});
    if (rec.isNil())
        return;
    TType::from(rec)->set(u"Klijent", Value(currentFirm()));
    TType::from(rec)->set(u"Partner", member(inpParam, u"Sifra"));
    TType::from(rec)->set(u"Tip", member(inpParam, u"Tip"));
    if (!m_ds->append(rec))
        gui::warning(QStringLiteral("Neuspeo pokusaj unosa 'Uslova prodaje'."));
}

void TPartneriPos::upd()
{
    if (m_ds->rowCount() == 0)
        return;
    const Value rec = conditionDialog(std::array{sysMember(u"SysApp", u"DeskTop"), windowValue(this),
                                                 Value("U"), member(inpParam, u"Sifra"),
                                                 member(inpParam, u"Tip"),
                                                 Value(cursorText(*m_ds, "sifra"))});
    if (rec.isNil())
        return;
    TType::from(rec)->set(u"Owner_Id", Value(sysMember(u"SysUsr", u"Sifra").toDisplayString()));
    TType::from(rec)->set(u"Owner_Stamp", Value(timestampNow()));
    if (!m_ds->update(rec))
        gui::warning(QStringLiteral("Neuspeo pokusaj ispravke 'Uslova prodaje'."));
}

void TPartneriPos::del()
{
    deleteAsked(QStringLiteral("Obrisati 'Uslov prodaje' za ["), QStringLiteral("objekat"));
}

} // namespace zpv::partneri
