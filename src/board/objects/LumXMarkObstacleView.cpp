/*
 * Shows an obstacle as a box of cards and builds the tweens for its hits and its end. A hit copies
 * the sprites of two cards onto the flip and stationary renderers and leaves the motion to the
 * base class. Destruction takes one of two courses, chosen by IsClosed: a closed box uses the base
 * tween alone, while an open one joins that tween and one flight per card in a single sequence.
 */
#include "board/objects/LumXMarkObstacleView.h"

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/components/LumColorSwapSpriteRenderer.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumXMarkObstacleView);

void LumXMarkObstacleView::Fields(FieldVisitor& argField) {
    LumObstacleView::Fields(argField);
    argField("uniqueFirstDamageClip", uniqueFirstDamageClip);
    argField("damageFlipCardSpriteRenderer", damageFlipCardSpriteRenderer);
    argField("damageStationaryCardSpriteRenderer", damageStationaryCardSpriteRenderer);
    argField("emptyBoxSprite", emptyBoxSprite);
    argField("cardSpriteRenderers", cardSpriteRenderers, Required);
    argField("destroyAnimationMoveDuration", destroyAnimationMoveDuration);
    argField("destroyAnimationStepDelay", destroyAnimationStepDelay);
    argField("destroyAnimationMoveEasing", destroyAnimationMoveEasing);
    argField("destroyAnimationColorEasing", destroyAnimationColorEasing);
}

void LumXMarkObstacleView::ResetVisuals() {
    LumObstacleView::ResetVisuals();
    // A flight leaves its card away from the box with an alpha of 0. White restores the alpha
    // together with the color, and the card stays hidden until its next flight.
    for (const auto& card : cardSpriteRenderers) {
        card->transform().setLocalPosition(Vector3(0));
        card->spriteRenderer()->color = Color::WHITE;
        SetShown(card, false);
    }
}

void LumXMarkObstacleView::SyncViewWithModel() {
    LumObstacleView::SyncViewWithModel();
    for (const auto& card : cardSpriteRenderers) {
        card->SetSpriteForColorIndex(GetTintColorIndex());
    }
    SetShown(damageStationaryCardSpriteRenderer, false);
}

void LumXMarkObstacleView::SetFlipCardSpritesForHP(int argHP) {
    const auto spriteOfCard = [this](int argIndex) {
        // The index is clamped because callers pass HP values that have no card of their own. With
        // five cards an HP of 5 gives card 4, and an index of -1 gives card 0. The list must hold
        // at least one card.
        return cardSpriteRenderers[Clamp(argIndex, 0, cardSpriteRenderers.size() - 1)]->spriteRenderer()->sprite;
    };
    // With five cards and an HP of 3, card 2 flips while card 3 stays put. At 0 both renderers
    // show card 0.
    damageFlipCardSpriteRenderer->sprite = spriteOfCard(argHP - 1);
    damageStationaryCardSpriteRenderer->sprite = spriteOfCard(argHP);
    SetShown(damageStationaryCardSpriteRenderer, true);
}

float LumXMarkObstacleView::GetDestroyStepDelay() const {
    // An open box waits at least as long as its destroy clip lasts, so that clip must be set for
    // it.
    return IsClosed() ? GetDamageStepDelay()
                      : std::max(LumObstacleView::GetDestroyStepDelay(), destroyAnimationClip->length());
}

std::shared_ptr<AnimationClip> LumXMarkObstacleView::GetDestroyAnimationClip(int argHP) const {
    // The condition groups as (argHP == 0 && IsClosed()), so a closed box with HP left still gets
    // the usual clip.
    return argHP == 0 && IsClosed() ? uniqueFirstDamageClip : destroyAnimationClip;
}

KRTTweenerPtr LumXMarkObstacleView::GetDamageObjectTween(float argDelay, Action argOnComplete) {
    // The sprites change as soon as the tween is built, whatever argDelay is, and they follow the
    // model's HP at that moment.
    SetFlipCardSpritesForHP(model->hp());
    return LumObstacleView::GetDamageObjectTween(argDelay, std::move(argOnComplete));
}

KRTTweenerPtr LumXMarkObstacleView::GetDestroyObjectTween(float argDelay, Action argOnComplete) {
    if (IsClosed()) {
        return LumObstacleView::GetDestroyObjectTween(argDelay, std::move(argOnComplete));
    }
    // This also turns the stationary card on. The onTweenBegan handler below turns it off again,
    // so it covers the wait before the tween begins.
    SetFlipCardSpritesForHP(0);
    mainSpriteRenderer->sprite = emptyBoxSprite;
    const Vector3 start = damageStationaryCardSpriteRenderer->transform().position();
    // Without a tracker position for this objective the cards fly to a point two units above their
    // start.
    const Vector3 end = LumBoardStage::GetObjectiveTrackerPosition(model->definition()->objectiveUniqueKey())
                            .value_or(start + Vector3(0, 2, 0));

    const auto sequence = KRTTweenSequencer::Create();
    // The base tween gets neither delay nor action, because the outer sequence carries both.
    // Passing them here as well would apply the delay twice.
    sequence->AddTweener(LumObstacleView::GetDestroyObjectTween(0, {}));
    for (int i = 0; const auto& card : cardSpriteRenderers) {
        // The index is raised after use, so the first card has no delay. With the default step of
        // 0.05 the fourth gets 0.15.
        sequence->AddTweener(GetCardFlight(card->spriteRenderer(), start, end, destroyAnimationStepDelay * i++));
    }
    const auto tween = KRTSequenceTweener::Create(sequence, argDelay);
    tween->onTweenBegan += [card = damageStationaryCardSpriteRenderer] { SetShown(card, false); };
    tween->onTweenCompleted += std::move(argOnComplete);
    return tween;
}

KRTTweenerPtr LumXMarkObstacleView::GetCardFlight(const Ref<SpriteRenderer>& argCard, Vector3 argStart, Vector3 argEnd,
                                                  float argDelay) const {
    // Everything is captured by value because the tweener calls this after the function has
    // returned. With the default easings a card halfway through its time is halfway along its path
    // but still has an alpha of about 0.94, as 0.5 to the fourth power is 0.0625.
    const auto pose = [=, move = destroyAnimationMoveEasing, fade = destroyAnimationColorEasing](float argFactor) {
        argCard->transform().setPosition(Lerp(argStart, argEnd, KRTEasing::EaseValue(move, argFactor)));
        argCard->color.a = Lerp(1, 0, KRTEasing::EaseValue(fade, argFactor));
    };
    const auto flight = KRTGenericTweener::Create(pose, {destroyAnimationMoveDuration, argDelay});
    flight->onTweenBegan += [argCard] {
        SetLayerOf(*argCard, LumBoardStage::foregroundLayer());
        SetShown(argCard, true);
    };
    return flight;
}

}  // namespace Lumara
