#pragma once

#include "gui/arkon/arkon_export.h"

#include <QByteArray>
#include <QString>

namespace zpv {

// Text held in memory is Unicode; code pages 852 (the program's text code page) and 1250 (the
// Windows code page) exist only at file, device and service boundaries, as bytes. A character
// the code page lacks is written as "?".
ARKON_EXPORT QByteArray toCodePage(QStringView text, int codePage);
ARKON_EXPORT QString fromCodePage(const QByteArray &bytes, int codePage);
// The characters of the text that the code page lacks (each once, in order of appearance):
// what toCodePage would write as "?".
ARKON_EXPORT QString missingInCodePage(QStringView text, int codePage);
// UTF-16 little-endian bytes of a text, without a byte-order mark, whatever the machine's order.
ARKON_EXPORT QByteArray toUtf16Le(QStringView text);

// Text escaped for insertion into RTF source: "\", "{" and "}" escaped, characters beyond
// ASCII as \uN? so the document's own code page does not matter.
ARKON_EXPORT QString rtfEscape(QStringView text);
// The same for a document in `codePage` (its \ansicpg): the characters that code page holds as
// \'hh, the others as \uN?.
ARKON_EXPORT QString rtfEscape(QStringView text, int codePage);
// Text percent-escaped (UTF-8) for a URL query value.
ARKON_EXPORT QString urlEscape(QStringView text);

} // namespace zpv
