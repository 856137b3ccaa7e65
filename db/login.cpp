#include "db/login.h"

#include "db/pgwrite.h"
#include "db/tresult.h"

#include <QRegularExpression>

namespace zpv::login {

ExecOutcome checkPassword(TPostGre &pg, const QString &columns, const QString &user,
                          const QString &password, bool shown)
{
    ExecOutcome counted =
        pg.execParams(QStringLiteral("select funkcije.prijava_najava($1);"), {user}, shown);
    if (counted.result)
        counted.result->destroy();
    if (!counted.ok)
        return counted;
    return pg.execParams(QStringLiteral("select %1 from funkcije.login($1, $2);").arg(columns),
                         {user, password}, shown);
}

Result<void> keepKey(TPostGre &pg, TPostGre::StepKind kind)
{
    const ExecOutcome key = pg.exec(QStringLiteral("select funkcije.prijava_kljuc();"), false);
    const QString text =
        key.ok && key.result && key.result->rows() > 0 ? key.result->rawText(0, 0) : QString();
    if (key.result)
        key.result->destroy();
    if (!key.ok)
        return Error{key.message.trimmed(), key.detail, key.sqlState};
    if (text.isEmpty())
        return makeError(QStringLiteral("Prijava nije dobila ključ za nastavak veze."));
    return pg.addSessionStep(QStringLiteral("identity"),
                             QStringLiteral("select funkcije.prijava_nastavi($1);"), {text}, kind);
}

Result<void> enterYear(TPostGre &pg, const QString &year)
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(year).hasMatch())
        return makeError(QStringLiteral("Neispravna poslovna godina: ") + year);
    if (Result<void> path = pg.addSessionStep(
            QStringLiteral("year"),
            QStringLiteral("set search_path to public, root, funkcije, posl") + year + u';');
        !path)
        return path;
    if (!PGSCHEMAADD(&pg, QStringLiteral("posl") + year))
        return makeError(QStringLiteral("Tabele poslovne godine ") + year +
                         QStringLiteral(" nisu učitane."));
    return {};
}

} // namespace zpv::login
