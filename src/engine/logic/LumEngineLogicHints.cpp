#include "engine/logic/LumEngineLogicHints.h"

#include <deque>

#include "core/collections/ListExtensions.h"
#include "engine/LumSpecialCombinations.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicApplyDamage.h"
#include "engine/logic/LumEngineLogicFalling.h"
#include "engine/logic/LumEngineLogicMatching.h"

namespace Lumara::LumEngineLogicHints {
namespace {

constexpr int NUM_FLYERS_FROM_TWO = 3;
constexpr std::size_t NUM_TAPS_MADE_ROOM_FOR = 4;

/// A match that a swap makes, by the cells of its gems after the swap.
struct MatchLayout {
    LumMatchType matchType{};
    std::vector<Vector2Int> cells;
};

/// Every match on the board after one swap. A trial of the swap on a copy of the same board finds the same ones, which
/// spares the trial the search.
using SwapMatches = std::vector<MatchLayout>;

/// The matches of the swaps of one search. Each search fills again the room that the last one left, and an entry stays
/// where it is while later ones are added.
struct LayoutPool {
    std::deque<SwapMatches> entries;
    std::size_t numUsed = 0;

    SwapMatches& Next() {
        if (numUsed == entries.size()) {
            entries.emplace_back();
        }
        return entries[numUsed++];
    }
};

/// The hints of a board, each with the matches of its swap when the search found them.
struct Candidates {
    std::vector<LumHint> hints;
    /// Held by the pool of the search.
    std::vector<const SwapMatches*> matches;
    /// Whether each swap was tried there and back on the board itself, which then came back as it was.
    bool swapsUndoneExactly = false;
};

const SwapMatches* AddLayouts(const LumPotentialSwap& argSwap, LayoutPool& argPool) {
    SwapMatches& layouts = argPool.Next();
    layouts.resize(argSwap.matchGroups.size());
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const LumMatchGroup& group = argSwap.matchGroups[i];
        MatchLayout& layout = layouts[i];
        layout.matchType = group.matchType;
        layout.cells.clear();
        // The gems stand where they did before the swap.
        for (const LumGemPtr& gem : group.gemsInMatch) {
            const Vector2Int cell = gem->position();
            layout.cells.push_back(cell == argSwap.first    ? argSwap.second
                                   : cell == argSwap.second ? argSwap.first
                                                            : cell);
        }
    }
    return &layouts;
}

/// The groups of the layouts with the board's own gems; false when a cell holds no gem.
bool RebuildMatches(const SwapMatches& argLayouts, const LumLevelState& argLevelState,
                    std::vector<LumMatchGroup>& argGroups) {
    argGroups.reserve(argLayouts.size());
    for (const MatchLayout& layout : argLayouts) {
        LumGemList gems;
        gems.reserve(layout.cells.size());
        for (const Vector2Int& cell : layout.cells) {
            LumGemPtr gem = argLevelState.GetGemAt(cell);
            if (!gem) {
                argGroups.clear();
                return false;
            }
            gems.push_back(std::move(gem));
        }
        argGroups.emplace_back(layout.matchType, std::move(gems));
    }
    return true;
}

/// Whether every swap there and back leaves the board as it was, so that each trial swap of the search starts from the
/// board itself: each gem and each other Base object covers one cell, alone on its layer.
bool AreTrialSwapsUndoneExactly(const LumLevelState& argLevelState) {
    return std::ranges::all_of(argLevelState.levelObjects(), [&](const LumObjectPtr& argObject) {
        return (!argObject->IsGem() && argObject->definition()->layer != LumLevelLayer::Base) ||
               (argObject->size() == LumObjectSize::_1x1 &&
                argLevelState.PeekBaseObjectAt(argObject->position()) == argObject.get());
    });
}

/// One hint for each group that one of the two swapped pieces joins.
void AddSwapHints(LumPotentialSwap& argSwap, bool argKeepMatches, Candidates& argCandidates, LayoutPool& argPool) {
    std::vector<LumHint>& argHints = argCandidates.hints;
    const SwapMatches* layouts =
        argKeepMatches && !argSwap.matchGroups.empty() ? AddLayouts(argSwap, argPool) : nullptr;
    if (argSwap.matchGroups.empty()) {
        argHints.emplace_back(std::nullopt, argSwap.first, argSwap.second);
        argCandidates.matches.push_back(nullptr);
    }
    for (LumMatchGroup& group : argSwap.matchGroups) {
        const auto mover = std::ranges::find_if(group.gemsInMatch, [&argSwap](const LumGemPtr& argGem) {
            return argGem->position() == argSwap.first || argGem->position() == argSwap.second;
        });
        if (mover != group.gemsInMatch.end()) {
            const Vector2Int from = (*mover)->position();
            argHints.emplace_back(std::move(group), from, from == argSwap.first ? argSwap.second : argSwap.first);
            argCandidates.matches.push_back(layouts);
        }
    }
}

/// The boards that a search lists its moves and plays its trials on. The last search leaves them for the next, which
/// copies its own board onto them: their room and the pieces that nothing else holds are refilled, not made again.
struct SearchBoards {
    std::shared_ptr<LumLevelState> candidates;
    LumCascadeInfoPtr step;
    LayoutPool layouts;

