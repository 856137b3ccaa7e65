#pragma once

#include "platform/testsupport/modaltest.h"

#include <QString>

// Script texts in the tests are written with "\n"; the language splits lines at CR LF.
inline QString crlf(QString text)
{
    return text.replace(u'\n', QStringLiteral("\r\n"));
}
