#pragma once

#include <string_view>

namespace platform {

/// Tells the benchmarks how the running program fares, one line at a time on the standard output ("work 12.400"),
/// when the environment sets LUMARA_TIMINGS. Otherwise it says nothing and costs nothing.
class Timings {
public:
    static bool IsOn();
    static void Note(std::string_view what, double value);
};

}  // namespace platform
