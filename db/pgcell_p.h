#pragma once

// The conversions of a cell's text, shared by the single-cell reads and the row loaders.
// Private to the database library.

#include <QDate>
#include <QString>

namespace zpv::detail {

// The leading numeric part; 0 when there is none.
double serverNumber(const char *text, int length);
// The same of a text that ends in a zero.
double serverNumber(const char *text);
// "dd/mm/yyyy" (sql, dmy), "dd.mm.yyyy" or "yyyy-mm-dd"; anything else is the empty date.
QDate serverDate(const char *text, int length);
// UTF-8 text as it is, blanks kept.
QString serverText(const char *text, int length);
// "dd.mm.yyyy hh:mm:ss".
QString serverTimestamp(const char *text, int length);

} // namespace zpv::detail
