/*
 * Flies a special from its cell to a target chosen in the air, then damages that target or sets
 * off the special it carries. Play starts a launch sequence and a cascade process. The sequence
 * ends in TakeOff, and the process's updates drive Step, which acts on the phase: launching,
 * searching, spreading if there is an offset, flying, landing. The target in damageParamsInfo
 * links these stages: the search sets it, the flight follows it, and IsTargeting answers from it.
 * Land finishes the process, whose cleanup takes the flyer off the shared list.
 */
#include "board/effects/LumFlyerSpecialTriggerEffect.h"

#include "board/LumBoardStage.h"
#include "board/view/LumBoardView.h"
#include "engine/LumSpecialCombinations.h"
#include "engine/Vector2IntExtensions.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Random.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumFlyerSpecialTriggerEffect);

namespace {

/// Those in the air, in the order they started.
Static<std::vector<Ref<LumFlyerSpecialTriggerEffect>>> activeFlyers;

// The list includes the flyer that asks. Entries whose effect is gone are skipped.
LumObjectPtr GetFlyerTarget(const LumSpecialPtr& argCarriedSpecial) {
    LumActiveFlyers flyers;
    for (const auto& flyer : *activeFlyers) {
        if (flyer) {
            flyers.push_back(flyer.get());
        }
    }
    return argCarriedSpecial
               ? LumEngineLogicFlyerTargeting::GetFlyerTargetForCarriedSpecial(*argCarriedSpecial, liveLevel(), flyers)
               : LumEngineLogicFlyerTargeting::GetFlyerTarget(liveLevel(), flyers);
}

// Carried specials other than arrows and bombs make no sound here.
void PlayCarrierSound(const LumObjectSpecial& argCarried, const KRTAudioHookSet& argForArrow,
                      const KRTAudioHookSet& argForBomb) {
    if (IsArrow(argCarried.specialType())) {
        PlayWithVibration(argForArrow);
    } else if (argCarried.specialType() == LumSpecialType::Bomb) {
        PlayWithVibration(argForBomb);
    }
}

}  // namespace

void LumFlyerSpecialTriggerEffect::Fields(FieldVisitor& argField) {
    LumSpecialTriggerEffect::Fields(argField);
    argField("glowEffect", glowEffect);
    argField("launchEffect", launchEffect);
    argField("landEffect", landEffect);
    argField("flyEffect", flyEffect);
    argField("flyEffectShadow", flyEffectShadow);
    argField("flyEffectAnimator", flyEffectAnimator);
    argField("flyEffectShadowAnimator", flyEffectShadowAnimator);
    argField("carriedSpecialSpriteRenderer", carriedSpecialSpriteRenderer);
    argField("carriedSpecialShadowSpriteRenderer", carriedSpecialShadowSpriteRenderer);
    argField("carriedSpecialOffset", carriedSpecialOffset);
}

void LumFlyerSpecialTriggerEffect::ResetEffect() {
    SetShown(glowEffect, true);
    for (const Ref<Transform>& part : {launchEffect, flyEffect, landEffect}) {
        SetShown(part, false);
    }
}

bool LumFlyerSpecialTriggerEffect::IsTargeting(const LumObjectBase& argObject) const {
    const LumObjectPtr& target = damageParamsInfo.targetObject;
    if (!target || target->IsDestroyed()) {
        return false;
    }
    // With nothing carried, whatever shares the target's cell counts as targeted, not just the
    // target itself. With a special aboard, it is what the landing would damage around that cell.
    if (!carriedSpecial) {
        return argObject.position() == target->position();
    }
    const auto reached = LumEngineLogicFlyerTargeting::GetObjectivesToBeDamagedByFlyerWithTargetCoords(
        carriedSpecial.get(), liveLevel(), target->position(), false);
    return std::ranges::count(reached.damaged, &argObject, &LumObjectPtr::get) > 0;
}

// Taking off

