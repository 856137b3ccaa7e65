#include "gui2/tqryselect.h"

#include "platform/dyntable.h"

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
        ValueList extras;
        if (row.size() > 1)
            extras.assign(std::next(row.begin()), row.end());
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

namespace {

const DynTable<TQrySelect> &bindings()
{
    static const DynTable<TQrySelect> table({
        {"Qry", [](const TQrySelect &q) { return q.qry(); },
         [](TQrySelect &q, const Value &v) {
             if (TQuery::from(v))
                 q.setQry(v);
         }},
        {"ColNames", [](const TQrySelect &q) { return q.colNames(); }, [](TQrySelect &q, const Value &v) { q.setColNames(v); }},
    });
    return table;
}

} // namespace

bool TQrySelect::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || ComboField::getMember(name, out);
}

// The control's own members first; any other name goes to the query: "Query" its text,
// anything else a parameter (none left after Destroy).
bool TQrySelect::setMember(QStringView name, const Value &value)
{
    if (bindings().set(*this, name, value) || ComboField::setMember(name, value))
        return true;
    if (TQuery *q = TQuery::from(m_qry)) {
        if (sameName(name, u"Query"))
            q->setQuery(value.text());
        else
            q->setParam(name, value);
    }
    return true;
}

} // namespace zpv::modina2
