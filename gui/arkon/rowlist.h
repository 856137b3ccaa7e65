#pragma once

#include "gui/arkon/arkon_export.h"
#include "platform/value.h"

#include <QList>
#include <QStringList>

namespace zpv {

// The row list every screen hands rows through the clipboard with: lines of fields separated
// by TAB (a reader also takes ";"), ended by CR LF. A field is written as it is, unless it holds
// a TAB, CR or LF or begins with a double quote: then it stands between double quotes with
// inner ones doubled, so every text comes back unchanged.
//
// A clipboard row list: line 1 "DATA" and the six header fields, line 2 the column names, then
// one line per row. A plain list (for other programs) is the names line and the rows.
struct RowListHeader
{
    QString klijent; // the writer's firm
    QString objekat; // numbering object or object of the rows; empty for none
    QString maska;   // item catalogue of the rows' item codes; empty for none
    QString vd;      // source code: the document kind or the screen ("RLI", "SCP", ...)
    QString vid;     // sub-kind, object kind or kind of data
    QString broj = QStringLiteral("000000"); // document number
};

struct RowList
{
    RowListHeader header;
    QStringList columns;      // as written (the reader gives them trimmed and in lower case)
    QList<QStringList> rows;  // a row's fields in column order; a short row is padded
};

// One line of values: texts as they are, numbers plain, dates yyyy-mm-dd, logicals
// true/false, NIL empty (EXPORTDATA).
ARKON_EXPORT QString exportLine(const Value &values);
ARKON_EXPORT QString exportLine(const QStringList &fields);
// The header line of a clipboard row list.
ARKON_EXPORT QString rowListHeaderLine(const RowListHeader &header);
// A whole clipboard row list.
ARKON_EXPORT QString rowListText(const RowList &list);

struct RowListRead
{
    enum Kind { Ok, NotARowList, Malformed };
    Kind kind = NotARowList;
    RowList list;
    QString error; // for Malformed: what is wrong, in the user's words
};

// Reads a clipboard row list. Text that does not begin with "DATA" is NotARowList; a row list
// with a short header, no or repeated column names, a row with more fields than names or an
// unclosed quote is Malformed.
ARKON_EXPORT RowListRead readRowList(QStringView text);

// An SQL query yielding the rows, all columns text, names and values through the SQL text
// layer; used as a row source "( query ) r".
ARKON_EXPORT QString rowListQuery(const RowList &list);

} // namespace zpv
