#include "gui/controlsupport.h"

#include "platform/errorhandler.h"
#include "platform/gui/colors.h"
#include "platform/gui/keys.h"

#include <QKeyEvent>
#include <QWidget>

namespace zpv::gui {

std::unique_ptr<QKeyEvent> keyEventFor(int platformKey)
{
    Qt::Key k = Qt::Key_unknown;
    Qt::KeyboardModifiers mods;
    QString text;
    qtKeyFor(platformKey, &k, &mods, &text);
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, k, mods, text);
}

QColor controlColor(int number, const QWidget *context)
{
    const QColor c = platformColor(number);
    if (c.isValid())
        return c;
    return context ? context->palette().color(QPalette::Window) : QColor(Qt::lightGray);
}

namespace {
std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

QDateTime controlNow()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void setControlClock(std::function<QDateTime()> c)
{
    clock() = std::move(c);
}

int twoDigitsAt(const QString &text, int pos)
{
    const QString piece = text.mid(pos, 2).trimmed();
    int n = 0;
    for (QChar c : piece) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool raiseParameterType(const Value &value, const QString &operation)
{
    ErrorInfo e;
    e.description = QStringLiteral("Neispravan tip parametra");
    e.operation = operation;
    e.genCode = ErrorCode::Argument;
    e.args = {Value::list(value)};
    return raiseError(e) != ErrorAction::Break;
}

Value newWidgetValue(QWidget *widget)
{
    if (!widget)
        return {};
    const bool child = widget->parentWidget() && !widget->isWindow();
    return objectValue(widget, child ? Ownership::Borrowed : Ownership::Owned);
}

bool ControlClass::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"New")) {
        result = m_factory(args.empty() ? nullptr : widgetOf(args[0]), args);
        return true;
    }
    if (sameName(name, u"ClassName")) {
        result = m_name;
        return true;
    }
    return false;
}

Value classValue(const QString &name, ControlClass::Factory factory)
{
    return Value(ObjectPtr(std::make_shared<ControlClass>(name, std::move(factory))));
}

} // namespace zpv::gui
