#pragma once

#include <cstddef>
#include <cstdint>

/// Stops `count` saves at random points, in child processes, cuts the power under as many, and starves as many of disk
/// space. After each, a new run must find the save before or the save after (after, once the save had finished), and be
/// able to save again. Prints the figures; false on any fault.
bool RunInterruptions(size_t count, uint64_t seed);
