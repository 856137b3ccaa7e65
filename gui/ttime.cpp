#include "gui/ttime.h"

#include "gui/controlsupport.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/gui/posted.h"

namespace zpv::gui {

namespace {

std::function<QTime()> &clock()
{
    static std::function<QTime()> c = [] { return QTime::currentTime(); };
    return c;
}

int numberAt(const QString &text, int pos)
{
    // The leading number of two fixed characters; none counts as 0.
    const QString piece = text.mid(pos, 2).trimmed();
    int n = 0;
    for (QChar c : piece) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

} // namespace

void TTime::setClock(std::function<QTime()> c)
{
    clock() = c ? std::move(c) : [] { return QTime::currentTime(); };
}

TTime::TTime(QWidget *parent, QPoint lowerLeft, QSize size)
    : ThreePartField(parent, lowerLeft, size,
                     {{{2, 20, 2, 0, 23}, {26, 20, 2, 0, 59}, {50, 34, 2, 0, 59}}}, u':', 84)
{
    setData({});
}

QString TTime::partsText() const
{
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(part(0)->typed()) + u':' + two(part(1)->typed()) + u':' + two(part(2)->typed());
}

void TTime::setData(const Value &value)
{
    Value v = value;
    if (v.isEmpty())
        v = clock()().toString(QStringLiteral("HH:mm:ss"));
    if (v.isText())
        m_buffer = v;
    const QString t = m_buffer.text();
    setParts(numberAt(t, 0), numberAt(t, 3), numberAt(t, 6));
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
