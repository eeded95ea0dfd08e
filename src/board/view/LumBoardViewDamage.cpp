/*
 * Plays the board's swaps, damage, merges and spawns as timed tween sequences and changes the
 * level at set moments within them. Each animation is wrapped in a LumCascadeTweenProcess, which
 * can keep cells suspended until the picture has caught up, and is handed to LumGameLogic once its
 * tweener is set. A damage step starts the merges first, then applies damage object by object and
 * gathers a wait for each one that it shows. When such a wait ends, whatever the object leaves
 * behind is spawned. Some objects leave the level at once and others in a callback, so the order
 * of these calls matters.
 */
#include "board/LumBoardSupport.h"
#include "board/effects/LumObjectSpawnerEffect.h"
#include "board/objects/LumObstacleView.h"
#include "board/view/LumBoardView.h"
#include "game/logic/LumGameLogic.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

namespace {

/// Each round of a chain of specials shows this much later.
constexpr float DELAY_PER_DAMAGE_DEPTH = 0.5f;
/// How far a trapped gem leans towards a merge.
constexpr float TRAPPED_GEM_REACH = 0.5f;
/// Behind the machine that it leaves.
constexpr float MACHINE_SPAWN_DEPTH = 0.15f;

Vector3 PointOf(Vector2Int argCell, float argDepth = 0) {
    return {Vector2(LumBoardView::GetWorldPositionForGridPosition(argCell)), argDepth};
}

/// One piece's half of a swap. A blast may send the view back to its pool on the way, and then it is left alone.
class SwapMove {
public:
    // The model and the starting point are remembered here, so the move must be built before
    // anything else shifts the view. A null view is allowed and makes Pose do nothing.
    SwapMove(const LumObjectViewRef& argView, Vector2Int argNewCell) : view(argView), newCell(argNewCell) {
        if (view) {
            model = view->GetLumObjectModel();
            start = view->transform().localPosition();
        }
    }

