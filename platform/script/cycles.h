#pragma once

#include "platform/script/interpreter.h"

namespace zpv::script::detail {

// Arrays, blocks and block parameters are shared by reference counts, so a script can make a
// container that reaches itself ("AAdd(a, a)", "{|a| a := {|| a}}") and would never be freed.
// Every container that may close such a cycle is remembered (weakly) when the engine stores a
// container into it; when enough happened since the last pass, a pass at the end of a script or
// of a private scope looks at the remembered containers and everything they reach: what is
// referenced only from inside that graph is garbage, and its contents are released. The pass
// runs only when no script runs on the thread; each thread keeps its own list.

// `container` now holds `stored`: remembered when `stored` is an array or a block.
void noteStore(const ArrayPtr &container, const Value &stored);
// An activation ended while blocks still capture its parameters.
void noteEscaped(const std::shared_ptr<Env> &env);
// A variable that held an array or a block was dropped or overwritten.
void noteDropped(const Value &old);

// A pass when one is due (the work since the last pass pays for it); no script may be running
// on the thread.
void collectIfDue();
// A pass now; answers the number of containers released. For tests and diagnostics.
PLATFORM_EXPORT int collectCycles();

} // namespace zpv::script::detail
