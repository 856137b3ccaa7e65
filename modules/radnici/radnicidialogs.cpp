#include "modules/radnici/radnicidialogs.h"

#include "db/shownquery.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui2/tdialogedit.h"
#include "modules/radnici/radnicirules.h"
#include "modules/radnici/radnicisql.h"
#include "modules/sifarnik/accountdialog.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/recordeditor.h"
#include "modules/sifarnik/recordform.h"
#include "platform/codeblock.h"
#include "platform/dyn.h"
#include "platform/dyntable.h"

#include <QDate>
#include <QWidget>

namespace zpv::radnici {

using namespace sifarnik;

namespace {

QString keyText(const Value &v)
{
    return v.isNumber() ? formatNumber(v.number()) : v.text();
}

} // namespace

QString accountControlNumber(const QString &bank, const QString &account)
{
    return controlNumber(bank, account);
}

Value accountDialog(std::span<const Value> args)
{
    const QString employee = keyText(arg(args, 3));
    const std::optional<EditMode> m = editCall(arg(args, 2), arg(args, 4));
    if (!m)
        return {};
    QWidget *parent = parentOrDesktop(arg(args, 0));
    QWidget *owner = widgetOf(arg(args, 1));

    RecordSpec spec;
    spec.titleLead = u"Tekuci racun:["_qs;
    const auto leaveBank = [](modina2::TDialogEdit &d) {
        d.setData(Value(u"strRnBanka"_qs), chosenCode(d.valueOf(d.idByItem(Value(u"qryBan"_qs)))));
    };
    const auto leaveAccount = [](modina2::TDialogEdit &d) {
        const QString bank = d.valueOf(d.idByItem(Value(u"strRnBanka"_qs))).text();
        const QString account = d.valueOf(d.idByItem(Value(u"strRnRacun"_qs))).text();
        d.setData(Value(u"strRnKb"_qs), controlNumber(bank, account));
    };
    const auto text = [](const QString &name, const QString &caption, int width,
                         const QString &column, const QString &result) {
        EditField f = textField(name, caption, width, u"@N"_qs);
        f.column = column;
        f.result = result;
        return f;
    };
    EditField csd = textField(u"qryCsd"_qs, u"Valuta"_qs, 3);
    csd.insertValue = u"RSD"_qs;
    csd.source = newQuery({sql::currencies});
    csd.result = u"Csd"_qs;
    EditField ban = textField(u"qryBan"_qs, u"Banka"_qs, 3);
    ban.source = newQuery({sql::banks});
    ban.column = u"banka"_qs;
    ban.result = u"Banka"_qs;
    ban.onLeave = leaveBank;
    EditField racun = text(u"strRnRacun"_qs, u"Tr.Racun"_qs, 13, u"rn_racun"_qs, u"Rn_Racun"_qs);
    racun.onLeave = leaveAccount;
    EditField dkonto = text(u"strDKonto"_qs, u"Dug konto"_qs, 5, u"dkonto"_qs, u"dKonto"_qs);
    dkonto.insertValue = u"45000"_qs;
    EditField aktivan;
    aktivan.name = u"logAktivan"_qs;
    aktivan.caption = u"Podrazumevan"_qs;
    aktivan.insertValue = true;
    aktivan.column = u"aktivan"_qs;
    aktivan.result = u"Aktivan"_qs;
    EditField status = aktivan;
    status.name = u"logStatus"_qs;
    status.caption = u"Status"_qs;
    status.column = u"status"_qs;
    status.result = u"Status"_qs;
    spec.fields = {csd,
                   ban,
                   text(u"strRnBanka"_qs, u"Tr.Banka"_qs, 3, u"rn_banka"_qs, u"Rn_Banka"_qs),
                   racun,
                   text(u"strRnKb"_qs, u"Tr.Kb"_qs, 2, u"rn_kb"_qs, u"Rn_Kb"_qs),
                   dkonto,
                   text(u"strPKonto"_qs, u"Pot konto"_qs, 5, u"pkonto"_qs, u"pKonto"_qs),
                   aktivan,
                   status};
    spec.check = controlNumberRefusal;

    return editRecord(spec, *m, sql::accountRow,
                      {ownerCode(currentFirm(), employee), keyText(arg(args, 4))}, parent, owner);
}

Value employeeDialog(std::span<const Value> args)
{
    const std::optional<EditMode> m = editCall(arg(args, 2), arg(args, 3));
    if (!m)
        return {};
    const bool insert = *m == EditMode::Insert;
    const QString firm = currentFirm();
    const Value row =
        insert ? Value() : firstRow(sql::employeeByCode, {firm, keyText(arg(args, 3))});
    RecordForm f(arg(args, 0), arg(args, 1), QString(), insert);
    f.dialog()->setTitle(insert ? u"Radnici:[UNOS]"_qs : u"Radnici:[ISPRAVKA]"_qs);
    const QDate today = QDate::currentDate();
    const auto text = [&](const char *column, int width) {
        return Value(fitted(insert ? QString() : rowText(row, QString::fromLatin1(column)), width));
    };
    // A stored code its list does not hold, or none at all, leaves the list without a choice.
    const auto code = [&](const char *column, const QString &fresh) {
        if (insert)
            return Value(fresh);
        const Value v = member(row, QString::fromLatin1(column));
        return v.isNil() ? Value(QString()) : v;
    };
    const auto date = [&](const char *column) {
        if (insert)
            return Value(today);
        const Value v = member(row, QString::fromLatin1(column));
        return v.isDate() ? v : Value::emptyDate();
    };
    // The identity number is checked on the server when the field is left; a number it refuses
    // shows in the invalid colours and does not stop the user.
    const Value jmbgValid = makeBlock([](std::span<const Value> a) {
        const Value v = a.empty() ? Value() : callMethod(a[0], u"GetData", {});
        const auto r = shownQuery(nullptr, sql::jmbgCheck, {v.text()});
        return Value(r && r.value() && r.value()->rows() == 1 && r.value()->cell(0, 0).logical());
    });
    const Value pol = Value::array({Value::list(u"M - Muski"_qs, u"M"_qs), Value::list(u"Z - Zenski"_qs, u"Z"_qs)});
    f.add(u"qryOj"_qs, code("oj", blanks(3)), newQuery(sql::units, {{"Klijent", Value(firm)}}), u"Oj"_qs);
    f.add(u"strIme"_qs, text("ime", 20), {}, u"Ime"_qs);
    f.add(u"strPrezime"_qs, text("prezime", 40), {}, u"Prezime"_qs);
    f.add(u"arrPol"_qs, code("pol", u"M"_qs), pol, u"Pol"_qs);
    f.dialog()->addCtrl(std::array<Value, 8>{Value(u"strJmbg"_qs), text("jmbg", 13), Value(),
                                             Value(u"Jmbg"_qs), Value(), Value(), Value(u"@N"_qs),
                                             jmbgValid});
    f.add(u"datRodjen"_qs, date("rodjen"), {}, u"Rodjen"_qs);
    f.add(u"strRoditelj"_qs, text("roditelj", 20), {}, u"Roditelj"_qs);
    f.add(u"strLkBroj"_qs, text("lik_broj", 10), {}, u"Lk.Broj"_qs);
    f.add(u"datLkIzdata"_qs, date("lik_izdata"), {}, u"Lk.Izdata"_qs);
    f.add(u"datLkVaziDo"_qs, date("lik_vazido"), {}, u"Lk.VaziDo"_qs);
    f.add(u"strLkIzdao"_qs, text("lik_izdao", 20), {}, u"Lk.Izdao"_qs);
    f.add(u"qryNacDrzava"_qs, code("nac_drzavljanin", u"688"_qs), newQuery({sql::states}), u"Drzavljanin"_qs);
    f.add(u"qryNacNacia"_qs, code("nac_nacia", u"068"_qs), newQuery({sql::nationalitiesPlain}), u"Nacionalnost"_qs);
    f.add(u"qryNacJezik"_qs, code("nac_jezik", u"068"_qs), newQuery({sql::languagesPlain}), u"Jezik"_qs);
    f.add(u"qryNacIspovest"_qs, code("nac_ispovest", u"11"_qs), newQuery({sql::religionsPlain}), u"Ispovest"_qs);
    f.add(u"qryPreMesto"_qs, code("pre_mesto", blanks(6)), newQuery(sql::places), u"Preb.Mesto"_qs);
    f.add(u"strPreUlica"_qs, text("pre_ulica", 40), {}, u"Preb.Ulica"_qs);
    f.add(u"strPreBroj"_qs, text("pre_broj", 10), {}, u"Preb.Broj"_qs);
    f.add(u"strPreStan"_qs, text("pre_stan", 10), {}, u"Preb.Stan"_qs);
    f.add(u"strKonTel"_qs, text("kon_telefon", 20), {}, u"Kont.Telefon"_qs);
    f.add(u"strKonMail"_qs, text("kon_mail", 50), {}, u"Kont.e-Mail"_qs);
    f.add(u"logStatus"_qs, insert ? Value(true) : Value(member(row, u"status").logical()), {}, u"Status"_qs);
    // A sex left unchosen (a stored value other than M or Z) has no value to return: the
    // dialog asks for it.
    if (!f.run({u"arrPol"_qs}))
        return {};
    const Value place = f.value(u"qryPreMesto"_qs);
    return makeRecord({{u"Oj"_qs, f.choice(u"qryOj"_qs)},
                       {u"Ime"_qs, f.value(u"strIme"_qs)},
                       {u"Prezime"_qs, f.value(u"strPrezime"_qs)},
                       {u"Pol"_qs, f.choice(u"arrPol"_qs)},
                       {u"Jmbg"_qs, f.value(u"strJmbg"_qs)},
                       {u"Rodjen"_qs, f.value(u"datRodjen"_qs)},
                       {u"Roditelj"_qs, f.value(u"strRoditelj"_qs)},
                       {u"LIK_Broj"_qs, f.value(u"strLkBroj"_qs)},
                       {u"LIK_Izdata"_qs, f.value(u"datLkIzdata"_qs)},
                       {u"LIK_VaziDo"_qs, f.value(u"datLkVaziDo"_qs)},
                       {u"LIK_Izdao"_qs, f.value(u"strLkIzdao"_qs)},
                       {u"NAC_Drzavljanin"_qs, f.choice(u"qryNacDrzava"_qs)},
                       {u"NAC_Nacia"_qs, f.choice(u"qryNacNacia"_qs)},
                       {u"NAC_Jezik"_qs, f.choice(u"qryNacJezik"_qs)},
                       {u"NAC_Ispovest"_qs, f.choice(u"qryNacIspovest"_qs)},
                       {u"PRE_Drzava"_qs, member(place, u"drzava")},
                       {u"PRE_Opstina"_qs, member(place, u"opstina")},
                       {u"PRE_Mesto"_qs, member(place, u"sifra")},
                       {u"PRE_Ulica"_qs, f.value(u"strPreUlica"_qs)},
                       {u"PRE_Broj"_qs, f.value(u"strPreBroj"_qs)},
                       {u"PRE_Stan"_qs, f.value(u"strPreStan"_qs)},
                       {u"KON_Telefon"_qs, f.value(u"strKonTel"_qs)},
                       {u"KON_Mail"_qs, f.value(u"strKonMail"_qs)},
                       {u"Status"_qs, f.value(u"logStatus"_qs)}});
}

} // namespace zpv::radnici
