/*
 * Turns errors, warnings and exceptions into console lines and signals for listeners. Errors go to
 * both, warnings to the signal alone. A logged exception is first written as an error, so it
 * reaches the error listeners and then the exception listeners. File failures are checked before
 * that and passed to Files::Told afterwards.
 */
#include "core/logging/KRTLogger.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/base/Files.h"
#include "platform/base/Log.h"

namespace KRTLogger {

QNException::QNException(std::string_view argName, std::string_view argReason, const std::exception& argException)
    : runtime_error(Format("{0} : {1} : {2} : {3}", TypeNameOf(argException), argException, argName, argReason)) {}

// The signal is made on the first call, so a listener can subscribe before anything has been
// logged. The two functions below work alike.
Signal<const std::string&>& onErrorLogged() {
    static Static<Signal<const std::string&>> listeners;
    return *listeners;
}

Signal<const std::string&>& onWarningLogged() {
    static Static<Signal<const std::string&>> listeners;
    return *listeners;
}

Signal<const std::exception&>& onExceptionLogged() {
    static Static<Signal<const std::exception&>> listeners;
    return *listeners;
}

void LogError(std::string_view argMessage) {
    const std::string message(argMessage);
    platform::Log::Error(message);
    onErrorLogged().Trigger("[QNError] " + message);
}

void LogWarning(std::string_view argMessage) {
    onWarningLogged().Trigger(std::string(argMessage));
}

void LogException(const std::exception& argException) {
    LogException(TypeNameOf(argException), argException.what(), argException);
}

namespace {

/// A file's failure: one said already, as a full disk at its second file, logs nothing, and one that is logged is told
/// to the data folder's door.
const platform::FileError* AsFileError(const std::exception& argException) {
    // Null for any exception that is not a FileError, which the callers take as "log it as usual".
    return dynamic_cast<const platform::FileError*>(&argException);
}

}  // namespace

void LogException(std::string_view argName, std::string_view argReason, const std::exception& argException) {
    const platform::FileError* failure = AsFileError(argException);
    if (failure && failure->said) {
        return;
    }
    // The third line is for the stack trace, which a C++ exception does not carry.
    LogErrorFormat("[QNException] {0}:\n{1}\n", argName, argReason);
    onExceptionLogged().Trigger(argException);
    if (failure) {
        platform::Files::Told(*failure);
    }
}

// The checks of LogException are repeated here because it is handed a QNException, which is not a
// FileError: it could neither see that the file failure was said nor pass it to Told.
void LogExceptionWithDetails(std::string_view argName, std::string_view argReason, const std::exception& argException) {
    const platform::FileError* failure = AsFileError(argException);
    if (failure && failure->said) {
        return;
    }
    LogException(Format("{0} : {1}", argName, argReason), Format("{0} : {1}", TypeNameOf(argException), argException),
                 QNException(argName, argReason, argException));
    if (failure) {
        platform::Files::Told(*failure);
    }
}

// typeid on the reference gives the class of the object thrown, not std::exception. The demangled
// name is allocated with malloc, hence the deleter std::free. If demangling fails, the raw name is
// returned.
std::string TypeNameOf(const std::exception& argException) {
    const char* mangled = typeid(argException).name();
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                               &std::free);
    return readable ? readable.get() : mangled;
}

std::string Describe(const std::exception& argException) {
    return TypeNameOf(argException) + ": " + argException.what();
}

}  // namespace KRTLogger
