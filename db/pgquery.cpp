#include "db/pgquery.h"

#include "db/pgmessage.h"
#include "db/tpostgre.h"

#include "platform/dyn.h"
#include "platform/modalservice.h"

namespace zpv {

namespace {

TPostGre *resolve(TPostGre *connection, std::shared_ptr<TPostGre> &holder)
{
    if (connection)
        return connection;
    holder = defaultConnection();
    return holder.get();
}

} // namespace

QString statementText(const Value &statement)
{
    if (statement.isObject())
        return member(statement, u"Result").text();
    return statement.text();
}

BoundStatement boundStatement(const Value &statement)
{
    if (!statement.isObject())
        return {statement.text(), {}};
    bool found = false;
    const Value bound = callMethod(statement, u"Bound", {}, &found);
    if (!found || bound.size() != 2 || !bound.at(1).isArray())
        return {statementText(statement), {}};
    BoundStatement out{bound.at(0).text(), {}};
    const Value values = bound.at(1);
    for (int i = 0; i < values.size(); ++i)
        out.params << values.at(i).text();
    return out;
}

ResultPtr PGUSE(TPostGre *connection, const Value &statement)
{
    return PGUSE(connection, BoundStatement{statementText(statement), {}});
}

ResultPtr PGUSE(TPostGre *connection, const BoundStatement &statement)
{
    std::shared_ptr<TPostGre> holder;
    TPostGre *conn = resolve(connection, holder);
    if (!conn)
        return nullptr;
    return conn->exec(statement.text, true, statement.params).result;
}

void PGCLOSE(const ResultPtr &result)
{
    if (result)
        result->destroy();
}

namespace {

bool execClosed(TPostGre *connection, const BoundStatement &statement, bool showErrors)
{
    std::shared_ptr<TPostGre> holder;
    TPostGre *conn = resolve(connection, holder);
    if (!conn)
        return false;
    const ExecOutcome out = conn->exec(statement.text, showErrors, statement.params);
    PGCLOSE(out.result);
    return out.ok;
}

} // namespace

bool PGEXEC(TPostGre *connection, const Value &statement, bool showErrors)
{
    return execClosed(connection, BoundStatement{statementText(statement), {}}, showErrors);
}

bool PGEXEC(TPostGre *connection, const BoundStatement &statement)
{
    return execClosed(connection, statement, true);
}

Value PGGET(TPostGre *connection, const Value &statement)
{
    const ResultPtr r = PGUSE(connection, statement);
    if (!r)
        return Value();
    Value value;
    if (r->exist()) {
        if (r->rows() > 1) {
            ValueList items;
            items.reserve(r->rows());
            for (int row = 0; row < r->rows(); ++row)
                items.push_back(r->cell(row, 0));
            value = Value::array(std::move(items));
        } else {
            value = r->cell(0, 0);
        }
    } else if (r->cols() > 0 && !r->fieldTypes().isEmpty()) {
        value = emptyForGet(r->group(0));
    }
    PGCLOSE(r);
    return value;
}

bool PGTYPES(TPostGre *connection)
{
    std::shared_ptr<TPostGre> holder;
    TPostGre *conn = resolve(connection, holder);
    if (!conn)
        return false;
    const QString sql = QStringLiteral(
        "select typelem::integer as id, typname::text as naziv\r\n"
        "from pg_type\r\n"
        "where typname in ('_numeric','_int2','_int4','_int8','_float4','_float8','_oid',"
        "'_date','_bool','_bpchar','_char','_text','_name','_time','_timestamp')\r\n"
        "order by id;\r\n");
    const ResultPtr r = PGUSE(conn, Value(sql));
    bool ok = false;
    if (r && r->exist()) {
        const ArrayPtr &types = conn->types();
        for (int row = 0; row < r->rows(); ++row)
            types->push_back(Value::list(r->rawText(row, 0).toDouble(),
                                         r->rawText(row, 1).trimmed()));
        ok = true;
    } else {
        showMessage(detail::titleAttention(), QStringLiteral("Ucitavanje tipova nije uspelo !"));
    }
    PGCLOSE(r);
    return ok;
}

} // namespace zpv
