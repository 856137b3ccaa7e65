#pragma once

#include <QString>

namespace zpv::detail {

// A message box of the database library, through the one modal service.
void messageBox(const QString &title, const QString &text);

// Titles the database library's boxes use.
inline QString titleAttention() { return QStringLiteral("Paznja"); }
inline QString titleError() { return QStringLiteral("Greška"); }

} // namespace zpv::detail
