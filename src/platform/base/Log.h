#pragma once

#include <exception>
#include <string>

#include "platform/base/Signal.h"

namespace platform {

enum class LogLevel { Info, Warning, Error, Exception };

/// The console. Lines go to standard error (`Info` only when LUMARA_VERBOSE is set) and to the listeners.
namespace Log {

/// A longer message is cut to its start, with its length: whatever a line quotes, the log stays readable and small.
constexpr size_t MAX_LINE_BYTES = 16 << 10;

void Write(LogLevel level, const std::string& message);

inline void Info(const std::string& message) {
    Write(LogLevel::Info, message);
}
inline void Warning(const std::string& message) {
    Write(LogLevel::Warning, message);
}
inline void Error(const std::string& message) {
    Write(LogLevel::Error, message);
}
/// A file's write that failed just as its last one did has been said already, and says nothing.
void Exception(const std::exception& exception);

/// Listeners outlast `ResetStatics`, so that a test sees the lines of every boot: bind them to an `Object`.
Signal<LogLevel, const std::string&>& onMessage();

/// Runs the function, logging what it throws.
template <typename Function>
void Guarded(Function&& function) {
    try {
        function();
    } catch (const std::exception& exception) {
        Exception(exception);
    }
}

}  // namespace Log
}  // namespace platform
