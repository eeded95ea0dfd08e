#pragma once

#include "engine/LumEngineTypes.h"

/// Forms the specials that matches of four and five leave behind.
namespace Lumara::LumEngineLogicSpawnSpecials {

void PerformSpawnSpecialsCascadeStep(LumEngineCascadeInfo& argCascadeInfo);
/// The group's special, at the cell of the gem that joined the group last but on no board; null when it forms none.
LumSpecialPtr SpawnSpecialForMatchGroupIfNeeded(const LumLevelState& argLevelState, const LumMatchGroup& argMatchGroup);

}  // namespace Lumara::LumEngineLogicSpawnSpecials
