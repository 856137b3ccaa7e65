#include "gui/ticon.h"

#include "gui/controlsupport.h"
#include "gui/icons.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/gui/posted.h"
#include "gui/dynprops.h"
#include "platform/codeblock.h"
#include "platform/geometry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace zpv::gui {

TIcon::TIcon(QWidget *parent, QPoint lowerLeft, QSize size, int caption)
    : QWidget(parent), m_caption(caption)
{
    activate = makeBlock([](std::span<const Value>) { return Value(); });
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    placeChild(this, lowerLeft, size);
    create();
}

void TIcon::setCaption(int number)
{
    m_caption = number;
    update();
}

void TIcon::create()
{
    // The first ancestor that has a background colour of its own; the window always has one.
    QWidget *w = parentWidget();
    while (w && !w->autoFillBackground() && !w->isWindow())
        w = w->parentWidget();
    const QColor c = w ? w->palette().color(w->backgroundRole()) : palette().color(QPalette::Window);
    colorBg = colorNumber(c);
    colorSelect = 15;
    update();
}

QColor TIcon::currentBackground() const
{
    return platformColor(m_hover ? colorSelect : colorBg);
}

void TIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), currentBackground());
    const int side = qMax(8, qMin(width(), height()) - 4);
    const QPixmap pm = pixmap(m_caption, QSize(side, side));
    p.drawPixmap((width() - side) / 2, (height() - side) / 2, pm);
    if (hasFocus()) {
        QStyleOptionFocusRect opt;
        opt.initFrom(this);
        opt.rect = QRect(1, 1, width() - 2, height() - 2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
    }
}

void TIcon::enterEvent(QEnterEvent *)
{
    m_hover = true;
    update();
}

void TIcon::leaveEvent(QEvent *)
{
    m_hover = false;
    update();
}

void TIcon::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void TIcon::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    const QPoint ll = toPlatformPoint(event->position().toPoint(), height());
    evalValue(activate, std::array{Value::list(ll.x(), ll.y()), Value(), objectValue(this)});
}

void TIcon::focusInEvent(QFocusEvent *)
{
    update();
}

void TIcon::focusOutEvent(QFocusEvent *)
{
    update();
}

namespace {

const DynProp<TIcon> iconProps[] = {
    {"Activate", [](const TIcon &i) { return i.activate; }, [](TIcon &i, const Value &v) { i.activate = v; }},
    {"ColorBg", [](const TIcon &i) { return Value(i.colorBg); },
     [](TIcon &i, const Value &v) { i.colorBg = v.toInt(); }},
    {"ColorSelect", [](const TIcon &i) { return Value(i.colorSelect); },
     [](TIcon &i, const Value &v) { i.colorSelect = v.toInt(); }},
    {"Caption", [](const TIcon &i) { return Value(i.caption()); },
     [](TIcon &i, const Value &v) { i.setCaption(v.isCharacter() ? v.text().toInt() : v.toInt()); }},
    {"ToolTipText", [](const TIcon &i) { return Value(i.toolTip()); },
     [](TIcon &i, const Value &v) { i.setToolTip(v.text()); }},
};

const DynMethod<TIcon> iconMethods[] = {
    {"Create", [](TIcon &i, std::span<const Value>) { i.create(); return objectValue(&i); }},
    {"FocusIn", [](TIcon &i, std::span<const Value>) { i.update(); return Value(); }},
    {"FocusOut", [](TIcon &i, std::span<const Value>) { i.update(); return Value(); }},
};

} // namespace

bool TIcon::getMember(QStringView name, Value &out) const
{
    return readProp(iconProps, *this, name, out);
}

bool TIcon::setMember(QStringView name, const Value &value)
{
    return writeProp(iconProps, *this, name, value);
}

bool TIcon::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return callTable(iconMethods, *this, name, args, result);
}

} // namespace zpv::gui
