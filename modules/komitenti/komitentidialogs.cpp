#include "modules/komitenti/komitentidialogs.h"

#include "db/shownquery.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui2/tdialogedit.h"
#include "modules/komitenti/komitentirules.h"
#include "modules/komitenti/komitentisql.h"
#include "modules/sifarnik/accountdialog.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/recordform.h"
#include "platform/codeblock.h"
#include "platform/dyntable.h"
#include "platform/sqltext.h"

#include <QApplication>
#include <QDate>

#include <memory>

namespace zpv::komitenti {

using namespace sifarnik;

namespace {

const Value kDigits(QStringLiteral("@N"));

// A key argument as text: "" for NIL, a number without decimals as its digits.
QString keyText(const Value &v)
{
    if (v.isNumber())
        return v.number() == 0 ? QString() : formatNumber(v.number());
    return v.text();
}

// A stored text padded or cut to the field's width; blanks for a new record.
Value textOf(bool insert, const Value &row, QStringView column, int width)
{
    return Value(insert ? blanks(width) : fitted(rowText(row, column), width));
}

// A list's code for a new record (none chosen) or as stored.
Value codeOf(bool insert, const Value &row, QStringView column)
{
    return Value(insert ? QString() : rowText(row, column));
}

Value numberOf(const Value &v)
{
    return v.isNumber() ? v : Value(0);
}

Value dateOf(const Value &v)
{
    return v.isDate() ? v : Value::emptyDate();
}

// "Status": on for a new record, as stored otherwise (a missing row leaves it off).
Value statusOf(bool insert, const Value &row)
{
    if (insert)
        return Value(true);
    const Value v = member(row, u"status");
    return v.isLogical() ? v : Value(false);
}

Dyn *fieldControl(modina2::TDialogEdit *dlg, const char *name)
{
    return dlg->controlDyn(dlg->idByItem(Value(name)));
}

// Re-reads a list field from its query and chooses `code` (none when no row has it).
void reloadList(modina2::TDialogEdit *dlg, const char *name, const QString &code)
{
    Value ignored;
    const Value args[] = {Value(code), Value(true)};
    fieldControl(dlg, name)->callMethod(u"SetData", args, ignored);
}

class Record
{
public:
    Record() : m_value(TType::newObject()) {}
    Record &set(QStringView name, const Value &v)
    {
        TType::from(m_value)->set(name, v);
        return *this;
    }
    Value value() const { return m_value; }

private:
    Value m_value;
};

// The address block of customers, delivery places and locations: place, street, house
// number, flat, postal number, postal district and postal address code, in that order.
class AddressBlock
{
public:
    AddressBlock(RecordForm &form, bool insert, const Value &row)
        : m_form(form), m_insert(insert), m_row(row)
    {
        if (!insert)
            m_stored = {rowText(row, u"mesto"), rowText(row, u"ulica"), rowText(row, u"ptt_broj")};
    }

    void add()
    {
        modina2::TDialogEdit *dlg = m_form.dialog();
        auto last = std::make_shared<QString>(m_stored.place);
        const StoredAddress stored = m_stored;
        const Value placeLeftBlock = makeBlock([dlg, last, stored](std::span<const Value>) {
            const Value chosen = dlg->valueOf(dlg->idByItem(Value("qryMesto")));
            const std::optional<PlaceProposal> p =
                placeLeft(member(chosen, u"sifra").text(), member(chosen, u"postbroj").text(),
                          *last, stored);
            if (!p)
                return Value();
            *last = p->place;
            fieldControl(dlg, "qryUlica")->setMember(u"Mesto", Value(p->place));
            reloadList(dlg, "qryUlica", p->street);
            reloadList(dlg, "qryPttBroj", p->postal);
            return Value();
        });
        m_form.add("qryMesto", codeOf(m_insert, m_row, u"mesto"), newQuery(sql::places), "Mesto", {},
                   placeLeftBlock);
        m_form.add("qryUlica", codeOf(m_insert, m_row, u"ulica"),
                   newQuery(sql::streets, {{"Mesto", Value(m_stored.place)}}), "Ulica");
        m_form.add("strBroj", textOf(m_insert, m_row, u"broj", 10), {}, "Broj");
        m_form.add("strStan", textOf(m_insert, m_row, u"stan", 10), {}, "Stan");
        m_form.add("qryPttBroj", codeOf(m_insert, m_row, u"ptt_broj"), newQuery(sql::postalNumbers),
                   "PTT:Broj");
        m_form.add("strPttReon", textOf(m_insert, m_row, u"ptt_reon", 3), {}, "PTT:Reon", kDigits);
        m_form.add("strPttPak", textOf(m_insert, m_row, u"ptt_pak", 6), {}, "PTT:Pak", kDigits);
    }

