#include "modules/sifarnik/formkit.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/functionregistry.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"
#include "platform/picture.h"

#include <QCheckBox>
#include <QMenu>
#include <QPalette>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace zpv::sifarnik {

ListBar::ListBar(QWidget *parent, const QString &caption, QPoint lowerLeft, QSize size,
                 const char *font)
    : QLabel(QStringLiteral(" ") + caption, parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, gui::platformColor(8));
    p.setColor(QPalette::WindowText, gui::platformColor(0));
    setPalette(p);
    setFont(gui::platformFont(QString::fromLatin1(font)));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    gui::placeChild(this, lowerLeft, size);
}

gui::TEditString *newSearchField(QWidget *bar)
{
    auto *field = new gui::TEditString(bar, {72, 0}, {200, 24});
    field->setFont(gui::platformFont(u"10.MS Sans Serif"));
    QPalette p = field->palette();
    p.setColor(QPalette::Text, gui::platformColor(1));
    field->setPalette(p);
    return field;
}

TDsBrowse *newGrid(QWidget *parent, const std::shared_ptr<TPgTable> &cursor, const GridSpec &spec,
                   QPoint lowerLeft, QSize size)
{
    auto *grid = new TDsBrowse(parent);
    gui::placeChild(grid, lowerLeft, size);
    grid->dataSet = Value(ObjectPtr(cursor));
    grid->fntSize = 10;
    grid->footter = false;
    grid->sizeCols = false;
    grid->colorSchema = spec.scheme;
    grid->colNames = spec.columns;
    grid->colPictures = Value::array(spec.widths);
    grid->setFocusPolicy(Qt::StrongFocus);
    return grid;
}

Value block(std::function<void(std::span<const Value>)> fn)
{
    return makeBlock([fn = std::move(fn)](std::span<const Value> a) {
        fn(a);
        return Value();
    });
}

gui::TIcon *newIcon(QWidget *parent, int picture, QPoint lowerLeft, std::function<void()> action,
                    QSize size, const QString &toolTip)
{
    auto *icon = new gui::TIcon(parent, lowerLeft, size, picture);
    icon->activate = block([action = std::move(action)](std::span<const Value>) { action(); });
    if (!toolTip.isEmpty())
        icon->setToolTip(toolTip);
    icon->create();
    return icon;
}

void popupUnder(QMenu *menu, const QWidget *icon)
{
    menu->popup(icon->mapToGlobal(QPoint(0, icon->height())));
}

gui::TIcon *newMenuIcon(QWidget *parent, int picture, QPoint lowerLeft, QMenu *menu, QSize size)
{
    gui::TIcon *icon = newIcon(parent, picture, lowerLeft, [] {}, size);
    icon->activate = block([menu, icon](std::span<const Value>) { popupUnder(menu, icon); });
    return icon;
}

QLabel *newLabel(QWidget *parent, const QString &text, QPoint lowerLeft, QSize size,
                 const LabelLook &look)
{
    auto *label = new QLabel(text, parent);
    label->setFont(gui::platformFont(QString::fromLatin1(look.font)));
    label->setAlignment(look.align);
    label->setWordWrap(look.wrap);
    if (look.background >= -2 && look.background != -1) {
        label->setAutoFillBackground(true);
        gui::setBackground(label, look.background);
    }
    if (look.foreground >= 0)
        gui::setForeground(label, look.foreground);
    gui::placeChild(label, lowerLeft, size);
    return label;
}

QCheckBox *newCheck(QWidget *parent, const QString &caption, QPoint lowerLeft, QSize size,
                    bool checked)
{
    auto *box = new QCheckBox(caption, parent);
    box->setFont(gui::platformFont(u"8.MS Sans Serif"));
    box->setChecked(checked);
    box->setFocusPolicy(Qt::StrongFocus);
    gui::placeChild(box, lowerLeft, size);
    return box;
}

