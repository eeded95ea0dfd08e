/*
 * Deals levels: turns an index into level text, fills a board from it, sets the moves and runs the
 * opening up to the first hints. DealGame(int) checks the text and counts the replay, then deals
 * at once or after an interstitial, whose shown and failed callbacks both end in DealGame(). From
 * there control passes through callbacks: the screen transition, the pre-level boosters, the win
 * streak bonus, the level start popups, then prompts and hints. Indexes may run past the library;
 * GetLoopedLevelIndex maps them back for lookups, while _currentLevelIndex keeps the real one.
 */
#include "ads/KRTAdManager.h"
#include "board/LumAnimationParameters.h"
#include "board/audio/LumAudioHooks.h"
#include "board/audio/LumMusicManager.h"
#include "board/effects/LumGrantWinStreakBonusEffect.h"
#include "board/effects/LumPreLevelBoosterFlyInEffect.h"
#include "board/view/LumBoardView.h"
#include "core/time/KRTDateTime.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicMatching.h"
#include "engine/records/ILumSerializable.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/input/LumHintManager.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "game/progress/LumDynamicDifficultyManager.h"
#include "game/progress/LumLevelsManager.h"
#include "platform/base/Random.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/world/LumGameplayScreen.h"
#include "services/analytics/WBNConversionValueAnalytics.h"
#include "services/analytics/WBNStandardAnalyticsManager.h"
#include "services/support/KRTCustomerServiceManager.h"
#include "ui/tween/Tweens.h"

