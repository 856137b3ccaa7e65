#pragma once

#include "platform/value.h"

#include <optional>

namespace zpv::script::detail {

// Lookups by a name already in upper case (the compiler keeps it so), for the evaluator.
Value *findPrivate(const QString &upperName);
std::optional<Value> readVariable(const QString &upperName);
void writeVariable(const QString &upperName, const Value &value);

} // namespace zpv::script::detail
