#pragma once

#include "gui/modina_export.h"
#include "platform/value.h"

#include <QList>
#include <QString>

#include <optional>

namespace zpv::gui {

// Rules of the grids that need no window: captions, hidden fields, widths, sort list.

// "naziv" and "NAZIV" give "Naziv"; a one-letter name is upper-cased.
MODINA_EXPORT QString headingCaption(const QString &fieldName);
// Fields the grid leaves out when the form names no columns: any name that occurs within
// "oid recid" (so also "id").
MODINA_EXPORT bool isHiddenField(const QString &fieldName);
// Column width in characters for a field of type letter `type` and length `length` with the
// form's picture entry (NIL, a text picture or a number of characters); nullopt: no width.
MODINA_EXPORT std::optional<int> columnWidthChars(char type, int length, const Value &picture,
                                                  const QString &caption);
// Title of a column of the SQL grid: the caption rule, padded to the picture's length (on the
// left for numeric columns).
MODINA_EXPORT QString paddedTitle(const QString &fieldName, const QString &picture, bool numeric);

// The grid's sort list: entries {caption, 1 ascending | 2 descending} in the order the columns
// were first sorted; only the first entry orders the rows.
class MODINA_EXPORT SortList
{
public:
    struct Entry
    {
        QString caption;
        int direction = 1;
    };

    // A click on the heading `caption`: Ctrl removes it; without Shift every other column is
    // reset; the column itself goes 0 -> 1 -> 2 -> 1.
    void click(const QString &caption, bool shift, bool ctrl);
    // 0 unsorted, 1 ascending, 2 descending.
    int state(const QString &caption) const;
    const QList<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // "RecId asc" when empty, else the first caption and "asc" or "des".
    QString clause() const;
    // What IndexOn receives: field and direction.
    QString indexField() const;
    QString indexDirection() const;

private:
    int find(const QString &caption) const;
    QList<Entry> m_entries;
};

// The distinct values of a column in ascending order (equal by `==`); values of a kind that
// cannot be compared with the first one keep their place at the end.
MODINA_EXPORT QList<Value> distinctSorted(const QList<Value> &values);
// An item of the quick-filter list; nullopt: the value is not listed (a number without a
// text picture).
MODINA_EXPORT std::optional<QString> filterItemText(const Value &value, const Value &picture);

} // namespace zpv::gui
