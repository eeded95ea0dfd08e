#include "engine/logic/LumEngineLogicHints.h"

#include "core/collections/ListExtensions.h"
#include "engine/LumSpecialCombinations.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicApplyDamage.h"
#include "engine/logic/LumEngineLogicFalling.h"
#include "engine/logic/LumEngineLogicMatching.h"

namespace Lumara::LumEngineLogicHints {
namespace {

constexpr int NUM_FLYERS_FROM_TWO = 3;

/// One hint for each group that one of the two swapped pieces joins.
void AddSwapHints(LumPotentialSwap& argSwap, std::vector<LumHint>& argHints) {
    if (argSwap.matchGroups.empty()) {
        argHints.emplace_back(std::nullopt, argSwap.first, argSwap.second);
    }
    for (LumMatchGroup& group : argSwap.matchGroups) {
        const auto mover = std::ranges::find_if(group.gemsInMatch, [&argSwap](const LumGemPtr& argGem) {
            return argGem->position == argSwap.first || argGem->position == argSwap.second;
        });
        if (mover != group.gemsInMatch.end()) {
            const Vector2Int from = (*mover)->position;
            argHints.emplace_back(std::move(group), from, from == argSwap.first ? argSwap.second : argSwap.first);
        }
    }
}

std::vector<LumHint> ListCandidates(const LumLevelState& argLevelState) {
    const std::shared_ptr<LumLevelState> board = argLevelState.Clone(true);
    // The trial swaps and taps would fill the history of a board that is thrown away.
    board->SetRecordingActions(false);
    std::vector<LumHint> hints;
    for (LumPotentialSwap& swap : LumEngineLogicMatching::GetPotentialSwapGroupPairs(*board, true)) {
        AddSwapHints(swap, hints);
    }
    for (const LumObjectPtr& object : board->levelObjects()) {
        if (board->AttemptToTriggerSpecial(object)) {
            hints.emplace_back(object->position);
        }
    }
    return hints;
}

/// Plays the move and its first cascade step.
void Evaluate(LumHint& argHint, const std::shared_ptr<LumLevelState>& argScratchBoard, int argGoalValuesBefore,
              int argFreeGemsBefore) {
    argHint.superSpecialType = MakeMove(argScratchBoard, argHint).superSpecialType;
    const LumCascadeInfoPtr step = LumEngineLogic::PerformCascadeStepInPlace(argScratchBoard, false, true);
    // Nothing reads the history of the fall, which is the longest part of it.
    argScratchBoard->SetRecordingActions(false);
    LumEngineLogicFalling::PerformFallingCascadeStep(*step);
    argHint.freeGemsIncrease = argScratchBoard->GetNumFreeGems(true) - argFreeGemsBefore;
    argHint.goalValuesBefore = argGoalValuesBefore;
    argHint.goalValuesAfter = argScratchBoard->GetNumLevelGoalValuesRemaining();
    argHint.goalValuesReductionScore = argHint.goalValuesBefore - argHint.goalValuesAfter;
    argHint.spawnedSpecialScore = GetHintSpecialValue(argHint);
    argHint.numCascadeFalls = static_cast<int>(step->fallingObjectsInfo.size());
}

LumSpecialPtr GetSpecialAt(const LumLevelState& argLevelState, Vector2Int argCell) {
    LumObjectBase* object = argLevelState.PeekBaseObjectAt(argCell);
    return object ? object->AsSpecial() : nullptr;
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

}  // namespace

std::vector<LumHint> GetPrioritizedUsefulMovesList(const LumLevelState& argLevelState, const Comparison& argComparison,
                                                   bool argPrioritizeCombiningSpecials) {
    std::vector<LumHint> hints = ListCandidates(argLevelState);
    const int goalValuesBefore = argLevelState.GetNumLevelGoalValuesRemaining();
    const int freeGemsBefore = argLevelState.GetNumFreeGems(true);
    const auto scratchBoard = std::make_shared<LumLevelState>();
    for (LumHint& hint : hints) {
        argLevelState.CloneInto(*scratchBoard, true);
        Evaluate(hint, scratchBoard, goalValuesBefore, freeGemsBefore);
    }
    std::ranges::stable_sort(hints, [&](const LumHint& argA, const LumHint& argB) {
        return (argComparison ? argComparison(argA, argB)
                              : CompareLumHints(argA, argB, argPrioritizeCombiningSpecials)) < 0;
    });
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
        first && second ? GetSuperSpecialForSpecialCombination(first->specialType(), second->specialType())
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
                            .position = argSpecialA->position,
                            .damageType = LumObjectDamageType::Special,
                            .applyDamageImmediately = true};
    argLevelState->RemoveObjectAt(argSpecialA->position, LumLevelLayer::Base);
    argLevelState->RemoveObjectAt(argSpecialB->position, LumLevelLayer::Base);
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
