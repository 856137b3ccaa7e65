#include "modules/partneri/partneridialogs.h"

#include "db/shownquery.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui2/tdialogedit.h"
#include "modules/partneri/partnerirules.h"
#include "modules/partneri/partnerisql.h"
#include "modules/sifarnik/accountdialog.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/contactdialog.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/partycheck.h"
#include "modules/sifarnik/recordform.h"
#include "platform/codeblock.h"
#include "platform/dyntable.h"

#include <QDate>

namespace zpv::partneri {

using namespace sifarnik;

namespace {

// A key argument as text: "" for NIL, a number without decimals as its digits.
QString keyText(const Value &v)
{
    if (v.isNumber())
        return v.number() == 0 ? QString() : formatNumber(v.number());
    return v.text();
}

Value numberOr(const Value &v, double fallback)
{
    return v.isNumber() ? v : Value(fallback);
}

Value logicalOr(const Value &v, bool fallback)
{
    return v.isLogical() ? v : Value(fallback);
}

// "Status": on for a new row and for a stored row without one.
void addStatus(RecordForm &f, bool insert, const Value &row)
{
    f.add("logStatus", insert ? Value(true) : logicalOr(member(row, u"status"), true), {}, "Status");
}

Value dateOr(const Value &v)
{
    return v.isDate() ? v : Value::emptyDate();
}

// The partner kinds of the installation, else the built-in ones.
Value partnerKinds()
{
    ValueList kinds;
    if (hasKindTable()) {
        const Result<ResultPtr> r = shownQuery(nullptr, sql::kindsForDialog);
        for (int row = 1; r && row <= r.value()->rows(); ++row)
            kinds.push_back(Value::list(r.value()->fieldGet(Value("naziv"), row),
                                        r.value()->fieldGet(Value("sifra"), row)));
    }
    if (kinds.empty()) {
        kinds = {Value::list("P - Pravno lice / Preduzetnik", "P"),
                 Value::list("F - Fizicko lice", "F"),
                 Value::list("R - Poljoprivredni proizvodjac", "R")};
    }
    return Value::array(std::move(kinds));
}

} // namespace

bool hasKindTable()
{
    const Result<Value> table = shownValue(nullptr, sql::kindTableExists);
    return table && !table.value().isEmpty();
}

Value partnerDialog(std::span<const Value> args)
{
    const QString mode = arg(args, 2).text();
    const QString code = keyText(arg(args, 3));
    const Value municipalities = newQuery({sql::municipalities});
    const Value kinds = partnerKinds();
    if (!modeAccepted(mode, code))
        return {};
    const bool insert = mode == u"I";
    RecordForm f(arg(args, 0), arg(args, 1), QStringLiteral("Partneri - "), insert);
    const Value row = insert ? Value() : firstRow(sql::partnerRow, {code});
    auto text = [&](const char *column, int length) {
        return Value(insert ? blanks(length) : fitted(rowText(row, QString::fromLatin1(column)), length));
    };
    auto code3 = [&](const char *column, const char *fresh) {
        return Value(insert ? QString::fromLatin1(fresh) : rowText(row, QString::fromLatin1(column)));
    };
    const Value digits("@N");
    const Value zones = Value::list(Value::list("0-Srbija", "0"), Value::list("1-Ap Vojvodina", "1"),
                                    Value::list("2-Ap Kosovo i Metohija", "2"),
                                    Value::list("3-Inostranstvo", "3"));
    const Value payers = Value::list(Value::list("Da", "D"), Value::list("Ne", "N"));
    f.add("strNaziv", text("naziv", 20), {}, "Naziv");
    f.add("strDugiNaziv", text("duginaziv", 80), {}, "Dugi naziv");
    f.add("strVlasnik", text("vlasnik", 30), {}, "Vlasnik");
    f.add("strZemlja", text("zemlja", 30), {}, "Zemlja");
    f.add("qryOpstina", code3("opstina", ""), municipalities, "Opstina");
    f.add("strMesto", text("mesto", 20), {}, "Mesto");
    f.add("strPttBroj", text("pttbroj", 10), {}, "Ptt broj");
    f.add("strAdresa", text("adresa", 30), {}, "Adresa");
    f.add("strMb", text("mb", 10), {}, "Maticni broj", digits);
    f.add("strRb", text("rb", 20), {}, "Registarski broj", digits);
    f.add("strSd", text("sd", 5), {}, "Sifra delatnosti", digits);
    f.add("strPib", text("pib", 13), {}, "Pib", digits);
    f.add("arrPdv_Zona", code3("pdv_zona", "0"), zones, "Pdv Zona");
    f.add("arrPdv_Obv", code3("pdv_obv", "D"), payers, "Pdv Obveznik");
    f.add("strTel", text("tel", 20), {}, "Telefon");
    f.add("strFax", text("fax", 20), {}, "Fax");
    f.add("strMail", text("mail", 50), {}, "E-Mail");
    f.add("strWeb", text("web", 50), {}, "Web");
    f.add("arrTip", code3("tip", "P"), kinds, "Tip");
    addStatus(f, insert, row);
    const QString storedPib = insert ? QString() : rowText(row, u"pib");
    const QString storedMb = insert ? QString() : rowText(row, u"mb");
    const auto refusal = [insert, storedPib, storedMb](const RecordForm &form) {
        return partyRefusal({form.current(QStringLiteral("strNaziv")).text(),
                             form.current(QStringLiteral("strPib")).text(),
                             form.current(QStringLiteral("strMb")).text(),
                             form.currentChoice(QStringLiteral("arrTip")).text(),
                             form.currentChoice(QStringLiteral("arrPdv_Zona")).text(), !insert,
                             storedPib, storedMb},
                            QStringLiteral("partnera"));
    };
    if (!f.run({"arrPdv_Zona", "arrPdv_Obv", "arrTip"}, {}, refusal))
        return {};
    return makeRecord({{"Naziv", f.value("strNaziv")},
                       {"DugiNaziv", f.value("strDugiNaziv")},
                       {"Vlasnik", f.value("strVlasnik")},
                       {"Zemlja", f.value("strZemlja")},
                       {"PttBroj", f.value("strPttBroj")},
                       {"Opstina", f.choice("qryOpstina")},
                       {"Mesto", f.value("strMesto")},
                       {"Adresa", f.value("strAdresa")},
                       {"Mb", f.value("strMb")},
                       {"Rb", f.value("strRb")},
                       {"Sd", f.value("strSd")},
                       {"Pib", f.value("strPib")},
                       {"Pdv_Zona", f.choice("arrPdv_Zona")},
                       {"Pdv_Obv", f.choice("arrPdv_Obv")},
                       {"Tel", f.value("strTel")},
                       {"Fax", f.value("strFax")},
                       {"Mail", f.value("strMail")},
                       {"Web", f.value("strWeb")},
                       {"Tip", f.choice("arrTip")},
                       {"Status", f.value("logStatus")}});
}

Value producerDialog(std::span<const Value> args)
{
    const QString mode = arg(args, 2).text();
    const QString code = keyText(arg(args, 3));
    const Value buyers = newQuery(sql::purchasePoints);
    if (mode != u"U" || code.isEmpty())
        return {};
    RecordForm f(arg(args, 0), arg(args, 1), QStringLiteral("Proizvodjac - "), false);
    const Value row = firstRow(sql::partnerRow, {code});
    const QString buyer = rowText(row, u"pp_otkupljivac").trimmed();
    f.add("strGazdinstvo", fitted(rowText(row, u"pp_gazdinstvo"), 15), {}, "Broj gazdinstva");
    f.add("strResenje", fitted(rowText(row, u"pp_resenje"), 15), {}, "Broj resenja");
    f.add("datResenje", dateOr(member(row, u"pp_datum")), {}, "Datum resenja");
    f.add("numBrojKrava", numberOr(member(row, u"pp_brkrava"), 0), {}, "Broj krava", Value("999"));
    // The list's codes are char(5): the extra row's "-1" comes back padded.
    f.add("qryOtkupljivac", fitted(buyer.isEmpty() ? QStringLiteral("-1") : buyer, 5), buyers,
          "Otkupljivac");
    if (!f.run())
        return {};
    const Value chosen = f.choice("qryOtkupljivac");
    return makeRecord({{"pp_gazdinstvo", f.value("strGazdinstvo")},
                       {"pp_resenje", f.value("strResenje")},
                       {"pp_datum", f.value("datResenje")},
                       {"pp_brkrava", f.value("numBrojKrava")},
                       {"pp_otkupljivac", chosen.text().trimmed() == u"-1" ? Value() : chosen}});
}

Value contactDialog(std::span<const Value> args)
{
    return editContact(arg(args, 0), arg(args, 1), arg(args, 2).text(), QStringLiteral("P"),
                       keyText(arg(args, 3)), keyText(arg(args, 4)), QStringLiteral("Sluzba"));
}

Value accountDialog(std::span<const Value> args)
{
    const QString mode = arg(args, 2).text();
    const QString partner = keyText(arg(args, 3));
    const QString code = keyText(arg(args, 4));
    const Result<Value> debitRead = shownValue(nullptr, sql::defaultDebitAccount);
    const Result<Value> creditRead = shownValue(nullptr, sql::defaultCreditAccount);
    const QString debit = debitRead ? debitRead.value().text() : QString();
    const QString credit = creditRead ? creditRead.value().text() : QString();
    const Value currencies = newQuery({sql::currencies});
    const Value banks = newQuery({sql::banks});
    if (!modeAccepted(mode, code))
        return {};
    const bool insert = mode == u"I";
    RecordForm f(arg(args, 0), arg(args, 1), QStringLiteral("Tekuci racun - "), insert);
    const Value row = insert ? Value() : firstRow(sql::accountRow, {partner, code});
    auto initial = [&](const char *column, const QString &fresh) {
        return Value(insert ? fresh : rowText(row, QString::fromLatin1(column)));
    };
    modina2::TDialogEdit *dlg = f.dialog();
    auto fieldValue = [dlg](const char *name) { return dlg->valueOf(dlg->idByItem(Value(name))); };
    auto setField = [dlg](const char *name, const Value &v) {
        callMethod(dlg->item(Value(name)), u"SetData", std::array{v});
    };
    // Leaving the bank puts its code into the bank part of the number.
    const Value bankLeft = makeBlock([=](std::span<const Value>) {
        setField("strRnBanka", member(fieldValue("qryBan"), u"Sifra"));
        return Value();
    });
    // Leaving the bank part chooses the bank of its digits.
    const Value partLeft = makeBlock([dlg](std::span<const Value>) {
        chooseBankOfNumber(*dlg);
        return Value();
    });
    // Leaving the account part asks the server for the control digits.
    const Value accountLeft = makeBlock([=](std::span<const Value>) {
        setField("strRnKb", Value(controlNumber(fieldValue("strRnBanka").text(),
                                                fieldValue("strRnRacun").text())));
        return Value();
    });
    const Value digits("@N");
    f.add("qryCsd", initial("csd", "RSD"), currencies, "Valuta");
    // A stored account without its bank is shown with the bank its number names.
    const bool bankless = !insert && rowText(row, u"banka").trimmed().isEmpty();
    f.add("qryBan", bankless ? initial("rn_banka", blanks(3)) : initial("banka", blanks(3)), banks,
          "Banka", {}, bankLeft);
    f.add("strRnBanka", initial("rn_banka", blanks(3)), {}, "Tr.Banka", digits, partLeft);
    f.add("strRnRacun", initial("rn_racun", blanks(13)), {}, "Tr.Racun", digits, accountLeft);
    f.add("strRnKb", initial("rn_kb", blanks(2)), {}, "Tr.Kb", digits);
    f.add("strDKonto", initial("dkonto", debit), {}, "Dug konto", digits);
    f.add("strPKonto", initial("pkonto", credit), {}, "Pot konto", digits);
    // A number whose control digits do not check is refused: no payment would reach it.
    const auto refusal = [](const RecordForm &form) {
        return accountNumberRefusal(form.current(QStringLiteral("strRnBanka")).text(),
                                    form.current(QStringLiteral("strRnRacun")).text(),
                                    form.current(QStringLiteral("strRnKb")).text());
    };
    if (!f.run({}, {}, refusal))
        return {};
    return makeRecord({{"Csd", f.choice("qryCsd")},
                       {"Banka", f.choice("qryBan")},
                       {"Rn_Banka", f.value("strRnBanka")},
                       {"Rn_Racun", f.value("strRnRacun")},
                       {"Rn_Kb", f.value("strRnKb")},
                       {"dKonto", f.value("strDKonto")},
                       {"pKonto", f.value("strPKonto")}});
}

Value unitDialog(std::span<const Value> args)
{
    const QString mode = arg(args, 2).text();
    const QString partner = keyText(arg(args, 3));
    const QString code = keyText(arg(args, 4));
    if (!modeAccepted(mode, code))
        return {};
    const bool insert = mode == u"I";
    RecordForm f(arg(args, 0), arg(args, 1), QStringLiteral("O.J. - "), insert);
    const Value row = insert ? Value() : firstRow(sql::unitRow, {partner, code});
    f.add("strNaziv", insert ? blanks(30) : rowText(row, u"naziv"), {}, "Naziv");
    f.add("strAdresa", insert ? blanks(30) : rowText(row, u"adresa"), {}, "Adresa");
    f.add("strMesto", insert ? blanks(30) : rowText(row, u"mesto"), {}, "Mesto");
    addStatus(f, insert, row);
    if (!f.run())
        return {};
    return makeRecord({{"Naziv", f.value("strNaziv")},
                       {"Adresa", f.value("strAdresa")},
                       {"Mesto", f.value("strMesto")},
                       {"Status", f.value("logStatus")}});
}

Value conditionDialog(std::span<const Value> args)
{
    const QString mode = arg(args, 2).text();
    const QString partner = keyText(arg(args, 3));
    const QString kind = keyText(arg(args, 4));
    const QString object = keyText(arg(args, 5));
    const Value objects = newQuery(sql::conditionObjects,
                                  {{"Klijent", Value(currentFirm())}, {"Mode", Value(mode)},
                                   {"Sifra", Value(partner)}, {"Tip", Value(kind)},
                                   {"Id", Value(object)}});
    const Value payments = newQuery(sql::paymentMethods);
    if (!modeAccepted(mode, object))
        return {};
    const bool insert = mode == u"I";
    RecordForm f(arg(args, 0), arg(args, 1), QStringLiteral("POS Uslov prodaje - "), insert);
    const Value row =
        insert ? Value() : firstRow(sql::conditionRow, {currentFirm(), object, partner, kind});
    auto number = [&](QStringView column) {
        return insert ? Value(0) : numberOr(member(row, column), 0);
    };
    f.add("qryObj", insert ? Value("") : Value(rowText(row, u"objekat")), objects, "Objekat");
    f.add("qryPla", insert ? Value("") : Value(rowText(row, u"lmt_placanje")), payments, "Placanje");
    f.add("numUkupni", number(u"lmt_ukupni"), {}, "Max.Dug.Ukupni", Value("9,999,999.99"));
    f.add("numValuta", number(u"lmt_valuta"), {}, "Max.Dug.Valutni", Value("9,999,999.99"));
    f.add("numDana", number(u"lmt_dana"), {}, "Valuta (dana)", Value("999"));
    f.add("numRabat", number(u"lmt_rabat"), {}, "Rabat (%)", Value("99.99"));
    addStatus(f, insert, row);
    if (!f.run({"qryObj"}))
        return {};
    return makeRecord({{"Objekat", f.choice("qryObj")},
                       {"Lmt_Placanje", f.choice("qryPla")},
                       {"Lmt_Ukupni", f.value("numUkupni")},
                       {"Lmt_Valuta", f.value("numValuta")},
                       {"Lmt_Dana", f.value("numDana")},
                       {"Lmt_Rabat", f.value("numRabat")},
                       {"Status", f.value("logStatus")}});
}

Value serviceDialog(std::span<const Value> args)
{
    const QString mode = arg(args, 2).text();
    const QString partner = keyText(arg(args, 3));
    const QString catalogue = keyText(arg(args, 4));
    const QString object = keyText(arg(args, 5));
    const QString line = keyText(arg(args, 6));
    const Value items = newQuery(sql::serviceItems, {{"Maska", Value(catalogue)}});
    if (!modeAccepted(mode, line))
        return {};
    const bool insert = mode == u"I";
    RecordForm f(arg(args, 0), arg(args, 1), QStringLiteral("Usluge - "), insert);
    // A new line has no number to read by (the column is a number, '' is no value for it).
    const Value row =
        insert ? Value() : firstRow(sql::serviceRow, {currentFirm(), partner, object, line});
    f.add("qryArt", insert ? Value(blanks(6)) : Value(rowText(row, u"sifra")), items, "Artikal");
    f.add("numKol", insert ? Value(1) : numberOr(member(row, u"kol"), 0), {}, "Kolicina",
          Value("999,999.999"));
    f.add("datUslOd", insert ? Value(QDate::currentDate()) : dateOr(member(row, u"usluga_od")), {},
          "Usluga od");
    f.add("datUslDo", insert ? Value::emptyDate() : dateOr(member(row, u"usluga_do")), {}, "Usluga do");
    f.add("datOdjOd", insert ? Value::emptyDate() : dateOr(member(row, u"odjava_od")), {}, "Odjava od");
    f.add("datOdjDo", insert ? Value::emptyDate() : dateOr(member(row, u"odjava_do")), {}, "Odjava do");
    addStatus(f, insert, row);
    if (!f.run({"qryArt"}))
        return {};
    return makeRecord({{"Sifra", f.choice("qryArt")},
                       {"Kol", f.value("numKol")},
                       {"Usluga_Od", f.value("datUslOd")},
                       {"Usluga_Do", f.value("datUslDo")},
                       {"Odjava_Od", f.value("datOdjOd")},
                       {"Odjava_Do", f.value("datOdjDo")},
                       {"Status", f.value("logStatus")}});
}

} // namespace zpv::partneri
