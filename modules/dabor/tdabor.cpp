#include "tdabor.h"

#include "modules/sifarnik/accountswindow.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/codebookwindow.h"
#include "modules/sifarnik/recordeditor.h"

#include "db/tpgtable.h"
#include "db/shownquery.h"

namespace zpv::dabor {

namespace {

// The search is part of the list: a revenue matches by key, by name or by the written form of
// one of its current accounts.
const QStringList kListQuery = {
    QStringLiteral("select j.sifra, j.naziv, t.racun, t.konto, j.oid"),
    QStringLiteral("from (select (grupa||sifra)::char(5) as sifra, naziv, oid"),
    QStringLiteral("from dabor"),
    QStringLiteral("where ( (grupa||sifra)=$BUFFER"),
    QStringLiteral("or to_ascii(naziv) ilike to_ascii('%@BUFFER%')"),
    QStringLiteral("or (grupa||sifra) in (select id from tekuci where entitet='V' and tip='0'"
                   " and (rn_banka||'-'||rn_racun||'-'||rn_kb) like '%@BUFFER%') ) #OID) j"),
    QStringLiteral("left outer join (select id, sifra, (rn_banka||'-'||rn_racun||'-'||rn_kb)"
                   "::char(20) as racun, dkonto as konto"),
    QStringLiteral("from tekuci"),
    QStringLiteral("where entitet='V' and tip='0') t on t.id=j.sifra"),
    QStringLiteral("order by j.sifra;"),
};
const QString kRow = QStringLiteral("select * from dabor where (grupa||sifra)::bpchar=$1");

} // namespace

sifarnik::CodebookWindow *makeDabor(QWidget *owner)
{
    sifarnik::CodebookSpec s;
    s.className = QStringLiteral("TDabor");
    s.title = QStringLiteral("Javni prihodi - Sifarnik");
    s.queryLines = kListQuery;
    s.table = QStringLiteral("dabor");
    s.colNames = {QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("racun"),
                  QStringLiteral("konto")};
    s.colPictures = {5, 40, 20, 5};
    s.actions = {{QStringLiteral("Tekuci racuni"), QStringLiteral("TR")}};
    s.onAction = [](sifarnik::CodebookWindow &w, const QString &code) {
        const TPgTable &ds = w.dataSet();
        if (code == QLatin1String("TR") && ds.rowCount() > 0)
            sifarnik::openAccounts(daborTrSpec(), &w,
                                   ds.get(Value(QStringLiteral("sifra"))).text().trimmed(),
                                   ds.get(Value(QStringLiteral("naziv"))).text());
    };
    s.edit = sifarnik::editThrough(editDabor);
    s.deletePrefix = QStringLiteral("Obrisati Javni Prihod [");
    s.failInsert = QStringLiteral("Nespeo pokusaj unosa Javnog Prihoda.");
    s.failUpdate = QStringLiteral("Nespeo pokusaj ispravke Javnog Prihoda.");
    return new sifarnik::CodebookWindow(std::move(s), owner);
}

Value editDabor(QWidget *parent, QWidget *owner, const Value &mode, const Value &key)
{
    const std::optional<sifarnik::EditMode> m = sifarnik::editCall(mode, key);
    if (!m)
        return {};
    using sifarnik::textField;
    sifarnik::RecordSpec spec;
    spec.titleLead = QStringLiteral("Javni Prihod:[");
    spec.fields = {textField(u"strGrupa"_qs, u"Grupa"_qs, 3, u"@N"_qs),
                   textField(u"strSifra"_qs, u"Sifra"_qs, 2, u"@N"_qs),
                   textField(u"strNaziv"_qs, u"Naziv"_qs, 40)};
    return sifarnik::editRecord(spec, *m, kRow, {boundText(key)}, parent, owner);
}

const sifarnik::AccountsSpec &daborTrSpec()
{
    static const sifarnik::AccountsSpec spec{
        QStringLiteral("TDaborTr"),
        QStringLiteral("V"),
        QStringLiteral("Tekuci racuni Javnih Prihoda"),
        [](const QString &sifra, const QString &naziv) {
            return QStringLiteral("[%1] %2 - Tekuci racuni").arg(sifra, naziv);
        },
        QStringLiteral("Dabor"),
        QStringLiteral("where entitet='V' and id=$DABOR and tip='0' #OID"),
        false};
    return spec;
}

} // namespace zpv::dabor
