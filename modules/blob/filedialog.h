#pragma once

#include "blob_export.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace zpv::blob {

// The file dialog through the modal service: one existing file to open, or a name to save
// under. Filters are "caption (pattern)"; the first is selected. Empty when cancelled.
BLOB_EXPORT QString askOpenFile(QWidget *parent, const QString &title, const QStringList &filters);
BLOB_EXPORT QString askSaveFile(QWidget *parent, const QString &title, const QStringList &filters,
                    const QString &proposed);

} // namespace zpv::blob
