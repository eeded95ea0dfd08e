#include "game/analytics/LumAppEvents.h"

#include "core/device/KRTUtilDevice.h"
#include "platform/base/Settings.h"

namespace Lumara::LumAnalyticsEvents {

namespace {

/// One bit each, and the sign bit stays clear.
constexpr size_t MAX_STUDIO_APPS = 31;

}  // namespace

std::vector<Start::StudioApp> Start::StudioApps() {
    std::vector<StudioApp> apps;
    for (const std::string& entry : Strings::Split(Settings::GetString("analytics.studioApps"), ',')) {
        const std::vector<std::string> parts = Strings::Split(entry, '=');
        if (parts.size() == 2 && !Strings::Trim(parts[0]).empty() && !Strings::Trim(parts[1]).empty() &&
            apps.size() < MAX_STUDIO_APPS) {
            apps.push_back({Strings::Trim(parts[0]), Strings::Trim(parts[1])});
        }
    }
    return apps;
}

int Start::InstalledAppsMask() {
    int mask = 0;
    const std::vector<StudioApp> apps = StudioApps();
    for (size_t i = 0; i < apps.size(); ++i) {
        if (KRTUtil::ApplicationInstalled(apps[i].package)) {
            mask |= 1 << i;
        }
    }
    return mask;
}

Start::Start(int argGamesDealt, int argInstalledAppsMask) : gamesDealt(std::to_string(argGamesDealt)) {
    columns["parameter_games"] = gamesDealt;
    const std::vector<StudioApp> apps = StudioApps();
    for (size_t i = 0; i < apps.size(); ++i) {
        columns[Strings::ToLower("parameter_" + apps[i].name)] = KRTParamToText((argInstalledAppsMask >> i & 1) != 0);
    }
    columns["parameter_nogames"] = KRTParamToText(argInstalledAppsMask == 0);
}

}  // namespace Lumara::LumAnalyticsEvents
