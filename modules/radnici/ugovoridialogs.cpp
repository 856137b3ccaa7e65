#include "modules/radnici/ugovoridialogs.h"

#include "db/shownquery.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui2/tdialogedit.h"
#include "modules/radnici/ugovorisql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/sifarnik/recordeditor.h"
#include "modules/sifarnik/recordform.h"
#include "platform/codeblock.h"
#include "platform/dyntable.h"

#include <QDate>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace zpv::radnici {

using namespace sifarnik;

namespace {

QString keyText(const Value &v)
{
    return v.isNumber() ? formatNumber(v.number()) : v.text();
}

Value plainQuery(const QString &text, Params params = {})
{
    return newQuery({text}, params);
}

Value firstCode(const QString &sql)
{
    return Value(rowText(firstRow(sql), u"sifra"));
}

// A stored column, or the start value of an entry.
Value stored(const Value &row, bool insert, const char *column, const Value &fresh)
{
    if (insert)
        return fresh;
    const Value v = member(row, QString::fromLatin1(column));
    return v.isNil() ? Value(QString()) : v;
}

Value storedDate(const Value &row, bool insert, const char *column, const Value &fresh)
{
    if (insert)
        return fresh;
    const Value v = member(row, QString::fromLatin1(column));
    return v.isDate() ? v : Value::emptyDate();
}

Dyn *fieldControl(modina2::TDialogEdit *d, const QString &name)
{
    return d->controlDyn(d->idByItem(Value(name)));
}

// A list takes a parameter and loads its rows again, choosing the first.
void reloadList(modina2::TDialogEdit *d, const QString &list, const char16_t *param, const Value &v)
{
    if (Dyn *c = fieldControl(d, list)) {
        c->setMember(param, v.isNil() ? Value(QString()) : v);
        Value ignored;
        c->callMethod(u"SetData", {}, ignored);
    }
}

Value leaving(std::function<void()> fn)
{
    return makeBlock([fn = std::move(fn)](std::span<const Value>) {
        fn();
        return Value();
    });
}

// Every list of the dialog as wide as its widest control.
void widenLists(modina2::TDialogEdit *d)
{
    int widest = 0;
    for (int id = 1; id <= d->fieldCount(); ++id)
        if (QWidget *c = d->control(id))
            widest = std::max(widest, c->width());
    for (int id = 1; id <= d->fieldCount(); ++id) {
        QWidget *c = d->control(id);
        if (c && c->inherits("zpv::modina2::ComboField"))
            c->resize(widest, c->height());
    }
}

} // namespace

int engagement(double weeklyHours)
{
    return int(std::round(weeklyHours / 40.0 * 100.0));
}

