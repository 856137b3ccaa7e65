#pragma once

#include "platform/value.h"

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

// Holds an object the caller owns elsewhere (a widget with a Qt parent): no deletion.
template<typename T>
ObjectPtr borrowObject(T *object)
{
    return ObjectPtr(std::shared_ptr<Dyn>(), static_cast<Dyn *>(object));
}

} // namespace zpv
