#include "gui/tdslistbox.h"

#include "gui/dynprops.h"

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
        const ResultPtr r = m_qry.isObject() ? PGUSE(nullptr, boundStatement(m_qry)) : nullptr;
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

namespace {

const DynTable<TDsListBox> &bindings()
{
    static const DynTable<TDsListBox> table(
        {{"Qry", [](const TDsListBox &l) { return l.qry(); }, [](TDsListBox &l, const Value &v) { l.setQry(v); }}},
        {
            {"SetData", [](TDsListBox &l, std::span<const Value> a) {
                 l.setData(arg(a, 0), arg(a, 1).isLogical() ? arg(a, 1).logical() : true);
                 return Value();
             }},
            {"GetExtra", [](TDsListBox &l, std::span<const Value> a) { return l.getExtra(arg(a, 0).toInt()); }},
            {"GetNoIVar", [](TDsListBox &l, std::span<const Value> a) {
                 Value out;
                 l.getMember(arg(a, 0).text(), out);
                 return out;
             }},
            {"SetNoIVar", [](TDsListBox &l, std::span<const Value> a) { l.setMember(arg(a, 0).text(), arg(a, 1)); return Value(); }},
            {"Destroy", [](TDsListBox &l, std::span<const Value>) {
                 l.setQry(Value());
                 l.setItemSelected(Value());
                 l.destroy();
                 return objectValue(&l);
             }},
        });
    return table;
}

} // namespace

// A name the list box does not know reads the query's member: its text, a parameter or Result.
bool TDsListBox::getMember(QStringView name, Value &out) const
{
    if (!bindings().get(*this, name, out) && !TArListBox::getMember(name, out))
        out = member(m_qry, name);
    return true;
}

// Assigning one sets the query's: "Query" the text, anything else a parameter.
bool TDsListBox::setMember(QStringView name, const Value &value)
{
    if (!bindings().set(*this, name, value) && !TArListBox::setMember(name, value) && m_qry.isObject())
        zpv::setMember(m_qry, name, value);
    return true;
}

bool TDsListBox::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || TArListBox::callMethod(name, args, result);
}

} // namespace zpv
