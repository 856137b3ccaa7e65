#include "platform/value.h"

#include "platform/codeblock.h"
#include "platform/colat852.h"
#include "platform/dyn.h"

#include <charconv>
#include <cmath>

namespace zpv {

namespace {

const ArrayPtr kNoArray;
const ObjectPtr kNoObject;
const BlockPtr kNoBlock;

int sign(double d)
{
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

int compareText(QStringView a, QStringView b, bool exact)
{
    if (!exact && b.size() < a.size())
        a = a.left(b.size());
    return colat852Compare(a, b);
}

int compareBytes(const QByteArray &a, const QByteArray &b, bool exact)
{
    QByteArrayView va(a);
    if (!exact && b.size() < a.size())
        va = va.first(b.size());
    const int c = va.compare(QByteArrayView(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

CodeBlock::~CodeBlock() = default;

Value evalValue(const Value &v, std::span<const Value> args)
{
    if (v.isBlock() && v.block())
        return v.block()->eval(args);
    return v;
}

Value Value::bytes(QByteArray b)
{
    Value v;
    v.m_data = std::move(b);
    return v;
}

Value Value::array(ValueList items)
{
    return Value(std::make_shared<ValueList>(std::move(items)));
}

char Value::valType() const
{
    switch (kind()) {
    case Kind::Nil: return 'U';
    case Kind::Text:
    case Kind::Bytes: return 'C';
    case Kind::Number: return 'N';
    case Kind::Date: return 'D';
    case Kind::Logical: return 'L';
    case Kind::Array: return 'A';
    case Kind::Object: return 'O';
    case Kind::Block: return 'B';
    }
    return 'U';
}

QString Value::text() const
{
    if (isText())
        return std::get<QString>(m_data);
    if (isBytes())
        return QString::fromLatin1(std::get<QByteArray>(m_data));
    return {};
}

QByteArray Value::byteData() const
{
    if (isBytes())
        return std::get<QByteArray>(m_data);
    if (isText())
        return std::get<QString>(m_data).toUtf8();
    return {};
}

int Value::toInt() const
{
    return int(std::lround(number()));
}

qint64 Value::toInt64() const
{
    return qint64(std::llround(number()));
}

const ArrayPtr &Value::arrayPtr() const
{
    return isArray() ? std::get<ArrayPtr>(m_data) : kNoArray;
}

const ObjectPtr &Value::object() const
{
    return isObject() ? std::get<ObjectPtr>(m_data) : kNoObject;
}

const BlockPtr &Value::block() const
{
    return isBlock() ? std::get<BlockPtr>(m_data) : kNoBlock;
}

int Value::size() const
{
    const ArrayPtr &a = arrayPtr();
    return a ? int(a->size()) : 0;
}

Value Value::at(int index) const
{
    const ArrayPtr &a = arrayPtr();
    if (!a || index < 0 || index >= int(a->size()))
        return {};
    return (*a)[size_t(index)];
}

Value &Value::operator[](int index)
{
    static thread_local Value scratch;
    const ArrayPtr &a = arrayPtr();
    if (!a || index < 0 || index >= int(a->size())) {
        scratch = Value();
        return scratch;
    }
    return (*a)[size_t(index)];
}

bool Value::isEmpty() const
{
    switch (kind()) {
    case Kind::Nil: return true;
    case Kind::Text: {
        const QString &s = std::get<QString>(m_data);
        for (QChar c : s) {
            if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
                return false;
        }
        return true;
    }
    case Kind::Bytes: return std::get<QByteArray>(m_data).isEmpty();
    case Kind::Number: return number() == 0.0;
    case Kind::Date: return date().isNull();
    case Kind::Logical: return !logical();
    case Kind::Array: return size() == 0;
    case Kind::Object: return !object();
    case Kind::Block: return !block();
    }
    return true;
}

QString Value::toDisplayString() const
{
    switch (kind()) {
    case Kind::Nil: return QStringLiteral("NIL");
    case Kind::Text:
    case Kind::Bytes: return text();
    case Kind::Number: return formatNumber(number());
    case Kind::Date: return formatDate(date());
    case Kind::Logical: return logical() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case Kind::Array: return QStringLiteral("{...}");
    case Kind::Object: return object() ? object()->className() : QStringLiteral("NIL");
    case Kind::Block: return QStringLiteral("{||...}");
    }
    return {};
}

bool Value::identical(const Value &other) const
{
    if (kind() != other.kind())
        return false;
    switch (kind()) {
    case Kind::Nil: return true;
    case Kind::Text: return text() == other.text();
    case Kind::Bytes: return byteData() == other.byteData();
    case Kind::Number: return number() == other.number();
    case Kind::Date: return date() == other.date();
    case Kind::Logical: return logical() == other.logical();
    case Kind::Array: return arrayPtr() == other.arrayPtr();
    case Kind::Object: return object() == other.object();
    case Kind::Block: return block() == other.block();
    }
    return false;
}

std::optional<int> compareValues(const Value &a, const Value &b, bool exact)
{
    using K = Value::Kind;
    if (a.isNil() || b.isNil()) {
        if (a.isNil() && b.isNil())
            return 0;
        return a.isNil() ? -1 : 1;
    }
    if (a.isCharacter() && b.isCharacter()) {
        if (a.isBytes() || b.isBytes())
            return compareBytes(a.byteData(), b.byteData(), exact);
        return compareText(a.text(), b.text(), exact);
    }
    if (a.kind() != b.kind())
        return std::nullopt;
    switch (a.kind()) {
    case K::Number: return sign(a.number() - b.number());
    case K::Date: {
        const qint64 ja = a.date().isNull() ? 0 : a.date().toJulianDay();
        const qint64 jb = b.date().isNull() ? 0 : b.date().toJulianDay();
        return ja < jb ? -1 : (ja > jb ? 1 : 0);
    }
    case K::Logical: return int(a.logical()) - int(b.logical());
    case K::Array:
    case K::Object:
    case K::Block:
        if (a.identical(b))
            return 0;
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<bool> valuesEqual(const Value &a, const Value &b, bool exact)
{
    if (a.isNil() || b.isNil())
        return a.isNil() && b.isNil();
    if ((a.isArray() || a.isObject() || a.isBlock()) && a.kind() == b.kind())
        return a.identical(b);
    const std::optional<int> c = compareValues(a, b, exact);
    if (!c)
        return std::nullopt;
    return *c == 0;
}

QString formatNumber(double d)
{
    if (std::isnan(d) || std::isinf(d))
        return QStringLiteral("0");
    if (d == 0.0)
        return QStringLiteral("0");
    if (std::fabs(d) < 1e15 && d == std::trunc(d))
        return QString::number(qint64(d));
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    if (res.ec != std::errc())
        return QString::number(d, 'f', 2);
    return QString::fromLatin1(buf, res.ptr - buf);
}

QString formatDate(QDate d)
{
    if (d.isNull())
        return QStringLiteral("  .  .    ");
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QDate parseDate(QStringView text)
{
    const QString t = text.trimmed().toString();
    const QStringList parts = t.split(u'.');
    if (parts.size() != 3)
        return {};
    bool okD = false, okM = false, okY = false;
    const int day = parts[0].trimmed().toInt(&okD);
    const int month = parts[1].trimmed().toInt(&okM);
    const QString yearText = parts[2].trimmed();
    int year = yearText.toInt(&okY);
    if (!okD || !okM || !okY)
        return {};
    if (yearText.size() <= 2)
        year += year >= 91 ? 1900 : 2000;
    return QDate(year, month, day);
}

const Value &nilValue()
{
    static const Value nil;
    return nil;
}

} // namespace zpv
