#include "modules/klijenti/klijentidialogs.h"

#include "db/shownquery.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui2/tdialogedit.h"
#include "modules/klijenti/klijentirows.h"
#include "modules/klijenti/klijentirules.h"
#include "modules/sifarnik/accountdialog.h"
#include "modules/sifarnik/contactdialog.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/partycheck.h"
#include "modules/sifarnik/recordform.h"
#include "platform/dyntable.h"

namespace zpv::klijenti {

using namespace sifarnik;

namespace {

// The dialogs' statements: a row read once takes its values as $1, $2, ...; a list's source is a
// template whose $NAME places the list fills as literals each time it loads.
const QString kFirmRow = QStringLiteral(
    "select sifra, naziv, (naziv1||naziv2)::char(80) as duginaziv, vlasnik, opstina, mesto, "
    "adresa, mb, rb, sd, pib, pdv_obr, pdv_obv, pdv_broj, isplatilac, tel, fax, web, mail, "
    "status from klijenti where sifra=$1");
const QStringList kMunicipalities = {"select naziv||' '||spp as naziv, spp as sifra from adr_opstine "
    "where drzava='688' order by oem2ansi(naziv);"};
const QStringList kPayers = {"select sifra||' '||naziv as naziv, sifra as sifra "
    "from klijenti_isplatioc order by sifra;"};
const QStringList kUnitParents = {"select sifra||' '||naziv as naziv, sifra, tip from oj where entitet='I' and id=$KLIJENT",
    "and sifra not in (with recursive pod as (select sifra from oj where entitet='I' and id=$KLIJENT and sifra=$SIFRA",
    "union select o.sifra from oj o join pod p on o.nadredjena=p.sifra where o.entitet='I' and o.id=$KLIJENT)",
    "select sifra from pod)",
    "order by nadredjena, sifra;"};
const QStringList kUnitTypes = {"select sifra||' '||naziv as naziv, sifra from oj_tip "
    "where sifra<>'FR' and $PRIPADA=any (pripada) order by poredak;"};
const QString kUnitRow =
    QStringLiteral("select * from oj where entitet='I' and id=$1 and sifra=$2");
const QStringList kCatalogues = {"select sifra||' '||naziv as naziv, sifra from artikli_msk "
    "where status=true order by sifra;"};
const QString kObjectRow =
    QStringLiteral("select * from magacini where klijent=$1 and vrsta=$2 and sifra=$3");
const QString kFirstCatalogue = QStringLiteral("select sifra from artikli_msk where status=true order by sifra limit 1;");
const QStringList kFiscalModels = {"select naziv, naziv as sifra from uredjaj_model where tip='FIS' order by sifra;"};
const QString kSalesPlaceRow = QStringLiteral("select * from mp where klijent=$1 and sifra=$2");
const QStringList kSalesGroups = {"select sifra||' '||naziv as naziv, sifra from mp_grupe "
    "where klijent=$KLIJENT order by sifra;"};
const QString kWorkPlaceRow = QStringLiteral(
    "select * from klijenti_rad_mesta_oj where klijent=$1 and oj=$2 and radmesto=$3");
const QStringList kFirmWorkPlaces = {"select sifra||' '||naziv as naziv, sifra", "from rad_mesta",
    "where sifra in (select radmesto from klijenti_rad_mesta where klijent=$KLIJENT)",
    "order by sifra; "};
const QStringList kQualifications = {"select sifra||' '||naziv, sifra from skole_spreme order by 1;"};
const QStringList kAccountTypes = {"select sifra||' '||naziv as naziv, sifra, vid from tekuci_tip order by sifra;"};
const QStringList kCurrencies = {"select sifra||' '||naziv as naziv, sifra from valute where status=true order by sifra;"};
const QStringList kBanks = {"select sifra||' '||naziv as naziv, sifra from banke order by sifra;"};
const QStringList kEbankSchemas = {"select naziv, cmd_write::bpchar as sifra from uredjaj_model where tip='EBN' order by sifra;"};
const QString kAccountRow =
    QStringLiteral("select * from tekuci where entitet='I' and id=$1 and sifra=$2");

QString textArg(std::span<const Value> a, size_t i)
{
    const Value v = arg(a, i);
    return v.isNil() ? QString() : v.toDisplayString();
}

Value pairs(std::initializer_list<std::pair<const char *, Value>> list)
{
    ValueList out;
    for (const auto &[caption, id] : list)
        out.push_back(Value::list(Value(QString::fromUtf8(caption)), id));
    return Value::array(std::move(out));
}

Value stored(const Value &row, const char *column, int width)
{
    return Value(fitted(text(row, QString::fromLatin1(column)), width));
}

Dyn *control(modina2::TDialogEdit *dlg, const char *name)
{
    return dlg->controlDyn(dlg->idByItem(Value(QString::fromLatin1(name))));
}

void enable(modina2::TDialogEdit *dlg, const char *name, bool on)
{
    if (Dyn *d = control(dlg, name)) {
        Value ignored;
        d->callMethod(on ? u"Enable" : u"Disable", {}, ignored);
    }
}

Value valByName(modina2::TDialogEdit *dlg, const char *name)
{
    return dlg->valueOf(dlg->idByItem(Value(QString::fromLatin1(name))));
}

// A list choice kept as stored when the user picked none in a correction.
Value keepStored(const Value &choice, const Value &row, const char *column, bool insert)
{
    if (!choice.isNil() || insert)
        return choice;
    return member(row, QString::fromLatin1(column));
}

} // namespace

Value firmDialog(std::span<const Value> a)
{
    const QString mode = textArg(a, 2), sifra = textArg(a, 3);
    if (!modeAccepted(mode, sifra))
        return {};
    const bool ins = mode == u"I";
    // The row of a correction, read in both modes as the dialogs always did.
    const Value row = firstRow(kFirmRow, {sifra});
    RecordForm f(arg(a, 0), arg(a, 1), QStringLiteral("Klijenti - "), ins);
    const Value opstine = newQuery(kMunicipalities);
    const Value isplatioci = newQuery(kPayers);
    auto txt = [&](const char *col, int w) { return ins ? blanks(w) : stored(row, col, w); };
    f.add("strNaziv", txt("naziv", 20), {}, "Naziv");
    f.add("strDugiNaziv", txt("duginaziv", 80), {}, "Dugi naziv");
    f.add("strVlasnik", txt("vlasnik", 30), {}, "Vlasnik");
    f.add("qryOpstina", ins ? blanks(3) : member(row, u"opstina"), opstine, "Opština");
    f.add("strMesto", txt("mesto", 20), {}, "Mesto");
    f.add("strAdresa", txt("adresa", 30), {}, "Adresa");
    f.add("strMb", txt("mb", 10), {}, "Matični broj", Value("@N"));
    f.add("strRb", txt("rb", 20), {}, "Registarski broj", Value("@N"));
    f.add("strSd", txt("sd", 6), {}, "Šifra delatnosti", Value("@N"));
    f.add("strPib", txt("pib", 13), {}, "Pib", Value("@N"));
    f.add("arrPdv_Obv", ins ? Value("D") : member(row, u"pdv_obv"),
          pairs({{"Da", Value("D")}, {"Ne", Value("N")}}), "Pdv Obveznik");
    f.add("arrPdv_Obr", ins ? Value(0) : member(row, u"pdv_obr"),
          pairs({{"0-Van PDV-a", Value(0)}, {"1-Mesec", Value(1)}, {"3-Meseca", Value(3)},
                 {"4-Po naplati", Value(4)}}),
          "Obracun PDV-a");
    f.add("strPdv_Broj", txt("pdv_broj", 20), {}, "Pdv broj");
    f.add("qryIsplatilac", ins ? blanks(1) : member(row, u"isplatilac"), isplatioci, "Isplatilac");
    f.add("strTel", txt("tel", 12), {}, "Telefon");
    f.add("strFax", txt("fax", 12), {}, "Fax");
    f.add("strMail", txt("mail", 50), {}, "E-Mail");
    f.add("strWeb", txt("web", 50), {}, "Web");
    f.add("logStatus", ins ? Value(true) : member(row, u"status"), {}, "Status");
    // A firm is checked as a partner who is a legal person at home.
    const QString storedPib = ins ? QString() : text(row, u"pib");
    const QString storedMb = ins ? QString() : text(row, u"mb");
    const auto refusal = [ins, storedPib, storedMb](const RecordForm &form) {
        return partyRefusal({form.current(QStringLiteral("strNaziv")).text(),
                             form.current(QStringLiteral("strPib")).text(),
                             form.current(QStringLiteral("strMb")).text(), QStringLiteral("P"),
                             QStringLiteral("0"), !ins, storedPib, storedMb},
                            QStringLiteral("klijenta"));
    };
    if (!f.run({}, {}, refusal))
        return {};
    const QString dugi = fitted(f.value("strDugiNaziv").text(), 80);
    return makeRecord({{"Naziv", f.value("strNaziv")},
                       {"Naziv1", Value(dugi.left(40))},
                       {"Naziv2", Value(dugi.mid(40))},
                       {"Vlasnik", f.value("strVlasnik")},
                       {"Opstina", f.choice("qryOpstina")},
                       {"Mesto", f.value("strMesto")},
                       {"Adresa", f.value("strAdresa")},
                       {"Mb", f.value("strMb")},
                       {"Rb", f.value("strRb")},
                       {"Sd", f.value("strSd")},
                       {"Pib", f.value("strPib")},
                       {"Pdv_Obv", keepStored(f.choice("arrPdv_Obv"), row, "pdv_obv", ins)},
                       {"Pdv_Obr", keepStored(f.choice("arrPdv_Obr"), row, "pdv_obr", ins)},
                       {"Pdv_Broj", f.value("strPdv_Broj")},
                       {"Isplatilac", f.choice("qryIsplatilac")},
                       {"Tel", f.value("strTel")},
                       {"Fax", f.value("strFax")},
                       {"Mail", f.value("strMail")},
                       {"Web", f.value("strWeb")},
                       {"Status", f.value("logStatus")}});
}

Value contactDialog(std::span<const Value> a)
{
    return editContact(arg(a, 0), arg(a, 1), textArg(a, 2), QStringLiteral("I"), textArg(a, 3),
                       textArg(a, 4), QStringLiteral("Služba"));
}

Value unitDialog(std::span<const Value> a)
{
    const QString mode = textArg(a, 2), firm = textArg(a, 3);
    const QString parentCode = textArg(a, 4), parentType = textArg(a, 5), sifra = textArg(a, 6);
    if (!modeAccepted(mode, sifra))
        return {};
    const bool ins = mode == u"I";
    // A unit's parent is offered only outside the unit's own subtree, so no cycle is chosen.
    const Value parents = newQuery(
        kUnitParents,
        {{"Klijent", Value(firm)}, {"Sifra", Value(ins ? QString() : sifra)}});
    const Value types = newQuery(kUnitTypes,
                                 {{"Pripada", Value(ins ? parentType : QString())}});
    const Value row = firstRow(kUnitRow, {firm, sifra});
    RecordForm f(arg(a, 0), arg(a, 1), QStringLiteral("O.J. - "), ins);
    modina2::TDialogEdit *dlg = f.dialog();
    const Value reloadTypes = block([dlg](std::span<const Value>) {
        Dyn *tip = control(dlg, "qryTip");
        if (!tip)
            return;
        const Value chosen = valByName(dlg, "qryNadr");
        tip->setMember(u"Pripada", Value(text(chosen, u"Tip")));
        Value ignored;
        tip->callMethod(u"SetData", {}, ignored);
    });
    f.add("qryNadr", ins ? Value(parentCode) : member(row, u"nadredjena"), parents, "Nadređena", {},
          reloadTypes);
    f.add("qryTip", ins ? Value(QString()) : member(row, u"tip"), types, "Tip");
    f.add("strSifra", ins ? blanks(3) : stored(row, "sifra", 3), {}, "Šifra", Value("@N"));
    f.add("strNaziv", ins ? blanks(30) : stored(row, "naziv", 30), {}, "Naziv");
    f.add("strAdresa", ins ? blanks(30) : stored(row, "adresa", 30), {}, "Adresa");
    f.add("strMesto", ins ? blanks(30) : stored(row, "mesto", 30), {}, "Mesto");
    f.create();
    enable(dlg, ins ? "qryNadr" : "strSifra", false);
    if (!f.run({}, Value(ins ? 2 : 1)))
        return {};
    const Value code = f.value("strSifra");
    const bool root = code.text().trimmed() == u"000";
    return makeRecord({{"Nadredjena", root ? Value(QString()) : f.choice("qryNadr")},
                       {"Tip", keepStored(f.choice("qryTip"), row, "tip", ins)},
                       {"Sifra", code},
                       {"Naziv", f.value("strNaziv")},
                       {"Adresa", f.value("strAdresa")},
                       {"Mesto", f.value("strMesto")}});
}

Value objectDialog(std::span<const Value> a)
{
    const QString mode = textArg(a, 2), firm = textArg(a, 3), kind = textArg(a, 4);
    const QString sifra = textArg(a, 5);
    if (!modeAccepted(mode, sifra))
        return {};
    const bool ins = mode == u"I";
    const Value catalogues = newQuery(kCatalogues);
    const Value row = firstRow(kObjectRow, {firm, kind, sifra});
    const ObjectDefaults d = objectDefaults(kind);
    auto account = [&](const char *col, const QString &def) {
        return Value(fitted(ins ? def : text(row, QString::fromLatin1(col)), 5));
    };
    const Result<Value> first = ins ? shownValue(nullptr, kFirstCatalogue) : Result<Value>(Value());
    const Value maska = !ins ? member(row, u"maska") : first ? first.value() : Value(QString());
    RecordForm f(arg(a, 0), arg(a, 1), QStringLiteral("Objekat - "), ins);
    f.add("strNaziv", ins ? blanks(30) : stored(row, "naziv", 30), {}, "Naziv");
    f.add("strAdresa", ins ? blanks(30) : stored(row, "adresa", 30), {}, "Adresa");
    f.add("strMesto", ins ? blanks(30) : stored(row, "mesto", 30), {}, "Mesto");
    f.add("strMail", ins ? blanks(30) : stored(row, "mail", 30), {}, "ID Otk.Mesto");
    f.add("strKonto", account("konto", d.konto), {}, "Konto stanja");
    f.add("strPoreza", account("kto_poreza", d.poreza), {}, "Konto poreza");
    f.add("strRazlike", account("kto_razlike", d.razlike), {}, "Konto razlike");
    f.add("strPrihoda", account("kto_prihoda", d.prihoda), {}, "Konto prihoda");
    f.add("strRashoda", account("kto_rashoda", d.rashoda), {}, "Konto rashoda");
    f.add("arrTip", ins ? Value(d.tipU) : member(row, u"tip_u"),
          pairs({{"T-Tržišni", Value("T")}, {"P-Prosečni", Value("P")}, {"L-Planski", Value("L")}}),
          "Tip zaliha");
    f.add("arrVrsta", ins ? Value(QString()) : member(row, u"tip_c"),
          pairs({{"S-Standardni", Value("S")}, {"U-Ugostiteljski", Value("U")}}), "Vrsta");
    f.add("qryMaska", maska, catalogues, "Šifarnik artikala");
    f.add("logStatus", ins ? Value(true) : member(row, u"status"), {}, "Status");
    if (!f.run())
        return {};
    return makeRecord({{"Naziv", f.value("strNaziv")},
                       {"Adresa", f.value("strAdresa")},
                       {"Mesto", f.value("strMesto")},
                       {"Mail", f.value("strMail")},
                       {"Konto", f.value("strKonto")},
                       {"Kto_Poreza", f.value("strPoreza")},
                       {"Kto_Razlike", f.value("strRazlike")},
                       {"Kto_Prihoda", f.value("strPrihoda")},
                       {"Kto_Rashoda", f.value("strRashoda")},
                       {"Tip_U", keepStored(f.choice("arrTip"), row, "tip_u", ins)},
                       {"Tip_I", Value(QString())},
                       {"Tip_A", Value(QString())},
                       {"Tip_C", keepStored(f.choice("arrVrsta"), row, "tip_c", ins)},
                       {"Maska", f.choice("qryMaska")},
                       {"Status", f.value("logStatus")}});
}

Value registerDialog(std::span<const Value> a)
{
    const QString mode = textArg(a, 2), firm = textArg(a, 3), kind = textArg(a, 4);
    const QString sifra = textArg(a, 5);
    if (!modeAccepted(mode, sifra))
        return {};
    const bool ins = mode == u"I";
    const Value row = firstRow(kObjectRow, {firm, kind, sifra});
    const Value models = newQuery(kFiscalModels);
    RecordForm f(arg(a, 0), arg(a, 1), QStringLiteral("Kasa - "), ins);
    f.add("strNaziv", ins ? blanks(30) : stored(row, "naziv", 30), {}, "Naziv");
    f.add("qryAdresa", ins ? Value(QString()) : member(row, u"adresa"), models, "Model");
    f.add("strMesto", ins ? blanks(8) : stored(row, "mesto", 8), {}, "IBFM");
    f.add("logStatus", ins ? Value(true) : member(row, u"status"), {}, "Status");
    if (!f.run())
        return {};
    return makeRecord({{"Naziv", f.value("strNaziv")},
                       {"Adresa", f.choice("qryAdresa")},
                       {"Mesto", f.value("strMesto")},
                       {"Status", f.value("logStatus")}});
}

Value salesPlaceDialog(std::span<const Value> a)
{
    const QString mode = textArg(a, 2), firm = textArg(a, 3), sifra = textArg(a, 4);
    if (!modeAccepted(mode, sifra))
        return {};
    const bool ins = mode == u"I";
    const Value row = firstRow(kSalesPlaceRow, {firm, sifra});
    const Value groups = newQuery(kSalesGroups,
                                  {{"Klijent", Value(firm)}});
    RecordForm f(arg(a, 0), arg(a, 1), QStringLiteral("Mesta prometa - "), ins);
    f.add("qryGrp", ins ? Value(QString()) : member(row, u"grupa"), groups, "Grupa");
    f.add("strNaziv", ins ? blanks(30) : member(row, u"naziv"), {}, "Naziv");
    f.add("logStatus", ins ? Value(true) : member(row, u"status"), {}, "Status");
    if (!f.run())
        return {};
    return makeRecord({{"Grupa", f.choice("qryGrp")},
                       {"Naziv", f.value("strNaziv")},
                       {"Status", f.value("logStatus")}});
}

Value workPlaceDialog(std::span<const Value> a)
{
    const QString mode = textArg(a, 2), firm = textArg(a, 3), oj = textArg(a, 4);
    const QString radMesto = textArg(a, 5);
    if (!modeAccepted(mode, radMesto))
        return {};
    const bool ins = mode == u"I";
    const Value row = firstRow(kWorkPlaceRow, {firm, oj, radMesto});
    // The work places registered for the firm the unit belongs to.
    const Value places = newQuery(kFirmWorkPlaces,
                                  {{"Klijent", Value(firm)}});
    const Value levels = newQuery(kQualifications);
    RecordForm f(arg(a, 0), arg(a, 1), QStringLiteral("Radna mesta - "), ins);
    f.add("qryRad", ins ? Value(QString()) : member(row, u"radmesto"), places, "Radno mesto");
    f.add("qrySpr", ins ? Value(QString()) : member(row, u"sprema"), levels, "Strucna sprema");
    f.add("numBroj", ins ? Value(1) : member(row, u"broj"), {}, "Broj izvrsioca", Value("9999"));
    if (!f.run())
        return {};
    return makeRecord({{"RadMesto", f.choice("qryRad")},
                       {"Sprema", f.choice("qrySpr")},
                       {"Broj", f.value("numBroj")}});
}

void accountFieldSet(const Value &dialog)
{
    auto *dlg = objectOf<modina2::TDialogEdit>(dialog);
    if (!dlg)
        return;
    const bool bank = text(valByName(dlg, "qryTip"), u"Vid").trimmed() == u"T";
    // Every account keeps its name ("Tekući - glavni", "Blagajna"), a bank account too.
    for (const char *name : {"qryBan", "strRnBanka", "strRnRacun", "strRnKb", "strSwift", "strIBan", "qryEbn"})
        enable(dlg, name, bank);
}

Value accountDialog(std::span<const Value> a)
{
    const QString mode = textArg(a, 2), firm = textArg(a, 3), sifra = textArg(a, 4);
    const Value types = newQuery(kAccountTypes);
    const Value currencies = newQuery(kCurrencies);
    const Value banks = newQuery(kBanks);
    const Value schemas = newQuery(kEbankSchemas);
    if (!modeAccepted(mode, sifra))
        return {};
    const bool ins = mode == u"I";
    RecordForm f(arg(a, 0), arg(a, 1), QStringLiteral("Tekući račun - "), ins);
    modina2::TDialogEdit *dlg = f.dialog();
    const Value row = firstRow(kAccountRow, {firm, sifra});
    const Value fieldSet = block([dlg](std::span<const Value>) { accountFieldSet(objectValue(dlg)); });
    // The bank's code goes into the bank part of the number.
    const Value bankPart = block([dlg](std::span<const Value>) {
        dlg->setData(Value(QStringLiteral("strRnBanka")), Value(text(valByName(dlg, "qryBan"), u"Sifra")));
    });
    // Leaving the bank part chooses the bank of its digits.
    const Value bankOfPart = block([dlg](std::span<const Value>) { chooseBankOfNumber(*dlg); });
    // The control digits are the server's answer for bank part and zero-filled account.
    const Value controlDigits = block([dlg](std::span<const Value>) {
        dlg->setData(Value(QStringLiteral("strRnKb")),
                     Value(controlNumber(valByName(dlg, "strRnBanka").toDisplayString(),
                                         valByName(dlg, "strRnRacun").toDisplayString())));
    });
    f.add("qryTip", ins ? Value("0") : member(row, u"tip"), types, "Tip", {}, ins ? fieldSet : Value(),
          ins ? fieldSet : Value());
    f.add("qryCsd", ins ? Value("RSD") : member(row, u"csd"), currencies, "Valuta", {}, {},
          ins ? Value() : fieldSet);
    f.add("strNaziv", ins ? blanks(20) : stored(row, "naziv", 20), {}, "Naziv");
    // A stored account without its bank is shown with the bank its number names.
    const Value storedBank =
        text(row, u"banka").trimmed().isEmpty() ? member(row, u"rn_banka") : member(row, u"banka");
    f.add("qryBan", ins ? Value(QString()) : storedBank, banks, "Banka", {}, bankPart);
    f.add("strRnBanka", ins ? blanks(3) : member(row, u"rn_banka"), {}, "Tr.Banka", Value("@N"),
          bankOfPart);
    f.add("strRnRacun", ins ? blanks(13) : member(row, u"rn_racun"), {}, "Tr.Racun", Value("@N"),
          controlDigits);
    f.add("strRnKb", ins ? blanks(2) : member(row, u"rn_kb"), {}, "Tr.Kb", Value("@N"));
    f.add("strKonto", ins ? Value("24100") : member(row, u"konto"), {}, "Konto stanja", Value("@N"));
    f.add("strSwift", ins ? blanks(30) : member(row, u"swift"), {}, "SWIFT");
    f.add("strIBan", ins ? blanks(30) : member(row, u"iban"), {}, "IBAN");
    f.add("qryEbn", ins ? Value(QString()) : Value(text(row, u"provajder").trimmed()), schemas, "Provajder");
    f.add("logAktivan", ins ? Value(true) : member(row, u"aktivan"), {}, "Aktivan");
    f.add("logStatus", ins ? Value(true) : member(row, u"status"), {}, "Status");
    f.create();
    if (!ins)
        enable(dlg, "qryTip", false);
    // A bank account's number must carry its own control digits: typed over or left stale after
    // the bank part changed, no payment would reach it.
    const auto refusal = [](const RecordForm &form) {
        if (text(form.current(QStringLiteral("qryTip")), u"Vid").trimmed() != u"T")
            return QString();
        return accountNumberRefusal(form.current(QStringLiteral("strRnBanka")).toDisplayString(),
                                    form.current(QStringLiteral("strRnRacun")).toDisplayString(),
                                    form.current(QStringLiteral("strRnKb")).toDisplayString());
    };
    if (!f.run({}, {}, refusal))
        return {};
    const Value tip = f.value("qryTip");
    const QString vid = text(tip, u"Vid").trimmed();
    const bool bank = vid == u"T";
    auto onlyBank = [&](const Value &v) { return bank ? v : Value(QString()); };
    return makeRecord({{"Tip", member(tip, u"Sifra")},
                       {"Csd", f.choice("qryCsd")},
                       {"Naziv", f.value("strNaziv")},
                       {"Banka", onlyBank(f.choice("qryBan"))},
                       {"Rn_Banka", onlyBank(f.value("strRnBanka"))},
                       {"Rn_Racun", onlyBank(f.value("strRnRacun"))},
                       {"Rn_Kb", onlyBank(f.value("strRnKb"))},
                       {"Konto", f.value("strKonto")},
                       {"IBan", onlyBank(f.value("strIBan"))},
                       {"Swift", onlyBank(f.value("strSwift"))},
                       {"Provajder", onlyBank(f.choice("qryEbn"))},
                       {"Aktivan", f.value("logAktivan")},
                       {"Status", f.value("logStatus")}});
}

} // namespace zpv::klijenti
