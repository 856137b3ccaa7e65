#pragma once

#include "gui2/modina2_export.h"

#include "platform/value.h"

#include <QStringList>

namespace zpv {
class TQuery;
}

namespace zpv::modina2 {

// The rows of one statement, read through PGUSE on oPg and freed with PGCLOSE. A rejected
// statement (already reported by the database layer) gives no rows.
struct QueryRows
{
    QStringList names;             // lower case, in column order
    std::vector<ValueList> rows;
    // {{name, value}, ...} of one row.
    Value pairs(int row) const;
    Value value(int row, const QString &name) const;
};

MODINA2_EXPORT QueryRows runQuery(const TQuery &query);

// Where and how the pick dialog opens for a search with several hits.
struct PickRequest
{
    Value owner;
    Value anchor;
    int fontSize = 10;
    int width = 0;
    Value picture;
};
// Runs a search: one row gives its `id` at once, several open PSELECT (the picked row's `Id`,
// NIL when it was closed without a choice), none gives NIL.
MODINA2_EXPORT Value searchKey(const TQuery &query, const PickRequest &request);

} // namespace zpv::modina2
