/*
 * Plays a board forward on a private copy, one cascade step at a time, until a step changes
 * nothing or the step cap is reached, and returns the final board and score. Each round gets a
 * step from LumEngineLogic, scores it on the board it started from, then moves on to the board it
 * left. The won-level bonus first swaps gems for specials on its own copy, then runs the same loop
 * with a callback that sets them off.
 */
#include "engine/logic/LumCascadeSimulator.h"

#include "core/collections/ListExtensions.h"
#include "engine/LumEngineHooks.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicApplyDamage.h"

namespace Lumara::LumCascadeSimulator {
namespace {

/// Replays the step's damage, as the board view would, to learn what it destroys.
void ScoreStep(const LumEngineCascadeInfo& argStep, LumLevelState& argLevelState, LumScoreCounters& argScore) {
    for (const LumSpecialPtr& special : argStep.specialsActivated) {
        argScore.UpdateScoreForObjectDestroyed(*special, LumObjectDamageType::Special);
    }
    for (const ApplyDamageData& damage : argStep.allDamageInfo) {
        if (damage.targetObject->ApplyDamage(argLevelState, damage).wasObjectDestroyed) {
            argLevelState.AttemptToProgressGoalsForObjectCleared(*damage.targetObject);
            argScore.UpdateScoreForObjectDestroyed(*damage.targetObject, damage.damageType);
        }
    }
}

}  // namespace

LumScoreCounters SimulateCascade(const LumLevelState& argLevelState, const LumScoreCounters& argCurrentScore) {
    return PerformCascadeSimulation(argLevelState, argCurrentScore).score;
}

LumSimulationResult PerformCascadeSimulation(const LumLevelState& argLevelState,
                                             const LumScoreCounters& argCurrentScore,
                                             const OnCascadeEndedDelegate& argOnCascadeEnded) {
    LumSimulationResult result{argLevelState.Clone(true), argCurrentScore};
    for (int count = 0; count < MAX_SIMULATION_STEPS; ++count) {
        const LumCascadeInfoPtr step =
            LumEngineLogic::GetSingleStepCascadeUpdateActions(*result.levelState, true, true);
        if (step->DidAnythingHappen()) {
            ScoreStep(*step, *result.levelState, result.score);
            // Has to follow ScoreStep: the step's damage records point at objects of the board it
            // started from, and scoring damages those objects.
            result.levelState = step->levelState;
        } else if (!argOnCascadeEnded || !argOnCascadeEnded(*result.levelState, result.score)) {
            // A callback that returns true keeps the loop going on the board it has just changed.
            // Such a still round also counts towards MAX_SIMULATION_STEPS.
            break;
        }
    }
    return result;
}

LumSimulationResult SimulateGameWonCascade(const LumLevelState& argLevelState,
                                           const LumScoreCounters& argCurrentScore) {
    const std::shared_ptr<LumLevelState> board = argLevelState.Clone(true);
    LumScoreCounters score = argCurrentScore;
    // With 5 moves left and 3 replaceable gems, 3 specials are made.
    const int numSpecials =
        std::min(board->movesRemainingCount, LumEngineLogicApplyDamage::GetNumberOfReplaceableGems(*board));
    for (int move = 0; move < numSpecials; ++move) {
        // One seed picks both the gem and its special: at level index 12 the third move uses 14.
        const int seed = LumEngineHooks::GetCurrentLevelIndex() + move;
        const LumGemPtr gem = LumEngineLogicApplyDamage::GetRandomReplaceableGem(*board, {}, seed);
        board->RemoveObject(gem);
        score.UpdateScoreForObjectDestroyed(*gem, LumObjectDamageType::Special);
        board->AddObject(LumObjectSpecial::Create(GetGameWonSpecialType(seed), gem->position()));
    }
    return PerformCascadeSimulation(*board, score, TriggerSpecialsForGameWonCascade);
}

bool TriggerSpecialsForGameWonCascade(LumLevelState& argLevelState, LumScoreCounters&) {
    argLevelState.AttemptToTriggerAllSpecials();
    // Judged after the triggering: false, with no special left on the board, ends the simulation.
    return argLevelState.ContainsAnySpecials();
}

LumSpecialType GetGameWonSpecialType(int argSeed) {
    return ListExtensions::SelectRandom(GAME_WON_MOVE_COUNT_SPAWNER_SPECIAL_TYPES, argSeed);
}

}  // namespace Lumara::LumCascadeSimulator