void LumFlyerSpecialTriggerEffect::Play(Action argOnComplete) {
    const LumAudioHooks& sounds = LumAudioHooks::instance();
    onComplete = std::move(argOnComplete);
    // The flyer joins the list on the next line, so a target left from before would make
    // IsTargeting answer for a flight not yet planned.
    damageParamsInfo.targetObject = nullptr;
    activeFlyers->emplace_back(this);
    ShowCarriedSpecial();
    if (carriedSpecial) {
        PlayCarrierSound(*carriedSpecial, sounds.comboButterflyRocketLaunch, sounds.comboButterflyBombLaunch);
    } else {
        PlayOwnSound(sounds.butterflyTriggers);
    }

    const auto process = std::make_shared<LumCascadeProcess>();
    // The flyer's own cell stays suspended through the launch; DealLaunchBlow releases it.
    process->SuspendPosition(gridPosition);
    process->onUpdate += Bind(this, &LumFlyerSpecialTriggerEffect::Step);
    process->onCleanup += Bind(this, &LumFlyerSpecialTriggerEffect::OnProcessEnded);
    // Stored before the sequence and the process start, because the steps they call reach the
    // process through this member.
    cascadeProcess = process;
    const auto launch = GetLaunchSequence();
    launchSequence = launch;
    launch->StartSequence();
    LumGameLogic::instance()->StartCascadeProcess(process);
}

void LumFlyerSpecialTriggerEffect::ShowCarriedSpecial() {
    for (const Ref<SpriteRenderer>& picture : {carriedSpecialSpriteRenderer, carriedSpecialShadowSpriteRenderer}) {
        SetShown(picture, carriedSpecial != nullptr);
        if (carriedSpecial) {
            picture->sprite = GetObjectSprite(*carriedSpecial->definition());
            // Lowered by the same offset that Fly raises the body by. The z is kept.
            picture->transform().setLocalPosition({0, -carriedSpecialOffset, picture->transform().localPosition().z});
        }
    }
}

// The glow's swelling times the launch: the launch effect appears as it begins, and TakeOff runs
// as it ends.
std::shared_ptr<KRTTweenSequencer> LumFlyerSpecialTriggerEffect::GetLaunchSequence() {
    const auto swell = KRTScaleTweener::Create(glowEffect->localScale(), Vector3(animParams().flyerGlowScale),
                                               glowEffect, {animParams().flyerLaunchDelay});
    swell->onTweenBegan += Bind(this, [this] { SetShown(launchEffect, true); });
    swell->onTweenCompleted += Bind(this, &LumFlyerSpecialTriggerEffect::TakeOff);
    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweener(swell);
    return sequence;
}

void LumFlyerSpecialTriggerEffect::TakeOff() {
    DealLaunchBlow();
    SetShown(glowEffect, false);
    SetShown(flyEffect, true);
    // So that flyers in the air together do not beat their wings in step.
    const float flyCycleOffset = RandomValue();
    // Body and shadow share one offset, so their wings match: 0.25 of a clip of 0.8 seconds starts
    // both at 0.2.
    for (const Ref<Animation>& wings : {flyEffectAnimator, flyEffectShadowAnimator}) {
        wings->time = flyCycleOffset * wings->clip->length();
    }
    phase = Phase::Searching;
}

void LumFlyerSpecialTriggerEffect::DealLaunchBlow() {
    const LumAnimationParameters& params = animParams();
    const auto neighbors = GetOrthogonalNeighborsOf(gridPosition);
    // Only a flyer that is in the air sets off a rainbow.
    damageParamsInfo.sourceObject->SetDetachedFromGrid(false);
    // The neighbours are hit first, and only then is the flyer's own cell released.
    LumGameLogic::instance()->ApplyDamageToObjectsAt({neighbors.begin(), neighbors.end()}, damageParamsInfo);
    cascadeProcess.lock()->UnsuspendPosition(gridPosition);
    LumBoardView::instance()->AddExplosionForce(gridPosition, {}, params.flyerLaunchForce,
                                                params.flyerLaunchForcePropagationMaxDepth);
    LumBoardStage::ShakeScreen(params.flyerSpecialScreenShakeParams);
}

// Flying

void LumFlyerSpecialTriggerEffect::Step(KRTTimeVals argTimeVals) {
    const float deltaTime = argTimeVals.deltaGameTime();
    switch (phase) {
        case Phase::Launching:
            break;
        case Phase::Searching:
            cascadeProcess.lock()->blockMatches = false;
            if (FindTarget(deltaTime)) {
                // The body will have moved by the spread before it flies, so the path is planned
                // from there. The phase is set to Flying first because StartRadialSpread overrides
                // it when there is a spread; the other way round, the spread would be skipped.
                const Vector3 spread = radialSpreadOffset.value_or(Vector3(0));
                PlanFlight(spread, spread);
                phase = Phase::Flying;
                StartRadialSpread();
            }
            break;
        case Phase::Spreading:
            radialSpreadTimer += deltaTime;
            UpdateScale();
            break;
        case Phase::Flying:
            Fly(deltaTime);
            break;
        case Phase::Landing:
            Land();
            break;
    }
}

