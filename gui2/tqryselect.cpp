#include "gui2/tqryselect.h"

#include "gui2/lookupdb.h"

#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/tarlistbox.h"

namespace zpv::modina2 {

TQrySelect::TQrySelect(QWidget *parent)
    : ComboField(parent, true)
    , m_qry(TQuery::newObject())
{}

TQrySelect::~TQrySelect() = default;

TQuery &TQrySelect::query() const
{
    return *TQuery::from(m_qry);
}

void TQrySelect::load()
{
    m_data = Value::array();
    clear();
    if (!TQuery::from(m_qry))
        return; // destroyed: nothing to run
    const QueryRows rows = runQuery(query());
    ValueList names;
    for (const QString &n : rows.names)
        names.push_back(n);
    m_colNames = Value::array(std::move(names));
    for (const ValueList &row : rows.rows) {
        const QString text = row.empty() ? QString() : row[0].text().trimmed();
        addItem(text);
        ValueList extras(row.begin() + std::min<size_t>(1, row.size()), row.end());
        const Value value = row.size() > 1 ? row[1] : Value();
        m_data.arrayPtr()->push_back(Value::list(text, value, Value::array(std::move(extras))));
    }
}

int TQrySelect::maxLength() const
{
    const int n = gui::longestEntryText(m_data);
    return n <= 1 ? 20 : n;
}

Value TQrySelect::getData()
{
    Value record = TType::newObject();
    if (m_item > 0 && m_item <= m_data.size()) {
        const Value extras = m_data.at(m_item - 1).at(2);
        for (int n = 0; n < extras.size(); ++n)
            TType::from(record)->set(m_colNames.at(n + 1).text(), extras.at(n));
    }
    return record;
}

void TQrySelect::endField()
{
    ComboField::endField();
    m_qry = Value();
    m_colNames = Value();
}

void TQrySelect::leaving()
{
    if (m_item == 0 && currentIndex() >= 0)
        m_item = currentIndex() + 1;
}

bool TQrySelect::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Qry"))
        out = m_qry;
    else if (sameName(name, u"ColNames"))
        out = m_colNames;
    else
        return ComboField::getMember(name, out);
    return true;
}

bool TQrySelect::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Item"))
        m_item = value.toInt();
    else if (sameName(name, u"Qry") && TQuery::from(value))
        m_qry = value;
    else if (FieldControl::setMember(name, value))
        return true;
    else if (TQuery *q = TQuery::from(m_qry)) { // none left after Destroy
        if (sameName(name, u"Query"))
            q->setQuery(value.text());
        else
            q->setParam(name, value);
    }
    return true;
}

} // namespace zpv::modina2
