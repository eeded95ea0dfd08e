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

    /// Replaces a tuning value by the remote one, if there is one, in the range; a range whose least lies past its most
    /// (one value above another that is already at the top) is the least alone.
    void Tune(const std::string& argKey, int& argValue, int argMin, int argMax);
    void Tune(const std::string& argKey, float& argValue, float argMin, float argMax);

protected:
    void OnFirebaseRemoteConfigInitFailed(const std::string& argReason) override;
};

}  // namespace Lumara
