#include "modules/prenix/metadata/metadataformat.h"

#include "platform/moneyround.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace zpv::prenix {

QByteArray tokenRequestBody(const QString &clientId, const QString &clientSecret)
{
    return "grant_type=client_credentials&client_id=" + QUrl::toPercentEncoding(clientId)
           + "&client_secret=" + QUrl::toPercentEncoding(clientSecret) + "&scope=fpxx";
}

Result<QMap<QString, QString>> readTokenReply(const QByteArray &reply)
{
    if (reply.trimmed().isEmpty())
        return makeError(QStringLiteral("Servis tokena je vratio prazan odgovor."));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(reply, &error);
    if (!doc.isObject())
        return makeError(QStringLiteral("Odgovor servisa tokena nije JSON objekat: %1").arg(error.errorString()));
    QMap<QString, QString> members;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonValue v = it.value();
        QString text;
        if (v.isString())
            text = v.toString();
        else if (v.isDouble())
            text = QString::number(v.toDouble(), 'g', 17);
        else if (v.isBool())
            text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else if (v.isObject() || v.isArray())
            text = QString::fromUtf8((v.isObject() ? QJsonDocument(v.toObject()) : QJsonDocument(v.toArray()))
                                         .toJson(QJsonDocument::Compact));
        members.insert(it.key().toLower(), text);
    }
    if (members.value(QStringLiteral("access_token")).trimmed().isEmpty())
        return makeError(QStringLiteral("Odgovor servisa tokena nema pristupni token."));
    return members;
}

QDate tokenExpiry(const QString &expires)
{
    return QDate::fromString(expires.left(10).remove(u'-'), QStringLiteral("yyyyMMdd"));
}

QByteArray turnoverDocument(const QString &token, const QString &pib, const QString &serial, const QDate &day,
                            const QList<TurnoverItem> &items)
{
    QJsonArray list;
    for (const TurnoverItem &i : items) {
        list.append(QJsonObject{{QStringLiteral("art_id"), i.artId},
                                {QStringLiteral("eancode"), i.eancode.trimmed()},
                                {QStringLiteral("sum_qty"), roundMoney(i.qty, 3)},
                                {QStringLiteral("sum_value"), roundMoney(i.value, 2)},
                                {QStringLiteral("art_desc"), i.desc.trimmed()}});
    }
    const QJsonObject data{{QStringLiteral("ret_pib"), pib.trimmed()},
                           {QStringLiteral("efd_serial"), serial.trimmed()},
                           {QStringLiteral("date_time"), day.toString(QStringLiteral("yyyy-MM-dd"))},
                           {QStringLiteral("file_type"), QStringLiteral("zsd")},
                           {QStringLiteral("items"), list}};
    return QJsonDocument(QJsonObject{{QStringLiteral("access_token"), token.trimmed()}, {QStringLiteral("data"), data}})
        .toJson(QJsonDocument::Indented);
}

bool turnoverAccepted(const QByteArray &reply)
{
    return reply.toUpper().contains("200 OK");
}

QString recordFileName(const QDate &day, const QString &shop, const QString &device, bool accepted)
{
    return day.toString(QStringLiteral("yyyyMMdd")) + u'_' + shop + u'_' + device
           + (accepted ? QStringLiteral(".json") : QStringLiteral(".error"));
}

} // namespace zpv::prenix