    // The record's address members; country and municipality come with the chosen place.
    void members(Record &r) const
    {
        const Value place = m_form.value("qryMesto");
        r.set(u"Drzava", member(place, u"drzava"))
            .set(u"Opstina", member(place, u"opstina"))
            .set(u"Mesto", m_form.choice("qryMesto"))
            .set(u"Ulica", m_form.choice("qryUlica"))
            .set(u"Broj", m_form.value("strBroj"))
            .set(u"Stan", m_form.value("strStan"))
            .set(u"Ptt_Broj", m_form.choice("qryPttBroj"))
            .set(u"Ptt_Reon", m_form.value("strPttReon"))
            .set(u"Ptt_Pak", m_form.value("strPttPak"));
    }

private:
    RecordForm &m_form;
    bool m_insert;
    Value m_row;
    StoredAddress m_stored;
};

QString blankRefusal(const RecordForm &f, const char *field, const QString &text)
{
    return f.current(QString::fromLatin1(field)).text().trimmed().isEmpty() ? text : QString();
}

} // namespace

QString accountOwner(const QString &firm, const QString &customer)
{
    return firm.trimmed() + u':' + customer.trimmed();
}

Value customerDialog(std::span<const Value> args)
{
    const QString mode = arg(args, 2).text();
    const QString code = keyText(arg(args, 3));
    const QString firm = currentFirm();
    if (!modeAccepted(mode, code))
        return {};
    const bool insert = mode == u"I";
    RecordForm f(arg(args, 0), arg(args, 1), QString(), insert);
    // This dialog keeps the window's own colour and names its mode in capitals.
    modina2::TDialogEdit *dlg = f.dialog();
    dlg->setTitle(insert ? QStringLiteral("Komitenti:[UNOS]") : QStringLiteral("Komitenti:[ISPRAVKA]"));
    dlg->setAutoFillBackground(false);
    dlg->setPalette(QApplication::palette(dlg));
    const Value row = firstRow(sql::customerRow, {firm, code});
    AddressBlock address(f, insert, row);
    f.add("qryTip", codeOf(insert, row, u"tip"), newQuery(sql::types, {{"Klijent", Value(firm)}}), "Tip");
    f.add("strPib", textOf(insert, row, u"pib", 13), {}, "Pib", kDigits);
    f.add("strNaziv", textOf(insert, row, u"naziv", 60), {}, "Naziv");
    address.add();
    f.add("strTelefon", textOf(insert, row, u"telefon", 20), {}, "Telefon");
    f.add("strFax", textOf(insert, row, u"fax", 20), {}, "Fax");
    f.add("strEMail", textOf(insert, row, u"email", 50), {}, "E-Mail");
    f.add("strInfo", textOf(insert, row, u"info", 60), {}, "Info");
    f.add("logStatus", statusOf(insert, row), {}, "Status");
    f.add("strStari", textOf(insert, row, u"starikod", 12), {}, "Stara sifra");
    f.create();
    // A stored customer's type decides his receivable account and services: fixed here.
    if (!insert)
        callMethod(dlg->item(Value("qryTip")), u"Disable", {});
    // A new customer needs his type (it cannot be set later here) and a name.
    const QStringList required = insert ? QStringList{"qryTip"} : QStringList{};
    const auto refusal = [](const RecordForm &form) {
        return blankRefusal(form, "strNaziv", QStringLiteral("Unesite naziv komitenta."));
    };
    if (!f.run(required, {}, refusal))
        return {};
    Record r;
    r.set(u"Tip", f.choice("qryTip")).set(u"Pib", f.value("strPib")).set(u"Naziv", f.value("strNaziv"));
    address.members(r);
    r.set(u"Telefon", f.value("strTelefon"))
        .set(u"Fax", f.value("strFax"))
        .set(u"eMail", f.value("strEMail"))
        .set(u"Info", f.value("strInfo"))
        .set(u"Status", f.value("logStatus"));
    return r.value();
}

Value accountDialog(std::span<const Value> args)
{
    const QString mode = arg(args, 2).text();
    const QString customer = keyText(arg(args, 3));
    const QString code = keyText(arg(args, 4));
    const QString firm = currentFirm();
    if (!modeAccepted(mode, code))
        return {};
    const Result<Value> proposed = shownValue(nullptr, sql::defaultCreditAccount, {firm, customer});
    const QString credit = proposed ? proposed.value().text() : QString();
    const bool insert = mode == u"I";
    RecordForm f(arg(args, 0), arg(args, 1), QStringLiteral("Tekuci racun - "), insert);
    const Value row = firstRow(sql::accountRow, {accountOwner(firm, customer), code});
    modina2::TDialogEdit *dlg = f.dialog();
    auto fieldValue = [dlg](const char *name) { return dlg->valueOf(dlg->idByItem(Value(name))); };
    auto setField = [dlg](const char *name, const Value &v) {
        callMethod(dlg->item(Value(name)), u"SetData", std::array{v});
    };
    // Leaving the bank puts its code into the bank part of the number.
    const Value bankLeft = makeBlock([=](std::span<const Value>) {
        setField("strRnBanka", Value(member(fieldValue("qryBan"), u"sifra").text()));
        return Value();
    });
    // Leaving the account part asks the server for the control digits.
    const Value accountLeft = makeBlock([=](std::span<const Value>) {
        setField("strRnKb", Value(controlNumber(fieldValue("strRnBanka").text(),
                                                fieldValue("strRnRacun").text())));
        return Value();
    });
    auto text = [&](QStringView column, const QString &fresh) {
        return Value(insert ? fresh : rowText(row, column));
    };
    f.add("qryCsd", text(u"csd", QStringLiteral("RSD")), newQuery(sql::currencies), "Valuta");
    f.add("qryBan", codeOf(insert, row, u"banka"), newQuery(sql::banks), "Banka", {}, bankLeft);
    f.add("strRnBanka", text(u"rn_banka", blanks(3)), {}, "Tr.Banka", kDigits);
    f.add("strRnRacun", text(u"rn_racun", blanks(13)), {}, "Tr.Racun", kDigits, accountLeft);
    f.add("strRnKb", text(u"rn_kb", blanks(2)), {}, "Tr.Kb", kDigits);
    f.add("strDKonto", text(u"dkonto", blanks(5)), {}, "Dug konto", kDigits);
    f.add("strPKonto", text(u"pkonto", fitted(credit, 5)), {}, "Pot konto", kDigits);
    // The proposed control number may be typed over; a number whose digits do not check is
    // refused, since no payment would reach it.
    const auto refusal = [](const RecordForm &form) {
        const QString racun = form.current("strRnRacun").text();
        if (racun.trimmed().isEmpty())
            return QStringLiteral("Unesite broj računa.");
        return accountNumberRefusal(form.current("strRnBanka").text(), racun,
                                    form.current("strRnKb").text());
    };
    if (!f.run({"qryCsd"}, {}, refusal))
        return {};
    Record r;
    r.set(u"Csd", f.choice("qryCsd"))
        .set(u"Banka", f.choice("qryBan"))
        .set(u"Rn_Banka", f.value("strRnBanka"))
        .set(u"Rn_Racun", f.value("strRnRacun"))
        .set(u"Rn_Kb", f.value("strRnKb"))
        .set(u"dKonto", f.value("strDKonto"))
        .set(u"pKonto", f.value("strPKonto"));
    return r.value();
}

Value deliveryPlaceDialog(std::span<const Value> args)
{
    const QString mode = arg(args, 2).text();
    const QString customer = keyText(arg(args, 3));
    const QString code = keyText(arg(args, 4));
    const QString firm = currentFirm();
    if (!modeAccepted(mode, code))
        return {};
    const bool insert = mode == u"I";
    RecordForm f(arg(args, 0), arg(args, 1), QStringLiteral("Dostava racuna - "), insert);
    const Value row = firstRow(sql::deliveryPlaceRow, {firm, customer, code});
    AddressBlock address(f, insert, row);
    const Value kinds = Value::list(Value::list("P-Papirni oblik", "P"), Value::list("E-eMail", "E"));
    f.add("qryMbr", codeOf(insert, row, u"mbroj"), newQuery(sql::billingObjects, {{"Klijent", Value(firm)}}),
          "Mesto brojanja");
    address.add();
    f.add("arrDostava", insert ? Value("P") : Value(rowText(row, u"dostava")), kinds, "Dostava racuna");
    f.add("strEMail", textOf(insert, row, u"email", 50), {}, "E-Mail");
    f.add("strInfo", textOf(insert, row, u"info", 60), {}, "Info");
    f.add("logStatus", statusOf(insert, row), {}, "Status");
    f.create();
    // The object that bills a stored place is changed by moving its locations, not here.
    if (!insert)
        callMethod(f.dialog()->item(Value("qryMbr")), u"Disable", {});
    // No invoice without the object that issues it.
    if (!f.run({"qryMbr", "arrDostava"}))
        return {};
    Record r;
    r.set(u"mBroj", f.choice("qryMbr"));
    address.members(r);
    r.set(u"Dostava", f.choice("arrDostava"))
        .set(u"eMail", f.value("strEMail"))
        .set(u"Info", f.value("strInfo"))
        .set(u"Status", f.value("logStatus"));
    return r.value();
}

Value assignmentDialog(std::span<const Value> args)
{
    const QString mode = arg(args, 2).text();
    const QString customer = keyText(arg(args, 3));
    const QString place = keyText(arg(args, 4));
    const Value places = newQuery(sql::deliveryPlaces, {{"Klijent", Value(currentFirm())},
                                                        {"Komitent", Value(customer)}});
    if (!modeAccepted(mode, place))
        return {};
    const bool insert = mode == u"I";
    RecordForm f(arg(args, 0), arg(args, 1), QStringLiteral("Usluge - "), insert);
    f.add("qryFkt", insert ? Value(blanks(3)) : Value(place), places, "Dostava racuna");
    // A location without its delivery place would be billed by nobody.
    if (!f.run({"qryFkt"}))
        return {};
    const Value chosen = f.value("qryFkt");
    return Record().set(u"mFakt", member(chosen, u"sifra")).set(u"mBroj", member(chosen, u"mbroj")).value();
}

Value locationDialog(std::span<const Value> args)
{
    const QString mode = arg(args, 2).text();
    const QString customer = keyText(arg(args, 3));
    const QString code = keyText(arg(args, 4));
    const QString firm = currentFirm();
    if (!modeAccepted(mode, code))
        return {};
    const bool insert = mode == u"I";
    RecordForm f(arg(args, 0), arg(args, 1), QStringLiteral("Mesta vrsenja usluga - "), insert);
    const Value row = firstRow(sql::locationRow, {firm, customer, code});
    AddressBlock address(f, insert, row);
    const Value coordinate("99.999999");
    f.add("qryFkt", codeOf(insert, row, u"mfakt"),
          newQuery(sql::deliveryPlaces, {{"Klijent", Value(firm)}, {"Komitent", Value(customer)}}),
          "Mesto dostave racuna");
    f.add("strNaziv", textOf(insert, row, u"naziv", 60), {}, "Naziv");
    f.add("qryObelezje", codeOf(insert, row, u"obelezje"),
          newQuery(sql::designations, {{"Klijent", Value(firm)}}), "Obelezje");
    address.add();
    f.add("numGeoLati", insert ? Value(0) : numberOf(member(row, u"geo_lati")), {}, "Geo.Sirina", coordinate);
    f.add("numGeoLong", insert ? Value(0) : numberOf(member(row, u"geo_long")), {}, "Geo.Duzina", coordinate);
    f.add("strTelefon", textOf(insert, row, u"telefon", 20), {}, "Telefon");
    f.add("strMobilni", textOf(insert, row, u"mobilni", 20), {}, "Mobilni");
    f.add("strEMail", textOf(insert, row, u"email", 50), {}, "E-Mail");
    f.add("strInfo", textOf(insert, row, u"info", 60), {}, "Info");
    f.add("logStatus", statusOf(insert, row), {}, "Status");
    f.add("strStariKod", textOf(insert, row, u"starikod", 12), {}, "Stari kod");
    f.create();
    // A location moves to another delivery place through its own action, not here.
    if (!insert)
        callMethod(f.dialog()->item(Value("qryFkt")), u"Disable", {});
    if (!f.run({"qryFkt"}))
        return {};
    const Value delivery = f.value("qryFkt");
    Record r;
    r.set(u"mFakt", member(delivery, u"sifra"))
        .set(u"mBroj", member(delivery, u"mbroj"))
        .set(u"Naziv", f.value("strNaziv"))
        .set(u"Obelezje", f.choice("qryObelezje"));
    address.members(r);
    r.set(u"Telefon", f.value("strTelefon"))
        .set(u"Mobilni", f.value("strMobilni"))
        .set(u"eMail", f.value("strEMail"))
        .set(u"Geo_Lati", f.value("numGeoLati"))
        .set(u"Geo_Long", f.value("numGeoLong"))
        .set(u"Info", f.value("strInfo"))
        .set(u"Status", f.value("logStatus"));
    return r.value();
}

Value serviceDialog(std::span<const Value> args)
{
    const QString mode = arg(args, 2).text();
    const QString customer = keyText(arg(args, 3));
    const QString location = keyText(arg(args, 4));
    const QString catalogue = keyText(arg(args, 5));
    const QString line = keyText(arg(args, 6));
    const QString firm = currentFirm();
    const Result<Value> read = shownValue(nullptr, sql::customerType, {firm, customer});
    const QString type = read ? read.value().text() : QString();
    const Value items = newQuery(sql::items, {{"Maska", Value(catalogue)}, {"Tip", Value(type)}});
    if (!modeAccepted(mode, line))
        return {};
    const bool insert = mode == u"I";
    RecordForm f(arg(args, 0), arg(args, 1), QStringLiteral("Usluge - "), insert);
    // A new line has no number to read by (the column is a number, '' is no value for it).
    const Value row =
        insert ? Value() : firstRow(sql::serviceRow, {firm, customer, location, line});
    f.add("qryArt", insert ? Value(blanks(6)) : Value(rowText(row, u"sifra")), items, "Artikal");
    f.add("numKol", insert ? Value(1) : numberOf(member(row, u"kol")), {}, "Kolicina", Value("999,999"));
    f.add("datPeriodOd", insert ? Value(QDate::currentDate()) : dateOf(member(row, u"period_od")), {},
          "Period od");
    f.add("datPeriodDo", insert ? Value::emptyDate() : dateOf(member(row, u"period_do")), {}, "Period do");
    f.add("strInfo", textOf(insert, row, u"info", 60), {}, "Info");
    // A service line without its item bills nothing.
    if (!f.run({"qryArt"}))
        return {};
    return Record()
        .set(u"Sifra", f.choice("qryArt"))
        .set(u"Kol", f.value("numKol"))
        .set(u"Period_Od", f.value("datPeriodOd"))
        .set(u"Period_Do", f.value("datPeriodDo"))
        .set(u"Info", f.value("strInfo"))
        .value();
}

} // namespace zpv::komitenti
