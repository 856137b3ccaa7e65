#include "gui/elementdyn.h"

#include "gui/dynprops.h"
#include "platform/gui/placement.h"

#include <QWidget>

namespace zpv::gui {

namespace {

QPoint pointOf(const Value &v)
{
    return QPoint(v.at(0).toInt(), v.at(1).toInt());
}

QSize sizeOf(const Value &v)
{
    return QSize(v.at(0).toInt(), v.at(1).toInt());
}

} // namespace

bool elementGetMember(const QWidget *w, QStringView name, Value &out)
{
    if (sameName(name, u"ToolTipText"))
        out = w->toolTip();
    else if (sameName(name, u"TabStop"))
        out = (w->focusPolicy() & Qt::TabFocus) != 0;
    else
        return false;
    return true;
}

bool elementSetMember(QWidget *w, QStringView name, const Value &value)
{
    if (sameName(name, u"ToolTipText"))
        w->setToolTip(value.text());
    else if (sameName(name, u"TabStop"))
        w->setFocusPolicy(value.logical() ? Qt::StrongFocus : Qt::NoFocus);
    else
        return false;
    return true;
}

bool elementCallMethod(QWidget *w, Dyn *self, QStringView name, std::span<const Value> args,
                       Value &result)
{
    const Value &a0 = arg(args, 0);
    if (sameName(name, u"Create") || sameName(name, u"Init")) {
        result = objectValue(self);
    } else if (sameName(name, u"Show")) {
        w->show();
        result = true;
    } else if (sameName(name, u"Hide")) {
        w->hide();
    } else if (sameName(name, u"Enable")) {
        w->setEnabled(true);
        result = true;
    } else if (sameName(name, u"Disable")) {
        w->setEnabled(false);
        result = true;
    } else if (sameName(name, u"IsEnabled")) {
        result = w->isEnabled();
    } else if (sameName(name, u"IsVisible")) {
        result = w->isVisible();
    } else if (sameName(name, u"SetSize")) {
        if (a0.isArray())
            placeChild(w, platformPos(w), sizeOf(a0));
        result = true;
    } else if (sameName(name, u"SetPos")) {
        if (a0.isArray())
            movePlatform(w, pointOf(a0));
        result = true;
    } else if (sameName(name, u"SetPosAndSize")) {
        if (a0.isArray() && arg(args, 1).isArray())
            placeChild(w, pointOf(a0), sizeOf(arg(args, 1)));
        result = true;
    } else if (sameName(name, u"CurrentSize")) {
        result = Value::list(w->width(), w->height());
    } else if (sameName(name, u"CurrentPos")) {
        const QPoint p = platformPos(w);
        result = Value::list(p.x(), p.y());
    } else if (sameName(name, u"Destroy")) {
        w->hide();
        w->deleteLater();
    } else {
        return false;
    }
    return true;
}

QColor colorFromTriple(const Value &triple)
{
    return QColor(std::clamp(triple.at(0).toInt(), 0, 255), std::clamp(triple.at(1).toInt(), 0, 255),
                  std::clamp(triple.at(2).toInt(), 0, 255));
}

Value tripleFromColor(const QColor &color)
{
    return Value::list(color.red(), color.green(), color.blue());
}

} // namespace zpv::gui
