#include "modules/prenix/export/artiklisync.h"

#include "db/shownquery.h"
#include "db/transaction.h"
#include "gui/arkon/tquery.h"
#include "gui/message.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/settingsstore.h"

namespace zpv::prenix {

namespace {

// Seconds a statement of a rule may take (setting "artikli.sinhronizacija"), 300 by default.
int ruleSeconds()
{
    bool ok = false;
    const int s = settingsStore().read(applicationKey(), QStringLiteral("artikli.sinhronizacija")).toInt(&ok);
    return ok && s > 0 ? s : 300;
}

} // namespace

Result<void> runCatalogueRule(const QString &rule, const QString &code, int timeoutSeconds)
{
    TQuery q(rule);
    q.setParam(u"Maska"_qs, Value(code));
    const QString text = q.result();
    return writeTogether([&](Transaction &tx) -> Result<void> {
        if (const Result<ResultPtr> r = tx.exec(
                QStringLiteral("select pg_catalog.set_config('statement_timeout', $1, true);"),
                {QString::number(qint64(timeoutSeconds) * 1000)});
            !r)
            return r.error();
        if (const Result<ResultPtr> r = tx.exec(text); !r)
            return r.error();
        return {};
    });
}

void synchroniseCatalogue(const QString &code)
{
    const Result<ResultPtr> r =
        shownQuery(nullptr, QStringLiteral("select sifra, naziv, query from artikli_msk where sifra=$1;"), {code});
    QString sifra, naziv, rule;
    if (r && r.value()->exist()) {
        sifra = r.value()->fieldGet(Value(u"sifra"_qs), 0).text();
        naziv = r.value()->fieldGet(Value(u"naziv"_qs), 0).text();
        rule = r.value()->fieldGet(Value(u"query"_qs), 0).text();
    }
    if (rule.trimmed().isEmpty()) {
        gui::warning(u"Za sifarnik "_qs + code + u" nema definisanog pravila uvoza artikal"_qs,
                     u"Upozorenje"_qs);
        return;
    }
    if (!gui::ask(u"Sinhronizovati sifarnik ["_qs + sifra + u"] "_qs + naziv.trimmed() + u" ?"_qs,
                  QStringLiteral("Paznja"), sifarnik::desktop()))
        return;
    if (const Result<void> done = runCatalogueRule(rule, sifra, ruleSeconds()); !done) {
        showFailure(done.error());
        gui::warning(u"Greska pri sihronizaciji artikala"_qs, u"Paznja"_qs);
        return;
    }
    gui::inform(u"Sihronizacija sifarnika spesno izvedena"_qs, u"Obavestenje"_qs);
}

} // namespace zpv::prenix