    void Pose(float argFactor, float argDepth) const {
        // A pooled view may by now show nothing or another object. Comparing the model keeps this
        // swap from dragging that other object across the board.
        if (view && view->GetLumObjectModel() == model) {
            view->transform().setLocalPosition({Lerp(start, Vector2(PointOf(newCell)), argFactor), argDepth});
        }
    }

private:
    LumObjectViewRef view;
    Vector2Int newCell;
    LumObjectPtr model;
    Vector2 start{0};
};

bool FormsSpecial(const LumMatchGroup& argGroup) {
    return argGroup.spawnedSpecial() != nullptr;
}

// Tells the gems that really go into a merge from trapped ones: a gem can belong to the match
// group and still have no Match damage in the step.
bool WasMatched(const LumGemPtr& argGem, const LumEngineCascadeInfo& argStep) {
    return std::ranges::any_of(argStep.allDamageInfo, [&](const ApplyDamageData& argDamage) {
        return argDamage.targetObject == argGem && argDamage.damageType == LumObjectDamageType::Match;
    });
}

float GetDamageDelay(const ApplyDamageData& argDamage) {
    // Damage at depth 0 shows at once, and at depth 2 it shows 2 * 0.5 = 1 later.
    return argDamage.damageDepth * DELAY_PER_DAMAGE_DEPTH;
}

/// Card packs burst outwards from the source.
float GetDestructionDelay(const ApplyDamageData& argDamage) {
    const LumObjectBase& target = *argDamage.targetObject;
    const bool ripples =
        target.definition()->uniqueKey == LumEngineConstants::MINI_CARD_PACK_KEY && argDamage.sourceObject;
    // The distance is a straight line in cells. A pack at (5, 6) hit from (2, 2) is 5 cells away,
    // so at depth 1 it waits 0.5 plus five times cardPackDestroyCascadeDelay. Without a source
    // there is no centre to measure from, and the distance counts as 0.
    const float distance = ripples ? glm::length(Vector2(target.position() - argDamage.sourceObject->position())) : 0;
    return GetDamageDelay(argDamage) + distance * animParams().cardPackDestroyCascadeDelay;
}

// The moment, counted from the start of a merge, when the special appears. The merged gems'
// shrinking, the trapped gems' spring back and the spawn effect all start from it, which keeps
// them in step.
float GetSpecialSpawnTime() {
    return animParams().gemMergeDuration + animParams().gemMergeSpecialSpawnDelay;
}

KRTTweenerPtr CreateMove(const LumObjectViewRef& argView, Vector3 argFrom, Vector3 argTo, KRTTweenTiming argTiming) {
    return KRTPositionTweener::Create(argFrom, argTo, argView->transform(), KRTTweenSpace::Local, std::move(argTiming));
}

/// The gem strains towards the merge and springs back.
void AddTrappedGemTweens(KRTTweenSequencer& argSequence, const LumObjectViewRef& argView, Vector3 argMergePoint) {
    const LumAnimationParameters& params = animParams();
    const Vector3 home = argView->transform().localPosition();
    // The lean has the same length however far the merge is. A gem at (1, 2) with the merge at (4,
    // 2) leans to (1.5, 2). The added depth is 0, so the gem keeps its own.
    const Vector3 limit = home + Vector3(Normalized(Vector2(argMergePoint - home)) * TRAPPED_GEM_REACH, 0);
    argSequence.AddTweener(CreateMove(argView, home, limit, {params.gemMergeDuration, 0, TweenEasing::ExpoOut}));
    // This starts at the spawn time, not when the lean ends, so the gem stays stretched for
    // gemMergeSpecialSpawnDelay in between.
    argSequence.AddTweener(
        CreateMove(argView, limit, home,
                   {params.gemMergeSpecialSpawnEffectDuration, GetSpecialSpawnTime(), TweenEasing::ElasticOut}));
}

void AnnounceNewSpecial(const LumObjectSpecial& argSpecial) {
    const LumAudioHooks& sounds = LumAudioHooks::instance();
    sounds.gemBreakSounds.Play();
    PlayWithVibration(argSpecial.specialType() == LumSpecialType::Rainbow ? sounds.specialCreateRainbow
                                                                          : sounds.specialCreateRegular);
}

/// Answers the object that took the cell, which is a fresh one when the level refused the engine's.
LumObjectPtr AddReplacement(const LumObjectBase& argDestroyed, const LumObjectPtr& argReplacement) {
    const auto gameLogic = LumGameLogic::instance();
    // The dynamic data is assigned before the object is added, here and for the fresh object
    // below.
    argReplacement->AssignDynamicData(liveLevel());
    if (gameLogic->AddLumObject(argReplacement)) {
        return argReplacement;
    }
    // The fresh object is built from the destroyed object's definition key and has no place yet,
    // so it is given the destroyed object's cell before it is added. The answer can be null when
    // nothing was created, and the caller has to check for that.
    const auto fresh =
        LumObjectBase::CreateInstanceFromDefinitionKey(argDestroyed.onDestroyedReplacementObjectUniqueKey());
    if (fresh) {
        fresh->AssignDynamicData(liveLevel());
        fresh->SetPosition(argDestroyed.position());
        gameLogic->AddLumObject(fresh);
    }
    return fresh;
}

KRTTweenerPtr GetLeaveMachineTween(const LumObjectViewRef& argView, Vector2Int argMachineCell, Vector2Int argCell) {
    const LumAnimationParameters& params = animParams();
    const Vector3 start = PointOf(argMachineCell, MACHINE_SPAWN_DEPTH);
    const Vector3 startScale(params.spawnFromMachineMinScaleFactor);
    // The view is placed, shrunk and hidden right away, not when the tween starts. Otherwise the
    // new object would be seen at full size in its cell during spawnFromMachineStartDelay.
    argView->transform().setLocalPosition(start);
    argView->transform().setLocalScale(startScale);
    SetShown(argView, false);

    // The whole move runs at the depth behind the machine. The completion callback then brings the
    // piece to depth 0, level with the rest of the board.
    const auto move = CreateMove(argView, start, PointOf(argCell, MACHINE_SPAWN_DEPTH),
                                 {params.spawnFromMachineMoveDuration, 0, params.spawnFromMachineMoveEasing,
                                  [=] { argView->transform().setLocalPosition(PointOf(argCell)); }});
    // The view may have lost its model during the start delay, and then it stays hidden.
    move->onTweenBegan += [argView] { SetShown(argView, argView->GetLumObjectModel() != nullptr); };
    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweener(move);
    sequence->AddTweener(KRTScaleTweener::Create(
        startScale, Vector3(1), argView->transform(),
        {params.spawnFromMachineScaleDuration, params.spawnFromMachineScaleDelay, params.spawnFromMachineScaleEasing}));
    return KRTSequenceTweener::Create(sequence, params.spawnFromMachineStartDelay);
}

}  // namespace

