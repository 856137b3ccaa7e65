#pragma once

#include "modules/sifarnik/sifarnik_export.h"

#include "platform/dyn.h"
#include "platform/value.h"

#include <QLabel>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>

class QCheckBox;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace zpv {
class TDsBrowse;
class TPgTable;
namespace gui {
class TEditString;
class TIcon;
} // namespace gui
} // namespace zpv

namespace zpv::sifarnik {

// The pieces the register windows are built from: caption bars, grids, icons, queries,
// cursors, the boxes they ask and warn with, and the first row of a statement.

using Params = std::initializer_list<std::pair<QString, Value>>;

// A caption bar over a list: dark grey, the caption at the left, icons at its right end.
class SIFARNIK_EXPORT ListBar final : public QLabel, public Dyn
{
    Q_OBJECT
public:
    ListBar(QWidget *parent, const QString &caption, QPoint lowerLeft, QSize size,
            const char *font = "10.MS Sans Serif Bold Italic");
    QString className() const override { return QStringLiteral("XbpStatic"); }
};

// The search field of a list's bar (not yet created).
SIFARNIK_EXPORT gui::TEditString *newSearchField(QWidget *bar);

// A list grid: font size 10, no footer, fixed column widths.
struct GridSpec
{
    QString scheme;
    QStringList columns;
    ValueList widths; // a number: characters of a text column; a text: a number's picture
};
SIFARNIK_EXPORT TDsBrowse *newGrid(QWidget *parent, const std::shared_ptr<TPgTable> &cursor,
                                   const GridSpec &spec, QPoint lowerLeft, QSize size);

// A code block that runs `fn` and answers NIL.
SIFARNIK_EXPORT Value block(std::function<void(std::span<const Value>)> fn);
// An icon that runs `action` on a click, with its tool tip when one is given.
SIFARNIK_EXPORT gui::TIcon *newIcon(QWidget *parent, int picture, QPoint lowerLeft,
                                    std::function<void()> action, QSize size = {24, 24},
                                    const QString &toolTip = {});
// Opens `menu` under `icon`.
SIFARNIK_EXPORT void popupUnder(QMenu *menu, const QWidget *icon);
// An icon that opens `menu` under itself on a click.
SIFARNIK_EXPORT gui::TIcon *newMenuIcon(QWidget *parent, int picture, QPoint lowerLeft,
                                        QMenu *menu, QSize size = {24, 24});

// How a label looks: its font, background and text colours (palette numbers), alignment and
// wrapping.
struct LabelLook
{
    const char *font = "8.MS Sans Serif Bold";
    int background = -1; // palette colour; -1 keeps the parent's
    int foreground = -1;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false;
};
SIFARNIK_EXPORT QLabel *newLabel(QWidget *parent, const QString &text, QPoint lowerLeft, QSize size,
                                 const LabelLook &look = {});

// A check box in the windows' small font that takes the focus from the keyboard.
SIFARNIK_EXPORT QCheckBox *newCheck(QWidget *parent, const QString &caption, QPoint lowerLeft,
                                    QSize size, bool checked = false);

// The icons of a list's bar from `x` on: add (701), correct (702), delete (703), print (652)
// and, with a menu, the actions (651). In the order made.
struct ListActions
{
    std::function<void()> add, upd, del, prn;
    QMenu *menu = nullptr;
};
// The icons of a list's bar: add, correct, delete, print and, with a menu, the menu icon; with
// `list` they are the members Ico<list>Add, Upd, Del, Prn and Cfg of the window.
SIFARNIK_EXPORT QList<gui::TIcon *> listIcons(QWidget *bar, int x, const ListActions &actions,
                                              const char *list = nullptr);

// A window's operations that scripts call by name (any case).
using Operations = std::initializer_list<std::pair<const char16_t *, std::function<void()>>>;
// Runs the operation named `name`; false when there is none of that name.
SIFARNIK_EXPORT bool runOperation(QStringView name, Operations operations);

// The key a grid's keyboard block was called with.
SIFARNIK_EXPORT int keyOf(std::span<const Value> args);
// A list's keys: Enter adds, Insert corrects, Delete deletes; other keys do nothing.
SIFARNIK_EXPORT void editKey(int key, const std::function<void()> &add,
                             const std::function<void()> &upd, const std::function<void()> &del);

// A TQuery over template lines (each ended by CR LF) with its parameters; set as an "@"
// parameter it is a fragment whose values go bound with the statement's.
SIFARNIK_EXPORT Value newQuery(const QStringList &lines, Params params = {});
// The same lines as one text, for a query object that is already there (a list box's `Query`,
// a window's own TQuery) and for a statement run with `$1`, `$2` ... values.
SIFARNIK_EXPORT QString templateText(const QStringList &lines);
SIFARNIK_EXPORT Value queryParam(const Value &query, QStringView name);
SIFARNIK_EXPORT void setQueryParam(const Value &query, QStringView name, const Value &value);
// A table cursor over a query on the shared connection; no table: read-only.
SIFARNIK_EXPORT std::shared_ptr<TPgTable> newCursor(const Value &query, const QString &table = {});
// Trimmed text of a cursor's column in its current row.
SIFARNIK_EXPORT QString cursorText(const TPgTable &cursor, const QString &column);

// The first row of a statement as a record (members named like the columns), an empty record
// when it gives no row (or was refused: the server's words are shown). Values go as $1, $2, ...
SIFARNIK_EXPORT Value firstRow(const QString &sql, const QStringList &params = {});
// A text column of such a record; "" for NIL.
SIFARNIK_EXPORT QString rowText(const Value &row, QStringView column);

// The question before a list row goes: `question` then the row's code, "] ", its name and " ?"
// ("Obrisati kontakt [" ... "001] Petar ?"); true only for "Da".
SIFARNIK_EXPORT bool askDelete(QWidget *owner, const TPgTable &cursor, const QString &question,
                               const QString &nameColumn,
                               const QString &title = QStringLiteral("Paznja"));

// A document's key (12 characters: place, kind, number) named in a window's title or a
// message: "XXX-XXX-XXXXXX".
SIFARNIK_EXPORT QString dokIdInText(const QString &dokid);
// A document's key inside a line of figures (a card's movement, a list's summary), beside dates
// and amounts: "XXX.XXX.XXXXXX".
SIFARNIK_EXPORT QString dokIdInLine(const QString &dokid);

// A text cut or padded with blanks to `length`; `length` blanks.
SIFARNIK_EXPORT QString fitted(const QString &text, int length);
SIFARNIK_EXPORT QString blanks(int length);

// A record (TType) of the members given, in their order.
SIFARNIK_EXPORT Value makeRecord(std::initializer_list<std::pair<QString, Value>> members);

// The tree item a script names: by its place in the tree's order (1 the first), or the marked
// item when no place is given; nullptr for a place past the last item.
SIFARNIK_EXPORT QTreeWidgetItem *treeItemArg(QTreeWidget *tree, const Value &place);

} // namespace zpv::sifarnik
