#pragma once

#include "gui/tdialog.h"
#include "modules/knjige/knjige_export.h"

#include <QDate>
#include <QList>

#include <functional>
#include <memory>
#include <span>
#include <utility>

class QCheckBox;
class QLabel;

namespace zpv {
class TDsBrowse;
class TDsListBox;
class TPgTable;
class TResult;
namespace gui {
class TDate;
class TIcon;
} // namespace gui
} // namespace zpv

namespace zpv::knjige {

// What the book windows share: a window of the current firm over one or two lists, its
// operations by name for stored scripts, the controls that follow the window's size, and the
// hand-overs to the document window and the report dialog.
class KNJIGE_EXPORT KnjigaWindow : public gui::TDialog
{
    Q_OBJECT
public:
    using Method = std::pair<const char16_t *, std::function<void(std::span<const Value>)>>;

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    KnjigaWindow(QWidget *owner, QPoint lowerLeft, QSize outer, const QString &className,
                 const QString &title, bool sizeable);

    void setMethods(QList<Method> methods) { m_methods = std::move(methods); }
    // An entry of Anchor: the control keeps ("F") or follows ("R") the window's change.
    void anchor(QWidget *control, const char *x, const char *y, const char *w, const char *h);
    // Records the geometry the anchors start from (after every control exists).
    void anchoring();
    void resizeEvent(QResizeEvent *event) override;

    // The pieces of a filter row.
    QLabel *label(QWidget *parent, const QString &text, QPoint lowerLeft, QSize size,
                  int colour = 10, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
    gui::TDate *dateField(QWidget *parent, const char *name, QPoint lowerLeft);
    gui::TIcon *icon(QWidget *parent, const char *name, int picture, QPoint lowerLeft,
                     std::function<void()> action);
    TDsListBox *listBox(QWidget *parent, const char *name, const QStringList &query,
                        QPoint lowerLeft, QSize size, const char *font = "8.Courier New CE");
    TDsBrowse *grid(const char *name, const std::shared_ptr<TPgTable> &cursor,
                    const QString &scheme, const QStringList &columns, ValueList pictures,
                    QPoint lowerLeft, QSize size);

    // The members Qry<list> and Ds<list> of a list, for stored scripts.
    void listMembers(const QString &list, const Value &query, const std::shared_ptr<TPgTable> &cursor);
    // Opens the document of a row in the document window (modal).
    void openDocument(const Value &dokid);
    // The report dialog for a group and variant with the parameters given.
    void report(const QString &group, const QString &variant, const Value &parameters);

    Value m_anchor = Value::array();

private:
    QList<Method> m_methods;
    bool m_anchored = false;
};

// The business year (SysApp:Godina) as a number.
KNJIGE_EXPORT int businessYear();
// The default end of a period: the last day of the month of the firm's last posted document,
// or 31 December of the business year before its first one (sifarnik::reportMonthEnd).
KNJIGE_EXPORT QDate periodEnd();
// The default start of the books' periods: the first day of the end's month.
KNJIGE_EXPORT QDate periodStart(const QDate &end);
// The number with thousands separators ("1,234").
KNJIGE_EXPORT QString grouped(int n);
// The sum of a numeric column over every row of a cursor, in whole cents; the cursor is
// left on its first row.
KNJIGE_EXPORT double columnSum(TPgTable &cursor, const QString &column);
// A paged cursor loaded without running its whole statement: `totals` reads the number of its
// rows (column 1) and the sums the window shows, `rows` its first rows or, `atEnd`, its last
// ones newest first (the number of rows a page holds bound after `params`). The totals' row;
// none after a refused read, whose words the user has seen: the cursor then reads from its
// start.
KNJIGE_EXPORT std::shared_ptr<TResult> loadApart(TPgTable &cursor, const QString &totals,
                                                 const QString &rows, QStringList params,
                                                 bool atEnd);

} // namespace zpv::knjige
