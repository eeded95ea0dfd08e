#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/sequences/KRTSequenceQueue.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "core/timers/KRTTimer.h"
#include "engine/LumEngineHooks.h"
#include "engine/LumSpecialCombinations.h"
#include "engine/level/LumLevelState.h"
#include "engine/records/LumLevelSagaData.h"
#include "game/inventory/LumPrizeBoxData.h"
#include "game/inventory/LumPrizeBoxPopupType.h"
#include "game/progress/LumGameplayActionHistoryInfo.h"
#include "game/progress/LumScore.h"
#include "platform/base/Ordered.h"
#include "platform/base/Range.h"
#include "platform/scene/Template.h"

class KRTIPresentableUIView;
class KRTRewardedAdEventParams;

namespace KRTDateTime {
struct Shift;
}

namespace Lumara {

class LumAnimationParameters;
class LumBoardView;
class LumBoardViewDefinitions;
class LumCascadeProcess;
class LumCascadeProcessDriver;
class LumGameWonCelebrationSequence;
class LumHintManager;
class LumInstructionPromptDefinitions;
class LumLevelCollectionLibrary;
class LumObjectDefinitionLibrary;
class LumObjectViewBase;
class LumPrizeBoxSchedule;
class LumScreenController;
class LumUIManager;
struct DamageParamsInfo;

/// The controller of the level being played and of the player's way through the levels. It owns the live
/// board, asks the engine for one cascade step at a time, and hands each to the board view to play.
/// Each group of operations below has a .cpp file of its own. Level indexes count from 0. The codes of two specials
/// swapped together, and the super special each makes, are its own (LumSpecialCombinations).
class LumGameLogic : public KRTSingletonManagerBehaviour<LumGameLogic>,
                     public LumILiveGame,
                     public LumSpecialCombinations {
public:
    static constexpr int LOW_MOVES_COUNT = 5;
    static constexpr int MAX_MOVE_COUNT = 99;
    static constexpr int MIN_STARTING_MOVE_COUNT = 5;
    static constexpr int NUM_PRE_LEVEL_BOOSTERS_FOR_NEW_USERS = 3;
    static constexpr int NUM_PRE_LEVEL_BOOSTERS_FOR_EXISTING_USERS = 6;
    static constexpr int REWARDED_VIDEO_UNLOCK_LEVEL_INDEX = 12;
    /// The ad parameter of the moves a video gives.
    static constexpr const char* RV_REWARD_AMOUNT_AD_PARAMS_KEY = "RVRewardMoves";
    /// The farthest level index that a restore gives, each level before it taking a record, or that a save keeps.
    /// Past the catalogue, levels repeat.
    static constexpr int MAX_LEVEL_INDEX = 100'000;
    /// What the details of the videos watched in a game may hold, in a save and in what is sent.
    static constexpr size_t MOST_RV_REWARD_DETAILS_BYTES = Ranges::MOST_ADDRESS_BYTES;

    using BoosterSet = OrderedSet<LumBoosterType>;
    using OnVideoAdFinished = Callback<void(bool argFinishedWatchingAd)>;

    LumGameLogic();
    ~LumGameLogic() override;

    // State and life cycle

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnDestroy() override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;
    void LoadFirebaseRemoteConfigData();

    static Ref<LumUIManager> uiManager();
    static Ref<LumScreenController> screenController();
    static Ref<LumBoardView> lumBoardView();
    static LumLevelCollectionLibrary& levelCollectionLibrary();

    bool isGameInProgress() const { return _isGameInProgress; }
    bool dynamicDifficultyEnabled() const { return _dynamicDifficultyEnabled; }
    bool isShuffling() const { return _isShuffling; }
    bool currAnimatingCascade() const { return _currAnimatingCascade; }
    bool isPerformingGameWonCascade() const { return _isPerformingGameWonCascade; }
    bool isPerformingGameWonCelebration() const { return _isPerformingGameWonCascade || preCascadeEndGameSequence; }
    static bool isPerformingPreLevelBoosterAnimation();
    static int swapAnimationsInProgress();
    /// An interstitial has begun, and the deal behind it is still to come.
    bool hasAdTimer() const { return _hasAdTimer; }

    /// The live board: never null, and replaced by every deal.
    const std::shared_ptr<LumLevelState>& currentLevelState() const { return _currentLevelState; }
    int currentLevelIndex() const override { return _currentLevelIndex; }
    /// The level's text as it was dealt.
    const std::string& originalLevelData() const { return _originalLevelData; }
    const std::string& currentAttemptID() const { return _currentAttemptID; }
    LumCascadeProcessDriver& cascadeProcessDriver() const { return *_cascadeProcessDriver; }
    LumHintManager& hintManager() const { return *_hintManager; }
    LumScore& score() { return _score; }
    const std::optional<LumScore>& scoreBeforeGameWonCascade() const { return _scoreBeforeGameWonCascade; }
    LumGameplayActionHistoryInfo& gameplayActionHistoryInfo() { return _gameplayActionHistoryInfo; }
    const LumLevelSagaData& levelSagaData() const { return _levelSagaData; }
    const std::optional<LumLevelPlayedResults>& currentLevelPlayResults() const { return playResults; }
    /// The level's best from before the current win.
    const std::optional<LumLevelPlayedResults>& currentLevelLastBestPlayResults() const { return lastBestPlayResults; }
    int GetTotalStarCountForAllLevels() const { return _levelSagaData.GetTotalStarCountForAllLevels(); }

    int currentReplayCount() const { return _currentReplayCount; }
    int currentWinStreak() const { return _currentWinStreak; }
    int highestWinStreak() const { return _highestWinStreak; }
    /// The streak when the current level was dealt.
    int winStreakForCurrentLevel() const { return _winStreakForCurrentLevel; }
    int winStreakUnlockLevelIndex() const { return _winStreakUnlockLevelIndex; }
    int starMeterCount() const { return _starMeterCount; }
    int starCountForNextPrizeBox() const { return _starCountForNextPrizeBox; }
    int previousStarCount() const { return _previousStarCount; }
    LumBoosterType selectedBooster() const { return _selectedBooster; }
    /// The pre-level boosters placed in this deal, and whether each was infinite.
    const OrderedMap<LumBoosterType, bool>& usedPreLevelBoosters() const { return _usedPreLevelBoosters; }
    /// The moves that a continue grants.
    int rvRewardMoves() const { return _rvRewardMoves; }
    const std::string& rvRewardDetails() const { return _rvRewardDetails; }
    int sumOfGainedRVRewards() const { return _sumOfGainedRVRewards; }

    // Dealing

    /// Deals at once, or after an interstitial.
    void DealGame(int argLevelIndex);
    void DealNextGame() { DealGame(_currentLevelIndex + 1); }
    void ReplayGame();
    /// The catalogue index that a level plays: past the last one, levels repeat.
    static int GetLoopedLevelIndex(int argLevelIndex);
    static int GetActualLevelIndex(int argLevelIndex) { return GetLoopedLevelIndex(argLevelIndex); }
    static bool AreTheSameLevelIndex(int argA, int argB);
    static int GetNumLevels();
    static int maxLevelIndex() { return GetNumLevels() - 1; }
    /// Empty, after a logged error, for a level that the catalogue cannot deliver.
    std::string GetGameLevelData(int argLevelIndex) const;
    /// The level as authored, before any deal.
    std::shared_ptr<LumLevelState> LoadLevelState(int argLevelIndex) const;
    static bool IsChallengeLevel(int argLevelIndex);
    bool IsCurrentLevelChallengeLevel() const { return IsChallengeLevel(_currentLevelIndex); }
    static std::string GetLevelName(int argLevelIndex);
    bool CanShowInterstitialAds() const { return _currentLevelIndex >= levelIndexForShowingInterstitialAds; }
    bool CanShowBannerAds() const { return _currentLevelIndex >= levelIndexForShowingBannerAds; }
    int GetStartingMovesForLevel(int argLevelIndex);
    int GetLevelEasingMoveCount() const;
    int GetReplayEasingCount() const { return currentReplayEasingCount; }
    bool IsReplayingGame() const { return _currentReplayCount > 0; }
    void SetPendingPreLevelBoosters(BoosterSet argBoosters) { pendingPreLevelBoosters = std::move(argBoosters); }

    // Moves and cascades

    bool CanInputMove() const;
    bool TrySwapObjects(Vector2Int argFrom, Vector2Int argTo);
    void TryTriggerObjectAt(Vector2Int argPosition);
    /// Has the board view play a step, unless nothing happened in it.
    void PerformCascadeSteps(const std::shared_ptr<LumEngineCascadeInfo>& argStep);
    void StartCascadeProcess(const std::shared_ptr<LumCascadeProcess>& argProcess);
    void StartCascade();
    void CancelCurrentCascadeProcesses();
    void PerformFallingCascade();
    void ScheduleFallingCascade() { needsToPerformFallingCascade = true; }
    void HandleGridSpotsUnsuspendedThisFrame();
    void PerformPostDamageSpawningStep(const std::shared_ptr<LumEngineCascadeInfo>& argStep);
    bool IsCurrentLevelStateStable() const;
    /// These answer the step that the damage made, or null when there was nothing to hit.
    std::shared_ptr<LumEngineCascadeInfo> ApplyDamageToObjectAt(const DamageParamsInfo& argParams);
    std::shared_ptr<LumEngineCascadeInfo> ApplyDamageToObjectsAt(const std::vector<Vector2Int>& argPositions,
                                                                 DamageParamsInfo argParams);
    /// Puts the object on the live board and answers its new view; empty when its cell is taken.
    Ref<LumObjectViewBase> AddLumObject(const LumObjectPtr& argObject);
    void RemoveLumObject(LumObjectPtr argObject, bool argDestroyImmediately = false);
    void UpdateScoreForObjectDestroyed(const LumObjectBase& argObject, LumObjectDamageType argDamageType);
    void DecrementObjectiveCountForObjectDamaged(const LumObjectBase& argObject);
    void DecrementObjectiveCountForObjectDestroyed(const LumObjectBase& argObject);
    void UpdateUIHeader(bool argAnimateMovesCount = false);
    bool IsGameWon() const { return _currentLevelState->AreAllLevelGoalsComplete(); }
    bool IsGameLost() const { return _currentLevelState->movesRemainingCount <= 0; }
    bool IsLevelStateDeadlocked() const;
    float GetGoalCompleteFraction() const;
    float GetGoalCompletePercent() const { return GetGoalCompleteFraction() * 100; }
    int GetTotalRemainingClearsLeft() const;

    // Boosters

    /// Arms or disarms an in-game booster. True when it is armed now, or its confirmation is shown.
    bool ToggleBooster(LumBoosterType argType);
    bool IsBoosterSelected() const { return _selectedBooster != LumBoosterType::NONE; }
    void TryTriggerBoosterAt(Vector2Int argPosition);
    void DeselectBoosters(bool argPlaySounds);

    // Winning, losing and continuing

    void WinGame();
    void HandleGameWonCascadeEnded();
    /// Skips the celebration and the bonus cascade, with the same final score.
    void CancelGameWonCascadeSequence();
    void OnResultsScreenShown();
    void LoseGame();
    /// The quit type is empty when the moves ran out, else "SagaMap" or "Replay".
    void OnGameLost(const std::string& argQuitType);
    void AbandonGame();

    int GetNumCoinsEarnedDuringGameWonCascade() const;
    int GetScoreForMinNumStarsForCurrentLevel() const;
    int GetCurrentStarCountForCurrentLevel() const { return _score.GetCurrentStarCount(); }
    int GetBestStarCountForLevelIndex(int argLevelIndex) const;
    bool HasCurrentLevelBeenCompletedBefore() const { return lastBestPlayResults && lastBestPlayResults->HasBeenWon(); }
    bool HasLevelBeenCompletedBefore(int argLevelIndex) const;

    bool ShouldAwardPrizeBoxForStarCount() const { return _starMeterCount >= _starCountForNextPrizeBox; }
    void OnStarMeterPrizeBoxAwarded();
    bool IsPrizeBoxAtLevelIndex(int argLevelIndex) const;
    bool IsPrizeBoxVisibleAtLevelIndex(int argLevelIndex) const;
    /// A box's contents are drawn the first time it is asked for, and kept with the save until it is claimed, so
    /// that a restart opens the same box. None when no box is scheduled there.
    std::optional<LumPrizeBoxData> GetPrizeBoxDataAtLevelIndex(int argLevelIndex);
    LumPrizeBoxData GetStarMeterPrizeBoxData();
    void OnPrizeBoxClaimed(LumPrizeBoxPopupType argType);
    bool ShouldAwardPrizeBoxAtLevelIndex(int argLevelIndex) const;

    bool IsWinStreakUnlocked() const;
    bool ShouldShowWinStreakFTUE(int argLevelIndex) const;
    void SetHasSeenWinStreakFTUE(bool argHasSeen);

    bool IsRewardedVideoEnabled() const { return highestUnlockedLevelIndex >= REWARDED_VIDEO_UNLOCK_LEVEL_INDEX; }
    /// Where a booster is first given, with its lesson, in the levels that this player gets: an in-game booster on the
    /// level that teaches it, the start boosters where they unlock. 0 for one that no level teaches.
    int GetLessonLevelIndexForBooster(LumBoosterType argType) const;
    bool HasReachedBoosterLesson(LumBoosterType argType) const;
    /// Whether an empty booster is offered, for coins or a video: never before its lesson, nor before videos.
    bool IsBoosterOffered(LumBoosterType argType) const;
    /// The level from which an empty booster is the player's again: its lesson's until that is reached, then the
    /// first with videos.
    int GetLevelIndexUnlockingBooster(LumBoosterType argType) const;
    bool ShouldShowRVButtonOnContinueScreens() const;
    /// A continue paid by a video. Either the view is dismissed or the action runs, perhaps inside this call.
    void OnMoreMovesButtonPressed(Ref<KRTIPresentableUIView> argViewToDismiss, const std::string& argPopupName,
                                  Action argOnNoReward);
    void ContinueGameWithMoreMoves(int argMoves);
    int GetCoinCostForMoreMoves() const;
    void SpendCoinsForMoreMoves();

    // Lessons for new players

    static bool IsFTUELevel(int argLevelIndex);
    static int GetFTUEIndex(int argLevelIndex);
    bool IsFTUEBorderHintLevel(int argLevelIndex) const { return argLevelIndex < maxLevelForBorderHints; }
    bool IsFTUESwipeHintLevel(int argLevelIndex) const { return argLevelIndex < maxLevelForSwipeHints; }
    bool ShouldShowPreLevelBoosterFTUE(int argLevelIndex) const;
    void AddFTUEPreLevelBoosters(int argCountOfEach);
    bool HasFTUEPromptObjectiveBeenCreated() const;
    bool HasFTUEPromptObjectiveBeenDestroyed() const;
    void UpdateFTUEPromptsForObjectDestroyed(const LumObjectBase& argObject);
    void UpdateFTUEPromptsForBoosterUsed(LumBoosterType argType);
    bool IsCurrentLevelFTUEForBoosterType(LumBoosterType argType) const;
    bool HasCorrectFTUEMoveBeenMade(InstructionPromptType argPromptType) const;
    /// The popup is retired; its flag is only carried along in saves.
    static bool ShouldShowNewFeaturePopup() { return false; }
    void SetShouldShowNewFeaturePrompt(bool argShouldShow) { shouldShowNewFeaturePopup = argShouldShow; }

    // Videos, refills and hearts

    /// The handler always runs, once: with false after the player has read why nothing was earned, or at
    /// once for a request that the ad manager refuses.
    void DisplayRewardedVideoAd(std::shared_ptr<KRTRewardedAdEventParams> argParams, OnVideoAdFinished argOnFinished);
    void OnWatchedRewardedVideoForBooster(LumBoosterType argType, int argCount);
    void ResetRVAnalyticVariables();
    void OnCoinRefill(CoinRefillPopupEntryPoint argEntryPoint);
    bool IsRefillCoinsTimedOut() const;
    DateTime GetRefillCoinsRechargeTime() const;
    void OnHeartCountChanged(int argPreviousCount);
    void OnHeartAdded();
    void OnLimitedTimeInfiniteHeartsBegin(int argMinutes);
    void OnLimitedTimeInfiniteHeartsEnd();

    // Restore links

    static bool IsInitialized();
    static void AttemptRestoreFromUrl(const std::string& argLaunchUrl);

    int highestUnlockedLevelIndex = 0;
    bool hasPreLevelBoostersUnlocked = false;
    bool isMigratingUserNeedingPreLevelBoosterFTUE = false;
    int previousBoosterClaimLevel = 0;
    /// Keeps a win out of the dynamic difficulty.
    bool wasDebugUsedToWin = false;
    std::shared_ptr<KRTTimerBase> gameplayTimer;

    // Authored
    int levelIndexWithFirstBooster = 8;
    int levelIndexToUnlockPreLevelBoosters = 11;
    int maxLevelForBorderHints = 30;
    int maxLevelForSwipeHints = 2;
    std::shared_ptr<LumAnimationParameters> lumAnimationParameters;
    std::shared_ptr<LumScoringParameters> lumScoringParameters;
    std::shared_ptr<LumBoardViewDefinitions> lumBoardViewDefinitions;
    std::shared_ptr<LumObjectDefinitionLibrary> lumObjectDefinitionLibrary;
    std::shared_ptr<LumInstructionPromptDefinitions> instructionPromptDefinitions;
    std::shared_ptr<LumPrizeBoxSchedule> prizeBoxSchedule;
    Template<LumGameWonCelebrationSequence> gameWonSequencePrefab;

private:
    /// A box that was drawn and not yet claimed; a map box knows its level.
    struct DuePrizeBox {
        int levelIndex = -1;
        LumPrizeBoxData contents;
    };

    // State and life cycle
    void ResumeGame();
    void SaveLevelInPlayOnceSettled();
    void ResetBoardPresentation();
    void ResetHud();
    void OnAdParamsReady();
    void LoadRemoteLevelTuning();
    template <typename Storage>
    void TransferProgress(Storage&& argTransfer);
    /// The level in play that a save holds, each of its values in range. False when there is none, or it cannot stand,
    /// which one warning then tells.
    bool LoadSavedLevel(const std::string& argLevelText);
    void KeepLevelsInReach();
    void LoadStarMeter(KRTIStorageReader& argReader);
    void SaveDuePrizeBoxes(KRTIStorageWriter& argWriter) const;
    void LoadDuePrizeBoxes(KRTIStorageReader& argReader);
    const LumPrizeBoxData& DrawPrizeBoxOnce(LumPrizeBoxPopupType argType, int argLevelIndex,
                                            const std::function<LumPrizeBoxData()>& argDraw);
    int StarsBeyondFullMeters(int argStarsPerMeter) const;
    /// Every change of the star meter's count: the stars since the last chest, which are none at the least and never
    /// more than the stars earned.
    void SetStarMeterCount(int argCount);
    void SaveUnsentLevelWonEvents(KRTIStorageWriter& argWriter) const;
    void LoadUnsentLevelWonEvents(KRTIStorageReader& argReader);
    /// Those that the services have not taken, once the analytics can take them.
    void SendUnsentLevelWonEvents();
    /// Builds the win's event from what is true now, to go into the save and be sent once it is there.
    void KeepLevelWonEvent(const LumScore& argScore);

    // Dealing
    void CountReplay(int argLevelIndex);
    bool IsInterstitialDue() const;
    void RequestInterstitial();
    void OnAdvertisementStarted();
    void OnAdvertisementShown();
    void OnAdvertisementFailedToShow();
    void DealAfterAd(float argDelay);
    void DealGame();
    void GenerateBoard();
    void ResetMovesForNewGame();
    void OnGameDealt();
    void GrantStartingSpecials(Action argOnComplete);
    void PerformGrantPreLevelBoosters(Action argOnComplete);
    void PerformGrantWinStreakBonuses(Action argOnComplete);
    void OnDealTransitionComplete();
    void OnPostDealSequencesComplete();

    // Moves and cascades
    void SwapObjectsAt(Vector2Int argA, Vector2Int argB);
    void CombineSpecials(const LumSpecialPtr& argA, const LumSpecialPtr& argB);
    bool TryCommitSwap(Vector2Int argA, Vector2Int argB);
    void NoteObjectivesBeforeMove();
    void OnMoveMade();
    std::shared_ptr<LumEngineCascadeInfo> NextCascadeStep() const;
    void UpdateCascade();
    void CheckForFallingCascade();
    void OnCascadeEnded();
    void EvaluateGameState();
    void ShuffleGems();

    // Boosters
    void TryTriggerSuperSpecialAt(Vector2Int argPosition, LumSpecialType argA, LumSpecialType argB);
    void AskToConfirmShuffle();
    bool TryPlaySelectedBooster(Vector2Int argPosition);
    bool TryPlayHammer(const DamageParamsInfo& argParams);
    void PlayShuffleBooster();
    void RefreshBoosterLessonPulse();

    // Winning, losing and continuing
    void OnGameEnded();
    void OnGameWon();
    /// A won level earns at least one star, and a challenge level three.
    void UpdateScoreForMinNumStars(LumScore& argScore) const;
    void RecordNewLevelPlayedResults(const LumScore& argScore);
    void UpdateCurrentLevelPlayedResults();
    void CountWinStreak();
    void ReportLevelPlayedToSagaData();
    void ReportFailedLevelToDynamicDifficultyManager();
    void PerformGameWonCelebrationSequence();
    /// The celebration, by its other name.
    void BeginGameWonSequences() { PerformGameWonCelebrationSequence(); }
    void PerformGameWonCascadeSequence();
    void OnGameWonCascadeSequenceCompleted();
    void OnGameWonSequencesCompleted();
    void DisplayEndGamePrompt();

    // Lessons, videos and restore links
    void ShowAndroidNotificationPromptIfNeeded();
    void PayVideoReward(const KRTRewardedAdEventParams& argParams, const OnVideoAdFinished& argOnFinished);
    std::optional<DateTime> OldestCountedCoinRefill() const;
    void ApplyPendingRestore();
    void AttemptDataRestore(std::string argData, const std::string& argHash);
    bool RestoreSagaMapLevel(int argLevelIndex);

    bool hasBeenInitialized = false;
    bool _isGameInProgress = false;
    bool _dynamicDifficultyEnabled = false;
    std::shared_ptr<LumLevelState> _currentLevelState = std::make_shared<LumLevelState>();
    int _currentLevelIndex = 0;
    std::string _originalLevelData;
    std::string _currentAttemptID;
    LumScore _score;
    LumGameplayActionHistoryInfo _gameplayActionHistoryInfo;
    LumLevelSagaData _levelSagaData;
    std::shared_ptr<LumHintManager> _hintManager;

    std::shared_ptr<LumCascadeProcessDriver> _cascadeProcessDriver;
    bool _currAnimatingCascade = false;
    bool needsToPerformFallingCascade = false;
    bool _isShuffling = false;
    /// The level in play changed since it was last written.
    bool isLevelSaveDue = false;
    LumBoosterType _selectedBooster = LumBoosterType::NONE;
    BoosterSet pendingPreLevelBoosters;
    OrderedMap<LumBoosterType, bool> _usedPreLevelBoosters;

    int _currentReplayCount = 0;
    int currentReplayEasingCount = 0;
    int _currentWinStreak = 0;
    int _highestWinStreak = 0;
    int _winStreakForCurrentLevel = 0;
    bool winStreakUnlocked = false;
    bool hasWinStreakBonusBeenAwarded = false;
    bool hasSeenWinStreakFTUE = false;
    int _starMeterCount = 0;
    int _starCountForNextPrizeBox = 0;

    std::optional<LumScore> _scoreBeforeGameWonCascade;
    std::optional<LumLevelPlayedResults> playResults;
    std::optional<LumLevelPlayedResults> lastBestPlayResults;
    int _previousStarCount = 0;
    /// Events of wins that the services have not yet taken: this run's, sent once the save holds them, and those of
    /// earlier runs that ended first, sent at this run's start. One that the services refuse stays for the next start.
    std::vector<std::string> _unsentLevelWonEvents;
    /// Those that the save still keeps while the note of which were sent cannot be read: any of them may have been
    /// sent, so none is, and they go on with the save until a load can read the note.
    std::vector<std::string> _levelWonEventsInDoubt;
    /// The note of the wins sent stood there at the last load but could not be read.
    bool _sentLevelWonNoteUnreadable = false;
    Ref<LumGameWonCelebrationSequence> preCascadeEndGameSequence;
    bool _isPerformingGameWonCascade = false;
    KRTSequenceQueue endGameSequenceQueue;
    bool hasShownEndGamePrompt = false;
    bool hasSeenAndroidNotificationPrompt = false;
    bool shouldShowNewFeaturePopup = false;

    /// A calendar set back moves the coin refills and the latest video back as far.
    void MoveTimers(const KRTDateTime::Shift& argStep);

    bool _hasAdTimer = false;
    std::optional<DateTime> lastTimeInterstitialRequested;
    int _rvRewardMoves = 5;
    bool rvWasRewarded = false;
    DateTime lastTimeRVRewarded;
    std::string _rvRewardDetails;
    int _sumOfGainedRVRewards = 0;
    std::vector<DateTime> lastCoinRefillTimes;
    std::map<LumPrizeBoxPopupType, DuePrizeBox> duePrizeBoxes;

    // Remote values
    int levelIndexForShowingInterstitialAds = 5;
    int levelIndexForShowingBannerAds = 5;
    int maxReplayEasingLevelIndex = 49;
    int _winStreakUnlockLevelIndex = 27;
    std::map<std::string, std::string> remoteTunedReplacementsByFilename;
    std::map<std::string, int> remoteTunedAverageScoresByFilename;
};

}  // namespace Lumara
