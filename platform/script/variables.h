#pragma once

#include "platform/value.h"

#include <optional>

namespace zpv::script {

// One activation of private variables (a run of the report interpreter, one procedure call):
// what it declares is visible by name to every expression evaluated on this thread until it
// ends, hides older variables of the same name, and disappears with it.
class PLATFORM_EXPORT PrivateScope
{
public:
    PrivateScope();
    ~PrivateScope();
    PrivateScope(const PrivateScope &) = delete;
    PrivateScope &operator=(const PrivateScope &) = delete;

    // Declares (or re-initialises) a private variable of this activation.
    void declare(const QString &name, const Value &initial = {});

private:
    int m_level;
};

// A public variable lives in the process-wide table (platform/globals.h) beside SysApp and the
// other globals; a new one starts as .F., an existing one keeps its value.
PLATFORM_EXPORT void declarePublic(const QString &name);

// Removes the newest private variable of the name; a public or global one is set to NIL.
// false when no variable of the name exists.
PLATFORM_EXPORT bool releaseVariable(const QString &name);

// A variable by name, without regard to case: the newest private, then the process-wide ones.
PLATFORM_EXPORT std::optional<Value> variable(QStringView name);

// Assigns an existing variable; a new name becomes a private of the innermost activation, or a
// process-wide variable when no activation runs.
PLATFORM_EXPORT void setVariable(QStringView name, const Value &value);

} // namespace zpv::script
