#include "modules/artikli/formkit.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/windowplace.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/globals.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"

#include <QCheckBox>

namespace zpv::artikli {

namespace {
Value sysMember(QStringView global, QStringView name)
{
    return member(globalVariable(global), name);
}
} // namespace

QString firmCode()
{
    return sysMember(u"SysKli", u"Sifra").toDisplayString();
}

QWidget *desktopWidget()
{
    return widgetOf(sysMember(u"SysApp", u"DeskTop"));
}

QWidget *mainWindow()
{
    return widgetOf(sysMember(u"SysApp", u"App"));
}

int artLength()
{
    const int n = sysMember(u"SysApp", u"ArtLength").toInt();
    return n > 0 ? n : 30;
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

void setParam(const Value &query, QStringView name, const Value &value)
{
    TQuery::from(query)->setParam(name, value);
}

Value param(const Value &query, QStringView name)
{
    return TQuery::from(query)->param(name);
}

std::shared_ptr<TPgTable> openCursor(const Value &query, const QString &table)
{
    auto cursor = TPgTable::create(nullptr, query, table);
    cursor->load();
    return cursor;
}

TDsBrowse *newGrid(QWidget *parent, const std::shared_ptr<TPgTable> &cursor,
                   const QStringList &columns, const ValueList &pictures, QPoint lowerLeft, QSize size)
{
    auto *grid = new TDsBrowse(parent);
    gui::placeChild(grid, lowerLeft, size);
    grid->dataSet = Value(ObjectPtr(cursor));
    grid->fntSize = 10;
    grid->footter = false;
    grid->sizeCols = false;
    grid->colorSchema = QStringLiteral("GRAY");
    grid->colNames = columns;
    grid->colPictures = Value::array(pictures);
    grid->setFocusPolicy(Qt::StrongFocus);
    return grid;
}

gui::TIcon *newIcon(QWidget *parent, int picture, QPoint lowerLeft, QSize size,
                    const QString &toolTip, std::function<void()> action)
{
    auto *icon = new gui::TIcon(parent, lowerLeft, size, picture);
    icon->activate = makeBlock([action = std::move(action)](std::span<const Value>) {
        action();
        return Value();
    });
    icon->setToolTip(toolTip);
    icon->create();
    return icon;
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

bool askYes(QWidget *owner, const QString &text)
{
    return gui::alertBox(owner, QStringLiteral("Paznja !!!"), text,
                         {QStringLiteral("~Ne"), QStringLiteral("~Da")}, 12)
        == 2;
}

void message(const QString &text, const QString &title)
{
    showMessage(title, text);
}

bool runAction(QStringView name, Actions actions)
{
    for (const auto &[actionName, run] : actions) {
        if (name.compare(QLatin1String(actionName), Qt::CaseInsensitive) == 0) {
            run();
            return true;
        }
    }
    return false;
}

Value scriptRef(QWidget *widget)
{
    return objectValue(widget);
}

bool answerCreate(QStringView name, Dyn *self, const std::function<void()> &create, Value &result)
{
    if (!sameName(name, u"Create"))
        return false;
    create();
    result = scriptRef(dynamic_cast<QWidget *>(self));
    return true;
}

bool listMember(QStringView name, const Value &qry, const std::shared_ptr<TPgTable> &ds, Value &out)
{
    if (sameName(name, u"Qry"))
        out = qry;
    else if (sameName(name, u"Ds"))
        out = Value(ObjectPtr(ds));
    else
        return false;
    return true;
}

bool catalogueMember(QStringView name, const QString &maska, const QString &naziv, Value &out)
{
    if (sameName(name, u"Maska"))
        out = Value(maska);
    else if (sameName(name, u"Naziv"))
        out = Value(naziv);
    else
        return false;
    return true;
}

bool setCatalogueMember(QStringView name, QString &maska, QString &naziv, const Value &value)
{
    if (sameName(name, u"Maska"))
        maska = value.toDisplayString();
    else if (sameName(name, u"Naziv"))
        naziv = value.toDisplayString();
    else
        return false;
    return true;
}

QString cellText(const TPgTable &cursor, const QString &column)
{
    return cursor.get(Value(column)).toDisplayString().trimmed();
}

QStringList markedCodes(TPgTable &cursor, const QString &column)
{
    QStringList codes;
    const int sel = cursor.colPos(QStringLiteral("sel"));
    const int code = cursor.colPos(column);
    if (sel <= 0 || code <= 0)
        return codes;
    for (int row = 1; row <= cursor.rowCount(); ++row) {
        if (cursor.cell(row, sel).logical())
            codes << cursor.cell(row, code).toDisplayString();
    }
    return codes;
}

} // namespace zpv::artikli
