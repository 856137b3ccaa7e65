#include "trmesta.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/codebookwindow.h"
#include "modules/sifarnik/recordeditor.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui2/lookupdb.h"
#include "gui2/tdialogedit.h"

namespace zpv::postavke {

namespace {

const QStringList kListQuery = {
    QStringLiteral("select r.sifra, r.naziv, m.broj, m.oid"),
    QStringLiteral("from (select *"),
    QStringLiteral("from klijenti_rad_mesta"),
    QStringLiteral("where klijent=$KLIJENT #OID) m"),
    QStringLiteral("left outer join rad_mesta r on r.sifra=m.radmesto"),
    QStringLiteral("where @FILTER"),
    QStringLiteral("order by r.sifra;"),
};
const QString kSearch =
    QStringLiteral("(r.sifra=$SEARCH) or (to_ascii(r.naziv) ilike to_ascii('%@SEARCH%'))");
const QString kGroups =
    QStringLiteral("select sifra||' '||naziv as naziv, sifra from rad_mesta_grupe order by sifra;");
const QString kKinds = QStringLiteral(
    "select sifra||' '||naziv as naziv, sifra from rad_mesta_vrste where grupa=$GRUPA"
    " order by sifra;");
const QString kPlaces =
    QStringLiteral("select sifra||' '||naziv as naziv, sifra from rad_mesta where grupa=$GRUPA and"
                   " vrsta=$VRSTA order by sifra;");
const QString kFirstGroup =
    QStringLiteral("select sifra from rad_mesta_grupe order by sifra limit 1;");
const QString kFirstKind =
    QStringLiteral("select sifra from rad_mesta_vrste order by grupa, sifra limit 1;");

Value firstValue(const QString &sql)
{
    const Result<Value> first = shownValue(nullptr, sql);
    return first ? first.value() : Value(QString());
}

Value query(const QString &text, const Value &grupa, const Value &vrsta = {})
{
    Value q = TQuery::newObject();
    TQuery *t = TQuery::from(q);
    t->setQuery(text);
    t->setParam(u"Grupa", grupa);
    if (!vrsta.isNil())
        t->setParam(u"Vrsta", vrsta);
    return q;
}

Value chosen(modina2::TDialogEdit &d, const QString &field)
{
    return sifarnik::chosenCode(d.valueOf(d.idByItem(Value(field))));
}

// A list field takes new parameters and loads its rows again, choosing the first.
void reload(modina2::TDialogEdit &d, const QString &field, const Value &grupa,
            const Value &vrsta = {})
{
    Dyn *list = d.controlDyn(d.idByItem(Value(field)));
    if (!list)
        return;
    list->setMember(u"Grupa", grupa);
    if (!vrsta.isNil())
        list->setMember(u"Vrsta", vrsta);
    Value ignored;
    list->callMethod(u"SetData", {}, ignored);
}

Value addRadnoMesto(sifarnik::CodebookWindow &w)
{
    const Value grupa = firstValue(kFirstGroup);
    const Value vrsta = firstValue(kFirstKind);
    sifarnik::EditField grp = sifarnik::textField(u"qryGrp"_qs, u"Grupa"_qs, 0);
    grp.insertValue = Value();
    grp.source = query(kGroups, Value());
    grp.onLeave = [](modina2::TDialogEdit &d) { reload(d, u"qryVrs"_qs, chosen(d, u"qryGrp"_qs)); };
    sifarnik::EditField vrs = sifarnik::textField(u"qryVrs"_qs, u"Vrsta"_qs, 0);
    vrs.insertValue = Value();
    vrs.source = query(kKinds, grupa);
    vrs.onLeave = [](modina2::TDialogEdit &d) {
        reload(d, u"qrySif"_qs, chosen(d, u"qryGrp"_qs), chosen(d, u"qryVrs"_qs));
    };
    sifarnik::EditField sif = sifarnik::textField(u"qrySif"_qs, u"Radno mesto"_qs, 0);
    sif.insertValue = Value();
    sif.source = query(kPlaces, grupa, vrsta);
    sif.result = u"Radmesto"_qs;
    sifarnik::EditField broj =
        sifarnik::textField(u"numBroj"_qs, u"Broj izvrsioca"_qs, 0, u"9999"_qs);
    broj.insertValue = 1;

    sifarnik::RecordSpec spec;
    spec.titleInsert = QStringLiteral("Radna mesta - Unos");
    spec.fields = {grp, vrs, sif, broj};
    // A group without kinds or a kind without work places leaves nothing to write.
    spec.check = [](const Value &record) {
        return member(record, u"Radmesto").text().trimmed().isEmpty()
                   ? QStringLiteral("Radno mesto nije izabrano.")
                   : QString();
    };
    const Value out =
        sifarnik::editRecord(spec, sifarnik::EditMode::Insert, {}, {}, sifarnik::desktop(), &w);
    if (out.isNil())
        return {};
    // Only the firm's row is written: the chosen work place and the number of performers.
    Value record = TType::newObject();
    TType::from(record)->set(u"Radmesto", member(out, u"Radmesto"));
    TType::from(record)->set(u"Broj", member(out, u"Broj"));
    return record;
}

Value correctBroj(sifarnik::CodebookWindow &w)
{
    sifarnik::EditField broj =
        sifarnik::textField(u"numBroj"_qs, u"Broj izvrsioca"_qs, 0, u"9999"_qs);
    broj.insertValue = w.dataSet().get(Value(QStringLiteral("broj")));
    sifarnik::RecordSpec spec;
    spec.titleCorrect = QStringLiteral("Radna mesta - Ispravka");
    spec.fields = {broj};
    return sifarnik::editRecord(spec, sifarnik::EditMode::Correct, {}, {}, sifarnik::desktop(), &w);
}

} // namespace

sifarnik::CodebookWindow *makeRmesta(QWidget *owner)
{
    sifarnik::CodebookSpec s;
    s.className = QStringLiteral("TRmesta");
    s.title = QStringLiteral("Radna mesta");
    s.queryLines = kListQuery;
    s.table = QStringLiteral("klijenti_rad_mesta");
    s.colNames = {QStringLiteral("sifra"), QStringLiteral("broj"), QStringLiteral("naziv")};
    s.colPictures = {6, u"9999"_qs, 100};
    s.searchCondition = kSearch;
    s.firmBound = true;
    s.sizeCols = true;
    s.actionMenu = false;
    s.edit = [](sifarnik::CodebookWindow &w, const QString &mode, const Value &) {
        return mode == QLatin1String("I") ? addRadnoMesto(w) : correctBroj(w);
    };
    s.afterAppend = [](sifarnik::CodebookWindow &w, const Value &record) {
        TQuery &q = w.query();
        q.setParam(u"Search", member(record, u"Radmesto").text());
        q.setParam(u"Filter", q.fragment(u"r.sifra=$SEARCH"));
        w.dataSet().refresh();
    };
    s.deletePrefix = QStringLiteral("Obrisati radno mesto [");
    return new sifarnik::CodebookWindow(std::move(s), owner);
}

} // namespace zpv::postavke
