/*
 * Runs the steps of a cascade and works out the goals of a level. A step goes through matching,
 * damage, specials, locks and falling in a fixed order, with all stages sharing one
 * LumEngineCascadeInfo and the board in it. Callers choose between changing their own board in
 * place and getting a step worked out on a clone, with its records pointed back at their objects.
 * The goal functions tally what the board's objects count for, turn obstacles into goals and merge
 * these with the authored ones. Random choices here draw from one shared generator, which Reseed
 * restarts.
 */
#include "engine/logic/LumEngineLogic.h"

#include "engine/logic/LumEngineLogicApplyDamage.h"
#include "engine/logic/LumEngineLogicFalling.h"
#include "engine/logic/LumEngineLogicMatching.h"
#include "engine/logic/LumEngineLogicSpawnSpecials.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"

namespace Lumara::LumEngineLogic {
namespace {

/// Made on first use, so that its seed follows whatever seeded the run.
Static<std::optional<Random>> sharedRandom;

bool HasGoalWithKey(const std::vector<LumLevelGoal>& argGoals, int argKey) {
    return std::ranges::count(argGoals, argKey, &LumLevelGoal::objectToClearDefinitionKey) > 0;
}

// An object adds 1 under its own key unless its definition tracks total HP; then it adds the
// definition's start HP, not its current HP. If a replacement is pending, the replacement's key
// and start HP count instead: one with a start HP of 3 adds 3 under the replacement's key. A
// replacement that the library does not know leaves the object's own definition in use.
LumObjectiveCount GetObjectiveCountOf(const LumObjectBase& argObject) {
    const LumObjectDefinition* counted = argObject.definition();
    if (counted->goalTrackingMethod != LumObjectGoalTrackingMethod::UseTotalHP) {
        return {counted->objectiveUniqueKey(), 1};
    }
    if (argObject.HasPendingReplacement()) {
        const LumObjectDefinition* replacement = LumObjectDefinitionLibrary::Current().FindDefinitionForKey(
            argObject.onDestroyedReplacementObjectUniqueKey());
        counted = replacement ? replacement : counted;
    }
    return {counted->objectiveUniqueKey(), counted->startHP};
}

/// Whether the hopper can bring an object that counts towards the goal, as it does the coins of some levels.
bool CanHopperBring(const LumLevelState& argLevelState, int argObjectiveKey) {
    if (!argLevelState.hopper) {
        return false;
    }
    const LumObjectDefinitionLibrary& library = LumObjectDefinitionLibrary::Current();
    return std::ranges::any_of(argLevelState.hopper->columns, [&](const LumLevelHopperColumn& argColumn) {
        return std::ranges::any_of(argColumn.entries(), [&](const LumLevelHopperEntry& argEntry) {
            const LumObjectDefinition* brought = library.FindDefinitionForKey(argEntry.objectKey);
            // A weight of 0 does not rule an entry out in a column that spawns in order; there
            // only skipInOrderedSpawning does. In other columns an entry needs a positive weight.
            const bool isDrawn =
                argEntry.weight > 0 || (argColumn.spawnEntriesInOrder && !argEntry.skipInOrderedSpawning);
            return brought && isDrawn && brought->objectiveUniqueKey() == argObjectiveKey;
        });
    });
}

void AddRandomGemGoal(const LumLevelState& argLevelState, std::vector<LumLevelGoal>& argGoals) {
    const int numColors = std::min(argLevelState.GetNumGemColors(), LumEngineConstants::DEFAULT_NUM_GEM_COLORS);
    const int color = randomInstance().Next(numColors);
    // Without gem data for the color no goal is added, so the list can stay empty.
    if (const LumObjectData* gem = LumObjectDefinitionLibrary::Current().FindGemDataForColorIndex(color)) {
        argGoals.push_back({gem->objectiveUniqueKey(), LumEngineConstants::DEFAULT_RANDOM_GEM_CLEAR_COUNT});
    }
}

}  // namespace

Random& randomInstance() {
    return *sharedRandom ? **sharedRandom : sharedRandom->emplace();
}

void Reseed(std::uint64_t argSeed) {
    // The seeds are reset first, because the generator built next takes its seed from them.
    // Building it here also replaces one already in use.
    Seeds::Reset(argSeed);
    sharedRandom->emplace();
}

// Changes the given board itself and leaves the records pointing at its objects. Use
// GetSingleStepCascadeUpdateActions when the board must stay as it is.
LumCascadeInfoPtr PerformCascadeStepInPlace(std::shared_ptr<LumLevelState> argLevelState, bool argIncludeFallStep,
                                            bool argApplySpecialDamageImmediately) {
    auto step = std::make_shared<LumEngineCascadeInfo>(std::move(argLevelState));
    LumEngineLogicMatching::ApplyIdentifyMatchesCascadeStep(*step);
    PerformCascadeStepAfterMatching(step, argIncludeFallStep, argApplySpecialDamageImmediately);
    return step;
}

void PerformCascadeStepAfterMatching(const LumCascadeInfoPtr& argStep, bool argIncludeFallStep,
                                     bool argApplySpecialDamageImmediately) {
    // Expects the matches to be in the record already. The order of the stages matters, as each
    // works on the board the one before it left: new specials are spawned only after the
    // activation stage, and falling comes last, once damage and spawning are done with the cells.
    LumEngineLogicApplyDamage::ApplyMatchAndNeighborMatchDamageCascadeStep(argStep);
    LumEngineLogicApplyDamage::ActivateAndApplySpecialDamageCascadeStep(argStep, argApplySpecialDamageImmediately);
    LumEngineLogicSpawnSpecials::PerformSpawnSpecialsCascadeStep(*argStep);
    LumEngineLogicApplyDamage::PerformLockKeyCascadeStep(argStep);
    if (argIncludeFallStep) {
        LumEngineLogicFalling::PerformFallingCascadeStep(*argStep);
    }
}

LumCascadeInfoPtr GetSingleStepCascadeUpdateActions(const LumLevelState& argLevelState, bool argIncludeFallStep,
                                                    bool argApplySpecialDamageImmediately) {
    LumCascadeInfoPtr step =
        PerformCascadeStepInPlace(argLevelState.Clone(true), argIncludeFallStep, argApplySpecialDamageImmediately);
    // From here on the records name objects of the caller's board, while step->levelState stays
    // the changed clone. LumCascadeSimulator relies on this when it replays the damage on the
    // board it passed in.
    step->RemapWithObjectsFromLevelByID(argLevelState);
    return step;
}

LumCascadeInfoPtr GetFallingStepCascadeUpdateActions(const LumLevelState& argLevelState, bool argLetObjectsDropOff) {
    auto step = std::make_shared<LumEngineCascadeInfo>(argLevelState.Clone(true));
    // No matching or damage runs here, so the record holds only what the falling stage writes.
    LumEngineLogicFalling::PerformFallingCascadeStep(*step, argLetObjectsDropOff);
    step->RemapWithObjectsFromLevelByID(argLevelState);
    return step;
}

LumGemPtr CreateLumObjectForColorIndex(int argColorIndex) {
    const LumObjectDefinition* gem =
        LumObjectDefinitionLibrary::Current().FindGemDefinitionForColorIndex(argColorIndex);
    return gem ? std::make_shared<LumObjectGem>(*gem) : nullptr;
}

void PerformInitialBoardFilling(LumLevelState& argLevelState) {
    LumObjectList underVines;
    for (int y = argLevelState.GetBotRow(); y >= 0; --y) {
        for (int x = 0; x < argLevelState.width(); ++x) {
            const LumObjectBase* overlay = argLevelState.GetCell({x, y}).OnLayer(LumLevelLayer::Overlay);
            if (overlay && (overlay->definition()->isVine() || overlay->definition()->isTallVine()) &&
                !argLevelState.PeekBaseObjectAt({x, y})) {
                // Kept aside until the scan is over, so each cell is filled while the board still
                // lacks the other new objects.
                underVines.push_back(argLevelState.SpawnObjectForCell({x, y}));
            }
        }
    }
    for (const LumObjectPtr& object : underVines) {
        argLevelState.AddObject(object);
    }
    // Waits until the board is full, so the data of each object is assigned with all the others in
    // place, the new ones included.
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        object->AssignDynamicData(argLevelState);
    }
}

