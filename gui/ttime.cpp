#include "gui/ttime.h"

#include "gui/controlsupport.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/gui/posted.h"

namespace zpv::gui {

TTime::TTime(QWidget *parent, QPoint lowerLeft, QSize size)
    : ThreePartField(parent, lowerLeft, size,
                     {{{2, 20, 2, 0, 23}, {26, 20, 2, 0, 59}, {50, 34, 2, 0, 59}}}, u':', 84)
{
    m_timeParts = true;
    setData({});
}

QString TTime::partsText() const
{
    return twoDigits(part(0)->typed()) + u':' + twoDigits(part(1)->typed()) + u':'
           + twoDigits(part(2)->typed());
}

void TTime::setData(const Value &value)
{
    Value v = value;
    if (v.isEmpty())
        v = controlNow().time().toString(QStringLiteral("HH:mm:ss"));
    if (v.isText())
        m_buffer = v;
    const QString t = m_buffer.text();
    setParts(twoDigitsAt(t, 0), twoDigitsAt(t, 3), twoDigitsAt(t, 6));
}

Value TTime::getData()
{
    m_buffer = partsText();
    m_valid = true;
    return m_buffer;
}

bool TTime::isValid()
{
    getData();
    return ThreePartField::isValid();
}

bool TTime::isSeparatorKey(int platformKey) const
{
    return platformKey == ',' || platformKey == '.' || platformKey == ':';
}

void TTime::enterPressed()
{
    accept(partsText());
}

} // namespace zpv::gui
