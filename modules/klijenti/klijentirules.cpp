#include "modules/klijenti/klijentirules.h"

#include <QHash>

namespace zpv::klijenti {

ObjectDefaults objectDefaults(const QString &kind)
{
    const QString none(5, u' ');
    auto a = [&none](const char *konto) { return konto ? QString::fromLatin1(konto) : none; };
    struct Row
    {
        char kind;
        const char *tipU, *konto, *poreza, *razlike, *prihoda, *rashoda;
    };
    static const Row rows[] = {
        {'0', "L", nullptr, nullptr, nullptr, "61220", nullptr},
        {'1', "T", "13400", "13440", "13490", "60200", "50100"},
        {'2', "T", "13200", nullptr, "13290", "60210", "50110"},
        {'3', "P", "10100", nullptr, "10190", "67300", "51100"},
        {'4', "L", "96000", nullptr, "96900", "61210", "98000"},
        {'5', "P", "13500", nullptr, nullptr, nullptr, nullptr},
        {'6', "T", "13300", "13340", "13390", "60220", "50120"},
        {'7', "T", "88020", "88024", "88029", nullptr, nullptr},
        {'8', "L", nullptr, nullptr, nullptr, "61220", nullptr},
    };
    for (const Row &r : rows) {
        if (kind.size() == 1 && kind.at(0) == QLatin1Char(r.kind))
            return {QString::fromLatin1(r.tipU), a(r.konto), a(r.poreza), a(r.razlike),
                    a(r.prihoda), a(r.rashoda)};
    }
    return {QString(), none, none, none, none, none};
}

QStringList groupsForUnitType(const QString &tip)
{
    const QString t = tip.trimmed();
    if (t == u"FR" || t == u"OJ")
        return {"Q", "E", "T"};
    if (t == u"RJ")
        return {"0", "1", "2", "3", "4", "6", "7", "8", "Q", "E"};
    if (t == u"SK")
        return {"5", "Q", "E", "T"};
    return {"Q", "O", "E"};
}

QString groupCaption(const QString &code)
{
    static const QHash<QString, QString> names = {
        {"0", "Usluge"}, {"1", "Maloprodaja"}, {"2", "Veleprodaja"}, {"3", "Repro-Materijal"},
        {"4", "Proizvodi"}, {"5", "Proizvodni pogon"}, {"6", "Komision S->T"},
        {"7", "Komision T->S"}, {"8", "Masovne usluge"}, {"Q", "Radna mesta"},
        {"O", "Radne operacije"}, {"E", "Mesta prometa"}, {"T", "Tekući računi-Blagajne"}};
    const auto it = names.find(code);
    return it == names.end() ? QString() : code + u' ' + *it;
}

bool isObjectKind(const QString &code)
{
    return code.size() == 1 && code.at(0) >= u'0' && code.at(0) <= u'8';
}

QString detailLine(const QString &name, const QString &value)
{
    return name.left(10).leftJustified(10, u' ') + u' ' + value.trimmed();
}

QString unitCaption(const QString &sifra, const QString &tip, const QString &naziv)
{
    return sifra + QStringLiteral(" (") + tip + QStringLiteral(") ") + naziv.trimmed();
}

QString recordCaption(const QString &tip, const QString &sifra, const QString &pripada,
                      const QString &naziv)
{
    const QString t = tip.trimmed();
    if (t == u"Q")
        return sifra + QStringLiteral(" (") + pripada + QStringLiteral(") ") + naziv.trimmed();
    if (t == u"E" || t == u"T")
        return sifra + u' ' + pripada + u' ' + naziv.trimmed();
    return sifra + u' ' + naziv.trimmed();
}

QString printSort(const QString &gridSort)
{
    static const QStringList allowed = {"sifra", "naziv", "pib", "tel", "mesto", "status",
                                        "mb", "adresa"};
    static const QHash<QString, QString> computed = {{"obveznik", "pdv_obv"}, {"period", "pdv_obr"}};
    const QStringList parts = gridSort.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("k.sifra");
    QString column = parts.at(0).toLower();
    column = computed.value(column, column);
    if (!allowed.contains(column) && !computed.values().contains(column))
        return QStringLiteral("k.sifra");
    const bool desc = parts.size() > 1 && parts.at(1).toLower().startsWith(u"des");
    return QStringLiteral("k.") + column + (desc ? QStringLiteral(" desc") : QStringLiteral(" asc"));
}

namespace {

bool isWeb(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

} // namespace

Result<QUrl> lookupAddress(const QString &urlTemplate, const QString &pib)
{
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(pib.trimmed()));
    QString text = urlTemplate.trimmed();
    text.replace(QStringLiteral("$PIB"), encoded);
    const QUrl url(text, QUrl::StrictMode);
    if (!isWeb(url))
        return makeError(QStringLiteral("Adresa pretrage nije veb adresa: ") + urlTemplate.trimmed());
    return url;
}

Result<QUrl> webAddress(const QString &stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return QUrl();
    QUrl url(text, QUrl::StrictMode);
    if (url.scheme().isEmpty() && !text.contains(u':'))
        url = QUrl(QStringLiteral("http://") + text, QUrl::StrictMode);
    if (!isWeb(url))
        return makeError(QStringLiteral("Adresa se ne može otvoriti: ") + text);
    return url;
}

QString searchFilter(const QString &search)
{
    if (search.trimmed().isEmpty())
        return QStringLiteral("true");
    return QStringLiteral("(sifra=$SEARCH) or (to_ascii(naziv) ilike to_ascii('%@SEARCH%')) "
                          "or (pib=$SEARCH) or (mb=$SEARCH)");
}

} // namespace zpv::klijenti
