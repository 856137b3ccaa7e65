#include "tsredstvagrupe.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/codebookwindow.h"
#include "modules/sifarnik/recordeditor.h"

#include "db/shownquery.h"

namespace zpv::sredstva {

namespace {

const QString kSearch =
    QStringLiteral("(sifra=$SEARCH) or (to_ascii(naziv) ilike to_ascii('%@SEARCH%'))");
// The tax group's code is a number: a search text that is no number matches it as text.
const QString kSearchStope =
    QStringLiteral("(sifra::text=$SEARCH) or (to_ascii(naziv) ilike to_ascii('%@SEARCH%'))");

sifarnik::CodebookSpec groupWindow()
{
    sifarnik::CodebookSpec s;
    s.searchCondition = kSearch;
    s.sizeCols = true;
    s.actionMenu = false;
    return s;
}

} // namespace

sifarnik::CodebookWindow *makeGrupe(QWidget *owner)
{
    sifarnik::CodebookSpec s = groupWindow();
    s.className = QStringLiteral("TSredstvaGrp");
    s.title = QStringLiteral("Sifarnik grupa sredstava");
    s.queryLines = {QStringLiteral("select sifra, naziv, kto as konto, kto_amrt as amort,"
                                   " kto_ispr as ispravka, info::char(60) as info, oid"),
                    QStringLiteral("from sredstva_grupa"), QStringLiteral("where @FILTER #OID"),
                    QStringLiteral("order by sifra;")};
    s.table = QStringLiteral("sredstva_grupa");
    s.colNames = {QStringLiteral("sifra"), QStringLiteral("naziv"),    QStringLiteral("konto"),
                  QStringLiteral("amort"), QStringLiteral("ispravka"), QStringLiteral("info")};
    s.colPictures = {3, 40, 5, 5, 5, 60};
    s.edit = sifarnik::editThrough(editGrupa);
    s.deletePrefix = QStringLiteral("Obrisati grupu sredstava [");
    s.failInsert = QStringLiteral("Nespeo pokusaj unosa Grupe sredstva.");
    s.failUpdate = QStringLiteral("Nespeo pokusaj ispravke Grupe sredstva.");
    return new sifarnik::CodebookWindow(std::move(s), owner);
}

sifarnik::CodebookWindow *makeStope(QWidget *owner)
{
    sifarnik::CodebookSpec s = groupWindow();
    s.className = QStringLiteral("TSredstvaPor");
    s.title = QStringLiteral("Sifarnik poreskih grupa sredstava");
    s.queryLines = {QStringLiteral("select sifra, naziv, stopa, info::char(60) as info, oid"),
                    QStringLiteral("from sredstva_stope"), QStringLiteral("where @FILTER #OID"),
                    QStringLiteral("order by sifra;")};
    s.table = QStringLiteral("sredstva_stope");
    s.colNames = {QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("stopa"),
                  QStringLiteral("info")};
    s.colPictures = {u"999"_qs, 40, u"99.99"_qs, 60};
    s.searchCondition = kSearchStope;
    s.edit = sifarnik::editThrough(editStopa);
    s.deletePrefix = QStringLiteral("Obrisati poresku grupu [");
    s.failInsert = QStringLiteral("Nespeo pokusaj unosa poreske grupe.");
    s.failUpdate = QStringLiteral("Nespeo pokusaj ispravke poreske grupe.");
    return new sifarnik::CodebookWindow(std::move(s), owner);
}

Value editGrupa(QWidget *parent, QWidget *owner, const Value &mode, const Value &sifra)
{
    const std::optional<sifarnik::EditMode> m = sifarnik::editCall(mode, sifra);
    if (!m)
        return {};
    using sifarnik::textField;
    sifarnik::EditField amort = textField(u"strKtoAmort"_qs, u"Amortizacija"_qs, 5);
    amort.column = u"kto_amrt"_qs;
    amort.result = u"Kto_Amrt"_qs;
    sifarnik::EditField ispr = textField(u"strKtoIspr"_qs, u"Ispravka"_qs, 5);
    ispr.column = u"kto_ispr"_qs;
    ispr.result = u"Kto_Ispr"_qs;
    sifarnik::EditField info = textField(u"strInfo"_qs, u"Info"_qs, 60);
    info.width = 60;
    sifarnik::RecordSpec spec;
    spec.titleLead = QStringLiteral("Grupa sredstava:[");
    spec.fields = {textField(u"strSifra"_qs, u"Sifra"_qs, 3),
                   textField(u"strNaziv"_qs, u"Naziv"_qs, 40),
                   textField(u"strKto"_qs, u"Stanje"_qs, 5),
                   amort,
                   ispr,
                   info};
    return sifarnik::editRecord(spec, *m,
                                QStringLiteral("select * from sredstva_grupa where sifra=$1"),
                                {boundText(sifra)}, parent, owner);
}

Value editStopa(QWidget *parent, QWidget *owner, const Value &mode, const Value &sifra)
{
    const std::optional<sifarnik::EditMode> m = sifarnik::editCall(mode, sifra);
    if (!m)
        return {};
    using sifarnik::textField;
    const auto number = [](const QString &name, const QString &caption, const QString &picture) {
        sifarnik::EditField f = textField(name, caption, 0, picture);
        f.insertValue = 0;
        return f;
    };
    sifarnik::EditField info = textField(u"strInfo"_qs, u"Info"_qs, 60);
    info.width = 60;
    sifarnik::RecordSpec spec;
    spec.titleLead = QStringLiteral("Poreska grupa:[");
    spec.fields = {number(u"numSifra"_qs, u"Sifra"_qs, u"999"_qs),
                   textField(u"strNaziv"_qs, u"Naziv"_qs, 40),
                   number(u"numStopa"_qs, u"Stopa"_qs, u"99.99"_qs), info};
    return sifarnik::editRecord(spec, *m,
                                QStringLiteral("select * from sredstva_stope where sifra::text=$1"),
                                {boundText(sifra)}, parent, owner);
}

} // namespace zpv::sredstva
