/*
 * Places a finger on the hinted object's cell, slides it to the cell to swap with, and fades it in
 * and out on the way. GetNewEffectTweener fetches a pooled instance, which joins the move and the
 * fade into one tween and wraps it so that the effect shows while it runs and then returns to its
 * pool.
 */
#include "board/effects/LumFingerSwipeHintEffect.h"

#include "board/LumBoardSupport.h"
#include "board/view/LumBoardView.h"
#include "engine/logic/LumEngineLogicHints.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumFingerSwipeHintEffect);

Template<LumFingerSwipeHintEffect> LumFingerSwipeHintEffect::GetEffectPrefab() {
    return animParams().fingerHintEffectPrefab;
}

void LumFingerSwipeHintEffect::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("fingerSwipeRoot", fingerSwipeRoot);
    argField("horizontalFingerSpriteRenderer", horizontalFingerSpriteRenderer);
    argField("verticalFingerSpriteRenderer", verticalFingerSpriteRenderer);
    argField("swipeMoveDuration", swipeMoveDuration);
    argField("swipeStartDelay", swipeStartDelay);
    argField("swipeEndDelay", swipeEndDelay);
    argField("moveTweenEasing", moveTweenEasing);
    argField("fingerSwipeAlphaAnimationCurve", fingerSwipeAlphaAnimationCurve);
}

KRTTweenerPtr LumFingerSwipeHintEffect::GetNewEffectTweener(const LumHint& argHint) {
    return FetchEffectInstance()->GetEffectTweener(argHint);
}

KRTTweenerPtr LumFingerSwipeHintEffect::GetEffectTweener(const LumHint& argHint) {
    const Vector3 start = LumBoardView::GetWorldPositionForGridPosition(argHint.swapObjectPosition);
    const Vector3 end = LumBoardView::GetWorldPositionForGridPosition(argHint.swapTargetPosition);
    // Cells in one row share their y. The test allows for float error, and its result must pick
    // both the sprite shown and the sprite faded.
    const bool isHorizontal = Approximately(start.y, end.y);
    transform().setPosition(start);
    SetShown(horizontalFingerSpriteRenderer, isHorizontal);
    SetShown(verticalFingerSpriteRenderer, !isHorizontal);

    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweener(KRTPositionTweener::Create(start, end, fingerSwipeRoot, KRTTweenSpace::World,
                                                    {swipeMoveDuration, swipeStartDelay, moveTweenEasing}));
    // The fade spans the delays too. By default it lasts 1.2 seconds and is opaque from 0.18 to
    // 1.02, which covers the move from 0.2 to 1.0.
    sequence->AddTweener(KRTSpriteRendererColorTweener::Create(
        Color::WHITE.WithAlpha(0), Color::WHITE,
        isHorizontal ? horizontalFingerSpriteRenderer : verticalFingerSpriteRenderer,
        {.duration = swipeStartDelay + swipeMoveDuration + swipeEndDelay, .curve = fingerSwipeAlphaAnimationCurve}));
    return ReturnToPoolAfter(ShowDuring(KRTSequenceTweener::Create(sequence)));
}

}  // namespace Lumara
