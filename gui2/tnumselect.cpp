#include "gui2/tnumselect.h"

#include "platform/dyntable.h"

#include "gui2/fieldtext.h"

#include "gui/editpicture.h"
#include "platform/moneyround.h"
#include "platform/picture.h"

namespace zpv::modina2 {

TNumSelect::TNumSelect(QWidget *parent)
    : SelectEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValue(Value(0), QStringLiteral("999,999,999.99"));
    applyLook();
}

void TNumSelect::setPicture(const QString &picture)
{
    m_picture = picture;
    const NumberPlaces p = numberPicturePlaces(picture);
    m_celi = p.integer;
    m_dec = p.decimals;
    setMaxLength(std::max(1, int(picture.size())));
}

void TNumSelect::setValue(const Value &value, const QString &picture)
{
    if (!picture.isEmpty())
        setPicture(picture);
    const double n = value.isCharacter() ? gui::leadingNumber(value.text()) : value.number();
    m_buffer = roundMoney(n, m_dec);
    // A number wider than the picture is shown whole, so it reads back unchanged.
    setMaxLength(std::max<int>({1, int(m_picture.size()), int(displayText().size())}));
    showValue();
}

double TNumSelect::value()
{
    m_buffer = readNumberText(text(), m_dec);
    return m_buffer;
}

void TNumSelect::setData(std::span<const Value> args)
{
    setValue(args.empty() ? Value(0) : args[0],
             args.size() > 1 && args[1].isCharacter() ? args[1].text() : QString());
}

QString TNumSelect::editText() const
{
    return gui::plainNumber(m_buffer, m_dec);
}

QString TNumSelect::displayText() const
{
    return gui::formatNumberPicture(m_buffer, m_picture);
}

QChar TNumSelect::filterChar(QChar typed) const
{
    const QString t = text();
    const int lead = int(t.size() - QStringView(t).trimmed().size()) > 0
                         ? int(t.indexOf(QStringView(t).trimmed()))
                         : 0;
    int start = selectionStart();
    int end = start + int(selectedText().size());
    if (start < 0)
        start = end = cursorPosition();
    // The filter counts positions from 1, as the platform's marked range does.
    const int key = gui::filterNumberKey(typed.unicode(), t.trimmed(), std::max(0, start - lead) + 1,
                                         std::max(0, end - lead) + 1);
    if (key < 0)
        gui::sayNumbersOnly(this, typed);
    return key < 0 ? QChar() : QChar(key);
}

namespace {

const DynTable<TNumSelect> &bindings()
{
    // Length is declared as on the text field; the number field neither sets nor reads it.
    static const DynTable<TNumSelect> table({
        {"Buffer", [](const TNumSelect &n) { return n.buffer(); }, nullptr},
        {"Dec", [](const TNumSelect &n) { return Value(n.dec()); }, nullptr},
        {"Celi", [](const TNumSelect &n) { return Value(n.celi()); }, nullptr},
        {"Length", [](const TNumSelect &n) { return n.length; }, [](TNumSelect &n, const Value &v) { n.length = v; }},
    });
    return table;
}

} // namespace

bool TNumSelect::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || SelectEdit::getMember(name, out);
}

bool TNumSelect::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || SelectEdit::setMember(name, value);
}

} // namespace zpv::modina2