    /// The boards that the last search left, or new ones while another search has them.
    static SearchBoards Take();
    /// Left for the next search, unless something still holds one of them, which then stays as it is.
    void Leave();
};

Static<SearchBoards> idleBoards;

SearchBoards SearchBoards::Take() {
    SearchBoards boards = std::exchange(*idleBoards, {});
    if (!boards.candidates) {
        boards.candidates = std::make_shared<LumLevelState>();
    }
    if (!boards.step) {
        boards.step = std::make_shared<LumEngineCascadeInfo>(std::make_shared<LumLevelState>());
    }
    return boards;
}

void SearchBoards::Leave() {
    if (candidates.use_count() == 1 && step.use_count() == 1 && step->levelState.use_count() == 1) {
        step->Clear();
        *idleBoards = std::move(*this);
    }
}

Candidates ListCandidates(const LumLevelState& argLevelState, LumLevelState& argBoard, LayoutPool& argLayouts) {
    argLevelState.CloneInto(argBoard, true);
    argLayouts.numUsed = 0;
    // The trial swaps and taps would fill the history of a board that is thrown away.
    argBoard.SetRecordingActions(false);
    Candidates candidates;
    const bool keepsMatches = AreTrialSwapsUndoneExactly(argBoard);
    candidates.swapsUndoneExactly = keepsMatches;
    std::vector<LumPotentialSwap> swaps =
        LumEngineLogicMatching::GetPotentialSwapGroupPairs(argBoard, true, keepsMatches);
    // A hint for each group of a swap, or one for a swap without any, and room for a few taps.
    std::size_t numHints = NUM_TAPS_MADE_ROOM_FOR;
    for (const LumPotentialSwap& swap : swaps) {
        numHints += std::max<std::size_t>(swap.matchGroups.size(), 1);
    }
    candidates.hints.reserve(numHints);
    candidates.matches.reserve(numHints);
    for (LumPotentialSwap& swap : swaps) {
        AddSwapHints(swap, keepsMatches, candidates, argLayouts);
    }
    for (const LumObjectPtr& object : argBoard.levelObjects()) {
        if (argBoard.AttemptToTriggerSpecial(object)) {
            candidates.hints.emplace_back(object->position());
            candidates.matches.push_back(nullptr);
        }
    }
    return candidates;
}

LumSpecialPtr GetSpecialAt(const LumLevelState& argLevelState, Vector2Int argCell) {
    LumObjectBase* object = argLevelState.PeekBaseObjectAt(argCell);
    return object ? object->AsSpecial() : nullptr;
}

/// The state of every source of chance, to tell whether a trial drew from any.
struct Chance {
    Random engine = LumEngineLogic::randomInstance();
    std::array<Random, 3> streams = Seeds::Snapshot();

