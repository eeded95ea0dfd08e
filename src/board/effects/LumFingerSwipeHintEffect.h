/*
 * Declares a pooled effect whose tween moves a child transform while the effect itself stays on
 * the first cell.
 */
#pragma once

#include "board/effects/LumPooledEffectBase.h"
#include "platform/render/SpriteRenderer.h"

namespace Lumara {

struct LumHint;

/// A finger that shows a new player the hinted swap.
class LumFingerSwipeHintEffect : public LumPooledEffectBase<LumFingerSwipeHintEffect> {
public:
    static constexpr const char* effectName = "FingerSwipeEffect";

    static Template<LumFingerSwipeHintEffect> GetEffectPrefab();
    /// Not started.
    static KRTTweenerPtr GetNewEffectTweener(const LumHint& argHint);

    void Fields(FieldVisitor& argField) override;

private:
    KRTTweenerPtr GetEffectTweener(const LumHint& argHint);
    // The tween leaves the finger on the target cell. Without this reset, the next hint would
    // begin with that old offset until its move sets in.
    void OnReturnedToPool() override { fingerSwipeRoot->setLocalPosition(Vector3(0)); }

    Ref<Transform> fingerSwipeRoot;
    Ref<SpriteRenderer> horizontalFingerSpriteRenderer;
    Ref<SpriteRenderer> verticalFingerSpriteRenderer;
    float swipeMoveDuration = 0.8f;
    float swipeStartDelay = 0.2f;
    float swipeEndDelay = 0.2f;
    TweenEasing moveTweenEasing = TweenEasing::QuadInOut;
    // Time runs over the whole effect from 0 to 1, so the plateau must cover the move if the
    // durations change.
    AnimationCurve fingerSwipeAlphaAnimationCurve{{{0, 0}, {0.15f, 1}, {0.85f, 1}, {1, 0}}};
};

}  // namespace Lumara