Value contractDialog(std::span<const Value> args)
{
    const QString employee = keyText(arg(args, 3));
    const QString number = keyText(arg(args, 4));
    const QString firm = currentFirm();
    const Value models = plainQuery(sql::contractModels);
    const Value osigGrupe = plainQuery(sql::insuranceGroups);
    const Value osnovi = plainQuery(sql::insuranceGrounds);
    const Value raskidi = plainQuery(sql::terminationGrounds);
    const Value zanGrupe = plainQuery(sql::occupationGroups);
    const Value zanVrste = plainQuery(sql::occupationKinds);
    const Value spreme = plainQuery(sql::qualifications);
    const Value zanimanja = plainQuery(sql::occupations);
    const Value karneti = plainQuery(sql::timeSheetModels);
    const Value koef = plainQuery(sql::placeCoefficients);
    const Value obracuni = plainQuery(sql::calculationKinds);
    const Value primaoci = plainQuery(sql::recipientKinds);
    const Value olaksice = plainQuery(sql::reliefs);
    const Value beneficije = plainQuery(sql::benefits);
    const Value valute = plainQuery(sql::activeCurrencies);
    setQueryParam(osnovi, u"Grupa", firstCode(sql::firstInsuranceGroup));
    setQueryParam(zanVrste, u"Grupa", firstCode(sql::firstOccupationGroup));
    setQueryParam(zanimanja, u"Vrsta", firstCode(sql::firstOccupationKind));
    setQueryParam(zanimanja, u"Sprema", firstCode(sql::firstQualification));

    const std::optional<EditMode> m = editCall(arg(args, 2), arg(args, 4));
    if (!m)
        return {};
    const bool insert = *m == EditMode::Insert;
    const Value row = firstRow(sql::contractRow.join(u"\r\n"), {firm, employee, number});
    if (!insert) {
        setQueryParam(osnovi, u"Grupa", member(row, u"osngrupa"));
        setQueryParam(zanVrste, u"Grupa", member(row, u"zangrupa"));
        setQueryParam(zanimanja, u"Vrsta", member(row, u"zanvrsta"));
        setQueryParam(zanimanja, u"Sprema", member(row, u"zansprema"));
    }
    RecordForm f(arg(args, 0), arg(args, 1), QString(), insert);
    modina2::TDialogEdit *d = f.dialog();
    d->setTitle(insert ? u"Ugovori o radu:[UNOS]"_qs : u"Ugovori o radu:[ISPRAVKA]"_qs);
    const Value today(QDate::currentDate());

    // The previous service is the employee's latest other contract's; a correction proposes it
    // only when its date was changed, so tabbing through keeps what is stored.
    const Value storedDatum = member(row, u"datum");
    const Value storedZasDatum = member(row, u"ugodatum");
    const auto proposeService = [d, firm, employee, number, insert](const Value &was, const char16_t *field) {
        const Value now = d->valueOf(d->idByItem(Value(QString::fromUtf16(field))));
        if (!insert && now.isDate() && was.isDate() && now.date() == was.date())
            return;
        const Value prev = firstRow(sql::previousService.join(u"\r\n"), {firm, employee, number});
        d->setData(Value(u"mrdMinuli"_qs), Value(rowText(prev, u"mrad")));
    };
    const Value onDatum = leaving([d, proposeService, storedDatum] {
        const Value v = d->valueOf(d->idByItem(Value(u"datDatum"_qs)));
        d->setData(Value(u"datZasDatum"_qs), v);
        d->setData(Value(u"datZasStupa"_qs), v);
        proposeService(storedDatum, u"datDatum");
    });
    const Value onZasDatum = leaving([d, proposeService, storedZasDatum] {
        d->setData(Value(u"datZasStupa"_qs), d->valueOf(d->idByItem(Value(u"datZasDatum"_qs))));
        proposeService(storedZasDatum, u"datZasDatum");
    });
    const auto follow = [d](const char16_t *from, const char16_t *to, const char16_t *param) {
        return leaving([d, from, to, param] {
            reloadList(d, QString::fromUtf16(to), param,
                       chosenCode(d->valueOf(d->idByItem(Value(QString::fromUtf16(from))))));
        });
    };

    const Value ugoTip = Value::array({Value::list(u"N - Neodređeno"_qs, u"N"_qs),
                                       Value::list(u"O - Određeno"_qs, u"O"_qs),
                                       Value::list(u"A - Aneks"_qs, u"A"_qs)});
    const Value netoTip = Value::array({Value::list(u"K - Koeficijent radnog mesta"_qs, u"K"_qs),
                                        Value::list(u"M - Fiksni Neto / Mesec"_qs, u"M"_qs),
                                        Value::list(u"C - Fiksni Neto / Čas"_qs, u"C"_qs)});
    const Value netoVid = Value::array({Value::list(u"C - Cena rada"_qs, u"C"_qs),
                                        Value::list(u"T - Cena rada + To"_qs, u"T"_qs),
                                        Value::list(u"R - Cena rada + Rg"_qs, u"R"_qs),
                                        Value::list(u"Z - Cena rada + To + Rg"_qs, u"Z"_qs)});
    const auto s = [&](const char *column, const Value &fresh) { return stored(row, insert, column, fresh); };
    const auto dt = [&](const char *column, const Value &fresh) { return storedDate(row, insert, column, fresh); };
    const Value none{QString()};
    f.add(u"datDatum"_qs, dt("datum", today), {}, u"Datum"_qs, {}, onDatum);
    f.add(u"arrUgoTip"_qs, s("ugotip", Value(u"N"_qs)), ugoTip, u"Tip ugovora"_qs);
    f.add(u"qryUgoMod"_qs, s("ugomod", none), models, u"Model ugovora"_qs);
    f.add(u"datZasDatum"_qs, dt("ugodatum", today), {}, u"Zasnivanje r.o."_qs, {}, onZasDatum);
    f.add(u"datZasStupa"_qs, dt("ugostupa", today), {}, u"Stupanje na rad"_qs);
    f.add(u"qryOsigGrp"_qs, s("osngrupa", none), osigGrupe, u"Grupa osnova"_qs, {},
          follow(u"qryOsigGrp", u"qryOsigSif", u"Grupa"));
    f.add(u"qryOsigSif"_qs, s("osnsifra", none), osnovi, u"Osnov"_qs);
    f.add(u"qryZanGrp"_qs, s("zangrupa", none), zanGrupe, u"Grupa zanimanja"_qs, {},
          follow(u"qryZanGrp", u"qryZanVrs", u"Grupa"));
    f.add(u"qryZanVrs"_qs, s("zanvrsta", none), zanVrste, u"Vrsta zanimanja"_qs, {},
          follow(u"qryZanVrs", u"qryZanSif", u"Vrsta"));
    f.add(u"qryZanSpr"_qs, s("zansprema", none), spreme, u"Skolska sprema"_qs, {},
          follow(u"qryZanSpr", u"qryZanSif", u"Sprema"));
    f.add(u"qryZanSif"_qs, s("zansifra", none), zanimanja, u"Zanimanje"_qs);
    f.add(u"numSati"_qs, s("zascas", Value(40)), {}, u"Broj sati"_qs, Value(u"99"_qs));
    f.add(u"logVise"_qs, insert ? Value(false) : Value(member(row, u"zasvpos").logical()), {},
          u"Vise poslod."_qs);
    f.add(u"numUAngaz"_qs, s("zasuang", Value(100)), {}, u"Ukupno ang.%"_qs, Value(u"999"_qs));
    f.add(u"mrdMinuli"_qs, s("mrad", none), {}, u"Min.Rad d.m.g"_qs);
    f.add(u"qryKarnet"_qs, s("karnet", Value(u"001"_qs)), karneti, u"Obracun sati"_qs);
    f.add(u"qryKoefRm"_qs, s("koef", Value(u"01"_qs)), koef, u"Koeficijent"_qs);
    f.add(u"qryObracun"_qs, s("obracun", Value(u"01"_qs)), obracuni, u"Obracun PIO"_qs);
    f.add(u"qryPrimaoc"_qs, s("primaoc", Value(u"01"_qs)), primaoci, u"Vrsta primaoca"_qs);
    f.add(u"qryOlaksica"_qs, s("olaksica", Value(u"00"_qs)), olaksice, u"Olaksica"_qs);
    f.add(u"qryBeneficija"_qs, s("beneficija", Value(u"0"_qs)), beneficije, u"Beneficija"_qs);
    f.add(u"arrFNetoTip"_qs, s("fix_neto_tip", Value(u"K"_qs)), netoTip, u"Obracun Tip"_qs);
    f.add(u"arrFNetoVid"_qs, s("fix_neto_vid", Value(u"C"_qs)), netoVid, u"Obracun Vid"_qs);
    f.add(u"qryFNetoCsd"_qs, s("fix_neto_csd", Value(u"RSD"_qs)), valute, u"F.Neto Valuta"_qs);
    f.add(u"numFNetoIznos"_qs, s("fix_neto_iznos", Value(0)), {}, u"F.Neto Iznos"_qs);
    f.add(u"datRaskid"_qs, dt("rasdatum", Value::emptyDate()), {}, u"Raskid datum"_qs);
    f.add(u"qryRaskid"_qs, s("rasosnov", Value(u"-1"_qs)), raskidi, u"Raskid osnov"_qs);
    f.add(u"strInfo"_qs, Value(fitted(insert ? QString() : rowText(row, u"info"), 60)), {}, u"Info"_qs);
    f.create();
    widenLists(d);
    if (!f.run())
        return {};

    const double hours = f.value(u"numSati"_qs).number();
    const QString mrad = f.value(u"mrdMinuli"_qs).text().leftJustified(6, u'0');
    const int god = mrad.mid(0, 2).toInt(), mes = mrad.mid(2, 2).toInt(), dan = mrad.mid(4, 2).toInt();
    const Value zasDatum = f.value(u"datZasDatum"_qs);
    const Value raskid = f.choice(u"qryRaskid"_qs);
    const bool terminated = !raskid.isNil() && raskid.text().trimmed() != u"-1";
    Value rasDatum, rasOsnov;
    Value rasGod(0), rasMes(0), rasDan(0);
    if (terminated) {
        rasDatum = f.value(u"datRaskid"_qs);
        rasOsnov = raskid;
        // The establishment moved back by the previous service: the whole service up to the end.
        const Value staz =
            firstRow(sql::serviceAtTermination.join(u"\r\n"),
                     {boundText(zasDatum), boundText(rasDatum), boundText(Value(god)),
                      boundText(Value(mes)), boundText(Value(dan))});
        if (TType::from(staz) && TType::from(staz)->count() > 0) {
            rasGod = Value(member(staz, u"god").number());
            rasMes = Value(member(staz, u"mes").number());
            rasDan = Value(member(staz, u"dan").number());
        }
    }
    const Value model = f.value(u"qryUgoMod"_qs);
    return makeRecord({{u"Datum"_qs, f.value(u"datDatum"_qs)},
                       {u"Zas_Ugovor"_qs, f.choice(u"qryUgoMod"_qs)},
                       {u"Zas_Ugovor_Tip"_qs, f.choice(u"arrUgoTip"_qs)},
                       {u"Zas_Datum"_qs, zasDatum},
                       {u"Zas_Stupa"_qs, f.value(u"datZasStupa"_qs)},
                       {u"Zas_Osnov"_qs, f.choice(u"qryOsigSif"_qs)},
                       {u"Zas_Zprm"_qs, f.choice(u"qryZanSif"_qs)},
                       {u"Zas_Sprm"_qs, f.choice(u"qryZanSpr"_qs)},
                       {u"Zas_Cas"_qs, Value(hours)},
                       {u"Zas_Ang"_qs, Value(engagement(hours))},
                       {u"Zas_VPos"_qs, f.value(u"logVise"_qs)},
                       {u"Zas_UAng"_qs, f.value(u"numUAngaz"_qs)},
                       {u"Mr_Zas_God"_qs, Value(god)},
                       {u"Mr_Zas_Mes"_qs, Value(mes)},
                       {u"Mr_Zas_Dan"_qs, Value(dan)},
                       {u"Ras_Datum"_qs, rasDatum},
                       {u"Ras_Osnov"_qs, rasOsnov},
                       {u"Mr_Ras_God"_qs, rasGod},
                       {u"Mr_Ras_Mes"_qs, rasMes},
                       {u"Mr_Ras_Dan"_qs, rasDan},
                       {u"Mod_Koef"_qs, f.choice(u"qryKoefRm"_qs)},
                       {u"Mod_Karnet"_qs, f.choice(u"qryKarnet"_qs)},
                       {u"Mod_Obracun"_qs, f.choice(u"qryObracun"_qs)},
                       {u"Mod_Primaoc"_qs, f.choice(u"qryPrimaoc"_qs)},
                       {u"Mod_Prihod"_qs, member(model, u"prihod")},
                       {u"Mod_Olaksica"_qs, f.choice(u"qryOlaksica"_qs)},
                       {u"Mod_Benef"_qs, f.choice(u"qryBeneficija"_qs)},
                       {u"Fix_Neto_Tip"_qs, f.choice(u"arrFNetoTip"_qs)},
                       {u"Fix_Neto_Vid"_qs, f.choice(u"arrFNetoVid"_qs)},
                       {u"Fix_Neto_Csd"_qs, f.choice(u"qryFNetoCsd"_qs)},
                       {u"Fix_Neto_Iznos"_qs, f.value(u"numFNetoIznos"_qs)},
                       {u"Info"_qs, f.value(u"strInfo"_qs)}});
}

