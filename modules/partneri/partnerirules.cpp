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

namespace {

bool allDigits(const QString &text, int length)
{
    if (text.size() != length)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

bool pibValid(const QString &pib)
{
    if (!allDigits(pib, 9))
        return false;
    int rest = 10;
    for (int i = 0; i < 8; ++i) {
        int sum = (pib.at(i).digitValue() + rest) % 10;
        if (sum == 0)
            sum = 10;
        rest = (2 * sum) % 11;
    }
    return (11 - rest) % 10 == pib.at(8).digitValue();
}

bool jmbgValid(const QString &jmbg)
{
    if (!allDigits(jmbg, 13))
        return false;
    int sum = 0;
    for (int i = 0; i < 6; ++i)
        sum += (7 - i) * (jmbg.at(i).digitValue() + jmbg.at(i + 6).digitValue());
    int check = 11 - sum % 11;
    if (check > 9)
        check = 0;
    return check == jmbg.at(12).digitValue();
}

QString partnerRefusal(const PartnerEntry &entry)
{
    if (entry.naziv.trimmed().isEmpty())
        return QStringLiteral("Naziv partnera nije zadat.");
    const QString pib = entry.pib.trimmed();
    if (entry.pdvZona.trimmed() == u"3" || (entry.correcting && pib == entry.storedPib.trimmed()))
        return {};
    const QString tip = entry.tip.trimmed();
    const bool person = tip == u"F" || tip == u"R";
    if (pib.isEmpty())
        return person ? QString() : QStringLiteral("Pib partnera nije zadat.");
    if (pibValid(pib) || (person && jmbgValid(pib)))
        return {};
    return QStringLiteral("Pib %1 nije ispravan: kontrolna cifra se ne slaže.").arg(pib);
}

} // namespace zpv::partneri
