/*
 * Runs the rainbow trigger as two cascade processes in a row, and the double rainbow as one. Play
 * first starts a waiting process that polls IsReadyAfter; once that agrees, DoRainbowDamageEffect
 * starts a second one with the clip, the trails and a delayed strike. The wait leaves the chosen
 * colour, the targets and the neighbour cells in members that the strike reads later. Landing
 * trails add shaking gems or spawned specials, and the strike goes by the latter to choose between
 * damaging the cells and setting the specials off.
 */
#include "board/effects/LumRainbowSpecialTriggerEffect.h"

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/objects/BasicGemView.h"
#include "board/view/LumBoardView.h"
#include "core/collections/ListExtensions.h"
#include "engine/Vector2IntExtensions.h"
#include "engine/logic/LumEngineLogic.h"
#include "game/logic/LumGameLogic.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumRainbowSpecialTriggerEffect);
REGISTER_COMPONENT(LumDoubleRainbowSpecialTriggerEffect);

namespace {

// Callers pass the effect's own cell, and must add their callbacks, further cells or tweener
// before they hand the process to StartCascadeProcess.
template <typename Process>
std::shared_ptr<Process> CreateInputBlockingProcess(Vector2Int argCell) {
    auto process = std::make_shared<Process>();
    process->blockInput = true;
    process->SuspendPosition(argCell);
    return process;
}

// Decides how a target is struck. One that holds colours is hit once per matching slot and adds no
// neighbour cells; any other is hit as a match and damages the cells around it.
bool HoldsColors(const LumObjectBase& argObject) {
    return argObject.GetCurrentHPTier().containsColors();
}

Vector3 GetMiddleOf(const LumObjectBase& argObject) {
    // An object of 2 by 2 at (3, 4) has its last cell at (4, 5), and the result lies halfway
    // between the two. For a single cell both ends are the same.
    const Vector2Int lastCell = argObject.position() + Vector2Int(argObject.width(), argObject.height()) - 1;
    return (LumBoardView::GetWorldPositionForGridPosition(argObject.position()) +
            LumBoardView::GetWorldPositionForGridPosition(lastCell)) /
           2.f;
}

}  // namespace

void LumRainbowSpecialTriggerEffect::Fields(FieldVisitor& argField) {
    LumSpecialTriggerEffect::Fields(argField);
    argField("triggerAnimClip", triggerAnimClip);
    argField("trailEffectPrefab", trailEffectPrefab);
    argField("trailSpawnStartDelay", trailSpawnStartDelay);
    argField("trailSpawnWindowDuration", trailSpawnWindowDuration);
    argField("trailMoveDuration", trailMoveDuration);
    argField("trailMoveEaseType", trailMoveEaseType);
    argField("randomizeTargetOrder", randomizeTargetOrder);
    argField("damageDelay", damageDelay);
    argField("maximumWaitDuration", maximumWaitDuration);
}

void LumRainbowSpecialTriggerEffect::Play(Action argOnComplete) {
    const LumAudioHooks& sounds = LumAudioHooks::instance();
    if (!isBooster) {
        PlayOwnSound(spawnableSpecials.empty() ? sounds.rainbowTrigger : sounds.rainbowAnyComboTrigger);
    }
    const auto wait = CreateInputBlockingProcess<LumCascadeProcess>(gridPosition);
    // The count of seconds lives in the lambda, hence mutable, and adds up game time across
    // updates.
    wait->onUpdate += Bind(this, [=, this, waited = 0.f](KRTTimeVals argTimeVals) mutable {
        if (IsReadyAfter(waited += argTimeVals.deltaGameTime())) {
            // The wait is finished before the second process begins, and the completion action
            // passes on to that one.
            wait->FinishProcess();
            DoRainbowDamageEffect(argOnComplete);
        }
    });
    wait->onCleanup += Bind(this, [=, this] {
        // After a cancelled wait the second process never starts, so the completion has to be
        // reported here or the caller would not hear of it. A normal finish must not report, as
        // the damage stage does so later.
        if (wait->isCancelled() && !isDestroyed()) {
            sceneObject().SetActive(false);
            argOnComplete();
        }
    });
    LumGameLogic::instance()->StartCascadeProcess(wait);
}

