#pragma once

#include "gui2/modina2_export.h"

#include <QChar>
#include <QString>

namespace zpv::modina2 {

// Rules of the edit dialog's text and number fields, kept apart from the widgets.

// A text field's value read back: trimmed, then padded or cut to `length`.
MODINA2_EXPORT QString fitTextLength(const QString &text, int length);

// The character a text field enters for a typed one under its picture ("@N" digits only,
// "@A" no digits, "@!" upper case); a null QChar when the key is dropped.
MODINA2_EXPORT QChar filterTextChar(QChar typed, const QString &picture);

struct NumberPicture
{
    int integers = 9; // Celi
    int decimals = 2; // Dec
};
MODINA2_EXPORT NumberPicture parseNumberPicture(const QString &picture);

// Blanks skipped, an optional "-", digits, an optional "." and digits; stops at anything else;
// no digits give 0.
MODINA2_EXPORT double parseNumberText(const QString &text);
// Halves away from zero, robust to the binary form (1.005 gives 1.01).
MODINA2_EXPORT double roundHalfAway(double value, int decimals);
// The edit form: "." as point, exactly `decimals` decimals, no separators.
MODINA2_EXPORT QString numberEditForm(double value, int decimals);
// The display form by picture; a number the picture cannot hold is shown in its edit form, so
// that reading the shown text back gives the same number.
MODINA2_EXPORT QString numberDisplayForm(double value, const QString &picture);
// The number a shown text reads back as: blanks trimmed, "," removed, rounded.
MODINA2_EXPORT double readNumberText(const QString &text, int decimals);

// The character a number field enters, from its trimmed text and the marked range (Qt
// positions, start <= end) and caret; a null QChar when the key is dropped.
MODINA2_EXPORT QChar filterNumberChar(QChar typed, const QString &text, int selStart, int selEnd,
                                      int caret);

} // namespace zpv::modina2
