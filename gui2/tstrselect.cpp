#include "gui2/tstrselect.h"

#include "platform/dyntable.h"

#include "gui2/fieldtext.h"

#include "gui/controlsupport.h"
#include "gui/editpicture.h"
#include "platform/picture.h"

namespace zpv::modina2 {

TStrSelect::TStrSelect(QWidget *parent)
    : SelectEdit(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setLength(m_length);
    applyLook();
}

void TStrSelect::setLength(int length)
{
    m_length = std::max(0, length);
    setMaxLength(std::max(1, m_length));
}

void TStrSelect::setValue(const QString &value, int length)
{
    if (length >= 0 && length != m_length)
        setLength(length);
    m_buffer = value;
    // Shown unchanged until the next focus loss formats it; a value longer than the field
    // still shows whole.
    setMaxLength(std::max<int>({1, m_length, int(value.size())}));
    setText(m_buffer);
}

QString TStrSelect::value()
{
    m_buffer = fitTextLength(text(), m_length);
    return m_buffer;
}

void TStrSelect::setData(std::span<const Value> args)
{
    const Value v = args.empty() ? Value() : args[0];
    const int length = args.size() > 1 && args[1].isNumber() ? args[1].toInt() : -1;
    setValue(v.isNil() ? QString() : v.text(), length);
}

QString TStrSelect::editText() const
{
    QString t = m_buffer;
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

QString TStrSelect::displayText() const
{
    if (m_picture.isEmpty())
        return m_buffer;
    if (m_picture.startsWith(QLatin1Char('@')))
        return gui::formatTextPicture(m_buffer, m_picture);
    return transformValue(Value(m_buffer), m_picture);
}

QChar TStrSelect::filterChar(QChar typed) const
{
    const int key = filterTextKey(m_picture, typed.unicode());
    return key < 0 ? QChar() : QChar(key);
}

namespace {

const DynTable<TStrSelect> &bindings()
{
    static const DynTable<TStrSelect> table({
        {"Length", [](const TStrSelect &t) { return Value(t.length()); }, [](TStrSelect &t, const Value &v) { t.setLength(v.toInt()); }},
        {"Buffer", [](const TStrSelect &t) { return t.buffer(); }, nullptr},
    });
    return table;
}

} // namespace

bool TStrSelect::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || SelectEdit::getMember(name, out);
}

bool TStrSelect::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || SelectEdit::setMember(name, value);
}

} // namespace zpv::modina2
