#pragma once

#include "platform/value.h"

namespace zpv {

// The platform's display pictures ("999,999,999.99", "@R XXX-XXX", "@!", "@N", "@Z", ...),
// one implementation for Transform, the edit fields, the grids and the reports.
PLATFORM_EXPORT QString transformValue(const Value &value, const QString &picture);

} // namespace zpv
