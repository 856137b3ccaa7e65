#pragma once

#include "platform/dyn.h"

#include <span>

namespace zpv::gui {

// Member and method tables for controls that answer by name through Dyn. A table is a static
// array of captureless lambdas, so each control lists its names once.
template<typename T>
struct DynProp
{
    const char *name;
    Value (*get)(const T &);
    void (*set)(T &, const Value &); // nullptr: read-only
};

template<typename T>
struct DynMethod
{
    const char *name;
    Value (*call)(T &, std::span<const Value>);
};

template<typename T, size_t N>
bool readProp(const DynProp<T> (&table)[N], const T &obj, QStringView name, Value &out)
{
    for (const auto &p : table) {
        if (QLatin1StringView(p.name).compare(name, Qt::CaseInsensitive) == 0) {
            out = p.get(obj);
            return true;
        }
    }
    return false;
}

template<typename T, size_t N>
bool writeProp(const DynProp<T> (&table)[N], T &obj, QStringView name, const Value &v)
{
    for (const auto &p : table) {
        if (QLatin1StringView(p.name).compare(name, Qt::CaseInsensitive) == 0 && p.set) {
            p.set(obj, v);
            return true;
        }
    }
    return false;
}

template<typename T, size_t N>
bool callTable(const DynMethod<T> (&table)[N], T &obj, QStringView name,
               std::span<const Value> args, Value &out)
{
    for (const auto &m : table) {
        if (QLatin1StringView(m.name).compare(name, Qt::CaseInsensitive) == 0) {
            out = m.call(obj, args);
            return true;
        }
    }
    return false;
}

inline const Value &arg(std::span<const Value> args, size_t i)
{
    return i < args.size() ? args[i] : nilValue();
}

} // namespace zpv::gui
