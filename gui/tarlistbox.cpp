#include "gui/tarlistbox.h"

#include "gui/dynprops.h"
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

namespace {

const DynTable<TArListBox> &bindings()
{
    static const DynTable<TArListBox> table(
        &controlTable(),
        {
            {"Data", [](const TArListBox &l) { return l.dataArray(); }, [](TArListBox &l, const Value &v) { l.setDataArray(v); }},
            {"Item", [](const TArListBox &l) { return l.isDestroyed() ? Value() : Value(l.item()); },
             [](TArListBox &l, const Value &v) { l.setItem(v.toInt()); }},
            {"ItemSelected", [](const TArListBox &l) { return l.itemSelected(); },
             [](TArListBox &l, const Value &v) { l.setItemSelected(v); }},
        },
        {
            {"SetData", [](TArListBox &l, std::span<const Value> a) {
                 l.setData(arg(a, 0), arg(a, 1).isLogical() ? arg(a, 1).logical() : true);
                 return Value();
             }},
            {"GetData", [](TArListBox &l, std::span<const Value>) { return l.getData(); }},
            {"GetMaxLength", [](TArListBox &l, std::span<const Value>) { return Value(l.getMaxLength()); }},
            {"Destroy", [](TArListBox &l, std::span<const Value>) {
                 l.destroy();
                 return objectValue(&l);
             }},
        });
    return table;
}

} // namespace

void TArListBox::destroy()
{
    m_data = Value();
    m_item = 0;
    m_destroyed = true;
    hide();
    deleteLater();
}

bool TArListBox::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out);
}

bool TArListBox::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value);
}

bool TArListBox::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result);
}

} // namespace zpv::gui
