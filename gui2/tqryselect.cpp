#include "gui2/tqryselect.h"

#include "gui2/lookupdb.h"

#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace zpv::modina2 {

TQrySelect::TQrySelect(QWidget *parent)
    : QComboBox(parent)
    , FieldControl(this)
    , m_qry(TQuery::newObject())
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, [this](int index) { m_item = index + 1; });
}

TQrySelect::~TQrySelect() = default;

TQuery &TQrySelect::query() const
{
    return *TQuery::from(m_qry);
}

void TQrySelect::load()
{
    m_data = Value::array();
    clear();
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

void TQrySelect::select(const Value &id, bool hasId, bool reload)
{
    if (reload)
        load();
    m_item = 0;
    if (hasId) {
        for (int i = 0; i < m_data.size(); ++i) {
            const Value v = m_data.at(i).at(1);
            if (v.kind() == id.kind() && valuesEqual(v, id, true).value_or(false)) {
                m_item = i + 1;
                break;
            }
        }
    } else if (m_data.size() > 0) {
        m_item = 1;
    }
    if (m_item > 0)
        setCurrentIndex(m_item - 1);
}

int TQrySelect::maxLength() const
{
    int n = 0;
    for (int i = 0; i < m_data.size(); ++i)
        n = std::max(n, int(m_data.at(i).at(0).text().size()));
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

void TQrySelect::setData(std::span<const Value> args)
{
    const bool hasId = !args.empty() && !args[0].isNil();
    const bool reload = args.size() < 2 || args[1].isNil() || args[1].logical();
    select(hasId ? args[0] : Value(), hasId, reload);
}

bool TQrySelect::isValid()
{
    const Value record = getData();
    m_valid = TType::from(record)->count() > 0 ? runBlock(doValid).logical() : false;
    return m_valid;
}

void TQrySelect::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    setFieldLook(this, 1, 7);
    runBlock(onFocusIn);
}

void TQrySelect::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (m_item == 0 && currentIndex() >= 0)
        m_item = currentIndex() + 1;
    if (isValid())
        setFieldLook(this, 1, -47);
    else
        setFieldLook(this, 0, 3);
    runBlock(onFocusOut);
}

void TQrySelect::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    const int before = currentIndex();
    QComboBox::keyPressEvent(event);
    if (currentIndex() != before && currentIndex() >= 0)
        m_item = currentIndex() + 1;
}

bool TQrySelect::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Qry"))
        out = m_qry;
    else if (sameName(name, u"Data"))
        out = m_data;
    else if (sameName(name, u"Item"))
        out = m_item;
    else if (sameName(name, u"ColNames"))
        out = m_colNames;
    else if (!FieldControl::getMember(name, out))
        out = member(const_cast<TQrySelect *>(this)->getData(), name);
    return true;
}

bool TQrySelect::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Item"))
        m_item = value.toInt();
    else if (sameName(name, u"Qry") && TQuery::from(value))
        m_qry = value;
    else if (sameName(name, u"Query"))
        query().setQuery(value.text());
    else if (!FieldControl::setMember(name, value))
        query().setParam(name, value);
    return true;
}

bool TQrySelect::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"GetMaxLength")) {
        result = maxLength();
        return true;
    }
    return FieldControl::callMethod(name, args, result);
}

} // namespace zpv::modina2
