#pragma once

#include "platform/dyn.h"
#include "platform/value.h"

#include <QLabel>
#include <QStringList>

#include <memory>

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TIcon;
}
} // namespace zpv

namespace zpv::partneri {

// A caption bar over a list: dark grey, its caption at the left, icons at its right end.
class ListBar final : public QLabel, public Dyn
{
    Q_OBJECT
public:
    ListBar(QWidget *parent, const QString &caption, QPoint lowerLeft, QSize size);
    QString className() const override { return QStringLiteral("XbpStatic"); }
};

// The process-wide records of the shell.
Value sysMember(QStringView global, QStringView name);
QString firmCode();
QString userCode();
QWidget *desktopWidget();

// A borrowed script reference to a widget of a form (anchor lists, callbacks).
Value widgetRef(QWidget *widget);

// A TQuery over template lines with its parameters.
Value newQuery(const QStringList &lines, std::initializer_list<std::pair<QString, Value>> params = {});
Value queryParam(const Value &query, QStringView name);
void setQueryParam(const Value &query, QStringView name, const Value &value);

// A table cursor over a query on the shared connection; no table: read-only.
std::shared_ptr<TPgTable> newCursor(const Value &query, const QString &table = {});

// A list grid as the forms build them: font size 10, no footer, fixed column widths.
struct GridSpec
{
    QString scheme;
    QStringList columns;
    ValueList widths; // a number: characters of a text column; a text: a number's picture
};
TDsBrowse *newGrid(QWidget *parent, const std::shared_ptr<TPgTable> &cursor, const GridSpec &spec,
                   QPoint lowerLeft, QSize size);

// An icon on a bar or form that runs `action` on a click.
gui::TIcon *newIcon(QWidget *parent, int picture, QPoint lowerLeft, QSize size,
                    std::function<void()> action);

// Calls a function of another deliverable by name; a missing library or function is shown as
// the loader's message.
void callDeliverable(QWidget *owner, const QString &library, const QString &function,
                     const ValueList &args);

// "Paznja" with the buttons "Ne" and "Da"; true only for "Da".
bool confirmDelete(QWidget *owner, const QString &text);
// The plain box titled "Paznja" with one OK button.
void warn(const QString &text);

// Trimmed text of a cursor's column in its current row.
QString cursorText(const TPgTable &cursor, const QString &column);

// A text cut or padded with blanks to `length`.
QString fitted(const QString &text, int length);

} // namespace zpv::partneri
