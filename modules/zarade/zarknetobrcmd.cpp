// The commands of the employee payroll window: the norm, the averages and the price, the
// deductions, and the hour and allowance lines with their recalculations.
#include "modules/zarade/tzarknetobr.h"

#include "gui/message.h"
#include "modules/zarade/tzarknetobu.h"
#include "modules/zarade/zaradeform.h"
#include "modules/zarade/zaraderules.h"
#include "modules/zarade/zaradesql.h"

#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/recordeditor.h"

#include "db/shownquery.h"
#include "db/transaction.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/tdsbrowse.h"
#include "gui/teditnumber.h"
#include "gui2/tdialogedit.h"
#include "platform/gui/colors.h"
#include "platform/moneyround.h"

#include <QLabel>
#include <QTreeWidget>

namespace zpv::zarade {

using namespace sifarnik;

namespace {

Value textList(std::initializer_list<const char16_t *> names)
{
    ValueList out;
    for (const char16_t *n : names)
        out.push_back(Value(QString::fromUtf16(n)));
    return Value::array(std::move(out));
}

// A dialog of the window: light green, titled, centred on the window.
void prepare(modina2::TDialogEdit &dlg, const QString &title)
{
    gui::setBackground(&dlg, kEntryColour);
    dlg.setTitle(title);
}

// An hour line's price and amount as the server rules them; an empty record when the server
// refused (its box has shown why).
Value pricedLine(double base, double rate, double minimum, double hours)
{
    return firstRow(sql::hourLine, {formatNumber(base), formatNumber(rate), formatNumber(minimum),
                                    formatNumber(hours)});
}

bool run(modina2::TDialogEdit &dlg, QWidget *owner)
{
    dlg.create();
    centerOn(&dlg, owner);
    return dlg.showModal();
}

} // namespace

void TZarKnetObr::normativ()
{
    if (!hasEmployee())
        return;
    const Value month = firstRow(sql::monthHeader, keys(3));
    const Value row = firstRow(sql::employeeRow, keys(4));
    modina2::TDialogEdit dlg(this);
    prepare(dlg, u"Normativ [ISPR]"_qs);
    addField(dlg, u"datUgovorOd"_qs, member(row, u"ugovor_od"), {}, u"Ugovor od"_qs);
    addField(dlg, u"datUgovorDo"_qs, member(row, u"ugovor_do"), {}, u"Ugovor do"_qs);
    addField(dlg, u"datObracunOd"_qs, member(row, u"obracun_od"), {}, u"Obracun od"_qs);
    addField(dlg, u"datObracunDo"_qs, member(row, u"obracun_do"), {}, u"Obracun do"_qs);
    addField(dlg, u"numAngaz"_qs, Value(member(row, u"angazovanje").number()), {}, u"Angazovanje %"_qs,
             u"999.999"_qs);
    if (!run(dlg, this))
        return;
    const Value data = dlg.getData();
    const Value period = firstRow(sql::periodDays, {boundText(member(data, u"datObracunOd")),
                                                    boundText(member(data, u"datObracunDo"))});
    const double workingDays = member(period, u"rdana").number();
    const QStringList params =
        keys(4) << boundText(member(data, u"datUgovorOd"))
                << boundText(member(data, u"datUgovorDo"))
                << boundText(member(data, u"datObracunOd"))
                << boundText(member(data, u"datObracunDo"))
                << formatNumber(member(data, u"numAngaz").number())
                << formatNumber(member(period, u"udana").number()) << formatNumber(workingDays)
                << formatNumber(roundMoney(member(month, u"tobrok").number() * workingDays, 4))
                // A month without days gives no holiday pay rather than a division by zero.
                << formatNumber(holidayShare(member(month, u"regres").number(),
                                             member(period, u"udana").number(),
                                             member(month, u"udana").number()));
    if (!shownWrite(nullptr, sql::normUpdate, params, u"Akcija izmene nije uspela"_qs))
        return;
    odaberi(m_tree->currentItem());
    gui::inform(u"Izmena uspesna"_qs, u"Obavestenje"_qs);
}

void TZarKnetObr::prosek()
{
    if (!hasEmployee() || !gui::ask(u"Rekalkulisi prosek ?"_qs, QStringLiteral("Paznja"), this))
        return;
    const Value row = firstRow(sql::averages, keys());
    m_edtPrsNtd->setData(Value(member(row, u"prsntd").number()));
    m_edtProsek->setData(Value(member(row, u"prosek").number()));
}

void TZarKnetObr::izmeni()
{
    if (!hasEmployee() || !gui::ask(u"Primeniti izmenu ?"_qs, QStringLiteral("Paznja"), this))
        return;
    const double price = roundMoney(m_edtCena->getData().number(), 6);
    const double average3 = roundMoney(m_edtPrsNtd->getData().number(), 6);
    const double average12 = roundMoney(m_edtProsek->getData().number(), 6);
    // The month's prices and every hour line priced by one of them, all or nothing.
    const Result<void> done = writeTogether([&](Transaction &tx) -> Result<void> {
        const QStringList header = keys(4) << formatNumber(price) << formatNumber(average12)
                                           << formatNumber(average3);
        if (const auto r = expectRows(tx.exec(sql::priceUpdate, header)); !r)
            return r.error();
        const std::pair<const char *, double> rules[] = {
            {"$CENA", price}, {"$PROSEK", average12}, {"$PRSNTD", average3}};
        for (const auto &[rule, value] : rules)
            if (const auto r = tx.exec(sql::priceLines,
                                       keys() << formatNumber(value) << QString::fromLatin1(rule));
                !r)
                return r.error();
        return {};
    });
    if (!done) {
        showFailure(done.error());
        return;
    }
    casCfg();
    TType &o = *TType::from(m_ownParam);
    o.set(u"Cena", Value(price));
    o.set(u"PrsNtd", Value(average3));
    o.set(u"Prosek", Value(average12));
}

void TZarKnetObr::obustave()
{
    if (!hasEmployee())
        return;
    TZarKnetObu w(this);
    TType &in = *TType::from(w.inpParam());
    const TType &mine = *TType::from(m_inpParam);
    const TType &o = *TType::from(m_ownParam);
    in.set(u"Godina", mine.get(u"Godina"));
    in.set(u"Mesec", mine.get(u"Mesec"));
    for (const char16_t *name : {u"Radnik", u"Naziv", u"Izn", u"Dod", u"Obu"})
        in.set(name, o.get(name));
    w.create();
    centerOn(&w, this);
    w.showModal(w.grid());
    TType::from(m_ownParam)->set(u"Obu", Value(in.get(u"Obu").number()));
    m_infObu->setText(amountText(ownNumber(u"Obu")));
    m_infIsp->setText(amountText(ownNumber(u"Izn") + ownNumber(u"Dod") - ownNumber(u"Obu")));
}

void TZarKnetObr::casAdd()
{
    if (!hasEmployee())
        return;
    modina2::TDialogEdit dlg(this);
    prepare(dlg, u"Cas [UNOS]"_qs);
    addField(dlg, u"qryKrn"_qs, Value(blanks(3)), lineOffer(sql::hourOffer), u"Vrsta promene"_qs);
    addField(dlg, u"numCas"_qs, Value(0.0), {}, u"Casovi"_qs, u"999"_qs);
    if (!run(dlg, this))
        return;
    const Value data = dlg.getData();
    const Value kind = member(data, u"qryKrn");
    // Confirmed without a kind: nothing to add.
    if (chosenCode(kind).isNil())
        return;
    const QString code = rowText(kind, u"sifra");
    const std::optional<double> base = ruleBase(rowText(kind, u"izraz"), ownNumber(u"Cena"), ownNumber(u"Prosek"),
                                                ownNumber(u"PrsNtd"));
    if (!base) {
        gui::warning(u"Vrsta promene ["_qs + code + u"] nema pravilo cene."_qs);
        return;
    }
    const double rate = member(kind, u"stopa").number();
    const double hours = member(data, u"numCas").number();
    const Value line = pricedLine(*base, rate, ownNumber(u"MinCena"), hours);
    if (member(line, u"iznos").isNil())
        return;
    const TType &in = *TType::from(m_inpParam);
    m_dsCas->append(textList({u"klijent", u"godina", u"mesec", u"radnik", u"sifra", u"karnet",
                              u"tip", u"vp", u"casova", u"cena", u"stopa", u"iznos"}),
                    Value::list(Value(m_firm), in.get(u"Godina"), in.get(u"Mesec"),
                                Value(own(u"Radnik")), Value(code), Value(own(u"Karnet")),
                                Value(rowText(kind, u"tip")), Value(rowText(kind, u"vp")),
                                Value(hours), Value(member(line, u"cena").number()), Value(rate),
                                Value(member(line, u"iznos").number())));
}

void TZarKnetObr::casUpd()
{
    if (m_dsCas->rowCount() == 0 || cursorText(*m_dsCas, u"t"_qs) != u"C")
        return;
    modina2::TDialogEdit dlg(this);
    prepare(dlg, u"Cas [ISPR] "_qs + cursorText(*m_dsCas, u"id"_qs) + u' ' + cursorText(*m_dsCas, u"naziv"_qs));
    addField(dlg, u"numCas"_qs, Value(m_dsCas->get(Value(u"cas"_qs)).number()), {}, u"Casovi"_qs, u"999"_qs);
    if (!run(dlg, this))
        return;
    const double hours = member(dlg.getData(), u"numCas").number();
    const Value line =
        pricedLine(m_dsCas->get(Value(u"cena"_qs)).number(),
                   m_dsCas->get(Value(u"prc"_qs)).number(), ownNumber(u"MinCena"), hours);
    if (member(line, u"iznos").isNil())
        return;
    m_dsCas->update(textList({u"casova", u"cena", u"iznos"}),
                    Value::list(Value(hours), Value(member(line, u"cena").number()),
                                Value(member(line, u"iznos").number())));
}

void TZarKnetObr::casDel()
{
    if (m_dsCas->rowCount() == 0 || cursorText(*m_dsCas, u"t"_qs) != u"C")
        return;
    if (gui::ask(u"Obrisati promenu ["_qs + cursorText(*m_dsCas, u"id"_qs) + u"] "_qs +
                     cursorText(*m_dsCas, u"naziv"_qs) + u" ?"_qs,
                 QStringLiteral("Paznja"), this))
        m_dsCas->remove();
}

// The employee's month recalculated on the server in one transaction; only then the lists and
// totals follow.
void TZarKnetObr::casCfg()
{
    if (!hasEmployee())
        return;
    const QStringList service = keys() << own(u"Ugovor")
                                       << boundText(TType::from(m_ownParam)->get(u"ObracunDo"));
    const Result<void> done = writeTogether([&](Transaction &tx) -> Result<void> {
        const std::pair<const QString *, QStringList> steps[] = {{&sql::lineSums, keys()},
                                                                 {&sql::mealSum, keys(4)},
                                                                 {&sql::holidaySum, keys(4)},
                                                                 {&sql::pastService, service},
                                                                 {&sql::allowanceSum, keys()}};
        for (const auto &[statement, params] : steps)
            if (const auto r = tx.exec(*statement, params); !r)
                return r.error();
        return {};
    });
    if (!done) {
        showFailure(done.error());
        return;
    }
    totals(false, false);
}

void TZarKnetObr::dodAdd()
{
    if (!hasEmployee())
        return;
    modina2::TDialogEdit dlg(this);
    prepare(dlg, u"Dod.[UNOS]"_qs);
    addField(dlg, u"qryDod"_qs, Value(blanks(3)), lineOffer(sql::allowanceOffer),
             u"Vrsta promene"_qs);
    addField(dlg, u"numKol"_qs, Value(0.0), {}, u"Kolicina"_qs, u"999.99"_qs);
    addField(dlg, u"numCen"_qs, Value(0.0), {}, u"Cena"_qs, u"9,999.99"_qs);
    addField(dlg, u"numIzn"_qs, Value(0.0), {}, u"Iznos"_qs, u"999,999.99"_qs);
    if (!run(dlg, this))
        return;
    const Value data = dlg.getData();
    const Value kind = member(data, u"qryDod");
    if (chosenCode(kind).isNil())
        return;
    const TType &in = *TType::from(m_inpParam);
    m_dsDod->append(textList({u"klijent", u"godina", u"mesec", u"radnik", u"sifra", u"karnet", u"tip", u"vp",
                              u"kol", u"cena", u"iznos"}),
                    Value::list(Value(m_firm), in.get(u"Godina"), in.get(u"Mesec"), Value(own(u"Radnik")),
                                Value(rowText(kind, u"sifra")), Value(own(u"Karnet")), Value(rowText(kind, u"tip")),
                                Value(rowText(kind, u"vp")), Value(member(data, u"numKol").number()),
                                Value(member(data, u"numCen").number()), Value(member(data, u"numIzn").number())));
}

void TZarKnetObr::dodUpd()
{
    if (m_dsDod->rowCount() == 0 || cursorText(*m_dsDod, u"t"_qs) == u"S")
        return;
    modina2::TDialogEdit dlg(this);
    prepare(dlg, u"Dod.[ISPR] "_qs + cursorText(*m_dsDod, u"id"_qs) + u' ' + cursorText(*m_dsDod, u"naziv"_qs));
    addField(dlg, u"numKol"_qs, Value(m_dsDod->get(Value(u"kol"_qs)).number()), {}, u"Kolicina"_qs, u"999.99"_qs);
    addField(dlg, u"numCen"_qs, Value(m_dsDod->get(Value(u"cena"_qs)).number()), {}, u"Cena"_qs, u"9,999.99"_qs);
    addField(dlg, u"numIzn"_qs, Value(m_dsDod->get(Value(u"iznos"_qs)).number()), {}, u"Iznos"_qs,
             u"999,999.99"_qs);
    if (!run(dlg, this))
        return;
    const Value data = dlg.getData();
    m_dsDod->update(textList({u"kol", u"cena", u"iznos"}),
                    Value::list(Value(member(data, u"numKol").number()), Value(member(data, u"numCen").number()),
                                Value(member(data, u"numIzn").number())));
}

void TZarKnetObr::dodDel()
{
    if (m_dsDod->rowCount() == 0 || cursorText(*m_dsDod, u"t"_qs) == u"S")
        return;
    if (gui::ask(u"Obrisati promenu ["_qs + cursorText(*m_dsDod, u"id"_qs) + u"] "_qs +
                     cursorText(*m_dsDod, u"naziv"_qs) + u" ?"_qs,
                 QStringLiteral("Paznja"), this))
        m_dsDod->remove();
}

void TZarKnetObr::dodCfg()
{
    if (!hasEmployee())
        return;
    if (shownQuery(nullptr, sql::allowanceSum, keys()))
        totals(true, false);
}

} // namespace zpv::zarade
