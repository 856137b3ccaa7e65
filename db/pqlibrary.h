#pragma once

#include "db/postgresql_export.h"

#include <QString>

namespace zpv {

// The file the client library is loaded from ("libpq.so.5", "libpq.dll"); set before the
// first connection object (tests point it at a missing file).
POSTGRESQL_EXPORT void setClientLibraryName(const QString &fileName);

} // namespace zpv
