#include "gui/tdslistbox.h"

#include "db/pgquery.h"
#include "gui/arkon/tquery.h"
#include "platform/codeblock.h"

#include <QLineEdit>

namespace zpv {

TDsListBox::TDsListBox(QWidget *parent)
    : QComboBox(parent), m_qry(TQuery::newObject())
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_item = index + 1;
        evalValue(itemSelected, std::array<Value, 3>{Value(), Value(), Value(borrowObject(this))});
    });
}

void TDsListBox::setData(const Value &code, bool reload)
{
    const QSignalBlocker block(this);
    if (reload) {
        ValueList entries;
        clear();
        // A failed statement (already reported by the database layer) leaves the list empty.
        const ResultPtr r = m_qry.isObject() ? PGUSE(nullptr, m_qry) : nullptr;
        const int cols = r ? r->cols() : 0;
        for (int row = 0; r && cols >= 2 && row < r->rows(); ++row) {
            const QString text = r->cell(row, 0).toDisplayString().trimmed();
            ValueList extras;
            for (int c = 2; c < cols; ++c)
                extras.push_back(r->cell(row, c));
            addItem(text);
            entries.push_back(Value::list(text, r->cell(row, 1), Value::array(std::move(extras))));
        }
        if (r)
            PGCLOSE(r);
        m_data = Value::array(std::move(entries));
    }
    m_item = 0;
    if (!code.isNil()) {
        for (int i = 0; i < m_data.size(); ++i) {
            const Value candidate = m_data.at(i).at(1);
            if (candidate.kind() == code.kind()
                && valuesEqual(candidate, code, true).value_or(false)) {
                m_item = i + 1;
                break;
            }
        }
    } else if (m_data.size() > 0) {
        m_item = 1;
    }
    if (m_item > 0)
        setCurrentIndex(m_item - 1);
    else if (reload)
        setCurrentIndex(-1);
}

Value TDsListBox::getData() const
{
    return m_item > 0 ? m_data.at(m_item - 1).at(1) : Value();
}

Value TDsListBox::getExtra(int pos) const
{
    if (m_item <= 0 || pos < 1)
        return {};
    const Value extras = m_data.at(m_item - 1).at(2);
    return pos <= extras.size() ? extras.at(pos - 1) : Value();
}

int TDsListBox::getMaxLength() const
{
    int longest = 0;
    for (int i = 0; i < m_data.size(); ++i)
        longest = std::max(longest, int(m_data.at(i).at(0).text().size()));
    return longest;
}

bool TDsListBox::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Qry"))
        out = m_qry;
    else if (sameName(name, u"Data"))
        out = m_data;
    else if (sameName(name, u"Item"))
        out = m_item;
    else if (sameName(name, u"ItemSelected"))
        out = itemSelected;
    else
        out = member(m_qry, name); // the query's text, a parameter or Result
    return true;
}

bool TDsListBox::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Qry"))
        m_qry = value;
    else if (sameName(name, u"Data"))
        m_data = value;
    else if (sameName(name, u"Item"))
        m_item = value.toInt();
    else if (sameName(name, u"ItemSelected"))
        itemSelected = value;
    else if (m_qry.isObject())
        zpv::setMember(m_qry, name, value); // "Query" sets the text, anything else a parameter
    return true;
}

bool TDsListBox::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    const auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    result = Value();
    if (sameName(name, u"SetData"))
        setData(arg(0), arg(1).isLogical() ? arg(1).logical() : true);
    else if (sameName(name, u"GetData"))
        result = getData();
    else if (sameName(name, u"GetExtra"))
        result = getExtra(arg(0).toInt());
    else if (sameName(name, u"GetMaxLength"))
        result = getMaxLength();
    else if (sameName(name, u"GetNoIVar"))
        getMember(arg(0).text(), result);
    else if (sameName(name, u"SetNoIVar"))
        setMember(arg(0).text(), arg(1));
    else if (sameName(name, u"Create") || sameName(name, u"Init"))
        result = Value(borrowObject(this));
    else if (sameName(name, u"Destroy")) {
        result = Value(borrowObject(this));
        m_qry = m_data = itemSelected = Value();
        m_item = 0;
        hide();
        deleteLater();
    } else
        return false;
    return true;
}

} // namespace zpv
