#pragma once

#include "db/postgresql_export.h"

#include "platform/value.h"

namespace zpv {

// Numbered placeholders, filled in one left-to-right pass of the SQL text layer's template
// scanner (platform/sqltext.h): text inserted for one placeholder is never searched again, and
// quoted names, comments and $$ bodies are left alone. The names and forms are the platform's
// _TOPGSET, _TOPGVAR, _TOPGTRA. Inside a quoted literal of the template every kind inserts its
// text with that literal's quoting (and LIKE wildcards escaped in a pattern).

// "Var" + index padded to the width the count of values needs (Var1, Var01, Var001) becomes
// the value's literal (text trimmed), as the layer writes every value.
POSTGRESQL_EXPORT void toPgSet(QString &text, const ValueList &values);
// "Var" + plain index becomes the value's trimmed text, unquoted as code.
POSTGRESQL_EXPORT void toPgVar(QString &text, const ValueList &values);
// "Trans" + plain index becomes fragment i exactly as code.
POSTGRESQL_EXPORT void toPgTra(QString &text, const QStringList &fragments);

} // namespace zpv
