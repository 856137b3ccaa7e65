#pragma once

#include "platform/value.h"

#include <QObject>
#include <QPointer>

#include <type_traits>

namespace zpv {

// The one reflection interface: members and methods by name, case-insensitive. Scripts,
// TType, result sets, table cursors, query objects and forms all answer through it.
class PLATFORM_EXPORT Dyn
{
public:
    virtual ~Dyn();
    virtual QString className() const = 0;
    // false: no such member (the caller decides whether that is an error).
    virtual bool getMember(QStringView name, Value &out) const;
    virtual bool setMember(QStringView name, const Value &value);
    // false: no such method.
    virtual bool callMethod(QStringView name, std::span<const Value> args, Value &result);
};

// Convenience for C++ callers: NIL when the member is missing or the value is no object.
PLATFORM_EXPORT Value member(const Value &object, QStringView name);
PLATFORM_EXPORT bool setMember(const Value &object, QStringView name, const Value &value);
PLATFORM_EXPORT Value callMethod(const Value &object, QStringView name,
                                 std::span<const Value> args = {}, bool *found = nullptr);

// Case-insensitive name comparison used by every implementation of Dyn.
inline bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Who deletes the QObject behind a reference.
enum class Ownership {
    // Its Qt parent or its creator does (a control on a form, a window closing deletes).
    Borrowed,
    // The values do: with the last reference it is deleted (deleteLater), unless a Qt parent
    // adopted it after it was handed over without one.
    Owned,
};

// The one way a Value holds a QObject (a form, a control, a menu): a QPointer inside a Dyn.
// Every value of one object shares one reference, so identity holds. A member read, an
// assignment or a call on an object that is gone raises the run-time error
// "Objekat više ne postoji." and answers NIL; it never reaches freed memory.
class PLATFORM_EXPORT ObjectRef final : public Dyn
{
public:
    // Use objectValue(); public only for make_shared.
    ObjectRef(QObject *object, Dyn *dyn, Ownership ownership);
    ~ObjectRef() override;
    ObjectRef(const ObjectRef &) = delete;
    ObjectRef &operator=(const ObjectRef &) = delete;

    // The object, nullptr once it is gone.
    QObject *qobject() const { return m_object.data(); }
    Dyn *target() const { return m_object ? m_dyn : nullptr; }

    QString className() const override;
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    friend PLATFORM_EXPORT Value objectValue(QObject *, Dyn *, Ownership);
    bool gone(QStringView name) const;

    QPointer<QObject> m_object;
    const QObject *m_key; // the table's key, also after the object is gone
    Dyn *m_dyn;
    QString m_className;
    Ownership m_ownership;
    bool m_hadParent;
};

// The value of a QObject that answers by name (NIL for nullptr or an object without Dyn).
// Asking Owned for an object that already has a borrowed reference hands it to the values.
PLATFORM_EXPORT Value objectValue(QObject *object, Dyn *dyn, Ownership ownership = Ownership::Borrowed);
template<typename T>
Value objectValue(T *object, Ownership ownership = Ownership::Borrowed)
{
    QObject *o = nullptr;
    Dyn *d = nullptr;
    if constexpr (std::is_base_of_v<QObject, T>)
        o = object;
    else
        o = dynamic_cast<QObject *>(object);
    if constexpr (std::is_base_of_v<Dyn, T>)
        d = object;
    else
        d = dynamic_cast<Dyn *>(object);
    return objectValue(o, d, ownership);
}

// The object behind a value: the referred object of a reference (nullptr once gone), the
// value's own object otherwise.
PLATFORM_EXPORT Dyn *dynOf(const Value &value);
template<typename T>
T *objectOf(const Value &value)
{
    return dynamic_cast<T *>(dynOf(value));
}

// Raises "Objekat više ne postoji." for `member` of an object of class `className`; for parts
// of an object (a chart's axis) that check their owner themselves.
PLATFORM_EXPORT void raiseObjectGone(const QString &className, QStringView member);

} // namespace zpv
