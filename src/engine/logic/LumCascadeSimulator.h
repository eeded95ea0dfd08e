#pragma once

#include <array>
#include <functional>

#include "engine/LumEngineTypes.h"
#include "engine/records/LumScoreCounters.h"

namespace Lumara {

/// Where a simulation ended.
struct LumSimulationResult {
    std::shared_ptr<LumLevelState> levelState;
    LumScoreCounters score;
};

/// Plays cascades to their end on a copy of a board, unseen, and counts what they destroy.
namespace LumCascadeSimulator {

inline constexpr int MAX_SIMULATION_STEPS = 100;
inline constexpr std::array GAME_WON_MOVE_COUNT_SPAWNER_SPECIAL_TYPES{
    LumSpecialType::Flyer, LumSpecialType::Arrow_Horiz, LumSpecialType::Arrow_Vert, LumSpecialType::Bomb};

/// Called when the board is still; answers whether the simulation goes on.
using OnCascadeEndedDelegate = std::function<bool(LumLevelState&, LumScoreCounters&)>;

LumScoreCounters SimulateCascade(const LumLevelState& argLevelState, const LumScoreCounters& argCurrentScore = {});
LumSimulationResult PerformCascadeSimulation(const LumLevelState& argLevelState,
                                             const LumScoreCounters& argCurrentScore = {},
                                             const OnCascadeEndedDelegate& argOnCascadeEnded = {});
/// The bonus of a won level: each move left turns a gem into a special, then all specials go off.
LumSimulationResult SimulateGameWonCascade(const LumLevelState& argLevelState,
                                           const LumScoreCounters& argCurrentScore = {});
bool TriggerSpecialsForGameWonCascade(LumLevelState& argLevelState, LumScoreCounters& argScore);
/// The special that a move left becomes. The shown bonus uses the same seeds: the level index plus the move's number.
LumSpecialType GetGameWonSpecialType(int argSeed);

}  // namespace LumCascadeSimulator
}  // namespace Lumara
