/*
 * Replaces tuning values by remote ones and builds the keys of level values, with the value
 * already held serving as the default.
 */
#include "game/app/LumFirebaseRemoteConfig.h"

#include "game/analytics/LumAnalyticsEvents.h"
#include "game/app/LumAppManager.h"
#include "platform/base/Strings.h"

namespace Lumara {

LumFirebaseRemoteConfig& LumFirebaseRemoteConfig::current() {
    return LumAppManager::gameInstance()->firebaseRemoteConfig();
}

// With the format "{0}_moves", a file name "level-12 " gives the key "level_12_moves".
std::string LumFirebaseRemoteConfig::KeyForLevel(std::string_view argFormat, std::string_view argFilename) {
    return Format(argFormat, Strings::Replace(Strings::Trim(argFilename), "-", "_"));
}

void LumFirebaseRemoteConfig::Tune(const std::string& argKey, int& argValue, int argMin, int argMax) {
    // A least of 5 with a most of 3 becomes the range 5 to 5, so the lower bound wins over a
    // reversed range.
    argValue = GetRemoteConfigValueInt(argKey, argValue, argMin, std::max(argMin, argMax));
}

void LumFirebaseRemoteConfig::Tune(const std::string& argKey, float& argValue, float argMin, float argMax) {
    argValue = GetRemoteConfigValueFloat(argKey, argValue, argMin, std::max(argMin, argMax));
}

void LumFirebaseRemoteConfig::OnFirebaseRemoteConfigInitFailed(const std::string& argReason) {
    KRTFirebaseRemoteConfig::OnFirebaseRemoteConfigInitFailed(argReason);
    KRTAnalyticsManager::Log<LumAnalyticsEvents::FirebaseRemoteConfigInitFailEvent>(argReason);
}

}  // namespace Lumara
