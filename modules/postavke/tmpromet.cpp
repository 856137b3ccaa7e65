#include "tmpromet.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/codebookwindow.h"
#include "modules/sifarnik/recordeditor.h"

#include "db/tpgtable.h"

namespace zpv::postavke {

namespace {

const QStringList kListQuery = {
    QStringLiteral("select sifra, naziv, oid"),
    QStringLiteral("from mp_grupe"),
    QStringLiteral("where klijent=$KLIJENT and (@FILTER) #OID"),
    QStringLiteral("order by sifra;"),
};
const QString kSearch =
    QStringLiteral("(sifra=$SEARCH) or (to_ascii(naziv) ilike to_ascii('%@SEARCH%'))");

Value editGrupa(sifarnik::CodebookWindow &w, const QString &mode)
{
    sifarnik::RecordSpec spec;
    spec.titleInsert = QStringLiteral("Mesta prometa - Unos");
    spec.titleCorrect = QStringLiteral("Mesta prometa - Ispravka");
    sifarnik::EditField naziv = sifarnik::textField(u"strNaziv"_qs, u"Naziv"_qs, 30);
    if (mode == QLatin1String("I")) {
        spec.fields = {sifarnik::textField(u"strSifra"_qs, u"Sifra"_qs, 2, u"@N"_qs), naziv};
        return sifarnik::editRecord(spec, sifarnik::EditMode::Insert, {}, {}, sifarnik::desktop(),
                                    &w);
    }
    // Only the name is corrected; the code stays.
    naziv.insertValue = w.dataSet().get(Value(QStringLiteral("naziv")));
    spec.fields = {naziv};
    return sifarnik::editRecord(spec, sifarnik::EditMode::Correct, {}, {}, sifarnik::desktop(), &w);
}

} // namespace

sifarnik::CodebookWindow *makeMPromet(QWidget *owner)
{
    sifarnik::CodebookSpec s;
    s.className = QStringLiteral("TMPromet");
    s.title = QStringLiteral("Mesta Prometa - Grupe");
    s.queryLines = kListQuery;
    s.table = QStringLiteral("mp_grupe");
    s.colNames = {QStringLiteral("sifra"), QStringLiteral("naziv")};
    s.colPictures = {2, 30};
    s.searchCondition = kSearch;
    s.firmBound = true;
    s.sizeCols = true;
    s.actionMenu = false;
    s.edit = [](sifarnik::CodebookWindow &w, const QString &mode, const Value &) {
        return editGrupa(w, mode);
    };
    s.deletePrefix = QStringLiteral("Obrisati Grupu Mesta Prometa [");
    return new sifarnik::CodebookWindow(std::move(s), owner);
}

} // namespace zpv::postavke
