#pragma once

#include <string>

#include "services/config/KRTFirebaseRemoteConfig.h"

namespace Lumara {

/// The game's remote configuration. A failure to start is also reported to analytics.
class LumFirebaseRemoteConfig : public KRTFirebaseRemoteConfig {
public:
    /// The application manager's.
    static LumFirebaseRemoteConfig& current();
    /// The key of a value that belongs to one level file.
    static std::string KeyForLevel(std::string_view argFormat, std::string_view argFilename);

    /// Replaces a tuning value by the remote one, if there is one, and clamps it.
    void Tune(const std::string& argKey, int& argValue, int argMin, int argMax = INT32_MAX);
    void Tune(const std::string& argKey, float& argValue, float argMin, float argMax);

protected:
    void OnFirebaseRemoteConfigInitFailed(const std::string& argReason) override;
};

}  // namespace Lumara
