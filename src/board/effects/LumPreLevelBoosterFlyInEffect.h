#pragma once

#include "board/effects/LumPooledEffectBase.h"
#include "core/maths/KRTBezierCurve.h"
#include "engine/LumEngineTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/tween/KRTTweenerBase.h"

namespace Lumara {

/// A special that flies onto the board at the start of a level and takes the place of a random gem.
class LumPreLevelBoosterFlyInEffect : public LumPooledEffectBase<LumPreLevelBoosterFlyInEffect> {
public:
    static constexpr const char* effectName = "PreLevelBoosterFlyInEffect";

    static Template<LumPreLevelBoosterFlyInEffect> GetEffectPrefab();
    // Neither tween is started, and each is null when no gem is left to replace.
    /// From outside the screen.
    static KRTTweenerPtr GetNewEffectTweenerForPreLevelBooster(LumSpecialType argType, float argDelay = 0);
    static KRTTweenerPtr GetNewEffectTweenerForWinStreakBonus(LumSpecialType argType, Vector3 argStartPos,
                                                              float argDelay);
    /// Those whose tween has been made and has not been cleaned up, started or not.
    static const std::vector<Ref<LumPreLevelBoosterFlyInEffect>>& activePreLevelBoosterFlyInEffects();

    void Fields(FieldVisitor& argField) override;

private:
    static Ref<LumPreLevelBoosterFlyInEffect> FetchWithTarget();
    KRTTweenerPtr GetEffectTweener(LumSpecialType argType, const KRTBezierCurve& argPath, float argDelay);
    void OnReturnedToPool() override;

    Ref<Transform> boosterEffectRoot;
    Ref<SpriteRenderer> boosterSpriteRenderer;
    LumObjectPtr targetObjectToReplace;
};

}  // namespace Lumara
