#pragma once

#include "platform/export.h"

#include <QByteArray>
#include <QMetaType>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace zpv {

class Value;
class Dyn;
class CodeBlock;

using ValueList = std::vector<Value>;
using ArrayPtr = std::shared_ptr<ValueList>;
using ObjectPtr = std::shared_ptr<Dyn>;
using BlockPtr = std::shared_ptr<CodeBlock>;

// One value of the platform's kinds. Arrays, objects and blocks are shared by reference:
// copying a Value copies the reference, as the platform's run time did.
class PLATFORM_EXPORT Value
{
public:
    enum class Kind : unsigned char { Nil, Text, Number, Date, Logical, Array, Object, Block, Bytes };

    Value() = default;
    Value(bool b) : m_data(b) {}
    Value(double d) : m_data(d) {}
    Value(int i) : m_data(double(i)) {}
    Value(long i) : m_data(double(i)) {}
    Value(long long i) : m_data(double(i)) {}
    Value(unsigned i) : m_data(double(i)) {}
    Value(const QString &s) : m_data(s) {}
    Value(QString &&s) : m_data(std::move(s)) {}
    Value(const char *utf8) : m_data(QString::fromUtf8(utf8)) {}
    Value(QLatin1StringView s) : m_data(QString(s)) {}
    // A null QDate is the empty date.
    Value(QDate d) : m_data(d) {}
    Value(ArrayPtr a) : m_data(std::move(a)) {}
    Value(ObjectPtr o) : m_data(std::move(o)) {}
    Value(BlockPtr b) : m_data(std::move(b)) {}

    static Value bytes(QByteArray b);
    static Value emptyDate() { return Value(QDate()); }
    static Value array(ValueList items = {});
    template<typename... T>
    static Value list(T &&...items)
    {
        ValueList v;
        v.reserve(sizeof...(items));
        (v.emplace_back(std::forward<T>(items)), ...);
        return array(std::move(v));
    }

    Kind kind() const { return Kind(m_data.index()); }
    // The platform's one-letter kind: C N D L A O B U. Bytes answer "C".
    char valType() const;

    bool isNil() const { return kind() == Kind::Nil; }
    bool isText() const { return kind() == Kind::Text; }
    bool isBytes() const { return kind() == Kind::Bytes; }
    // Text or bytes: what scripts see as "C".
    bool isCharacter() const { return isText() || isBytes(); }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isLogical() const { return kind() == Kind::Logical; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isBlock() const { return kind() == Kind::Block; }

    // Typed reads; a value of another kind gives the kind's empty value.
    QString text() const;
    QByteArray byteData() const;
    double number() const { return isNumber() ? std::get<double>(m_data) : 0.0; }
    int toInt() const;
    qint64 toInt64() const;
    QDate date() const { return isDate() ? std::get<QDate>(m_data) : QDate(); }
    bool logical() const { return isLogical() && std::get<bool>(m_data); }
    const ArrayPtr &arrayPtr() const;
    const ObjectPtr &object() const;
    const BlockPtr &block() const;

    // Array helpers, 0-based; out of range reads NIL.
    int size() const;
    Value at(int index) const;
    Value &operator[](int index);

    // The platform's Empty(): NIL, blank text, 0, the empty date, .F., an empty array.
    bool isEmpty() const;

    // Display text: text as it is, numbers without exponent, dates dd.mm.yyyy, logicals .T./.F.,
    // NIL as "NIL".
    QString toDisplayString() const;

    // Identity for arrays, objects and blocks; content for the rest; no prefix rule.
    bool identical(const Value &other) const;

private:
    std::variant<std::monostate, QString, double, QDate, bool, ArrayPtr, ObjectPtr, BlockPtr, QByteArray>
        m_data;
};

// Comparison as the platform does it. Text is ordered by the COLAT852 weights. With
// exact == false the right text is compared only up to its own length (the "=" rule).
// Different kinds other than NIL cannot be compared: nullopt. NIL equals only NIL and
// sorts before everything.
PLATFORM_EXPORT std::optional<int> compareValues(const Value &a, const Value &b, bool exact);
// "=" and "==": nullopt on a kind mismatch (a run-time error in scripts).
PLATFORM_EXPORT std::optional<bool> valuesEqual(const Value &a, const Value &b, bool exact);

// Numbers as text without exponent and without trailing zeros ("12.5", "-3", "0.29").
PLATFORM_EXPORT QString formatNumber(double d);
// Dates as "dd.mm.yyyy"; the empty date as "  .  .    ".
PLATFORM_EXPORT QString formatDate(QDate d);
// "dd.mm.yyyy" or "dd.mm.yy" (two-digit years from 1991); an unreadable text is the empty date.
PLATFORM_EXPORT QDate parseDate(QStringView text);

PLATFORM_EXPORT const Value &nilValue();

} // namespace zpv

// Values travel in QVariant (model roles, test data tables).
Q_DECLARE_METATYPE(zpv::Value)
