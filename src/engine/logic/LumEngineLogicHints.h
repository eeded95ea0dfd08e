#pragma once

#include <functional>

#include "core/hints/WBNHintMove.h"
#include "engine/logic/LumMatchGroup.h"

namespace Lumara {

enum class LumHintType { Swap, SpecialTapped, Booster };

/// One useful move, and what the first cascade step after it achieves.
struct LumHint final : WBNHintMove {
    LumHintType hintType;
    /// The match that a swap makes. Its gems belong to a copy of the board and stand where they do before the swap.
    std::optional<LumMatchGroup> matchGroup;
    /// The piece that moves into the match, and the cell it moves to.
    Vector2Int swapObjectPosition{0, 0};
    Vector2Int swapTargetPosition{0, 0};
    Vector2Int specialTappedPosition{0, 0};
    int spawnedSpecialScore = 0;
    int goalValuesReductionScore = 0;
    int goalValuesBefore = 0;
    int goalValuesAfter = 0;
    int numCascadeFalls = 0;
    int freeGemsIncrease = 0;
    LumSuperSpecialType superSpecialType = LumSuperSpecialType::Invalid;

    LumHint(std::optional<LumMatchGroup> argMatchGroup, Vector2Int argSwapObjectPosition,
            Vector2Int argSwapTargetPosition)
        : hintType(LumHintType::Swap),
          matchGroup(std::move(argMatchGroup)),
          swapObjectPosition(argSwapObjectPosition),
          swapTargetPosition(argSwapTargetPosition) {}
    explicit LumHint(Vector2Int argSpecialTappedPosition)
        : hintType(LumHintType::SpecialTapped), specialTappedPosition(argSpecialTappedPosition) {}

    /// A tap, or a swap that makes no match.
    bool isSpecialMove() const { return !matchGroup && hintType != LumHintType::Booster; }
};

/// What making a move set off.
struct LumMoveOutcome {
    bool usedSpecial = false;
    LumSuperSpecialType superSpecialType = LumSuperSpecialType::Invalid;
};

/// Lists the useful moves of a board and ranks them by trying each on a copy.
namespace LumEngineLogicHints {

/// Negative when the first hint ranks first.
using Comparison = std::function<int(const LumHint&, const LumHint&)>;

/// Best first, by the comparison or, when it is empty, by CompareLumHints. Equal hints stay in board order.
std::vector<LumHint> GetPrioritizedUsefulMovesList(const LumLevelState& argLevelState,
                                                   const Comparison& argComparison = {},
                                                   bool argPrioritizeCombiningSpecials = false);
/// The hint that the list above would put first, by the comparison, moved to the front of the others, which keep no
/// order: for a caller that plays the best and needs only the number of the others.
std::vector<LumHint> GetUsefulMovesBestFirst(const LumLevelState& argLevelState,
                                             int (*argComparison)(const LumHint&, const LumHint&));
int CompareLumHints(const LumHint& argA, const LumHint& argB, bool argPrioritizeCombiningSpecials);
/// The last resort of every ranking: a match before a special move, then the move that makes more pieces fall.
int CompareByKindOfMoveAndFalls(const LumHint& argA, const LumHint& argB);
int GetHintSpecialValue(const LumHint& argHint);
int GetHintSuperSpecialValue(const LumHint& argHint);

/// Makes the move on a board that nothing shows. The cascade is the caller's to run.
LumMoveOutcome MakeMove(const std::shared_ptr<LumLevelState>& argLevelState, const LumHint& argHint);
/// Removes the two specials and applies their combination's damage at once, centred on the first.
void PerformSuperSpecialDamage(const std::shared_ptr<LumLevelState>& argLevelState, LumSuperSpecialType argType,
                               const LumSpecialPtr& argSpecialA, const LumSpecialPtr& argSpecialB);

}  // namespace LumEngineLogicHints
}  // namespace Lumara
