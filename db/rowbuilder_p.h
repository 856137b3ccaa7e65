#pragma once

// Builds the table loaders' rows straight from the client's result. Private to the database
// library.

#include "db/pgvalue.h"

#include "platform/value.h"

#include <QString>
#include <QStringDecoder>

#include <span>
#include <vector>

struct pg_result;

namespace zpv::detail {

class RowBuilder
{
public:
    // Value c of a row comes from result column sources[c] (NIL for a column the result does
    // not have); groups are the result's column groups, empty when every column reads as text.
    RowBuilder(pg_result *res, std::span<const int> sources, std::span<const PgTypeGroup> groups);

    // Writes the row's values and then number into out[0..sources.size()].
    void write(Value *out, int resultRow, double number);
    // The same into memory that holds no values yet.
    void construct(Value *out, int resultRow, double number);
    // The same values in an array of their own.
    ArrayPtr row(int resultRow, double number);

private:
    enum class Read : unsigned char { Nil, Text, Number, Date, Logical, Timestamp };

    struct Column
    {
        int source = -1;
        Read read = Read::Nil;
    };

    // The texts of the rows go one after another into buffers of many texts, each text
    // followed by a zero, and a cell's QString is a slice of its buffer that shares the
    // buffer's reference count: no allocation per cell, and a cell kept elsewhere keeps its
    // buffer alive. room() makes sure the current buffer has that many units left.
    template<bool Fresh>
    void fill(Value *out, int resultRow, double number);
    char16_t *room(qsizetype units);
    QString slice(const char16_t *begin, const char16_t *end);
    Value text(const char *text, int length);
    Value timestamp(const char *text, int length);

    pg_result *m_res;
    std::vector<Column> m_columns;
    QString m_texts;
    char16_t *m_next = nullptr;
    char16_t *m_end = nullptr;
    QStringDecoder m_utf8{QStringDecoder::Utf8, QStringConverter::Flag::Stateless};
};

} // namespace zpv::detail
