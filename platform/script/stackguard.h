#pragma once

#include <QtGlobal>

#include <cstdint>

namespace zpv::script::detail {

// Stack one level of a tree takes in the evaluator (with the native calls between), and what is
// kept free below a script for the error handler and the C++ code around it. Sanitizer builds
// have much larger frames.
#if defined(__SANITIZE_ADDRESS__)
#define ZPV_SCRIPT_BIG_FRAMES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZPV_SCRIPT_BIG_FRAMES 1
#endif
#endif
#ifdef ZPV_SCRIPT_BIG_FRAMES
constexpr uintptr_t kStackPerLevel = 4096;
constexpr uintptr_t kStackReserve = 1024 * 1024;
#else
constexpr uintptr_t kStackPerLevel = 1024;
constexpr uintptr_t kStackReserve = 256 * 1024;
#endif

// Whether `bytes` more and the reserve still fit on this thread's stack, measured against the
// stack the thread really has (a worker may have a small one).
bool stackRoom(uintptr_t bytes);

} // namespace zpv::script::detail
