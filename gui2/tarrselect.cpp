#include "gui2/tarrselect.h"

#include "gui/arkon/ttype.h"
#include "gui/tarlistbox.h"

namespace zpv::modina2 {

TArrSelect::TArrSelect(QWidget *parent)
    : ComboField(parent, false)
{}

void TArrSelect::reload()
{
    gui::fillEntryTexts(this, m_data);
}

void TArrSelect::enterPressed()
{
    if (currentIndex() >= 0)
        m_item = currentIndex() + 1;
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

// Names the field does not know are ignored, as the platform's SetNoIVar of this class does.
bool TArrSelect::setMember(QStringView name, const Value &value)
{
    ComboField::setMember(name, value);
    return true;
}

} // namespace zpv::modina2
