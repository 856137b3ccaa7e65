#pragma once

// The size a benchmark works on: ZPV_BENCH_ROWS, or its own default unless given (the test
// script runs every benchmark once at a tiny size).

#include <QtGlobal>

namespace zpv::bench {

inline int rowCount(int fallback = 100000)
{
    const int n = qEnvironmentVariableIntValue("ZPV_BENCH_ROWS");
    return n > 0 ? n : fallback;
}

} // namespace zpv::bench
