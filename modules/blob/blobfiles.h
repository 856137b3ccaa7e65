#pragma once

#include "blob_export.h"

#include <QByteArray>
#include <QString>

// Files the attachment window writes: always one plain name inside a given folder.
namespace zpv::blob {

// The path of a plain file name inside the folder; the name is made safe first, so the path
// never leaves the folder.
BLOB_EXPORT QString fileIn(const QString &folder, const QString &name);
// Creates or replaces the file whole (a temporary file renamed into place); false when it
// could not be written.
BLOB_EXPORT bool writeFile(const QString &path, const QByteArray &bytes);
// Deletes the files of the folder; sub-folders stay.
BLOB_EXPORT void clearFiles(const QString &folder);

} // namespace zpv::blob
