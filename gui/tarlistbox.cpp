#include "gui/tarlistbox.h"

#include "platform/codeblock.h"

namespace zpv::gui {

TArListBox::TArListBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    // A choice by the user counts when it is activated (click or Enter in the list).
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_item = index + 1;
        evalValue(m_itemSelected, std::array<Value, 3>{Value(), Value(), Value(borrowObject(this))});
    });
}

void TArListBox::setData(const Value &value, bool refill)
{
    const QSignalBlocker block(this);
    if (refill) {
        clear();
        for (int i = 0; i < m_data.size(); ++i)
            addItem(m_data.at(i).at(0).text());
    }
    m_item = 0;
    if (!value.isNil()) {
        for (int i = 0; i < m_data.size(); ++i) {
            // Exact: same kind and same value, texts in full.
            const Value candidate = m_data.at(i).at(1);
            if (candidate.kind() == value.kind() && valuesEqual(candidate, value, true).value_or(false)) {
                m_item = i + 1;
                break;
            }
        }
    } else if (m_data.size() > 0) {
        m_item = 1;
    }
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
    int longest = 0;
    for (int i = 0; i < m_data.size(); ++i)
        longest = std::max(longest, int(m_data.at(i).at(0).text().size()));
    return longest;
}

bool TArListBox::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Data"))
        out = m_data;
    else if (sameName(name, u"Item"))
        out = m_item;
    else if (sameName(name, u"ItemSelected"))
        out = m_itemSelected;
    else
        return false;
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
        return false;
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
        result = Value(borrowObject(this));
    else if (sameName(name, u"Destroy")) {
        m_data = Value();
        m_item = 0;
        hide();
        deleteLater();
    } else
        return false;
    return true;
}

} // namespace zpv::gui
