#pragma once

#include "db/postgresql_export.h"
#include "db/tresult.h"

#include "platform/result.h"

#include <QStringList>

namespace zpv {

class TPostGre;

// The C++ road whose failures the user sees. TPostGre::exec and query() show nothing; a caller
// that has no box of its own runs its statement through these, so a refused statement is
// never taken for an empty table, a free code or a saved record. A null connection means oPg.

// What a failure shows: the action's own sentence (when given) and the server's words.
POSTGRESQL_EXPORT QString failureText(const Error &error, const QString &action = {});
// The error box ("Greška") with failureText, written to the event log too. Call it after the
// statement, outside any transaction guard, so the box never holds the busy lock. It is the
// program's one error box (see gui/message.h for the other kinds).
POSTGRESQL_EXPORT void showFailure(const Error &error, const QString &action = {});
// The same box for an error whose words are already written out (a loader's or a device's
// message, or the program's own sentence for what failed).
POSTGRESQL_EXPORT void showFailure(const QString &text);

// A write that must change at least `rows` rows: fewer is the error "Zapis više ne postoji."
// (another workstation deleted or changed the row meanwhile).
POSTGRESQL_EXPORT Result<ResultPtr> expectRows(Result<ResultPtr> result, int rows = 1);

// query(), its failure shown.
POSTGRESQL_EXPORT Result<ResultPtr> shownQuery(TPostGre *connection, const QString &sql,
                                               const QStringList &params = {},
                                               const QString &action = {});
// A write that must change at least `rows` rows, its failure (or the missing row) shown.
POSTGRESQL_EXPORT Result<ResultPtr> shownWrite(TPostGre *connection, const QString &sql,
                                               const QStringList &params = {},
                                               const QString &action = {}, int rows = 1);
// Column 1 of the first row of a read, its failure shown (then no value). A read without rows
// gives the empty value of column 1's type ("" for text, 0 for a number; NIL for a timestamp),
// as the script function PGGET does; a statement without columns gives NIL.
POSTGRESQL_EXPORT Result<Value> shownValue(TPostGre *connection, const QString &sql,
                                           const QStringList &params = {},
                                           const QString &action = {});

// A value as the text of a bound parameter ($1, ...): a day as yyyy-MM-dd whatever the session's
// DateStyle, a number without exponent, a logical true or false, text as it is; NIL, the empty
// day and anything else as "" (write nullif($1,'') where the column takes NULL).
POSTGRESQL_EXPORT QString boundText(const Value &value);
// Texts as one array parameter ("{...}", each element quoted): `= any ($1::bpchar[])`.
POSTGRESQL_EXPORT QString boundArray(const QStringList &items);

} // namespace zpv