// More than a test: once no gem is falling, each call picks the colour and the targets afresh, so
// the members hold the state of the board at the moment the wait ends.
bool LumRainbowSpecialTriggerEffect::IsReadyAfter(float argSecondsWaited) {
    const auto isFallingGem = [](const LumObjectPtr& argObject) {
        return argObject->IsGem() && argObject->isFalling();
    };
    if (argSecondsWaited <= trailSpawnStartDelay) {
        return false;
    }
    if (std::ranges::any_of(liveLevel().levelObjects(), isFallingGem)) {
        // The cascade loop untangles stuck falls only while no process runs, and this one would wait for ever.
        LumBoardView::instance()->ResolveAnyDeadlockFalls();
        return false;
    }
    UpdateColorTargets();
    // Without targets the polling goes on until the maximum wait has passed, and the effect then
    // proceeds with an empty list. Falling gems return earlier, so the limit does not cut a fall
    // short.
    return !colorTargets.empty() || argSecondsWaited > maximumWaitDuration;
}

// Picks in order of priority: the colour swapped with the special, then that of a gem given as the
// target, then one chosen from the state of the level. A swap with colour 2 gives 2 whatever the
// target is. The -1 stands for no swap, and 0 is a valid colour.
int LumRainbowSpecialTriggerEffect::ChooseColor() const {
    const LumObjectPtr& source = damageParamsInfo.sourceObject;
    const LumObjectPtr& target = damageParamsInfo.targetObject;
    const int swapped =
        source && source->IsSpecial() ? liveLevel().GetColorIndexSwappedWithTriggeredSpecial(*source) : -1;
    if (swapped >= 0) {
        return swapped;
    }
    return target && target->IsGem() ? target->definition()->colorIndex
                                     : LumEngineLogicApplyDamage::GetRainbowTargetColorIndexForLevelState(liveLevel());
}

void LumRainbowSpecialTriggerEffect::UpdateColorTargets() {
    colorIndexToTarget = ChooseColor();
    colorTargets =
        LumEngineLogicApplyDamage::GetTargetsForRainbow(liveLevel(), colorIndexToTarget, !spawnableSpecials.empty());
    // Cells that a running process holds are left out. DoRainbowDamageEffect suspends the cells of
    // its own targets, so two rainbows do not share one.
    std::erase_if(colorTargets,
                  [](const LumObjectPtr& argTarget) { return liveLevel().IsPositionSuspended(argTarget->position()); });

    // The list is built anew on each poll; without the clear it would grow with every update of
    // the wait.
    neighborDamagePositions.clear();
    const auto addNeighborsOf = [this](Vector2Int argCell) {
        std::ranges::copy(GetOrthogonalNeighborsOf(argCell), std::back_inserter(neighborDamagePositions));
    };
    // The effect's own neighbours are added even when there is no target, so a wait that runs out
    // still damages them. A cell beside two targets is listed twice, as nothing here removes
    // duplicates.
    addNeighborsOf(gridPosition);
    for (const LumObjectPtr& target : colorTargets) {
        if (!HoldsColors(*target)) {
            addNeighborsOf(target->position());
        }
    }
}

void LumRainbowSpecialTriggerEffect::DoRainbowDamageEffect(Action argOnComplete) {
    const auto process = CreateInputBlockingProcess<LumCascadeTweenProcess>(gridPosition);
    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweener(KRTEngineAnimationTweener::Create(animationController, triggerAnimClip));
    if (randomizeTargetOrder) {
        ListExtensions::Shuffle(colorTargets);
    }
    // Trail starts are spread evenly over the window. With the default times and six targets the
    // step is 0.6 / 6 = 0.1, so they start at 0.2, 0.3 and so on to 0.7, and the last lands at
    // 0.9, ahead of the strike at 1.25. With no targets the loop, and its division, is skipped.
    float delay = trailSpawnStartDelay;
    for (const LumObjectPtr& target : colorTargets) {
        process->SuspendPosition(target->position());
        sequence->AddTweener(GetTrailTween(target, delay));
        delay += trailSpawnWindowDuration / colorTargets.size();
    }
    // A combination that found no targets has spawned nothing, so it too goes to DamageTargets,
    // which then hits just the effect's own neighbours.
    const auto strike = [this, process] {
        spawnedSpecials.empty() ? DamageTargets() : SetOffSpawnedSpecials();
        process->FinishProcess();
    };
    sequence->AddTweener(KRTGenericTweener::CreateDelay(damageDelay, Bind(this, strike)));
    // The caller is told when the whole sequence is over, not at the strike, because the clip may
    // still be playing then.
    sequence->onSequenceCompleted += [argOnComplete](bool, bool) { argOnComplete(); };

    // The process ends before the clip does, and lets go of its tweener then; the tween manager keeps that running.
    process->SetTweener(KRTSequenceTweener::Create(sequence));
    LumGameLogic::instance()->StartCascadeProcess(process);
}

