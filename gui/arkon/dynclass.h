#pragma once

#include "platform/dyn.h"

#include <memory>

namespace zpv {

// The methods every ARKON class answers alike: `New` gives the object itself (its class
// function already made it; a class that takes construction arguments reads them first) and
// `ClassName` its name. false for any other method.
template<typename T>
bool answerClassMethod(T &object, QStringView name, Value &result)
{
    if (sameName(name, u"New"))
        result = Value(ObjectPtr(object.weak_from_this().lock()));
    else if (sameName(name, u"ClassName"))
        result = object.className();
    else
        return false;
    return true;
}

// A fresh object for a class function.
template<typename T>
Value newClassObject()
{
    return Value(ObjectPtr(std::make_shared<T>()));
}

} // namespace zpv
