#pragma once

#include "engine/logic/LumEngineCascadeInfo.h"
#include "platform/base/Random.h"

namespace Lumara {

/// How many clears a board holds of one objective.
struct LumObjectiveCount {
    int objectiveKey = -1;
    int count = 0;
};

/// The engine's entry points: cascade steps, preparing a level, and shuffles. Not re-entrant.
namespace LumEngineLogic {

inline constexpr int MAX_SHUFFLES = 5;

/// The generator behind new gems, shuffles and random colours. Assign a seeded one for a run that repeats.
Random& randomInstance();
/// Makes every later draw of the whole process, that generator's included, depend on the seed alone.
void Reseed(std::uint64_t argSeed);

// Cascade steps. Each works on a copy, leaves the given board as it is and answers records that point at the given
// board's objects. The caller repeats steps until nothing happens.

/// Matches, their damage, the chain of specials, new specials, locks and keys, and optionally the fall.
LumCascadeInfoPtr GetSingleStepCascadeUpdateActions(const LumLevelState& argLevelState, bool argIncludeFallStep,
                                                    bool argApplySpecialDamageImmediately);
/// While a board is dealt, nothing may leave it through the bottom.
LumCascadeInfoPtr GetFallingStepCascadeUpdateActions(const LumLevelState& argLevelState,
                                                     bool argLetObjectsDropOff = true);
/// The same stages on the board itself, for a caller that owns a scratch board and shows nothing.
LumCascadeInfoPtr PerformCascadeStepInPlace(std::shared_ptr<LumLevelState> argLevelState, bool argIncludeFallStep,
                                            bool argApplySpecialDamageImmediately);
/// The stages after matching, in place, for a caller that has put the step's matches in the record already.
void PerformCascadeStepAfterMatching(const LumCascadeInfoPtr& argStep, bool argIncludeFallStep,
                                     bool argApplySpecialDamageImmediately);

// Preparing a level. The authored state is the level as loaded, before the deal; it may be null.

/// Null for a colour that the library has no gem of.
LumGemPtr CreateLumObjectForColorIndex(int argColorIndex);
/// Puts a piece under every vine and lets every object draw its dynamic data.
void PerformInitialBoardFilling(LumLevelState& argLevelState);
/// Defaults the moves, and puts the goals that the board's obstacles imply before the authored ones.
void PopulateLevelMetadata(LumLevelState& argLevelState, const LumLevelState* argOriginalLevelState);
std::vector<LumLevelGoal> GetGeneratedLevelObjectivesForForLevelState(const LumLevelState& argLevelState,
                                                                      const LumLevelState* argOriginalLevelState,
                                                                      bool argAddRandomGemIfNeeded);
/// In the order first met.
std::vector<LumObjectiveCount> GetLevelObjectiveCounts(const LumLevelState& argLevelState);
/// A check for level authors: at most four goals, and each obstacle goal has its obstacles on the board or in the
/// hopper.
bool AreLevelGoalsValid(const LumLevelState& argLevelState);

// Shuffles, which change the board in place.

/// Shuffles the gems until there is a move and no ready match; it gives up after MAX_SHUFFLES.
void ShuffleBoard(LumLevelState& argLevelState, bool argForceShuffle = false);
/// Shuffles gems and specials alike, and does not mind making matches.
void ShuffleBoosterActivated(LumLevelState& argLevelState);

/// Runs after damage applied outside a step. The engine spawns nothing here: the board view spawns a damage step's
/// new objects once it has played it.
void PerformPostDamageSpawning(const LumCascadeInfoPtr& argCascadeInfo);
/// Swaps the gems in random pairs, avoiding swaps that match.
void ShuffleGems(LumLevelState& argLevelState, LumGemList argGems);
bool IsValidShuffleLocation(Vector2Int argPos, const LumLevelState& argLevelState,
                            const LumLevelState::GemArray& argGemArray, bool argIsInitialSetup);
LumGemPtr GetBestGemToShuffle(LumLevelState& argLevelState, LumGemList argGems, LumGemPtr argPartner,
                              const LumObjectGem& argCurrentGem);
/// Looks for a swap of two of the gems that ends a deadlock, recolouring gems when no colour has three.
bool AssurePossibleMatchAfterShuffle(LumLevelState& argLevelState, LumGemList argGems);

// Spawning machines. The cascade step does not call these.

void SpawnAtPosition(const LumCascadeInfoPtr& argCascadeInfo, const LumObjectPtr& argSpawner, Vector2Int argPosition);
/// Clears the machines that make this object once the board holds enough of it for its goal.
void ClearSpawningMachinesIfNeeded(const LumCascadeInfoPtr& argCascadeInfo, const LumObjectPtr& argNewObject);

}  // namespace LumEngineLogic
}  // namespace Lumara
