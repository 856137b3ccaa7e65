#include "modules/knjige/tdnevnik.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "modules/knjige/knjigesql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/sqltext.h"

#include <QCheckBox>
#include <QLabel>

namespace zpv::knjige {

using namespace sifarnik;

namespace {

// Rows read at a time as the grid goes down from the first ones.
constexpr int kPageRows = 500;

} // namespace

TDnevnik::TDnevnik(QWidget *owner, QPoint lowerLeft, QSize outer)
    : KnjigaWindow(owner, lowerLeft, outer, QStringLiteral("TDnevnik"),
                   QStringLiteral("Dnevnik knjizenja"), true)
{
    setMethods({{u"Init", [](auto) {}},
                {u"OnFormLoad", [this](auto) { onFormLoad(); }},
                {u"Odaberi", [this](auto) { odaberi(); }},
                {u"Dokument", [this](auto) { dokument(); }},
                {u"Trazi", [this](auto) { trazi(); }},
                {u"Print", [this](auto) { print(); }}});
    const int top = height();
    const int w = width();
    m_chkPeriod = gui::named(newCheck(this, QStringLiteral("Period"), {8, top - 30}, {60, 20}, true), "ChkPeriod");
    m_chkPeriod->setAutoFillBackground(true);
    QPalette pale = m_chkPeriod->palette();
    pale.setColor(QPalette::Window, gui::platformColor(15));
    m_chkPeriod->setPalette(pale);
    m_edtOd = dateField(this, "EdtOd", {72, top - 30});
    m_edtDo = dateField(this, "EdtDo", {176, top - 30});
    auto *search = icon(this, "IcoTrazi", 653, {284, top - 36}, [this] { trazi(); });
    auto *prn = icon(this, "IcoPrn", 652, {320, top - 36}, [this] { print(); });
    m_statInfo = gui::named(label(this, QString(), {w - 208, top - 30}, {200, 20}, 9), "StatInfo");
    m_statInfo->setFont(gui::platformFont(u"8.MS Sans Serif"));
    auto *line = gui::named(new gui::TBoxRaised(this, QPoint(0, top - 44), QSize(w, 4)), "StatLine");

    const Value firm(currentFirm());
    m_qry = newQuery(sql::journal, {{u"Klijent"_qs, firm}, {u"ChkPeriod"_qs, Value(true)},
                                    {u"DatumOd"_qs, Value(QDate())}, {u"DatumDo"_qs, Value(QDate())}});
    m_qryNal = newQuery(sql::journalLines, {{u"Klijent"_qs, firm}, {u"DokId"_qs, Value(u""_qs)}});
    m_ds = newCursor(m_qry);
    m_ds->setPageRows(kPageRows);
    m_dsNal = newCursor(m_qryNal);
    m_brw = grid("Brw", m_ds, u"RED"_qs,
                 {u"dokument"_qs, u"vrsta"_qs, u"partner"_qs, u"rac_datum"_qs, u"rac_broj"_qs,
                  u"dug"_qs, u"pot"_qs, u"saldo"_qs, u"operater"_qs, u"vreme"_qs},
                 {14, 22, 20, Value(), 20, u"999,999,999,999.99"_qs, u"999,999,999,999.99"_qs,
                  u"999,999,999,999.99"_qs, 30, 19},
                 {4, 168}, {w - 8, top - 44 - 172});
    m_brw->itemMarked = block([this](auto) { odaberi(); });
    m_brw->itemSelected = block([this](auto) { dokument(); });
    m_brwNal = grid("BrwNal", m_dsNal, u"BLUE"_qs,
                    {u"rbroj"_qs, u"konto"_qs, u"e"_qs, u"esifra"_qs, u"enaziv"_qs, u"racun"_qs,
                     u"dug"_qs, u"pot"_qs, u"csd"_qs, u"kurs"_qs, u"dev_dug"_qs, u"dev_pot"_qs},
                    {u"99999"_qs, 5, 1, 12, 20, 20, u"999,999,999.99"_qs, u"999,999,999.99"_qs, 3,
                     u"9999.9999"_qs, u"999,999,999.99"_qs, u"999,999,999.99"_qs},
                    {4, 4}, {w - 8, 160});
    m_brw->create();
    m_brw->setLeftFrozen({1, 2, 3, 4, 5});
    m_brwNal->create();
    listMembers(u""_qs, m_qry, m_ds);
    listMembers(u"Nal"_qs, m_qryNal, m_dsNal);

    anchor(m_chkPeriod, "XF", "YR", "XF", "YF");
    anchor(m_edtOd, "XF", "YR", "XF", "YF");
    anchor(m_edtDo, "XF", "YR", "XF", "YF");
    anchor(search, "XF", "YR", "XF", "YF");
    anchor(prn, "XF", "YR", "XF", "YF");
    anchor(m_statInfo, "XR", "YR", "XF", "YF");
    anchor(line, "XF", "YR", "XR", "YF");
    anchor(m_brw, "XF", "YF", "XR", "YR");
    anchor(m_brwNal, "XF", "YF", "XR", "YF");
    onFormLoad();
}

TDnevnik::~TDnevnik() = default;

// The month of the last posted document (December before the first one); no search yet.
void TDnevnik::onFormLoad()
{
    anchoring();
    const QDate end = periodEnd();
    m_edtDo->setData(Value(end));
    m_edtOd->setData(Value(periodStart(end)));
}

void TDnevnik::trazi()
{
    setQueryParam(m_qry, u"ChkPeriod", Value(m_chkPeriod->isChecked()));
    setQueryParam(m_qry, u"DatumOd", m_edtOd->getData());
    setQueryParam(m_qry, u"DatumDo", m_edtDo->getData());
    // The first rows and the totals are read apart; the rows after them come a page at a time
    // from the whole statement when the grid reaches them.
    QStringList params;
    for (const char16_t *name : {u"Klijent", u"ChkPeriod", u"DatumOd", u"DatumDo"})
        params << boundText(queryParam(m_qry, name));
    const ResultPtr totals = loadApart(*m_ds, sql::journalTotals, sql::journalHead, params, false);
    const double dug = totals ? totals->cell(0, 1).number() : columnSum(*m_ds, u"dug"_qs);
    const double pot = totals ? totals->cell(0, 2).number() : columnSum(*m_ds, u"pot"_qs);
    const double saldo = totals ? totals->cell(0, 3).number() : columnSum(*m_ds, u"saldo"_qs);
    PGCLOSE(totals);
    const bool period = m_chkPeriod->isChecked();
    const QString from = period ? m_edtOd->getData().date().toString(u"dd.MM.yyyy")
                                : u"01.01." + QString::number(businessYear());
    const QString to = (period ? m_edtDo->getData().date() : QDate::currentDate()).toString(u"dd.MM.yyyy");
    m_brw->setCaption(u"F"_qs, u"dokument"_qs, Value(u"Zbirni promet"_qs));
    m_brw->setCaption(u"F"_qs, u"vrsta"_qs, Value(from + u'-' + to));
    m_brw->setCaption(u"F"_qs, u"dug"_qs, Value(dug));
    m_brw->setCaption(u"F"_qs, u"pot"_qs, Value(pot));
    m_brw->setCaption(u"F"_qs, u"saldo"_qs, Value(saldo));
    m_statInfo->setText(u"Broj pogodaka " + grouped(m_ds->rowCount()));
    m_brw->refreshAll();
    m_brw->setFocus();
    odaberi();
}

// The ledger lines of the marked document.
void TDnevnik::odaberi()
{
    setQueryParam(m_qryNal, u"DokId",
                  m_ds->rowCount() > 0 ? m_ds->get(Value(u"dokid"_qs)) : Value(u""_qs));
    m_dsNal->refresh();
    for (const char16_t *col : {u"dug", u"pot", u"dev_dug", u"dev_pot"})
        m_brwNal->setCaption(u"F"_qs, QString::fromUtf16(col),
                             Value(columnSum(*m_dsNal, QString::fromUtf16(col))));
    m_brwNal->refreshAll();
}

void TDnevnik::dokument()
{
    if (m_ds->rowCount() > 0)
        openDocument(m_ds->get(Value(u"dokid"_qs)));
}

// The period of the last search, not what the fields show now.
void TDnevnik::print()
{
    const bool period = queryParam(m_qry, u"ChkPeriod").logical();
    const Value lista = m_ds->rowCount() > 0 ? Value(zpv::sql::literal(m_ds->get(Value(u"dokid"_qs))))
                                             : Value(u"''"_qs);
    report(u"GK_REP_SET_04"_qs, u"0"_qs,
          makeRecord({{u"DatumOd"_qs, period ? queryParam(m_qry, u"DatumOd")
                                             : Value(QDate(businessYear(), 1, 1))},
                      {u"DatumDo"_qs, period ? queryParam(m_qry, u"DatumDo") : Value(QDate::currentDate())},
                      {u"Lista"_qs, lista}}));
}

} // namespace zpv::knjige
