#pragma once

#include "gui/arkon/arkon_export.h"
#include "platform/value.h"

namespace zpv {

ARKON_EXPORT QString clipboardGet();
ARKON_EXPORT void clipboardPut(const QString &text);

// One line of the clipboard row list: the values separated by TAB, ended by CR LF. Texts as
// they are (a TAB, CR or LF inside becomes a blank, so the line stays one record), numbers
// plain, dates yyyy-mm-dd, logicals true/false, NIL empty.
ARKON_EXPORT QString exportLine(const Value &values);

// The fields of one line: split at TAB when the line has one, else at ";".
ARKON_EXPORT QStringList splitClipboardLine(QStringView line);

// The clipboard row list read back: an object with `Def` (a TType of the header: Klijent,
// Objekat, Maska, Vd, Vid, Broj) and `Ds` (an SQL query yielding one row per data line with
// the columns of line 2, all text). `Ds` is empty when the text is no row list. Names and
// values are quoted, so clipboard text never becomes SQL of its own.
ARKON_EXPORT Value clipToValue(QStringView text);

} // namespace zpv
