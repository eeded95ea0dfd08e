#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Prelude.h"
#include "platform/base/Format.h"
#include "platform/base/Signal.h"

/// Where every part of the game reports. Errors reach the console; errors, warnings and exceptions also reach the
/// listeners, through which crash reporting sees them. Everything else is silent in this build.
namespace KRTLogger {

enum class LogType { Log = 2, Warning = 4, Error = 8, All = 255 };

/// An exception with the circumstances in which it was caught added to its message.
class QNException : public std::runtime_error {
public:
    QNException(std::string_view argName, std::string_view argReason, const std::exception& argException);

    /// The exception being handled when this one was made, if any.
    std::exception_ptr originalException = std::current_exception();
};

/// Each error line, behind "[QNError] ".
Signal<const std::string&>& onErrorLogged();
Signal<const std::string&>& onWarningLogged();
Signal<const std::exception&>& onExceptionLogged();

/// Braces in the message are only braces.
void LogError(std::string_view argMessage);
/// Reaches the listeners only.
void LogWarning(std::string_view argMessage);
/// A file's failure that has been said already (`platform::FileError::said`) logs nothing.
void LogException(const std::exception& argException);
void LogException(std::string_view argName, std::string_view argReason, const std::exception& argException);
void LogExceptionWithDetails(std::string_view argName, std::string_view argReason, const std::exception& argException);

template <class... Args>
void LogErrorFormat(std::string_view argFormat, const Args&... argValues) {
    LogError(Format(argFormat, argValues...));
}

template <class... Args>
void FailFormat(std::string_view argFormat, const Args&... argValues) {
    LogErrorFormat(argFormat, argValues...);
}

/// The full name of the exception's class.
std::string TypeNameOf(const std::exception& argException);
/// "type: message"
std::string Describe(const std::exception& argException);

// Compiled out of this build.
inline void Log(std::string_view, Color = Color::WHITE) {}
inline void LogToDeviceOnly(std::string_view) {}
void LogFormat(std::string_view, const auto&...) {}
void LogWarningFormat(std::string_view, const auto&...) {}
void AssertFormat(bool, std::string_view, const auto&...) {}

}  // namespace KRTLogger