QList<gui::TIcon *> listIcons(QWidget *bar, int x, const ListActions &actions, const char *list)
{
    QList<gui::TIcon *> icons = {newIcon(bar, 701, {x, 0}, actions.add),
                                 newIcon(bar, 702, {x + 28, 0}, actions.upd),
                                 newIcon(bar, 703, {x + 56, 0}, actions.del),
                                 newIcon(bar, 652, {x + 96, 0}, actions.prn)};
    if (actions.menu)
        icons << newMenuIcon(bar, 651, {x + 136, 0}, actions.menu);
    static const char *const kinds[] = {"Add", "Upd", "Del", "Prn", "Cfg"};
    for (int i = 0; list && i < icons.size(); ++i)
        gui::named(icons[i], QStringLiteral("Ico%1%2").arg(QLatin1String(list), QLatin1String(kinds[i])));
    return icons;
}

bool runOperation(QStringView name, Operations operations)
{
    for (const auto &[operation, run] : operations) {
        if (sameName(name, QStringView(operation))) {
            run();
            return true;
        }
    }
    return false;
}

int keyOf(std::span<const Value> args)
{
    return args.empty() ? 0 : args[0].toInt();
}

void editKey(int key, const std::function<void()> &add, const std::function<void()> &upd,
             const std::function<void()> &del)
{
    if (key == gui::key::Enter)
        add();
    else if (key == gui::key::Insert)
        upd();
    else if (key == gui::key::Delete)
        del();
}

Value newQuery(const QStringList &lines, Params params)
{
    Value q = TQuery::newObject();
    TQuery *t = TQuery::from(q);
    for (const QString &line : lines)
        t->addLine(line);
    for (const auto &[name, value] : params)
        t->setParam(name, value);
    return q;
}

QString templateText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

Value queryParam(const Value &query, QStringView name)
{
    return TQuery::from(query)->param(name);
}

void setQueryParam(const Value &query, QStringView name, const Value &value)
{
    TQuery::from(query)->setParam(name, value);
}

std::shared_ptr<TPgTable> newCursor(const Value &query, const QString &table)
{
    return TPgTable::create(nullptr, query, table);
}

QString cursorText(const TPgTable &cursor, const QString &column)
{
    return cursor.get(Value(column)).toDisplayString().trimmed();
}

Value firstRow(const QString &sql, const QStringList &params)
{
    Value row = TType::newObject();
    const Result<ResultPtr> r = shownQuery(nullptr, sql, params);
    if (r && r.value() && r.value()->exist()) {
        const Value pairs = r.value()->getData();
        for (int i = 0; i < pairs.size(); ++i)
            TType::from(row)->set(pairs.at(i).at(0).text(), pairs.at(i).at(1));
    }
    return row;
}

QString rowText(const Value &row, QStringView column)
{
    return member(row, column).text();
}

bool askDelete(QWidget *owner, const TPgTable &cursor, const QString &question,
               const QString &nameColumn, const QString &title)
{
    return gui::ask(question + cursor.get(Value(QStringLiteral("sifra"))).toDisplayString() +
                        QStringLiteral("] ") + cursorText(cursor, nameColumn) +
                        QStringLiteral(" ?"),
                    title, owner);
}

QString dokIdInText(const QString &dokid)
{
    const QString id = dokid.leftJustified(12, u' ');
    return id.left(3) + u'-' + id.mid(3, 3) + u'-' + id.mid(6, 6);
}

QString dokIdInLine(const QString &dokid)
{
    return transformValue(Value(dokid), QStringLiteral("@R XXX.XXX.XXXXXX"));
}

QString fitted(const QString &text, int length)
{
    return text.left(length).leftJustified(length, u' ');
}

QString blanks(int length)
{
    return QString(length, u' ');
}

Value makeRecord(std::initializer_list<std::pair<QString, Value>> members)
{
    Value rec = TType::newObject();
    for (const auto &[name, value] : members)
        TType::from(rec)->set(name, value);
    return rec;
}

QTreeWidgetItem *treeItemArg(QTreeWidget *tree, const Value &place)
{
    if (!tree)
        return nullptr;
    if (!place.isNumber())
        return tree->currentItem();
    QTreeWidgetItemIterator it(tree);
    for (int i = 1; *it && i < place.toInt(); ++i)
        ++it;
    return *it;
}

} // namespace zpv::sifarnik
