#pragma once

#include "gui/modina_export.h"

#include <QString>

class QWidget;

// What the text and number entry fields add to the shared pictures (platform/picture.h):
// their shown text is read back into the value, and their own key filter for numbers.
namespace zpv::gui {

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

// A number field that refused a typed character which is no part of a number (a letter, a
// sign other than the minus) says so beside the field: a key dropped without a word reads as
// a slip of the keyboard, and "4x0" would pass for 40 unseen.
MODINA_EXPORT void sayNumbersOnly(const QWidget *field, QChar typed);
// Its words.
MODINA_EXPORT QString numbersOnlyText(QChar typed);
// The text field's unfocused form of a text: the picture's functions only ("@!" upper-cases);
// a template is not applied, since the shown text is read back as the value.
MODINA_EXPORT QString formatTextPicture(const QString &text, const QString &picture);

} // namespace zpv::gui
