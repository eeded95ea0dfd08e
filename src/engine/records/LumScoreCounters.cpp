#include "engine/records/LumScoreCounters.h"

#include "engine/objects/LumObjectBase.h"

namespace Lumara {

void LumScoreCounters::UpdateScoreForObjectDestroyed(const LumObjectBase& argObject,
                                                     LumObjectDamageType argDamageType) {
    if (argObject.IsGem()) {
        ++gemsCleared;
        if (argDamageType == LumObjectDamageType::Special) {
            ++gemsClearedBySpecialDamage;
        }
    } else if (argObject.IsObstacle()) {
        ++obstaclesCleared;
    } else if (argObject.IsSpecial()) {
        ++specialsCleared;
    }
}

int LumScoreCounters::GetTotalScore(const LumPointValues& argValues) const {
    return static_cast<int>(std::int64_t{gemsCleared} * argValues.gemClearedValue +
                            std::int64_t{obstaclesCleared} * argValues.obstacleClearedValue +
                            std::int64_t{specialsCleared} * argValues.specialClearedValue + additionalScore);
}

}  // namespace Lumara
