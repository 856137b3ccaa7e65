#pragma once

#include "blob_export.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace zpv {
class TPgTable;
class TPostGre;
} // namespace zpv

// Attachment content and its row change together: each action below is one transaction on the
// connection, so a failed step leaves neither a row without its object nor an object without
// its row.
namespace zpv::blob {

struct Key
{
    QString klijent;
    QString godina;
    QString dokid;
};

// A new attachment of the key as the cursor's new current row: the server's function takes the
// next numbers under the key's lock and writes the row with its object (the owner's).
BLOB_EXPORT bool addAttachment(TPostGre &db, TPgTable &ds, const Key &key, const QString &naziv,
                   const QString &info, const QString &ext, const QByteArray &bytes);
// New content for the cursor's current row through the server: its object emptied and written
// in place (a new one when the row has none or its object is gone), and the row's ext.
BLOB_EXPORT bool replaceContent(TPostGre &db, TPgTable &ds, const QString &ext, const QByteArray &bytes);
// The cursor's current row; the server unlinks its object with it. A row without content, or
// whose object is gone, is deleted as it stands.
BLOB_EXPORT bool deleteAttachment(TPostGre &db, TPgTable &ds);

// Tests: a failure after the server wrote the row and its object, before the commit.
BLOB_EXPORT void setFailBeforeRowForTest(bool fail);

} // namespace zpv::blob
