#pragma once

#include "platform/functionregistry.h"

#include <QtGlobal>

#include <vector>

// Calls an ARKON function by its registered name, as scripts reach it.
inline zpv::Value callArkon(const char *name, std::vector<zpv::Value> args = {})
{
    const zpv::NativeFunction fn = zpv::FunctionRegistry::find(u"ARKON", QString::fromLatin1(name));
    if (!fn)
        qFatal("ARKON function %s is not registered", name);
    return zpv::callNative(fn, args);
}
