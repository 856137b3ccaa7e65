#include "gui2/combofield.h"

#include "platform/dyntable.h"

#include "gui/arkon/ttype.h"
#include "gui/tarlistbox.h"

#include <QKeyEvent>

namespace zpv::modina2 {

ComboField::ComboField(QWidget *parent, bool editable)
    : QComboBox(parent)
    , FieldControl(this)
{
    setEditable(editable);
    if (editable)
        setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, [this](int index) { m_item = index + 1; });
}

void ComboField::select(const Value &id, bool hasId, bool reload)
{
    if (reload)
        this->reload();
    if (hasId)
        m_item = gui::exactEntry(m_data, id);
    else
        m_item = m_data.size() > 0 ? 1 : 0;
    if (m_item > 0)
        setCurrentIndex(m_item - 1);
    else if (reload)
        setCurrentIndex(-1); // refilled, no match: no shown row for Enter or leaving to take
}

int ComboField::maxLength() const
{
    return gui::longestEntryText(m_data);
}

void ComboField::setData(std::span<const Value> args)
{
    const bool hasId = !args.empty() && !args[0].isNil();
    const bool reload = args.size() < 2 || args[1].isNil() || args[1].logical();
    select(hasId ? args[0] : Value(), hasId, reload);
}

bool ComboField::isValid()
{
    const Value record = getData();
    TType *t = TType::from(record);
    m_valid = t && t->count() > 0 ? runBlock(doValid).logical() : false;
    return m_valid;
}

void ComboField::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    setFieldLook(this, 1, 7);
    runBlock(onFocusIn);
}

void ComboField::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    leaving();
    if (isValid())
        setFieldLook(this, 1, -47);
    else
        setFieldLook(this, 0, 3);
    runBlock(onFocusOut);
}

void ComboField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        enterPressed();
        focusNextChild();
        return;
    }
    const int before = currentIndex();
    QComboBox::keyPressEvent(event);
    // Moving the shown row with the arrow keys is the platform's item choice.
    if (currentIndex() != before && currentIndex() >= 0)
        m_item = currentIndex() + 1;
}

void ComboField::endField()
{
    clear();
    hide();
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    m_data = Value();
    m_item = 0;
    m_valid = false;
    m_ended = true;
    doValid = onFocusIn = onFocusOut = Value();
}

namespace {

const DynTable<ComboField> &bindings()
{
    static const DynTable<ComboField> table(
        {
            {"Data", [](const ComboField &c) { return c.rows(); }, [](ComboField &c, const Value &v) { c.setRowsValue(v); }},
            {"Item", [](const ComboField &c) { return c.ended() ? Value() : Value(c.item()); },
             [](ComboField &c, const Value &v) { c.setItemNumber(v.toInt()); }},
        },
        {
            {"GetMaxLength", [](ComboField &c, std::span<const Value>) { return Value(c.maxLength()); }},
            {"Destroy", [](ComboField &c, std::span<const Value>) {
                 c.endField();
                 return objectValue(&c);
             }},
        });
    return table;
}

} // namespace

// A name the field does not know reads the chosen row's record.
bool ComboField::getMember(QStringView name, Value &out) const
{
    if (m_ended && sameName(name, u"Valid"))
        out = Value();
    else if (!bindings().get(*this, name, out) && !FieldControl::getMember(name, out))
        out = member(const_cast<ComboField *>(this)->getData(), name);
    return true;
}

bool ComboField::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || FieldControl::setMember(name, value);
}

bool ComboField::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || FieldControl::callMethod(name, args, result);
}

} // namespace zpv::modina2