// Swaps

void LumBoardView::PerformSwapObjectsAnim(const LumObjectViewRef& argViewA, Vector2Int argNewCellA,
                                          const LumObjectViewRef& argViewB, Vector2Int argNewCellB,
                                          Action argOnComplete) {
    const LumAnimationParameters& params = animParams();
    LumAudioHooks::instance().moveSwap.Play();
    PerformSwapObjectsAnim(argViewA, argNewCellA, argViewB, argNewCellB,
                           {params.swapDuration, params.swapDelay, params.swapEasingStyle, std::move(argOnComplete)});
}

void LumBoardView::PerformSwapBackObjectsAnim(const LumObjectViewRef& argViewA, Vector2Int argNewCellA,
                                              const LumObjectViewRef& argViewB, Vector2Int argNewCellB,
                                              Action argOnComplete) {
    const LumAnimationParameters& params = animParams();
    LumAudioHooks::instance().moveInvalid.Play();
    PerformSwapObjectsAnim(
        argViewA, argNewCellA, argViewB, argNewCellB,
        {params.swapBackDuration, params.swapBackDelay, params.swapBackEasingStyle, std::move(argOnComplete)});
}

void LumBoardView::PerformSwapObjectsAnim(const LumObjectViewRef& argViewA, Vector2Int argNewCellA,
                                          const LumObjectViewRef& argViewB, Vector2Int argNewCellB,
                                          KRTTweenTiming argTiming) {
    if (!argViewA && !argViewB) {
        return;
    }
    const auto process = std::make_shared<LumCascadeTweenProcess>();
    // Both target cells stay suspended until the cleanup below, which runs for a cancelled swap
    // too.
    process->SuspendPositions(std::array{argNewCellA, argNewCellB});

    // Both moves are captured by value and record their starting points here. The tween and the
    // cleanup each keep a copy of this closure, so it outlives the call. If one of the views is
    // null, the other piece still moves.
    const auto pose = [moveA = SwapMove(argViewA, argNewCellA), moveB = SwapMove(argViewB, argNewCellB)](
                          float argFactor, float argDepth) {
        // The dragged piece passes in front.
        moveA.Pose(argFactor, argDepth);
        moveB.Pose(argFactor, argDepth / 2);
    };
    // The callback is taken out of the timing so that the tweener does not call it at the end of
    // the motion. The cleanup calls it instead, after the pieces are in place and the cells are
    // free.
    const Action onComplete = std::exchange(argTiming.onComplete, {});
    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweener(
        KRTGenericTweener::Create([pose](float argFactor) { pose(argFactor, DRAG_OBJECT_Z_OFFSET); }, argTiming));
    sequence->onSequenceCleanup += [=](bool argIsCancelled, bool) {
        // A swap that was cut short still puts both pieces exactly on their new cells and back to
        // depth 0. The caller's callback comes last, because it may start work that relies on
        // those cells, and it is skipped after a cancel.
        pose(1, 0);
        process->ClearAllSuspendedPositions();
        if (!argIsCancelled) {
            onComplete();
        }
    };
    process->SetTweener(KRTSequenceTweener::Create(sequence));
    // The counter goes up on start and down on cleanup. Both hooks must be attached before the
    // process is started, or the count would drift.
    process->onStarted += Bind(this, [this] { ++numSwapAnimations; });
    process->onCleanup += Bind(this, [this] { --numSwapAnimations; });
    LumGameLogic::instance()->StartCascadeProcess(process);
}

// Damage

