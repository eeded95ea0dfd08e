/*
 * Shows a gate's sub-goal and counts it down as pictures of the cleared objects arrive. A matching
 * destroyed object starts a flight from its cell to the counter; on arrival the displayed number
 * drops by one and the counter pulses. The displayed number is separate from the model's and is
 * taken from it at a full sync, so it can lag behind while pictures are in the air. Destruction is
 * put off to let a flight that starts at the same moment land and pulse.
 */
#include "board/objects/LumCastleGateObstacleView.h"

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/view/LumBoardView.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Random.h"
#include "platform/text/Text.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumCastleGateObstacleView);

void LumCastleGateObstacleView::Fields(FieldVisitor& argField) {
    LumObstacleView::Fields(argField);
    argField("objectiveSpriteRenderer", objectiveSpriteRenderer);
    argField("objectiveCountLabel", objectiveCountLabel);
    argField("collectObjectiveSpriteRenderer", collectObjectiveSpriteRenderer);
    argField("collectObjectiveSpriteAlpha", collectObjectiveSpriteAlpha);
    argField("collectObjectiveSpriteScaleFactor", collectObjectiveSpriteScaleFactor);
    argField("collectAnimationStartDelay", collectAnimationStartDelay);
    argField("collectAppearPulseDuration", collectAppearPulseDuration);
    argField("collectAppearPulseEasing", collectAppearPulseEasing);
    argField("collectMoveWaitDuration", collectMoveWaitDuration);
    argField("suspendGridWhileWaitingForMove", suspendGridWhileWaitingForMove);
    argField("collectMoveToCounterDuration", collectMoveToCounterDuration);
    argField("collectMoveToCounterPathCurvatureRange", collectMoveToCounterPathCurvatureRange);
    argField("collectMoveToCounterEasing", collectMoveToCounterEasing);
    argField("collectMoveFadeOutDelay", collectMoveFadeOutDelay);
    argField("collectMoveFadeOutDuration", collectMoveFadeOutDuration);
    argField("collectMoveToCounterFadeEasing", collectMoveToCounterFadeEasing);
    argField("counterPulseDuration", counterPulseDuration);
    argField("counterPulseScaleFactor", counterPulseScaleFactor);
}

void LumCastleGateObstacleView::CancelAllAnimations() {
    LumObstacleView::CancelAllAnimations();
    // Flights go first, then the pulse, and only then is the label read back from the model, so
    // the number shown no longer depends on arrivals that will not come.
    collectTweensTracker.StopAllTweens(false, false, false);
    CancelCurrentCounterAnimation();
    SyncSubObjectiveCount();
    isPerformingDestroyAnimation = false;
}

void LumCastleGateObstacleView::SyncViewWithModel() {
    LumObstacleView::SyncViewWithModel();
    SyncSubObjectiveCount();
    // Arrivals count down from this number, which SyncSubObjectiveCount alone leaves as it is.
    if (model && model->subGoal()) {
        currentDisplayedObjectiveCount = model->subGoal()->remainingClears();
    }
}

void LumCastleGateObstacleView::SyncSubObjectiveCount() {
    // Without a model, a sub-goal or data for the wanted object, picture and label stay as they
    // were.
    if (const LumObjectData* wanted = model && model->subGoal() ? model->subGoal()->GetObjectToClearData() : nullptr) {
        // An object with no sprite of its own for goals is shown with its board sprite.
        objectiveSpriteRenderer->sprite =
            Sprite::Find(wanted->objectiveSprite.empty() ? wanted->sprite : wanted->objectiveSprite);
        ShowCount(model->subGoal()->remainingClears());
    }
}

void LumCastleGateObstacleView::ShowCount(int argCount) {
    objectiveCountLabel->setText(std::to_string(argCount));
}

void LumCastleGateObstacleView::TryDecrementSubObjectiveCountForObjectDestroyed(const LumObjectBase& argDestroyed) {
    // Any destroyed object may be passed in; those that the sub-goal does not want are ignored.
    // The comparison uses the key under which an object counts for goals, not its own definition
    // key.
    if (!model || !model->subGoal() ||
        model->subGoal()->objectToClearDefinitionKey != argDestroyed.definition()->objectiveUniqueKey()) {
        return;
    }
    const KRTTweenerPtr flight = GetCollectObjectiveTweener(argDestroyed, collectAnimationStartDelay);
    // Several pictures can be under way at once, so they go into a tracker instead of the single
    // state tween. CancelAllAnimations stops them through it.
    collectTweensTracker.TrackTweener(flight);
    flight->Start();
    if (suspendGridWhileWaitingForMove) {
        // The cleared cell is held only until the picture flies off, 0.15 + 0.2 + 0.2 = 0.55
        // seconds with the defaults, not until it lands.
        const auto hold = std::make_shared<LumCascadeTimerProcess>(GetTimeUntilFlight());
        hold->SuspendPosition(argDestroyed.position());
        LumGameLogic::instance()->StartCascadeProcess(hold);
    }
}

Ref<SpriteRenderer> LumCastleGateObstacleView::CreateFlyingPicture(Vector3 argPosition) const {
    const Ref<SpriteRenderer> picture = Instantiate(collectObjectiveSpriteRenderer, transform().parent());
    // The picture is the one the counter shows, so the view must have been synced with its
    // sub-goal before.
    picture->sprite = objectiveSpriteRenderer->sprite;
    picture->color = Color::WHITE.WithAlpha(collectObjectiveSpriteAlpha);
    picture->transform().setPosition(argPosition);
    SetLayerOf(*picture, LumBoardStage::foregroundLayer());
    SetShown(picture, false);
    return picture;
}

