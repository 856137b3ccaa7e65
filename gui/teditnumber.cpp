#include "gui/teditnumber.h"

#include "gui/dynprops.h"

#include "gui/editpicture.h"
#include "platform/moneyround.h"
#include "platform/picture.h"

namespace zpv::gui {

TEditNumber::TEditNumber(QWidget *parent, QPoint lowerLeft, QSize size)
    : TEditField(parent, lowerLeft, size)
{
    m_picture = QStringLiteral("999,999,999.99");
    m_buffer = Value(0);
    create();
}

void TEditNumber::create()
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(int(m_picture.size()));
    setData(0, m_picture);
}

void TEditNumber::setPicture(const QString &picture)
{
    m_picture = picture;
    const NumberPlaces places = numberPicturePlaces(picture);
    m_celi = places.integer;
    m_dec = places.decimals;
    setMaxLength(qMax(1, int(picture.size())));
}

void TEditNumber::setData(const Value &value, const Value &picture)
{
    if (!picture.text().isEmpty())
        setPicture(picture.text());
    const double n = value.isCharacter() ? leadingNumber(value.text()) : value.number();
    m_buffer = Value(roundMoney(n, m_dec));
    setText(hasFocus() ? focusedText() : formattedText());
}

Value TEditNumber::getData()
{
    m_buffer = Value(leadingNumber(text().trimmed().remove(u',')));
    return m_buffer;
}

int TEditNumber::filterKey(int platformKey)
{
    const QString t = text().trimmed();
    int start = cursorPosition() + 1;
    int end = start;
    if (hasSelectedText()) {
        start = selectionStart() + 1;
        end = selectionEnd() + 1;
    }
    const int passed = filterNumberKey(platformKey, t, start, end);
    if (passed < 0 && platformKey > 0 && platformKey < 0x10000)
        sayNumbersOnly(this, QChar(char16_t(platformKey)));
    return passed;
}

QString TEditNumber::focusedText() const
{
    return plainNumber(m_buffer.number(), m_dec);
}

QString TEditNumber::formattedText() const
{
    return formatNumberPicture(m_buffer.number(), m_picture);
}

namespace {

const DynTable<TEditNumber> &bindings()
{
    static const DynTable<TEditNumber> table({
        {"Celi", [](const TEditNumber &e) { return Value(e.celi()); }, nullptr},
        {"Dec", [](const TEditNumber &e) { return Value(e.dec()); }, nullptr},
    });
    return table;
}

} // namespace

bool TEditNumber::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || TEditField::getMember(name, out);
}

} // namespace zpv::gui
