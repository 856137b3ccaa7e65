#pragma once

#include "gui/arkon/arkon_export.h"
#include "gui/arkon/rowlist.h"
#include "platform/value.h"

namespace zpv {

ARKON_EXPORT QString clipboardGet();
ARKON_EXPORT void clipboardPut(const QString &text);

// The clipboard row list read back (rowlist.h): an object with `Def` (a TType of the header:
// Klijent, Objekat, Maska, Vd, Vid, Broj), `Ds` (rowListQuery: one row per data line with the
// columns of line 2, all text) and `Error` (what is wrong with a malformed list). `Ds` is empty
// when the text is no row list or a malformed one.
ARKON_EXPORT Value clipToValue(QStringView text);

} // namespace zpv
