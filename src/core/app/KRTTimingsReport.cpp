#include "core/app/KRTTimingsReport.h"

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

bool KRTTimingsReport::IsOn() {
    static const bool isOn = std::getenv("LUMARA_TIMINGS") != nullptr;
    return isOn;
}

void KRTTimingsReport::Note(std::string_view argWhat, double argValue) {
    if (IsOn()) {
        // Flushed at once: the reader times the line's arrival.
        fmt::print("{} {:.3f}\n", argWhat, argValue);
        std::fflush(stdout);
    }
}
