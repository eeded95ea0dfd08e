/*
 * Ends a game and settles what it earned: results, stars, streaks, prize boxes, and the extra
 * moves that let an attempt go on. A win is recorded at once with a simulated final score; then
 * the celebration and the bonus cascade play, or are cancelled and simulated to the end, and
 * OnGameWonCascadeSequenceCompleted writes the score actually reached before the results screen. A
 * loss goes through OnGameLost, whether failed or abandoned. Drawn prize boxes stay in
 * duePrizeBoxes, and in the save, until they are claimed.
 */
#include "board/effects/LumGameWonCelebrationSequence.h"
#include "board/view/LumBoardView.h"
#include "engine/logic/LumCascadeSimulator.h"
#include "engine/logic/LumEngineCascadeInfo.h"
#include "engine/records/LumEngineExtensions.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/analytics/LumAnalyticsManager.h"
#include "game/app/LumAppManager.h"
#include "game/inventory/LumInventoryItemDefinitions.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/inventory/LumPrizeBoxSchedule.h"
#include "game/logic/LumGameLogic.h"
#include "game/progress/LumDynamicDifficultyManager.h"
#include "game/services/LumAdManager.h"
#include "platform/base/Random.h"
#include "platform/base/Range.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/popups/LumSettingsMenuController.h"
#include "screens/popups/LumWinStreakMeterController.h"
#include "services/prompts/KRTAppRater.h"
#include "services/prompts/KRTSurveyPrompter.h"

