#pragma once

#include "platform/value.h"

namespace zpv {

// The process-wide variables every deliverable reaches by name (SysApp, SysKli, SysUsr, oPg,
// lPgReady, ...): one table, in the platform library, names compared without regard to case.
PLATFORM_EXPORT Value globalVariable(QStringView name);
PLATFORM_EXPORT void setGlobalVariable(QStringView name, const Value &value);
PLATFORM_EXPORT bool hasGlobalVariable(QStringView name);

} // namespace zpv
