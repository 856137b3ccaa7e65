#pragma once

// The benchmarks with a part of the server's checks and without it, run by turns (the row
// policies, or the writers' guards): after a warm-up round with the checks, each benchmark runs
// in pairs (on, off, then off, on, ...) so that a machine whose speed drifts during the run
// (other work, a virtual machine's neighbours) slows both sides alike. Prints for each benchmark
// the median time of each side, the fastest and slowest of each, and the median of the pairs'
// ratios.

#include <functional>

namespace zpv::bench {

// setChecks(true) puts the checks in place, setChecks(false) takes them away; false from it
// stops the run. `what` names the checks in the output. Returns the process's exit code.
int runPairs(const char *what, const std::function<bool(bool)> &setChecks, int pairs);

} // namespace zpv::bench
