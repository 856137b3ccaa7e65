#pragma once

#include "modules/update/update_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zpv::update {

// The request text "cb" of the connection list's web copy: the text and CR LF encrypted with
// AES-GCM under the caller's 16-byte key, a fresh random 12-byte nonce before the cipher text
// and the 16-byte tag after it, all in Base64. Empty when the key is not 16 bytes.
UPDATE_EXPORT QByteArray sealConnectionText(const QByteArray &key, const QString &text);
// The reverse, as the service does it (tests): the text without its CR LF, nothing when the
// tag does not match.
UPDATE_EXPORT std::optional<QString> openConnectionText(const QByteArray &key, const QByteArray &base64);

// CONNWEBSAVE: sends the text to an https address; the reply trimmed ("OK" when stored), empty
// when nothing came back or the address is not https.
UPDATE_EXPORT QString connWebSave(const QString &address, const QByteArray &key, const QString &text);
// CONNWEBLOAD: the entries the service holds for the workstation, in reply order.
UPDATE_EXPORT QStringList connWebLoad(const QString &address, const QByteArray &key, const QString &workstation);

} // namespace zpv::update
