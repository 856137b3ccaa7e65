#pragma once

#include "platform/dyn.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace zpv {

// Case-insensitive index over a fixed list of ASCII names, built once: a lookup hashes the
// asked name folded character by character and compares at most a few entries; it allocates
// nothing.
class PLATFORM_EXPORT NameIndex
{
public:
    NameIndex() = default;
    explicit NameIndex(std::span<const char *const> names);
    // The position of the name in the list, -1 when it is not there.
    int find(QStringView name) const;

private:
    std::vector<const char *> m_names;
    std::vector<std::int16_t> m_slots; // -1 empty
    std::size_t m_mask = 0;
};

// One member of a class: how a script reads it and, when writable, assigns it.
template<typename T>
struct DynProp
{
    const char *name;
    Value (*get)(const T &);
    void (*set)(T &, const Value &); // nullptr: read-only
};

// One method: called with the arguments as given (missing ones read NIL through `arg`).
template<typename T>
struct DynMethod
{
    const char *name;
    Value (*call)(T &, std::span<const Value>);
};

inline const Value &arg(std::span<const Value> args, size_t i)
{
    return i < args.size() ? args[i] : nilValue();
}

// The names a class answers: its members and methods in one static table, optionally over the
// table of a base class whose entries it inherits (its own entries win). Make it a function-local
// static so it is built once:
//
//     static const DynTable<TFoo> table(&controlTable(), {{"Caption", ...}}, {{"SetData", ...}});
template<typename T>
class DynTable
{
public:
    DynTable(std::span<const DynProp<T>> props, std::span<const DynMethod<T>> methods)
        : m_props(props.begin(), props.end())
        , m_methods(methods.begin(), methods.end())
        , m_propIndex(namesOf(m_props))
        , m_methodIndex(namesOf(m_methods))
    {
    }
    DynTable(std::initializer_list<DynProp<T>> props, std::initializer_list<DynMethod<T>> methods = {})
        : DynTable(std::span(props.begin(), props.size()), std::span(methods.begin(), methods.size()))
    {
    }

    template<typename B>
        requires std::is_base_of_v<B, T>
    DynTable(const DynTable<B> *base, std::span<const DynProp<T>> props, std::span<const DynMethod<T>> methods)
        : DynTable(props, methods)
    {
        m_base = base;
        m_baseGet = [](const void *b, const T &o, QStringView n, Value &out) {
            return static_cast<const DynTable<B> *>(b)->get(o, n, out);
        };
        m_baseSet = [](const void *b, T &o, QStringView n, const Value &v) {
            return static_cast<const DynTable<B> *>(b)->set(o, n, v);
        };
        m_baseCall = [](const void *b, T &o, QStringView n, std::span<const Value> a, Value &out) {
            return static_cast<const DynTable<B> *>(b)->call(o, n, a, out);
        };
    }
    template<typename B>
        requires std::is_base_of_v<B, T>
    DynTable(const DynTable<B> *base, std::initializer_list<DynProp<T>> props,
             std::initializer_list<DynMethod<T>> methods = {})
        : DynTable(base, std::span(props.begin(), props.size()), std::span(methods.begin(), methods.size()))
    {
    }

    DynTable(const DynTable &) = delete;
    DynTable &operator=(const DynTable &) = delete;

    // false: no such member (or, for `set`, a read-only one).
    bool get(const T &obj, QStringView name, Value &out) const
    {
        if (const int i = m_propIndex.find(name); i >= 0) {
            out = m_props[size_t(i)].get(obj);
            return true;
        }
        return m_base && m_baseGet(m_base, obj, name, out);
    }

    bool set(T &obj, QStringView name, const Value &value) const
    {
        if (const int i = m_propIndex.find(name); i >= 0) {
            if (!m_props[size_t(i)].set)
                return false;
            m_props[size_t(i)].set(obj, value);
            return true;
        }
        return m_base && m_baseSet(m_base, obj, name, value);
    }

    bool call(T &obj, QStringView name, std::span<const Value> args, Value &out) const
    {
        if (const int i = m_methodIndex.find(name); i >= 0) {
            out = m_methods[size_t(i)].call(obj, args);
            return true;
        }
        return m_base && m_baseCall(m_base, obj, name, args, out);
    }

private:
    template<typename E>
    static std::vector<const char *> namesOf(const std::vector<E> &entries)
    {
        std::vector<const char *> names;
        names.reserve(entries.size());
        for (const E &e : entries)
            names.push_back(e.name);
        return names;
    }

    std::vector<DynProp<T>> m_props;
    std::vector<DynMethod<T>> m_methods;
    NameIndex m_propIndex;
    NameIndex m_methodIndex;
    const void *m_base = nullptr;
    bool (*m_baseGet)(const void *, const T &, QStringView, Value &) = nullptr;
    bool (*m_baseSet)(const void *, T &, QStringView, const Value &) = nullptr;
    bool (*m_baseCall)(const void *, T &, QStringView, std::span<const Value>, Value &) = nullptr;
};

} // namespace zpv