/// False while it should keep looking. When it gives up it has no target, and heads for its own cell.
bool LumFlyerSpecialTriggerEffect::FindTarget(float argDeltaTime) {
    const LumObjectPtr found = GetFlyerTarget(carriedSpecial);
    // Only time without a result adds up, and finding a target clears it, so a later search gets
    // the full wait again.
    searchTimer = found ? 0 : searchTimer + argDeltaTime;
    if (!found && searchTimer <= MAXIMUM_WAIT_DURATION) {
        return false;
    }
    damageParamsInfo.targetObject = found;
    return true;
}

// A flyer that gave up has no target and so nothing to lose: it keeps to its own cell. An
// indestructible cover over the target counts as a loss, even if the target still exists.
bool LumFlyerSpecialTriggerEffect::IsTargetLost() const {
    const LumObjectPtr& target = damageParamsInfo.targetObject;
    const LumObjectPtr cover = liveLevel().GetObjectAt(targetCell(), LumLevelLayer::Cover);
    return target && (target->IsDestroyed() || (cover && !cover->definition()->destructible()));
}

Vector2Int LumFlyerSpecialTriggerEffect::targetCell() const {
    return damageParamsInfo.targetObject ? damageParamsInfo.targetObject->position() : gridPosition;
}

/// The path starts from the body; the time is that of a flight from the launch.
void LumFlyerSpecialTriggerEffect::PlanFlight(Vector3 argStartOffset, Vector3 argLaunchOffset) {
    const LumAnimationParameters& params = animParams();
    const Vector3 end = LumBoardView::GetWorldPositionForGridPosition(targetCell());
    const Vector3 launch = LumBoardView::GetWorldPositionForGridPosition(gridPosition) + argLaunchOffset;
    path = CalculateFlightPathCurve(flyEffect->position() + argStartOffset, end, {params.flyerMoveCurvatureFactor});
    // At a speed of 4 and a minimum of 0.5, a distance of 6 takes 1.5 seconds and a distance of 1
    // takes 0.5 instead of 0.25. The minimum must be above zero: a flyer bound for its own cell
    // may have no distance to cover, and Fly divides by this duration.
    flightDuration = std::max(params.flyerMinimumFlightDuration, glm::distance(launch, end) / params.flyerMoveSpeed);
    flightTimer = 0;
}

void LumFlyerSpecialTriggerEffect::StartRadialSpread() {
    if (!radialSpreadOffset) {
        return;
    }
    phase = Phase::Spreading;
    const auto spread = [this, start = flyEffect->position()](float argFactor) {
        flyEffect->setPosition(Lerp(start, start + *radialSpreadOffset, argFactor));
        // The shadow ends the spread at the launch offset, which is where Fly takes it up.
        PlaceShadow(argFactor * animParams().flyerShadowLaunchOffset);
    };
    KRTGenericTweener::Create(Callback<void(float)>(Bind(this, spread)),
                              {animParams().flyerRadialSpreadDuration, 0, animParams().flyerRadialSpreadEasing,
                               Bind(this, [this] { phase = Phase::Flying; })})
        ->Start();
}

void LumFlyerSpecialTriggerEffect::Fly(float argDeltaTime) {
    const LumAnimationParameters& params = animParams();
    // The body flies this far above the path. A new path in mid-flight therefore starts that much
    // below the body, so that it does not jump: a body at y 5 with an offset of 0.4 gets a path
    // from 4.6.
    const Vector3 carryOffset(0, carriedSpecial ? carriedSpecialOffset : 0, 0);
    if (IsTargetLost()) {
        // With no new target yet, the body hovers where it is and the flight timer stands still.
        if (!FindTarget(argDeltaTime)) {
            return;
        }
        PlanFlight(-carryOffset, Vector3(0));
    } else if (damageParamsInfo.targetObject && damageParamsInfo.targetObject->isFalling()) {
        // The cascade loop untangles stuck falls only while no process runs, and this one would circle for ever.
        LumBoardView::instance()->ResolveAnyDeadlockFalls();
        // This also sets the timer back to 0, so the flight starts afresh from the body on each
        // update while the target falls.
        PlanFlight(-carryOffset, Vector3(0));
    }
    flightTimer += argDeltaTime;

    const AnimationCurve& easing =
        radialSpreadOffset ? params.flyerRadialSpreadMoveEasingCurve : params.flyerMoveEasingCurve;
    const float progress = easing.Evaluate(flightTimer / flightDuration);
    flyEffect->setPosition(path.GetPointAlongCurve(progress) + carryOffset);
    // The shadow goes from the launch offset through the maximum to 0. The switch at 0.5 does not
    // show, because the sine is 1 there and both halves give the maximum.
    PlaceShadow(Lerp(progress < 0.5f ? params.flyerShadowLaunchOffset : 0, params.flyerShadowMaxOffset,
                     std::sin(progress * PI)));
    UpdateScale();
    if (flightTimer >= flightDuration) {
        phase = Phase::Landing;
    }
}

