#pragma once

#include <exception>
#include <string>

/// The bridge to the crash reporter. Calls made before the suite is usable are held and replayed in order. `Log`,
/// `LogException` and `SetCustomKey` may be called from any thread.
namespace KRTFirebaseCrashlytics {

inline constexpr size_t MAX_WAIT_SIZE = 50;

/// Sends every error, warning and exception of the logger here. Calling it again changes nothing.
void Initialize();
/// Switches collection on and replays the held calls.
void OnFirebaseInitialized();

void Log(const std::string& argMessage);
void LogException(const std::exception& argException);
void SetCustomKey(const std::string& argKey, const std::string& argValue);

}  // namespace KRTFirebaseCrashlytics
