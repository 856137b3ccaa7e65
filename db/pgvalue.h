#pragma once

#include "db/postgresql_export.h"

#include "platform/value.h"

namespace zpv {

// How a column is read, decided by the array type name the connection's Types list gives
// for the column's type ("_int4" -> Number); an empty name belongs to no group.
enum class PgTypeGroup : unsigned char { None, Number, Date, Logical, Text, Timestamp };

POSTGRESQL_EXPORT PgTypeGroup typeGroupOf(QStringView arrayTypeName);

// The typed value of a cell's text: numbers by their leading numeric part, dates and
// timestamps in the server's "sql, dmy" style (ISO accepted too), "t"/"f" for logicals.
POSTGRESQL_EXPORT Value cellValue(const char *text, int length, PgTypeGroup group);

// A result set's value for a column when it has no rows.
POSTGRESQL_EXPORT Value emptyValueOf(PgTypeGroup group);
// A one-value read's value when there are no rows: the same, but NIL for a timestamp.
POSTGRESQL_EXPORT Value emptyForGet(PgTypeGroup group);

// The SQL literal of a value, as the SQL text layer writes it (platform/sqltext.h).
POSTGRESQL_EXPORT QString PGDATA(const Value &value);

// Two hexadecimal digits per byte; a character that is no digit counts as 0.
POSTGRESQL_EXPORT QByteArray PGDECODE(QStringView hex);
POSTGRESQL_EXPORT double PGHEXTODEC(QStringView hex);

} // namespace zpv
