#include "modules/sifarnik/accountdialog.h"

#include "modules/sifarnik/recordeditor.h"

#include "db/shownquery.h"
#include "gui/arkon/tquery.h"
#include "gui2/lookupdb.h"
#include "gui2/tdialogedit.h"

namespace zpv::sifarnik {

namespace {

const QString kCurrencies = QStringLiteral(
    "select sifra||' '||naziv as naziv, sifra from valute where status=true order by sifra;");
const QString kBanks =
    QStringLiteral("select sifra||' '||naziv as naziv, sifra from banke order by sifra;");

Value queryObject(const QString &text)
{
    Value q = TQuery::newObject();
    TQuery::from(q)->setQuery(text);
    return q;
}

} // namespace

QString controlNumberInput(const QString &bank, const QString &account)
{
    return bank.trimmed().leftJustified(3, QLatin1Char(' '), true) +
           account.trimmed().rightJustified(13, QLatin1Char('0'), true);
}

QString controlNumber(const QString &bank, const QString &account)
{
    const Result<Value> kb =
        shownValue(nullptr, QStringLiteral("select modul97($1::text)::char(2) as kb"),
                   {controlNumberInput(bank, account)});
    return kb ? kb.value().text().trimmed() : QString();
}

QString accountNumberRefusal(const QString &bank, const QString &account, const QString &kb)
{
    if (bank.trimmed().isEmpty() && account.trimmed().isEmpty())
        return {};
    const QString typed = kb.trimmed();
    const QString expected = controlNumber(bank, account);
    if (typed == expected && !expected.isEmpty())
        return {};
    return QStringLiteral("Neispravan kontrolni broj računa %1-%2-%3 (treba %4).")
        .arg(bank.trimmed(), account.trimmed(), typed,
             expected.isEmpty() ? QStringLiteral("??") : expected);
}

void chooseBankOfNumber(modina2::TDialogEdit &dlg)
{
    const QString part =
        dlg.valueOf(dlg.idByItem(Value(QStringLiteral("strRnBanka")))).toDisplayString().trimmed();
    if (part.size() != 3)
        return;
    const Result<Value> bank =
        shownValue(nullptr, QStringLiteral("select sifra from banke where sifra=$1"), {part});
    if (bank && !bank.value().text().trimmed().isEmpty())
        dlg.setData(Value(QStringLiteral("qryBan")), bank.value());
}

QString controlNumberRefusal(const Value &record)
{
    return accountNumberRefusal(member(record, u"Rn_Banka").text(), member(record, u"Rn_Racun").text(),
                                member(record, u"Rn_Kb").text());
}

Value editAccount(const QString &ownerKind, QWidget *parent, QWidget *owner, const Value &mode,
                  const Value &ownerId, const Value &sifra)
{
    const std::optional<EditMode> m = editCall(mode, sifra);
    if (!m)
        return {};

    RecordSpec spec;
    spec.titleLead = QStringLiteral("Tekuci racun:[");
    spec.coloured = false;
    const auto leaveBank = [](modina2::TDialogEdit &d) {
        d.setData(Value(QStringLiteral("strRnBanka")),
                  chosenCode(d.valueOf(d.idByItem(Value(QStringLiteral("qryBan"))))));
    };
    const auto leaveAccount = [](modina2::TDialogEdit &d) {
        const QString bank = d.valueOf(d.idByItem(Value(QStringLiteral("strRnBanka")))).text();
        const QString account = d.valueOf(d.idByItem(Value(QStringLiteral("strRnRacun")))).text();
        d.setData(Value(QStringLiteral("strRnKb")), controlNumber(bank, account));
    };
    EditField csd = textField(u"qryCsd"_qs, u"Valuta"_qs, 3);
    csd.insertValue = u"RSD"_qs;
    csd.source = queryObject(kCurrencies);
    EditField ban = textField(u"qryBan"_qs, u"Banka"_qs, 3);
    ban.source = queryObject(kBanks);
    ban.column = u"banka"_qs;
    ban.result = u"Banka"_qs;
    ban.onLeave = leaveBank;
    EditField racun = textField(u"strRnRacun"_qs, u"Tr.Racun"_qs, 13, u"@N"_qs);
    racun.onLeave = leaveAccount;
    spec.fields = {csd,
                   ban,
                   textField(u"strRnBanka"_qs, u"Tr.Banka"_qs, 3, u"@N"_qs),
                   racun,
                   textField(u"strRnKb"_qs, u"Tr.Kb"_qs, 2, u"@N"_qs),
                   textField(u"strDKonto"_qs, u"Dug konto"_qs, 5, u"@N"_qs),
                   textField(u"strPKonto"_qs, u"Pot konto"_qs, 5, u"@N"_qs)};
    // textField names the columns after the fields; these differ.
    spec.fields[2].column = u"rn_banka"_qs;
    spec.fields[2].result = u"Rn_Banka"_qs;
    spec.fields[3].column = u"rn_racun"_qs;
    spec.fields[3].result = u"Rn_Racun"_qs;
    spec.fields[4].column = u"rn_kb"_qs;
    spec.fields[4].result = u"Rn_Kb"_qs;
    spec.check = controlNumberRefusal;

    return editRecord(
        spec, *m, u"select * from tekuci where entitet=$1 and id=$2 and sifra=$3 and tip='0'"_qs,
        {ownerKind, ownerId.text(), sifra.text()}, parent, owner);
}

} // namespace zpv::sifarnik
