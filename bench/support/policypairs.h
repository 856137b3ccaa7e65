#pragma once

// The benchmarks with the row policies and without them, run by turns: after a warm-up round
// with the policies, each benchmark runs in pairs (on, off, then off, on, ...) so that a machine
// whose speed drifts during the run (other work, a virtual machine's neighbours) slows both sides
// alike. Prints for each benchmark the median time of each side and the median of the pairs'
// ratios.

#include <functional>

namespace zpv::bench {

// setPolicies(true) puts the registered policies in place, setPolicies(false) reduces them to
// "true"; false from it stops the run. Returns the process's exit code.
int runPolicyPairs(const std::function<bool(bool)> &setPolicies, int pairs);

} // namespace zpv::bench
