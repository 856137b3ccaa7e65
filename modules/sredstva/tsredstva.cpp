#include "tsredstva.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/codebookwindow.h"
#include "modules/sifarnik/recordeditor.h"

#include "db/shownquery.h"
#include "gui/arkon/tquery.h"

namespace zpv::sredstva {

namespace {

const QStringList kListQuery = {
    QStringLiteral("select sifra, naziv, grupa, oj, invbroj, stopa, status, info::char(60) as info,"
                   " oid"),
    QStringLiteral("from sredstva"),
    QStringLiteral("where klijent=$KLIJENT and @FILTER #OID"),
    QStringLiteral("order by oem2ansi(naziv);"),
};
const QString kSearch = QStringLiteral(
    "((sifra=$SEARCH) or (to_ascii(naziv) ilike to_ascii('%@SEARCH%')) or (grupa=$SEARCH)"
    " or (oj=$SEARCH) or (invbroj=$SEARCH))");
// Firm, code.
const QString kRow = QStringLiteral("select * from sredstva where klijent=$1 and sifra=$2");
const QString kUnits = QStringLiteral(
    "select sifra||' '||naziv as naziv, sifra from oj where entitet='I' and id=$KLIJENT"
    " order by sifra;");
const QString kGroups =
    QStringLiteral("select sifra||' '||naziv as naziv, sifra from sredstva_grupa order by sifra;");
const QString kTaxGroups =
    QStringLiteral("select stopa||'% '||naziv as naziv, sifra from sredstva_stope order by sifra;");

Value listQuery(const QString &text, const QString &firm = {})
{
    Value q = TQuery::newObject();
    TQuery::from(q)->setQuery(text);
    if (!firm.isEmpty())
        TQuery::from(q)->setParam(u"Klijent", firm);
    return q;
}

} // namespace

sifarnik::CodebookWindow *makeSredstva(QWidget *owner)
{
    sifarnik::CodebookSpec s;
    s.className = QStringLiteral("TSredstva");
    s.title = QStringLiteral("Sifarnik sredstava");
    s.queryLines = kListQuery;
    s.table = QStringLiteral("sredstva");
    s.colNames = {QStringLiteral("sifra"),  QStringLiteral("naziv"),   QStringLiteral("grupa"),
                  QStringLiteral("oj"),     QStringLiteral("invbroj"), QStringLiteral("stopa"),
                  QStringLiteral("status"), QStringLiteral("info")};
    s.colPictures = {6, 30, 3, 3, 10, u"99.9999"_qs, 1, 60};
    s.searchCondition = kSearch;
    s.firmBound = true;
    s.sizeCols = true;
    s.actions = {{QStringLiteral("Kartica"), QStringLiteral("AN")},
                 {},
                 {QStringLiteral("Stanje"), QStringLiteral("ST")}};
    // The asset card and balance belong to the fixed-asset ledger; the codes are offered and
    // nothing follows.
    s.onAction = [](sifarnik::CodebookWindow &, const QString &) {};
    s.edit = [](sifarnik::CodebookWindow &w, const QString &mode, const Value &key) {
        return editSredstvo(w.firm(), sifarnik::desktop(), &w, Value(mode), key);
    };
    s.deletePrefix = QStringLiteral("Obrisati sredstvo [");
    s.failInsert = QStringLiteral("Nespeo pokusaj unosa Sredstva.");
    s.failUpdate = QStringLiteral("Nespeo pokusaj ispravke Sredstva.");
    return new sifarnik::CodebookWindow(std::move(s), owner);
}

Value editSredstvo(const QString &firm, QWidget *parent, QWidget *owner, const Value &mode,
                   const Value &sifra)
{
    const std::optional<sifarnik::EditMode> m = sifarnik::editCall(mode, sifra);
    if (!m)
        return {};
    using sifarnik::EditField;
    using sifarnik::textField;
    const auto list = [](const QString &name, const QString &caption, const Value &insert,
                         const QString &column, const Value &source, const QString &result) {
        EditField f = textField(name, caption, 0);
        f.insertValue = insert;
        f.column = column;
        f.source = source;
        f.result = result;
        return f;
    };
    const auto number = [](const QString &name, const QString &caption, const QString &picture) {
        EditField f = textField(name, caption, 0, picture);
        f.insertValue = 0;
        return f;
    };
    EditField status = list(u"arrStatus"_qs, u"Status"_qs, u"A"_qs, u"status"_qs,
                            Value::list(Value::list(u"A - Aktivan"_qs, u"A"_qs),
                                        Value::list(u"N - Neaktivan"_qs, u"N"_qs)),
                            u"Status"_qs);
    EditField info = textField(u"strInfo"_qs, u"Info"_qs, 60);
    info.width = 60;
    EditField invbroj = textField(u"strInvbroj"_qs, u"Inv.Broj"_qs, 10);
    invbroj.result = u"InvBroj"_qs;

    sifarnik::RecordSpec spec;
    spec.titleLead = QStringLiteral("Sredstva:[");
    spec.fields = {
        list(u"qryGrupa"_qs, u"Grupa"_qs, u"   "_qs, u"grupa"_qs, listQuery(kGroups), u"Grupa"_qs),
        list(u"qryPorez"_qs, u"Porez"_qs, 0, u"portar"_qs, listQuery(kTaxGroups), u"PorTar"_qs),
        list(u"qryOj"_qs, u"Oj"_qs, u"   "_qs, u"oj"_qs, listQuery(kUnits, firm), u"Oj"_qs),
        textField(u"strNaziv"_qs, u"Naziv"_qs, 30),
        invbroj,
        number(u"numTarifa"_qs, u"Tarifa"_qs, u"9"_qs),
        number(u"numStopa"_qs, u"Stopa"_qs, u"99.9999"_qs),
        status,
        info,
    };
    return sifarnik::editRecord(spec, *m, kRow, {firm, boundText(sifra)}, parent, owner);
}

} // namespace zpv::sredstva
