/*
 * Flies a spark to a gem and swaps that gem for a new object, driven by a cascade process whose
 * updates call Step. The phases run from Waiting through Flying and Landing to Opening, and while
 * flying the target is checked again at each step. All spawners under way share one list, through
 * which they avoid each other's gems. However the process ends, OnProcessEnded does the clean-up.
 */
#include "board/effects/LumObjectSpawnerEffect.h"

#include "board/LumBoardSupport.h"
#include "board/objects/LumObjectViewBase.h"
#include "board/view/LumBoardView.h"
#include "game/logic/LumGameLogic.h"
#include "ui/tween/KRTEngineAnimationTweener.h"

namespace Lumara {

REGISTER_COMPONENT(LumObjectSpawnerEffect);

namespace {

// PlayEffect adds an entry and OnProcessEnded removes it; an entry left behind would keep its gem
// claimed.
Static<std::vector<Ref<LumObjectSpawnerEffect>>> activeSpawners;

}  // namespace

void LumObjectSpawnerEffect::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("trailEffect", trailEffect);
    argField("objectAnimationController", objectAnimationController);
    argField("openObjectAnimationClip", openObjectAnimationClip);
    argField("objectSprite", objectSprite);
    argField("glowSprite", glowSprite);
}

void LumObjectSpawnerEffect::PlayEffect(Vector2Int argStartGridPosition, LumObjectPtr argObjectToReplace,
                                        LumObjectPtr argSpawnedObject, Action argOnComplete, float argDelay) {
    // Must be set before the call below, which reads it when it sets up the process.
    waitingSuspendedPos = argStartGridPosition;
    PlayEffect(LumBoardView::GetWorldPositionForGridPosition(argStartGridPosition), std::move(argObjectToReplace),
               std::move(argSpawnedObject), std::move(argOnComplete), argDelay);
}

void LumObjectSpawnerEffect::PlayEffect(Vector3 argStartWorldPosition, LumObjectPtr argObjectToReplace,
                                        LumObjectPtr argSpawnedObject, Action argOnComplete, float argDelay) {
    activeSpawners->emplace_back(this);
    transform().setPosition({Vector2(argStartWorldPosition), 0});
    objectToReplace = std::move(argObjectToReplace);
    spawnedObject = std::move(argSpawnedObject);
    onComplete = std::move(argOnComplete);
    delayLeft = argDelay;
    trailEffect->SetActive(false);
    SetShown(objectAnimationController, false);
    // Without a target no path exists yet; the first step of Fly then looks for a gem and plans
    // the flight.
    if (objectToReplace) {
        PlanFlight();
    }

    const auto process = std::make_shared<LumCascadeProcess>();
    if (waitingSuspendedPos) {
        process->SuspendPosition(*waitingSuspendedPos);
    }
    process->onUpdate += Bind(this, &LumObjectSpawnerEffect::Step);
    process->onCleanup += Bind(this, &LumObjectSpawnerEffect::OnProcessEnded);
    cascadeProcess = process;
    LumGameLogic::instance()->StartCascadeProcess(process);
}

LumInstanceIDSet LumObjectSpawnerEffect::GetObjectsTargetedByOtherActiveSpawners() const {
    LumInstanceIDSet targets;
    for (const auto& other : *activeSpawners) {
        if (other && other != this && other->objectToReplace) {
            targets.insert(other->objectToReplace->instanceID());
        }
    }
    return targets;
}

bool LumObjectSpawnerEffect::NeedsNewTarget() const {
    // The null and destroyed checks come first because the later ones read the object. If two
    // spawners hold the same gem, the first to step sees the clash and picks again, after which
    // the other can keep it. The last check catches a gem that now rests in another cell than the
    // one the path leads to.
    return !objectToReplace || objectToReplace->IsDestroyed() || objectToReplace->isFalling() ||
           liveLevel().IsPositionSuspended(objectToReplace->position()) ||
           GetObjectsTargetedByOtherActiveSpawners().contains(objectToReplace->instanceID()) ||
           LumBoardView::GetWorldPositionForGridPosition(objectToReplace->position()) != path.GetEndPoint();
}

void LumObjectSpawnerEffect::PlanFlight() {
    const LumAnimationParameters& params = animParams();
    // Starts from where the spark is now, so a change of target in mid-flight causes no jump.
    const Vector3 start = trailEffect->transform().position();
    const Vector3 end = LumBoardView::GetWorldPositionForGridPosition(objectToReplace->position());
    path = CalculateFlightPathCurve(start, end, {params.spawnerTrailMoveCurvatureFactor});
    // At a speed of 10 and a minimum of 0.5, a distance of 8 takes 0.8, while a distance of 3
    // would take 0.3 and is raised to 0.5.
    flightDuration =
        std::max(params.spawnerTrailMinimumFlightDuration, glm::distance(start, end) / params.spawnerTrailMoveSpeed);
    flightTimer = 0;
}

