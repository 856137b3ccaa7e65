#include "gui/tprogbar.h"

#include "platform/errorhandler.h"
#include "platform/gui/colors.h"

namespace zpv::gui {

namespace {

// The platform's parameter-type error; when the handler lets the program go on, the caller
// still hands the value on.
bool checkNumber(const Value &value, const QString &property)
{
    if (value.isNumber())
        return true;
    ErrorInfo info;
    info.description = QStringLiteral("Parameter has a wrong data type");
    info.operation = property;
    info.genCode = 33;
    info.args = {value};
    raiseError(info);
    return false;
}

} // namespace

TProgBar::TProgBar(QWidget *parent)
    : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

Value TProgBar::setData(const Value &value)
{
    m_value = value;
    if (value.isNumber())
        setValue(std::clamp(value.toInt(), minimum(), maximum()));
    return value;
}

void TProgBar::setBarColor(int color)
{
    m_barColor = color;
    QPalette p = palette();
    const QColor c = platformColor(color);
    if (c.isValid())
        p.setColor(QPalette::Base, c);
    setPalette(p);
}

bool TProgBar::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Min"))
        out = minimum();
    else if (sameName(name, u"Max"))
        out = maximum();
    else if (sameName(name, u"Appearance"))
        out = m_appearance;
    else if (sameName(name, u"Orientation"))
        out = orientation() == Qt::Horizontal ? 0 : 1;
    else if (sameName(name, u"Scrolling"))
        out = m_scrolling;
    else if (sameName(name, u"BarColor"))
        out = m_barColor;
    else if (sameName(name, u"Value"))
        out = m_value;
    else
        return false;
    return true;
}

bool TProgBar::setMember(QStringView name, const Value &value)
{
    const auto typed = [&](const char *property) {
        checkNumber(value, QString::fromLatin1(property));
        return value.toInt();
    };
    if (sameName(name, u"Min"))
        setMinimum(typed("Min"));
    else if (sameName(name, u"Max"))
        setMaximum(typed("Max"));
    else if (sameName(name, u"Appearance"))
        m_appearance = typed("Appearance");
    else if (sameName(name, u"Orientation"))
        setOrientation(typed("Orientation") == 1 ? Qt::Vertical : Qt::Horizontal);
    else if (sameName(name, u"Scrolling"))
        m_scrolling = typed("Scrolling");
    else if (sameName(name, u"BarColor"))
        setBarColor(typed("BackColor"));
    else if (sameName(name, u"Value"))
        setData(value);
    else
        return false;
    return true;
}

bool TProgBar::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"SetData"))
        result = setData(args.empty() ? Value() : args[0]);
    else if (sameName(name, u"EditBuffer"))
        result = editBuffer();
    else if (sameName(name, u"Create") || sameName(name, u"Init"))
        result = Value(borrowObject(this));
    else if (sameName(name, u"Destroy"))
        deleteLater();
    else
        return false;
    return true;
}

} // namespace zpv::gui
