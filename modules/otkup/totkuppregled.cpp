// The tab "Dokumenta": the purchase point's documents of the window's kind in a period, by one
// writer or all, marked from the keyboard, printed and reversed, with the lines of the current
// one beneath.
#include "modules/otkup/totkup.h"

#include "modules/otkup/otkupkontrole.h"
#include "modules/otkup/otkupsql.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tresult.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/ticon.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/sqltext.h"
#include "modules/sifarnik/yeardate.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace zpv::otkup {

using namespace sifarnik;
using namespace kontrole;

void TOtkup::buildPregled(QWidget *page)
{
    auto *grp = gui::named(new gui::TBoxRecessed(page, {8, 368}, {608, 44}), "GrpFilter");
    m_chkOperater = gui::named(newCheck(grp, QStringLiteral("Operater"), {8, 12}, {44, 20}, true), "ChkOperater");
    m_lstOperater = lista(grp, "LstOperater", {60, -168}, {164, 200}, sql::operateri, {});
    gui::named(newLabel(grp, QStringLiteral("Period"), {252, 12}, {36, 20}, {"8.MS Sans Serif"}), "LblPeriod");
    m_edtPeriodOd = datum(grp, "EdtPeriodOd", {292, 12});
    m_edtPeriodDo = datum(grp, "EdtPeriodDo", {400, 12});
    gui::newButton(grp, QStringLiteral("Traži"), {532, 12}, {64, 24}, u"8.MS Sans Serif Bold",
                   "BtnTrazi", [this] { fltTrazi(); });
    gui::named(newIcon(page, 652, {12, 340}, [this] { fltPrint(); }), "IcoPrint");
    gui::named(newIcon(page, 703, {44, 340}, [this] { fltStorno(); }), "IcoStorno");

    const QDate danas = sifarnik::dayInYear();
    m_qryDok = newQuery(sql::dokumenti, {{QStringLiteral("Klijent"), Value(m_klijent)},
                                         {QStringLiteral("Objekat"), Value(QString())},
                                         {QStringLiteral("Vd"), Value(QString())},
                                         {QStringLiteral("DatumOd"), Value(danas)},
                                         {QStringLiteral("DatumDo"), Value(danas)},
                                         {QStringLiteral("Korisnik"), sysMember(u"SysUsr", u"Sifra")}});
    m_dsDok = newCursor(m_qryDok);
    m_brwDok = gui::named(newGrid(page, m_dsDok,
                                  {QStringLiteral("GRAY"),
                                   {"sel", "stt", "broj", "datum", "sifra", "naziv", "korisnik", "vreme"},
                                   {Value(), Value(), Value(6), Value(), Value(5), Value(20), Value(10), Value(19)}},
                                  {8, 176}, {608, 160}),
                          "BrwDok");
    m_brwDok->keyBoard = block([this](std::span<const Value> a) { fltKey(keyOf(a)); });
    m_brwDok->itemMarked = block([this](std::span<const Value>) { fltDetalji(); });
    m_brwDok->create();

    m_qryStav = newQuery(sql::stavke, {{QStringLiteral("Klijent"), Value(m_klijent)},
                                       {QStringLiteral("Maska"), Value(QString())},
                                       {QStringLiteral("DokId"), Value(QString())}});
    m_dsStav = newCursor(m_qryStav);
    const Value cena(QStringLiteral("9,999,999.99"));
    m_brwStav = gui::named(newGrid(page, m_dsStav,
                                   {QStringLiteral("BLUE"),
                                    {"rbroj", "sifra", "naziv", "jm", "kol", "ncena", "prenet", "dcena", "nvred"},
                                    {Value(QStringLiteral("99999")), Value(6), Value(30), Value(3),
                                     Value(QStringLiteral("999,999.999")), cena, cena, cena, cena}},
                                   {8, 8}, {608, 160}),
                           "BrwStav");
    m_brwStav->create();
}

void TOtkup::fltTrazi()
{
    setQueryParam(m_qryDok, u"Objekat", Value(in(u"ObjSifra")));
    setQueryParam(m_qryDok, u"Vd", Value(in(u"VdSifra")));
    setQueryParam(m_qryDok, u"DatumOd", m_edtPeriodOd->getData());
    setQueryParam(m_qryDok, u"DatumDo", m_edtPeriodDo->getData());
    // no user chosen while "Operater" is ticked: every user's documents
    setQueryParam(m_qryDok, u"Korisnik",
                  Value(m_chkOperater->isChecked() ? m_lstOperater->getData().text() : QString()));
    m_dsDok->refresh();
    m_dsDok->goTop();
    m_brwDok->refreshAll();
    fltDetalji();
}

void TOtkup::fltDetalji()
{
    setQueryParam(m_qryStav, u"Maska", Value(in(u"ObjMaska")));
    setQueryParam(m_qryStav, u"DokId", Value(m_dsDok->rowCount() > 0 ? cursorText(*m_dsDok, QStringLiteral("dokid"))
                                                                        : QString()));
    m_dsStav->refresh();
    m_dsStav->goTop();
    m_brwStav->refreshAll();
}

void TOtkup::fltKey(int key)
{
    if (key != 32 && key != 1 && key != 4 && key != 9)
        return;
    if (m_dsDok->rowCount() == 0)
        return;
    const int tekuci = m_dsDok->recNo();
    if (key == 32) {
        m_dsDok->set(QStringLiteral("sel"), Value(!m_dsDok->get(Value(u"sel"_qs)).logical()));
    } else {
        for (int r = 1; r <= m_dsDok->rowCount(); ++r) {
            m_dsDok->goTo(r);
            const bool sel = m_dsDok->get(Value(u"sel"_qs)).logical();
            m_dsDok->set(QStringLiteral("sel"), Value(key == 1 ? true : key == 4 ? false : !sel));
        }
        m_dsDok->goTo(tekuci);
    }
    m_brwDok->refreshAll();
}

void TOtkup::fltPrint()
{
    if (m_dsDok->rowCount() == 0)
        return;
    const int tekuci = m_dsDok->recNo();
    QStringList brojevi;
    for (int r = 1; r <= m_dsDok->rowCount(); ++r) {
        m_dsDok->goTo(r);
        if (m_dsDok->get(Value(u"sel"_qs)).logical())
            brojevi << ::zpv::sql::textLiteral(cursorText(*m_dsDok, QStringLiteral("broj")));
    }
    m_dsDok->goTo(tekuci);
    if (brojevi.isEmpty())
        brojevi << ::zpv::sql::textLiteral(cursorText(*m_dsDok, QStringLiteral("broj")));
    stampa(QStringLiteral("D"), parametriListe(brojevi.join(u',')));
}

// The server decides what may be reversed; its new document ends in "K" as a posting does.
void TOtkup::fltStorno()
{
    if (m_dsDok->rowCount() == 0)
        return;
    if (!gui::ask(QStringLiteral("Stornirati dokument ") +
                      cursorText(*m_dsDok, QStringLiteral("broj")),
                  gui::YesFirst, this))
        return;
    const QString firma = currentFirm();
    const QString izvor = cursorText(*m_dsDok, QStringLiteral("dokid"));
    // The server writes the reversal in "K" and posts it, in one statement.
    (void)shownQuery(nullptr, sql::storno, {firma, izvor});
}

} // namespace zpv::otkup
