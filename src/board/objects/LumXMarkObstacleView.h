#pragma once

#include "board/objects/LumObstacleView.h"

namespace Lumara {

class LumColorSwapSpriteRenderer;

/// A box of cards. Each hit flips one out, and with the last they all fly to the goal's tracker. The closed box, which
/// only opens into another, breaks like any obstacle.
class LumXMarkObstacleView : public LumObstacleView {
public:
    void Fields(FieldVisitor& argField) override;
    void ResetVisuals() override;
    void SyncViewWithModel() override;
    float GetDestroyStepDelay() const override;

private:
    KRTTweenerPtr GetDamageObjectTween(float argDelay, Action argOnComplete) override;
    KRTTweenerPtr GetDestroyObjectTween(float argDelay, Action argOnComplete) override;
    std::shared_ptr<AnimationClip> GetDestroyAnimationClip(int argHP) const override;
    bool IsClosed() const { return model->definition()->onDestroyedReplaceWithNewObject; }
    void SetFlipCardSpritesForHP(int argHP);
    KRTTweenerPtr GetCardFlight(const Ref<SpriteRenderer>& argCard, Vector3 argStart, Vector3 argEnd,
                                float argDelay) const;

    std::shared_ptr<AnimationClip> uniqueFirstDamageClip;
    Ref<SpriteRenderer> damageFlipCardSpriteRenderer;
    Ref<SpriteRenderer> damageStationaryCardSpriteRenderer;
    std::shared_ptr<Sprite> emptyBoxSprite;
    std::vector<Ref<LumColorSwapSpriteRenderer>> cardSpriteRenderers;
    float destroyAnimationMoveDuration = 0.35f;
    float destroyAnimationStepDelay = 0.05f;
    TweenEasing destroyAnimationMoveEasing = TweenEasing::QuadInOut;
    TweenEasing destroyAnimationColorEasing = TweenEasing::QuarticIn;
};

}  // namespace Lumara
