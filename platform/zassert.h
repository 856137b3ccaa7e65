#pragma once

#include "platform/export.h"

namespace zpv::detail {
PLATFORM_EXPORT void assertFailed(const char *condition, const char *file, int line);
}

// Logs the broken invariant with file and line and runs the recovery action; never aborts.
#define ZPV_ASSERT(cond, action) \
    if (Q_LIKELY(cond)) { \
    } else { \
        ::zpv::detail::assertFailed(#cond, __FILE__, __LINE__); \
        action; \
    } \
    do { \
    } while (0)
