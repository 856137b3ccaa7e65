#pragma once

#include "platform/value.h"

namespace zpv {

// The platform's display pictures ("999,999,999.99", "@R XXX-XXX", "@!", "@N", "@Z", "@E", ...),
// one implementation for Transform, the edit fields, the grids and the reports. An empty
// picture shows the value's display text.
PLATFORM_EXPORT QString transformValue(const Value &value, const QString &picture);

// A picture split into its function letters (after "@", up to the first blank) and its template.
class PLATFORM_EXPORT Picture
{
public:
    static Picture parse(const QString &picture);

    // Function letters in upper case, e.g. "R!" for "@R! XXX".
    const QString &functions() const { return m_functions; }
    const QString &mask() const { return m_mask; }
    bool hasFunction(QChar letter) const { return m_functions.contains(letter.toUpper()); }

    // A position of the template that takes a typed character (X 9 # A N ! L Y); the others
    // are literals shown as they stand.
    bool isEditable(int position) const;
    // The character to store when `c` is typed at an editable position, or a null QChar when the
    // template refuses it ("9" digits, "A" letters, "!" upper case, ...; "@!" upper-cases all).
    QChar accept(int position, QChar c) const;

private:
    QString m_functions;
    QString m_mask;
};

// Digit places of a number picture as the number edit field counts them: with a "." the digits
// before and after it; without one the whole length and no decimals ("999,999,999.99" 9 and 2).
struct NumberPlaces
{
    int integer = 0;
    int decimals = 0;
};
PLATFORM_EXPORT NumberPlaces numberPicturePlaces(const QString &picture);

// A key typed into a text field with this picture: only a picture holding "@" filters, "N"
// anywhere allows digits only, "A" refuses digits, "!" upper-cases. Codes up to 30 and the keys
// that are no characters (65536 on) pass unchanged. Answers the key code to use, or -1 when the key is refused.
PLATFORM_EXPORT int filterTextKey(const QString &picture, int keyCode);

} // namespace zpv