KRTTweenerPtr LumCastleGateObstacleView::GetCollectObjectiveTweener(const LumObjectBase& argSource, float argDelay) {
    // The cell is turned into a world position at once, so the flight no longer needs the
    // destroyed object.
    const Vector3 start(Vector2(LumBoardView::GetWorldPositionForGridPosition(argSource.position())),
                        LumBoardView::GEM_VIEW_Z_POS);
    const Ref<SpriteRenderer> picture = CreateFlyingPicture(start);
    const Vector3 fullScale(Vector2(collectObjectiveSpriteScaleFactor), 1);
    // Drawn anew for each flight, so pictures that leave from one place can take different paths.
    const float curvature =
        RandomRange(collectMoveToCounterPathCurvatureRange.x, collectMoveToCounterPathCurvatureRange.y);
    const float flightDelay = collectAppearPulseDuration + collectMoveWaitDuration;
    // All delays count from the start of the sequence. With the defaults the picture pops up from
    // 0 to 0.2 seconds, waits, flies from 0.4 to 0.75, and fades and shrinks from 0.6 to 0.7, just
    // before it reaches the counter.
    const KRTTweenTiming fade{collectMoveFadeOutDuration, flightDelay + collectMoveFadeOutDelay,
                              collectMoveToCounterFadeEasing};

    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweeners(
        {KRTScaleTweener::Create(Vector3(0), fullScale, picture->transform(),
                                 {collectAppearPulseDuration, 0, collectAppearPulseEasing}),
         KRTBezierCurvePositionTweener::Create(
             CalculateFlightPathCurve(start, objectiveSpriteRenderer->transform().position(), {curvature}),
             picture->transform(), KRTTweenSpace::World,
             {collectMoveToCounterDuration, flightDelay, collectMoveToCounterEasing}),
         KRTSpriteRendererColorTweener::Create(picture->color, picture->color.WithAlpha(0), picture, fade),
         KRTScaleTweener::Create(fullScale, Vector3(0), picture->transform(), fade)});
    const auto tween = KRTSequenceTweener::Create(sequence, argDelay);
    tween->onTweenBegan += [picture] { SetShown(picture, true); };
    // This touches the gate, so it is bound to the view, while the other handlers hold only the
    // picture.
    tween->onTweenCompleted += Bind(this, [this] {
        LumAudioHooks::instance().castleGateDamageSounds.Play();
        DecrementSubObjectiveCount();
    });
    tween->onTweenCleanup += [destroyPicture = Destroying(picture)](KRTTweenerBase&) { destroyPicture(); };
    return tween;
}

void LumCastleGateObstacleView::DecrementSubObjectiveCount() {
    // The floor of 0 also covers the initial -1 of a view that was never synced.
    ShowCount(currentDisplayedObjectiveCount = std::max(currentDisplayedObjectiveCount - 1, 0));
    // Those that arrive in one frame share a pulse.
    if (!activeCounterTweener || activeCounterTweener->tweenStarted()) {
        // The old pulse is removed before a new one is made, so two never drive the same scale.
        CancelCurrentCounterAnimation();
        activeCounterTweener = GetObjectiveCountUpdatedTween();
        activeCounterTweener->Start();
    }
}

/// It scales the label's parent, since a label in the world has a scale of its own.
KRTTweenerPtr LumCastleGateObstacleView::GetObjectiveCountUpdatedTween() const {
    // Half a sine wave leads from 1 to the peak and back to 1. QuadOut brings the peak forward, to
    // about 0.05 of the default 0.18 seconds.
    const auto pose = [counter = objectiveCountLabel->transform().parent(),
                       peak = counterPulseScaleFactor](float argFactor) {
        counter->setLocalScale(Vector3(Lerp(1, peak, std::sin(PI * argFactor))));
    };
    return KRTGenericTweener::Create(pose, {counterPulseDuration, 0, TweenEasing::QuadOut});
}

void LumCastleGateObstacleView::CancelCurrentCounterAnimation() {
    // The member is emptied before the removal, so it never names a removed pulse. With no pulse
    // nothing happens.
    if (const KRTTweenerPtr pulse = std::exchange(activeCounterTweener, nullptr)) {
        pulse->Remove(true, false);
    }
}

void LumCastleGateObstacleView::PerformDestroyObjectTween(float argDelay, bool argUpdateObjectives,
                                                          Action argOnComplete) {
    if (std::exchange(isPerformingDestroyAnimation, true)) {
        return;
    }
    // With the defaults 0.55 + 0.35 + 0.18 = 1.08 seconds: the time to take off, the flight and
    // the pulse of an object destroyed just now. A new phase in the flight has to be added here
    // too.
    const float wait = GetTimeUntilFlight() + collectMoveToCounterDuration + counterPulseDuration;
    const auto hold = std::make_shared<LumCascadeTimerProcess>(wait);
    // A gate can cover several cells, and all of them are held.
    hold->SuspendPositions(LumLevelState::GetObjectPositions(*model));
    LumObstacleView::PerformDestroyObjectTween(wait + argDelay, argUpdateObjectives, std::move(argOnComplete));
    LumGameLogic::instance()->StartCascadeProcess(hold);
}

}  // namespace Lumara
