#include "db/pgwrite.h"

#include "db/pgmessage.h"
#include "db/pgquery.h"
#include "db/pgvalue.h"
#include "db/placeholders.h"
#include "db/tpostgre.h"
#include "db/tresult.h"

#include "platform/modalservice.h"

namespace zpv {

namespace {

std::shared_ptr<TPostGre> resolve(TPostGre *connection)
{
    if (connection)
        return connection->shared_from_this();
    return defaultConnection();
}

QString msgNoTable(const QString &operation, const QString &table)
{
    return QStringLiteral("Operacija.") + operation + QStringLiteral("\r\nTabela '") + table
           + QStringLiteral("' nepostoji.");
}

// The catalogue check, plus names that could change the statement are refused the same way.
Result<void> checkTable(TPostGre &conn, const QString &table, const QStringList &fields,
                        const QString &operation)
{
    bool ok = isPlainIdentifier(table, true);
    for (const QString &f : fields)
        ok = ok && isPlainIdentifier(f);
    if (ok && !table.contains(u'.')) {
        ok = false;
        for (const Value &entry : *conn.tables())
            ok = ok || entry.at(1).text() == table;
    }
    if (!ok)
        return makeError(msgNoTable(operation, table));
    return {};
}

bool tableAccepted(TPostGre &conn, const QString &table, const QStringList &fields,
                   const QString &operation)
{
    const Result<void> checked = checkTable(conn, table, fields, operation);
    if (!checked)
        showMessage(QStringLiteral("Greska"), checked.error().message);
    return checked.ok();
}

bool oidAccepted(qint64 oid, const QString &operation)
{
    if (oid > 0)
        return true;
    showMessage(QStringLiteral("Greska"),
                QStringLiteral("Operacija.") + operation + QStringLiteral("\r\nZapis nema oid."));
    return false;
}

} // namespace

Result<std::optional<qint64>> appendRow(TPostGre *connection, const QString &table,
                                        const QStringList &fields, const ValueList &values)
{
    const auto conn = resolve(connection);
    if (!conn)
        return makeError(QStringLiteral("Veza sa bazom podataka nije otvorena."));
    if (const Result<void> checked = checkTable(*conn, table, fields, QStringLiteral("Append"));
        !checked)
        return checked.error();
    QStringList literals;
    for (int i = 0; i < fields.size(); ++i)
        literals << PGDATA(i < int(values.size()) ? values[i] : Value());
    const QString sql = QStringLiteral("insert into ") + table + QStringLiteral(" (")
                        + fields.join(u',') + QStringLiteral(")\r\nvalues (")
                        + literals.join(u',') + QStringLiteral(") returning *;");
    // PostgreSQL 15 reports no row oid; the shared oid column comes back instead.
    const auto inserted = conn->query(sql);
    if (!inserted)
        return inserted.error();
    const ResultPtr &r = *inserted;
    std::optional<qint64> oid;
    const int oidColumn = int(r->fieldNames().indexOf(QStringLiteral("oid")));
    if (oidColumn >= 0 && r->exist())
        oid = qint64(r->rawText(0, oidColumn).toLongLong());
    PGCLOSE(r);
    return oid;
}

qint64 PGAPPEND(TPostGre *connection, const QString &table, const QStringList &fields,
                const ValueList &values)
{
    const auto conn = resolve(connection);
    if (!conn || !tableAccepted(*conn, table, fields, QStringLiteral("Append")))
        return 0;
    const auto appended = appendRow(conn.get(), table, fields, values);
    if (!appended) {
        TPostGre::showError(appended.error().message);
        return 0;
    }
    return appended->value_or(0);
}

bool PGUPDATE(TPostGre *connection, const QString &table, qint64 oid, const QStringList &fields,
              const ValueList &values)
{
    const auto conn = resolve(connection);
    if (!conn || !tableAccepted(*conn, table, fields, QStringLiteral("Update"))
        || !oidAccepted(oid, QStringLiteral("Update")))
        return false;
    QStringList pairs;
    for (int i = 0; i < fields.size(); ++i)
        pairs << fields[i] + QStringLiteral(" = ")
                     + PGDATA(i < int(values.size()) ? values[i] : Value());
    const QString sql = QStringLiteral("update ") + table + QStringLiteral(" set ")
                        + pairs.join(u',') + QStringLiteral("\r\nwhere oid=")
                        + QString::number(oid) + u';';
    const ExecOutcome out = conn->exec(sql, true);
    const bool hit = out.ok && out.result && out.result->cmdTuples() == QLatin1String("1");
    PGCLOSE(out.result);
    if (out.ok && !hit)
        showMessage(QStringLiteral("Greska"),
                    QStringLiteral("Operacija.Update\r\nZapis više ne postoji."));
    return hit;
}

bool PGDELETE(TPostGre *connection, const QString &table, qint64 oid)
{
    const auto conn = resolve(connection);
    if (!conn || !tableAccepted(*conn, table, {}, QStringLiteral("Delete"))
        || !oidAccepted(oid, QStringLiteral("Delete")))
        return false;
    return PGEXEC(conn.get(), Value(QStringLiteral("delete from ") + table
                                    + QStringLiteral(" where oid=") + QString::number(oid) + u';'));
}

bool PGSCHEMAADD(TPostGre *connection, const QString &schema)
{
    const auto conn = resolve(connection);
    if (!conn)
        return false;
    QString sql = QStringLiteral("select tablename::bpchar as naziv\r\nfrom pg_tables\r\n"
                                 "where schemaname=Var1\r\norder by naziv;\r\n");
    toPgSet(sql, {Value(schema)});
    const ResultPtr r = PGUSE(conn.get(), Value(sql));
    bool ok = false;
    if (r && r->exist()) {
        for (int row = 0; row < r->rows(); ++row)
            conn->tables()->push_back(Value::list(schema, r->rawText(row, 0).trimmed()));
        ok = true;
    }
    PGCLOSE(r);
    return ok;
}

bool PGSCHEMAREMOVE(TPostGre *connection, const QString &schema)
{
    const auto conn = resolve(connection);
    if (!conn)
        return true;
    ValueList &tables = *conn->tables(); // the same array: every holder sees the change
    std::erase_if(tables, [&](const Value &entry) { return entry.at(0).text() == schema; });
    return true;
}

bool PGSCHEMA(TPostGre *connection, const QString &schema)
{
    const auto conn = resolve(connection);
    if (schema.trimmed().isEmpty()) {
        showMessage(detail::titleAttention(), QStringLiteral("Naziv seme nije zadat !"));
        return false;
    }
    if (!conn)
        return false;
    QString sql = QStringLiteral("select nspname::bpchar as naziv\r\nfrom pg_namespace\r\n"
                                 "where nspname=Var1;\r\n");
    toPgSet(sql, {Value(schema)});
    const ResultPtr r = PGUSE(conn.get(), Value(sql));
    bool ok = true;
    if (!r || !r->exist()) {
        // The name goes into the statement itself, so only a plain name is accepted.
        ok = isPlainIdentifier(schema)
             && PGEXEC(conn.get(), Value(QStringLiteral("CREATE SCHEMA ") + schema + u';'));
        if (!ok)
            showMessage(detail::titleAttention(), QStringLiteral("Sema nije kreirana !"));
    }
    PGCLOSE(r);
    return ok;
}

} // namespace zpv