void LumObjectSpawnerEffect::Step(KRTTimeVals argTimeVals) {
    switch (phase) {
        case Phase::Waiting:
            delayLeft -= argTimeVals.deltaGameTime();
            if (delayLeft < 0) {
                trailEffect->SetActive(true);
                // The start cell has to be released before the cascade below is started, or it
                // would still be held when the board looks for what can fall.
                cascadeProcess.lock()->ClearAllSuspendedPositions();
                LumGameLogic::instance()->PerformFallingCascade();
                phase = Phase::Flying;
            }
            break;
        case Phase::Flying:
            Fly(argTimeVals.deltaGameTime());
            break;
        case Phase::Landing:
            Land();
            break;
        case Phase::Opening:
            break;
    }
}

void LumObjectSpawnerEffect::Fly(float argDeltaTime) {
    if (NeedsNewTarget()) {
        objectToReplace =
            LumEngineLogicApplyDamage::GetRandomReplaceableGem(liveLevel(), GetObjectsTargetedByOtherActiveSpawners());
        // With no gem to be had the spark hovers where it is and tries again at the next step.
        // When the wait runs out, Finish is called without the new object having been placed.
        if (!objectToReplace) {
            if ((searchTimer += argDeltaTime) > MAXIMUM_WAIT_DURATION) {
                Finish();
            }
            return;
        }
        PlanFlight();
    }
    flightTimer += argDeltaTime;
    trailEffect->transform().setPosition(
        path[animParams().spawnerTrailMoveEasingCurve.Evaluate(flightTimer / flightDuration)]);
    if (flightTimer >= flightDuration) {
        // Holds the target cell, since Land runs only at the next step and no longer checks
        // whether the gem has moved.
        cascadeProcess.lock()->SuspendPosition(objectToReplace->position());
        phase = Phase::Landing;
    }
}

void LumObjectSpawnerEffect::Land() {
    // Set before the swap, because OnProcessEnded takes Opening to mean that the object is already
    // placed and must not be placed again.
    phase = Phase::Opening;
    objectSprite->sprite = GetObjectSprite(*spawnedObject->definition());
    glowSprite->sprite = GetObjectGlowSprite(*spawnedObject->definition());
    objectAnimationController->transform().setPosition(path.GetEndPoint());
    trailEffect->SetActive(false);
    SetShown(objectAnimationController, true);

    // Score and prompts count the gem only if it is still on the board, and this must be asked
    // before ReplaceTarget removes it.
    if (!objectToReplace->IsDestroyed() && liveLevel().ContainsObject(*objectToReplace)) {
        LumGameLogic::instance()->UpdateScoreForObjectDestroyed(*objectToReplace, LumObjectDamageType::Special);
        LumGameLogic::instance()->UpdateFTUEPromptsForObjectDestroyed(*objectToReplace);
    }
    spawnedView = ReplaceTarget();
    // The opening animation shows copies of the object's sprites in the same place, so the real
    // view stays hidden until OnProcessEnded.
    SetShown(spawnedView, false);
    if (shouldPlaySpawningSound) {
        PlayWithVibration(LumAudioHooks::instance().createSpecial);
    }
    const auto opening = KRTEngineAnimationTweener::Create(objectAnimationController, openObjectAnimationClip,
                                                           {.onComplete = Bind(this, &LumObjectSpawnerEffect::Finish)});
    spawnAppearTween = opening;
    opening->Start();
    onEffectLanded();
}

Ref<LumObjectViewBase> LumObjectSpawnerEffect::ReplaceTarget() {
    const auto gameLogic = LumGameLogic::instance();
    if (liveLevel().ContainsObject(*objectToReplace)) {
        gameLogic->RemoveLumObject(objectToReplace, true);
    }
    // Uses the old gem's last position, even if that gem has already left the board.
    spawnedObject->SetPosition(objectToReplace->position());
    return gameLogic->AddLumObject(spawnedObject);
}

void LumObjectSpawnerEffect::Finish() {
    // Held locally because the member is only a weak reference and the process is still needed
    // after the callback.
    const auto process = cascadeProcess.lock();
    onComplete();
    process->ClearAllSuspendedPositions();
    process->FinishProcess();
}

void LumObjectSpawnerEffect::OnProcessEnded() {
    std::erase(*activeSpawners, Ref(this));
    Destroying(this)();
    if (const auto opening = spawnAppearTween.lock()) {
        opening->Remove(false, false);
    }
    // The view may meanwhile stand for another object, in which case its visibility is not ours to
    // change.
    if (spawnedView && spawnedView->GetLumObjectModel() == spawnedObject) {
        SetShown(spawnedView, true);
    }
    // A cancelled spark that has not landed places its object at once, without score or animation.
    // Without a target there is no cell to put it in.
    if (finishOnCancel && cascadeProcess.lock()->isCancelled() && phase != Phase::Opening && objectToReplace) {
        ReplaceTarget();
    }
}

}  // namespace Lumara