    bool operator==(const Chance&) const = default;
};

/// What a trial leaves for the next hint, when that hint makes the same swap.
struct Trial {
    /// The matches of the swap, when it was a plain swap whose matches the search knew.
    const SwapMatches* knownMatches = nullptr;
    /// Only a trial that drew nothing but the gems of a counted fall can stand for another.
    bool drewOnlyEnteringGems = false;
    int numEntered = 0;
};

/// What every trial of one search shares.
struct SearchFacts {
    int goalValuesBefore = 0;
    int freeGemsBefore = 0;
    bool dealsOnlyLevelGems = false;
    /// A tap, or a swap that the search found to make no match, then leaves the colours without a match: a special
    /// holds no colour, and neither setting one off nor moving it changes any.
    bool specialMovesMatchNothing = false;
};

/// Plays the move and its first cascade step on the step's board. The matches of a plain swap are known when they are
/// given.
Trial Evaluate(LumHint& argHint, const SwapMatches* argKnownMatches, const LumCascadeInfoPtr& argStep,
               const SearchFacts& argFacts) {
    LumLevelState& board = *argStep->levelState;
    const Chance chanceBefore;
    argHint.superSpecialType = MakeMove(argStep->levelState, argHint).superSpecialType;
    // Setting off a special that the swap moved changes no colour, but two that combine have already done damage.
    const bool isPlainSwap = argKnownMatches && argHint.superSpecialType == LumSuperSpecialType::Invalid;
    Trial trial;
    if (isPlainSwap && RebuildMatches(*argKnownMatches, board, argStep->allMatchGroups)) {
        trial.knownMatches = argKnownMatches;
    } else if (!argFacts.specialMovesMatchNothing || !argHint.isSpecialMove() ||
               argHint.superSpecialType != LumSuperSpecialType::Invalid) {
        LumEngineLogicMatching::ApplyIdentifyMatchesCascadeStep(*argStep);
    }
    LumEngineLogic::PerformCascadeStepAfterMatching(argStep, false, true);
    const bool drewBeforeFall = Chance() != chanceBefore;
    argHint.goalValuesBefore = argFacts.goalValuesBefore;
    argHint.spawnedSpecialScore = GetHintSpecialValue(argHint);
    // A fall where only level gems enter and nothing leaves is counted without being made.
    if (const std::optional<LumEngineLogicFalling::LumFallCount> fall =
            argFacts.dealsOnlyLevelGems ? LumEngineLogicFalling::CountFall(*argStep, true) : std::nullopt) {
        argHint.freeGemsIncrease = fall->numFreeGems - argFacts.freeGemsBefore;
        argHint.goalValuesAfter = board.GetNumLevelGoalValuesRemaining() + fall->goalValuesChange;
        argHint.numCascadeFalls = fall->numFalls;
        trial.drewOnlyEnteringGems = !drewBeforeFall;
        trial.numEntered = fall->numEntered;
    } else {
        // Nothing reads the history of the fall, which is the longest part of it, nor the paths of its pieces.
        board.SetRecordingActions(false);
        LumEngineLogicFalling::PerformFallingCascadeStep(*argStep, true, false);
        argHint.freeGemsIncrease = board.GetNumFreeGems(true) - argFacts.freeGemsBefore;
        argHint.goalValuesAfter = board.GetNumLevelGoalValuesRemaining();
        argHint.numCascadeFalls = static_cast<int>(argStep->fallingObjectsInfo.size());
    }
    argHint.goalValuesReductionScore = argHint.goalValuesBefore - argHint.goalValuesAfter;
    return trial;
}

/// A hint for the other group of the same plain swap plays out as the last trial did, when nothing in that trial
/// depended on a draw: its outcome is taken over, and the draws of the gems that entered are made again.
bool TakeOverTrial(const Trial& argLast, const SwapMatches* argKnownMatches, const LumHint& argLastHint,
                   LumHint& argHint) {
    if (!argLast.knownMatches || argLast.knownMatches != argKnownMatches || !argLast.drewOnlyEnteringGems) {
        return false;
    }
    argHint.superSpecialType = argLastHint.superSpecialType;
    argHint.goalValuesBefore = argLastHint.goalValuesBefore;
    argHint.spawnedSpecialScore = GetHintSpecialValue(argHint);
    argHint.freeGemsIncrease = argLastHint.freeGemsIncrease;
    argHint.goalValuesAfter = argLastHint.goalValuesAfter;
    argHint.numCascadeFalls = argLastHint.numCascadeFalls;
    argHint.goalValuesReductionScore = argLastHint.goalValuesReductionScore;
    LumLevelHopper::SkipDrawsOfEnteringGems(argLast.numEntered);
    return true;
}

void FireCross(const DamageParamsInfo& argParams) {
    LumEngineLogicApplyDamage::ApplySpecialDamageHorizArrow(argParams);
    LumEngineLogicApplyDamage::ApplySpecialDamageVertArrow(argParams);
}

void FireWideCross(const DamageParamsInfo& argParams) {
    FireCross(argParams);
    LumEngineLogicApplyDamage::ApplySpecialDamageHorizArrow(argParams.At(GetTop(argParams.position)));
    LumEngineLogicApplyDamage::ApplySpecialDamageHorizArrow(argParams.At(GetBottom(argParams.position)));
    LumEngineLogicApplyDamage::ApplySpecialDamageVertArrow(argParams.At(GetLeft(argParams.position)));
    LumEngineLogicApplyDamage::ApplySpecialDamageVertArrow(argParams.At(GetRight(argParams.position)));
}

/// Every useful move of the board, in board order, each tried on a copy.
std::vector<LumHint> TryUsefulMoves(const LumLevelState& argLevelState) {
    SearchBoards boards = SearchBoards::Take();
    Candidates candidates = ListCandidates(argLevelState, *boards.candidates, boards.layouts);
    std::vector<LumHint>& gemHints = candidates.hints;
    const SearchFacts facts{.goalValuesBefore = argLevelState.GetNumLevelGoalValuesRemaining(),
                            .freeGemsBefore = argLevelState.GetNumFreeGems(true),
                            .dealsOnlyLevelGems = LumEngineLogicFalling::DealsOnlyLevelGems(argLevelState),
                            .specialMovesMatchNothing =
                                candidates.swapsUndoneExactly && !LumEngineLogicMatching::HasReadyMatch(argLevelState)};
    const bool mayHoldSubGoals = LumEngineCascadeInfo::MayBoardHoldSubGoals(argLevelState);
    // One scratch board and one record of its step serve every trial, so that both keep their room.
    LumCascadeInfoPtr& step = boards.step;
    LumScratchBoard scratch(argLevelState);
    Trial last;
    for (std::size_t i = 0; i < gemHints.size(); ++i) {
        const SwapMatches* knownMatches = candidates.matches[i];
        if (i > 0 && TakeOverTrial(last, knownMatches, gemHints[i - 1], gemHints[i])) {
            continue;
        }
        if (step.use_count() > 1) {
            // Something kept the last trial's record; it stays as it is.
            step = std::make_shared<LumEngineCascadeInfo>(step->levelState);
        }
        // Let go of the last trial's pieces first, so that the copy can refill them.
        step->Clear();
        scratch.CopyInto(*step->levelState);
        step->KnowMayBoardHoldSubGoals(mayHoldSubGoals);
        last = Evaluate(gemHints[i], knownMatches, step, facts);
    }
    boards.Leave();
    return std::move(gemHints);
}

}  // namespace

