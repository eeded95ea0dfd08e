#pragma once

#include "board/effects/LumPooledEffectBase.h"
#include "game/inventory/LumBoosterType.h"
#include "platform/base/Ordered.h"
#include "platform/scene/Animation.h"
#include "ui/tween/KRTTweenerBase.h"

namespace Lumara {

/// The chest that opens at the start of a level and throws out the specials that a win streak has earned.
class LumGrantWinStreakBonusEffect : public LumPooledEffectBase<LumGrantWinStreakBonusEffect> {
public:
    static constexpr const char* effectName = "GrantWinStreakBonusEffect";

    static Template<LumGrantWinStreakBonusEffect> GetEffectPrefab();
    /// Not started.
    static KRTTweenerPtr GetEffectTween(int argCurrentWinStreak);
    static OrderedSet<LumBoosterType> GetWinStreakBoostersForCurrentWinStreak(int argCurrentWinStreak);

    void Fields(FieldVisitor& argField) override;

private:
    KRTTweenerPtr GetEffectTweener(int argCurrentWinStreak);
    void OnReturnedToPool() override;

    Ref<Transform> spawnPoint;
    Ref<Animation> chestAnimator;
    float spawnDelay = 1;
};

}  // namespace Lumara