void LumBoardView::PerformApplyDamageStep(const LumCascadeInfoPtr& argStep, Action argOnComplete) {
    const auto gameLogic = LumGameLogic::instance();
    // This list has to be complete before the damage loop, since ShowDestruction uses it to
    // recognise gems whose views already belong to a merge.
    LumGemList mergedGems;
    for (const LumMatchGroup& group : argStep->allMatchGroups) {
        if (FormsSpecial(group)) {
            std::ranges::copy(group.gemsInMatch, std::back_inserter(mergedGems));
            // A merge runs as a process of its own and schedules the falling itself. argOnComplete
            // belongs to the damage process below and does not wait for the merge.
            PerformMergeGemsTween(group, *argStep, Bind(gameLogic, &LumGameLogic::ScheduleFallingCascade));
        } else {
            PushNeighborsOfMatch(group);
        }
    }

    const auto process = std::make_shared<LumCascadeTweenProcess>();
    const auto sequence = KRTTweenSequencer::Create();
    for (const ApplyDamageData& damage : argStep->allDamageInfo) {
        // The damage changes the model here, at once and in list order. What follows for this
        // entry is its display and bookkeeping, and an object that took no damage gets neither.
        const ApplyDamageResultData result = damage.targetObject->ApplyDamage(liveLevel(), damage);
        if (!result.wasObjectDamaged()) {
            continue;
        }
        // The view is looked up now because ShowDestruction's wait takes the object out of the
        // level, while the spawning afterwards still needs the delays stored in the view.
        const LumObjectViewRef view = GetLumObjectView(damage.targetObject);
        if (const auto wait =
                result.wasObjectDestroyed ? ShowDestruction(damage, mergedGems, process) : ShowDamage(damage)) {
            // Spawning hangs on the wait, so an entry that answers null spawns nothing from here.
            wait->onTweenCompleted += Bind(this, [=, this] { TrySpawnObjectsForDamageData(damage, *argStep, view); });
            sequence->AddTweener(wait);
        }
    }

    for (const LumSpecialPtr& special : argStep->specialsActivated) {
        // A special that this step itself spawned is left out. Its effect is started by
        // TrySpawnObjectsForDamageData, once the object that released it has had its time on
        // screen.
        if (!argStep->SpawnedObjectsContain(*special)) {
            PlayTriggerEffectForSpecial(special, false, true);
        }
    }
    process->SetTweener(KRTSequenceTweener::Create(sequence), std::move(argOnComplete));
    gameLogic->StartCascadeProcess(process);
}

void LumBoardView::PushNeighborsOfMatch(const LumMatchGroup& argGroup) {
    // The views are gathered in a first pass because every push below is given the whole match,
    // not just the gems visited so far.
    LumObjectViewList matched;
    for (const LumGemPtr& gem : argGroup.gemsInMatch) {
        matched.push_back(GetLumObjectView(gem));
    }
    for (const LumGemPtr& gem : argGroup.gemsInMatch) {
        AddExplosionForce(gem->position(), matched, animParams().matchExplosionForce,
                          animParams().matchExplosionPropagationMaxDepth);
    }
}

/// Answers how long the step waits for it; null when there is nothing to wait for.
KRTTweenerPtr LumBoardView::ShowDamage(const ApplyDamageData& argDamage) {
    const LumObjectViewRef view = GetLumObjectView(argDamage.targetObject);
    if (!view) {
        return nullptr;
    }
    liveLevel().AttemptToProgressGoalsForObjectDamaged(*argDamage.targetObject);
    const float delay = GetDamageDelay(argDamage);
    view->PerformDamageObjectTween(delay);
    // The view gets the bare delay, while the step also waits for the view's own damage time. At
    // depth 1 the tween starts after 0.5 and the wait lasts 0.5 plus GetDamageStepDelay.
    return KRTGenericTweener::CreateDelay(delay + view->GetDamageStepDelay());
}

