#include "gui/tdslistbox.h"

#include "db/pgquery.h"
#include "gui/arkon/tquery.h"

namespace zpv {

TDsListBox::TDsListBox(QWidget *parent)
    : TArListBox(parent), m_qry(TQuery::newObject())
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void TDsListBox::setData(const Value &code, bool reload)
{
    if (reload) {
        ValueList entries;
        // A failed statement (already reported by the database layer) leaves the list empty.
        const ResultPtr r = m_qry.isObject() ? PGUSE(nullptr, m_qry) : nullptr;
        const int cols = r ? r->cols() : 0;
        for (int row = 0; r && cols >= 2 && row < r->rows(); ++row) {
            ValueList extras;
            for (int c = 2; c < cols; ++c)
                extras.push_back(r->cell(row, c));
            entries.push_back(Value::list(r->cell(row, 0).toDisplayString().trimmed(),
                                          r->cell(row, 1), Value::array(std::move(extras))));
        }
        if (r)
            PGCLOSE(r);
        setDataArray(Value::array(std::move(entries)));
    }
    TArListBox::setData(code, reload);
}

Value TDsListBox::getExtra(int pos) const
{
    if (item() <= 0 || pos < 1)
        return {};
    const Value extras = dataArray().at(item() - 1).at(2);
    return pos <= extras.size() ? extras.at(pos - 1) : Value();
}

bool TDsListBox::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Qry"))
        out = m_qry;
    else if (!TArListBox::getMember(name, out))
        out = member(m_qry, name); // the query's text, a parameter or Result
    return true;
}

bool TDsListBox::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Qry"))
        m_qry = value;
    else if (TArListBox::setMember(name, value))
        ;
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
    else if (sameName(name, u"GetExtra"))
        result = getExtra(arg(0).toInt());
    else if (sameName(name, u"GetNoIVar"))
        getMember(arg(0).text(), result);
    else if (sameName(name, u"SetNoIVar"))
        setMember(arg(0).text(), arg(1));
    else if (sameName(name, u"Destroy")) {
        m_qry = Value();
        setItemSelected(Value());
        return TArListBox::callMethod(name, args, result);
    } else
        return TArListBox::callMethod(name, args, result);
    return true;
}

} // namespace zpv
