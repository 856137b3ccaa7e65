#include "gui/elementdyn.h"

#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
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

QSize currentSize(const QWidget &w)
{
    return w.isWindow() ? outerSize(&w) : w.size();
}

void setPos(QWidget &w, QPoint p)
{
    if (w.isWindow())
        moveOnScreen(&w, p);
    else
        movePlatform(&w, p);
}

void setSize(QWidget &w, QSize s)
{
    if (w.isWindow()) {
        // A window of fixed size keeps it fixed at the new size.
        const bool fixed = w.minimumSize() == w.maximumSize();
        w.setMinimumSize(0, 0);
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setOuterSize(&w, s);
        if (fixed)
            w.setFixedSize(w.size());
    } else
        placeChild(&w, platformPos(&w), s);
}

Value sizeValue(QSize s)
{
    return Value::list(s.width(), s.height());
}

// The colour number the widget paints with now, for the setters that answer the previous one.
int colorOf(const QWidget &w, QPalette::ColorRole role)
{
    return colorNumber(w.palette().color(role));
}

Value self(QWidget &w)
{
    return objectValue(&w);
}

} // namespace

void applyWindowArgs(QWidget *w, std::span<const Value> args)
{
    const Value &pos = arg(args, 2), &size = arg(args, 3);
    if (size.isArray())
        setSize(*w, sizeOf(size));
    if (pos.isArray())
        setPos(*w, pointOf(pos));
    if (arg(args, 4).isArray())
        applyPresParams(w, arg(args, 4));
    if (arg(args, 5).isLogical())
        w->setVisible(arg(args, 5).logical());
}

const DynTable<QWidget> &controlTable()
{
    static const DynTable<QWidget> table(
        {
            {"ToolTipText", [](const QWidget &w) { return Value(w.toolTip()); },
             [](QWidget &w, const Value &v) { w.setToolTip(v.text()); }},
            {"TabStop", [](const QWidget &w) { return Value((w.focusPolicy() & Qt::TabFocus) != 0); },
             [](QWidget &w, const Value &v) { w.setFocusPolicy(v.logical() ? Qt::StrongFocus : Qt::NoFocus); }},
        },
        {
            {"Init", [](QWidget &w, std::span<const Value>) { return self(w); }},
            {"ClassName", [](QWidget &w, std::span<const Value>) {
                 auto *dyn = dynamic_cast<Dyn *>(&w);
                 return dyn ? Value(dyn->className()) : Value(QString::fromLatin1(w.metaObject()->className()));
             }},
            {"Create", [](QWidget &w, std::span<const Value> a) { applyWindowArgs(&w, a); return self(w); }},
            {"Show", [](QWidget &w, std::span<const Value>) { w.show(); return Value(true); }},
            {"Hide", [](QWidget &w, std::span<const Value>) { w.hide(); return Value(); }},
            {"Enable", [](QWidget &w, std::span<const Value>) { w.setEnabled(true); return Value(true); }},
            {"Disable", [](QWidget &w, std::span<const Value>) { w.setEnabled(false); return Value(true); }},
            {"IsEnabled", [](QWidget &w, std::span<const Value>) { return Value(w.isEnabled()); }},
            {"IsVisible", [](QWidget &w, std::span<const Value>) { return Value(w.isVisible()); }},
            {"SetSize", [](QWidget &w, std::span<const Value> a) {
                 if (arg(a, 0).isArray())
                     setSize(w, sizeOf(arg(a, 0)));
                 return Value(true);
             }},
            {"SetPos", [](QWidget &w, std::span<const Value> a) {
                 if (arg(a, 0).isArray())
                     setPos(w, pointOf(arg(a, 0)));
                 return Value(true);
             }},
            {"SetPosAndSize", [](QWidget &w, std::span<const Value> a) {
                 if (arg(a, 1).isArray())
                     setSize(w, sizeOf(arg(a, 1)));
                 if (arg(a, 0).isArray())
                     setPos(w, pointOf(arg(a, 0)));
                 return Value(true);
             }},
            {"CurrentSize", [](QWidget &w, std::span<const Value>) { return sizeValue(currentSize(w)); }},
            {"CurrentPos", [](QWidget &w, std::span<const Value>) {
                 const QPoint p = w.isWindow() ? positionOnScreen(&w) : platformPos(&w);
                 return Value::list(p.x(), p.y());
             }},
            {"Destroy", [](QWidget &w, std::span<const Value>) {
                 w.hide();
                 w.deleteLater();
                 return Value();
             }},
            {"SetColorFG", [](QWidget &w, std::span<const Value> a) {
                 const int old = colorOf(w, QPalette::WindowText);
                 if (arg(a, 0).isNumber())
                     setForeground(&w, arg(a, 0).toInt());
                 return Value(old);
             }},
            {"SetColorBG", [](QWidget &w, std::span<const Value> a) {
                 const int old = colorOf(w, QPalette::Window);
                 if (arg(a, 0).isNumber())
                     setBackground(&w, arg(a, 0).toInt());
                 return Value(old);
             }},
            {"SetFontCompoundName", [](QWidget &w, std::span<const Value> a) {
                 if (arg(a, 0).isCharacter())
                     w.setFont(platformFont(arg(a, 0).text()));
                 return Value(true);
             }},
            {"SetPresParam", [](QWidget &w, std::span<const Value> a) {
                 if (arg(a, 0).isArray())
                     applyPresParams(&w, arg(a, 0));
                 return Value();
             }},
        });
    return table;
}

bool elementGetMember(const QWidget *w, QStringView name, Value &out)
{
    return controlTable().get(*w, name, out);
}

bool elementSetMember(QWidget *w, QStringView name, const Value &value)
{
    return controlTable().set(*w, name, value);
}

bool elementCallMethod(QWidget *w, Dyn *, QStringView name, std::span<const Value> args, Value &result)
{
    return controlTable().call(*w, name, args, result);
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
