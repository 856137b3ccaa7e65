#include "tbanke.h"

#include "modules/sifarnik/accountswindow.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/codebookwindow.h"
#include "modules/sifarnik/recordeditor.h"

#include "db/tpgtable.h"
#include "db/shownquery.h"
#include "gui/thtml.h"

namespace zpv::banke {

namespace {

const QStringList kListQuery = {
    QStringLiteral("select sifra, naziv, mesto, web, oid"),
    QStringLiteral("from banke"),
    QStringLiteral("where @FILTER #OID"),
    QStringLiteral("order by sifra;"),
};
const QString kSearch =
    QStringLiteral("(sifra=$SEARCH) or (to_ascii(naziv) ilike to_ascii('%@SEARCH%'))");
const QString kRow = QStringLiteral("select * from banke where sifra=$1");

void onAction(sifarnik::CodebookWindow &w, const QString &code)
{
    const TPgTable &ds = w.dataSet();
    if (ds.rowCount() == 0)
        return;
    if (code == QLatin1String("TR")) {
        sifarnik::openAccounts(bankeTrSpec(), &w, ds.get(Value(QStringLiteral("sifra"))).text(),
                               ds.get(Value(QStringLiteral("naziv"))).text());
    } else if (code == QLatin1String("WIS")) {
        gui::urlView(QStringLiteral("Web pregled"),
                     ds.get(Value(QStringLiteral("web"))).text().trimmed(), &w,
                     sifarnik::desktop());
    }
}

} // namespace

sifarnik::CodebookWindow *makeBanke(QWidget *owner)
{
    sifarnik::CodebookSpec s;
    s.className = QStringLiteral("TBanke");
    s.title = QStringLiteral("Sifarnik Banaka");
    s.queryLines = kListQuery;
    s.table = QStringLiteral("banke");
    s.colNames = {QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("mesto"),
                  QStringLiteral("web")};
    s.colPictures = {3, 40, 20, 50};
    s.searchCondition = kSearch;
    s.actions = {{QStringLiteral("Tekuci racuni"), QStringLiteral("TR")},
                 {},
                 {QStringLiteral("Internet stranica"), QStringLiteral("WIS")}};
    s.onAction = onAction;
    s.edit = sifarnik::editThrough(editBanka);
    s.deletePrefix = QStringLiteral("Obrisati Banke [");
    s.failInsert = QStringLiteral("Nespeo pokusaj unosa Banke.");
    s.failUpdate = QStringLiteral("Nespeo pokusaj ispravke Banke.");
    return new sifarnik::CodebookWindow(std::move(s), owner);
}

Value editBanka(QWidget *parent, QWidget *owner, const Value &mode, const Value &sifra)
{
    const std::optional<sifarnik::EditMode> m = sifarnik::editCall(mode, sifra);
    if (!m)
        return {};
    using sifarnik::textField;
    sifarnik::RecordSpec spec;
    spec.titleLead = QStringLiteral("Banke:[");
    spec.fields = {textField(u"strSifra"_qs, u"Sifra"_qs, 3, u"@N"_qs),
                   textField(u"strNaziv"_qs, u"Naziv"_qs, 40),
                   textField(u"strAdresa"_qs, u"Adresa"_qs, 30),
                   textField(u"strMesto"_qs, u"Mesto"_qs, 20),
                   textField(u"strTelefon"_qs, u"Telefon"_qs, 12),
                   textField(u"strFax"_qs, u"Fax"_qs, 12),
                   textField(u"strWeb"_qs, u"Web"_qs, 50)};
    return sifarnik::editRecord(spec, *m, kRow, {boundText(sifra)}, parent, owner);
}

const sifarnik::AccountsSpec &bankeTrSpec()
{
    static const sifarnik::AccountsSpec spec{
        QStringLiteral("TBankeTr"),
        QStringLiteral("B"),
        QStringLiteral("Tekuci racuni banaka"),
        [](const QString &sifra, const QString &naziv) {
            return QStringLiteral("T.R. [%1] %2").arg(sifra, naziv);
        },
        QStringLiteral("Banka"),
        QStringLiteral("where entitet='B' and id=$BANKA and tip='0' #OID"),
        true};
    return spec;
}

} // namespace zpv::banke
