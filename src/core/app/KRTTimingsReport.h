#pragma once

#include <string_view>

/// Tells the benchmarks how the running game fares, one line at a time on the standard output ("shown 0.84",
/// "fps 20"), when the environment sets LUMARA_TIMINGS. Otherwise it says nothing.
class KRTTimingsReport {
public:
    static bool IsOn();
    static void Note(std::string_view argWhat, double argValue);
};