namespace Lumara {
namespace {

// Where the levels start over once maxLevelIndex() is past this number; a smaller library repeats
// from index 0.
constexpr int NUM_LEVELS_TO_SKIP_WHEN_REPEATING = 4120;
// A replay after fewer moves earns no easing unless the attempt ran out of moves, so quick
// restarts gain nothing.
constexpr int NUM_MOVES_NEEDED_TO_EASE_ON_REPLAY = 10;
constexpr int FIRST_REPLAY_MOVE_ADDITION = 0;
constexpr int SECOND_REPLAY_MOVE_ADDITION = 5;
constexpr int REPLAY_MOVE_MULTIPLIER = 2;
constexpr int MAX_BOARD_GENERATIONS = 200;

// Null for an empty text or one that does not load, which is how DealGame(int) recognises a level
// that cannot be played.
std::shared_ptr<LumLevelState> ParseLevel(const std::string& argLevelText) {
    auto level = std::make_shared<LumLevelState>();
    return !argLevelText.empty() && ILumSerializableExtensions::LoadDataFromJson(*level, argLevelText) ? level
                                                                                                       : nullptr;
}

// The text must be one that loads; DealGame(int) tries it before storing it in _originalLevelData.
// GenerateBoard calls this again for a fresh fill of the same text.
std::shared_ptr<LumLevelState> FillNewBoard(const std::string& argLevelText) {
    std::shared_ptr<LumLevelState> level = ParseLevel(argLevelText);
    level->SetInitialGemsOnBoard();
    LumEngineLogic::PerformInitialBoardFilling(*level);
    level->SetupInitialState();
    return level;
}

// One flyer booster is worth three specials and one arrow booster gives an arrow in each
// direction.
std::vector<LumSpecialType> SpecialsOf(LumBoosterType argBooster) {
    using enum LumSpecialType;
    switch (argBooster) {
        case LumBoosterType::PRE_FLYER:
            return {Flyer, Flyer, Flyer};
        case LumBoosterType::PRE_ARROW:
            return {Arrow_Horiz, Arrow_Vert};
        case LumBoosterType::PRE_BOMB:
            return {Bomb};
        default:
            return {};
    }
}

/// False when the board had no room for all of its specials.
bool AddFlyIns(KRTTweenSequencer& argSequence, LumBoosterType argBooster) {
    // Specials that fit stay in the sequence even if another does not. With room for two of three
    // flyers, two are added and the result is false, on which the caller charges nothing.
    bool allFit = true;
    for (const LumSpecialType special : SpecialsOf(argBooster)) {
        if (const KRTTweenerPtr flyIn = LumPreLevelBoosterFlyInEffect::GetNewEffectTweenerForPreLevelBooster(special)) {
            argSequence.AddTweener(flyIn);
        } else {
            allFit = false;
        }
    }
    return allFit;
}

// The callback is set before Start, so even a very short sequence cannot end without it.
void PlaySequence(const std::shared_ptr<KRTTweenSequencer>& argSequence, float argDelay, Action argOnComplete) {
    const auto tweener = KRTSequenceTweener::Create(argSequence, argDelay);
    tweener->SetOnTweenCompleted(std::move(argOnComplete));
    tweener->Start();
}

}  // namespace

int LumGameLogic::GetNumLevels() {
    return levelCollectionLibrary().GetTotalLevelCount();
}

// With 5000 levels and a last index of 4999, the final 880 repeat: index 5000 gives 4120, 5003
// gives 4123 and 5880 gives 4120 again.
int LumGameLogic::GetLoopedLevelIndex(int argLevelIndex) {
    const int count = GetNumLevels();
    // An empty library returns the index as it is, since the modulo below would divide by zero.
    if (argLevelIndex < count || count == 0) {
        return argLevelIndex;
    }
    const int firstRepeated =
        maxLevelIndex() > NUM_LEVELS_TO_SKIP_WHEN_REPEATING ? NUM_LEVELS_TO_SKIP_WHEN_REPEATING : 0;
    return firstRepeated + (argLevelIndex - count) % (count - firstRepeated);
}

// Two indexes far apart can play the same level, so compare with this where the content matters
// and not the number.
bool LumGameLogic::AreTheSameLevelIndex(int argA, int argB) {
    return GetLoopedLevelIndex(argA) == GetLoopedLevelIndex(argB);
}

// A remote replacement is looked up once by file name and is not itself replaced again. Without a
// level the text is empty, which ParseLevel turns into null.
std::string LumGameLogic::GetGameLevelData(int argLevelIndex) const {
    LumLevelsManager& levels = *LumLevelsManager::instance();
    std::optional<LumLevelsManager::LevelData> level =
        levels.GetLevelDataForLevelIndex(GetLoopedLevelIndex(argLevelIndex));
    if (level && remoteTunedReplacementsByFilename.contains(level->filename)) {
        level = levels.GetLevelDataForFilename(remoteTunedReplacementsByFilename.at(level->filename));
    }
    return level ? level->json : "";
}

// Gives a blank level state instead of null, so callers can read its fields without a check.
std::shared_ptr<LumLevelState> LumGameLogic::LoadLevelState(int argLevelIndex) const {
    const std::shared_ptr<LumLevelState> level = ParseLevel(GetGameLevelData(argLevelIndex));
    return level ? level : std::make_shared<LumLevelState>();
}

bool LumGameLogic::IsChallengeLevel(int argLevelIndex) {
    return levelCollectionLibrary().IsChallengeLevel(GetLoopedLevelIndex(argLevelIndex));
}

// Takes the index unlooped, so the number shown keeps rising after the content starts to repeat.
// Index 0 is shown as 1.
std::string LumGameLogic::GetLevelName(int argLevelIndex) {
    return LocStringExtentions::Format(LocKey::LEVEL_NUMBER, ToText(argLevelIndex + 1, "N0"));
}

void LumGameLogic::ReplayGame() {
    screenController()->PrepareGameplayScreenForReplay();
    DealGame(_currentLevelIndex);
}

// A text that does not load ends the deal here, with the index, text and replay counts of the
// current game unchanged.
void LumGameLogic::DealGame(int argLevelIndex) {
    std::string levelText = GetGameLevelData(argLevelIndex);
    if (!ParseLevel(levelText)) {
        return;
    }
    // Must come before _currentLevelIndex changes, which it compares with, and before a new board
    // replaces the level state and move history it reads from the last attempt.
    CountReplay(argLevelIndex);
    _currentLevelIndex = argLevelIndex;
    highestUnlockedLevelIndex = std::max(highestUnlockedLevelIndex, argLevelIndex);
    _originalLevelData = std::move(levelText);
    if (IsInterstitialDue()) {
        RequestInterstitial();
    } else {
        DealGame();
    }
}

void LumGameLogic::CountReplay(int argLevelIndex) {
    if (argLevelIndex != _currentLevelIndex) {
        _currentReplayCount = currentReplayEasingCount = 0;
        return;
    }
    ++_currentReplayCount;
    // The condition adds 1 or 0. It looks at the attempt being left: at least ten moves made, or
    // none remaining.
    currentReplayEasingCount +=
        _gameplayActionHistoryInfo.GetTotalNumMovesMade() >= NUM_MOVES_NEEDED_TO_EASE_ON_REPLAY ||
        _currentLevelState->movesRemainingCount == 0;
}

// A recent reward holds the ad back. If minAdTimeAfterRV were 60, a reward 45 seconds ago would
// skip the ad and one 61 seconds ago would not.
bool LumGameLogic::IsInterstitialDue() const {
    const double secondsSinceVideo = (KRTDateTime::UtcNow() - lastTimeRVRewarded).totalSeconds();
    return CanShowInterstitialAds() &&
           !(rvWasRewarded && secondsSinceVideo <= KRTAdManager::instance()->minAdTimeAfterRV);
}

// Deals nothing itself: the board comes from the shown or failed callback. Clearing rvWasRewarded
// means an old reward no longer holds back the next ad.
void LumGameLogic::RequestInterstitial() {
    rvWasRewarded = false;
    KRTAdManager::instance()->DisplayAd(Bind(this, &LumGameLogic::OnAdvertisementStarted),
                                        Bind(this, &LumGameLogic::OnAdvertisementShown),
                                        Bind(this, &LumGameLogic::OnAdvertisementFailedToShow));
    // The old time is taken out as the new one goes in; with no earlier request to measure from,
    // -1 is logged.
    const std::optional<DateTime> previous = std::exchange(lastTimeInterstitialRequested, KRTDateTime::UtcNow());
    KRTAnalyticsManager::Log<LumAnalyticsEvents::InterstitialRequested>(
        IsReplayingGame() ? "Replay" : "NewGame", previous ? (KRTDateTime::UtcNow() - *previous).totalSeconds() : -1);
}

void LumGameLogic::OnAdvertisementStarted() {
    _hasAdTimer = true;
    screenController()->PrepareGameplayScreenForReturnFromAd();
    // _currentLevelIndex is already the level about to be dealt, so the theme is the new one.
    screenController()->gameplayScreen()->SetTheme(IsCurrentLevelChallengeLevel());
    LumMusicManager::instance()->PauseMusic();
}

void LumGameLogic::OnAdvertisementShown() {
    screenController()->PrepareGameplayScreenForReturnFromAd();
    DealAfterAd(0.25f);
}

void LumGameLogic::OnAdvertisementFailedToShow() {
    DealAfterAd(0.1f);
}

// Shown and failed ads both come here, so a failed ad does not cost the player the game. The flag
// is lowered after DealGame and thus covers the wait and the deal.
void LumGameLogic::DealAfterAd(float argDelay) {
    _hasAdTimer = true;
    KRTCountdownTimer::StartNew(argDelay, Bind(this, [this] {
                                    DealGame();
                                    _hasAdTimer = false;
                                }));
}

void LumGameLogic::DealGame() {
    // Comes first because it replaces _currentLevelState, and the reference below must be to the
    // new one.
    GenerateBoard();
    LumLevelState& level = *_currentLevelState;
    if (const auto tuned = remoteTunedAverageScoresByFilename.find(level.filename);
        tuned != remoteTunedAverageScoresByFilename.end()) {
        level.setAverageScore(tuned->second);
    }
    level.isChallengeLevel = IsCurrentLevelChallengeLevel();
    lumBoardView()->GenerateBoardFromCurrentState(false);
    // Fixed before the moves are set, because dynamic difficulty picks them by this streak. The
    // running streak changes when the level ends, while this one still describes the attempt.
    _winStreakForCurrentLevel = _currentWinStreak;
    _currentAttemptID = NewGuid();
    screenController()->SetupViewForLevel(level);
    ResetMovesForNewGame();
    _score.Reset();
    _usedPreLevelBoosters.clear();
    OnGameDealt();

    _levelSagaData.UpdateWithNewAttempt(_currentLevelIndex);
    playResults.reset();
    lastBestPlayResults.reset();
    WBNStandardAnalyticsManager::wbnInstance()->conversionAnalytics().LogEvent(WBNConversionEventType::GamesDealt,
                                                                               _levelSagaData.numGamesDealtTotal());
}

// Refills from the same text until the board has a move, up to 200 times. A level with
// dontForceMatches keeps its first board, deadlocked or not.
void LumGameLogic::GenerateBoard() {
    // A deadlocked last try is kept: the first cascade check shuffles it.
    for (int attempt = 0; attempt < MAX_BOARD_GENERATIONS; ++attempt) {
        _currentLevelState = FillNewBoard(_originalLevelData);
        if (_currentLevelState->dontForceMatches || !IsLevelStateDeadlocked()) {
            return;
        }
    }
}

// The par is cleared first because GetStartingMovesForLevel may set it, and the history is reset
// before it receives the allowance, so that the reset cannot wipe it.
void LumGameLogic::ResetMovesForNewGame() {
    LumDynamicDifficultyManager::instance()->ResetCurrentLevelPar();
    _currentLevelState->movesRemainingCount = GetStartingMovesForLevel(_currentLevelIndex);
    _gameplayActionHistoryInfo.Reset();
    _gameplayActionHistoryInfo.SetTotalMovesAllowed(_currentLevelState->movesRemainingCount);
}

// Dynamic difficulty decides where it applies; otherwise a remote par above zero beats the level's
// own count. That par is stored without the easing moves, which are added just before the clamp.
int LumGameLogic::GetStartingMovesForLevel(int argLevelIndex) {
    LumDynamicDifficultyManager& difficulty = *LumDynamicDifficultyManager::instance();
    const int actualIndex = GetLoopedLevelIndex(argLevelIndex);
    int moves = 0;
    if (_dynamicDifficultyEnabled && difficulty.ShouldUseDynamicDifficultyOnLevel(actualIndex)) {
        moves = difficulty.GetMovesForLevel(actualIndex, _winStreakForCurrentLevel);
    } else {
        const auto level =
            AreTheSameLevelIndex(actualIndex, _currentLevelIndex) ? _currentLevelState : LoadLevelState(actualIndex);
        const int remotePar = difficulty.GetRemoteTunedParForForLevel(level->filename);
        moves = remotePar > 0 ? remotePar : level->startMoveCount;
        difficulty.SetCurrentLevelPar(moves);
    }
    return Clamp(moves + GetLevelEasingMoveCount(), MIN_STARTING_MOVE_COUNT, MAX_MOVE_COUNT);
}

// Before the cap, counts of 1 to 5 give 0, 5, 10, 20 and 40 extra moves. Levels past
// maxReplayEasingLevelIndex get none.
int LumGameLogic::GetLevelEasingMoveCount() const {
    if (_currentLevelIndex > maxReplayEasingLevelIndex || currentReplayEasingCount <= 0) {
        return 0;
    }
    int moves = currentReplayEasingCount == 1 ? FIRST_REPLAY_MOVE_ADDITION : SECOND_REPLAY_MOVE_ADDITION;
    // Doubling stops at the maximum, which keeps a long run of replays from overflowing; the min
    // below trims the last step.
    for (int replay = 3; replay <= currentReplayEasingCount && moves < MAX_MOVE_COUNT; ++replay) {
        moves *= REPLAY_MOVE_MULTIPLIER;
    }
    return std::min(moves, MAX_MOVE_COUNT);
}

// The game's flags are reset before OnNewGameDealt, whose callback leads on to the grants that
// test them.
void LumGameLogic::OnGameDealt() {
    wasDebugUsedToWin = false;
    _isGameInProgress = true;
    hasWinStreakBonusBeenAwarded = false;
    gameplayTimer->Stop();
    gameplayTimer = KRTCountupTimer::StartNew(KRTCountupTimer::INFINITE_COUNT_UP_TIME, 0.f);
    ResetBoardPresentation();
    _hintManager->ClearHints();
    uiManager()->SetupForNewGameDealt();
    ResetHud();
    uiManager()->HideFTUEPrompts();
    CheckForFallingCascade();
    DeselectBoosters(false);
    screenController()->OnNewGameDealt(Bind(this, &LumGameLogic::OnDealTransitionComplete));

    uiManager()->UpdateGameScreenHeader();
    LumAudioHooks::instance().ResetAllObstacleDamageSoundSequences();
    KRTAnalyticsManager::Log<LumAnalyticsEvents::LevelStart>();
    KRTCustomerServiceManager::instance()->GetUnreadMessagesCount();
}

void LumGameLogic::OnDealTransitionComplete() {
    GrantStartingSpecials(Bind(this, [this] {
        uiManager()->AttemptToShowLevelStartPopups(Bind(this, &LumGameLogic::OnPostDealSequencesComplete));
    }));
}

// Useful moves are worked out here and not at the deal, because the granted specials have changed
// the board since.
void LumGameLogic::OnPostDealSequencesComplete() {
    uiManager()->AttemptToShowFTUEPrompts();
    _hintManager->ResetUsefulMovesList();
    if (_currentLevelIndex == 0) {
        _hintManager->ForceShowFirstFTUEHint();
    } else {
        _hintManager->ScheduleAutoHints();
    }
}

// Built from the end backwards: pre-level boosters, then the streak bonus, then the report. The
// event has to wait for the first step, which fills _usedPreLevelBoosters, and it is logged even
// if nothing was granted.
void LumGameLogic::GrantStartingSpecials(Action argOnComplete) {
    const Action report = Bind(this, [this, argOnComplete] {
        KRTAnalyticsManager::Log<LumAnalyticsEvents::BoosterUsed>(
            _usedPreLevelBoosters,
            LumGrantWinStreakBonusEffect::GetWinStreakBoostersForCurrentWinStreak(_currentWinStreak));
        argOnComplete();
    });
    PerformGrantPreLevelBoosters(Bind(this, [this, report] { PerformGrantWinStreakBonuses(report); }));
}

void LumGameLogic::PerformGrantPreLevelBoosters(Action argOnComplete) {
    // They stop being pending as they are charged, so that a restart in mid-flight cannot charge them again.
    const BoosterSet boosters = std::exchange(pendingPreLevelBoosters, {});
    if (boosters.empty()) {
        argOnComplete();
        return;
    }
    LumInventoryManager& inventory = *LumInventoryManager::instance();
    const auto sequence = KRTTweenSequencer::Create();
    for (const LumBoosterType booster : boosters) {
        // Charged as soon as the fly-ins are queued, before they play. Whether the booster is
        // infinite is read before its count changes, and kept as the value in
        // _usedPreLevelBoosters.
        if (AddFlyIns(*sequence, booster)) {
            const bool isInfinite = inventory.IsBoosterInfinite(booster);
            inventory.AddCountForBoosterType(booster, -1);
            _gameplayActionHistoryInfo.UpdateForBoosterUsed(booster, !isInfinite);
            _usedPreLevelBoosters[booster] = isInfinite;
        }
    }
    PlaySequence(sequence, lumAnimationParameters->preLevelBoosterMoveDelay, std::move(argOnComplete));
}

void LumGameLogic::PerformGrantWinStreakBonuses(Action argOnComplete) {
    // With no streak the first test ends the check and the flag stays down. With one, the flag
    // goes up here, and a second call in the same deal goes straight on.
    if (_currentWinStreak <= 0 || std::exchange(hasWinStreakBonusBeenAwarded, true)) {
        argOnComplete();
        return;
    }
    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweener(LumGrantWinStreakBonusEffect::GetEffectTween(_currentWinStreak));
    PlaySequence(sequence, 0, std::move(argOnComplete));
}

}  // namespace Lumara
