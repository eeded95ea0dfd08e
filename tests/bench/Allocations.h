#pragma once

#include <cstdint>

/// How many times this thread has called operator new.
int64_t AllocationCount();