/// The same for an object that was destroyed. It leaves the level when the wait is over.
KRTTweenerPtr LumBoardView::ShowDestruction(const ApplyDamageData& argDamage, const LumGemList& argMergedGems,
                                            const LumCascadeProcessPtr& argProcess) {
    const LumObjectPtr& target = argDamage.targetObject;
    // What a dropped object spawns is its own effect's to show.
    if (const auto& source = argDamage.sourceObject;
        source && source->definition()->dropOffBottom && source->definition()->onClearSpawnObjects) {
        return nullptr;
    }
    const auto gameLogic = LumGameLogic::instance();
    // Goals, score and prompts are updated before the view is looked up, so an object without a
    // view still counts.
    liveLevel().AttemptToProgressGoalsForObjectCleared(*target);
    gameLogic->UpdateScoreForObjectDestroyed(*target, argDamage.damageType);
    gameLogic->UpdateFTUEPromptsForObjectDestroyed(*target);
    // PerformMergeGemsTween has already taken this gem out of the level and is animating its view,
    // so a destroy tween here would fight with the merge. The damage type is part of the test
    // because a trapped gem is also in the list: if a blast destroys it, it must go the ordinary
    // way.
    if (argDamage.damageType == LumObjectDamageType::Match && std::ranges::count(argMergedGems, target->AsGem()) > 0) {
        gameLogic->DecrementObjectiveCountForObjectDestroyed(*target);
        return nullptr;
    }
    const LumObjectViewRef view = GetLumObjectView(target);
    if (!view) {
        return nullptr;
    }

    // The wait and the view's tween may end in either order. The later one returns the view to its pool.
    const auto hasTweenEnded = std::make_shared<bool>(false);
    const Vector2Int cell = target->position();
    // The cell is suspended from this moment, though the object leaves later, and is released when
    // the wait ends.
    argProcess->SuspendPosition(cell);
    const float delay = GetDestructionDelay(argDamage);
    const auto wait = KRTGenericTweener::CreateDelay(delay + view->GetDestroyStepDelay(), [=] {
        argProcess->UnsuspendPosition(cell);
        // The flag is read when the wait ends, not when the lambda is made. If the tween is
        // already over, RemoveLumObject is told to return the view as well; if not, the view is
        // left to finish its tween.
        gameLogic->RemoveLumObject(target, *hasTweenEnded);
    });
    view->PerformDestroyObjectTween(delay, true, Bind(this, [=, this] {
                                        *hasTweenEnded = true;
                                        // A view still in the list means that the wait has not
                                        // ended, and the removal will return it later. A view no
                                        // longer in the list has been let go by the level, so it
                                        // goes back to the pool here.
                                        if (std::ranges::find(lumObjectViews, view) == lumObjectViews.end()) {
                                            view->ReturnToPool();
                                        }
                                    }));
    return wait;
}

void LumBoardView::PerformMergeGemsTween(const LumMatchGroup& argGroup, const LumEngineCascadeInfo& argStep,
                                         Action argOnComplete) {
    const LumAnimationParameters& params = animParams();
    const auto gameLogic = LumGameLogic::instance();
    // The group must have a special, which the caller checks with FormsSpecial. With a merge of
    // 0.3, a spawn delay of 0.1 and an effect of 0.2, the gems meet at 0.3, the special is
    // announced at 0.4 and joins the level at 0.6.
    const LumSpecialPtr special = argGroup.spawnedSpecial();
    const Vector3 mergePoint = PointOf(special->position());
    const auto process = std::make_shared<LumCascadeTweenProcess>();
    const auto sequence = KRTTweenSequencer::Create();

    std::vector<Vector2Int> cells;
    LumObjectViewList mergedViews;
    for (const LumGemPtr& gem : argGroup.gemsInMatch) {
        // Every gem's cell is noted, even for a trapped gem or one without a view, and before the
        // gem can be removed.
        cells.push_back(gem->position());
        const LumObjectViewRef view = GetLumObjectView(gem);
        if (view && WasMatched(gem, argStep)) {
            mergedViews.push_back(view);
            // The gem leaves the level now but false keeps its view out of the pool, because the
            // tweens below still move it.
            gameLogic->RemoveLumObject(gem, false);
        } else if (view) {
            // A trapped gem stays, and sends a ghost in its place.
            mergedViews.emplace_back(FetchLumObjectViewForModel(gem))->SetOpacity(params.gemMergeGhostOpacity);
            AddTrappedGemTweens(*sequence, view, mergePoint);
        }
    }
    process->SuspendPositions(cells);

    const KRTTweenTiming spawnTiming{params.gemMergeSpecialSpawnEffectDuration, GetSpecialSpawnTime()};
    for (const LumObjectViewRef& view : mergedViews) {
        // The target lies one unit nearer than the board, as larger depths are further back, so
        // the merging gems pass over the others.
        sequence->AddTweener(CreateMove(view, view->transform().localPosition(), mergePoint + Vector3(0, 0, -1),
                                        {params.gemMergeDuration, 0, params.gemMergeEasingStyle}));
        sequence->AddTweener(KRTScaleTweener::Create(Vector3(1), Vector3(0), view->transform(), spawnTiming));
    }

    const auto spawnEffect = CreateEffect(params.GetSpawnEffectForSpecialType(special->specialType()), mergePoint);
    // The effect is created early but stays inactive until the spawn time, when the wait's start
    // switches it on.
    spawnEffect->SetActive(false);
    const auto spawning = CreateWait(spawnTiming);
    spawning->onTweenBegan += Bind(this, [=, this] {
        spawnEffect->SetActive(true);
        AnnounceNewSpecial(*special);
        AddExplosionForce(special->position(), {}, animParams().mergeExplosionForce,
                          animParams().mergeExplosionPropagationMaxDepth);
    });
    sequence->AddTweener(spawning);

    sequence->onSequenceCompleted += Bind(this, [=, this](bool, bool) {
        spawnEffect->Destroy();
        // The special takes its cell before the cells are released. In the other order, a falling
        // object could claim the spot first.
        gameLogic->AddLumObject(special);
        process->UnsuspendPositions(cells);
        for (const Vector2Int& cell : cells) {
            // Falls held up by these cells are let go once none of the group's cells is suspended
            // any more.
            FreePendingFallObjectsForPosition(cell);
        }
        // Neither the merged gems' views nor the ghosts are returned anywhere else in this
        // sequence, so they go back to the pool here.
        std::ranges::for_each(mergedViews, &LumObjectViewBase::ReturnToPool);
    });
    process->SetTweener(KRTSequenceTweener::Create(sequence), std::move(argOnComplete));
    gameLogic->StartCascadeProcess(process);
}