std::vector<LumHint> GetPrioritizedUsefulMovesList(const LumLevelState& argLevelState, const Comparison& argComparison,
                                                   bool argPrioritizeCombiningSpecials) {
    std::vector<LumHint> hints = TryUsefulMoves(argLevelState);
    std::ranges::stable_sort(hints, [&](const LumHint& argA, const LumHint& argB) {
        return (argComparison ? argComparison(argA, argB)
                              : CompareLumHints(argA, argB, argPrioritizeCombiningSpecials)) < 0;
    });
    return hints;
}

std::vector<LumHint> GetUsefulMovesBestFirst(const LumLevelState& argLevelState,
                                             int (*argComparison)(const LumHint&, const LumHint&)) {
    std::vector<LumHint> hints = TryUsefulMoves(argLevelState);
    // The first of the hints that none ranks before, which is the one a stable sort would put first.
    auto best = hints.begin();
    for (auto hint = hints.begin(); hint != hints.end(); ++hint) {
        if (argComparison(*hint, *best) < 0) {
            best = hint;
        }
    }
    if (best != hints.begin()) {
        std::iter_swap(hints.begin(), best);
    }
    return hints;
}

int CompareLumHints(const LumHint& argA, const LumHint& argB, bool argPrioritizeCombiningSpecials) {
    if (argPrioritizeCombiningSpecials && argA.superSpecialType != argB.superSpecialType) {
        return GetHintSuperSpecialValue(argB) - GetHintSuperSpecialValue(argA);
    }
    if (const int bySpecial = GetHintSpecialValue(argB) - GetHintSpecialValue(argA); bySpecial != 0) {
        return bySpecial;
    }
    if (const int byProgress = argB.goalValuesReductionScore - argA.goalValuesReductionScore; byProgress != 0) {
        return byProgress;
    }
    return CompareByKindOfMoveAndFalls(argA, argB);
}

int CompareByKindOfMoveAndFalls(const LumHint& argA, const LumHint& argB) {
    if (argA.isSpecialMove() != argB.isSpecialMove()) {
        return argA.isSpecialMove() ? 1 : -1;
    }
    return argB.numCascadeFalls - argA.numCascadeFalls;
}

