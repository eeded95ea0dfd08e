#pragma once

#include "board/cascade/LumCascadeProcess.h"
#include "board/effects/LumSpecialTriggerEffect.h"
#include "platform/scene/Template.h"

namespace Lumara {

class BasicGemView;

/// A rainbow, or the colour booster. It waits for the gems to settle, sends a trail to each one of a colour, and then
/// breaks them all, or in a combination turns them into specials and sets those off.
class LumRainbowSpecialTriggerEffect : public LumSpecialTriggerEffect {
public:
    void Fields(FieldVisitor& argField) override;

    /// The booster has a trigger sound of its own.
    bool isBooster = false;
    /// In a combination: each target becomes one of these.
    LumObjectList spawnableSpecials;

private:
    struct SpawnedSpecial {
        Ref<LumSpecialTriggerEffect> effect;
        LumObjectPtr special;
    };

    void Play(Action argOnComplete) override;
    bool IsReadyAfter(float argSecondsWaited);
    int ChooseColor() const;
    void UpdateColorTargets();
    void DoRainbowDamageEffect(Action argOnComplete);
    KRTTweenerPtr GetTrailTween(const LumObjectPtr& argTarget, float argDelay);
    void ShakeTarget(Vector2Int argCell);
    void TurnIntoSpecial(Vector2Int argCell);
    void SetOffSpawnedSpecials();
    void DamageTargets();

    std::shared_ptr<AnimationClip> triggerAnimClip;
    Template<> trailEffectPrefab;
    float trailSpawnStartDelay = 0.2f;
    float trailSpawnWindowDuration = 0.6f;
    float trailMoveDuration = 0.2f;
    TweenEasing trailMoveEaseType = TweenEasing::QuadInOut;
    bool randomizeTargetOrder = true;
    /// It must outlast the trails.
    float damageDelay = 1.25f;
    float maximumWaitDuration = 5;

    int colorIndexToTarget = -1;
    LumObjectList colorTargets;
    std::vector<Vector2Int> neighborDamagePositions;
    std::vector<Ref<BasicGemView>> shakingViews;
    std::vector<SpawnedSpecial> spawnedSpecials;
    int rainbowLandSpecialSoundIndex = 0;
};

/// Two rainbows: the HUD dims, and every object on the board takes a hit.
class LumDoubleRainbowSpecialTriggerEffect : public LumSpecialTriggerEffect {
public:
    void Fields(FieldVisitor& argField) override;

private:
    void Play(Action argOnComplete) override;

    std::shared_ptr<AnimationClip> triggerAnimClip;
    float damageDelay = 1.5f;
    float dimStartDelay = 0.3f;
    float dimEndDelay = 1.5f;
};

}  // namespace Lumara
