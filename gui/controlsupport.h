#pragma once

#include "gui/arkon/windowplace.h"
#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QColor>
#include <QDateTime>

#include <functional>
#include <span>
#include <type_traits>

class QKeyEvent;
class QWidget;

// What the entry fields and controls share beyond the platform GUI layer (platform/gui/):
// synchronous key events, the controls' clock, fixed-layout digits and class objects for the class functions.
namespace zpv::gui {

// The Qt key press for a platform key code, for handing a key to a control's own handling now.
MODINA_EXPORT std::unique_ptr<QKeyEvent> keyEventFor(int platformKey);

// The screen colour of a colour number (platform/gui/colors.h), the widget's own background
// colour for a number that names nothing.
MODINA_EXPORT QColor controlColor(int number, const QWidget *context = nullptr);

// "Now" for the date and time controls; tests set a fixed clock, an empty one restores the real.
MODINA_EXPORT QDateTime controlNow();
MODINA_EXPORT void setControlClock(std::function<QDateTime()> clock);

// The leading number of the two characters at `pos` (0-based) of a fixed-layout date or time
// text; none counts as 0.
MODINA_EXPORT int twoDigitsAt(const QString &text, int pos);
// A number as two digits with a leading zero ("05").
MODINA_EXPORT QString twoDigits(int n);

// The widget behind an object value (a control or a form): ARKON's.
using zpv::widgetOf;

// The application's main window (SysApp:App), nullptr while there is none.
MODINA_EXPORT QWidget *mainWindow();

// The platform's parameter-type error for a property writer given a value of the wrong kind;
// false when the handler abandons the operation, true when the value is to be handed on.
MODINA_EXPORT bool raiseParameterType(const Value &value, const QString &operation);

// The value of a control or window a class function made: a control inside a parent belongs
// to the parent; a window, or a control made without a parent, to the values referring to it.
MODINA_EXPORT Value newWidgetValue(QWidget *widget);

// A class object as the class functions return it: New(parent, owner, pos, size, pp, visible)
// makes an instance through the factory (parent: the widget of the first argument).
class MODINA_EXPORT ControlClass final : public Dyn
{
public:
    using Factory = std::function<Value(QWidget *parent, std::span<const Value> args)>;
    ControlClass(QString name, Factory factory) : m_name(std::move(name)), m_factory(std::move(factory)) {}
    // A factory hands back the instance's value (newWidgetValue); a bare pointer would turn into
    // a logical on its way to a Value and the window would be lost.
    template<typename F>
        requires std::is_pointer_v<std::invoke_result_t<F &, QWidget *, std::span<const Value>>>
    ControlClass(QString, F) = delete;
    QString className() const override { return m_name; }
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QString m_name;
    Factory m_factory;
};

MODINA_EXPORT Value classValue(const QString &name, ControlClass::Factory factory);
template<typename F>
    requires std::is_pointer_v<std::invoke_result_t<F &, QWidget *, std::span<const Value>>>
Value classValue(const QString &, F) = delete;

} // namespace zpv::gui
