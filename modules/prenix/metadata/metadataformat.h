#pragma once

#include "modules/prenix/prenix_export.h"

#include "platform/result.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

// The turnover service MetaData's texts: the OAuth2 client-credentials request, its reply, the
// day's turnover document of one fiscal device and the service's verdict on it. Built and
// read with Qt's JSON classes; no widgets and no database here.
namespace zpv::prenix {

// The token request's form body, both values percent-encoded.
PRENIX_EXPORT QByteArray tokenRequestBody(const QString &clientId, const QString &clientSecret);
// The members of a token reply (a JSON object) by name, each value as text; an error when
// the reply is not such an object or holds no access token.
PRENIX_EXPORT Result<QMap<QString, QString>> readTokenReply(const QByteArray &reply);
// The day of a token's "expires" (its first ten characters, YYYY-MM-DD); invalid when unreadable.
PRENIX_EXPORT QDate tokenExpiry(const QString &expires);

// One item of a day's turnover on a device.
struct TurnoverItem
{
    qint64 artId = 0;
    QString eancode;
    double qty = 0;
    double value = 0;
    QString desc;
};

// The turnover document: the token, the firm's tax number, the device's serial number, the day
// and the items (quantities to 3 decimals, values to 2).
PRENIX_EXPORT QByteArray turnoverDocument(const QString &token, const QString &pib, const QString &serial,
                                          const QDate &day, const QList<TurnoverItem> &items);
// Accepted when the reply holds "200 OK" in any letter case.
PRENIX_EXPORT bool turnoverAccepted(const QByteArray &reply);
// The record file's name: yyyymmdd_shop_device with ".json" (accepted) or ".error".
PRENIX_EXPORT QString recordFileName(const QDate &day, const QString &shop, const QString &device, bool accepted);

} // namespace zpv::prenix
