#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QSize>

#include <functional>

class QKeyEvent;
class QWidget;

// What the entry fields and controls need of the platform's look and input: colour numbers,
// compound font names, lower-left placement, key codes and numbered icons. Each helper is the
// one place the controls go through, so that the shared platform GUI layer can take over here.
namespace zpv::gui {

// Key codes of the platform.
namespace key {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Esc = 27;
constexpr int Comma = 44;
constexpr int Dot = 46;
constexpr int Slash = 47;
constexpr int Colon = 58;
constexpr int ShiftTab = 131081;
constexpr int Delete = 65582;
constexpr int Insert = 65581;
constexpr int Left = 65573;
constexpr int Up = 65574;
constexpr int Right = 65575;
constexpr int Down = 65576;
constexpr int Home = 65572;
constexpr int End = 65571;
} // namespace key

// The platform key code of a key press: characters by their code, other keys above 255.
MODINA_EXPORT int platformKeyCode(const QKeyEvent *event);
// The Qt key press for a platform key code (the inverse, for posting keys).
MODINA_EXPORT QKeyEvent *makeKeyEvent(int platformKey);

// An RGB colour value as the platform's colour numbers carry it.
MODINA_EXPORT int rgbColorValue(int red, int green, int blue);
// A palette number (-2 white, 0 background, 1 blue, 2 red, 7 neutral, 15 pale grey, ...), a
// system colour (-47 entry background, -40 button face) or an RGB value made by rgbColorValue.
MODINA_EXPORT QColor controlColor(int number, const QWidget *context = nullptr);
// Sets a widget's background (auto-filled) to a colour number.
MODINA_EXPORT void setControlBackground(QWidget *widget, int number);
MODINA_EXPORT void setControlForeground(QWidget *widget, int number);

// A compound font name "8.MS Sans Serif Bold" as a font at 96 logical DPI.
MODINA_EXPORT QFont controlFont(const QString &compoundName);

// Places a child by the platform's geometry: lower-left corner within the parent's client area.
MODINA_EXPORT void placeControl(QWidget *widget, QPoint lowerLeft, QSize size);

// The program's numbered icon, drawn at the given size.
MODINA_EXPORT QPixmap numberedIcon(int number, QSize size = QSize(24, 24));

// The widget behind an object value (a control or a form), nullptr for anything else.
MODINA_EXPORT QWidget *widgetOf(const Value &object);

// A class object as the class functions return it: New(...) makes an instance.
class MODINA_EXPORT ControlClass final : public Dyn
{
public:
    using Factory = std::function<Dyn *(QWidget *parent, std::span<const Value> args)>;
    ControlClass(QString name, Factory factory) : m_name(std::move(name)), m_factory(std::move(factory)) {}
    QString className() const override { return m_name; }
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    QString m_name;
    Factory m_factory;
};

// The value of a new control: borrowed when a Qt parent owns it, owned (deleted later) otherwise.
MODINA_EXPORT Value controlValue(Dyn *control, bool hasParent);

} // namespace zpv::gui
