/*
 * Turns hits on cells or objects into changes of the step's board and records in the step. A cell
 * hit first picks the exposed objects, and each then passes through HitObject, which drops hits
 * without effect, applies the damage, records it and deals with the outcome. Clearing an object
 * can spawn others and complete goals, and a completed goal can clear more objects by the same
 * path, so HitObject may run nested inside itself. The set of objects already hit, shared by the
 * copies of a damage record, keeps those nested hits off objects dealt with before, except where
 * one is taken out of it.
 */
#include "engine/logic/LumEngineLogicApplyDamage.h"

#include "core/collections/ListExtensions.h"
#include "engine/LumEngineHooks.h"
#include "engine/level/LumDebugCheck.h"
#include "engine/logic/LumEngineLogicMatching.h"

namespace Lumara {

DamageParamsInfo DamageParamsInfo::At(Vector2Int argPosition) const {
    DamageParamsInfo aimed = *this;
    aimed.position = argPosition;
    return aimed;
}

namespace LumEngineLogicApplyDamage {
namespace {

/// Up to two objects, in the order they are hit; the rest is null. Hitting the first leaves the second alive: an
/// object that the hit's consequences take off the board is kept by the step's damage records.
std::array<LumObjectBase*, 2> GetExposedObjects(const LumLevelState& argLevelState, Vector2Int argPosition) {
    const LumLevelStateObjectPositionCache& cell = argLevelState.GetCell(argPosition);
    // Most cells hold a piece alone: the layers that the cell lacks are not looked for.
    for (const LumLevelLayer shield : {LumLevelLayer::Cover, LumLevelLayer::Overlay}) {
        if (cell.HasLayer(shield)) {
            return {cell.OnLayer(shield)};
        }
    }
    // Both entries are chosen before the first hit lands. A Background under an obstacle is
    // therefore not reached by the hit that destroys the obstacle, only by a later one. On a cell
    // without a Base object the first entry is null and the Background may still follow, so
    // callers test each entry.
    LumObjectBase* base = cell.OnLayer(LumLevelLayer::Base);
    if (base && base->IsObstacle()) {
        return {base};
    }
    return {base, cell.HasLayer(LumLevelLayer::Background) ? cell.OnLayer(LumLevelLayer::Background) : nullptr};
}

/// A copy, since damaging one of them changes the board's list.
template <class Check>
LumObjectList SelectObjects(const LumLevelState& argLevelState, Check argCheck) {
    // The copied pointers also keep the objects alive after they leave the board. An entry can be
    // out of date by the time its turn comes, so callers whose condition may have changed test it
    // again.
    LumObjectList selected;
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        if (argCheck(*object)) {
            selected.push_back(object);
        }
    }
    return selected;
}

LumSpawnInfoPtr SpawnReplacement(LumEngineCascadeInfo& argCascadeInfo, const LumObjectPtr& argDestroyed) {
    const LumObjectPtr replacement =
        LumObjectBase::CreateInstanceFromDefinitionKey(argDestroyed->onDestroyedReplacementObjectUniqueKey());
    if (!replacement) {
        return nullptr;
    }
    replacement->SetPosition(argDestroyed->position());
    argCascadeInfo.levelState->AddObject(replacement);
    // Colour constraints pass on only from obstacle to obstacle, and only when the new one is
    // tinted.
    if (argDestroyed->IsObstacle() && replacement->IsObstacle() && replacement->definition()->isTinted()) {
        replacement->AsObstacle()->TakeColorConstraints(argDestroyed->AsObstacle()->colorConstraints());
    }
    // A special left behind by such an object is triggered at once, so that the special stage
    // finds it in this same step.
    const bool goesOff = argDestroyed->definition()->onClearTriggerSpawnedSpecials && replacement->IsSpecial();
    if (goesOff) {
        argCascadeInfo.levelState->AttemptToTriggerSpecial(replacement, true);
    }
    auto spawn = std::make_shared<LumObjectSpawnInfo>(replacement, argDestroyed, LumSpawnType::Replacement);
    // A listed object is immune, so a listed special outlives its own blast. In a live game its effect removes it;
    // elsewhere nothing would.
    if (LumEngineHooks::IsGameLive() || !goesOff) {
        argCascadeInfo.allSpawnedObjectsInfo.push_back(spawn);
    }
    // The record is returned even when it was not listed, so the damage record can still name what
    // was left behind.
    return spawn;
}

LumSpawnInfoPtr SpawnOnClear(const DamageParamsInfo& argParams, const LumObjectPtr& argCleared) {
    LumLevelState& level = argParams.levelState();
    const LumObjectPtr spawned = CreateOnClearObject(*argCleared);
    if (!spawned) {
        return nullptr;
    }
    // The spawned object takes the cell of a random gem that this damage context has not hit. With
    // no such gem it takes the cell of the cleared object, which has already left the board.
    const LumGemPtr gem = GetRandomReplaceableGem(level, *argParams.objectsDamaged);
    spawned->SetPosition(gem ? gem->position() : argCleared->position());
    // The gem makes way without being hit: no damage record is written for it here, and
    // ClearTarget does not run for it.
    level.RemoveObject(gem);
    level.AddObject(spawned);
    return argParams.cascadeInfo->allSpawnedObjectsInfo.emplace_back(
        std::make_shared<LumObjectSpawnInfo>(spawned, argCleared, LumSpawnType::ObjectDamageResult));
}

/// Answers the record of what the destroyed target left behind, if anything.
LumSpawnInfoPtr ClearTarget(const DamageParamsInfo& argParams, const LumObjectPtr& argTarget) {
    // The target leaves first, so the sub-goal scan and the choice of a gem to replace work on a
    // board without it. Spawning comes last, after the goals have been progressed.
    argParams.levelState().RemoveObject(argTarget);
    const bool mayHoldSubGoals = argParams.cascadeInfo->MayBoardHoldSubGoals();
    argParams.levelState().AttemptToProgressGoalsForObjectCleared(*argTarget, mayHoldSubGoals);
    if (mayHoldSubGoals) {
        CheckForSubGoalCompletion(argParams, argTarget);
    }
    const LumSpawnInfoPtr replacement =
        argTarget->HasPendingReplacement() ? SpawnReplacement(*argParams.cascadeInfo, argTarget) : nullptr;
    const LumSpawnInfoPtr onClear =
        argTarget->definition()->onClearSpawnObjects ? SpawnOnClear(argParams, argTarget) : nullptr;
    // Both spawns can happen for one target. The damage record has room for one, and the on-clear
    // object takes precedence, while the replacement still stands on the board.
    return onClear ? onClear : replacement;
}

/// Most neighbours of a match are gems, which such hits leave alone.
bool IsCellSparedBesideMatch(const LumLevelState& argLevelState, Vector2Int argCell) {
    // A cell with nothing exposed counts as spared too.
    return std::ranges::all_of(GetExposedObjects(argLevelState, argCell), [](const LumObjectBase* argObject) {
        return !argObject || !argObject->CanBeHurtBy(LumObjectDamageType::NeighborMatch);
    });
}

void ApplyDamageForMatchGroup(const LumCascadeInfoPtr& argCascadeInfo, const LumMatchGroup& argGroup) {
    // One record serves the whole group, so its set of hit objects does as well: an obstacle in
    // the inner corner of an L-shaped match touches two gems but loses only one hit. Each group
    // starts a record of its own, so two groups in one step can both hurt the same neighbour.
    DamageParamsInfo params{.cascadeInfo = argCascadeInfo, .damageType = LumObjectDamageType::Match};
    for (const LumGemPtr& gem : argGroup.gemsInMatch) {
        params.sourceObject = gem;
        params.position = gem->position();
        ApplyDamageToPosition(params);
    }
    // The neighbours' turn comes after every gem of the group has had its Match hit. The gems'
    // positions can still be read, since the group holds the gems even when they are off the
    // board. The group's own cells are left out below, or a matched cell could take a second hit
    // from the gem beside it.
    params.damageType = LumObjectDamageType::NeighborMatch;
    for (const LumGemPtr& gem : argGroup.gemsInMatch) {
        params.sourceObject = gem;
        for (const Vector2Int& neighbor : GetOrthogonalNeighborsOf(gem->position())) {
            // The group is searched only for the neighbours that can be hurt, which few are.
            if (!IsCellSparedBesideMatch(*argCascadeInfo->levelState, neighbor) &&
                !argGroup.ContainsGemAtPosition(neighbor)) {
                params.position = neighbor;
                ApplyDamageToPosition(params);
            }
        }
    }
}

bool IsKeyInLock(const LumLevelState& argLevelState, Vector2Int argKeyCell) {
    const Vector2Int lockCell = GetBottom(argKeyCell);
    LumObjectBase* lock = argLevelState.PeekBaseObjectAt(lockCell);
    // Key and lock must both be bare. An obstacle lock already damaged at this very cell takes no
    // second key there, though its other cells may still accept one.
    return lock && lock->definition()->isLock() && !argLevelState.HasOverlayOrCoverAt(lockCell) &&
           !argLevelState.HasOverlayOrCoverAt(argKeyCell) &&
           !(lock->IsObstacle() && lock->AsObstacle()->IsDamagedAtPosition(lockCell));
}

/// Most hits do nothing, so those that the object says cannot hurt it end before they are recorded.
void HitObject(const DamageParamsInfo& argParams, LumObjectBase& argTarget) {
    if (!argTarget.CanBeHurtBy(argParams.damageType)) {
        return;
    }
    LumEngineCascadeInfo& cascade = *argParams.cascadeInfo;
    // This test comes before any damage, as ApplyDamage changes the object. It stops a second hit
    // in the same context and protects what this step has listed as spawned.
    if (cascade.SpawnedObjectsContain(argTarget) || argParams.objectsDamaged->contains(argTarget.instanceID())) {
        return;
    }
    // The record needs an owning pointer. It keeps a destroyed target alive, which the caller's
    // plain pointers and the code below rely on.
    const LumObjectPtr target =
        argParams.targetObject.get() == &argTarget ? argParams.targetObject : argTarget.shared_from_this();
    ApplyDamageData damage{.sourceObject = argParams.sourceObject,
                           .targetObject = target,
                           .damagePosition = argParams.position,
                           .damageType = argParams.damageType,
                           .damageDepth = argParams.damageDepth};
    const ApplyDamageResultData result = argTarget.ApplyDamage(*cascade.levelState, damage);
    // A hit without effect is not entered in the set, so a later hit of another kind in the same
    // context can still hurt the object.
    if (!result.wasObjectDamaged()) {
        return;
    }
    // The report must come before the record is moved into the list, which leaves the local one
    // empty.
    LumEngineHooks::ReportDamage(damage, result);
    // The object is entered before the consequences run, because those can send further hits that
    // share this set.
    argParams.objectsDamaged->insert(argTarget.instanceID());
    // If this record gets index 3 and clearing the target adds records 4 and 5, the spawn is still
    // stored in record 3.
    const std::size_t recordIndex = cascade.allDamageInfo.size();
    cascade.allDamageInfo.push_back(std::move(damage));

    if (result.wasObjectDestroyed) {
        // Clearing may record further damage, which moves the records.
        LumSpawnInfoPtr spawn = ClearTarget(argParams, target);
        cascade.allDamageInfo[recordIndex].resultSpawnInfo = std::move(spawn);
    } else {
        // Goals progress before the pack check, which asks whether this very hit completed the
        // goal.
        cascade.levelState->AttemptToProgressGoalsForObjectDamaged(argTarget);
        DamageParamsInfo hit = argParams;
        hit.targetObject = target;
        CheckForMiniCardBoxCompletion(std::move(hit));
    }
}

}  // namespace

void ApplyMatchAndNeighborMatchDamageCascadeStep(const LumCascadeInfoPtr& argCascadeInfo) {
    for (const LumMatchGroup& group : argCascadeInfo->allMatchGroups) {
        ApplyDamageForMatchGroup(argCascadeInfo, group);
    }
}

void PerformLockKeyCascadeStep(const LumCascadeInfoPtr& argCascadeInfo) {
    const LumLevelState& level = *argCascadeInfo->levelState;
    const auto isKey = [](const LumObjectBase& argObject) { return argObject.definition()->isKey(); };
    LUM_DEBUG_CHECK(
        level.ContainsAnyKeys() ==
            std::ranges::any_of(level.levelObjects(), [&](const LumObjectPtr& argKey) { return isKey(*argKey); }),
        "a board lost count of its keys");
    if (!level.ContainsAnyKeys()) {
        return;
    }
    // The keys are listed first, but each is tested only when its turn comes. If an earlier key
    // has destroyed a lock that spans several cells, a second key above it no longer finds a lock
    // and stays on the board.
    for (const LumObjectPtr& key : SelectObjects(level, isKey)) {
        if (IsKeyInLock(level, key->position())) {
            const DamageParamsInfo params{.cascadeInfo = argCascadeInfo,
                                          .position = key->position(),
                                          .sourceObject = key,
                                          .damageType = LumObjectDamageType::LockKey};
            ApplyDamageToPosition(params);
            // The lock is hit after its key. The key's position is still valid because the
            // selected list holds the key.
            ApplyDamageToPosition(params.At(GetBottom(key->position())));
        }
    }
}

LumObjectList GetDamagedObjectsAtPositions(const LumLevelState& argLevelState, Vector2Int argPosition) {
    LumObjectList objects;
    for (LumObjectBase* object : GetExposedObjects(argLevelState, argPosition)) {
        if (object) {
            objects.push_back(object->shared_from_this());
        }
    }
    return objects;
}

void ApplyDamageToPosition(const DamageParamsInfo& argParams) {
    for (LumObjectBase* object : GetExposedObjects(argParams.levelState(), argParams.position)) {
        if (object) {
            HitObject(argParams, *object);
        }
    }
}

void ApplyDamageToObject(const DamageParamsInfo& argParams) {
    // The target must not be null. This path ignores layers, so an object under a Cover or an
    // Overlay is hit as well.
    HitObject(argParams, *argParams.targetObject);
}

void CheckForMiniCardBoxCompletion(DamageParamsInfo argParams) {
    const auto isPack = [](const LumObjectBase& argObject) {
        return argObject.definition()->uniqueKey == LumEngineConstants::MINI_CARD_PACK_KEY;
    };
    if (!isPack(*argParams.targetObject)) {
        return;
    }
    const LumLevelGoal* goal = argParams.levelState().GetGoalForObject(*argParams.targetObject);
    if (!goal || !goal->isComplete()) {
        return;
    }
    // From here the argument, which is a private copy, is turned into the clearing hit. Its source
    // is the pack whose damage completed the goal.
    argParams.damageType = LumObjectDamageType::ConditionClear;
    argParams.sourceObject = argParams.targetObject;
    for (const LumObjectPtr& pack : SelectObjects(argParams.levelState(), isPack)) {
        argParams.targetObject = pack;
        argParams.position = pack->position();
        // The pack that completed the goal is already in the set and would be refused. Each pack
        // is taken out so that it can be hit once more.
        argParams.objectsDamaged->erase(pack->instanceID());
        ApplyDamageToObject(argParams);
    }
}

void CheckForSubGoalCompletion(DamageParamsInfo argParams, const LumObjectPtr& argDestroyedObject) {
    argParams.damageType = LumObjectDamageType::ConditionClear;
    argParams.sourceObject = argDestroyedObject;
    // The recorded position stays that of the destroyed object for every holder, unlike the packs
    // above, which are each hit at their own cell.
    argParams.position = argDestroyedObject->position();
    const auto hasSubGoal = [](const LumObjectBase& argObject) { return argObject.subGoal().has_value(); };
    for (const LumObjectPtr& holder : SelectObjects(argParams.levelState(), hasSubGoal)) {
        // Clearing an earlier holder may have dealt with this one.
        if (holder->subGoal() && holder->subGoal()->isComplete()) {
            // The sub-goal is taken off before the hit. Clearing the holder leads back to this
            // method, and that nested scan would otherwise find the same completed sub-goal again.
            holder->SetSubGoal(std::nullopt);
            argParams.targetObject = holder;
            ApplyDamageToObject(argParams);
        }
    }
}

LumObjectPtr CreateOnClearObject(LumObjectBase& argClearedObject) {
    // Only the board view gives a replacement its dynamic data, so in a simulation the key may still be open.
    return LumObjectBase::CreateInstanceFromDefinitionKey(argClearedObject.ChooseOnClearReplacement());
}

LumGemList GetListOfReplaceableGems(const LumLevelState& argLevelState, const LumInstanceIDSet& argIDsToSkip) {
    LumGemList gems;
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        // Spawning on clear passes the objects hit in its context as the ones to skip, so a gem
        // already hit there is not taken as well.
        if (object->IsGem() && !object->isFalling() && !argIDsToSkip.contains(object->instanceID()) &&
            !LumEngineLogicMatching::AnyObjectsAtPosPreventSwapping(argLevelState, object->position())) {
            gems.push_back(object->AsGem());
        }
    }
    return gems;
}

int GetNumberOfReplaceableGems(const LumLevelState& argLevelState, const LumInstanceIDSet& argIDsToSkip) {
    return static_cast<int>(GetListOfReplaceableGems(argLevelState, argIDsToSkip).size());
}

LumGemPtr GetRandomReplaceableGem(const LumLevelState& argLevelState, const LumInstanceIDSet& argIDsToSkip,
                                  int argRandomSeed) {
    const LumGemList gems = GetListOfReplaceableGems(argLevelState, argIDsToSkip);
    if (gems.empty()) {
        return nullptr;
    }
    // Since -1 asks for a fresh seed, it cannot serve as a fixed one. Any other value is passed on
    // as it is.
    return ListExtensions::SelectRandom(gems, argRandomSeed == UNSEEDED ? Seeds::Next() : argRandomSeed);
}

}  // namespace LumEngineLogicApplyDamage
}  // namespace Lumara
