#include "gui/tprogbar.h"

#include "gui/dynprops.h"
#include "gui/elementdyn.h"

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

enum BarId { Min, Max, Appearance, Orientation, Scrolling, BarColor };

// Member name, its reading and writing methods' names, the control property named in errors.
struct BarProperty
{
    const char *member;
    const char *getter;
    const char *setter;
    const char16_t *control;
};

constexpr BarProperty barProperties[] = {
    {"Min", "GetMin", "SetMin", u"Min"},
    {"Max", "GetMax", "SetMax", u"Max"},
    {"Appearance", "GetAppearance", "SetAppearance", u"Appearance"},
    {"Orientation", "GetOrientation", "SetOrientation", u"Orientation"},
    {"Scrolling", "GetScrolling", "SetScrolling", u"Scrolling"},
    {"BarColor", "GetColor", "SetColor", u"BackColor"},
};

// The property a name stands for (its member, reading or writing method): its position, -1 none.
int findBarProperty(QStringView name, bool *isGetter, bool *isSetter)
{
    static const NameIndex index = [] {
        std::vector<const char *> names;
        for (const BarProperty &p : barProperties)
            names.insert(names.end(), {p.member, p.getter, p.setter});
        return NameIndex(names);
    }();
    const int i = index.find(name);
    *isGetter = i >= 0 && i % 3 == 1;
    *isSetter = i >= 0 && i % 3 == 2;
    return i < 0 ? -1 : i / 3;
}

} // namespace

bool TProgBar::readProperty(QStringView name, Value &out) const
{
    bool g = false, s = false;
    switch (findBarProperty(name, &g, &s)) {
    case Min: out = minimum(); break;
    case Max: out = maximum(); break;
    case Appearance: out = m_appearance; break;
    case Orientation: out = orientation() == Qt::Horizontal ? 0 : 1; break;
    case Scrolling: out = m_scrolling; break;
    case BarColor: out = m_barColor; break;
    default: return false;
    }
    return true;
}

bool TProgBar::writeProperty(QStringView name, const Value &value)
{
    bool g = false, s = false;
    const int id = findBarProperty(name, &g, &s);
    if (id < 0)
        return false;
    // A value of the wrong kind raises the parameter-type error; when the handler lets the
    // program go on, the value is still handed to the bar.
    if (!value.isNumber() && !raiseParameterType(value, QString::fromUtf16(barProperties[id].control)))
        return true;
    const int n = value.isCharacter() ? value.text().trimmed().toInt() : value.toInt();
    switch (id) {
    case Min: setMinimum(n); break;
    case Max: setMaximum(n); break;
    case Appearance: m_appearance = n; break;
    case Orientation: setOrientation(n == 1 ? Qt::Vertical : Qt::Horizontal); break;
    case Scrolling: m_scrolling = n; break;
    default: setBarColor(n); break;
    }
    return true;
}

namespace {

const DynTable<TProgBar> &bindings()
{
    static const DynTable<TProgBar> table(
        &controlTable(),
        {{"Value", [](const TProgBar &b) { return b.editBuffer(); }, [](TProgBar &b, const Value &v) { b.setData(v); }}},
        {
            {"SetData", [](TProgBar &b, std::span<const Value> a) { return b.setData(arg(a, 0)); }},
            {"EditBuffer", [](TProgBar &b, std::span<const Value>) { return b.editBuffer(); }},
        });
    return table;
}

} // namespace

// The control's properties (members and their Get/Set methods) first, then the table.
bool TProgBar::getMember(QStringView name, Value &out) const
{
    bool g = false, s = false;
    if (findBarProperty(name, &g, &s) >= 0 && !g && !s)
        return readProperty(name, out);
    return bindings().get(*this, name, out);
}

bool TProgBar::setMember(QStringView name, const Value &value)
{
    bool g = false, s = false;
    if (findBarProperty(name, &g, &s) >= 0 && !g && !s)
        return writeProperty(name, value);
    return bindings().set(*this, name, value);
}

bool TProgBar::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    bool g = false, s = false;
    if (findBarProperty(name, &g, &s) >= 0 && (g || s)) {
        if (g)
            readProperty(name, result);
        else
            result = writeProperty(name, arg(args, 0));
        return true;
    }
    return bindings().call(*this, name, args, result);
}

} // namespace zpv::gui
