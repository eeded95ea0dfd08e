/*
 * Each hit clones the card sprite and sends the clone through a rise, a bob and a flight, all in
 * one sequence tween. When that sequence completes, the game logic counts the card for the goal.
 * Destroying the pack delays its own tween and suspends its cell through a cascade timer. One
 * flag, set at the first destruction and cleared by CancelAllAnimations, makes later hits and
 * destructions do nothing.
 */
#include "board/objects/LumCardPackObstacleView.h"

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/cascade/LumCascadeProcess.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Random.h"
#include "platform/scene/FrameTime.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumCardPackObstacleView);

namespace {

// A smaller depth is nearer the front, so a negative offset puts the card before the pack.
constexpr float CARD_DEPTH_OFFSET = -0.2f;
// At the default flight time of 0.35 seconds this lets the card turn about 21 degrees, so it eases
// towards its pose rather than snapping to it.
constexpr float MAX_TURN_DEGREES_PER_SECOND = 60;
/// How far back along the path its bend is measured.
constexpr float BEND_SAMPLE = 0.05f;

/// The card leans sideways out of its curve at first, and stands upright when it arrives.
void TurnAlong(Transform& argCard, const KRTBezierCurve& argPath, float argProgress, float argSide) {
    const Vector2 heading = Normalized(Vector2(argPath.GetTangentAlongCurve(argProgress)));
    // The cross product of the earlier tangent and the present one tells the side of the bend.
    // From (0, 1) to (0.6, 0.8) it is -0.6, a bend to the right, so outwards becomes (-0.8, 0.6),
    // on the left.
    const Vector2 before = argPath.GetTangentAlongCurve(std::max(argProgress - BEND_SAMPLE, 0.f));
    const bool bendsLeft = before.x * heading.y - before.y * heading.x > 0;
    const Vector2 outwards = Vector2(heading.y, -heading.x) * (bendsLeft ? 1.f : -1.f);
    // With argSide 1 the card's top first points into the bend, with -1 out of it. The lean fades
    // as progress nears 1.
    const Vector2 up = Lerp(-outwards * argSide, Vector2(0, 1), argProgress);

    const float angle = argCard.eulerAngles().z;
    // The shorter way round: from 350 to 10 degrees the sum is -160, which Repeat makes 200, so
    // the turn is 20 and not -340.
    const float turn = Repeat(std::atan2(-up.x, up.y) * RAD_TO_DEG - angle + 180, 360) - 180;
    argCard.setEulerAngles(
        {0, 0, MoveTowards(angle, angle + turn, MAX_TURN_DEGREES_PER_SECOND * FrameTime::current().deltaTime)});
}

}  // namespace

void LumCardPackObstacleView::Fields(FieldVisitor& argField) {
    LumObstacleView::Fields(argField);
    argField("damageCardSpriteRenderer", damageCardSpriteRenderer);
    argField("packSpriteRenderer", packSpriteRenderer);
    argField("packCoverSpriteRenderer", packCoverSpriteRenderer);
    argField("damagePresentMoveDistance", damagePresentMoveDistance);
    argField("damagePresentMoveDuration", damagePresentMoveDuration);
    argField("damagePresentGrowScaleFactor", damagePresentGrowScaleFactor);
    argField("damagePresentMoveEasing", damagePresentMoveEasing);
    argField("damagePresentScaleEasing", damagePresentScaleEasing);
    argField("damageMoveWaitDuration", damageMoveWaitDuration);
    argField("damageMoveWaitBobMaxAmplitude", damageMoveWaitBobMaxAmplitude);
    argField("damageMoveToHUDDuration", damageMoveToHUDDuration);
    argField("damageMoveToHUDEasing", damageMoveToHUDEasing);
    argField("damageColorEasing", damageColorEasing);
}

void LumCardPackObstacleView::CancelAllAnimations() {
    LumObstacleView::CancelAllAnimations();
    // Views are pooled and ReturnToPool comes through here, so the next pack on this view can be
    // hit and destroyed again.
    isPerformingDestroyAnimation = false;
}

void LumCardPackObstacleView::SyncViewWithModel() {
    LumObstacleView::SyncViewWithModel();
    // The base class has to run first, as it may just have changed the main sprite's order that
    // the parts copy.
    for (const auto& part : {packSpriteRenderer, damageCardSpriteRenderer, packCoverSpriteRenderer}) {
        part->sortingOrder = mainSpriteRenderer->sortingOrder;
    }
}

void LumCardPackObstacleView::PerformDamageObjectTween(float argDelay, Action argOnComplete) {
    if (!isPerformingDestroyAnimation) {
        LumObstacleView::PerformDamageObjectTween(argDelay, std::move(argOnComplete));
        // The card's tween is not kept as the state tween, so the next hit does not cut it short
        // and several cards can be in the air together.
        GetCollectCardTweener(argDelay)->Start();
    }
}

/// The cards count for the goal, not the pack. It waits for the last of them.
void LumCardPackObstacleView::PerformDestroyObjectTween(float argDelay, bool, Action argOnComplete) {
    // The flag is tested and set in one step: the first call finds false and goes on, a later one
    // finds true and leaves.
    if (std::exchange(isPerformingDestroyAnimation, true)) {
        return;
    }
    const float wait = 2 * damagePresentMoveDuration + damageMoveToHUDDuration + argDelay;
    const auto hold = std::make_shared<LumCascadeTimerProcess>(wait);
    hold->SuspendPosition(model->position());
    // This takes the place of the base class's version, which would also count the pack itself
    // when asked to update objectives.
    StartStateTween(GetDestroyObjectTween(wait, std::move(argOnComplete)));
    LumGameLogic::instance()->StartCascadeProcess(hold);
}

