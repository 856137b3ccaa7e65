#pragma once

#include "blob_export.h"

#include <QString>

#include <optional>

class QWidget;

namespace zpv::blob {

// Scans one picture and writes it as a Windows bitmap: the user chooses the scanner (and the
// file, when none is given). The name written to; the given name when no picture was taken
// or written; nothing when the user cancelled the save dialog.
BLOB_EXPORT std::optional<QString> twScan(QWidget *window, int mask = 2, const QString &file = {});

} // namespace zpv::blob
