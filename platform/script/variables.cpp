#include "platform/script/variables.h"

#include "platform/globals.h"
#include "platform/script/cycles.h"
#include "platform/script/varstore.h"

#include <vector>

namespace zpv::script {

namespace {

struct PrivateVar
{
    QString upperName;
    Value value;
    int level;
};

struct PrivateStack
{
    std::vector<PrivateVar> vars;
    int level = 0;
};

thread_local PrivateStack t_privates;

} // namespace

namespace detail {

Value *findPrivate(const QString &upperName)
{
    auto &vars = t_privates.vars;
    for (auto it = vars.rbegin(); it != vars.rend(); ++it) {
        if (it->upperName == upperName)
            return &it->value;
    }
    return nullptr;
}

std::optional<Value> readVariable(const QString &upperName)
{
    if (Value *v = findPrivate(upperName))
        return *v;
    if (hasGlobalVariable(upperName))
        return globalVariable(upperName);
    return std::nullopt;
}

void writeVariable(const QString &upperName, const Value &value)
{
    if (Value *v = findPrivate(upperName)) {
        noteDropped(*v);
        *v = value;
        return;
    }
    if (t_privates.level > 0 && !hasGlobalVariable(upperName)) {
        t_privates.vars.push_back({upperName, value, t_privates.level});
        return;
    }
    setGlobalVariable(upperName, value);
}

} // namespace detail

PrivateScope::PrivateScope()
    : m_level(++t_privates.level)
{
}

PrivateScope::~PrivateScope()
{
    auto &vars = t_privates.vars;
    while (!vars.empty() && vars.back().level >= m_level) {
        detail::noteDropped(vars.back().value);
        vars.pop_back();
    }
    t_privates.level = m_level - 1;
    try {
        detail::collectIfDue();
    } catch (...) {
        // Out of memory in the pass: the cycles wait for the next one.
    }
}

void PrivateScope::declare(const QString &name, const Value &initial)
{
    const QString upper = name.trimmed().toUpper();
    for (auto it = t_privates.vars.rbegin(); it != t_privates.vars.rend() && it->level == m_level;
         ++it) {
        if (it->upperName == upper) {
            detail::noteDropped(it->value);
            it->value = initial;
            return;
        }
    }
    t_privates.vars.push_back({upper, initial, m_level});
}

void declarePublic(const QString &name)
{
    const QString upper = name.trimmed().toUpper();
    if (!hasGlobalVariable(upper))
        setGlobalVariable(upper, Value(false));
}

bool releaseVariable(const QString &name)
{
    const QString upper = name.trimmed().toUpper();
    auto &vars = t_privates.vars;
    for (auto it = vars.rbegin(); it != vars.rend(); ++it) {
        if (it->upperName == upper) {
            detail::noteDropped(it->value);
            vars.erase(std::next(it).base());
            return true;
        }
    }
    if (!hasGlobalVariable(upper))
        return false;
    setGlobalVariable(upper, Value());
    return true;
}

std::optional<Value> variable(QStringView name)
{
    return detail::readVariable(name.toString().toUpper());
}

void setVariable(QStringView name, const Value &value)
{
    detail::writeVariable(name.toString().toUpper(), value);
}

} // namespace zpv::script
