#pragma once

#include "db/postgresql_export.h"

#include "platform/sqltext.h"
#include "platform/result.h"
#include "platform/value.h"

#include <QStringList>

#include <optional>

namespace zpv {

class TPostGre;

// Row writes by oid. A bare table name must be in the connection's Tables catalogue (exact
// case); a schema-qualified name passes. Table and field names must be plain identifiers.
// A null connection means oPg.

// The C++ form of PGAPPEND, without boxes: the new row's oid (read back from its oid column),
// no oid (std::nullopt) when the row went in but the table has no oid column, an error (with
// the server's SQLSTATE) when nothing was inserted.
POSTGRESQL_EXPORT Result<std::optional<qint64>> appendRow(TPostGre *connection,
                                                          const QString &table,
                                                          const QStringList &fields,
                                                          const ValueList &values);
// The script's form: the oid, 0 when nothing was inserted (shown in a box) or the table has no
// oid column.
POSTGRESQL_EXPORT qint64 PGAPPEND(TPostGre *connection, const QString &table,
                                  const QStringList &fields, const ValueList &values);
// True only when exactly the row with that oid was changed.
POSTGRESQL_EXPORT bool PGUPDATE(TPostGre *connection, const QString &table, qint64 oid,
                                const QStringList &fields, const ValueList &values);
POSTGRESQL_EXPORT bool PGDELETE(TPostGre *connection, const QString &table, qint64 oid);

// The schema catalogue of the connection (Tables).
POSTGRESQL_EXPORT bool PGSCHEMAADD(TPostGre *connection, const QString &schema);
POSTGRESQL_EXPORT bool PGSCHEMAREMOVE(TPostGre *connection, const QString &schema);
// Creates the schema when it is missing.
POSTGRESQL_EXPORT bool PGSCHEMA(TPostGre *connection, const QString &schema);

using sql::isPlainIdentifier;

} // namespace zpv
