#include "gui/arkon/thash.h"

#include "gui/arkon/dynclass.h"

#include "platform/codeblock.h"
#include "platform/dyntable.h"
#include "platform/functionregistry.h"

#include <algorithm>

namespace zpv {

void THash::setStructure(const Value &structure)
{
    m_fields.clear();
    for (int i = 0; i < structure.size(); ++i) {
        const Value f = structure.at(i);
        if (!f.isArray() || !f.at(0).isText())
            continue;
        const QString type = f.at(1).text().toUpper();
        m_fields.push_back({f.at(0).text(), type.isEmpty() ? QChar(u'C') : type.at(0),
                            f.at(2).toInt(), f.at(3).toInt()});
    }
}

int THash::colPos(QStringView name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (sameName(m_fields[i].name, name))
            return int(i) + 1;
    }
    return 0;
}

Value THash::structure() const
{
    ValueList out;
    for (const Field &f : m_fields)
        out.push_back(Value::list(f.name, QString(f.type), f.length, f.decimals));
    return Value::array(std::move(out));
}

Value THash::emptyValue(int col) const
{
    switch (m_fields[size_t(col)].type.unicode()) {
    case u'N': return Value(0);
    case u'D': return Value::emptyDate();
    case u'L': return Value(false);
    default: return Value(QString());
    }
}

void THash::append(const QStringList &names, const ValueList &values)
{
    ValueList row;
    row.reserve(m_fields.size());
    for (int c = 0; c < colCount(); ++c)
        row.push_back(emptyValue(c));
    for (int i = 0; i < names.size() && i < int(values.size()); ++i) {
        if (const int pos = colPos(names[i]))
            row[size_t(pos - 1)] = values[size_t(i)];
    }
    row.push_back(Value(++m_appended)); // after the fields: the order of appending
    m_rows.push_back(std::move(row));
    m_recNo = rowCount();
    m_eof = false;
}

const Value &THash::cell(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount())
        return nilValue();
    return m_rows[size_t(row)][size_t(col)];
}

void THash::goTop()
{
    m_recNo = 1;
    m_eof = m_rows.empty();
}

void THash::goBottom()
{
    m_recNo = std::max(1, rowCount());
    m_eof = m_rows.empty();
}

void THash::goTo(int n)
{
    m_recNo = std::clamp(n, 1, std::max(1, rowCount()));
    m_eof = m_rows.empty();
}

int THash::skip(int n)
{
    if (m_rows.empty()) {
        m_eof = true;
        return 0;
    }
    const int target = m_recNo + n;
    const int now = std::clamp(target, 1, rowCount());
    const int moved = now - m_recNo;
    m_recNo = now;
    m_eof = target > rowCount();
    return moved;
}

Value THash::get(int col) const
{
    return m_eof && m_rows.empty() ? Value() : cell(m_recNo - 1, col - 1);
}

namespace {

// Values of different kinds (a caller's odd append) are ordered by kind instead of failing.
bool keyLess(const Value &a, const Value &b)
{
    if (const auto c = compareValues(a, b, true))
        return *c < 0;
    return (a.isNil() ? 0 : int(a.kind()) + 1) < (b.isNil() ? 0 : int(b.kind()) + 1);
}

} // namespace

int THash::indexOn(const Value &key, QStringView order)
{
    int idx = 0;
    if (key.isNumber() && key.toInt() >= 1 && key.toInt() <= colCount())
        idx = key.toInt();
    else if (key.isText())
        idx = sameName(key.text(), u"RecId") && !colPos(key.text()) ? colCount() + 1
                                                                    : colPos(key.text());
    if (idx > 0)
        m_idx = idx;
    if (m_idx == 0)
        return 0;
    const bool descending = order.left(3).compare(u"DES", Qt::CaseInsensitive) == 0;
    const size_t k = size_t(m_idx - 1);
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const ValueList &a, const ValueList &b) {
        return descending ? keyLess(b[k], a[k]) : keyLess(a[k], b[k]);
    });
    goTop();
    return m_idx;
}

QString THash::className() const
{
    return QStringLiteral("THash");
}

