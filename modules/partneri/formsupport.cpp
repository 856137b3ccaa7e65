#include "modules/partneri/formsupport.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/windowplace.h"
#include "gui/browserservices.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/functionregistry.h"
#include "platform/modalservice.h"
#include "platform/globals.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

namespace zpv::partneri {

ListBar::ListBar(QWidget *parent, const QString &caption, QPoint lowerLeft, QSize size)
    : QLabel(QStringLiteral(" ") + caption, parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, gui::platformColor(8));
    p.setColor(QPalette::WindowText, gui::platformColor(0));
    setPalette(p);
    setFont(gui::platformFont(u"10.MS Sans Serif Bold Italic"));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    gui::placeChild(this, lowerLeft, size);
}

Value sysMember(QStringView global, QStringView name)
{
    return member(globalVariable(global), name);
}

QString firmCode()
{
    return sysMember(u"SysKli", u"Sifra").toDisplayString();
}

QString userCode()
{
    return sysMember(u"SysUsr", u"Sifra").toDisplayString();
}

QWidget *desktopWidget()
{
    return widgetOf(sysMember(u"SysApp", u"DeskTop"));
}

Value widgetRef(QWidget *widget)
{
    return objectValue(widget); // NIL for a widget that does not answer by name
}

Value newQuery(const QStringList &lines, std::initializer_list<std::pair<QString, Value>> params)
{
    Value q = TQuery::newObject();
    TQuery *t = TQuery::from(q);
    for (const QString &line : lines)
        t->addLine(line);
    for (const auto &[name, value] : params)
        t->setParam(name, value);
    return q;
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

gui::TIcon *newIcon(QWidget *parent, int picture, QPoint lowerLeft, QSize size,
                    std::function<void()> action)
{
    auto *icon = new gui::TIcon(parent, lowerLeft, size, picture);
    icon->activate = makeBlock([action = std::move(action)](std::span<const Value>) {
        action();
        return Value();
    });
    icon->create();
    return icon;
}

void callDeliverable(QWidget *owner, const QString &library, const QString &function,
                     const ValueList &args)
{
    const Result<Value> r = callByName(library, function, args);
    if (!r)
        gui::myMsgBox(owner, gui::msg::Error, r.error().message);
}

bool confirmDelete(QWidget *owner, const QString &text)
{
    return gui::alertBox(owner, QStringLiteral("Paznja"), text,
                         {QStringLiteral("Ne"), QStringLiteral("Da")}, 12)
        == 2;
}

void warn(const QString &text)
{
    showMessage(QStringLiteral("Paznja"), text);
}

QString cursorText(const TPgTable &cursor, const QString &column)
{
    return cursor.get(Value(column)).toDisplayString().trimmed();
}

QString fitted(const QString &text, int length)
{
    return text.left(length).leftJustified(length, u' ');
}

} // namespace zpv::partneri