namespace Lumara {
namespace {

constexpr float GAME_WON_CASCADE_MIN_GEM_COLOR_DISTRIBUTION = 5;
// Shorter attempts are not reported as played, however much of the goals they reached.
constexpr int LEAST_MOVES_OF_A_PLAYED_ATTEMPT = 5;
constexpr std::string_view KEY_DUE_PRIZE_BOXES = "DuePrizeBoxes";
/// Far more of one item, or minutes of it, than a box ever holds.
constexpr int MOST_IN_A_PRIZE_BOX_ITEM = 9999;

// The fields are filled by position: moves left, total score, stars.
LumLevelPlayedResults ResultsFor(const LumScore& argScore, int argMovesRemaining) {
    return {argMovesRemaining, argScore.currentTotalScore(), argScore.GetCurrentStarCount()};
}

}  // namespace

// Shared by wins and losses, and run before either is recorded.
void LumGameLogic::OnGameEnded() {
    _isGameInProgress = false;
    DeselectBoosters(true);
    gameplayTimer->Stop();
    if (const auto settings = uiManager()->settingsMenuController) {
        settings->Dismiss();
    }
}

void LumGameLogic::WinGame() {
    OnGameWon();
    PerformGameWonCelebrationSequence();
}

// The win is recorded at once, with the score that the bonus cascade will reach, so quitting during it loses nothing.
// Its event takes what is true as the player wins, before the next level opens and the bonus sets off its specials,
// and goes with the win into the save; once that is written it is sent, and a game that ends first sends it at its
// next start.
void LumGameLogic::OnGameWon() {
    OnGameEnded();
    uiManager()->HideFTUEPrompts();
    // Kept so that GetNumCoinsEarnedDuringGameWonCascade can tell the bonus gems from those
    // cleared in play.
    _scoreBeforeGameWonCascade = _score;
    // A separate score: _score stays at its present value, from which the real cascade goes on
    // counting.
    LumScore finalScore = LumCascadeSimulator::SimulateGameWonCascade(*_currentLevelState, _score).score;
    UpdateScoreForMinNumStars(finalScore);
    // Read before the results are recorded, since they may raise the level's best count. The event
    // below needs the old one.
    _previousStarCount = GetBestStarCountForLevelIndex(_currentLevelIndex);
    RecordNewLevelPlayedResults(finalScore);
    KeepLevelWonEvent(finalScore);
    LumAnalyticsManager::gameInstance()->LogMilestoneEventIfEligible(_currentLevelIndex);

    // Raised before CountWinStreak, which tests it to see whether streaks count yet.
    highestUnlockedLevelIndex = std::max(highestUnlockedLevelIndex, _currentLevelIndex + 1);
    CountWinStreak();
    ResetRVAnalyticVariables();
    ReportLevelPlayedToSagaData();
    // A win made with the debug tools does not show how many moves the level needs, so it is left
    // out.
    if (!wasDebugUsedToWin && _dynamicDifficultyEnabled) {
        LumDynamicDifficultyManager::instance()->RecordMovesNeeded(GetLoopedLevelIndex(_currentLevelIndex),
                                                                   _winStreakForCurrentLevel,
                                                                   _gameplayActionHistoryInfo.GetTotalNumMovesMade());
    }
    LumAppManager::gameInstance()->appRater().PrepareRaterIfNeeded();
    KRTAppManager::instance()->SaveApplicationState(true);
    if (const auto analytics = KRTAnalyticsManager::instance()) {
        analytics->RegisterCallbackOnInitialization(Bind(this, &LumGameLogic::SendUnsentLevelWonEvents));
    }
}

// Without an analytics manager nothing is kept.
void LumGameLogic::KeepLevelWonEvent(const LumScore& argScore) {
    if (KRTAnalyticsManager::instance()) {
        // The identity tells this win from another with the same columns, so that what is known to be sent, and what
        // the table takes as held, is this one alone.
        const LumAnalyticsEvents::KeptLevelEvent kept(LumAnalyticsEvents::LevelWon(argScore, _previousStarCount),
                                                      platform::NewGuid());
        _unsentLevelWonEvents.push_back(kept.ToJson().ToTypedString());
    }
}

// Winning a challenge level is worth the last star threshold, and winning any other level the
// first.
int LumGameLogic::GetScoreForMinNumStarsForCurrentLevel() const {
    const LumScore::StarThresholds thresholds = LumScore::GetStarThresholds();
    return _currentLevelState->isChallengeLevel ? thresholds.back() : thresholds.front();
}

// Adds just the shortfall: with a threshold of 1000, a score of 700 gains 300 and one of 1200
// gains nothing.
void LumGameLogic::UpdateScoreForMinNumStars(LumScore& argScore) const {
    argScore.UpdateScoreWithAdditionalScore(
        std::max(GetScoreForMinNumStarsForCurrentLevel() - argScore.currentTotalScore(), 0));
}

// The meter gains the change in the total, not the stars of this win. Beating a best of two stars
// with three adds one, and a replay that does no better adds none.
void LumGameLogic::RecordNewLevelPlayedResults(const LumScore& argScore) {
    const int starsBefore = GetTotalStarCountForAllLevels();
    const LumLevelPlayData* record = _levelSagaData.GetPlayDataForLevel(_currentLevelIndex);
    playResults = ResultsFor(argScore, _currentLevelState->movesRemainingCount);
    // Copied before the update, which may change the record behind the pointer.
    lastBestPlayResults = record ? std::optional(record->bestPlayResults) : std::nullopt;
    _levelSagaData.UpdateWithNewLevelPlayed(_currentLevelIndex, *playResults);
    SetStarMeterCount(_starMeterCount + GetTotalStarCountForAllLevels() - starsBefore);
}

// Puts the score the bonus really reached in place of the simulated one. The moves left come from
// the recorded attempt, because the level state's own count may be zero by now, as
// CancelGameWonCascadeSequence makes it.
void LumGameLogic::UpdateCurrentLevelPlayedResults() {
    const int starsBefore = GetTotalStarCountForAllLevels();
    const LumLevelPlayData* record = _levelSagaData.GetPlayDataForLevel(_currentLevelIndex);
    playResults = ResultsFor(_score, record ? record->currentAttemptMovesRemaining : 0);
    _levelSagaData.UpdateCurrentLevelPlayedResults(_currentLevelIndex, *playResults);
    SetStarMeterCount(_starMeterCount + GetTotalStarCountForAllLevels() - starsBefore);
}

// The highest index has already moved past the level just won. With an unlock index of 20, winning
// level index 19 makes it 20 and does not count, while winning 20 makes it 21 and starts the
// streak at that win.
void LumGameLogic::CountWinStreak() {
    winStreakUnlocked |= highestUnlockedLevelIndex > _winStreakUnlockLevelIndex;
    if (winStreakUnlocked) {
        // The streak is raised inside the comparison, so the highest streak takes in this win.
        _highestWinStreak = std::max(_highestWinStreak, ++_currentWinStreak);
    }
}

void LumGameLogic::ResetRVAnalyticVariables() {
    _rvRewardDetails.clear();
    _sumOfGainedRVRewards = 0;
    LumAdManager::gameInstance()->ResetVideosWatchedInGame();
}

// Both conditions must hold: twelve moves with 40 percent of the goals done is not reported, and
// neither is a level finished in four moves.
void LumGameLogic::ReportLevelPlayedToSagaData() {
    if (_gameplayActionHistoryInfo.GetTotalNumMovesMade() >= LEAST_MOVES_OF_A_PLAYED_ATTEMPT &&
        GetGoalCompleteFraction() >= 0.5f) {
        _levelSagaData.UpdateWithCurrentAttemptPlayed(_currentLevelIndex);
    }
}

// The sequence is held while it runs and let go when it ends, so a later cancel knows whether
// there is still a celebration to stop.
void LumGameLogic::PerformGameWonCelebrationSequence() {
    preCascadeEndGameSequence = gameWonSequencePrefab.Instantiate(lumBoardView()->transform());
    preCascadeEndGameSequence->StartSequence(Bind(this, [this] {
        preCascadeEndGameSequence = nullptr;
        PerformGameWonCascadeSequence();
    }));
    uiManager()->winStreakMeterController()->PlayMeterFillAnimation(_currentWinStreak - 1, _currentWinStreak);
}

void LumGameLogic::PerformGameWonCascadeSequence() {
    // Must be set before the cascade starts, because HandleGameWonCascadeEnded ignores the end of
    // a cascade without it.
    _isPerformingGameWonCascade = true;
    LumLevelState& level = *_currentLevelState;
    level.enforceEndGameSpawnPattern = true;
    // Raises a low value and keeps a higher one: 3 becomes 5, while 6 stays.
    level.gemColorDistribution = std::max(level.gemColorDistribution, GAME_WON_CASCADE_MIN_GEM_COLOR_DISTRIBUTION);
    lumBoardView()->PerformGameWonCascadeSequence();
}

// During the bonus, a cascade's end sets off the specials still on the board and plays what
// follows. This repeats until no special is left or the next step is empty, and then the bonus is
// complete.
void LumGameLogic::HandleGameWonCascadeEnded() {
    if (!_isPerformingGameWonCascade) {
        return;
    }
    if (_currentLevelState->ContainsAnySpecials()) {
        _currentLevelState->AttemptToTriggerAllSpecials();
        // A special under a cover stays, and its step is empty.
        if (const LumCascadeInfoPtr step = NextCascadeStep(); step->DidAnythingHappen()) {
            PerformCascadeSteps(step);
            return;
        }
    }
    OnGameWonCascadeSequenceCompleted();
}

// Skips what is left of the celebration and the bonus. The simulation goes on from the present
// state and score, so what has already played is not counted twice, and its outcome replaces both.
void LumGameLogic::CancelGameWonCascadeSequence() {
    // Emptied before the cancel, so that anything the cancel sets off finds no sequence held.
    if (const auto celebration = std::exchange(preCascadeEndGameSequence, nullptr)) {
        celebration->CancelSequence(false, true);
    }
    uiManager()->SetWinStreakMeterVisible(false, false);
    ResetBoardPresentation();

    LumSimulationResult rest = LumCascadeSimulator::SimulateGameWonCascade(*_currentLevelState, _score);
    _score = rest.score;
    _currentLevelState = std::move(rest.levelState);
    _currentLevelState->movesRemainingCount = 0;
    // The state was replaced above, so the board objects, the moves shown and the score meter must
    // all be brought into line with it.
    lumBoardView()->ResetAndPopulateBoardObjects();
    uiManager()->SetMovesCount(0, false);
    uiManager()->SyncScoreMeter();
    OnGameWonCascadeSequenceCompleted();
}

// A bonus played out and a cancelled one both finish here.
void LumGameLogic::OnGameWonCascadeSequenceCompleted() {
    _isPerformingGameWonCascade = false;
    // The real score gets the same floor as the simulated one at the win, so a weaker bonus cannot
    // leave the level below its minimum stars.
    UpdateScoreForMinNumStars(_score);
    uiManager()->SyncScoreMeterFillTarget();
    KRTAnalyticsManager::Log<LumAnalyticsEvents::FinalScoreTally>(_score, _previousStarCount);
    UpdateCurrentLevelPlayedResults();
    // The bonus played out otherwise than its simulation at the win, and the results show what it did.
    KRTAppManager::instance()->SaveApplicationState(true);
    endGameSequenceQueue.CancelAllSequences(false);
    endGameSequenceQueue.BeginSequences(Bind(this, &LumGameLogic::OnGameWonSequencesCompleted));
}

void LumGameLogic::OnGameWonSequencesCompleted() {
    uiManager()->ShowLumResultsScreen();
}

void LumGameLogic::OnResultsScreenShown() {
    DisplayEndGamePrompt();
    ShowAndroidNotificationPromptIfNeeded();
}

// Shows at most one prompt: the chain stops at the first that reports success, and the flag then
// holds back the rest. The order of the calls is their priority.
void LumGameLogic::DisplayEndGamePrompt() {
    LumAppManager& app = *LumAppManager::gameInstance();
    hasShownEndGamePrompt = hasShownEndGamePrompt || app.TryShowBurstPromotion() ||
                            app.surveyPrompter().AttemptToShowSurveyPrompt() || app.appRater().Show();
}

void LumGameLogic::LoseGame() {
    OnGameLost("");
    uiManager()->ShowLumLevelFailedScreen();
}

// Does nothing once the game is over, so a win or loss already recorded is not followed by another
// loss.
void LumGameLogic::AbandonGame() {
    if (_isGameInProgress) {
        OnGameLost("SagaMap");
        screenController()->PerformGameLostTransition({});
    }
}

// An empty quit type means the level was failed in play; any other text is logged as the way the
// player left it.
void LumGameLogic::OnGameLost(const std::string& argQuitType) {
    OnGameEnded();
    // Logged before the streak and the ad figures are cleared, so the event can still draw on
    // them.
    if (argQuitType.empty()) {
        KRTAnalyticsManager::Log<LumAnalyticsEvents::LevelFailed>();
    } else {
        KRTAnalyticsManager::Log<LumAnalyticsEvents::LevelQuit>(argQuitType);
    }
    if (IsWinStreakUnlocked()) {
        _currentWinStreak = 0;
    }
    ResetRVAnalyticVariables();
    ReportLevelPlayedToSagaData();
    ReportFailedLevelToDynamicDifficultyManager();
    KRTAppManager::instance()->SaveApplicationState(true);
}

/// Unlike a win, a loss counts even when the debug tools were used.
void LumGameLogic::ReportFailedLevelToDynamicDifficultyManager() {
    if (_dynamicDifficultyEnabled) {
        LumDynamicDifficultyManager::instance()->RecordLoss(
            GetLoopedLevelIndex(_currentLevelIndex), _winStreakForCurrentLevel,
            _gameplayActionHistoryInfo.GetTotalNumMovesMade(), GetGoalCompleteFraction());
    }
}

// With 12 such gems at the win and 30 now, coins are worked out for 18. Without a stored score,
// _score is compared with itself and the count is zero.
int LumGameLogic::GetNumCoinsEarnedDuringGameWonCascade() const {
    const int bonusGems =
        _score.gemsClearedBySpecialDamage - _scoreBeforeGameWonCascade.value_or(_score).gemsClearedBySpecialDamage;
    return LumInventoryManager::instance()->GetCoinsEarnedForBonusGemsCleared(bonusGems);
}

int LumGameLogic::GetBestStarCountForLevelIndex(int argLevelIndex) const {
    return _levelSagaData.GetStarCountForLevel(argLevelIndex);
}

// A record alone is not enough, as a level can be on record without a win.
bool LumGameLogic::HasLevelBeenCompletedBefore(int argLevelIndex) const {
    const LumLevelPlayData* record = _levelSagaData.GetPlayDataForLevel(argLevelIndex);
    return record && record->bestPlayResults.HasBeenWon();
}

// The chest takes its stars out of the meter, which then holds those since it. A restore while the chest stood full has
// taken them out already: it leaves in the meter only the stars beyond whole meters.
void LumGameLogic::OnStarMeterPrizeBoxAwarded() {
    // Puts the regular size in place for the next chest and keeps the size of this one. For a
    // chest of 20, a meter of 23 is left with 3, and a meter already at 3 is not touched.
    const int chestStars = std::exchange(_starCountForNextPrizeBox, lumScoringParameters->starCountPerPrizeBox);
    if (_starMeterCount >= chestStars) {
        SetStarMeterCount(_starMeterCount - chestStars);
    }
}

// The meter can hold no more stars than the player has over all levels, and does not fall below
// zero.
void LumGameLogic::SetStarMeterCount(int argCount) {
    _starMeterCount = std::clamp(argCount, 0, GetTotalStarCountForAllLevels());
}

bool LumGameLogic::IsPrizeBoxAtLevelIndex(int argLevelIndex) const {
    return prizeBoxSchedule->IsPrizeBoxAtLevelIndex(argLevelIndex);
}

bool LumGameLogic::IsPrizeBoxVisibleAtLevelIndex(int argLevelIndex) const {
    return prizeBoxSchedule->IsPrizeBoxVisibleAtLevelIndex(argLevelIndex);
}

std::optional<LumPrizeBoxData> LumGameLogic::GetPrizeBoxDataAtLevelIndex(int argLevelIndex) {
    if (!IsPrizeBoxAtLevelIndex(argLevelIndex)) {
        return std::nullopt;
    }
    // The schedule is asked only if this level's box is not yet drawn. The check above comes first
    // because value() throws on an empty optional.
    return DrawPrizeBoxOnce(LumPrizeBoxPopupType::SagaMapLevel, argLevelIndex,
                            [&] { return prizeBoxSchedule->GetPrizeBoxAtLevelIndex(argLevelIndex).value(); });
}

LumPrizeBoxData LumGameLogic::GetStarMeterPrizeBoxData() {
    // The star meter belongs to no level, so -1 takes the index's place; LoadDuePrizeBoxes accepts
    // -1 for the same reason.
    return DrawPrizeBoxOnce(LumPrizeBoxPopupType::StarMeter, -1, &LumPrizeBoxData::GeneratePrizeBoxDataForStarMeter);
}

// Gives the same contents on repeated calls until the box is claimed. One box is held per type, so
// a request for another level index replaces it. The reference points into duePrizeBoxes and is
// good only while the entry stays, so the two callers here return copies.
const LumPrizeBoxData& LumGameLogic::DrawPrizeBoxOnce(LumPrizeBoxPopupType argType, int argLevelIndex,
                                                      const std::function<LumPrizeBoxData()>& argDraw) {
    const auto due = duePrizeBoxes.find(argType);
    if (due != duePrizeBoxes.end() && due->second.levelIndex == argLevelIndex) {
        return due->second.contents;
    }
    DuePrizeBox& drawn = duePrizeBoxes[argType] = {argLevelIndex, argDraw()};
    // Kept at once: a game closed while the box is open finds the same box again.
    KRTAppManager::instance()->SaveApplicationState(true);
    return drawn.contents;
}

// Frees the type for a new draw. It must follow the claim, or the next request for the same index
// gets the old contents again.
void LumGameLogic::OnPrizeBoxClaimed(LumPrizeBoxPopupType argType) {
    duePrizeBoxes.erase(argType);
}

// The type is stored as a number, so the values of LumPrizeBoxPopupType have to stay as they are
// for existing saves to load correctly.
void LumGameLogic::SaveDuePrizeBoxes(KRTIStorageWriter& argWriter) const {
    JsonArray boxes;
    for (const auto& [type, due] : duePrizeBoxes) {
        JsonArray items;
        for (const LumPrizeBoxItemData& item : due.contents.GetItemDataList()) {
            items.push_back(JsonObject{
                {"itemID", item.itemID}, {"count", item.count}, {"countIsTimeMinutes", item.countIsTimeMinutes}});
        }
        boxes.push_back(JsonObject{{"type", static_cast<int>(type)}, {"level", due.levelIndex}, {"items", items}});
    }
    argWriter.SetString(KEY_DUE_PRIZE_BOXES, Json(std::move(boxes)).ToString());
}

/// A box or an item that cannot be what the game drew is left out, told once a key, and a box left out is drawn anew.
void LumGameLogic::LoadDuePrizeBoxes(KRTIStorageReader& argReader) {
    // Emptied first, so a save without a readable list leaves no box over from the state before
    // it.
    duePrizeBoxes.clear();
    const Json boxes = Json::TryParse(argReader.GetString(KEY_DUE_PRIZE_BOXES, "")).value_or(Json());
    if (!boxes.isArray()) {
        return;
    }
    Ranges::RangeReport report("The due prize boxes");
    for (const Json& box : boxes.AsArray()) {
        // The span relies on the enum's order: a type added outside SagaMapLevel to StarMeter
        // would be dropped on load.
        const std::optional<int> type = Ranges::FindInRange<int>(
            "type", box.Get("type"), int(LumPrizeBoxPopupType::SagaMapLevel), int(LumPrizeBoxPopupType::StarMeter));
        const std::optional<int> level = Ranges::FindInRange<int>("level", box.Get("level"), -1, MAX_LEVEL_INDEX);
        if (!type || !level || !box.Get("items").isArray()) {
            continue;
        }
        DuePrizeBox due{*level, {}};
        // Items are judged singly: one with an unknown ID or a count outside 1 to 9999 is dropped,
        // and the rest of the box is kept.
        for (const Json& item : box.Get("items").AsArray()) {
            const std::optional<int> id = Ranges::FindInRange<int>("itemID", item.Get("itemID"), 0, INT32_MAX);
            const std::optional<int> count =
                Ranges::FindInRange<int>("count", item.Get("count"), 1, MOST_IN_A_PRIZE_BOX_ITEM);
            if (id && count && LumInventoryItemDefinitions::instance()->GetItemInfoForID(*id)) {
                due.contents.AddPrizeBoxItem(*id, *count,
                                             LumEngineExtensions::GetBoolValue(item, "countIsTimeMinutes", false));
            }
        }
        // Contents that lost all their items are not stored, as DrawPrizeBoxOnce would hand out
        // the empty box instead of drawing.
        if (due.contents.GetTotalItemCount() > 0) {
            duePrizeBoxes[static_cast<LumPrizeBoxPopupType>(*type)] = std::move(due);
        }
    }
}

// Just the furthest unlocked level awards its box; going back to an earlier one does not.
bool LumGameLogic::ShouldAwardPrizeBoxAtLevelIndex(int argLevelIndex) const {
    return argLevelIndex == highestUnlockedLevelIndex && IsPrizeBoxAtLevelIndex(argLevelIndex);
}

// Having reached the unlock level is enough here, while CountWinStreak asks for an index beyond
// it. The flag keeps streaks open even if the unlock index is later raised.
bool LumGameLogic::IsWinStreakUnlocked() const {
    return winStreakUnlocked || highestUnlockedLevelIndex >= _winStreakUnlockLevelIndex;
}

bool LumGameLogic::ShouldShowWinStreakFTUE(int argLevelIndex) const {
    return !hasSeenWinStreakFTUE && argLevelIndex >= _winStreakUnlockLevelIndex;
}

// Passing true also unlocks streaks. Passing false does not lock them again, because the flag is
// only ever added to.
void LumGameLogic::SetHasSeenWinStreakFTUE(bool argHasSeen) {
    hasSeenWinStreakFTUE = argHasSeen;
    winStreakUnlocked |= argHasSeen;
}

// Offered for the first continue alone; one bought with coins raises the same count and uses up
// the offer.
bool LumGameLogic::ShouldShowRVButtonOnContinueScreens() const {
    return _gameplayActionHistoryInfo.GetNumTimesContinuedLevel() <= 0;
}

// The reward comes through a callback that may run after this method returns, so the view and the
// action are captured by copy. argOnNoReward runs if the request is refused or the ad is not
// watched to its end.
void LumGameLogic::OnMoreMovesButtonPressed(Ref<KRTIPresentableUIView> argViewToDismiss,
                                            const std::string& argPopupName, Action argOnNoReward) {
    const KRTAdManager& ads = *KRTAdManager::instance();
    // A tap while an ad is up or its reward is in progress is refused, unless the ad manager
    // reports a retry after an incomplete ad.
    if ((ads.isShowingAd() || ads.isRewardProcessing) && !ads.IsRetryAfterPriorIncompleteAd()) {
        argOnNoReward();
        return;
    }
    DisplayRewardedVideoAd(std::make_shared<KRTRewardedAdEventParams>(argPopupName, "MOVES", _rvRewardMoves),
                           Bind(this, [=, this](bool argFinishedWatchingAd) {
                               if (!argFinishedWatchingAd) {
                                   argOnNoReward();
                                   return;
                               }
                               // Counted before the event is logged, so the event can include this
                               // continue.
                               _gameplayActionHistoryInfo.IncrementNumTimesContinuedLevel();
                               ContinueGameWithMoreMoves(_rvRewardMoves);
                               KRTAnalyticsManager::Log<LumAnalyticsEvents::LevelContinued>();
                               uiManager()->DismissView(argViewToDismiss);
                           }));
}

// Ad and coin continues meet here, each having counted itself first. The moves are added to those
// left, and the game and its timer are set going again.
void LumGameLogic::ContinueGameWithMoreMoves(int argMoves) {
    _currentLevelState->movesRemainingCount += argMoves;
    uiManager()->ResetLowMovesIndicatorAnimation();
    UpdateUIHeader(true);
    RefreshBoosterLessonPulse();
    _isGameInProgress = true;
    gameplayTimer->Start();
    // Running out of moves is noticed before a deadlock, so the board may still need its shuffle.
    if (IsLevelStateDeadlocked()) {
        ShuffleGems();
    }
}

// Starts at 100 and grows by half with each continue: 100, then 150, then 225.
int LumGameLogic::GetCoinCostForMoreMoves() const {
    // Continues are a count of any size, and the price grows past what an int holds after some fifty of them.
    const float price =
        100 * std::pow(1.5f, static_cast<float>(_gameplayActionHistoryInfo.GetNumTimesContinuedLevel()));
    // Compared while still a float, because converting a value too large for an int is undefined.
    return price < Ranges::MOST_COUNT ? RoundToInt(price) : Ranges::MOST_COUNT;
}

// The price has to be read before this call: counting the continue raises it, from 100 to 150 the
// first time.
void LumGameLogic::SpendCoinsForMoreMoves() {
    _gameplayActionHistoryInfo.IncrementNumTimesContinuedLevel();
    ContinueGameWithMoreMoves(_rvRewardMoves);
}

}  // namespace Lumara
