#pragma once

#include "modules/radnici/radnici_export.h"

#include "platform/value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <utility>

// The register's rules without widgets: the personal-data pairs, the selection keys.
namespace zpv::radnici {

// An employee's owner code in tekuci ('R') and arhiva (the photo): firm, ":", employee code.
RADNICI_EXPORT QString ownerCode(const QString &firm, const QString &employee);

// One line of the personal-data list: the column name as a label of exactly 10 characters
// (first letter upper case) and the value as text of exactly 20: NIL (a null or blank column of
// a row read) as "NIL", dates dd.mm.yyyy, logicals "Tacno"/"Netacno"; no line for a value of a
// kind the list does not show (an array, an object).
RADNICI_EXPORT std::optional<std::pair<QString, QString>> detailPair(const QString &column,
                                                                     const Value &value);

// The columns of the personal-data list, in its order.
RADNICI_EXPORT const QStringList &detailColumns();

// The marks after a key of the employee list: Space toggles the current row (0-based), Ctrl+A
// (1) marks all, Ctrl+D (4) clears all, Tab (9) inverts all; other keys change nothing.
RADNICI_EXPORT QList<bool> keyMarks(int key, QList<bool> marks, int current);

} // namespace zpv::radnici
