#pragma once

#include "modules/fiskalni/fiskalni_export.h"
#include "modules/fiskalni/fiskalnirules.h"

#include "modules/sifarnik/formkit.h"

#include "platform/value.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;

namespace zpv {
class TDsBrowse;
class TPgTable;
class TQuery;
namespace gui {
class TIcon;
} // namespace gui
} // namespace zpv

namespace zpv::fiskalni {

// A read-only list of the report windows: its query object, the cursor over it (no table) and
// the grid with a footer that shows it.
struct Lista
{
    Value qry;
    std::shared_ptr<TPgTable> ds;
    TDsBrowse *brw = nullptr;

    TQuery &query() const;
    // The grid's template anew from its lines (each ended by CR LF); the parameters stay.
    void setLines(const QStringList &lines) const;
    void setParam(QStringView name, const Value &value) const;
    Value param(QStringView name) const;
    // Reads the rows again; the grid follows the cursor.
    void refresh() const;
    bool empty() const;
    // A column of the current row.
    Value get(const QString &column) const;
    QString text(const QString &column) const;
};

struct GridLook
{
    const char *name; // the grid's member name; the query and cursor take the same with Qry, Ds
    QString scheme;
    QStringList columns;
    ValueList pictures;
};

// The query of template lines (each ended by CR LF) with its parameters, its cursor and the
// grid (font size 10, fixed column widths, a footer), created at once: the query runs once.
FISKALNI_EXPORT Lista newLista(QWidget *parent, const QStringList &lines, sifarnik::Params params,
                               const GridLook &look, QPoint lowerLeft, QSize size);

// Sum of a column over the cursor's rows, in cents; an empty value counts as 0.
FISKALNI_EXPORT double columnTotal(const TPgTable &ds, const QString &column);
// The totals of the columns into the grid's footers; the cursor stays on its first row.
FISKALNI_EXPORT QList<double> showTotals(const Lista &list, const QStringList &columns);
// Zero in the footers of the columns.
FISKALNI_EXPORT void zeroTotals(const Lista &list, const QStringList &columns);

// A three-state box: 0 off, 1 on, 2 either.
FISKALNI_EXPORT QCheckBox *newTriState(QWidget *parent, const QString &caption, QPoint lowerLeft,
                                       QSize size, int state);
FISKALNI_EXPORT int triState(const QCheckBox *box);

// "yyyy-mm-dd hh:mm:ss" of a day and a time text.
FISKALNI_EXPORT QString timestampText(const QDate &day, const QString &time);

// The receipt types of the takings window's list, in order: {text, letter}.
FISKALNI_EXPORT Value receiptTypes(bool withAdvance = true);

// The amount columns of a takings list.
FISKALNI_EXPORT const QStringList &amountColumns();

// The crosstab column list of a recapitulation's categories, read by categoryNamesSql.
FISKALNI_EXPORT ColumnList columnList(QChar vrsta, const ReceiptFilter &f);

// The lines of one receipt ($DOKID) with the item data of a catalogue ($MASKA).
FISKALNI_EXPORT QStringList receiptLineQuery();

} // namespace zpv::fiskalni