// Gives one entry for each key, in the order the keys first turn up on the board. Two objects
// under the same key that add 1 and 3 make a single entry of 4.
std::vector<LumObjectiveCount> GetLevelObjectiveCounts(const LumLevelState& argLevelState) {
    std::vector<LumObjectiveCount> counts;
    for (const LumObjectPtr& object : argLevelState.levelObjects()) {
        const auto [key, amount] = GetObjectiveCountOf(*object);
        const auto known = std::ranges::find(counts, key, &LumObjectiveCount::objectiveKey);
        (known != counts.end() ? *known : counts.emplace_back(key)).count += amount;
    }
    return counts;
}

std::vector<LumLevelGoal> GetGeneratedLevelObjectivesForForLevelState(const LumLevelState& argLevelState,
                                                                      const LumLevelState* argOriginalLevelState,
                                                                      bool argAddRandomGemIfNeeded) {
    const std::vector<LumObjectiveCount> counts = GetLevelObjectiveCounts(argLevelState);
    std::vector<LumLevelGoal> goals;
    // The original board, if given, decides which goals there are, and the current board decides
    // their amounts. Otherwise the current board serves for both.
    for (const LumObjectiveCount& designed :
         argOriginalLevelState ? GetLevelObjectiveCounts(*argOriginalLevelState) : counts) {
        const LumObjectDefinition* wanted =
            LumObjectDefinitionLibrary::Current().FindDefinitionForKey(designed.objectiveKey);
        if (wanted && wanted->category == LumObjectCategory::Obstacle &&
            wanted->goalTrackingMethod != LumObjectGoalTrackingMethod::DontCount) {
            const auto dealt = std::ranges::find(counts, designed.objectiveKey, &LumObjectiveCount::objectiveKey);
            // An obstacle designed into the level but absent from the current board still gets a
            // goal, with an amount of 0.
            goals.push_back({wanted->uniqueKey, dealt != counts.end() ? dealt->count : 0});
        }
    }
    if (argAddRandomGemIfNeeded && goals.empty()) {
        AddRandomGemGoal(argLevelState, goals);
    }
    return goals;
}

