/*
 * Records analytics and crash calls in two separate local logs, each behind its own switch, and
 * answers identifier requests through callbacks. A call made while its switch is off is dropped,
 * not kept for later. The identifier and token getters go through RunSdkTask, so they work
 * whatever the switch says and answer after the caller has returned.
 */
#include "platform/sdk/AnalyticsSuite.h"

#include <atomic>

#include "platform/base/Random.h"
#include "platform/base/Statics.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/SdkStore.h"

namespace platform {

void RunSdkTask(Callback<SdkResult()> task, SdkCallback onDone) {
    // The task itself also runs in the posted call, so no work is done before this returns, and
    // the callback follows it directly.
    Scene::Post([task, onDone] { onDone(task()); });
}

namespace AnalyticsSuite {
namespace {

constexpr std::string_view INSTANCE_ID = "analyticsInstance";

Static<bool> collecting{false};

void Record(std::string_view call, const JsonObject& details) {
    if (*collecting) {
        LOG.Append(call, details);
    }
}

SdkResult StoredIdentifier(std::string_view name) {
    std::string id = SdkStore::Identifier(name);
    // An empty identifier is how the store's failure shows here; it becomes an error, so a
    // successful result has a text.
    return id.empty() ? SdkResult{.error = "The identifier cannot be stored"} : SdkResult{.value = std::move(id)};
}

}  // namespace

void CheckDependencies(Callback<void(DependencyStatus)> onChecked) {
    Scene::Post([onChecked] {
        onChecked(TelemetryLog::Prepare() ? DependencyStatus::Available : DependencyStatus::UnavailableStorage);
    });
}

const App& defaultApp() {
    static const App APP{"default"};
    return APP;
}

void SetCollectionEnabled(bool enabled) {
    *collecting = enabled;
}

void SetUserProperty(std::string_view name, const std::string& value) {
    Record("userProperty", {{"name", name}, {"value", value}});
}

void LogEvent(const std::string& name, const TextParams& params) {
    Record("event", {{"name", name}, {"params", ToJsonObject(params)}});
}

void ResetData() {
    // The installation identifier has another name and is not forgotten here, and the collection
    // switch stays as it was.
    LOG.Erase();
    SdkStore::ForgetIdentifier(INSTANCE_ID);
}

void GetInstanceId(SdkCallback onDone) {
    RunSdkTask([] { return StoredIdentifier(INSTANCE_ID); }, std::move(onDone));
}

void GetInstallationId(SdkCallback onDone) {
    RunSdkTask([] { return StoredIdentifier("installation"); }, std::move(onDone));
}

void GetInstallationToken(SdkCallback onDone) {
    // Nothing is stored, so two calls give two different tokens.
    RunSdkTask([] { return SdkResult{.value = "local-" + NewGuid()}; }, std::move(onDone));
}

}  // namespace AnalyticsSuite

namespace CrashReporter {
namespace {

// Atomic because the reporter may be called from any thread, while the analytics switch above is a
// plain bool.
Static<std::atomic<bool>> collecting{false};

void Record(std::string_view call, const JsonObject& details) {
    if (*collecting) {
        LOG.Append(call, details);
    }
}

}  // namespace

void SetCollectionEnabled(bool enabled) {
    *collecting = enabled;
}

void WriteLog(const std::string& message) {
    Record("log", {{"message", message}});
}

void RecordException(const std::string& description) {
    Record("exception", {{"description", description}});
}

void SetCustomKey(const std::string& key, const std::string& value) {
    Record("customKey", {{"key", key}, {"value", value}});
}

}  // namespace CrashReporter
}  // namespace platform
