/*
 * Counts the objects that a level has destroyed, by kind, and prices the counts only when the
 * total is asked for.
 */
#include "engine/records/LumScoreCounters.h"

#include "engine/objects/LumObjectBase.h"
#include "platform/base/Range.h"

namespace Lumara {

// The kinds are tried in order and the first match wins, so an object is counted once at most, and
// one of no listed kind not at all.
void LumScoreCounters::UpdateScoreForObjectDestroyed(const LumObjectBase& argObject,
                                                     LumObjectDamageType argDamageType) {
    if (argObject.IsGem()) {
        Ranges::AddToCount(gemsCleared, 1);
        if (argDamageType == LumObjectDamageType::Special) {
            Ranges::AddToCount(gemsClearedBySpecialDamage, 1);
        }
    } else if (argObject.IsObstacle()) {
        Ranges::AddToCount(obstaclesCleared, 1);
    } else if (argObject.IsSpecial()) {
        Ranges::AddToCount(specialsCleared, 1);
    }
}

void LumScoreCounters::UpdateScoreWithAdditionalScore(int argPoints) {
    Ranges::AddToCount(additionalScore, argPoints);
}

// With the default values, 12 gems, 2 obstacles, 1 special and 50 additional points give 1200 +
// 1000 + 1000 + 50 = 3250. Gems cleared by special damage add nothing more, being in gemsCleared
// already.
int LumScoreCounters::GetTotalScore(const LumPointValues& argValues) const {
    // Each counter may be at its most, and a price of thousands would take the sum far past what an int holds.
    const std::int64_t total = std::int64_t{gemsCleared} * argValues.gemClearedValue +
                               std::int64_t{obstaclesCleared} * argValues.obstacleClearedValue +
                               std::int64_t{specialsCleared} * argValues.specialClearedValue + additionalScore;
    return static_cast<int>(Ranges::Clamped<std::int64_t>(total, 0, Ranges::MOST_COUNT));
}

}  // namespace Lumara