void PopulateLevelMetadata(LumLevelState& argLevelState, const LumLevelState* argOriginalLevelState) {
    if (argLevelState.startMoveCount <= 0) {
        argLevelState.startMoveCount = LumEngineConstants::DEFAULT_START_MOVE_COUNT;
    }
    // The last argument is read while levelGoals still holds the authored goals, so a random gem
    // goal can come in only when there are none.
    const std::vector<LumLevelGoal> generated = GetGeneratedLevelObjectivesForForLevelState(
        argLevelState, argOriginalLevelState, argLevelState.levelGoals.empty());
    // A generated goal takes the place of the authored one with the same key, and the rest follow
    // behind. Authored goals of 10 for key 7 and 5 for key 9, with 12 generated for key 7, end as
    // 12 for key 7, then 5 for key 9.
    std::erase_if(argLevelState.levelGoals, [&generated](const LumLevelGoal& argAuthored) {
        return HasGoalWithKey(generated, argAuthored.objectToClearDefinitionKey);
    });
    argLevelState.levelGoals.insert(argLevelState.levelGoals.begin(), generated.begin(), generated.end());
}

bool AreLevelGoalsValid(const LumLevelState& argLevelState) {
    // On a board without countable obstacles this adds a random gem goal, which draws from the
    // shared generator: the check then moves the random sequence on, and the added goal counts
    // towards the limit.
    const std::vector<LumLevelGoal> generated =
        GetGeneratedLevelObjectivesForForLevelState(argLevelState, nullptr, true);
    const auto isAttainable = [&generated, &argLevelState](const LumLevelGoal& argGoal) {
        const LumObjectData* wanted = argGoal.GetObjectToClearData();
        // This goal stands for nothing on the board, so it needs a free place beside the generated
        // goals: one fewer than the maximum passes, the maximum itself does not.
        if (argGoal.objectToClearDefinitionKey == LumEngineConstants::MINI_CARD_PACK_KEY) {
            return generated.size() < LumLevelState::MAX_NUM_LEVEL_GOALS;
        }
        return (wanted && wanted->definition.category == LumObjectCategory::Gem) ||
               HasGoalWithKey(generated, argGoal.objectToClearDefinitionKey) ||
               CanHopperBring(argLevelState, argGoal.objectToClearDefinitionKey);
    };
    return argLevelState.levelGoals.size() <= LumLevelState::MAX_NUM_LEVEL_GOALS &&
           generated.size() <= LumLevelState::MAX_NUM_LEVEL_GOALS &&
           std::ranges::all_of(argLevelState.levelGoals, isAttainable);
}

