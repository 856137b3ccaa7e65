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

// The server's proposal for a new row's code (funkcije.sifra_sledeca over `table`, a code of
// `width` digits); empty when every code is taken or the question was refused (shown). A row
// saved with the proposal unchanged is saved without a code: the table's code trigger then
// takes the next one under its lock, so two workstations adding at once never collide.
QString proposedCode(const QString &table, int width);

// True when a row of the cursor holds `value` in `column` (compared trimmed).
bool hasRow(const TPgTable &ds, const QString &column, const QString &value);

// True when the user logged in on the connection belongs to the administrators' group; a
// refused question shows the server's words and answers false.
bool isAdministrator();

} // namespace zpv::bezbednost
