#pragma once

#include "modules/prenix/prenix_export.h"

#include "platform/value.h"

#include <QStringList>

namespace zpv {
class TResult;
}

// The typed CSV document records (HN/HT/HV, BN/BT/BV): column lists, type letters and values
// as the records write them. No widgets here.
namespace zpv::prenix {

// ColTranslate: a stored column specification ("name[:expression];...") as its names and the
// values of their expressions (NIL where an entry has none or it does not evaluate).
struct ColumnList
{
    QStringList names;
    ValueList values;
};
PRENIX_EXPORT ColumnList colTranslate(const QString &spec);

// A value as a record writes it: a number with the decimals of its column's picture (the
// characters after the first "." of a text value in `columns`) or plainly, a text with double
// quotes turned into apostrophes, a date as yyyymmdd, a logical as True/False; trimmed.
PRENIX_EXPORT QString recordValue(const Value &value, const QString &column, const ColumnList &columns);
// The type letter of a value: C, N, D, L, U for NIL.
PRENIX_EXPORT QString typeLetter(const Value &value);

// The header block of one document (the result's first row): HN, HT, HV. Columns whose
// lower-case name stands inside "stt|sel|oid" are left out.
PRENIX_EXPORT QString headerRecords(const TResult &header, const QStringList &lead, const ColumnList &columns);
// The line block: BN and BT (from the first line), then one BV per line; columns inside
// "sel|oid" left out; nothing for a result without rows.
PRENIX_EXPORT QString lineRecords(const TResult &lines, const QStringList &lead, const ColumnList &columns);
// Each record's one trailing separator removed ("...;\r\n" becomes "...\r\n").
PRENIX_EXPORT QString closeRecords(QString text);

} // namespace zpv::prenix
