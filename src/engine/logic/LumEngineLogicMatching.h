#pragma once

#include <optional>

#include "engine/logic/LumMatchGroup.h"

namespace Lumara {

/// Connected gems of one colour.
struct LumMatchChunk {
    Vector2Int rootPos{0, 0};
    /// In reading order.
    std::vector<Vector2Int> gemPositions;
    int chunkColorIndex = -1;
};

/// A swap worth making.
struct LumPotentialSwap {
    Vector2Int first;
    Vector2Int second;
    /// Empty for a swap that only moves a special. The gems stand where they stood before the swap.
    std::vector<LumMatchGroup> matchGroups;
};

/// Finds matches, and the swaps that lead to them. The functions that take a changeable board try swaps on it and
/// undo them; the trials stay in its history.
namespace LumEngineLogicMatching {

void ApplyIdentifyMatchesCascadeStep(LumEngineCascadeInfo& argCascadeInfo);

/// Gems under a Cover match only while a level is set up.
std::vector<LumMatchGroup> FindAllMatches(const LumLevelState& argLevelState, bool argIsInitialStateSetup = false);
/// Every row of three, column of three and square, unmerged.
std::vector<LumMatchGroup> FindAllBasicMatches(const LumLevelState& argLevelState, bool argIsInitialStateSetup = false);
/// Whether FindAllBasicMatches would find anything in play, without building the groups.
bool HasReadyMatch(const LumLevelState& argLevelState);
/// The chunks of three cells or more. A chunk never grows leftwards along its top row, so two may share gems.
std::vector<LumMatchChunk> GetAllMatchChunks(const LumLevelState& argLevelState, bool argIncludeCoveredGems);

bool AnyObjectsAtPosPreventSwapping(const LumLevelState& argLevelState, Vector2Int argPos);
/// Whether the board holds a match, anywhere, after the swap.
bool CanMakeMatchFromSwap(LumLevelState& argLevelState, Vector2Int argPosA, Vector2Int argPosB);
/// Whether some allowed swap makes a match.
bool HasAnyBasicMatch(LumLevelState& argLevelState);
/// No swap makes a match and no special can be tapped.
bool IsLevelStateDeadlocked(const LumLevelState& argLevelState);
/// In reading order, the swap to the right before the swap downwards. With the flag, a swap without a match is listed
/// too when its first cell holds a special. Imagined, a trial that moves only plain gems leaves no trace on the board,
/// which suits a board where every swap there and back restores each cell.
std::vector<LumPotentialSwap> GetPotentialSwapGroupPairs(LumLevelState& argLevelState,
                                                         bool argIncludeAnySwapsWithSpecials,
                                                         bool argImagineSwapsOfPlainGems = false);
/// A group of the gems when they could match and one of them lies under an Overlay or a Cover.
std::optional<LumMatchGroup> CreateMatchUnderLockedObject(const LumLevelState& argLevelState, LumMatchType argMatchType,
                                                          const LumGemList& argGems);

}  // namespace LumEngineLogicMatching
}  // namespace Lumara
