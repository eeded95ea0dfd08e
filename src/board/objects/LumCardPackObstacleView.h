#pragma once

#include "board/objects/LumObstacleView.h"

namespace Lumara {

/// A pack that gives a card at every hit. The card rises, bobs and flies to the goal's tracker, which counts it when
/// it arrives.
class LumCardPackObstacleView : public LumObstacleView {
public:
    void Fields(FieldVisitor& argField) override;
    void CancelAllAnimations() override;
    void SyncViewWithModel() override;
    // Both do nothing once it is being destroyed.
    void PerformDamageObjectTween(float argDelay, Action argOnComplete) override;
    void PerformDestroyObjectTween(float argDelay, bool argUpdateObjectives, Action argOnComplete) override;

private:
    KRTTweenerPtr GetCollectCardTweener(float argDelay) const;
    KRTTweenerPtr GetRiseTween(const Ref<SpriteRenderer>& argCard, Vector3 argTop) const;
    KRTTweenerPtr GetBobTween(const Ref<SpriteRenderer>& argCard, Vector3 argTop) const;
    KRTTweenerPtr GetFlightTween(const Ref<SpriteRenderer>& argCard, Vector3 argTop) const;

    Ref<SpriteRenderer> damageCardSpriteRenderer;
    Ref<SpriteRenderer> packSpriteRenderer;
    Ref<SpriteRenderer> packCoverSpriteRenderer;
    float damagePresentMoveDistance = 1.1f;
    float damagePresentMoveDuration = 0.15f;
    float damagePresentGrowScaleFactor = 1.4f;
    TweenEasing damagePresentMoveEasing = TweenEasing::QuadInOut;
    TweenEasing damagePresentScaleEasing = TweenEasing::BackOut;
    float damageMoveWaitDuration = 0.2f;
    float damageMoveWaitBobMaxAmplitude = 0.2f;
    float damageMoveToHUDDuration = 0.35f;
    TweenEasing damageMoveToHUDEasing = TweenEasing::QuadInOut;
    TweenEasing damageColorEasing = TweenEasing::QuarticIn;

    bool isPerformingDestroyAnimation = false;
};

}  // namespace Lumara
