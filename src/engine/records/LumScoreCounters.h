#pragma once

#include "engine/LumEngineTypes.h"

namespace Lumara {

/// What each destroyed object is worth.
struct LumPointValues {
    int gemClearedValue = 100;
    int obstacleClearedValue = 500;
    int specialClearedValue = 1000;
};

/// What a level has destroyed so far. Points are worked out on demand, so new values re-price a level in progress.
struct LumScoreCounters {
    int gemsCleared = 0;
    int obstaclesCleared = 0;
    int specialsCleared = 0;
    int additionalScore = 0;
    /// A part of gemsCleared.
    int gemsClearedBySpecialDamage = 0;

    void UpdateScoreForObjectDestroyed(const LumObjectBase& argObject, LumObjectDamageType argDamageType);
    /// Each count stays within Ranges::MOST_COUNT, however much is added to one loaded at its most.
    void UpdateScoreWithAdditionalScore(int argPoints);
    void Reset() { *this = {}; }
    /// At most Ranges::MOST_COUNT.
    int GetTotalScore(const LumPointValues& argValues) const;

    bool operator==(const LumScoreCounters&) const = default;
};

}  // namespace Lumara
