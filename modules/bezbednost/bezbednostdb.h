#pragma once

// What the security windows share about their rows. Statements go the foundation's way:
// `shownQuery`/`shownWrite`/`shownValue` (db/shownquery.h), a template's lines through
// `sifarnik::newQuery` and `boundStatement`, writes that belong together through `writeTogether`.

#include "platform/value.h"

#include <QString>

namespace zpv {
class TPgTable;
class TResult;
} // namespace zpv

namespace zpv::bezbednost {

// One row as a record (a TType value) of its columns by name.
Value rowRecord(const TResult &result, int row);

// The code after the highest one of a table's `sifra`, left-padded with "0" to `width`;
// empty when the highest possible code is taken.
QString nextCode(const QString &table, int width);

// True when a row of the cursor holds `value` in `column` (compared trimmed).
bool hasRow(const TPgTable &ds, const QString &column, const QString &value);

// True when the user logged in on the connection belongs to the administrators' group; a
// refused question shows the server's words and answers false.
bool isAdministrator();

} // namespace zpv::bezbednost