void LumFlyerSpecialTriggerEffect::PlaceShadow(float argDistance) {
    flyEffectShadow->setLocalPosition({0, -argDistance, flyEffectShadow->localPosition().z});
}

/// The body grows as it rises; its shadow stays the size it is.
void LumFlyerSpecialTriggerEffect::UpdateScale() {
    const LumAnimationParameters& params = animParams();
    const float total = flightDuration + (radialSpreadOffset ? params.flyerRadialSpreadDuration : 0);
    const AnimationCurve& curve = radialSpreadOffset ? params.flyerRadialSpreadScaleCurve : params.flyerScaleCurve;
    // One curve spans the spread and the flight. With 0.5 seconds of spread and 1.5 of flight, it
    // is read at 0.125 halfway through the spread and at 0.5 after half a second of flight.
    const float scale = curve.Evaluate((radialSpreadTimer + flightTimer) / total);
    flyEffect->setLocalScale(Vector3(scale));
    // The inverse cancels the body's scale, 0.8 against 1.25, so the curve must stay above 0.
    flyEffectShadow->setLocalScale(Vector3(1 / scale));
}

// Landing

void LumFlyerSpecialTriggerEffect::Land() {
    // Read before any damage is dealt, which could change the target.
    const Vector2Int cell = targetCell();
    SetShown(flyEffect, false);
    landEffect->setPosition(LumBoardView::GetWorldPositionForGridPosition(cell));
    SetShown(landEffect, true);
    // The caller hears only after the landing effect, while the cascade process is finished at
    // once below.
    KRTGenericTweener::CreateDelay(LAND_EFFECT_DURATION, onComplete)->Start();

    damageParamsInfo.StartNewDamageContext();
    damageParamsInfo.position = cell;
    damageParamsInfo.sourceObject->SetDetachedFromGrid(true);
    if (carriedSpecial) {
        DropCarriedSpecial();
    } else {
        LumGameLogic::instance()->ApplyDamageToObjectAt(damageParamsInfo);
        PlayWithVibration(LumAudioHooks::instance().butterflyLand);
        LumBoardView::instance()->AddExplosionForce(cell, {}, animParams().flyerLandForce,
                                                    animParams().flyerLandForcePropagationMaxDepth);
    }
    cascadeProcess.lock()->FinishProcess();
}

void LumFlyerSpecialTriggerEffect::DropCarriedSpecial() {
    const LumAudioHooks& sounds = LumAudioHooks::instance();
    PlayCarrierSound(*carriedSpecial, sounds.comboButterflyRocketLand, sounds.comboButterflyBombLand);
    // A rainbow is hit while the flyer is still the source; after that the carried special takes
    // over as the source for its own effect.
    if (const LumObjectPtr& target = damageParamsInfo.targetObject;
        target && target->IsSpecialOfType(LumSpecialType::Rainbow)) {
        LumGameLogic::instance()->ApplyDamageToObjectAt(damageParamsInfo);
    }
    damageParamsInfo.sourceObject = carriedSpecial;
    const auto effect = LumBoardView::GetTriggerEffectForSpecial(carriedSpecial);
    effect->transform().setPosition(landEffect->position());
    // The landing sound for the carried special has already been played above.
    effect->shouldPlaySounds = false;
    effect->PlayEffect(damageParamsInfo, damageParamsInfo.position, Destroying(effect), true);
}

void LumFlyerSpecialTriggerEffect::OnProcessEnded() {
    // Runs after a normal finish and after a cancel, so the list is cleared in both cases.
    std::erase(*activeFlyers, Ref(this));
    // Land does not run after a cancel, so the caller is told here instead, and a launch still
    // under way is stopped.
    if (cascadeProcess.lock()->isCancelled() && !isDestroyed()) {
        if (const auto launch = launchSequence.lock()) {
            launch->CancelSequence();
        }
        SetShown(flyEffect, false);
        onComplete();
    }
}

}  // namespace Lumara
