#pragma once

#include "engine/LumEngineTypes.h"
#include "engine/level/LumCellGrid.h"

/// Lets Base objects fall, new ones enter and drop-off objects leave, in time steps: each sweeps the rows from the
/// bottom up, straight falls before diagonal ones, until nothing moves.
namespace Lumara::LumEngineLogicFalling {

inline constexpr int MAX_FALLING_TIME_STEPS = 1000;

/// Without paths, each record of a fall only names its object and the entries are not listed by column: enough for a
/// caller that counts the falls. True when the fall went only straight down and was closed up without its rounds.
bool PerformFallingCascadeStep(LumEngineCascadeInfo& argCascadeInfo, bool argLetObjectsDropOff = true,
                               bool argRecordPaths = true);
/// What a fall did to a board, for a caller that only counts.
struct LumFallCount {
    /// The pieces that moved or entered.
    int numFalls = 0;
    /// Gems on cells without a cover once the fall is over, specials included when asked.
    int numFreeGems = 0;
    /// What the fall changes of the board's work left, through where the pieces that may leave stand.
    int goalValuesChange = 0;
    /// The gems that entered, each with one draw.
    int numEntered = 0;
    /// The fall went only straight down and was closed up without its rounds.
    bool wasClosedUp = false;
};

/// Whether every piece that the board's hopper deals is one of the level's gems, drawn with one draw.
bool DealsOnlyLevelGems(const LumLevelState& argLevelState);
/// What PerformFallingCascadeStep would make of the step's board, worked out without moving or adding a piece. The
/// draws for the gems that would enter are made all the same, so that later draws stay as they would be. None for a
/// fall that the count cannot follow: on a board with a Base piece of more than one cell or a piece in flight, or
/// where a piece would leave through the bottom. The hopper must be one that DealsOnlyLevelGems.
std::optional<LumFallCount> CountFall(const LumEngineCascadeInfo& argCascadeInfo, bool argCountSpecialsAsFreeGems);
/// The cells that a straight fall will fill, which diagonal falls leave alone.
LumCellGrid<bool> GetAllPositionsFilledFromDirectlyAbove(const LumLevelState& argLevelState);
/// Counts and removes the object, and turns gems into what it spawns.
void OnObjectFallOffBoard(LumEngineCascadeInfo& argCascadeInfo, const LumObjectPtr& argObject);

}  // namespace Lumara::LumEngineLogicFalling
