#pragma once

#include "gui2/modina2_export.h"

#include "platform/value.h"

#include <QStringList>

#include <functional>

namespace zpv {
class TQuery;
}

namespace zpv::modina2 {

// The rows of one statement, read through PGUSE and freed with PGCLOSE. A rejected statement
// (already reported by the database layer) gives no rows.
struct QueryRows
{
    QStringList names;             // lower case, in column order
    std::vector<ValueList> rows;
    // {{name, value}, ...} of one row.
    Value pairs(int row) const;
    Value value(int row, const QString &name) const;
};

MODINA2_EXPORT QueryRows runQuery(const TQuery &query);

// Lets the user pick one of several rows; the pick dialog answers the record of the chosen
// row, NIL when the user closed it without a choice.
struct PickRequest
{
    Value owner;
    Value anchor;
    int fontSize = 10;
    int width = 0;
    Value picture;
};
// Runs a search: one row gives its `id` at once, several open the pick dialog (its `Id`, NIL
// on cancel), none gives NIL.
MODINA2_EXPORT Value searchKey(const TQuery &query, const PickRequest &request);
using PickFunction = std::function<Value(const PickRequest &, const QueryRows &)>;
// Replaces the pick dialog (tests); an empty function restores it.
MODINA2_EXPORT void setPickFunction(PickFunction fn);

} // namespace zpv::modina2