namespace {

// A column by number or by name.
int columnOf(const THash &t, const Value &v)
{
    return v.isNumber() ? v.toInt() : t.colPos(v.text());
}

Value self(THash &t)
{
    return Value(ObjectPtr(t.shared_from_this()));
}

const DynTable<THash> &bindings()
{
    static const DynTable<THash> table(
        {{"RegisterEvent", [](const THash &t) { return t.listeners(); }, [](THash &t, const Value &v) { t.setListeners(v); }}},
        {
            {"New", [](THash &t, std::span<const Value> a) {
                 t.setStructure(arg(a, 0));
                 return self(t);
             }},
            {"ClassName", [](THash &t, std::span<const Value>) { return Value(t.className()); }},
            {"Create", [](THash &t, std::span<const Value>) { t.create(); return Value(); }},
            {"IsCreated", [](THash &t, std::span<const Value>) { return Value(t.isCreated()); }},
            {"Append", [](THash &t, std::span<const Value> a) {
                 QStringList names;
                 for (int i = 0; i < arg(a, 0).size(); ++i)
                     names += arg(a, 0).at(i).text();
                 t.append(names, arg(a, 1).isArray() ? *arg(a, 1).arrayPtr() : ValueList());
                 return Value(true);
             }},
            {"GoTop", [](THash &t, std::span<const Value>) { t.goTop(); return Value(); }},
            {"GoBottom", [](THash &t, std::span<const Value>) { t.goBottom(); return Value(); }},
            {"GoTo", [](THash &t, std::span<const Value> a) { t.goTo(arg(a, 0).toInt()); return Value(); }},
            {"Skip", [](THash &t, std::span<const Value> a) {
                 return Value(t.skip(arg(a, 0).isNumber() ? arg(a, 0).toInt() : 1));
             }},
            {"RecNo", [](THash &t, std::span<const Value>) { return Value(t.recNo()); }},
            {"RowCount", [](THash &t, std::span<const Value>) { return Value(t.rowCount()); }},
            {"Eof", [](THash &t, std::span<const Value>) { return Value(t.eof()); }},
            {"ColCount", [](THash &t, std::span<const Value>) { return Value(t.colCount()); }},
            {"ColName", [](THash &t, std::span<const Value> a) {
                 const int c = arg(a, 0).toInt();
                 return Value(c >= 1 && c <= t.colCount() ? t.field(c - 1).name.toLower() : QString());
             }},
            {"ColPos", [](THash &t, std::span<const Value> a) { return Value(t.colPos(arg(a, 0).text())); }},
            {"Structure", [](THash &t, std::span<const Value>) { return t.structure(); }},
            {"Get", [](THash &t, std::span<const Value> a) { return t.get(columnOf(t, arg(a, 0))); }},
            {"Block", [](THash &t, std::span<const Value> a) {
                 const int c = columnOf(t, arg(a, 0));
                 std::weak_ptr<THash> weak = t.weak_from_this();
                 return makeBlock([weak, c](std::span<const Value>) {
                     const auto held = weak.lock();
                     return held ? held->get(c) : Value();
                 });
             }},
            {"ImgBlock", [](THash &t, std::span<const Value> a) {
                 // The bitmap numbers of the table cursor: 22 false, 21 true, 20 nothing.
                 const int c = columnOf(t, arg(a, 0));
                 std::weak_ptr<THash> weak = t.weak_from_this();
                 return makeBlock([weak, c](std::span<const Value>) {
                     const auto held = weak.lock();
                     const Value v = held ? held->get(c) : Value();
                     return Value(v.isNil() ? 20 : v.logical() ? 21 : 22);
                 });
             }},
            {"IndexOn", [](THash &t, std::span<const Value> a) {
                 return Value(t.indexOn(arg(a, 0), arg(a, 1).isNil() ? QStringView(u"ASCENDING") : QStringView(arg(a, 1).text())));
             }},
            {"Destroy", [](THash &t, std::span<const Value>) { t.destroy(); return Value(); }},
        });
    return table;
}

} // namespace

void THash::destroy()
{
    m_rows.clear();
    m_idx = 0;
    m_appended = 0;
    m_created = false;
    goTop();
}

// The table's names first, then the current row's columns as members.
bool THash::getMember(QStringView name, Value &out) const
{
    if (bindings().get(*this, name, out))
        return true;
    if (const int pos = colPos(name)) {
        out = get(pos);
        return true;
    }
    return false;
}

bool THash::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value);
}

bool THash::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result);
}

} // namespace zpv

ZPV_FUNCTION(THASH)
{
    result = zpv::newClassObject<zpv::THash>();
}
