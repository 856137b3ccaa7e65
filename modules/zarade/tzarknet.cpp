#include "modules/zarade/tzarknet.h"

#include "gui/message.h"
#include "modules/zarade/tzarknetobr.h"
#include "modules/zarade/zaradeform.h"
#include "modules/zarade/zaraderules.h"
#include "modules/zarade/zaradesql.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/recordeditor.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/transaction.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui2/tdialogedit.h"
#include "platform/codeblock.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QMenu>

namespace zpv::zarade {

using namespace sifarnik;

namespace {


} // namespace

TZarKnet::TZarKnet(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_firm(currentFirm())
{
    setClassName(u"TZarKnet"_qs);
    setTitle(u"Karnet radnika"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    m_mnuUpd = gui::named(new QMenu(u"Akcije"_qs, this), "MnuUpd");
}

TZarKnet::~TZarKnet() = default;

void TZarKnet::create()
{
    if (m_created)
        return;
    m_created = true;
    auto *filter = gui::named(new gui::TBoxRaised(this, {4, 404}, {188, 40}), "GrpFilter");
    gui::named(newLabel(filter, u"Godina"_qs, {8, 12}, {56, 20}, {"8.MS Sans Serif Bold", 15}), "LblGodina");
    m_lstGodina = gui::named(new TDsListBox(filter), "LstGodina");
    // The list's 200 pixels include the open drop-down; the closed field is its top 20.
    gui::placeChild(m_lstGodina, {68, 12}, {80, 20});
    m_lstGodina->setToolTip(u"Odabir poslovne godine"_qs);
    zpv::setMember(m_lstGodina->qry(), u"Query", Value(sql::years.join(u"\r\n") + u"\r\n"));
    gui::named(newIcon(filter, 653, {156, 8}, [this] { trazi(); }, {24, 24}, u"Pretrazi odabranu godinu"_qs),
               "IcoTrazi");

    gui::named(newIcon(this, 701, {388, 408}, [this] { add(); }, {32, 32}, u"Dodaj masovni obracun radnika"_qs),
               "IcoAdd");
    auto *upd = gui::named(newMenuIcon(this, 702, {432, 408}, m_mnuUpd, {32, 32}), "IcoUpd");
    upd->setToolTip(u"Ispravka obracuna"_qs);
    gui::named(newIcon(this, 703, {476, 408}, [this] { del(); }, {32, 32}, u"Obrisi kompletan obracun"_qs),
               "IcoDel");
    gui::named(newIcon(this, 652, {536, 408}, [this] { prn(); }, {32, 32}, u"Stampa karneta"_qs), "IcoPrn");
    gui::named(newIcon(this, 651, {596, 408}, [this] { cfg(); }, {32, 32}, u"Uredi obracun"_qs), "IcoCfg");

    const Value year = sysMember(u"SysApp", u"Godina");
    m_qryKar = newQuery(sql::months, {{u"Klijent"_qs, Value(m_firm)}, {u"Godina"_qs, year}});
    m_dsKar = newCursor(m_qryKar, u"karnet"_qs);
    m_brwKar = gui::named(newGrid(this, m_dsKar,
                                  {u"GRAY"_qs,
                                   {u"godi"_qs, u"me"_qs, u"period_od"_qs, u"period_do"_qs, u"dn"_qs, u"rd"_qs,
                                    u"rs"_qs, u"cena"_qs, u"mincena"_qs, u"tobrok"_qs, u"regres"_qs},
                                   {4, 2, Value(), Value(), Value(u"99"_qs), Value(u"99"_qs), Value(u"999"_qs),
                                    Value(u"9,999.99"_qs), Value(u"9,999.99"_qs), Value(u"9,999.99"_qs),
                                    Value(u"99,999.99"_qs)}},
                                  {4, 164}, {624, 236}),
                          "BrwKar");
    m_brwKar->itemMarked = block([this](std::span<const Value>) { followMonth(); });
    m_brwKar->create();

    m_qryDok = newQuery(sql::payouts, {{u"Klijent"_qs, Value(m_firm)},
                                       {u"Godina"_qs, Value(isYear(year.text()) ? year.text() : u"0000"_qs)},
                                       {u"Mesec"_qs, Value(QString())}});
    m_dsDok = newCursor(m_qryDok);
    m_brwDok = gui::named(newGrid(this, m_dsDok,
                                  {u"GRAY"_qs,
                                   {u"vd"_qs, u"naziv"_qs, u"broj"_qs, u"rac_broj"_qs, u"rac_datum"_qs,
                                    u"rac_valuta"_qs, u"rac_poziv"_qs},
                                   {3, 20, 6, 20, Value(), Value(), 20}},
                                  {4, 4}, {624, 156}),
                          "BrwDok");
    m_brwDok->create();
    onFormLoad();
}

void TZarKnet::onFormLoad()
{
    m_mnuUpd->addAction(u"Dodaj obracun radnika"_qs, this, [this] { upd(u"INS"_qs); });
    m_mnuUpd->addAction(u"Ispravi obracun radnika"_qs, this, [this] { upd(u"UPD"_qs); });
    m_lstGodina->setData(sysMember(u"SysApp", u"Godina"));
    followMonth();
}

void TZarKnet::trazi()
{
    setQueryParam(m_qryKar, u"Godina", m_lstGodina->getData());
    m_dsKar->refresh();
    followMonth();
}

QString TZarKnet::markedYear() const
{
    return m_dsKar->rowCount() > 0 ? cursorText(*m_dsKar, u"godi"_qs) : QString();
}

QString TZarKnet::markedMonth() const
{
    return m_dsKar->rowCount() > 0 ? cursorText(*m_dsKar, u"me"_qs) : QString();
}

// The documents follow the marked month. The year names the year's schema, so it is used only
// as four digits; the business year stands in for a missing one.
void TZarKnet::followMonth()
{
    QString year = markedYear();
    if (year.isEmpty())
        year = sysMember(u"SysApp", u"Godina").text().trimmed();
    if (!isYear(year))
        return;
    setQueryParam(m_qryDok, u"Godina", Value(year));
    setQueryParam(m_qryDok, u"Mesec", Value(markedMonth()));
    m_dsDok->refresh();
}

void TZarKnet::add()
{
    const QString shownYear = queryParam(m_qryKar, u"Godina").text().trimmed();
    const Value highest = firstRow(sql::highestMonth, {m_firm, shownYear});
    const int proposal = proposedMonth(rowText(highest, u"mesec"));

    modina2::TDialogEdit dlg(this);
    gui::setBackground(&dlg, kEntryColour);
    dlg.setTitle(u"Karnet:UNOS"_qs);
    // The working days follow the year and the month as soon as both are known (the proposal
    // at once), and the daily meal follows them: a user may fill the fields in any order.
    const auto showDays = [&dlg](const Value &year, const Value &month) {
        const QDate first(year.text().trimmed().toInt(), month.isNil() ? 0 : int(month.number()), 1);
        double days = 0;
        if (first.isValid())
            days = member(firstRow(sql::periodDays,
                                   {boundText(Value(first)),
                                    boundText(Value(first.addMonths(1).addDays(-1)))}),
                          u"rdana")
                       .number();
        dlg.setData(Value(u"numRDana"_qs), Value(days));
        dlg.setData(Value(u"numRSati"_qs), Value(days * 8));
        dlg.setData(Value(u"numTObrok"_qs), Value(dailyMeal(fieldNow(dlg, "numTMesec").number(), days)));
    };
    const auto fillDays = [&dlg, showDays] {
        showDays(chosenCode(fieldNow(dlg, "qryGodina")), chosenCode(fieldNow(dlg, "qryMesec")));
    };
    addField(dlg, u"qryGodina"_qs, Value(shownYear), newQuery(sql::yearChoice), u"Godina"_qs, {}, fillDays);
    addField(dlg, u"qryMesec"_qs, Value(double(proposal)),
             newQuery(sql::monthChoice, {{u"Godina"_qs, Value(shownYear)}}), u"Mesec"_qs, {}, fillDays);
    addField(dlg, u"numRDana"_qs, Value(0.0), {}, u"Radnih dana"_qs, u"99"_qs);
    addField(dlg, u"numRSati"_qs, Value(0.0), {}, u"Radnih sati"_qs, u"999"_qs);
    addField(dlg, u"numCena"_qs, Value(0.0), {}, u"Cena rada/h"_qs, u"9,999,999.99"_qs);
    addField(dlg, u"numMinCena"_qs, Value(0.0), {}, u"Min.Cena rada/h"_qs, u"9,999,999.99"_qs);
    // No month chosen gives 0 working days and a daily amount of 0, never a division by 0.
    addField(dlg, u"numTMesec"_qs, Value(0.0), {}, u"T.Obrok/meses"_qs, u"9,999,999.99"_qs, [&dlg] {
        dlg.setData(Value(u"numTObrok"_qs), Value(dailyMeal(fieldNow(dlg, "numTMesec").number(),
                                                            fieldNow(dlg, "numRDana").number())));
    });
    addField(dlg, u"numTObrok"_qs, Value(0.0), {}, u"T.Obrok/dan"_qs, u"999,999.9999"_qs);
    addField(dlg, u"numRegres"_qs, Value(0.0), {}, u"Regres/meses"_qs, u"9,999,999.99"_qs);
    dlg.create();
    for (const char *name : {"numRDana", "numRSati"})
        dlg.control(dlg.idByItem(Value(QString::fromLatin1(name))))->setEnabled(false);
    // The lists take their start values when the dialog is shown: the proposal counts now.
    showDays(Value(shownYear), proposal >= 1 && proposal <= 12 ? Value(double(proposal)) : Value());
    centerOn(&dlg, this);
    if (!dlg.showModal())
        return;
    const Value data = dlg.getData();
    const Value year = chosenCode(member(data, u"qryGodina"));
    const Value month = chosenCode(member(data, u"qryMesec"));
    // Without a month (the proposal after December names none) nothing is calculated.
    if (year.isNil() || month.isNil()) {
        gui::warning(u"Godina i mesec obračuna moraju biti odabrani."_qs);
        return;
    }
    const QStringList params = {m_firm,
                                year.text().trimmed(),
                                QStringLiteral("%1").arg(int(month.number()), 2, 10, QChar(u'0')),
                                boundText(member(data, u"numCena")),
                                boundText(member(data, u"numMinCena")),
                                boundText(member(data, u"numTObrok")),
                                boundText(member(data, u"numRegres"))};
    if (!shownQuery(nullptr, sql::openMonth, params, u"Nespeo pokusaj unosa Karneta."_qs))
        return;
    m_dsKar->refresh();
    followMonth();
}

void TZarKnet::upd(const QString &mode)
{
    // Without a marked month there is nothing to add an employee to.
    if (m_dsKar->rowCount() == 0)
        return;
    const bool insert = mode == u"INS";
    const Params keys = {{u"Klijent"_qs, Value(m_firm)},
                         {u"Godina"_qs, Value(markedYear())},
                         {u"Mesec"_qs, Value(markedMonth())}};
    modina2::TDialogEdit dlg(this);
    gui::setBackground(&dlg, kEntryColour);
    dlg.setTitle(insert ? u"Dodaj radnika"_qs : u"Ispravi radnika"_qs);
    addField(dlg, u"qryRad"_qs, Value(blanks(3)),
             newQuery(insert ? sql::employeesOut : sql::employeesIn, keys), u"Radnik"_qs);
    dlg.create();
    centerOn(&dlg, this);
    if (!dlg.showModal())
        return;
    const Value employee = chosenCode(member(dlg.getData(), u"qryRad"));
    if (employee.isNil())
        return;
    if (shownQuery(nullptr, sql::openEmployee,
                   {m_firm, markedYear(), markedMonth(), employee.text().trimmed()}))
        gui::inform(u"Akcija izvrsena"_qs, u"Obavestenje"_qs);
}

void TZarKnet::del()
{
    if (m_dsKar->rowCount() == 0)
        return;
    if (m_dsDok->rowCount() > 0) {
        gui::warning(
            u"Brisanje nije moguce.\r\n\r\nPostoji obracun isplate vezan za ovaj dokument."_qs,
            u"Upozorenje"_qs);
        return;
    }
    const QString year = markedYear(), month = markedMonth();
    if (!gui::ask(u"Obrisati obracun "_qs + year + u'/' + month + u" ?"_qs,
                  QStringLiteral("Paznja"), this))
        return;
    // The header goes in the same transaction; the server refuses it (and so everything) while
    // the month has payouts, also ones another workstation made after this list was read.
    const Result<void> done = writeTogether([&](Transaction &tx) -> Result<void> {
        for (const QString &statement : sql::deleteMonth)
            if (const auto r = tx.exec(statement, {m_firm, year, month}); !r)
                return r.error();
        return {};
    });
    if (!done) {
        showFailure(done.error());
        return;
    }
    m_dsKar->refresh();
    followMonth();
}

void TZarKnet::cfg()
{
    if (m_dsKar->rowCount() == 0)
        return;
    TZarKnetObr w(this);
    TType *in = TType::from(w.inpParam());
    in->set(u"Godina", Value(markedYear()));
    in->set(u"Mesec", Value(markedMonth()));
    w.create();
    centerOn(&w, desktop());
    w.showModal(w.searchField());
}

bool TZarKnet::getMember(QStringView name, Value &out) const
{
    const std::pair<const char16_t *, Value> members[] = {
        {u"QryKar", m_qryKar},
        {u"DsKar", Value(ObjectPtr(m_dsKar))},
        {u"QryDok", m_qryDok},
        {u"DsDok", Value(ObjectPtr(m_dsDok))},
    };
    for (const auto &[member, value] : members) {
        if (name.compare(QStringView(member), Qt::CaseInsensitive) == 0) {
            out = value;
            return true;
        }
    }
    return gui::TDialog::getMember(name, out);
}

bool TZarKnet::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (name.compare(u"Create", Qt::CaseInsensitive) == 0) {
        result = gui::createCall(*this, args);
        return true;
    }
    if (name.compare(u"Upd", Qt::CaseInsensitive) == 0) {
        upd(args.empty() ? QString() : args[0].text());
        result = Value();
        return true;
    }
    result = Value();
    return runOperation(name, {{u"OnFormLoad", [this] { onFormLoad(); }},
                               {u"Trazi", [this] { trazi(); }},
                               {u"Add", [this] { add(); }},
                               {u"Del", [this] { del(); }},
                               {u"Prn", [this] { prn(); }},
                               {u"Cfg", [this] { cfg(); }}})
           || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::zarade
