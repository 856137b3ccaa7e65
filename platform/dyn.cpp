#include "platform/dyn.h"

namespace zpv {

Dyn::~Dyn() = default;

bool Dyn::getMember(QStringView, Value &) const
{
    return false;
}

bool Dyn::setMember(QStringView, const Value &)
{
    return false;
}

bool Dyn::callMethod(QStringView, std::span<const Value>, Value &)
{
    return false;
}

Value member(const Value &object, QStringView name)
{
    Value out;
    if (const ObjectPtr &o = object.object())
        o->getMember(name, out);
    return out;
}

bool setMember(const Value &object, QStringView name, const Value &value)
{
    if (const ObjectPtr &o = object.object())
        return o->setMember(name, value);
    return false;
}

Value callMethod(const Value &object, QStringView name, std::span<const Value> args, bool *found)
{
    Value out;
    bool ok = false;
    if (const ObjectPtr &o = object.object())
        ok = o->callMethod(name, args, out);
    if (found)
        *found = ok;
    return out;
}

} // namespace zpv
