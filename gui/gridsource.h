#pragma once

#include "gui/modina_export.h"
#include "platform/value.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace zpv::gui {

// One field of a grid's source: {name, type letter C/N/D/L, length, decimals}.
struct FieldInfo
{
    QString name;
    char type = 'C';
    int length = 0;
    int decimals = 0;
};

// What a grid model reads from its rows: random access by row, so that painting never moves
// the data set's current row. Rows count from 0 here, fields from 1.
class MODINA_EXPORT GridSource
{
public:
    // The data set's change codes: 1 append, 2 update, 3 delete, 4 zap, 5 re-read, 6 re-read
    // the current row.
    using ChangeHandler = std::function<void(int code)>;

    virtual ~GridSource();
    virtual int rowCount() const = 0;
    virtual QList<FieldInfo> fields() const = 0;
    virtual Value valueAt(int row, int field) const = 0;
    // The data set's current row (0-based), and moving it.
    virtual int currentRow() const = 0;
    virtual void goTo(int row) = 0;
    // Reorders the rows in the data set (IndexOn); the first row becomes current.
    virtual void indexOn(const QString &field, const QString &direction) = 0;
    // The object behind the source (the data set or result set).
    virtual Value object() const = 0;
    // Registers for the data set's change events; sources without events ignore it.
    virtual void listen(ChangeHandler handler);

    // Position of a field by name, compared without regard to case; 0 when there is none.
    int fieldPos(const QString &name) const;
};

// The event number a data set reports its changes with.
inline constexpr int DataSetChangeEvent = 134217828;

// A source over any data set object that answers the table cursor's operations by name
// (TPgTable, THASH, ...): RowCount, RecNo, GoTo, Get, ColCount, ColName, Structure, IndexOn,
// RegisterEvent. The table cursor and THASH are read in place; on any other object reading a
// row other than the current one moves the cursor and puts it back.
MODINA_EXPORT std::unique_ptr<GridSource> makeDataSetSource(const Value &dataSet);

// A source over a result set (TResult): Rows, Cols, FieldNames, FieldTypes, Get, RecNo, GoTo;
// its row positions count from 0.
MODINA_EXPORT std::unique_ptr<GridSource> makeResultSource(const Value &result);

// A fixed list of rows held in memory (name-value pairs, arrays of rows).
MODINA_EXPORT std::unique_ptr<GridSource> makeArraySource(QList<FieldInfo> fields,
                                                          QList<QList<Value>> rows);

} // namespace zpv::gui
