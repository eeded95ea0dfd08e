#pragma once

#include <optional>
#include <string>

#include "platform/base/Callback.h"
#include "platform/sdk/TelemetryLog.h"

namespace platform {

/// The outcome of an SDK's asynchronous task.
struct SdkResult {
    std::optional<std::string> error;
    /// For a task that yields a text.
    std::string value;

    explicit operator bool() const { return !error; }
};
using SdkCallback = Callback<void(const SdkResult&)>;

/// Runs the task on a later frame and hands its outcome over.
void RunSdkTask(Callback<SdkResult()> task, SdkCallback onDone);

/// Stands in for the app-analytics suite: its start-up, its event log and its installation service.
namespace AnalyticsSuite {

inline constexpr TelemetryLog LOG{"analytics-suite"};
inline constexpr std::string_view ALLOW_AD_PERSONALIZATION_SIGNALS = "allow_personalized_ads";

enum class DependencyStatus { Available, UnavailableStorage };

/// The handle that the suite's other services are reached with.
struct App {
    std::string name;
};

void CheckDependencies(Callback<void(DependencyStatus)> onChecked);
const App& defaultApp();

/// Off at first. Nothing is recorded while it is off.
void SetCollectionEnabled(bool enabled);
void SetUserProperty(std::string_view name, const std::string& value);
void LogEvent(const std::string& name, const TextParams& params);
/// Erases what was recorded, and the instance id.
void ResetData();

void GetInstanceId(SdkCallback onDone);
void GetInstallationId(SdkCallback onDone);
/// A new, local token each time.
void GetInstallationToken(SdkCallback onDone);

}  // namespace AnalyticsSuite

/// Stands in for the suite's crash reporter. Callable from any thread.
namespace CrashReporter {

inline constexpr TelemetryLog LOG{"crash-reports"};

/// Off at first. Nothing is recorded while it is off.
void SetCollectionEnabled(bool enabled);
void WriteLog(const std::string& message);
void RecordException(const std::string& description);
void SetCustomKey(const std::string& key, const std::string& value);

}  // namespace CrashReporter
}  // namespace platform
