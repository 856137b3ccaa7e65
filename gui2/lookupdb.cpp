#include "gui2/lookupdb.h"

#include "gui/arkon/tquery.h"
#include "platform/dyn.h"
#include "platform/eventlog.h"
#include "platform/functionregistry.h"

namespace zpv::modina2 {

namespace {
PickFunction &pickOverride()
{
    static PickFunction fn;
    return fn;
}

Value callRegistered(QStringView name, std::span<const Value> args, bool *found)
{
    const NativeFunction fn = FunctionRegistry::find(name);
    *found = fn != nullptr;
    return fn ? callNative(fn, args) : Value();
}

Value queryObject(const TQuery &query)
{
    auto copy = std::make_shared<TQuery>(query);
    return Value(ObjectPtr(copy));
}
} // namespace

Value QueryRows::pairs(int row) const
{
    ValueList out;
    const ValueList &r = rows[size_t(row)];
    for (int c = 0; c < int(names.size()); ++c)
        out.push_back(Value::list(names[c], c < int(r.size()) ? r[size_t(c)] : Value()));
    return Value::array(std::move(out));
}

Value QueryRows::value(int row, const QString &name) const
{
    const int c = int(names.indexOf(name.toLower()));
    return c < 0 ? Value() : rows[size_t(row)][size_t(c)];
}

namespace {
QueryRows readResult(const Value &result)
{
    QueryRows rows;
    const Value names = member(result, u"FieldNames");
    for (int i = 0; i < names.size(); ++i)
        rows.names << names.at(i).text().toLower();
    const int count = member(result, u"Rows").toInt();
    for (int r = 0; r < count; ++r) {
        const Value go[] = {Value(r)};
        callMethod(result, u"GoTo", go);
        ValueList row;
        for (int c = 1; c <= int(rows.names.size()); ++c) {
            const Value col[] = {Value(c)};
            row.push_back(callMethod(result, u"Get", col));
        }
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

// PGUSE on the shared connection; NIL when the database layer is missing or gave no result.
Value useQuery(const TQuery &query)
{
    bool found = false;
    const Value args[] = {Value(), queryObject(query)};
    const Value result = callRegistered(u"PGUSE", args, &found);
    if (!found)
        eventLog().write(EventLog::Type::Error, QStringLiteral("PGUSE is not available"));
    return result.isObject() ? result : Value();
}

void closeResult(const Value &result)
{
    bool found = false;
    const Value close[] = {result};
    callRegistered(u"PGCLOSE", close, &found);
}
} // namespace

QueryRows runQuery(const TQuery &query)
{
    const Value result = useQuery(query);
    if (result.isNil())
        return {};
    QueryRows rows = readResult(result);
    closeResult(result);
    return rows;
}

Value searchKey(const TQuery &query, const PickRequest &request)
{
    const Value result = useQuery(query);
    if (result.isNil())
        return Value();
    const QueryRows rows = readResult(result);
    Value key;
    if (rows.rows.size() == 1) {
        key = rows.value(0, QStringLiteral("id"));
    } else if (rows.rows.size() > 1) {
        Value picked;
        if (pickOverride()) {
            picked = pickOverride()(request, rows);
        } else {
            bool found = false;
            const Value args[] = {request.owner, request.anchor, result,
                                  Value(request.fontSize), Value(request.width), request.picture};
            picked = callRegistered(u"PSELECT", args, &found);
            if (!found)
                eventLog().write(EventLog::Type::Error, QStringLiteral("PSELECT is not available"));
        }
        key = member(picked, u"Id");
    }
    closeResult(result);
    return key;
}

void setPickFunction(PickFunction fn)
{
    pickOverride() = std::move(fn);
}

} // namespace zpv::modina2
