/*
 * Runs the life cycle of the level controller, from registration through the first frame and each
 * later one to teardown. Creation publishes the object library and the live game. The first update
 * then settles progress and, by _isGameInProgress, either rebuilds the board in play or opens the
 * map. After that, every frame advances the cascade processes, lets the cascade logic react, saves
 * if the board has come to rest, and updates screens and inventory last. Remote values overwrite
 * the tuning fields in place, and the per-level maps are rebuilt at each load.
 */
#include "game/logic/LumGameLogic.h"

#include "ads/KRTAdManager.h"
#include "board/LumAnimationParameters.h"
#include "board/cascade/LumCascadeProcessDriver.h"
#include "board/effects/LumGameWonCelebrationSequence.h"
#include "board/effects/LumPreLevelBoosterFlyInEffect.h"
#include "board/view/LumBoardView.h"
#include "board/view/LumBoardViewDefinitions.h"
#include "core/app/KRTAppManager.h"
#include "core/time/KRTDateTime.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/app/LumFirebaseRemoteConfig.h"
#include "game/input/LumHintManager.h"
#include "game/input/LumInputProcessor.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/inventory/LumPrizeBoxSchedule.h"
#include "game/progress/LumDynamicDifficultyManager.h"
#include "game/progress/LumLevelsManager.h"
#include "platform/base/Strings.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumInventoryHeaderController.h"
#include "screens/prompts/LumInstructionPromptDefinitions.h"
#include "screens/world/LumGameplayScreen.h"

