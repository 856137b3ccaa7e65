#pragma once

// Builds the table loaders' rows straight from the client's result. Private to the database
// library.

#include "db/pgvalue.h"

#include "platform/value.h"

#include <array>
#include <span>
#include <vector>

struct pg_result;

namespace zpv::detail {

class RowBuilder
{
public:
    // Value c of a row comes from result column sources[c] (NIL for a column the result does
    // not have); groups are the result's column groups, empty when every column reads as text.
    // rowCount is how many rows will be asked for.
    RowBuilder(pg_result *res, std::span<const int> sources, std::span<const PgTypeGroup> groups,
               int rowCount);

    // The row's values with number appended last, in one array of exact size.
    ArrayPtr row(int resultRow, double number);

private:
    enum class Read : unsigned char { Nil, Text, Number, Date, Logical, Timestamp };

    // Short texts (codes, units, groups) repeat down a column: a small direct-mapped cache per
    // column lets equal cells share one string instead of allocating their own.
    static constexpr int kShortText = 16;
    struct Entry
    {
        QString text;
        char bytes[kShortText];
        signed char length = -1;
    };
    using Cache = std::array<Entry, 256>;

    struct Column
    {
        int source = -1;
        Read read = Read::Nil;
        int cache = -1;
    };

    QString sharedText(Cache &cache, const char *text, int length);

    ValueList &nextArray();

    // Row arrays are carved from blocks that share one reference count: a row costs one
    // allocation (its values) instead of two. A row kept elsewhere keeps its block alive.
    static constexpr int kRowsPerBlock = 64;
    using Block = std::vector<ValueList>;

    pg_result *m_res;
    int m_left;
    std::shared_ptr<Block> m_block;
    size_t m_used = 0;
    std::vector<Column> m_columns;
    std::vector<Cache> m_caches;
};

} // namespace zpv::detail
