#pragma once

#include "modules/glavna/glavna_export.h"

#include "gui/tdialog.h"
#include "modules/sifarnik/formkit.h"

#include <QDate>
#include <QPoint>
#include <QStringList>

#include <memory>
#include <vector>

class QPushButton;

namespace zpv {
class TDsBrowse;
class TPgTable;
class TQuery;
} // namespace zpv

namespace zpv::glavna {

// Amounts are added in whole cents: a ledger amount has two decimals, so its cents are exact and
// a total of cents is exact however many rows it covers.
GLAVNA_EXPORT qint64 cents(const Value &amount);
GLAVNA_EXPORT double fromCents(qint64 cents);

// The three date columns of a ledger line that may place it in a period; anything else is
// refused (the name goes into the statement text).
GLAVNA_EXPORT bool isDateColumn(const QString &name);
// The column name when it is one of the three, else "datum".
GLAVNA_EXPORT QString dateColumn(const Value &name);

// The business year (SysApp:Godina) and its first and last day.
GLAVNA_EXPORT int businessYear();
GLAVNA_EXPORT QDate firstDayOfYear();
GLAVNA_EXPORT QDate lastDayOfYear();
// "dd.mm.yyyy", the program's date format; the empty text for an empty date.
GLAVNA_EXPORT QString dateText(const Value &date);

// The captions beside the filters and totals: bold, dark red on pale grey, right-aligned.
GLAVNA_EXPORT sifarnik::LabelLook captionLook();
// Opens the report dialog of `selector` (variant "0") with the filters of the last search.
GLAVNA_EXPORT void viewReport(QWidget *owner, const char *selector, const Value &parameters);
// Puts a list on the clipboard as the ledger windows copy it: a title line, the column names,
// one line a row; the cursor back on its row and the count told. Answers the rows copied.
GLAVNA_EXPORT int copyRows(TPgTable &ds, TDsBrowse *grid, const QString &title, const QStringList &columns);

// A window of the ledger inquiries: the opener's input record, the query, the cursor and the
// grid, the totals of the grid's amount columns and the opening of the next window.
class GLAVNA_EXPORT GkWindow : public gui::TDialog
{
    Q_OBJECT
public:
    ~GkWindow() override;

    Value inpParam;
    virtual void create() = 0;

    TPgTable &cursor() const { return *m_ds; }
    TDsBrowse *grid() const { return m_brw; }
    TQuery &query() const;
    // The totals the footer shows, in cents, in the order of the summed columns.
    const std::vector<qint64> &totals() const { return m_totals; }

    // InpParam, Qry and Ds, then the form's own members.
    bool getMember(QStringView name, Value &out) const override;

protected:
    GkWindow(QWidget *owner, QPoint lowerLeft, QSize outer, const QString &className,
             const QString &title);

    // Walks the cursor once adding the columns, puts it back on its first row and writes the
    // sums into the footer under the same columns.
    void showTotals(const QStringList &columns);
    // Where a window the inquiries open from this one stands: 40 pixels right of and below it.
    static constexpr QPoint kStep{40, -40};

    Value m_qry;
    std::shared_ptr<TPgTable> m_ds;
    TDsBrowse *m_brw = nullptr;
    std::vector<qint64> m_totals;
    bool m_created = false;
};

} // namespace zpv::glavna
