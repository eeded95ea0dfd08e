#include "services/analytics/standalone/FlurryManager.h"

#include "platform/base/Settings.h"

REGISTER_COMPONENT(FlurryManager);

void FlurryManager::OnStart() {
    StartSession(Settings::GetString("analytics.sessionKey"));
}
