#include "gui/tprogbar.h"

#include "gui/controlsupport.h"
#include "platform/gui/colors.h"

namespace zpv::gui {

TProgBar::TProgBar(QWidget *parent)
    : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

Value TProgBar::setData(const Value &value)
{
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

namespace {

// Member name, its reading and writing methods' names, the control property named in errors.
struct BarProperty
{
    const char16_t *member;
    const char16_t *getter;
    const char16_t *setter;
    const char16_t *control;
};

constexpr BarProperty barProperties[] = {
    {u"Min", u"GetMin", u"SetMin", u"Min"},
    {u"Max", u"GetMax", u"SetMax", u"Max"},
    {u"Appearance", u"GetAppearance", u"SetAppearance", u"Appearance"},
    {u"Orientation", u"GetOrientation", u"SetOrientation", u"Orientation"},
    {u"Scrolling", u"GetScrolling", u"SetScrolling", u"Scrolling"},
    {u"BarColor", u"GetColor", u"SetColor", u"BackColor"},
};

const BarProperty *findBarProperty(QStringView name, bool *isGetter, bool *isSetter)
{
    for (const BarProperty &p : barProperties) {
        *isGetter = sameName(name, QStringView(p.getter));
        *isSetter = sameName(name, QStringView(p.setter));
        if (*isGetter || *isSetter || sameName(name, QStringView(p.member)))
            return &p;
    }
    return nullptr;
}

} // namespace

bool TProgBar::readProperty(QStringView name, Value &out) const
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
    else
        return false;
    return true;
}

bool TProgBar::writeProperty(QStringView name, const Value &value)
{
    bool g = false, s = false;
    const BarProperty *p = findBarProperty(name, &g, &s);
    if (!p)
        return false;
    // A value of the wrong kind raises the parameter-type error; when the handler lets the
    // program go on, the value is still handed to the bar.
    if (!value.isNumber() && !raiseParameterType(value, QString::fromUtf16(p->control)))
        return true;
    const int n = value.isCharacter() ? value.text().trimmed().toInt() : value.toInt();
    const QStringView member(p->member);
    if (sameName(member, u"Min"))
        setMinimum(n);
    else if (sameName(member, u"Max"))
        setMaximum(n);
    else if (sameName(member, u"Appearance"))
        m_appearance = n;
    else if (sameName(member, u"Orientation"))
        setOrientation(n == 1 ? Qt::Vertical : Qt::Horizontal);
    else if (sameName(member, u"Scrolling"))
        m_scrolling = n;
    else
        setBarColor(n);
    return true;
}

bool TProgBar::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Value")) {
        out = editBuffer();
        return true;
    }
    bool g = false, s = false;
    const BarProperty *p = findBarProperty(name, &g, &s);
    return p && !g && !s && readProperty(QStringView(p->member), out);
}

bool TProgBar::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Value")) {
        setData(value);
        return true;
    }
    bool g = false, s = false;
    const BarProperty *p = findBarProperty(name, &g, &s);
    return p && !g && !s && writeProperty(name, value);
}

bool TProgBar::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    bool g = false, s = false;
    if (const BarProperty *p = findBarProperty(name, &g, &s); p && (g || s)) {
        if (g)
            readProperty(QStringView(p->member), result);
        else
            result = writeProperty(name, args.empty() ? Value() : args[0]);
        return true;
    }
    if (sameName(name, u"SetData"))
        result = setData(args.empty() ? Value() : args[0]);
    else if (sameName(name, u"EditBuffer"))
        result = editBuffer();
    else if (sameName(name, u"Create") || sameName(name, u"Init"))
        result = objectValue(this);
    else if (sameName(name, u"Destroy"))
        deleteLater();
    else
        return false;
    return true;
}

} // namespace zpv::gui
