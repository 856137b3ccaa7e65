#include "modules/komitenti/komitentirules.h"

namespace zpv::komitenti {

std::optional<PlaceProposal> placeLeft(const QString &chosen, const QString &postbroj,
                                       const QString &lastPlace, const StoredAddress &stored)
{
    if (chosen == lastPlace)
        return std::nullopt;
    if (!chosen.isEmpty() && chosen == stored.place)
        return PlaceProposal{chosen, stored.street, stored.postal};
    return PlaceProposal{chosen, QString(), postbroj};
}

QString customerFilter(const FilterChoice &c)
{
    // Code, tax number or part of the name: the server's search gives the codes (under the row
    // policies no index would serve the name's pattern here).
    QString filter = c.text ? QStringLiteral("k.sifra = any ((select komitenti_trazi($KLIJENT, $OPIS))::text[])")
                            : QStringLiteral("true");
    if (c.object)
        filter += QStringLiteral(" and k.sifra in (select distinct komitent from komitenti_objekti "
                                 "where klijent=$KLIJENT and mbroj=$OBJEKAT)");
    if (c.type)
        filter += QStringLiteral(" and k.tip=$TIP");
    if (c.place)
        filter += QStringLiteral(" and k.mesto=$MESTO");
    if (c.street)
        filter += QStringLiteral(" and k.ulica=$ULICA");
    return filter;
}

QString statusCaption(int state)
{
    switch (state) {
    case 0: return QStringLiteral("Neaktivni");
    case 1: return QStringLiteral("Aktivni");
    default: return QStringLiteral("Svi");
    }
}

namespace {

QString queryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value.trimmed()));
}

QUrl strictUrl(const QString &text)
{
    return QUrl(text, QUrl::StrictMode);
}

// Coordinates as the column holds them: six decimals, "." always (QString::number is not
// localised).
QString coordinate(double v)
{
    return QString::number(v, 'f', 6);
}

} // namespace

QUrl registerAddress(const QString &pattern, const QString &pib)
{
    QString address = pattern.trimmed();
    address.replace(QStringLiteral("$PIB"), queryValue(pib));
    return strictUrl(address);
}

QUrl postalAddress(const QString &site, const QString &action, const QString &value)
{
    QString path;
    if (action == u"WPTTBROJ")
        path = QStringLiteral("/struktura/lat/aplikacije/pronadji/gis/nadji-pak-posta.asp?PostanskiBroj=");
    else if (action == u"WPTTPAK")
        path = QStringLiteral("/struktura/lat/aplikacije/pronadji/gis/nadji-pak-mapa.asp?PAK=");
    else
        return {};
    QString host = site.trimmed();
    while (host.endsWith(u'/'))
        host.chop(1);
    return strictUrl(host + path + queryValue(value));
}

QUrl mapAddress(const QString &site, double latitude, double longitude)
{
    QString host = site.trimmed();
    while (host.endsWith(u'/'))
        host.chop(1);
    const QString at = coordinate(latitude) + u',' + coordinate(longitude);
    return strictUrl(host + QStringLiteral("/maps/place/") + at + QStringLiteral("/@") + at
                     + QStringLiteral(",15z"));
}

} // namespace zpv::komitenti