/// The trail is a child of the effect and goes with it.
KRTTweenerPtr LumRainbowSpecialTriggerEffect::GetTrailTween(const LumObjectPtr& argTarget, float argDelay) {
    const Ref<SceneObject> trail = trailEffectPrefab.Instantiate(transform());
    // All trails are created up front but start at different times, so each stays inactive until
    // its own flight begins.
    trail->SetActive(false);
    const auto flight = KRTPositionTweener::Create(transform().position() + Vector3(0, 0, 1), GetMiddleOf(*argTarget),
                                                   trail->transform(), KRTTweenSpace::World,
                                                   {trailMoveDuration, argDelay, trailMoveEaseType});
    flight->onTweenBegan += Bind(this, [this, trail] {
        PlayOwnSound(LumAudioHooks::instance().rainbowLaunch);
        trail->SetActive(true);
    });
    // The landing remembers the cell and not the object, so it acts on whatever is there when the
    // trail arrives.
    flight->onTweenCompleted += Bind(this, [this, cell = argTarget->position()] {
        spawnableSpecials.empty() ? ShakeTarget(cell) : TurnIntoSpecial(cell);
    });
    return flight;
}

void LumRainbowSpecialTriggerEffect::ShakeTarget(Vector2Int argCell) {
    // A target without a gem view gets no shake, just the sound. The views are kept so that
    // DamageTargets can stop them.
    if (const auto gem = LumBoardView::instance()->GetLumObjectView(argCell).As<BasicGemView>()) {
        shakingViews.emplace_back(gem)->StartTargetShakeStateAnimation();
    }
    PlayOwnSound(LumAudioHooks::instance().rainbowLandNormal);
}

void LumRainbowSpecialTriggerEffect::TurnIntoSpecial(Vector2Int argCell) {
    const LumObjectPtr gem = liveLevel().GetObjectAt(argCell, LumLevelLayer::Base);
    // One that another blast has destroyed meanwhile is counted already.
    if (gem && !gem->IsDestroyed()) {
        const auto gameLogic = LumGameLogic::instance();
        // The gem is taken off directly and not through damage, so the goals and the objective
        // count are brought up to date by hand.
        gameLogic->RemoveLumObject(gem, true);
        liveLevel().AttemptToProgressGoalsForObjectCleared(*gem);
        gameLogic->DecrementObjectiveCountForObjectDestroyed(*gem);
    }
    // A special is made even where the gem is already gone. The same list entry can be drawn for
    // several cells, and its effect only trembles until the strike.
    const LumObjectPtr special = ListExtensions::SelectRandom(spawnableSpecials);
    const auto effect = LumBoardView::GetTriggerEffectForSpecial(special);
    effect->transform().setPosition(LumBoardView::GetWorldPositionForGridPosition(argCell));
    effect->gridPosition = argCell;
    effect->StartTargetShakeStateAnimation();
    spawnedSpecials.push_back({effect, special});

    // The notes climb, and stay on the highest.
    const KRTAudioHookSet& notes = LumAudioHooks::instance().rainbowLandSpecial;
    if (!notes.audioHooks.empty()) {
        // With three notes the landings use 0, 1, 2, 2, 2. The test above matters, since an empty
        // set would give the index -1.
        PlayOwnSound(notes[std::min<int>(rainbowLandSpecialSoundIndex++, notes.audioHooks.size() - 1)]);
    }
}

void LumRainbowSpecialTriggerEffect::SetOffSpawnedSpecials() {
    for (const auto& [effect, special] : spawnedSpecials) {
        // A copy for each, since a flyer takes off from its source's cell and changes that source.
        damageParamsInfo.sourceObject = special->Clone(false);
        damageParamsInfo.sourceObject->SetPosition(effect->gridPosition);
        effect->StopCurrentStateAnimation();
        // Each spawned effect gets its own destruction as its completion, so none of them holds up
        // the rainbow's sequence.
        effect->PlayEffect(damageParamsInfo, effect->gridPosition, Destroying(effect), true);
    }
}

