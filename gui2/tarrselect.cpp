#include "gui2/tarrselect.h"

#include "gui/arkon/ttype.h"

#include <QKeyEvent>

namespace zpv::modina2 {

TArrSelect::TArrSelect(QWidget *parent)
    : QComboBox(parent)
    , FieldControl(this)
{
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, [this](int index) { m_item = index + 1; });
}

void TArrSelect::select(const Value &id, bool hasId, bool reload)
{
    if (reload) {
        clear();
        for (int i = 0; i < m_data.size(); ++i)
            addItem(m_data.at(i).at(0).text());
    }
    m_item = 0;
    if (hasId) {
        for (int i = 0; i < m_data.size(); ++i) {
            const Value rowId = m_data.at(i).at(1);
            if (rowId.kind() == id.kind() && valuesEqual(rowId, id, true).value_or(false)) {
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

int TArrSelect::maxLength() const
{
    int n = 0;
    for (int i = 0; i < m_data.size(); ++i)
        n = std::max(n, int(m_data.at(i).at(0).text().size()));
    return n;
}

Value TArrSelect::getData()
{
    if (m_item <= 0 || m_item > m_data.size())
        return Value();
    const Value row = m_data.at(m_item - 1);
    Value record = TType::newObject();
    TType *t = TType::from(record);
    t->set(u"Id", row.at(1));
    for (int n = 2; n < row.size(); ++n)
        t->set(QStringLiteral("Extra%1").arg(n - 1), row.at(n));
    return record;
}

void TArrSelect::setData(std::span<const Value> args)
{
    const bool hasId = !args.empty() && !args[0].isNil();
    const bool reload = args.size() < 2 || args[1].isNil() || args[1].logical();
    select(hasId ? args[0] : Value(), hasId, reload);
}

bool TArrSelect::isValid()
{
    const Value record = getData();
    TType *t = TType::from(record);
    m_valid = t && t->count() > 0 ? runBlock(doValid).logical() : false;
    return m_valid;
}

void TArrSelect::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    setFieldLook(this, 1, 7);
    runBlock(onFocusIn);
}

void TArrSelect::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (isValid())
        setFieldLook(this, 1, -47);
    else
        setFieldLook(this, 0, 3);
    runBlock(onFocusOut);
}

void TArrSelect::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (currentIndex() >= 0)
            m_item = currentIndex() + 1;
        focusNextChild();
        return;
    }
    const int before = currentIndex();
    QComboBox::keyPressEvent(event);
    // Moving the shown row with the arrow keys is the platform's item choice.
    if (currentIndex() != before && currentIndex() >= 0)
        m_item = currentIndex() + 1;
}

bool TArrSelect::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Data"))
        out = m_data;
    else if (sameName(name, u"Item"))
        out = m_item;
    else if (FieldControl::getMember(name, out))
        return true;
    else
        out = member(const_cast<TArrSelect *>(this)->getData(), name);
    return true;
}

bool TArrSelect::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Data"))
        m_data = value;
    else if (sameName(name, u"Item"))
        m_item = value.toInt();
    else
        FieldControl::setMember(name, value);
    // Other names are ignored, as the platform's SetNoIVar of this class does.
    return true;
}

bool TArrSelect::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"GetMaxLength")) {
        result = maxLength();
        return true;
    }
    if (sameName(name, u"Destroy")) {
        m_data = Value();
        m_item = 0;
        m_valid = false;
        doValid = onFocusIn = onFocusOut = Value();
        result = Value();
        return true;
    }
    return FieldControl::callMethod(name, args, result);
}

} // namespace zpv::modina2
