#pragma once

#include "db/postgresql_export.h"

#include "platform/value.h"

namespace zpv {

// Numbered placeholders, filled in one left-to-right pass: text inserted for one placeholder is
// never searched again. The names and forms are the platform's _TOPGSET, _TOPGVAR, _TOPGTRA.

// "Var" + index padded to the width the count of values needs (Var1, Var01, Var001) becomes
// the value's literal: trimmed quoted text, plain number, ISO date or null, true/false;
// other kinds remove the placeholder.
POSTGRESQL_EXPORT void toPgSet(QString &text, const ValueList &values);
// "Var" + plain index becomes the value's trimmed text, unquoted.
POSTGRESQL_EXPORT void toPgVar(QString &text, const ValueList &values);
// "Trans" + plain index becomes fragment i exactly.
POSTGRESQL_EXPORT void toPgTra(QString &text, const QStringList &fragments);

} // namespace zpv
