#pragma once

#include "modules/prenix/prenix_export.h"

#include "platform/value.h"

#include <QString>

class QWidget;

// The turnover service's settings: the token and data addresses shared by the database's firms
// ("websvc.metadata"), the firm's client id and secret ("websvc.metadata.F"; the secret kept
// encrypted by the server, the row holding a mark).
namespace zpv::prenix {

// EXPMETADATACHECK: true when the four settings are stored; otherwise, or when `force`, the
// dialog "Postavka parametara", and true when confirmed and written.
PRENIX_EXPORT bool expMetaDataCheck(QWidget *owner, bool force);
// The window's record Cfg: Url_Token, Url_Data, Client_Id, Client_Code (the mark) and Ok.
PRENIX_EXPORT void loadMetaDataCfg(const Value &cfg, const QString &firm);
// The firm's client secret from the server's store ("" when none).
PRENIX_EXPORT QString metaDataSecret(const QString &firm);

} // namespace zpv::prenix
