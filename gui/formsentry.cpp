// The toolkit's forms, boxes and services reachable by name (deliverable MODINA). Each class
// function returns a class object whose New(parent, owner, position, size, presentation
// parameters, visibility) makes an instance.
#include "gui/controlsupport.h"
#include "gui/dynprops.h"
#include "gui/elementdyn.h"
#include "gui/frames.h"
#include "gui/gradient.h"
#include "gui/kalkulator.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui/tarlistbox.h"
#include "gui/tbusybox.h"
#include "gui/tdialog.h"
#include "gui/thtml.h"
#include "gui/tprogbar.h"
#include "gui/ttooltip.h"
#include "platform/functionregistry.h"
#include "platform/gui/colors.h"
#include "platform/gui/placement.h"

#include <QStringList>

using namespace zpv;
using namespace zpv::gui;

namespace {

QStringList textList(const Value &array)
{
    QStringList out;
    for (int i = 0; i < array.size(); ++i)
        out << array.at(i).text();
    return out;
}

Value formClass(const char *name, std::function<Value(std::span<const Value> args)> factory)
{
    return classValue(QString::fromLatin1(name),
                      [factory = std::move(factory)](QWidget *, std::span<const Value> a) { return factory(a); });
}

QPoint pointArg(std::span<const Value> a, size_t i)
{
    return QPoint(arg(a, i).at(0).toInt(), arg(a, i).at(1).toInt());
}

QSize sizeArg(std::span<const Value> a, size_t i)
{
    return arg(a, i).isArray() ? QSize(arg(a, i).at(0).toInt(), arg(a, i).at(1).toInt()) : QSize();
}

// Controls placed on a parent by the lower-left corner of position and size.
template<typename T>
Value controlClass(const char *name)
{
    return formClass(name, [](std::span<const Value> a) {
        T *control = nullptr;
        if constexpr (std::is_constructible_v<T, QWidget *, QPoint, QSize, Value>) {
            control = new T(widgetOf(arg(a, 0)), pointArg(a, 2), sizeArg(a, 3), arg(a, 4));
        } else {
            control = new T(widgetOf(arg(a, 0)));
            applyPresParams(control, arg(a, 4));
            if (sizeArg(a, 3).isValid())
                placeChild(control, pointArg(a, 2), sizeArg(a, 3));
        }
        if (arg(a, 5).isLogical() && !arg(a, 5).logical())
            control->hide();
        return newWidgetValue(control);
    });
}

} // namespace

ZPV_FUNCTION(TDIALOG)
{
    result = formClass("TDialog", [](std::span<const Value> a) {
        const bool ownerIsParent = arg(a, 0).isObject() && arg(a, 0).identical(arg(a, 1));
        auto *dialog = new TDialog(widgetOf(arg(a, 1)), pointArg(a, 2), sizeArg(a, 3), ownerIsParent);
        applyWindowArgs(dialog, a.subspan(0, std::min<size_t>(a.size(), 6)));
        return newWidgetValue(dialog);
    });
}

ZPV_FUNCTION(TALERT)
{
    result = formClass("TAlert", [](std::span<const Value> a) {
        auto *alert = new TAlert(widgetOf(arg(a, 1)), QStringLiteral(" "), QString(), {QStringLiteral("~Ok")}, 12);
        applyWindowArgs(alert, a.subspan(0, std::min<size_t>(a.size(), 6)));
        return newWidgetValue(alert);
    });
}

ZPV_FUNCTION(TBUSYBOX)
{
    result = formClass("TBusyBox", [](std::span<const Value> a) {
        // Without an owner the box blocks the main window.
        QWidget *owner = arg(a, 1).isNil() ? mainWindow() : widgetOf(arg(a, 1));
        const bool ownerIsParent = owner && arg(a, 0).isObject() && arg(a, 0).identical(arg(a, 1));
        return newWidgetValue(new TBusyBox(owner, ownerIsParent));
    });
}

ZPV_FUNCTION(THTML)
{
    result = formClass("THtml", [](std::span<const Value> a) {
        auto *html = new THtml(widgetOf(arg(a, 1)));
        applyWindowArgs(html, a.subspan(0, std::min<size_t>(a.size(), 6)));
        // Closing deletes it.
        return objectValue(html);
    });
}

ZPV_FUNCTION(TARLISTBOX) { result = controlClass<TArListBox>("TArListBox"); }
ZPV_FUNCTION(TPROGBAR) { result = controlClass<TProgBar>("TProgBar"); }
ZPV_FUNCTION(TBOXGROUP) { result = controlClass<TBoxGroup>("TBoxGroup"); }
ZPV_FUNCTION(TBOXRAISED) { result = controlClass<TBoxRaised>("TBoxRaised"); }
ZPV_FUNCTION(TBOXRECESSED) { result = controlClass<TBoxRecessed>("TBoxRecessed"); }
ZPV_FUNCTION(TGRADPANEL) { result = controlClass<TGradPanel>("TGradPanel"); }
ZPV_FUNCTION(TGRADBUTTON) { result = controlClass<TGradButton>("TGradButton"); }

ZPV_FUNCTION(TGRADIENT)
{
    result = formClass("TGradient", [](std::span<const Value> a) {
        // Direction 0 (horizontal) when left out.
        return Value(ObjectPtr(std::make_shared<TGradient>(arg(a, 0).toInt(), colorFromTriple(arg(a, 1)),
                                                           colorFromTriple(arg(a, 2)))));
    });
}

ZPV_FUNCTION(TTOOLTIP)
{
    result = formClass("TToolTip", [](std::span<const Value>) {
        return Value(ObjectPtr(std::make_shared<TToolTip>()));
    });
}

ZPV_FUNCTION(CALCABSOLUTEPOSITION)
{
    const QPoint p = calcAbsolutePosition(QPoint(args[0].at(0).toInt(), args[0].at(1).toInt()), widgetOf(args[1]));
    result = Value::list(p.x(), p.y());
}

ZPV_FUNCTION(ALERTBOX)
{
    const QString title = args[1].isNil() ? QStringLiteral(" ") : args[1].text();
    const QStringList captions = args[3].isArray() ? textList(args[3]) : QStringList{QStringLiteral("~Ok")};
    const int icon = args[4].isNil() ? 12 : args[4].toInt();
    result = alertBox(widgetOf(args[0]), title, args[2].text(), captions, icon);
}

ZPV_FUNCTION(MOJ_ALER)
{
    // Texts are Unicode in memory: the code-page conversion of the lines is the identity.
    const QString text = textList(args[2]).join(u';');
    const QStringList captions = args[3].isArray() ? textList(args[3]) : QStringList{QStringLiteral("~Ok")};
    result = alertBox(widgetOf(args[4]), args[0].text(), text, captions, 12);
}

ZPV_FUNCTION(MYMSGBOX)
{
    if (args[1].isNumber())
        myMsgBox(widgetOf(args[0]), args[1].number(), args[2].text());
}

ZPV_FUNCTION(MYMSGALERT)
{
    result = ask(args[1].text(), YesFirst, widgetOf(args[0]));
}

ZPV_FUNCTION(KALKULATOR)
{
    openCalculator(widgetOf(args[0]));
}

ZPV_FUNCTION(URLGET)
{
    result = urlGet(args[0].text());
}

ZPV_FUNCTION(URLVIEW)
{
    urlView(args[0].text(), args[1].text(), widgetOf(args[3]), widgetOf(args[2]));
}