KRTTweenerPtr LumCardPackObstacleView::GetCollectCardTweener(float argDelay) const {
    // The clone hangs from the pack's parent, so scaling or hiding the pack does not affect it. It
    // stays hidden until the rise begins, after argDelay.
    const Ref<SpriteRenderer> card = Instantiate(damageCardSpriteRenderer, transform().parent(), true);
    SetShown(card, false);
    const Vector3 top(Vector2(card->transform().position()) + Vector2(0, damagePresentMoveDistance),
                      mainSpriteRenderer->transform().position().z + CARD_DEPTH_OFFSET);

    const auto sequence = KRTTweenSequencer::Create();
    // The three are added together and kept apart by their own delays. With the defaults the rise
    // starts at 0, the bob at 0.15 and the flight at 0.35 seconds; change one duration and the
    // later delays follow.
    sequence->AddTweeners({GetRiseTween(card, top), GetBobTween(card, top), GetFlightTween(card, top)});
    const auto tween = KRTSequenceTweener::Create(sequence, argDelay);
    // The handler holds the model rather than the view, so the right pack is counted even if the
    // view has another model by then.
    tween->onTweenCompleted += [card, pack = model] {
        SetShown(card, false);
        LumGameLogic::instance()->DecrementObjectiveCountForObjectDestroyed(*pack);
    };
    // Every hit makes a clone of its own, so without this they would pile up under the board.
    tween->onTweenCleanup += [destroyCard = Destroying(card)](KRTTweenerBase&) { destroyCard(); };
    return tween;
}

KRTTweenerPtr LumCardPackObstacleView::GetRiseTween(const Ref<SpriteRenderer>& argCard, Vector3 argTop) const {
    // Start and scale are taken once, before anything moves the card, so each frame is posed from
    // the same base. The easings are read from the view at each step, hence the Bind; the bob and
    // the flight copy what they need.
    const auto pose = [=, this, start = argCard->transform().position(),
                       scale = argCard->transform().localScale()](float argFactor) {
        argCard->transform().setPosition(Lerp(start, argTop, KRTEasing::EaseValue(damagePresentMoveEasing, argFactor)));
        argCard->transform().setLocalScale(
            scale * Lerp(1, damagePresentGrowScaleFactor, KRTEasing::EaseValue(damagePresentScaleEasing, argFactor)));
    };
    const auto rise = KRTGenericTweener::Create(Callback<void(float)>(Bind(this, pose)), {damagePresentMoveDuration});
    rise->onTweenBegan += [argCard] { SetShown(argCard, true); };
    rise->onTweenCompleted += [argCard] { SetLayerOf(*argCard, LumBoardStage::foregroundLayer()); };
    return rise;
}

/// One wave that dies down.
KRTTweenerPtr LumCardPackObstacleView::GetBobTween(const Ref<SpriteRenderer>& argCard, Vector3 argTop) const {
    // With an amplitude of 0.2 the card is 0.15 above the top at a quarter of the time and 0.05
    // below it at three quarters. It begins and ends exactly at the top, where the flight takes
    // over.
    const auto pose = [=, amplitude = damageMoveWaitBobMaxAmplitude](float argFactor) {
        argCard->transform().setPosition(argTop +
                                         Vector3(0, std::sin(2 * PI * argFactor) * Lerp(amplitude, 0, argFactor), 0));
    };
    return KRTGenericTweener::Create(pose, {damageMoveWaitDuration, damagePresentMoveDuration});
}

KRTTweenerPtr LumCardPackObstacleView::GetFlightTween(const Ref<SpriteRenderer>& argCard, Vector3 argTop) const {
    // If the goal has no tracker position, the flight ends where it began and the card just fades.
    const Vector3 target =
        LumBoardStage::GetObjectiveTrackerPosition(model->definition()->objectiveUniqueKey()).value_or(argTop);
    // A draw of 0 gives -1 and a draw of 1 gives 1. It is drawn once per flight, so the lean
    // cannot flip on the way.
    const float side = RandomRange(0, 2) * 2 - 1;
    const auto path =
        CalculateFlightPathCurve(argTop, target, {.curvature = RandomRange(0.5f, 1.f), .controlPosition = 0.25f});
    // The fade runs on time, not on the distance covered: with QuarticIn the card is still about
    // 94% opaque at half time.
    const auto pose = [=, move = damageMoveToHUDEasing, fade = damageColorEasing](float argFactor) {
        const float progress = KRTEasing::EaseValue(move, argFactor);
        argCard->transform().setPosition(path[progress]);
        argCard->color.a = Lerp(1, 0, KRTEasing::EaseValue(fade, argFactor));
        TurnAlong(argCard->transform(), path, progress, side);
    };
    const auto flight =
        KRTGenericTweener::Create(pose, {damageMoveToHUDDuration, damagePresentMoveDuration + damageMoveWaitDuration});
    flight->onTweenBegan += [] { LumAudioHooks::instance().cardPackCardMoveSounds.Play(); };
    return flight;
}

}  // namespace Lumara
