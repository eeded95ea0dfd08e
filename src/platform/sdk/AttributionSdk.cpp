/*
 * Gathers settings and writes calls to a local log between start and stop. Settings made earlier
 * are kept in the shared state and go out with the start record, so Initialize has to supply a key
 * before Start can take effect.
 */
#include "platform/sdk/AttributionSdk.h"

#include "platform/base/Statics.h"
#include "platform/sdk/SdkStore.h"

namespace platform::AttributionSdk {
namespace {

struct State {
    bool hasKey = false;
    bool started = false;
    bool stopped = false;
    JsonObject settings;
};
Static<State> state;

void Record(std::string_view call, const JsonObject& details) {
    if (state->started && !state->stopped) {
        LOG.Append(call, details);
    }
}

/// What is set before the start is written with it.
void Configure(const std::string& key, const Json& value) {
    // Stored whether or not recording is on; a second value for the same key replaces the first.
    state->settings[key] = value;
    Record("configure", {{key, value}});
}

}  // namespace

void Initialize(const std::string& apiKey, const std::string& storeId) {
    state->hasKey = !apiKey.empty();
    Configure("storeId", storeId);
}

void SetSharingFilterForPartners(const std::vector<std::string>& partners) {
    Configure("sharingFilter", Json::ArrayOf(partners));
}

void SetCustomerUserId(const std::string& id) {
    Configure("customerUserId", id);
}

void SetMinTimeBetweenSessions(int seconds) {
    Configure("minTimeBetweenSessions", seconds);
}

void Start() {
    // Without a key this stays false, and Record drops the line below. After Stop it drops it too,
    // since stopped is not reset.
    state->started = state->hasKey;
    Record("start", state->settings);
}

void Stop() {
    // Recorded before the flag is set, because Record would refuse it afterwards.
    Record("stop", {});
    state->stopped = true;
}

bool isStopped() {
    return state->stopped;
}

void SendEvent(const std::string& name, const TextParams& params) {
    Record("event", {{"name", name}, {"params", ToJsonObject(params)}});
}

void WriteLog(const std::string& tag, const std::string& text) {
    Record("log", {{"tag", tag}, {"text", text}});
}

std::string deviceId() {
    return SdkStore::Identifier("attribution");
}

}  // namespace platform::AttributionSdk