void LumRainbowSpecialTriggerEffect::DamageTargets() {
    const auto gameLogic = LumGameLogic::instance();
    std::ranges::for_each(shakingViews, &BasicGemView::StopCurrentStateAnimation);
    // The damage is dealt in the name of an object of the target colour. Without targets the
    // original source stays.
    if (!colorTargets.empty()) {
        damageParamsInfo.sourceObject = LumEngineLogic::CreateLumObjectForColorIndex(colorIndexToTarget);
    }
    // All hits share one set of parameters, so the type must be set before each call, and
    // objectsDamaged carries over from one call to the next.
    const auto damage = [&](const std::vector<Vector2Int>& argCells, LumObjectDamageType argType) {
        damageParamsInfo.damageType = argType;
        gameLogic->ApplyDamageToObjectsAt(argCells, damageParamsInfo);
    };

    std::vector<Vector2Int> gemCells;
    for (const LumObjectPtr& target : colorTargets) {
        if (!HoldsColors(*target)) {
            gemCells.push_back(target->position());
            continue;
        }
        // The hits are counted once, before the first lands, so changes to the chest do not alter
        // the loop. Constraints of 2, 2 and 5 with the target colour 2 give two hits.
        for (auto hits = std::ranges::count(target->AsObstacle()->colorConstraints(), colorIndexToTarget); hits > 0;
             --hits) {
            // Each of the chest's slots of this colour takes a hit of its own.
            damageParamsInfo.objectsDamaged->erase(target->instanceID());
            damage({target->position()}, LumObjectDamageType::NeighborMatch);
        }
    }
    damage(gemCells, LumObjectDamageType::Match);
    damage(neighborDamagePositions, LumObjectDamageType::NeighborMatch);
    // The cells were noted before the damage, so the push can still start from where the gems
    // stood.
    for (const Vector2Int& cell : gemCells) {
        LumBoardView::instance()->AddExplosionForce(cell, {}, animParams().rainbowDamageForce,
                                                    animParams().rainbowDamageForcePropagationMaxDepth);
    }
}

void LumDoubleRainbowSpecialTriggerEffect::Fields(FieldVisitor& argField) {
    LumSpecialTriggerEffect::Fields(argField);
    argField("triggerAnimClip", triggerAnimClip);
    argField("damageDelay", damageDelay);
    argField("dimStartDelay", dimStartDelay);
    argField("dimEndDelay", dimEndDelay);
}

void LumDoubleRainbowSpecialTriggerEffect::Play(Action argOnComplete) {
    PlayOwnSound(LumAudioHooks::instance().doubleRainbowTrigger);
    const auto process = CreateInputBlockingProcess<LumCascadeTweenProcess>(gridPosition);
    std::vector<Vector2Int> cells;
    // The cells are gathered now, not at the strike, so one that is filled later is not hit.
    std::ranges::transform(liveLevel().levelObjects(), std::back_inserter(cells), &LumObjectBase::position);
    damageParamsInfo.damageType = LumObjectDamageType::Special;
    // The parameters are copied here, which is why the damage type has to be set first. The lambda
    // uses nothing of the effect itself.
    const auto strike = [process, cells, params = damageParamsInfo] {
        LumGameLogic::instance()->ApplyDamageToObjectsAt(cells, params);
        LumBoardStage::ShakeScreen(animParams().doubleRainbowScreenShakeParams);
        process->FinishProcess();
    };

    const auto sequence = KRTTweenSequencer::Create();
    // With the default times the HUD is dimmed from 0.3 to 1.5, and the damage lands as it
    // brightens again.
    sequence->AddTweeners(
        {KRTEngineAnimationTweener::Create(animationController, triggerAnimClip),
         KRTGenericTweener::CreateDelay(damageDelay, strike),
         KRTGenericTweener::CreateDelay(dimStartDelay, [] { LumBoardStage::DimHudUnderBoard(true, false); }),
         KRTGenericTweener::CreateDelay(dimEndDelay, [] { LumBoardStage::DimHudUnderBoard(false, false); })});
    // The HUD is undimmed once more before the caller hears that the effect is over.
    sequence->onSequenceCompleted += [argOnComplete](bool, bool) {
        LumBoardStage::DimHudUnderBoard(false, true);
        argOnComplete();
    };
    process->SetTweener(KRTSequenceTweener::Create(sequence));
    LumGameLogic::instance()->StartCascadeProcess(process);
}

}  // namespace Lumara