void PerformPostDamageSpawning(const LumCascadeInfoPtr& /*argCascadeInfo*/) {}

void SpawnAtPosition(const LumCascadeInfoPtr& argCascadeInfo, const LumObjectPtr& argSpawner, Vector2Int argPosition) {
    LumLevelState& level = *argCascadeInfo->levelState;
    // Spawns nothing when the position is off the board or already has a base object.
    if (!level.IsPositionBoundsValid(argPosition) || level.PeekBaseObjectAt(argPosition)) {
        return;
    }
    const LumObjectPtr product = LumObjectBase::CreateInstanceFromDefinitionKey(argSpawner->targetObjectUniqueKey());
    if (!product) {
        return;
    }
    // AddObject is given no position, so the product has to carry its own before it is added.
    product->SetPosition(argPosition);
    product->AssignDynamicData(level);
    level.AddObject(product);
    argCascadeInfo->allSpawnedObjectsInfo.push_back(
        std::make_shared<LumObjectSpawnInfo>(product, argSpawner, LumSpawnType::SpawningMachine));
    // Comes after AddObject, because the check counts the products on the board and this one has
    // to be among them.
    ClearSpawningMachinesIfNeeded(argCascadeInfo, product);
}

void ClearSpawningMachinesIfNeeded(const LumCascadeInfoPtr& argCascadeInfo, const LumObjectPtr& argNewObject) {
    // A copy of the list, since damaging a machine below may change the board's own list during
    // the loop.
    const LumObjectList objects = argCascadeInfo->levelState->levelObjects();
    const LumLevelGoal* goal = argCascadeInfo->levelState->GetGoalForObject(*argNewObject);
    const int productKey = argNewObject->definition()->uniqueKey;
    const auto keyOf = [](const LumObjectPtr& argObject) { return argObject->definition()->uniqueKey; };
    // Machines stay until the board holds enough of the product to finish its goal: with 4 clears
    // remaining, 3 products leave them alone and the fourth clears them. A product without a goal
    // never clears them.
    if (!goal || std::ranges::count(objects, productKey, keyOf) < goal->remainingClears()) {
        return;
    }
    for (const LumObjectPtr& machine : objects) {
        // Machines that make something else are left to go on.
        if (machine->definition()->isSpawningMachine() && machine->targetObjectUniqueKey() == productKey) {
            LumEngineLogicApplyDamage::ApplyDamageToObject({.cascadeInfo = argCascadeInfo,
                                                            .position = machine->position(),
                                                            .sourceObject = argNewObject,
                                                            .targetObject = machine,
                                                            .damageType = LumObjectDamageType::ConditionClear});
        }
    }
}

}  // namespace Lumara::LumEngineLogic
