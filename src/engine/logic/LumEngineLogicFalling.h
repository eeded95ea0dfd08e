#pragma once

#include "engine/LumEngineTypes.h"
#include "engine/level/LumCellGrid.h"

/// Lets Base objects fall, new ones enter and drop-off objects leave, in time steps: each sweeps the rows from the
/// bottom up, straight falls before diagonal ones, until nothing moves.
namespace Lumara::LumEngineLogicFalling {

inline constexpr int MAX_FALLING_TIME_STEPS = 1000;

/// Without paths, each record of a fall only names its object and the entries are not listed by column: enough for a
/// caller that counts the falls.
void PerformFallingCascadeStep(LumEngineCascadeInfo& argCascadeInfo, bool argLetObjectsDropOff = true,
                               bool argRecordPaths = true);
/// The cells that a straight fall will fill, which diagonal falls leave alone.
LumCellGrid<bool> GetAllPositionsFilledFromDirectlyAbove(const LumLevelState& argLevelState);
/// Counts and removes the object, and turns gems into what it spawns.
void OnObjectFallOffBoard(LumEngineCascadeInfo& argCascadeInfo, const LumObjectPtr& argObject);

}  // namespace Lumara::LumEngineLogicFalling
