/*
 * Logs analytics calls while a session is active. BuildSession posts the activation, so calls made
 * before it runs are dropped, not queued, and LogEvent reports them as Failed. An empty API key
 * never activates anything.
 */
#include "platform/sdk/SessionAnalyticsSdk.h"

#include "platform/base/Statics.h"
#include "platform/scene/Scene.h"

namespace platform::SessionAnalyticsSdk {
namespace {

Static<bool> active{false};

bool Record(std::string_view call, const JsonObject& details) {
    return *active && LOG.Append(call, details);
}

}  // namespace

void BuildSession(const std::string& apiKey, bool reportLocation) {
    if (!apiKey.empty()) {
        // The flag is set before Record is called, since Record refuses everything while it is
        // false, the session's own start included.
        Scene::Post([reportLocation] {
            *active = true;
            Record("startSession", {{"reportLocation", reportLocation}});
        });
    }
}

bool isSessionActive() {
    return *active;
}

RecordStatus LogEvent(const std::string& name, const TextParams& params) {
    return Record("event", {{"name", name}, {"params", ToJsonObject(params)}}) ? RecordStatus::Recorded
                                                                               : RecordStatus::Failed;
}

void SetDataSaleOptOut(bool optedOut) {
    Record("dataSaleOptOut", {{"optedOut", optedOut}});
}

}  // namespace platform::SessionAnalyticsSdk
