/*
 * Turns player input into moves and drives the board until it settles. A swap or tap yields a
 * cascade step, which PerformCascadeSteps plays on the view before spawning new objects and
 * scheduling falls. UpdateCascade keeps asking for further steps until none does anything and no
 * process is running; OnCascadeEnded then judges win, loss or deadlock. The level state and the
 * board view are separate models of the same board, so adding, removing or swapping objects has to
 * reach both. _currAnimatingCascade marks the loop as active, and goal values are noted before a
 * move so that its effect can be judged at the end.
 */
#include "board/audio/LumAudioHooks.h"
#include "board/cascade/LumCascadeProcessDriver.h"
#include "board/objects/LumObjectViewBase.h"
#include "board/view/LumBoardView.h"
#include "engine/Vector2IntExtensions.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicApplyDamage.h"
#include "engine/logic/LumEngineLogicFlyerTargeting.h"
#include "engine/logic/LumEngineLogicMatching.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/input/LumHintManager.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumGameScreenFooterController.h"
#include "screens/prompts/LumInstructionPromptDefinitions.h"
#include "screens/world/LumGameplayScreen.h"

namespace Lumara {
namespace {

// Gives null for an empty cell, so callers can test the result without checking the cell first.
LumSpecialPtr SpecialAt(const LumLevelState& argLevel, Vector2Int argPosition) {
    LumObjectBase* object = argLevel.PeekBaseObjectAt(argPosition);
    return object ? object->AsSpecial() : nullptr;
}

}  // namespace

bool LumGameLogic::CanInputMove() const {
    // A swap is charged only after its animation, so swaps still in flight are held against the
    // moves left. With 1 move left and 1 swap animating, 1 < 1 fails and a second swap is refused;
    // with 3 left and 2 animating, another is allowed.
    return _isGameInProgress && !IsGameWon() && swapAnimationsInProgress() < _currentLevelState->movesRemainingCount &&
           !_cascadeProcessDriver->IsInputBlocked() && !screenController()->isAnimatingScreenTransition() &&
           !isPerformingPreLevelBoosterAnimation() && !_isShuffling && !_hasAdTimer;
}

bool LumGameLogic::TrySwapObjects(Vector2Int argFrom, Vector2Int argTo) {
    using LumEngineLogicMatching::AnyObjectsAtPosPreventSwapping;
    // Runs before the checks, so a rejected swap still clears the booster selection.
    DeselectBoosters(true);
    const LumLevelState& level = *_currentLevelState;
    // One of the two cells may be empty, which lets an object be moved into a gap; only a pair of
    // empty cells is refused.
    if (!CanInputMove() || !IsOrthogonalNeighborOf(argFrom, argTo) ||
        (!level.PeekBaseObjectAt(argFrom) && !level.PeekBaseObjectAt(argTo)) ||
        AnyObjectsAtPosPreventSwapping(level, argFrom) || AnyObjectsAtPosPreventSwapping(level, argTo)) {
        return false;
    }
    SwapObjectsAt(argFrom, argTo);
    return true;
}

// Two specials merge at once and cannot be undone. Any other pair is animated first while the
// level state stays unchanged, and the callback then either commits the swap or plays it
// backwards.
void LumGameLogic::SwapObjectsAt(Vector2Int argA, Vector2Int argB) {
    _hintManager->CancelHints();
    const LumSpecialPtr specialA = SpecialAt(*_currentLevelState, argA);
    const LumSpecialPtr specialB = SpecialAt(*_currentLevelState, argB);
    if (specialA && specialB) {
        CombineSpecials(specialA, specialB);
        return;
    }
    // Both views are fetched before the animation and kept by the callback, so the swap back moves
    // the same two views to their starting cells.
    const LumObjectViewRef viewA = lumBoardView()->GetLumObjectView(argA);
    const LumObjectViewRef viewB = lumBoardView()->GetLumObjectView(argB);
    lumBoardView()->PerformSwapObjectsAnim(viewA, argB, viewB, argA, Bind(this, [=, this] {
                                               if (!TryCommitSwap(argA, argB)) {
                                                   lumBoardView()->PerformSwapBackObjectsAnim(viewA, argA, viewB, argB);
                                               }
                                           }));
}

// Removes both specials immediately, but sets off their combined effect only when the merge
// animation ends. The move is charged at once, without waiting for that.
void LumGameLogic::CombineSpecials(const LumSpecialPtr& argA, const LumSpecialPtr& argB) {
    // The cells are copied up front because the callback needs them after both objects have left
    // the board.
    const std::array cells{argA->position(), argB->position()};
    const LumObjectViewRef viewA = lumBoardView()->GetLumObjectView(argA);
    const LumObjectViewRef viewB = lumBoardView()->GetLumObjectView(argB);
    NoteObjectivesBeforeMove();
    for (const LumSpecialPtr& special : {argA, argB}) {
        // Both cells stay suspended until the merge animation ends, so the gaps left by the
        // specials are held for the combined effect.
        _currentLevelState->SetPositionSuspended(special->position(), true);
        lumBoardView()->RemoveBoardObject(special, true);
        // This goes straight to the score, without the meter update in
        // UpdateScoreForObjectDestroyed. The meter catches up when OnMoveMade refreshes the
        // header.
        _score.UpdateScoreForObjectDestroyed(*special, LumObjectDamageType::Special);
        _currentLevelState->RemoveObject(special);
    }
    lumBoardView()->PerformMergeSuperSpecialAnim(viewA, viewB, Bind(this, [=, this] {
                                                     for (const Vector2Int& cell : cells) {
                                                         // Lifts the suspension before the trigger, which
                                                         // takes place in the second special's cell: the
                                                         // target cell when the call came from
                                                         // TrySwapObjects.
                                                         _currentLevelState->SetPositionSuspended(cell, false);
                                                     }
                                                     TryTriggerSuperSpecialAt(cells[1], argA->specialType(),
                                                                              argB->specialType());
                                                 }));
    KRTAnalyticsManager::Log<LumAnalyticsEvents::SuperSpecialUsed>(argA->specialType(), argB->specialType());
    OnMoveMade();
}

// Tries the swap on a clone, so returning false leaves the live level untouched and no move is
// charged. A swap counts if it triggers a special or makes a match at either of the two cells; a
// match elsewhere is not enough.
bool LumGameLogic::TryCommitSwap(Vector2Int argA, Vector2Int argB) {
    const std::shared_ptr<LumLevelState> trial = _currentLevelState->Clone(true);
    trial->SwapObjectsAt(argA, argB);
    // Both results are stored before they are tested. Joining the calls with || would skip the
    // second one whenever the first succeeds.
    const bool triggeredA = trial->AttemptToTriggerSpecialAt(argA);
    const bool triggeredB = trial->AttemptToTriggerSpecialAt(argB);
    const LumCascadeInfoPtr step = LumEngineLogic::GetSingleStepCascadeUpdateActions(*trial, true, false);
    // The step was computed on the clone, so its objects must be mapped to those of the live level
    // by ID before the view and state act on them.
    step->RemapWithObjectsFromLevelByID(*_currentLevelState);
    if (!triggeredA && !triggeredB && !step->DidAnyMatchHappenAtPosition(argA) &&
        !step->DidAnyMatchHappenAtPosition(argB)) {
        return false;
    }
    NoteObjectivesBeforeMove();
    // The live level has to repeat the swap before the step plays, because the step was worked out
    // for the swapped layout.
    _currentLevelState->SwapObjectsAt(argA, argB);
    PerformCascadeSteps(step);
    OnMoveMade();
    return true;
}

void LumGameLogic::TryTriggerObjectAt(Vector2Int argPosition) {
    const LumObjectPtr object = _currentLevelState->GetObjectAt(argPosition, LumLevelLayer::Base);
    if (!CanInputMove() || !object) {
        return;
    }
    // The sound plays for any object tapped while input is allowed, even one that cannot be
    // triggered and costs no move.
    LumAudioHooks::instance().PlayTapEndSound(object->definition()->uniqueKey);
    // Unlike a swap, a tap acts on the live level directly, so its step needs no remapping.
    // Nothing is charged unless the trigger succeeds.
    if (_currentLevelState->AttemptToTriggerSpecial(object)) {
        NoteObjectivesBeforeMove();
        PerformCascadeSteps(LumEngineLogic::GetSingleStepCascadeUpdateActions(*_currentLevelState, false, false));
        DeselectBoosters(true);
        OnMoveMade();
    }
}

// Stores the goal values left before a move, which OnCascadeEnded compares with those left
// afterwards to spot a wasted move. It has to run before the move can clear anything.
void LumGameLogic::NoteObjectivesBeforeMove() {
    _gameplayActionHistoryInfo.SetObjectiveCountBeforeMoveMade(_currentLevelState->GetNumLevelGoalValuesRemaining());
}

// Charges one move. The count is lowered before the header refresh so that the new number and the
// low moves state are shown.
void LumGameLogic::OnMoveMade() {
    --_currentLevelState->movesRemainingCount;
    _gameplayActionHistoryInfo.UpdateForMoveMade();
    UpdateUIHeader();
    uiManager()->OnMoveMade();
    if (_gameplayActionHistoryInfo.GetTotalNumMovesMade() == 1) {
        KRTAnalyticsManager::Log<LumAnalyticsEvents::LevelFirstMove>();
    }
}

LumCascadeInfoPtr LumGameLogic::NextCascadeStep() const {
    return LumEngineLogic::GetSingleStepCascadeUpdateActions(*_currentLevelState, true, false);
}

// Plays one step, which must not be null. A step in which nothing happened returns early, so no
// animation starts and no fall is scheduled.
void LumGameLogic::PerformCascadeSteps(const LumCascadeInfoPtr& argStep) {
    if (!argStep->DidAnythingHappen()) {
        return;
    }
    // The step is about to change the board, so cached flyer targeting data must not be reused.
    LumEngineLogicFlyerTargeting::SetCachedStateDataDirty();
    for (const LumSpecialPtr& special : argStep->specialsActivated) {
        special->SetState(LumSpecialState::Active);
        _currentLevelState->AddActionToHistory(LumAction(LumActionType::SpecialActivated, special.get()));
    }
    lumBoardView()->PerformApplyDamageStep(argStep, Bind(this, [this, argStep] {
                                               // Spawning comes before the falls are scheduled, so
                                               // that new objects already hold their cells when
                                               // falling is worked out.
                                               PerformPostDamageSpawningStep(argStep);
                                               ScheduleFallingCascade();
                                           }));
    UpdateUIHeader();
}

void LumGameLogic::PerformPostDamageSpawningStep(const LumCascadeInfoPtr& argStep) {
    lumBoardView()->PerformPostDamageSpawningStep(argStep);
}

void LumGameLogic::StartCascadeProcess(const std::shared_ptr<LumCascadeProcess>& argProcess) {
    _cascadeProcessDriver->StartCascadeProcess(argProcess);
    // If the loop is already active, the new process simply joins it. Starting it again would run
    // an extra UpdateCascade pass.
    if (_cascadeProcessDriver->AreAnyProcessesRunning() && !_currAnimatingCascade) {
        StartCascade();
    }
}

void LumGameLogic::StartCascade() {
    _currAnimatingCascade = true;
    UpdateCascade();
}

// Stops the loop without going through OnCascadeEnded, so a cancelled cascade brings no win or
// loss check, no save request and no new hints.
void LumGameLogic::CancelCurrentCascadeProcesses() {
    _cascadeProcessDriver->CancelCurrentCascadeProcesses();
    _currAnimatingCascade = false;
}

// One pass of the loop. It does nothing while the loop is inactive, and a pending falling request
// then stays set for a later pass.
void LumGameLogic::UpdateCascade() {
    if (!_currAnimatingCascade) {
        return;
    }
    const bool processesRun = _cascadeProcessDriver->AreAnyProcessesRunning();
    if (!processesRun) {
        lumBoardView()->ResolveAnyDeadlockFalls();
    }
    // Matches may resolve in one part of the board while effects still play elsewhere.
    if (!(processesRun && _cascadeProcessDriver->AreMatchesBlocked()) && !lumBoardView()->AreAnyObjectsFalling()) {
        const LumCascadeInfoPtr step = NextCascadeStep();
        // While a process runs, an empty step is passed on harmlessly and the loop stays alive.
        // The cascade ends only when no process was running, nothing is falling and the step is
        // empty.
        if (processesRun || step->DidAnythingHappen()) {
            PerformCascadeSteps(step);
        } else {
            // Cleared before the end handler, so that code called from it sees the cascade as over
            // and can start a new one.
            _currAnimatingCascade = false;
            OnCascadeEnded();
        }
    }
    // The flag is reset before the work is done, so a request made during PerformFallingCascade is
    // kept for the next pass.
    if (std::exchange(needsToPerformFallingCascade, false)) {
        PerformFallingCascade();
    }
}

// Meant for an idle board: while the loop or a process is active, falls are left to UpdateCascade.
void LumGameLogic::CheckForFallingCascade() {
    if (!_currAnimatingCascade && !_cascadeProcessDriver->AreAnyProcessesRunning()) {
        PerformCascadeSteps(LumEngineLogic::GetFallingStepCascadeUpdateActions(*_currentLevelState));
    }
}

void LumGameLogic::PerformFallingCascade() {
    // Suspended positions are refreshed first because the falling step is computed from the level
    // state straight after.
    _cascadeProcessDriver->UpdateSuspendedPositions();
    lumBoardView()->ScheduleFallingSteps(LumEngineLogic::GetFallingStepCascadeUpdateActions(*_currentLevelState));
}

void LumGameLogic::HandleGridSpotsUnsuspendedThisFrame() {
    if (lumBoardView()->AreAnyObjectsFalling()) {
        ScheduleFallingCascade();
    }
}

// All three tests are needed: a process can run or an object can still be falling while the loop
// flag is off.
bool LumGameLogic::IsCurrentLevelStateStable() const {
    return !_currAnimatingCascade && !_cascadeProcessDriver->AreAnyProcessesRunning() &&
           !lumBoardView()->AreAnyObjectsFalling();
}

void LumGameLogic::OnCascadeEnded() {
    // Compares against the value stored by NoteObjectivesBeforeMove, and does so before the
    // evaluation below can end or shuffle the level.
    _gameplayActionHistoryInfo.EvaluateForWastedMove(_currentLevelState->GetNumLevelGoalValuesRemaining());
    if (_isGameInProgress) {
        // Before the evaluation, whose win or loss saves at once.
        isLevelSaveDue = true;
        UpdateUIHeader();
        EvaluateGameState();
        uiManager()->UpdateFTUEPromptForBoardSettled();
        // The known moves belong to the board before the cascade, so they are dropped before new
        // hints are scheduled.
        _hintManager->ResetUsefulMovesList();
        _hintManager->ScheduleAutoHints();
    } else if (_isPerformingGameWonCascade) {
        HandleGameWonCascadeEnded();
    }
}

// The order sets the priority: a last move that also meets the goals is a win, and a deadlock
// matters only if the level is neither won nor lost. A loss leads to the continue screen when a
// rewarded video can be offered, and to LoseGame otherwise.
void LumGameLogic::EvaluateGameState() {
    if (IsGameWon()) {
        WinGame();
    } else if (IsGameLost()) {
        screenController()->gameplayScreen()->footerController()->DisableBoosterFTUEPulseEffect();
        if (IsRewardedVideoEnabled() && ShouldShowRVButtonOnContinueScreens()) {
            uiManager()->ShowContinueLevelScreen();
        } else {
            LoseGame();
        }
    } else if (IsLevelStateDeadlocked()) {
        ShuffleGems();
    }
}

bool LumGameLogic::IsLevelStateDeadlocked() const {
    return LumEngineLogicMatching::IsLevelStateDeadlocked(*_currentLevelState);
}

// The level state is shuffled at once and the animation follows. _isShuffling blocks CanInputMove
// until the view calls back. A level with dontForceMatches is left deadlocked as it is.
void LumGameLogic::ShuffleGems() {
    if (_currentLevelState->dontForceMatches) {
        return;
    }
    _isShuffling = true;
    LumEngineLogic::ShuffleBoard(*_currentLevelState);
    const Action end = Bind(this, [this] { _isShuffling = false; });
    // The same callback fills both slots; it only clears a flag, so running it twice does no harm.
    lumBoardView()->PerformShuffleAnimation(false, end, end);
    KRTAnalyticsManager::Log<LumAnalyticsEvents::BoardShuffle>();
}

LumCascadeInfoPtr LumGameLogic::ApplyDamageToObjectAt(const DamageParamsInfo& argParams) {
    return ApplyDamageToObjectsAt({argParams.position}, argParams);
}

// Builds one shared step for all positions and plays it. The result is null when no game or win
// cascade is running, or when every cell is empty; an empty position list also counts as that.
LumCascadeInfoPtr LumGameLogic::ApplyDamageToObjectsAt(const std::vector<Vector2Int>& argPositions,
                                                       DamageParamsInfo argParams) {
    const auto isEmpty = [this](Vector2Int argCell) {
        return _currentLevelState->GetCell(argCell).cacheObjects().empty();
    };
    if ((!_isGameInProgress && !_isPerformingGameWonCascade) || std::ranges::all_of(argPositions, isEmpty)) {
        return nullptr;
    }
    // Damage is worked out on a clone, and each position writes to the same cascadeInfo. argParams
    // is a copy, so the caller's own parameters are not changed.
    const LumCascadeInfoPtr step = argParams.cascadeInfo =
        std::make_shared<LumEngineCascadeInfo>(_currentLevelState->Clone(true));
    for (const Vector2Int& position : argPositions) {
        LumEngineLogicApplyDamage::ApplyDamageToPosition(argParams.At(position));
    }
    LumEngineLogicApplyDamage::ActivateAndApplySpecialDamageCascadeStep(step, false);
    LumEngineLogic::PerformPostDamageSpawning(step);
    // As in TryCommitSwap, objects from the clone must become live ones before the step is played.
    step->RemapWithObjectsFromLevelByID(*_currentLevelState);
    PerformCascadeSteps(step);
    return step;
}

Ref<LumObjectViewBase> LumGameLogic::AddLumObject(const LumObjectPtr& argObject) {
    // If the level state refuses the object, no view is made, so the board never shows something
    // the state lacks.
    if (!_currentLevelState->AddObject(argObject)) {
        return nullptr;
    }
    const LumObjectViewRef view = lumBoardView()->AddBoardObject(argObject);
    if (const LumSpecialPtr special = argObject->AsSpecial()) {
        // Must come before the prompt check, which reads this counter: the first special of a type
        // lifts it from 0 to 1 and can complete the lesson.
        _gameplayActionHistoryInfo.UpdateForSpecialCreated(special->specialType());
        if (HasFTUEPromptObjectiveBeenCreated()) {
            uiManager()->UpdateFTUEPromptForCorrectMoveMade();
        }
    }
    return view;
}

void LumGameLogic::RemoveLumObject(LumObjectPtr argObject, bool argDestroyImmediately) {
    // The cell is read before the object is removed, since the pending falls for that spot are
    // released last.
    const Vector2Int rootCell = argObject->position();
    lumBoardView()->RemoveBoardObject(argObject, argDestroyImmediately);
    // A special counts as used only if the level state reports that it was removed.
    if (_currentLevelState->RemoveObject(argObject) && argObject->IsSpecial()) {
        _gameplayActionHistoryInfo.UpdateForSpecialUsed(argObject->AsSpecial()->specialType());
    }
    lumBoardView()->FreePendingFallObjectsForPosition(rootCell, argObject->size());
}

void LumGameLogic::UpdateScoreForObjectDestroyed(const LumObjectBase& argObject, LumObjectDamageType argDamageType) {
    _score.UpdateScoreForObjectDestroyed(argObject, argDamageType);
    uiManager()->SyncScoreMeterFillTarget();
}

// A hit that only damages an object counts towards the goals just as a destruction does.
void LumGameLogic::DecrementObjectiveCountForObjectDamaged(const LumObjectBase& argObject) {
    DecrementObjectiveCountForObjectDestroyed(argObject);
}

void LumGameLogic::DecrementObjectiveCountForObjectDestroyed(const LumObjectBase& argObject) {
    uiManager()->DecrementObjectiveCountForKey(argObject.definition()->objectiveUniqueKey());
    lumBoardView()->DecrementSubObjectiveViewsForObjectDestroyed(argObject);
}

void LumGameLogic::UpdateUIHeader(bool argAnimateMovesCount) {
    LumUIManager& ui = *uiManager();
    // The score meter is synced even when no game is in progress; the moves display below is not.
    ui.SyncScoreMeterFillTarget();
    if (!_isGameInProgress) {
        return;
    }
    ui.UpdateMovesCount(argAnimateMovesCount);
    // The limit itself counts as low: the warning starts at exactly LOW_MOVES_COUNT and resets one
    // move above it.
    if (_currentLevelState->movesRemainingCount > LOW_MOVES_COUNT) {
        ui.ResetLowMovesIndicatorAnimation();
    } else {
        ui.StartLowMovesIndicatorAnimation();
    }
}

// Pools all goals before dividing: 10 of 20 and 5 of 10 give 15 / 30 = 0.5. The sums are floats,
// so the division keeps its fraction.
float LumGameLogic::GetGoalCompleteFraction() const {
    float cleared = 0;
    float required = 0;
    for (const LumLevelGoal& goal : _currentLevelState->levelGoals) {
        cleared += goal.numClearsCount;
        required += goal.numClearsRequired;
    }
    // The comparison caps the result at 1 and also covers a level without goals, where 0 >= 0
    // gives 1 instead of dividing by zero.
    return cleared >= required ? 1 : cleared / required;
}

int LumGameLogic::GetTotalRemainingClearsLeft() const {
    int remaining = 0;
    for (const LumLevelGoal& goal : _currentLevelState->levelGoals) {
        remaining += goal.remainingClears();
    }
    return remaining;
}

}  // namespace Lumara
