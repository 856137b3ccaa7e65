#include "gui/teditstring.h"

#include "gui/dynprops.h"

#include "gui/editpicture.h"
#include "platform/picture.h"

namespace zpv::gui {

TEditString::TEditString(QWidget *parent, QPoint lowerLeft, QSize size)
    : TEditField(parent, lowerLeft, size)
{
    m_buffer = QString();
    create();
}

void TEditString::create()
{
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMaxLength(m_length);
    setData({});
}

void TEditString::setLength(int length)
{
    m_length = qMax(0, length);
    setMaxLength(qMax(1, m_length));
}

void TEditString::setData(const Value &value, const Value &length)
{
    if (length.isNumber() && length.toInt() != m_length)
        setLength(length.toInt());
    m_buffer = value.isNil() ? Value(QString()) : value;
    setText(m_buffer.text());
}

Value TEditString::getData()
{
    m_buffer = text().trimmed().leftJustified(m_length, u' ', true);
    return m_buffer;
}

int TEditString::filterKey(int platformKey)
{
    return zpv::filterTextKey(m_picture, platformKey);
}

QString TEditString::focusedText() const
{
    QString t = m_buffer.text();
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

QString TEditString::formattedText() const
{
    return formatTextPicture(m_buffer.text(), m_picture);
}

namespace {

const DynTable<TEditString> &bindings()
{
    static const DynTable<TEditString> table({
        {"Length", [](const TEditString &e) { return Value(e.length()); }, [](TEditString &e, const Value &v) { e.setLength(v.toInt()); }},
    });
    return table;
}

} // namespace

bool TEditString::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || TEditField::getMember(name, out);
}

bool TEditString::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || TEditField::setMember(name, value);
}

} // namespace zpv::gui
