#include "gui/arkon/thash.h"

#include "gui/arkon/dynclass.h"

#include "platform/codeblock.h"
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

bool THash::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"RegisterEvent")) {
        out = m_listeners;
        return true;
    }
    if (const int pos = colPos(name)) {
        out = get(pos);
        return true;
    }
    return false;
}

bool THash::setMember(QStringView name, const Value &value)
{
    if (!sameName(name, u"RegisterEvent"))
        return false;
    m_listeners = value;
    return true;
}

bool THash::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    const Args a(args.data(), int(args.size()));
    auto column = [this](const Value &v) { return v.isNumber() ? v.toInt() : colPos(v.text()); };
    if (sameName(name, u"New"))
        setStructure(a[0]);
    if (answerClassMethod(*this, name, result))
        return true;
    result = Value();
    if (sameName(name, u"Create")) {
        create();
    } else if (sameName(name, u"IsCreated")) {
        result = isCreated();
    } else if (sameName(name, u"Append")) {
        QStringList names;
        for (int i = 0; i < a[0].size(); ++i)
            names += a[0].at(i).text();
        append(names, a[1].isArray() ? *a[1].arrayPtr() : ValueList());
        result = true;
    } else if (sameName(name, u"GoTop")) {
        goTop();
    } else if (sameName(name, u"GoBottom")) {
        goBottom();
    } else if (sameName(name, u"GoTo")) {
        goTo(a[0].toInt());
    } else if (sameName(name, u"Skip")) {
        result = skip(a[0].isNumber() ? a[0].toInt() : 1);
    } else if (sameName(name, u"RecNo")) {
        result = recNo();
    } else if (sameName(name, u"RowCount")) {
        result = rowCount();
    } else if (sameName(name, u"Eof")) {
        result = eof();
    } else if (sameName(name, u"ColCount")) {
        result = colCount();
    } else if (sameName(name, u"ColName")) {
        const int c = a[0].toInt();
        result = c >= 1 && c <= colCount() ? field(c - 1).name.toLower() : QString();
    } else if (sameName(name, u"ColPos")) {
        result = colPos(a[0].text());
    } else if (sameName(name, u"Structure")) {
        result = structure();
    } else if (sameName(name, u"Get")) {
        result = get(column(a[0]));
    } else if (sameName(name, u"Block")) {
        const int c = column(a[0]);
        auto self = weak_from_this();
        result = makeBlock([self, c](std::span<const Value>) {
            const auto t = self.lock();
            return t ? t->get(c) : Value();
        });
    } else if (sameName(name, u"ImgBlock")) {
        // The bitmap numbers of the table cursor: 22 false, 21 true, 20 nothing.
        const int c = column(a[0]);
        auto self = weak_from_this();
        result = makeBlock([self, c](std::span<const Value>) {
            const auto t = self.lock();
            const Value v = t ? t->get(c) : Value();
            return Value(v.isNil() ? 20 : v.logical() ? 21 : 22);
        });
    } else if (sameName(name, u"IndexOn")) {
        result = indexOn(a[0], a[1].isNil() ? QStringView(u"ASCENDING") : QStringView(a[1].text()));
    } else if (sameName(name, u"Destroy")) {
        m_rows.clear();
        m_idx = 0;
        m_appended = 0;
        m_created = false;
        goTop();
    } else {
        return false;
    }
    return true;
}

} // namespace zpv

ZPV_FUNCTION(THASH)
{
    result = zpv::newClassObject<zpv::THash>();
}