Value deductionDialog(std::span<const Value> args)
{
    const QString number = keyText(arg(args, 4));
    const QString firm = currentFirm();
    const Value classes = newQuery(sql::entityClasses);
    const Value accounts = newQuery(sql::creditorAccounts,
                                    {{"Entitet", Value(QString())}, {"Sifra", Value(QString())}});
    const std::optional<EditMode> m = editCall(arg(args, 2), arg(args, 4));
    if (!m)
        return {};
    const bool insert = *m == EditMode::Insert;
    RecordForm f(arg(args, 0), arg(args, 1), QString(), insert);
    modina2::TDialogEdit *d = f.dialog();
    d->setTitle(insert ? u"Obustave:[UNOS]"_qs : u"Obustave:[ISPRAVKA]"_qs);
    // Found by firm and number alone: the employee is no part of the key.
    const Value row = firstRow(sql::deductionRow, {firm, number});
    if (!insert) {
        setQueryParam(accounts, u"Entitet", Value(rowText(row, u"ent_klasa")));
        setQueryParam(accounts, u"Sifra", Value(rowText(row, u"ent_sifra")));
    }
    const Value today(QDate::currentDate());
    const auto s = [&](const char *column, const Value &fresh) { return stored(row, insert, column, fresh); };
    const auto dt = [&](const char *column, const Value &fresh) { return storedDate(row, insert, column, fresh); };
    const auto text = [&](const char *column, int width) {
        return Value(fitted(insert ? QString() : rowText(row, QString::fromLatin1(column)), width));
    };
    const Value onClass = leaving([d] {
        const Value klasa = chosenCode(d->valueOf(d->idByItem(Value(u"qryEntitet"_qs))));
        if (Dyn *ent = fieldControl(d, u"entEntitet"_qs))
            ent->setMember(u"Tip", klasa.isNil() ? Value(QString()) : klasa);
        if (Dyn *acc = fieldControl(d, u"qryTekuci"_qs))
            acc->setMember(u"Entitet", klasa.isNil() ? Value(QString()) : klasa);
    });
    const Value onCreditor = leaving([d] {
        const Value code = member(d->valueOf(d->idByItem(Value(u"entEntitet"_qs))), u"Sifra");
        reloadList(d, u"qryTekuci"_qs, u"Sifra", code.isNil() ? Value(QString()) : Value(code.text().trimmed()));
    });
    const QString klasa = insert ? u"N"_qs : rowText(row, u"ent_klasa");
    const QString entitet = insert ? u"N"_qs : klasa + u':' + rowText(row, u"ent_sifra");
    f.add(u"datDatum"_qs, dt("datum", today), {}, u"Datum"_qs);
    f.add(u"strNaziv"_qs, text("naziv", 40), {}, u"Naziv"_qs);
    f.add(u"arrTip"_qs, s("tip", Value(u"O"_qs)),
          Value::array({Value::list(u"O - Obracunski"_qs, u"O"_qs), Value::list(u"F - Fiksni"_qs, u"F"_qs),
                        Value::list(u"V - Varijabilni"_qs, u"V"_qs)}),
          u"Tip"_qs);
    f.add(u"strIzraz"_qs, text("izraz", 100), {}, u"Izraz"_qs);
    f.add(u"numIznos"_qs, s("iznos", Value(0)), {}, u"Iznos"_qs);
    f.add(u"arrVrsta"_qs, s("vrsta", Value(u"I"_qs)),
          Value::array({Value::list(u"I - Interna"_qs, u"I"_qs), Value::list(u"E - Eksterna"_qs, u"E"_qs)}),
          u"Vrsta"_qs);
    f.add(u"qryEntitet"_qs, Value(klasa), classes, u"Ent.Klasa"_qs, {}, onClass);
    f.add(u"entEntitet"_qs, Value(entitet), {}, u"Ent.Sifra"_qs, {}, onCreditor);
    f.add(u"strKonto"_qs, insert ? Value(u"46900"_qs) : text("konto", 5), {}, u"Konto"_qs, Value(u"@N"_qs));
    f.add(u"strRacBroj"_qs, text("rac_broj", 20), {}, u"Rac.Broj"_qs);
    f.add(u"datRacDatum"_qs, dt("rac_datum", today), {}, u"Rac.Datum"_qs);
    f.add(u"strRacPoziv"_qs, text("rac_poziv", 20), {}, u"Rac.Poziv"_qs);
    f.add(u"qryTekuci"_qs, s("tekuci", Value(QString())), accounts, u"Tekuci racun"_qs);
    f.add(u"datPeriodOd"_qs, dt("period_od", today), {}, u"Period od"_qs);
    f.add(u"datPeriodDo"_qs, dt("period_do", Value::emptyDate()), {}, u"Period do"_qs);
    f.add(u"numAnuitet"_qs, s("anuitet", Value(0)), {}, u"Anuitet"_qs, Value(u"999,999,999.99"_qs));
    f.add(u"strInfo"_qs, text("info", 100), {}, u"Info"_qs);
    f.add(u"logStatus"_qs, insert ? Value(true) : Value(member(row, u"status").logical()), {}, u"Status"_qs);
    if (!f.run())
        return {};
    Value creditor = f.value(u"entEntitet"_qs);
    return makeRecord({{u"Datum"_qs, f.value(u"datDatum"_qs)},
                       {u"Naziv"_qs, f.value(u"strNaziv"_qs)},
                       {u"Tip"_qs, f.choice(u"arrTip"_qs)},
                       {u"Izraz"_qs, f.value(u"strIzraz"_qs)},
                       {u"Iznos"_qs, f.value(u"numIznos"_qs)},
                       {u"Vrsta"_qs, f.choice(u"arrVrsta"_qs)},
                       {u"Ent_Klasa"_qs, f.choice(u"qryEntitet"_qs)},
                       {u"Ent_Sifra"_qs, member(creditor, u"Sifra")},
                       {u"Konto"_qs, f.value(u"strKonto"_qs)},
                       {u"Rac_Broj"_qs, f.value(u"strRacBroj"_qs)},
                       {u"Rac_Datum"_qs, f.value(u"datRacDatum"_qs)},
                       {u"Rac_Poziv"_qs, f.value(u"strRacPoziv"_qs)},
                       {u"Tekuci"_qs, f.choice(u"qryTekuci"_qs)},
                       {u"Period_Od"_qs, f.value(u"datPeriodOd"_qs)},
                       {u"Period_Do"_qs, f.value(u"datPeriodDo"_qs)},
                       {u"Anuitet"_qs, f.value(u"numAnuitet"_qs)},
                       {u"Info"_qs, f.value(u"strInfo"_qs)},
                       {u"Status"_qs, f.value(u"logStatus"_qs)}});
}

} // namespace zpv::radnici
