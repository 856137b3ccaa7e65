#pragma once

#include "gui2/modina2_export.h"

#include <QString>

namespace zpv::modina2 {

// Value rules of the edit dialog's text and number fields; pictures and key filters are the
// entry fields' own (gui/editpicture.h).

// A text field's value read back: trimmed, then padded or cut to `length`.
MODINA2_EXPORT QString fitTextLength(const QString &text, int length);

// The number a shown text reads back as: blanks trimmed, "," removed, rounded to `decimals`
// halves away from zero.
MODINA2_EXPORT double readNumberText(const QString &text, int decimals);

} // namespace zpv::modina2
