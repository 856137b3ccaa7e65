#include "travnik.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/codebookwindow.h"
#include "modules/sifarnik/recordeditor.h"

#include "db/shownquery.h"
#include "gui/arkon/tquery.h"

namespace zpv::ravnik {

namespace {

const QStringList kListQuery = {
    QStringLiteral("select sifra, naziv, tip as t, entitet as e, oid"),
    QStringLiteral("from ravnik"),
    QStringLiteral("where @FILTER #OID"),
    QStringLiteral("order by sifra;"),
};
// The code matches by its beginning, the name anywhere.
const QString kSearch =
    QStringLiteral("(sifra like '@SEARCH%') or (to_ascii(naziv) ilike to_ascii('%@SEARCH%'))");
const QString kRow = QStringLiteral("select * from ravnik where sifra=$1");
const QString kEntities =
    QStringLiteral("select sifra||' '||naziv as naziv, sifra from entitet order by sifra;");

} // namespace

sifarnik::CodebookWindow *makeRavnik(QWidget *owner)
{
    sifarnik::CodebookSpec s;
    s.className = QStringLiteral("TRavnik");
    s.title = QStringLiteral("Sifarnik Kontnog plana");
    s.queryLines = kListQuery;
    s.table = QStringLiteral("ravnik");
    s.colNames = {QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("t"),
                  QStringLiteral("e")};
    s.colPictures = {5, 60, 1, 1};
    s.searchCondition = kSearch;
    s.sizeCols = true;
    s.edit = sifarnik::editThrough(editKonto);
    s.deletePrefix = QStringLiteral("Obrisati Konto [");
    s.failInsert = QStringLiteral("Nespeo pokusaj unosa Konta.");
    s.failUpdate = QStringLiteral("Nespeo pokusaj ispravke Konta.");
    return new sifarnik::CodebookWindow(std::move(s), owner);
}

Value editKonto(QWidget *parent, QWidget *owner, const Value &mode, const Value &sifra)
{
    const std::optional<sifarnik::EditMode> m = sifarnik::editCall(mode, sifra);
    if (!m)
        return {};
    using sifarnik::textField;
    sifarnik::EditField tip = textField(u"arrTip"_qs, u"Tip"_qs, 1);
    tip.insertValue = u"D"_qs;
    tip.source = Value::list(Value::list(u"D - Dugovni"_qs, u"D"_qs),
                             Value::list(u"P - Potrazni"_qs, u"P"_qs));
    sifarnik::EditField entitet = textField(u"qryEntitet"_qs, u"Entitet"_qs, 1);
    entitet.insertValue = u"N"_qs;
    Value entities = TQuery::newObject();
    TQuery::from(entities)->setQuery(kEntities);
    entitet.source = entities;

    sifarnik::RecordSpec spec;
    spec.titleLead = QStringLiteral("Konto:[");
    spec.fields = {textField(u"strSifra"_qs, u"Sifra"_qs, 5, u"@N"_qs),
                   textField(u"strNaziv"_qs, u"Naziv"_qs, 60), tip, entitet};
    return sifarnik::editRecord(spec, *m, kRow, {boundText(sifra)}, parent, owner);
}

} // namespace zpv::ravnik
