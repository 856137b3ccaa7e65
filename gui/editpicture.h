#pragma once

#include "gui/modina_export.h"

#include <QString>

// What the text and number entry fields do with their pictures and keys, without widgets.
namespace zpv::gui {

struct NumberPictureDigits
{
    int celi = 0; // digit places before the point (the whole length without a point)
    int dec = 0;  // digit places after the point
};
MODINA_EXPORT NumberPictureDigits numberPictureDigits(const QString &picture);

// A number shown through a number picture ("999,999,999.99": 1234.5 shows as six blanks and
// "1,234.50"). A number that does not fit shows in its plain form, so that it reads back.
MODINA_EXPORT QString formatNumberPicture(double value, const QString &picture);

// The focused form of a number: digits, "." and "-" only, with `dec` decimals.
MODINA_EXPORT QString plainNumber(double value, int dec);
// The platform's text-to-number reading: the leading number of the text, 0 when there is none.
MODINA_EXPORT double leadingNumber(const QString &text);

// Key filter of the number field. `text` is the control's text trimmed; `start` and `end` the
// marked range in 1-based positions (both the caret position when nothing is marked).
// Returns the key code to hand on (a comma becomes a point) or -1 when the key is refused.
MODINA_EXPORT int filterNumberKey(int keyCode, const QString &text, int start, int end);
// Key filter of the text field for its picture ("@N" digits only, "@A" no digits, "@!" upper).
MODINA_EXPORT int filterTextKey(int keyCode, const QString &picture);
// The text field's unfocused form of a text: the text itself, upper case with "@!".
MODINA_EXPORT QString formatTextPicture(const QString &text, const QString &picture);

} // namespace zpv::gui
