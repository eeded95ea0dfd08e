#include "platform/base/Timings.h"

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

namespace platform {

bool Timings::IsOn() {
    static const bool isOn = std::getenv("LUMARA_TIMINGS") != nullptr;
    return isOn;
}

void Timings::Note(std::string_view what, double value) {
    if (IsOn()) {
        // Flushed at once: the reader times the line's arrival.
        fmt::print("{} {:.3f}\n", what, value);
        std::fflush(stdout);
    }
}

}  // namespace platform
