// The popups before and after a level, and the prize boxes.

#include "board/audio/LumAudioHooks.h"
#include "core/app/KRTAppManager.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/map/LumSagaMapScreenHeader.h"
#include "screens/popups/LumContinueScreenController.h"
#include "screens/popups/LumContinueWinStreakController.h"
#include "screens/popups/LumLazyLoadingDefinitions.h"
#include "screens/popups/LumLevelFailedScreenController.h"
#include "screens/popups/LumLevelQuitVerificationPopupController.h"
#include "screens/popups/LumLevelStartPopupController.h"
#include "screens/popups/LumPrizeBoxPopupController.h"
#include "screens/popups/LumResultsScreenController.h"
#include "screens/popups/LumWinStreakFTUEController.h"
#include "screens/world/LumSagaMapScreen.h"
#include "ui/text/LocString.h"

namespace Lumara {

using LocStringExtentions::Get;

namespace {

// Builds the popups that stand around a level and ties their buttons to the game logic and the
// map. Popups with a separate challenge look are created through CreateThemedPopup, and both
// continue offers get their buttons from SetUpContinueOffer. Declining the first offer leads to
// the win-streak offer while a streak is running, and otherwise to a lost game. The two sources of
// prize boxes, map levels and the star meter, meet in ShowPrizeBox. The latest level start,
// continue and failed popups stay in members, where later calls can reach them.
LumGameLogic& game() {
    return *LumGameLogic::instance();
}

// The level index picks between the two prefabs, and the popup learns which look it has before the
// caller sets anything else. Left out, the index is that of the level in play, so a caller showing
// some other level has to pass its own, or the theme would follow the wrong one.
template <typename Popup>
Ref<Popup> CreateThemedPopup(const KRTStringBackedAsset& argPath, const KRTStringBackedAsset& argChallengePath,
                             int argLevelIndex = game().currentLevelIndex()) {
    const bool isChallenge = LumGameLogic::IsChallengeLevel(argLevelIndex);
    const auto popup =
        KRTUIManager::instance()->InstantiateMultiLayoutUI<Popup>(isChallenge ? argChallengePath : argPath);
    popup->SetIsChallengeLevel(isChallenge);
    return popup;
}

// What happens on declining is the caller's to decide, since that is where the two continue popups
// differ; the rest of the offer is the same for both.
void SetUpContinueOffer(const Ref<LumContinueOffer>& argOffer, const char* argPopupName, Action argOnDeclined) {
    argOffer->SetShowRVButton(game().ShouldShowRVButtonOnContinueScreens());
    argOffer->SetShowCoinsButton(false);
    argOffer->SetShowDeclineButton(true);
    // Goes to the game logic together with the offer, and makes the popup answer taps again when
    // no reward comes. The offer is checked first because it may be gone by the time this runs.
    const auto onNoReward = [argOffer] {
        if (argOffer) {
            argOffer->SetCanvasGroupInteractable(true);
        }
    };
    argOffer->SetupButtonActions(
        std::move(argOnDeclined), [] { game().SpendCoinsForMoreMoves(); },
        [=] { game().OnMoreMovesButtonPressed(argOffer, argPopupName, onNoReward); });
}

// The type also selects the name that analytics receives, so level boxes and star meter boxes are
// told apart there. Callback and header are set before the popup is pushed.
void ShowPrizeBox(const Ref<LumPrizeBoxPopupController>& argPopup, LumPrizeBoxPopupType argType, LocKey argHeader,
                  Action argOnDismissed) {
    argPopup->SetPrizeBoxPopupType(argType);
    argPopup->SetOnDismissedCallback(std::move(argOnDismissed));
    argPopup->SetHeaderText(Get(argHeader));
    LumUIManager::gameInstance()->ShowView(argPopup, LumPrizeBoxPopupController::GetPopupNameForAnalytics(argType));
}

}  // namespace

// The second argument decides the overload: a name lands here, while a tweener reaches the
// inherited one, which does the showing. The event is logged once the view has been handed over,
// without waiting for the tween to complete.
void LumUIManager::ShowView(View argView, const std::string& argPopupName, KRTTweenerPtr argTweener,
                            Action argOnViewTweenComplete, bool argAddTweenIfMissing, bool argPlayDefaultSound) {
    ShowView(argView, std::move(argTweener), std::move(argOnViewTweenComplete), argAddTweenIfMissing,
             argPlayDefaultSound);
    KRTAnalyticsManager::Log<LumAnalyticsEvents::PopupShown>(argPopupName);
}

void LumUIManager::ShowLevelSelectPopup(int argLevelIndex, bool argIsInGameReplay, Action argOnViewShown) {
    using Popup = LumLevelStartPopupController;
    if (IsShowingUI<Popup>()) {
        return;
    }
    const auto popup = levelStartPopupController = CreateThemedPopup<Popup>(
        _prefabDefs->levelStartMenuController, _prefabDefs->levelStartMenuChallengeController, argLevelIndex);
    LumAudioHooks::instance().PlayShowStartMenuSound(LumGameLogic::IsChallengeLevel(argLevelIndex));
    popup->SetIsInGameReplay(argIsInGameReplay);
    popup->InitializeForLevelIndex(argLevelIndex);

    // A replay from within the game skips the introduction, even on a level that would otherwise
    // call for it.
    const bool introducesBoosters = !argIsInGameReplay && game().ShouldShowPreLevelBoosterFTUE(argLevelIndex);
    popup->SetFTUEPreLevelBoosterText(introducesBoosters);
    if (introducesBoosters) {
        GrantIntroductoryPreLevelBoosters();
    }
    // The last argument turns off the default sound, because the start menu sound, chosen by the
    // kind of level, has already been played above.
    ShowView(popup, Popup::POPUP_NAME_FOR_ANALYTICS, nullptr, std::move(argOnViewShown), true, false);
}

// A player already past the unlocking level gets the amount for existing users, and the migration
// flag is cleared with it. With the unlock at index 7, a highest unlocked index of 10 takes that
// branch, since 7 < 10; a highest index of exactly 7 takes the new-user branch. Both end with the
// boosters unlocked.
void LumUIManager::GrantIntroductoryPreLevelBoosters() {
    if (game().levelIndexToUnlockPreLevelBoosters < game().highestUnlockedLevelIndex) {
        game().AddFTUEPreLevelBoosters(LumGameLogic::NUM_PRE_LEVEL_BOOSTERS_FOR_EXISTING_USERS);
        game().isMigratingUserNeedingPreLevelBoosterFTUE = false;
    } else {
        game().AddFTUEPreLevelBoosters(LumGameLogic::NUM_PRE_LEVEL_BOOSTERS_FOR_NEW_USERS);
    }
    game().hasPreLevelBoostersUnlocked = true;
}

// The callback runs before this returns, so the caller must be ready for it during the call. False
// tells that no popup was opened.
bool LumUIManager::AttemptToShowLevelStartPopups(const Action& argOnComplete) {
    argOnComplete();
    return false;
}

void LumUIManager::ShowWinStreakFTUEPopup() {
    using Popup = LumWinStreakFTUEController;
    if (!IsShowingUI<Popup>()) {
        ShowView(InstantiateMultiLayoutUI<Popup>(_prefabDefs->winStreakFTUEController),
                 Popup::POPUP_NAME_FOR_ANALYTICS);
    }
}

void LumUIManager::ShowLumResultsScreen() {
    using Popup = LumResultsScreenController;
    ShowView(CreateThemedPopup<Popup>(_prefabDefs->levelResultsScreenControllerPath,
                                      _prefabDefs->levelResultsScreenChallengeControllerPath),
             Popup::POPUP_NAME_FOR_ANALYTICS);
}

void LumUIManager::ShowLumLevelFailedScreen() {
    using Popup = LumLevelFailedScreenController;
    const auto popup = levelFailedScreenController = CreateThemedPopup<Popup>(
        _prefabDefs->levelFailedScreenControllerPath, _prefabDefs->levelFailedScreenChallengeControllerPath);
    ShowView(popup, Popup::POPUP_NAME_FOR_ANALYTICS);

    // Leaving for the map starts the transition first and dismisses the popup after it.
    popup->SetOnHomeButtonClicked(Bind(this, [this, popup] {
        lumScreenController()->PerformGameLostTransition();
        DismissView(popup);
        LumAudioHooks::instance().defaultButtonTapSound.Play();
    }));
    popup->SetOnReplayButtonClicked(Bind(this, [this, popup] {
        DismissView(popup);
        // The selection is read from the popup that was just dismissed, which the handler still
        // holds, and is handed over before ReplayGame so that it is pending when the new attempt
        // starts.
        game().SetPendingPreLevelBoosters(popup->GetSelectedPreLevelBoosters());
        game().ReplayGame();
        LumAudioHooks::instance().defaultButtonTapSound.Play();
    }));
    LumAudioHooks::instance().PlayLevelOverLose(game().IsCurrentLevelChallengeLevel());
}

void LumUIManager::ShowContinueLevelScreen() {
    using Popup = LumContinueScreenController;
    if (IsShowingUI<Popup>()) {
        return;
    }
    const auto popup = continueLevelScreenController = CreateThemedPopup<Popup>(
        _prefabDefs->continueScreenControllerPath, _prefabDefs->continueScreenChallengeControllerPath);
    SetUpContinueOffer(popup, Popup::POPUP_NAME_FOR_ANALYTICS, Bind(this, &LumUIManager::ContinueLevelScreenClosed));
    ShowView(popup, Popup::POPUP_NAME_FOR_ANALYTICS);
    KRTAnalyticsManager::Log<LumAnalyticsEvents::LevelMoreMovesPopupShown>(Popup::POPUP_NAME_FOR_ANALYTICS);
}

// The action behind the decline button of the first offer. With a streak of 3 the game is not lost
// yet: the win-streak offer opens and the first popup is left in place. With a streak of 0 the
// popup is dismissed and the game is lost at once.
void LumUIManager::ContinueLevelScreenClosed() {
    if (game().currentWinStreak() > 0) {
        ShowContinueWinStreakScreen();
        return;
    }
    if (continueLevelScreenController) {
        continueLevelScreenController->Dismiss();
    }
    game().LoseGame();
}

void LumUIManager::ShowContinueWinStreakScreen() {
    using Popup = LumContinueWinStreakController;
    if (IsShowingUI<Popup>()) {
        return;
    }
    const auto popup = CreateThemedPopup<Popup>(_prefabDefs->continueWinStreakControllerPath,
                                                _prefabDefs->continueWinStreakChallengeControllerPath);
    // Declining here is final, as no further offer follows.
    SetUpContinueOffer(popup, Popup::POPUP_NAME_FOR_ANALYTICS, [] { game().LoseGame(); });
    // Passing false for the missing tween means that none is added for this popup, which follows
    // directly on the continue screen.
    ShowView(popup, Popup::POPUP_NAME_FOR_ANALYTICS, nullptr, {}, false);
}

void LumUIManager::ShowLevelQuitVerificationScreen(bool argIsReplay, Action argOnQuitButtonPressed) {
    using Popup = LumLevelQuitVerificationPopupController;
    if (IsShowingUI<Popup>()) {
        return;
    }
    const auto popup = InstantiateMultiLayoutUI<Popup>(_prefabDefs->levelQuitVerificationScreenControllerPath);
    // One close action serves both buttons, so that quitting and staying end with the same sound
    // and dismissal.
    const Action close = GetCloseAction(popup);
    popup->SetUpPopup(
        Get(argIsReplay ? LocKey::QUIT_LEVEL_POPUP_REPLAY_HEADER_TEXT : LocKey::QUIT_LEVEL_POPUP_SAGA_HEADER_TEXT),
        Get(LocKey::QUIT_LEVEL_POPUP_BODY_TEXT), Get(argIsReplay ? LocKey::WBN_REPLAY : LocKey::WBN_QUIT),
        game().currentWinStreak() > 0, close, [=] {
            // The caller's action comes first, while the popup is still up; closing follows.
            argOnQuitButtonPressed();
            close();
        });
    ShowView(popup, Popup::POPUP_NAME_FOR_ANALYTICS);
    LumAudioHooks::instance().windowInSound.Play();
}

Action LumUIManager::GetCloseAction(const View& argPopup) {
    return Bind(this, [this, argPopup] {
        LumAudioHooks::instance().windowOutSound.Play();
        DismissView(argPopup);
    });
}

bool LumUIManager::AttemptToShowPostGameWonTransitionPopups() {
    if (!LumGameLogic::ShouldShowNewFeaturePopup()) {
        return false;
    }
    ShowNewFeaturePopup();
    // Cleared as soon as the popup is shown, not when the player closes it.
    game().SetShouldShowNewFeaturePrompt(false);
    return true;
}

// Returns the popup filled in but not yet shown; ShowPrizeBox, or another caller, has to push it.
Ref<LumPrizeBoxPopupController> LumUIManager::GetPrizeBoxPopupForData(const LumPrizeBoxData& argPrizeBoxData) {
    const auto popup = InstantiateMultiLayoutUI<LumPrizeBoxPopupController>(_prefabDefs->prizeBoxPopup);
    popup->Init(argPrizeBoxData);
    return popup;
}

void LumUIManager::ShowPrizeBoxPopupForLevel(int argLevelIndex, Action argOnDismissed) {
    const LocKey title = game().IsPrizeBoxVisibleAtLevelIndex(argLevelIndex) ? LocKey::SAGA_PRIZE_BOX_HEADER_TEXT
                                                                             : LocKey::FTUE_PRIZE_BOX_HEADER_TEXT;
    // The level must have a prize box, because the optional data is unwrapped without a check.
    ShowPrizeBox(GetPrizeBoxPopupForData(game().GetPrizeBoxDataAtLevelIndex(argLevelIndex).value()),
                 LumPrizeBoxPopupType::SagaMapLevel, title, [argOnDismissed] {
                     // Saving comes after the caller's callback, so that whatever the callback
                     // changes is part of the saved state.
                     argOnDismissed();
                     KRTAppManager::instance()->SaveApplicationState(true);
                 });
}

void LumUIManager::ShowPrizeBoxPopupForStarMeter(Action argOnDismissed) {
    const auto mapHeader = lumScreenController()->sagaMapScreen()->headerController();
    const auto popup = GetPrizeBoxPopupForData(game().GetStarMeterPrizeBoxData());
    // The meter goes back to its place in the map header before the caller's callback runs, so
    // that callback finds the header whole again. The header is captured up front, which makes
    // sure that the one that lent the meter gets it back.
    ShowPrizeBox(popup, LumPrizeBoxPopupType::StarMeter, LocKey::STAR_METER_PRIZE_BOX_HEADER_TEXT, [=] {
        mapHeader->ReturnStarMeterToOriginalParent();
        argOnDismissed();
    });
    // The meter shows over the popup, which makes room for it.
    mapHeader->SetStarMeterAsLastChild(uiRoot);
    // Done after the meter has moved to the UI root, since the popup arranges itself around the
    // meter.
    popup->KeepBelow(mapHeader->starMeters());
}

}  // namespace Lumara
