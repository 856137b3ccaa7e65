#pragma once

#include "platform/value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QWidget;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TIcon;
}
} // namespace zpv

// The pieces every item window is built from.
namespace zpv::artikli {

// SysKli:Sifra, SysApp:DeskTop, SysApp:App and the item-name width SysApp:ArtLength (30).
QString firmCode();
QWidget *desktopWidget();
QWidget *mainWindow();
int artLength();

// A TQuery over template lines (each ended by CR LF) with its parameters.
Value newQuery(const QStringList &lines, std::initializer_list<std::pair<QString, Value>> params = {});
void setParam(const Value &query, QStringView name, const Value &value);
Value param(const Value &query, QStringView name);

// A table cursor over a query on the shared connection, loaded at once.
std::shared_ptr<TPgTable> openCursor(const Value &query, const QString &table);

// A list grid as the item windows build them: scheme "GRAY", font 10, no footer, fixed widths.
TDsBrowse *newGrid(QWidget *parent, const std::shared_ptr<TPgTable> &cursor,
                   const QStringList &columns, const ValueList &pictures, QPoint lowerLeft, QSize size);

gui::TIcon *newIcon(QWidget *parent, int picture, QPoint lowerLeft, QSize size,
                    const QString &toolTip, std::function<void()> action);
QCheckBox *newCheck(QWidget *parent, const QString &caption, QPoint lowerLeft, QSize size,
                    bool checked = false);

// "Paznja !!!" with "~Ne" and "~Da": true only for "~Da".
bool askYes(QWidget *owner, const QString &text);
// The plain box (text, title, one OK button).
void message(const QString &text, const QString &title);

// The one place this library hands a window or control to scripts and by-name calls: a
// borrowed reference (its Qt parent or opener owns it); NIL for no widget.
Value scriptRef(QWidget *widget);

// Stored scripts reach a window's operations by name: runs the one named `name` (any case).
using Actions = std::initializer_list<std::pair<const char *, std::function<void()>>>;
bool runAction(QStringView name, Actions actions);

// What the item windows answer alike: Create (builds the controls, answers the window), the
// list query and cursor (Qry, Ds), and the catalogue the opener sets (Maska, Naziv).
bool answerCreate(QStringView name, Dyn *self, const std::function<void()> &create, Value &result);
bool listMember(QStringView name, const Value &qry, const std::shared_ptr<TPgTable> &ds, Value &out);
bool catalogueMember(QStringView name, const QString &maska, const QString &naziv, Value &out);
bool setCatalogueMember(QStringView name, QString &maska, QString &naziv, const Value &value);

// Trimmed text of a column of the cursor's current row.
QString cellText(const TPgTable &cursor, const QString &column);
// The codes (`column`) of the marked rows (`sel`), walking the cursor and returning to its row.
QStringList markedCodes(TPgTable &cursor, const QString &column = QStringLiteral("id"));

} // namespace zpv::artikli
