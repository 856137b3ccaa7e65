#include "gui/tarlistbox.h"

#include "gui/elementdyn.h"
#include "platform/codeblock.h"

namespace zpv::gui {

int exactEntry(const Value &entries, const Value &value)
{
    for (int i = 0; i < entries.size(); ++i) {
        const Value candidate = entries.at(i).at(1);
        if (candidate.kind() == value.kind() && valuesEqual(candidate, value, true).value_or(false))
            return i + 1;
    }
    return 0;
}

void fillEntryTexts(QComboBox *box, const Value &entries)
{
    box->clear();
    for (int i = 0; i < entries.size(); ++i)
        box->addItem(entries.at(i).at(0).text());
}

int longestEntryText(const Value &entries)
{
    int longest = 0;
    for (int i = 0; i < entries.size(); ++i)
        longest = std::max(longest, int(entries.at(i).at(0).text().size()));
    return longest;
}

TArListBox::TArListBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    // A choice by the user counts when it is activated (click or Enter in the list).
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_item = index + 1;
        evalValue(m_itemSelected, std::array<Value, 3>{Value(), Value(), objectValue(this)});
    });
}

void TArListBox::setData(const Value &value, bool refill)
{
    const QSignalBlocker block(this);
    if (refill)
        fillEntryTexts(this, m_data);
    if (!value.isNil())
        m_item = exactEntry(m_data, value);
    else
        m_item = m_data.size() > 0 ? 1 : 0;
    if (m_item > 0)
        setCurrentIndex(m_item - 1);
    else if (refill)
        setCurrentIndex(-1);
}

Value TArListBox::getData() const
{
    if (m_item <= 0)
        return {};
    return m_data.at(m_item - 1).at(1);
}

int TArListBox::getMaxLength() const
{
    return longestEntryText(m_data);
}

bool TArListBox::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Data"))
        out = m_data;
    else if (sameName(name, u"Item"))
        out = m_destroyed ? Value() : Value(m_item);
    else if (sameName(name, u"ItemSelected"))
        out = m_itemSelected;
    else
        return elementGetMember(this, name, out);
    return true;
}

bool TArListBox::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Data"))
        m_data = value;
    else if (sameName(name, u"Item"))
        m_item = value.toInt();
    else if (sameName(name, u"ItemSelected"))
        m_itemSelected = value;
    else
        return elementSetMember(this, name, value);
    return true;
}

bool TArListBox::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    const auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    if (sameName(name, u"SetData"))
        setData(arg(0), arg(1).isLogical() ? arg(1).logical() : true);
    else if (sameName(name, u"GetData"))
        result = getData();
    else if (sameName(name, u"GetMaxLength"))
        result = getMaxLength();
    else if (sameName(name, u"Create") || sameName(name, u"Init"))
        result = objectValue(this);
    else if (sameName(name, u"Destroy")) {
        m_data = Value();
        m_item = 0;
        m_destroyed = true;
        hide();
        deleteLater();
    } else
        return elementCallMethod(this, this, name, args, result);
    return true;
}

} // namespace zpv::gui
