#pragma once

#include "db/postgresql_export.h"
#include "db/tresult.h"

#include "platform/value.h"

#include <QStringList>

namespace zpv {

class TPostGre;

// The one road by which SQL reaches the server. A null connection means oPg. The statement is
// a text, or an object whose member Result holds the expanded text (a TQuery).
POSTGRESQL_EXPORT QString statementText(const Value &statement);

// A statement as the table cursor and the list boxes send it: text with $1, ... and the values
// bound to them. A TQuery gives its bound form (its method Bound), a text itself, nothing bound.
struct BoundStatement
{
    QString text;
    QStringList params;
};
POSTGRESQL_EXPORT BoundStatement boundStatement(const Value &statement);

// The statement's own result set (the caller owns it and closes it); nullptr when the client
// library gave no result at all. A refused statement gives a result set without rows.
POSTGRESQL_EXPORT ResultPtr PGUSE(TPostGre *connection, const Value &statement);
POSTGRESQL_EXPORT void PGCLOSE(const ResultPtr &result);
POSTGRESQL_EXPORT bool PGEXEC(TPostGre *connection, const Value &statement,
                              bool showErrors = true);
// The same for a bound statement: Result and LastError set and a failure shown alike.
POSTGRESQL_EXPORT ResultPtr PGUSE(TPostGre *connection, const BoundStatement &statement);
POSTGRESQL_EXPORT bool PGEXEC(TPostGre *connection, const BoundStatement &statement);
// Column 1 of the only row; an array of column 1 when there are several rows; the empty value
// of column 1's type when there is none (NIL for timestamps); NIL without a result.
POSTGRESQL_EXPORT Value PGGET(TPostGre *connection, const Value &statement);
// Fills the connection's Types list from pg_type; a box "Ucitavanje tipova nije uspelo !"
// and false when nothing came back.
POSTGRESQL_EXPORT bool PGTYPES(TPostGre *connection);

} // namespace zpv
