/*
 * Takes the player from a level back to the map and presents what is still to be awarded there.
 * The won and the lost return both begin in BeginReturnToSagaMap, build one transition sequence
 * and then go on through a chain of callbacks: the star meter settles, after a win the path fills,
 * a map prize box may open, and the last step lets the map take input again. The return without
 * animation skips the screen transition but ends in the same steps as a lost level. Each step
 * starts the next through its completion callback, so one that never calls back holds up the rest.
 */
#include "board/audio/LumMusicManager.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumGameScreenHeaderController.h"
#include "screens/hud/LumInventoryHeaderController.h"
#include "screens/map/LumSagaMap.h"
#include "screens/map/LumSagaMapLevelNode.h"
#include "screens/map/LumSagaMapScreenFooter.h"
#include "screens/map/LumSagaMapScreenHeader.h"
#include "screens/world/LumGameplayScreen.h"
#include "screens/world/LumSagaMapScreen.h"

namespace Lumara {

/// False when no transition is to be built.
bool LumScreenController::BeginReturnToSagaMap(int argLevelIndexToShow) {
    _sagaMapPrizeBoxRecentlyAwarded = false;
    _gameplayScreen->CancelAllBoardAnimations();
    // The map is moved before the check below, so it shows the level even if it is the current
    // screen already and no transition follows.
    _sagaMapScreen->sagaMap()->SetSagaMapToLevel(argLevelIndexToShow);
    if (isSagaMapScreenCurrent()) {
        return false;
    }
    _currentScreen = _sagaMapScreen;
    OnScreenTransitionStarted();
    if (isAnimatingScreenTransition()) {
        return false;
    }
    _sagaMapScreen->headerController()->ShowStarMeter();
    return true;
}

void LumScreenController::PerformGameLostTransition(Action argOnTransitionComplete) {
    const int levelIndex = gameLogic()->currentLevelIndex();
    if (!BeginReturnToSagaMap(levelIndex)) {
        return;
    }
    const Action arrive = Bind(this, [this, levelIndex, argOnTransitionComplete] {
        argOnTransitionComplete();
        _sagaMapScreen->footerController()->TryShowCurrentLevelButton();
        // The next level counts only if it is open. Losing level 7 with 12 as the highest unlocked
        // checks level 8 for a box; with 7 as the highest it checks level 7.
        OnTransitionToSagaMapComplete(std::min(levelIndex + 1, gameLogic()->highestUnlockedLevelIndex));
    });
    // The flag goes up before the star meter settles, so isAwardingSagaMapRewards covers the
    // meter's box as well as the map's. It comes down in OnTransitionToSagaMapComplete, once the
    // map's box has been dealt with.
    SetupSharedTransitionToSagaMapScreenSequence(0, Bind(this, [this, arrive] {
                                                     awardingSagaMapRewards = true;
                                                     SettleStarMeter(arrive);
                                                 }));
    AddHudSwapToSagaMap(timing().toSagaMapCrossFadeDuration);
    if (hasUnseenStars()) {
        transitionSequence->AddTweener(GetGameWonAwardStarsSequence(levelIndex, timing().toSagaMapCrossFadeDuration));
    }
    StartTransitionSequence();
}

void LumScreenController::PerformGameWonTransition() {
    const int nextLevelIndex = gameLogic()->currentLevelIndex() + 1;
    if (!BeginReturnToSagaMap(nextLevelIndex)) {
        return;
    }
    SetupSharedTransitionToSagaMapScreenSequence(
        0, Bind(this, [this, nextLevelIndex] { PresentWonLevelRewards(nextLevelIndex); }));
    AddHudSwapToSagaMap(timing().headerSlideOutDuration);
    AddWonLevelRewards(nextLevelIndex - 1);
    // The path is only prepared here, before the sequence starts. It fills later, from
    // PresentWonLevelRewards, after the star meter has settled.
    if (IsNewlyUnlocked(nextLevelIndex)) {
        PrepareScreenForPathFillSequenceTween(nextLevelIndex);
    }
    StartTransitionSequence();
}

void LumScreenController::AddWonLevelRewards(int argCompletedLevelIndex) {
    const Ref<LumSagaMap> map = _sagaMapScreen->sagaMap();
    // Without a node for the level on the map the stars are not flown.
    if (map->GetNodeForLevelIndex(argCompletedLevelIndex) && hasUnseenStars()) {
        transitionSequence->AddTweener(
            GetGameWonAwardStarsSequence(argCompletedLevelIndex, timing().toSagaMapCrossFadeDuration));
    }
    // The header starts at the count without the coins of the winning cascade, so that these can
    // still be seen to arrive. With 540 owned, 40 of them from the cascade, it starts at 500.
    uiManager()->inventoryHeaderController()->SetCoinCount(LumInventoryManager::instance()->GetCurrentCoinCount() -
                                                           gameLogic()->GetNumCoinsEarnedDuringGameWonCascade());

    // Cleanup also runs for a cancelled sequence, so the node and the score meter end with the
    // right stars either way. After a cancel the star meter has to be synced as well, because the
    // flight that would have filled it was cut short.
    transitionSequence->onSequenceCleanup += Bind(this, [this, map, argCompletedLevelIndex](bool argIsCancelled, bool) {
        const int bestStars = gameLogic()->GetBestStarCountForLevelIndex(argCompletedLevelIndex);
        if (const auto node = map->GetNodeForLevelIndex(argCompletedLevelIndex)) {
            node->SetNumStarsVisible(bestStars);
        }
        _gameplayScreen->headerController()->ResetScoreMeterStarContainers();
        _gameplayScreen->headerController()->SetScoreMeterNumStars(bestStars);
        if (argIsCancelled) {
            _sagaMapScreen->headerController()->SyncStarMeter();
        }
    });
}

void LumScreenController::PresentWonLevelRewards(int argNextLevelIndex) {
    if (const auto music = LumMusicManager::gameInstance()) {
        music->PlaySagaMapBackgroundMusic();
    }
    OnScreenTransitionStateChanged(true);
    SetSagaMapInputBlocked(true);

    // Each step hands over to the one above it.
    const Action finish = Bind(this, [this] {
        OnScreenTransitionStateChanged(false);
        SetSagaMapInputBlocked(false);
        OnGameWonTransitionCompleted();
    });
    const Action openMapBox = Bind(this, [this, argNextLevelIndex, finish] {
        AttemptToAwardPrizeBoxForSagaMapProgress(argNextLevelIndex, finish);
    });
    const Action fillPath = Bind(this, [this, argNextLevelIndex, openMapBox] {
        PerformSagaMapProgressAnimation(argNextLevelIndex, openMapBox);
    });
    // Starts the chain: star meter, path, map box, finish. The actions are built from last to
    // first because each captures its successor by value, so the successor must exist already.
    SettleStarMeter(fillPath);
}

void LumScreenController::OnGameWonTransitionCompleted() {
    HideGameplayCoinPanel();
    StartBlockFrameRateLimiterBlocker(FRAME_RATE_LIMITER_BLOCK_TIME);
    uiManager()->ShowLevelSelectPopup(gameLogic()->highestUnlockedLevelIndex, false,
                                      [] { uiManager()->AttemptToShowPostGameWonTransitionPopups(); });
}

void LumScreenController::TransitionToSagaMapScreenWithoutAnimation(Action argOnTransitionComplete) {
    if (isSagaMapScreenCurrent()) {
        return;
    }
    ShowSagaMapScreenImmediately();
    OnScreenTransitionStarted();
    SetSagaMapInputBlocked(true);

    // The caller hears back once the award of the map's box has been started, which may be before
    // that box is claimed. A lost level's return calls its callback before that step.
    const Action arrive = Bind(this, [this, argOnTransitionComplete] {
        OnTransitionToSagaMapComplete(gameLogic()->highestUnlockedLevelIndex);
        argOnTransitionComplete();
    });
    // With no stars to fly there is no sequence to wait for, so the caller's callback runs before
    // this method returns.
    if (!hasUnseenStars()) {
        arrive();
        return;
    }
    transitionSequence = KRTTweenSequencer::Create();
    transitionSequence->AddTweener(
        GetGameWonAwardStarsSequence(gameLogic()->currentLevelIndex(), timing().toSagaMapCrossFadeDuration));
    // The handler is added before the start, so that the end of the sequence cannot be missed.
    transitionSequence->onSequenceCompleted += Bind(this, [this, arrive](bool, bool) { SettleStarMeter(arrive); });
    transitionSequence->StartSequence();
}

void LumScreenController::OnTransitionToSagaMapComplete(int argLevelIndex) {
    // The lost return has set this already; for the return without animation this is where it is
    // first set.
    awardingSagaMapRewards = true;
    const auto handOver = [this] {
        awardingSagaMapRewards = false;
        uiManager()->TryToShowBannerAd();
        uiManager()->ShowCrossPromoTrayIfAble();
        if (const auto music = LumMusicManager::gameInstance()) {
            music->PlaySagaMapBackgroundMusic();
        }
        HideGameplayCoinPanel();
        SetSagaMapInputBlocked(false);
        if (LumGameLogic::ShouldShowNewFeaturePopup()) {
            uiManager()->ShowNewFeaturePopup();
            // Cleared as soon as the popup has been asked for, so that the next return to the map
            // does not show it again.
            gameLogic()->SetShouldShowNewFeaturePrompt(false);
        }
    };
    // The banner, the music and the release of the input are all in the callback, so they wait
    // until the box has been handed out or found not to be due.
    AttemptToAwardPrizeBoxForSagaMapProgress(argLevelIndex, Bind(this, handOver));
}

}  // namespace Lumara