int GetHintSpecialValue(const LumHint& argHint) {
    switch (argHint.matchGroup ? argHint.matchGroup->matchType : LumMatchType::Invalid) {
        case LumMatchType::Match4_Square:
            return 2;
        case LumMatchType::Match4_InARow_Horiz:
        case LumMatchType::Match4_InARow_Vert:
            return 3;
        case LumMatchType::Match5_TorL:
            return 4;
        case LumMatchType::Match5_InARow:
            return 5;
        default:
            return 0;
    }
}

int GetHintSuperSpecialValue(const LumHint& argHint) {
    using enum LumSuperSpecialType;
    constexpr std::array WEAKEST_FIRST{FlyerFlyer, FlyerArrow,   ArrowArrow,   BombFlyer,   ArrowBomb,
                                       BombBomb,   FlyerRainbow, ArrowRainbow, BombRainbow, RainbowRainbow};
    return ListExtensions::IndexOf(WEAKEST_FIRST, argHint.superSpecialType) + 1;
}

LumMoveOutcome MakeMove(const std::shared_ptr<LumLevelState>& argLevelState, const LumHint& argHint) {
    if (argHint.hintType != LumHintType::Swap) {
        return {argHint.hintType == LumHintType::SpecialTapped &&
                argLevelState->AttemptToTriggerSpecialAt(argHint.specialTappedPosition)};
    }
    argLevelState->SwapObjectsAt(argHint.swapObjectPosition, argHint.swapTargetPosition);
    const LumSpecialPtr first = GetSpecialAt(*argLevelState, argHint.swapObjectPosition);
    const LumSpecialPtr second = GetSpecialAt(*argLevelState, argHint.swapTargetPosition);
    const LumSuperSpecialType combination =
        first && second
            ? LumSpecialCombinations::GetSuperSpecialForSpecialCombination(first->specialType(), second->specialType())
            : LumSuperSpecialType::Invalid;
    if (combination != LumSuperSpecialType::Invalid) {
        PerformSuperSpecialDamage(argLevelState, combination, first, second);
        return {true, combination};
    }
    const bool triggeredFirst = argLevelState->AttemptToTriggerSpecial(first);
    const bool triggeredSecond = argLevelState->AttemptToTriggerSpecial(second);
    return {triggeredFirst || triggeredSecond};
}

void PerformSuperSpecialDamage(const std::shared_ptr<LumLevelState>& argLevelState, LumSuperSpecialType argType,
                               const LumSpecialPtr& argSpecialA, const LumSpecialPtr& argSpecialB) {
    namespace Damage = LumEngineLogicApplyDamage;
    using enum LumSuperSpecialType;
    DamageParamsInfo params{.cascadeInfo = std::make_shared<LumEngineCascadeInfo>(argLevelState),
                            .position = argSpecialA->position(),
                            .damageType = LumObjectDamageType::Special,
                            .applyDamageImmediately = true};
    argLevelState->RemoveObjectAt(argSpecialA->position(), LumLevelLayer::Base);
    argLevelState->RemoveObjectAt(argSpecialB->position(), LumLevelLayer::Base);
    switch (argType) {
        case FlyerFlyer:
            for (int flyer = 0; flyer < NUM_FLYERS_FROM_TWO; ++flyer) {
                Damage::ApplySpecialDamageFlyer(params, Invalid);
            }
            break;
        case FlyerArrow:
            params.sourceObject = argSpecialA->specialType() == LumSpecialType::Flyer ? argSpecialB : argSpecialA;
            [[fallthrough]];
        case BombFlyer:
            Damage::ApplySpecialDamageFlyer(params, argType);
            break;
        case ArrowArrow:
            FireCross(params);
            break;
        case ArrowBomb:
            FireWideCross(params);
            break;
        case BombBomb:
            Damage::ApplySpecialDamageBomb(params, Damage::DOUBLE_BOMB_RADIUS);
            break;
        case FlyerRainbow:
        case ArrowRainbow:
        case BombRainbow:
            params.sourceObject = argSpecialA->specialType() == LumSpecialType::Rainbow ? argSpecialA : argSpecialB;
            Damage::ApplySpecialDamageRainbow(params, argType);
            break;
        case RainbowRainbow:
            for (const Vector2Int cell : argLevelState->CellsByColumns()) {
                Damage::ApplyDamageToPosition(params.At(cell));
            }
            break;
        case Invalid:
            break;
    }
}

}  // namespace Lumara::LumEngineLogicHints
