#include "gui2/lookupdb.h"

#include "db/pgquery.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/tbrwselect.h"
#include "platform/dyn.h"

namespace zpv::modina2 {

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

QueryRows readResult(const TResult &result)
{
    QueryRows rows;
    rows.names = result.fieldNames();
    for (int r = 0; r < result.rows(); ++r) {
        ValueList row;
        for (int c = 0; c < result.cols(); ++c)
            row.push_back(result.cell(r, c));
        rows.rows.push_back(std::move(row));
    }
    return rows;
}

// PGUSE on oPg; nullptr without a connection or when the client library gave no result.
ResultPtr useQuery(const TQuery &query)
{
    const std::shared_ptr<TPostGre> connection = defaultConnection();
    if (!connection)
        return nullptr;
    TQuery::Bound bound = query.bound();
    return PGUSE(connection.get(), BoundStatement{std::move(bound.text), std::move(bound.values)});
}

} // namespace

QueryRows runQuery(const TQuery &query)
{
    const ResultPtr result = useQuery(query);
    if (!result)
        return {};
    QueryRows rows = readResult(*result);
    PGCLOSE(result);
    return rows;
}

Value searchKey(const TQuery &query, const PickRequest &request)
{
    const ResultPtr result = useQuery(query);
    if (!result)
        return Value();
    Value key;
    if (result->rows() == 1) {
        key = readResult(*result).value(0, QStringLiteral("id"));
    } else if (result->rows() > 1) {
        const Value picked = PSELECT(request.owner, request.anchor, Value(ObjectPtr(result)),
                                     request.fontSize, request.width, request.picture);
        key = member(picked, u"Id");
    }
    PGCLOSE(result);
    return key;
}

} // namespace zpv::modina2
