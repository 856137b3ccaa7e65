#pragma once

#include "gui/arkon/arkon_export.h"
#include "platform/value.h"

namespace zpv {

// A text as an SQL string literal: single quotes, inner quotes doubled. The database runs
// with standard_conforming_strings on, so backslashes stay as they are.
ARKON_EXPORT QString quoteLiteral(QStringView text);

// A value as an SQL literal: text quoted, numbers plain without exponent, logicals true or
// false, dates 'yyyy-mm-dd' (the empty date, NIL, objects and blocks NULL), bytes as a bytea
// literal, arrays as array[...] ('{}' when empty, which needs no element type).
ARKON_EXPORT QString sqlLiteral(const Value &value, bool trimmed = false);

// A value's plain text as templates insert it raw: numbers without exponent, dates dd.mm.yyyy,
// logicals true or false, NIL and the empty date as nothing.
ARKON_EXPORT QString plainText(const Value &value, bool trimmed = false);

// Escapes a text for use inside a quoted LIKE/ILIKE pattern: quotes doubled, and "%", "_" and
// "\" preceded by "\" (the server's default LIKE escape character).
ARKON_EXPORT QString likePatternText(QStringView text);

} // namespace zpv
