#pragma once

#include "modules/radnici/radnici_export.h"

#include "platform/result.h"

#include <QByteArray>
#include <QString>

// An employee's photo: a large object with its arhiva row ('RAD', '0000', firm:code, 'FOTO'),
// kept by the server's functions, which check the firm's rights and change the object and its
// row in one transaction.
namespace zpv::radnici {

// The stored photo's bytes; empty when there is none.
RADNICI_EXPORT Result<QByteArray> readPhoto(const QString &firm, const QString &employee);
// Stores or replaces the photo (the object keeps its oid and row), or with no bytes removes it;
// false when there was no photo to remove.
RADNICI_EXPORT Result<bool> writePhoto(const QString &firm, const QString &employee,
                                       const QByteArray &bytes);

} // namespace zpv::radnici
