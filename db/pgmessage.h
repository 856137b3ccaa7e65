#pragma once

#include <QString>

namespace zpv::detail {

// Titles the database library's boxes use.
inline QString titleAttention() { return QStringLiteral("Paznja"); }
inline QString titleError() { return QStringLiteral("Greška"); }

} // namespace zpv::detail
