#pragma once

#include "modules/prenix/prenix_export.h"

#include "platform/result.h"

#include <QByteArray>
#include <QString>

namespace zpv::prenix {

// One line of the terminals' item list: the code filled or cut to 13, the name cut to 14, the
// price with two decimals right-aligned in 8 ("********" when it does not fit), each followed
// by "|", then CR LF.
PRENIX_EXPORT QString itemListLine(const QString &code, const QString &name, double price);

// The item list of a firm's object: one line per stock row (with `active`, only the rows whose
// three stock flags are set), ordered by code. Empty when the object has no such row.
PRENIX_EXPORT Result<QString> itemListText(const QString &firm, const QString &object, bool active);

// The list as the terminals read it: code page 852.
PRENIX_EXPORT QByteArray itemListBytes(const QString &text);

} // namespace zpv::prenix
