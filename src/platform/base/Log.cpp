#include "platform/base/Log.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/EnumNames.h"

namespace platform::Log {

void Write(LogLevel level, const std::string& message) {
    static const bool verbose = std::getenv("LUMARA_VERBOSE") != nullptr;
    if (level != LogLevel::Info || verbose) {
        std::fprintf(stderr, "%s: %s\n", EnumName(level).c_str(), message.c_str());
    }
    onMessage().Trigger(level, message);
}

Signal<LogLevel, const std::string&>& onMessage() {
    static auto* signal = new Signal<LogLevel, const std::string&>;
    return *signal;
}

}  // namespace platform::Log
