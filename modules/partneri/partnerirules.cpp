#include "modules/partneri/partnerirules.h"

#include <QHash>
#include <QStringList>
#include <QUrl>

namespace zpv::partneri {

namespace {

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

} // namespace

QString searchFilter(const QString &tip, const QString &search)
{
    const QString kind = tip == u"*" ? QStringLiteral("true") : QStringLiteral("tip=$TIP");
    // to_ascii leaves plain ASCII, which ilike folds under "C" as under the database's collation
    // without converting every name it compares; a trigram index of its own serves it.
    const QString text = search.isEmpty()
        ? QStringLiteral("true")
        : QStringLiteral("( (sifra=$SEARCH) or (to_ascii(naziv) collate \"C\" ilike to_ascii('%@SEARCH%')) "
                         "or (pib=$SEARCH) or (mb=$SEARCH) or (web=$SEARCH) )");
    return kind + QStringLiteral(" and ") + text;
}

QString printSort(const QString &gridSort)
{
    static const QStringList columns = {"sifra", "status", "tip", "pdv_zona", "pdv_obv", "pib",
                                        "naziv", "mb", "sd", "adresa", "mesto", "tel", "fax",
                                        "web", "mail"};
    // The grid's aliases of the list query.
    static const QHash<QString, QString> aliases = {{"stt", "status"}, {"t", "tip"},
                                                    {"z", "pdv_zona"}, {"o", "pdv_obv"}};
    const QStringList parts = gridSort.simplified().toLower().split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("p.sifra");
    const QString column = aliases.value(parts.at(0), parts.at(0));
    if (!columns.contains(column))
        return QStringLiteral("p.sifra");
    const bool descending = parts.size() > 1 && parts.at(1).startsWith(u"des");
    return QStringLiteral("p.") + column + (descending ? QStringLiteral(" desc") : QString());
}

QString lookupAddress(const QString &addressTemplate, const QString &pib)
{
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(pib.trimmed()));
    QString address = addressTemplate.trimmed();
    address.replace(QStringLiteral("$PIB"), encoded);
    return isWebUrl(QUrl(address, QUrl::StrictMode)) ? address : QString();
}

QString webAddress(const QString &stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return {};
    QUrl url(text, QUrl::StrictMode);
    if (url.scheme().isEmpty() || !text.contains(QStringLiteral("://"))) {
        // A bare host ("www.firma.rs", "firma.rs/kontakt") is a web address without its scheme.
        if (text.contains(u':') && !text.contains(u'/'))
            return {};
        url = QUrl(QStringLiteral("http://") + text, QUrl::StrictMode);
    }
    return isWebUrl(url) ? url.toString() : QString();
}

} // namespace zpv::partneri