// What damage leaves behind

void LumBoardView::TrySpawnObjectsForDamageData(const ApplyDamageData& argDamage, const LumEngineCascadeInfo& argStep,
                                                const LumObjectViewRef& argView) {
    if (!argDamage.resultSpawnInfo) {
        return;
    }
    const LumObjectBase& target = *argDamage.targetObject;
    // Null for a view of another kind, and then both effect delays below are 0.
    const auto obstacleView = argView.As<LumObstacleView>();
    LumObjectPtr spawned = argDamage.resultSpawnInfo->spawnedObject;

    if (target.definition()->onClearSpawnObjects) {
        LumAudioHooks::instance().PlaySpawnEffectSound(*target.definition(), true);
        Vibrate();
        // The effect is given the object that stands in the target cell now, at the spawned
        // object's layer, along with the one to be put there.
        CreateEffect(animParams().objectSpawnerEffect)
            ->PlayEffect(target.position(), liveLevel().GetObjectAt(spawned->position(), spawned->definition()->layer),
                         spawned, {}, obstacleView ? obstacleView->spawnerEffectDelay : 0);
    } else if (target.definition()->onDestroyedReplaceWithNewObject) {
        LumAudioHooks::instance().PlaySpawnEffectSound(*target.definition(), false);
        Vibrate();
        // A replacement special that the step has already activated is not added to the level. It
        // goes straight to the trigger effect below.
        if (std::ranges::count(argStep.specialsActivated, spawned->AsSpecial()) == 0) {
            spawned = AddReplacement(target, spawned);
        }
    }

    // AddReplacement may have answered null, so the object is checked again. A special in any
    // other state just stays on the board.
    const LumSpecialPtr special = spawned ? spawned->AsSpecial() : nullptr;
    if (special && (special->state() == LumSpecialState::Triggered || special->state() == LumSpecialState::Active)) {
        PlayTriggerEffectForSpawnedSpecial(obstacleView ? obstacleView->detonatorEffectDelay : 0, special);
    }
}

void LumBoardView::PerformPostDamageSpawningStep(const LumCascadeInfoPtr& argStep) {
    const auto gameLogic = LumGameLogic::instance();
    for (const LumSpawnInfoPtr& spawn : argStep->allSpawnedObjectsInfo) {
        // Objects left behind by damage are handled by TrySpawnObjectsForDamageData when their
        // waits end, so they are passed over here.
        if (spawn->spawnType != LumSpawnType::SpawningMachine) {
            continue;
        }
        // A null view means that there is nothing to animate, and then no cell is suspended
        // either.
        if (const LumObjectViewRef view = gameLogic->AddLumObject(spawn->spawnedObject)) {
            const std::array cells{spawn->sourceObject->position(), spawn->spawnedObject->position()};
            const auto process = LumCascadeTweenProcess::Create(GetLeaveMachineTween(view, cells[0], cells[1]));
            // The machine's cell and the new object's cell are both suspended before the process
            // starts.
            process->SuspendPositions(cells);
            gameLogic->StartCascadeProcess(process);
        }
    }
}

}  // namespace Lumara
