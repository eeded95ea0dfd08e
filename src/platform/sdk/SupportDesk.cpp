#include "platform/sdk/SupportDesk.h"

#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"

namespace platform {

bool SupportDesk::Show(const std::string& page, const JsonObject& configuration) const {
    // Logged first, so the request is on record even when no page opens.
    LOG.Append("show", {{"app", appId_}, {"domain", domain_}, {"page", page}, {"configuration", configuration}});
    const std::string site = Settings::GetString("support.url");
    if (site.empty() || !Device::OpenUrl(Paths::Join(site, page))) {
        return false;
    }
    Report(SESSION_STARTED_EVENT, {});
    return true;
}

void SupportDesk::RequestUnreadMessageCount() const {
    Report(UNREAD_COUNT_EVENT, {{"count", 0}});
}

void SupportDesk::Report(const char* eventName, JsonObject data) const {
    // The listener and data are captured by copy, so the posted call does not need this object.
    // Only the pointer of eventName is kept, so it must outlive the call, as the class's constants
    // do.
    Scene::Post([listener = listener_, eventName, data] { listener(eventName, data); });
}

}  // namespace platform