namespace Lumara {

REGISTER_COMPONENT(LumGameLogic);

namespace {

// Splits at commas and then trims each piece, so "a, b" gives "a" and "b". The names serve as map
// keys and as parts of further remote keys, where a leftover space would make a different key.
std::vector<std::string> ReadRemoteFilenames(const std::string& argKey) {
    std::vector<std::string> names =
        Strings::Split(LumFirebaseRemoteConfig::current().GetRemoteConfigValueString(argKey, ""), ',');
    std::ranges::transform(names, names.begin(), Strings::Trim);
    return names;
}

}  // namespace

// The driver exists from construction on, because DoUpdate and cascadeProcessDriver() dereference
// it without a check.
LumGameLogic::LumGameLogic()
    : gameplayTimer(std::make_shared<KRTCountupTimer>(KRTCountupTimer::INFINITE_COUNT_UP_TIME, 0)),
      _cascadeProcessDriver(std::make_shared<LumCascadeProcessDriver>()) {}

LumGameLogic::~LumGameLogic() = default;

// Visits the base's fields and then the authored ones. Player progress does not belong here; it
// goes through SaveMyData and LoadMyData.
void LumGameLogic::Fields(FieldVisitor& argField) {
    KRTSingletonManagerBehaviour::Fields(argField);
    argField("levelIndexWithFirstBooster", levelIndexWithFirstBooster);
    argField("levelIndexToUnlockPreLevelBoosters", levelIndexToUnlockPreLevelBoosters);
    argField("maxLevelForBorderHints", maxLevelForBorderHints);
    argField("maxLevelForSwipeHints", maxLevelForSwipeHints);
    argField("lumAnimationParameters", lumAnimationParameters);
    argField("lumScoringParameters", lumScoringParameters);
    argField("lumBoardViewDefinitions", lumBoardViewDefinitions);
    argField("lumObjectDefinitionLibrary", lumObjectDefinitionLibrary);
    argField("instructionPromptDefinitions", instructionPromptDefinitions);
    argField("prizeBoxSchedule", prizeBoxSchedule);
    argField("gameWonSequencePrefab", gameWonSequencePrefab);
}

void LumGameLogic::OnCreate() {
    KRTSingletonManagerBehaviour::OnCreate();
    // Passes on the pointer as it stands now, so the authored fields must be filled before
    // OnCreate runs.
    LumObjectDefinitionLibrary::SetCachedInstance(lumObjectDefinitionLibrary);
    LumEngineHooks::SetLiveGame(this);
    KRTDateTime::onShift() += Bind(this, &LumGameLogic::MoveTimers);
}

// Undoes the hook and the subscription of OnCreate; the Bind must name the same object and method
// as there to match it. The driver is swapped for a new one, not set to null, so that it can still
// be dereferenced.
void LumGameLogic::OnDestroy() {
    KRTDateTime::onShift() -= Bind(this, &LumGameLogic::MoveTimers);
    LumEngineHooks::SetLiveGame(nullptr);
    // The processes hold callbacks that hold this component.
    _cascadeProcessDriver = std::make_shared<LumCascadeProcessDriver>();
}

Ref<LumUIManager> LumGameLogic::uiManager() {
    return LumUIManager::gameInstance();
}

Ref<LumScreenController> LumGameLogic::screenController() {
    return LumScreenController::instance();
}

// Null while there is no gameplay screen, so code that uses the result directly must run after
// that screen has come up.
Ref<LumBoardView> LumGameLogic::lumBoardView() {
    const auto screen = LumGameplayScreen::instance();
    return screen ? screen->lumBoardView() : nullptr;
}

LumLevelCollectionLibrary& LumGameLogic::levelCollectionLibrary() {
    return *LumLevelsManager::instance()->levelCollectionLibrary;
}

bool LumGameLogic::isPerformingPreLevelBoosterAnimation() {
    return !LumPreLevelBoosterFlyInEffect::activePreLevelBoosterFlyInEffects().empty();
}

int LumGameLogic::swapAnimationsInProgress() {
    return lumBoardView()->swapAnimationsInProgress();
}

void LumGameLogic::DoFirstUpdate() {
    LumInputProcessor::Init();
    // Must come before the branch below, since ResumeGame uses the hint manager unchecked.
    if (!_hintManager) {
        _hintManager = std::make_shared<LumHintManager>();
        _hintManager->DoFirstUpdate();
    }
    screenController()->DoFirstUpdate();
    // Runs before the branch, so that anything it changes in the progress or the level in play
    // decides which screen opens.
    ApplyPendingRestore();

    if (_isGameInProgress) {
        // The screen comes first: ResumeGame works on lumBoardView(), which is reached through it.
        screenController()->TransitionToGameplayScreen(false, {});
        KRTAnalyticsManager::Log<LumAnalyticsEvents::InitialScene>(true);
        ResumeGame();
    } else {
        // With both indexes at 0, the current state becomes the first level as authored, not yet
        // dealt.
        if (_currentLevelIndex == 0 && highestUnlockedLevelIndex == 0) {
            _currentLevelState = LoadLevelState(0);
        }
        screenController()->TransitionToSagaMapScreenWithoutAnimation({});
        KRTAnalyticsManager::Log<LumAnalyticsEvents::InitialScene>(false);
    }

    // Hands over the getter, not its present value, so the limiter can ask afresh whether a
    // cascade is running.
    KRTAppManager::instance()->frameRateLimiter().AddFrameRateLimiterBlocker(
        Bind(this, &LumGameLogic::currAnimatingCascade));
    KRTAdManager::instance()->RegisterOnAdParamsReadyCB(Bind(this, &LumGameLogic::OnAdParamsReady));
    if (const auto analytics = KRTAnalyticsManager::instance()) {
        analytics->RegisterCallbackOnInitialization(Bind(this, &LumGameLogic::SendUnsentLevelWonEvents));
    }
    // Set after the restore and the choice of screen but before the inventory's first update, so
    // whatever that update calls already finds it true.
    hasBeenInitialized = true;
    LumInventoryManager::instance()->DoFirstUpdate();
    uiManager()->inventoryHeaderController()->DoFirstUpdate();
}

// The order matters: UpdateCascade sees the processes as this frame left them, and the save check
// then sees whether the board came to rest in this same frame.
void LumGameLogic::DoUpdate(KRTTimeVals argTimeVals) {
    _cascadeProcessDriver->DoUpdate(argTimeVals);
    UpdateCascade();
    SaveLevelInPlayOnceSettled();
    screenController()->DoUpdate(argTimeVals);
    LumInventoryManager::instance()->DoUpdate(argTimeVals);
    uiManager()->inventoryHeaderController()->DoUpdate(argTimeVals);
}

// A desktop can end without the pause that a phone gives (a crash, a lost display, a power cut), so a level in play
// is written as soon as the board rests after a move: an abrupt end then costs at most the move in progress. A save
// held back by the least time between saves is asked for again on the frames after, until one is written.
void LumGameLogic::SaveLevelInPlayOnceSettled() {
    // The due flag is tested first, so the stability check is skipped on frames with nothing to
    // write. The flag is not cleared here, which is what lets a held-back save be asked for again.
    if (isLevelSaveDue && _isGameInProgress && !_isShuffling && !isPerformingPreLevelBoosterAnimation() &&
        IsCurrentLevelStateStable()) {
        KRTAppManager::instance()->SaveApplicationState();
    }
}

// Puts the loaded level back on screen without dealing it anew. The board is generated before
// anything that reads or moves its pieces.
void LumGameLogic::ResumeGame() {
    lumBoardView()->GenerateBoardFromCurrentState(true);
    ResetBoardPresentation();
    _hintManager->ClearHints();
    screenController()->gameplayScreen()->SetTheme(_currentLevelState->isChallengeLevel);
    ResetHud();
    uiManager()->AttemptToShowFTUEPrompts();
    UpdateUIHeader();
    // The empty action chains nothing to the end of the grant; the steps below follow by
    // themselves.
    GrantStartingSpecials({});
    CheckForFallingCascade();
    _hintManager->ResetUsefulMovesList();
    _hintManager->ScheduleAutoHints();
    // Pieces that the save left hanging fall first; the end of their cascade evaluates the board.
    if (!_currAnimatingCascade) {
        EvaluateGameState();
    }
}

// Stops the logic's processes before clearing the view, so that they cannot hand it new steps
// after its sequence and pending falls are gone.
void LumGameLogic::ResetBoardPresentation() {
    CancelCurrentCascadeProcesses();
    lumBoardView()->CancelCurrentSequence();
    lumBoardView()->ClearPendingSpawnsAndFalls();
}

void LumGameLogic::ResetHud() {
    LumUIManager& ui = *uiManager();
    ui.SetObjectiveCount();
    ui.UpdateMovesCount(false);
    ui.ResetLowMovesIndicatorAnimation();
    // The full meter stands for the highest star threshold: with thresholds of 1000, 2500 and 4000
    // it is 4000. The list must not be empty, and the maximum is set before the meter is synced to
    // the score.
    ui.SetMeterMaxScore(std::ranges::max(LumScore::GetStarThresholds()));
    ui.SyncScoreMeter();
}

void LumGameLogic::OnAdParamsReady() {
    // Passes the present value, 5 at first, as the fallback, with 0 and MAX_MOVE_COUNT as the
    // bounds.
    _rvRewardMoves =
        KRTAdManager::instance()->GetAdParamInt(RV_REWARD_AMOUNT_AD_PARAMS_KEY, _rvRewardMoves, 0, MAX_MOVE_COUNT);
}

void LumGameLogic::LoadFirebaseRemoteConfigData() {
    LumFirebaseRemoteConfig& remote = LumFirebaseRemoteConfig::current();
    remote.Tune("level_index_for_showing_interstitial_ads", levelIndexForShowingInterstitialAds, 0, MAX_LEVEL_INDEX);
    remote.Tune("level_index_for_showing_banner_ads", levelIndexForShowingBannerAds, 0, MAX_LEVEL_INDEX);
    // The lower bound of -1 admits a value below the first level index, 0, which the other three
    // settings do not allow.
    remote.Tune("max_replay_easing_level_index", maxReplayEasingLevelIndex, -1, 999999);
    remote.Tune("win_streak_unlock_level_index", _winStreakUnlockLevelIndex, 0, MAX_LEVEL_INDEX);
    LoadRemoteLevelTuning();

    lumScoringParameters->LoadFirebaseRemoteConfigData();
    // Follows the loading of the scoring parameters, so that the meter is synced with the new
    // values.
    uiManager()->SyncScoreMeter();
    prizeBoxSchedule->LoadFirebaseRemoteConfigData();
    LumInventoryManager::instance()->LoadFirebaseRemoteConfigData();
    LumDynamicDifficultyManager::instance()->LoadFirebaseRemoteConfigData();
}

// Both maps are cleared before they are filled, so a level dropped from the remote lists loses its
// earlier tuning at the next load.
void LumGameLogic::LoadRemoteLevelTuning() {
    LumFirebaseRemoteConfig& remote = LumFirebaseRemoteConfig::current();
    remoteTunedReplacementsByFilename.clear();
    for (const std::string& name : ReadRemoteFilenames("replacement_levels")) {
        // The level's own name is the fallback, so a listed level "a" with no replacement value
        // maps to "a" itself. A name that the catalogue lacks makes no entry.
        const std::string replacement =
            remote.GetRemoteConfigValueString(remote.KeyForLevel("replacement_for_level_{0}", name), name);
        if (levelCollectionLibrary().ContainsFilename(replacement)) {
            remoteTunedReplacementsByFilename[name] = replacement;
        }
    }
    remoteTunedAverageScoresByFilename.clear();
    for (const std::string& name : ReadRemoteFilenames("levels_with_remote_tuned_average_score")) {
        // A level is entered only when a score is found, so a missing entry means that no remote
        // score applies.
        if (const std::optional<int> score = remote.FindRemoteConfigValueInt(
                remote.KeyForLevel("average_score_for_level_{0}", name), LumLevelState::FEWEST_AVERAGE_SCORE,
                LumLevelState::MOST_AVERAGE_SCORE)) {
            remoteTunedAverageScoresByFilename[name] = *score;
        }
    }
}

}  // namespace Lumara
