/*
 * Builds a list of useful moves on demand, narrows it to those that fit the lesson or the stage of
 * the level, and plays them one after another on the board view. The list lives until it is reset,
 * while ClearHints clears only the flags and the timer. Touches drive the rest: a touch can cancel
 * hints, and its release schedules the next one or plays one that a drag held back.
 */
#include "game/input/LumHintManager.h"

#include "board/view/LumBoardView.h"
#include "core/screen/KRTInputManager.h"
#include "engine/logic/LumEngineLogicHints.h"
#include "game/input/LumInputProcessor.h"
#include "game/logic/LumGameLogic.h"
#include "screens/prompts/LumInstructionPromptDefinitions.h"
#include "ui/views/KRTUIManager.h"

namespace Lumara {
namespace {

constexpr int MOVES_REMAINING_CUTOFF_FOR_SPAWNING_SPECIALS = 10;
constexpr int STOP_PRIORITIZING_COMBINING_SPECIALS_LEVEL_INDEX = 25;

bool IsOnSwipeHintLevel() {
    const LumGameLogic& logic = *LumGameLogic::instance();
    return logic.IsFTUESwipeHintLevel(logic.currentLevelIndex());
}

/// Of the ranked moves, those that suit the lesson or the stage of the level.
void KeepFittingHints(std::vector<LumHint>& argHints, bool argPrioritizeCombining) {
    const LumGameLogic& logic = *LumGameLogic::instance();
    const LumLevelState& level = *logic.currentLevelState();
    const InstructionPromptType lesson = level.instructionPromptType;
    // Refers into the list, so it is read only in the conditions, before an erase shifts or
    // removes the first element.
    const LumHint& best = argHints.front();

    if (LumInstructionPromptDefinitions::IsInstructionPromptForSpecials(lesson) &&
        !logic.HasCorrectFTUEMoveBeenMade(lesson)) {
        // A lesson wants one kind of special, so moves without a match go too. This can leave the
        // list empty.
        std::erase_if(argHints, [lesson](const LumHint& argHint) {
            return !argHint.matchGroup || !LumInstructionPromptDefinitions::DoesSpecialTypeMatchInstructionPromptType(
                                              lesson, argHint.matchGroup->GetSpecialTypeCreatedFromMatch());
        });
    } else if (level.movesRemainingCount >= MOVES_REMAINING_CUTOFF_FOR_SPAWNING_SPECIALS &&
               best.spawnedSpecialScore > 0) {
        std::erase_if(argHints, [](const LumHint& argHint) { return argHint.spawnedSpecialScore <= 0; });
    } else if (!argPrioritizeCombining || best.superSpecialType == LumSuperSpecialType::Invalid) {
        // Copied before the erase: scores of 3, 5 and 5 leave the two moves with 5. A super
        // special in front, with combining prioritized, skips this and keeps the whole ranking.
        const int most =
            std::ranges::max_element(argHints, {}, &LumHint::goalValuesReductionScore)->goalValuesReductionScore;
        std::erase_if(argHints, [most](const LumHint& argHint) { return argHint.goalValuesReductionScore < most; });
    }
}

}  // namespace

void LumHintManager::DoFirstUpdate() {
    KRTInputManager::instance()->onTouchEnded += Bind(this, &LumHintManager::HandleTouchEnded);
    KRTInputManager::instance()->onTouchStarted += Bind(this, &LumHintManager::HandleTouchStarted);
}

bool LumHintManager::CanShowHints() {
    const LumGameLogic& logic = *LumGameLogic::instance();
    return logic.isGameInProgress() && !logic.currAnimatingCascade();
}

bool LumHintManager::CanShowAutoHints() {
    return CanShowHints() && !hintsShowing && !autoHintsShowing && !KRTUIManager::instance()->IsViewDisplayed() &&
           !LumInputProcessor::isTouching();
}

WBNHintManager::Moves LumHintManager::GetUsefulMovesList() {
    // An empty list also means that no move was found, so it is worked out again on each call
    // until there is one.
    if (usefulMovesList.empty()) {
        RecalculateUsefulMovesList();
    }
    return usefulMovesList;
}

// Appends to the list, so it must be empty on entry, as the one caller checks.
void LumHintManager::RecalculateUsefulMovesList() {
    const LumGameLogic& logic = *LumGameLogic::instance();
    const bool prioritizeCombining = logic.highestUnlockedLevelIndex < STOP_PRIORITIZING_COMBINING_SPECIALS_LEVEL_INDEX;
    std::vector<LumHint> hints =
        LumEngineLogicHints::GetPrioritizedUsefulMovesList(*logic.currentLevelState(), {}, prioritizeCombining);
    if (!hints.empty()) {
        KeepFittingHints(hints, prioritizeCombining);
    }
    nextUsefulMoveIndexToShow = 0;
    for (LumHint& hint : hints) {
        usefulMovesList.push_back(std::make_shared<LumHint>(std::move(hint)));
    }
}

void LumHintManager::ClearHints() {
    LumGameLogic::lumBoardView()->CancelAutoHintAnimation();
    CleanupAutoHintTimer();
    cancelHintCountdown = 0;
    hintsShowing = autoHintsShowing = showAutoHintImmediatelyAfterNextTouchRelease = false;
}

void LumHintManager::ForceShowFirstFTUEHint() {
    CleanupAutoHintTimer();
    PerformAutoHint(GetUsefulMovesList());
}

void LumHintManager::PerformAutoHint(const Moves& argMoves) {
    if (LumGameLogic::lumBoardView()->IsDraggingObject()) {
        // The hint waits for the finger to lift; on swipe hint levels HandleTouchEnded then picks
        // the flag up.
        showAutoHintImmediatelyAfterNextTouchRelease = true;
    } else if (!argMoves.empty()) {
        // Comes before the new animation and schedule, since it cancels the animation and cleans
        // up the timer.
        ClearHints();
        // The index keeps growing and wraps by the remainder: with 3 moves, index 4 shows the
        // second.
        const WBNHintMove& move = *argMoves[nextUsefulMoveIndexToShow++ % argMoves.size()];
        LumGameLogic::lumBoardView()->PlayAutoHintAnimation(static_cast<const LumHint&>(move), {});
        ScheduleAutoHints();
    }
}

void LumHintManager::HandleTouchStarted(Vector2) {
    // On a swipe hint level the hint stays during the touch, unless a booster is selected.
    if (!IsOnSwipeHintLevel() || LumGameLogic::instance()->IsBoosterSelected()) {
        CancelHints();
    }
}

void LumHintManager::HandleTouchEnded(Vector2) {
    // On a swipe hint level a timer that is already running is left alone, so repeated taps do not
    // put the hint off.
    const bool isWaiting = autoHintTimer && autoHintTimer->currentState == KRTTimerBase::States::Running;
    if (IsOnSwipeHintLevel() && showAutoHintImmediatelyAfterNextTouchRelease) {
        PerformAutoHint(GetUsefulMovesList());
    } else if (!IsOnSwipeHintLevel() || !isWaiting) {
        ScheduleAutoHints();
    }
}

}  // namespace Lumara
