#pragma once

#include "gui/arkon/arkon_export.h"
#include "platform/value.h"

#include <QStringList>

namespace zpv {

// A number as text without blanks, "." before decimals, no grouping.
ARKON_EXPORT QString ntrim(double number);
ARKON_EXPORT QString quoteDouble(QStringView text);
// The parts between the separators, in order; empty parts keep their place; an empty text
// gives no part.
ARKON_EXPORT QStringList parseString(QStringView text, QStringView separator = u";");
// Blanks trimmed and inner runs of blanks made one; with a width above 0 the result is cut or
// padded with blanks to that width.
ARKON_EXPORT QString spaceRemove(QStringView text, int width = 0);
// A number as upper-case hexadecimal of the given number of bytes (two digits each).
ARKON_EXPORT QString decToHex(qint64 number, int bytes = 1);

struct FixedField
{
    QString name;
    int width = 0;
    QChar kind = u'C'; // "N" gives a number
};
// Cuts a fixed-width line field after field from its first character into {name, value}
// pairs; a line too short gives empty texts (and 0) for the missing fields.
ARKON_EXPORT Value extractString(QStringView line, const std::vector<FixedField> &fields);

// The text a text function works on: text as it is, bytes as code page 852 (the program's
// text code page at file boundaries), numbers and dates as plain text.
ARKON_EXPORT QString oemText(const Value &v);

} // namespace zpv
