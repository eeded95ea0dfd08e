#pragma once

#include "board/cascade/LumCascadeProcess.h"
#include "board/effects/LumSpecialTriggerEffect.h"
#include "engine/logic/LumEngineLogicFlyerTargeting.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/tween/KRTTweenSequencer.h"

namespace Lumara {

/// A flyer: it blows away the four cells around it, flies to a target that the engine picks, and strikes there or drops
/// the special that it carries. It follows a target that falls and replaces one that is lost.
class LumFlyerSpecialTriggerEffect : public LumSpecialTriggerEffect, public LumIActiveFlyer {
public:
    /// After this many seconds without a target it lands where it took off.
    static constexpr float MAXIMUM_WAIT_DURATION = 5;
    static constexpr float LAND_EFFECT_DURATION = 1;

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override { ResetEffect(); }
    bool IsTargeting(const LumObjectBase& argObject) const override;

    LumSpecialPtr carriedSpecial;
    /// One of several that start together first flies out by this much.
    std::optional<Vector3> radialSpreadOffset;

private:
    enum class Phase { Launching, Searching, Spreading, Flying, Landing };

    void Play(Action argOnComplete) override;
    void ResetEffect();
    void ShowCarriedSpecial();
    std::shared_ptr<KRTTweenSequencer> GetLaunchSequence();
    void DealLaunchBlow();
    void TakeOff();
    void Step(KRTTimeVals argTimeVals);
    bool FindTarget(float argDeltaTime);
    bool IsTargetLost() const;
    Vector2Int targetCell() const;
    void PlanFlight(Vector3 argStartOffset, Vector3 argLaunchOffset);
    void StartRadialSpread();
    void Fly(float argDeltaTime);
    void PlaceShadow(float argDistance);
    void UpdateScale();
    void Land();
    void DropCarriedSpecial();
    void OnProcessEnded();

    Ref<Transform> glowEffect;
    Ref<Transform> launchEffect;
    Ref<Transform> landEffect;
    Ref<Transform> flyEffect;
    Ref<Transform> flyEffectShadow;
    Ref<Animation> flyEffectAnimator;
    Ref<Animation> flyEffectShadowAnimator;
    Ref<SpriteRenderer> carriedSpecialSpriteRenderer;
    Ref<SpriteRenderer> carriedSpecialShadowSpriteRenderer;
    float carriedSpecialOffset = 0.5f;

    /// The driver owns it, and it keeps the effect alive.
    std::weak_ptr<LumCascadeProcess> cascadeProcess;
    std::weak_ptr<KRTTweenSequencer> launchSequence;
    Action onComplete;
    Phase phase = Phase::Launching;
    KRTBezierCurve path;
    float flightTimer = 0;
    float flightDuration = 1;
    float radialSpreadTimer = 0;
    float searchTimer = 0;
};

}  // namespace Lumara
