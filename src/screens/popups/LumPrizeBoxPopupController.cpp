/*
 * Claims a prize box for the player, once plainly or doubled after a video. Init copies the box
 * and wires the buttons of the layouts; claim, exit and back all end in HandleClaimButtonPressed,
 * while the video button goes through HandleRewardButtonPressed to HandleVideoFinished. The two
 * paths share isAnimatingClaimRewards, so a press is dropped while another is being handled.
 * Either path plays an animation on the displayed layout, and the inventory changes only in that
 * animation's completion, which calls Award and then FinishClaim.
 */
#include "screens/popups/LumPrizeBoxPopupController.h"

#include "ads/rewarded/KRTRewardedAdEvents.h"
#include "board/audio/LumAudioHooks.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Strings.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumInventoryHeaderController.h"
#include "ui/media/KRTVibrationManager.h"
#include "ui/views/KRTWindowScaler.h"

namespace Lumara {

using namespace LumPopupUtil;

REGISTER_COMPONENT(LumPrizeBoxPopupController);

namespace {

/// The items that are given in minutes, or all the others.
LumPrizeBoxData SelectItems(const LumPrizeBoxData& argBox, bool argTimed) {
    // Award calls this once with each flag, which splits a box without overlap: from 3 pieces of
    // one item and 30 minutes of another, false gives the pieces and true the minutes.
    LumPrizeBoxData selection;
    for (const LumPrizeBoxItemData& item : argBox.GetItemDataList()) {
        if (item.countIsTimeMinutes == argTimed) {
            selection.AddPrizeBoxItem(item.itemID, item.count, argTimed);
        }
    }
    return selection;
}

// The parameter is a copy, so prizeBoxData keeps its single amounts. HandleVideoFinished depends
// on that, as it awards the single box twice.
LumPrizeBoxData Doubled(LumPrizeBoxData argBox) {
    argBox.DoubleAllBoosters();
    return argBox;
}

std::shared_ptr<KRTRewardedAdEventParams> DescribeVideo(const std::string& argEntryPoint,
                                                        const LumPrizeBoxData& argReward) {
    std::vector<std::string> details;
    for (const LumPrizeBoxItemData& item : argReward.GetItemDataList()) {
        // Two pieces of item 7 and 30 minutes of item 9 become "7_2,9_30" once joined; minutes and
        // pieces are written alike.
        details.push_back(Format("{0}_{1}", item.itemID, item.count));
    }
    namespace Keys = KRTRewardedAdEventKeys::Parameters;
    auto params = std::make_shared<KRTRewardedAdEventParams>();
    params->Add(Keys::ENTRY_POINT, argEntryPoint);
    params->Add(Keys::REWARD_DETAIL, Strings::Join(details, ","));
    params->Add(Keys::GAINED_REWARD, argReward.GetTotalItemCount());
    return params;
}

}  // namespace

using Elements = LumPrizeBoxPopupElements;

std::string LumPrizeBoxPopupController::GetEntryPointNameForAnalytics(LumPrizeBoxPopupType argType) {
    switch (argType) {
        case LumPrizeBoxPopupType::StarMeter:
            return "StarMeter";
        case LumPrizeBoxPopupType::SagaMapLevel:
            return "Saga";
        default:
            return "InvalidPrizeBox";
    }
}

std::string LumPrizeBoxPopupController::GetPopupNameForAnalytics(LumPrizeBoxPopupType argType) {
    // The star meter's box gives "StarMeterPrizeBox", for instance.
    return GetEntryPointNameForAnalytics(argType) + POPUP_NAME_FOR_ANALYTICS;
}

void LumPrizeBoxPopupController::Init(const LumPrizeBoxData& argPrizeBoxData) {
    prizeBoxData = argPrizeBoxData;
    ForEachLayout([&](Elements& argLayout) {
        argLayout.Init(prizeBoxData);
        // These setters add listeners and replace none, so Init belongs once in a popup's life.
        argLayout.SetOnClaimButtonPressedCallback(Bind(this, [this] { HandleClaimButtonPressed("Claim"); }));
        argLayout.SetOnRewardButtonPressedCallback(Bind(this, &LumPrizeBoxPopupController::HandleRewardButtonPressed));
        argLayout.SetOnExitButtonPressedCallback(Bind(this, &LumPrizeBoxPopupController::HandleExitButtonPressed));
    });
}

void LumPrizeBoxPopupController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    LumPopup::HandleLayoutChanged(argCurrentLayout);
    // Cancelling still runs the completion, so a claim that is in flight when the layout changes
    // is awarded and dismisses the popup. A layout with no claim sequence ignores the call.
    ForEachLayout(&Elements::CancelClaimRewardsSequence);
}

void LumPrizeBoxPopupController::KeepBelow(std::vector<Ref<RectTransform>> argCovers) {
    covers = std::move(argCovers);
    // Placed here as well, so that the windows need not wait for the next late frame.
    PlaceWindowsBelowCovers();
}

void LumPrizeBoxPopupController::OnLateFrame() {
    // Covers may move in any frame, so the fit is repeated; without covers the windows are left
    // where they are.
    if (!covers.empty()) {
        PlaceWindowsBelowCovers();
    }
}

void LumPrizeBoxPopupController::PlaceWindowsBelowCovers() {
    ForEachLayout([&](const Elements& argLayout) { LumPopupUtil::KeepWindowBelow(argLayout, covers); });
}

void LumPrizeBoxPopupController::ViewWillBeShown() {
    LumAudioHooks::instance().prizeBoxWindowAppears.Play();
    KRTVibrationManager::instance()->Vibrate();
}

void LumPrizeBoxPopupController::ViewWillBeDismissed() {
    LumAudioHooks::instance().windowOutSound.Play();
    // HideBoosterFooter's tween starts from fully shown, so the footers are put there first; then
    // only the displayed one slides out.
    ForEachLayout(&Elements::SetBoosterFooterVisible, true);
    currentlyDisplayedElement()->HideBoosterFooter();
}

void LumPrizeBoxPopupController::ViewWasDismissed() {
    // The member is emptied before the call, so a callback runs at most once, and it runs ahead of
    // the base class's own handling.
    std::exchange(onDismissedCallback, {})();
    LumPopup::ViewWasDismissed();
}

bool LumPrizeBoxPopupController::HandleBackButtonPressed() {
    HandleExitButtonPressed();
    // True even when a claim is already under way and the press did nothing.
    return true;
}

template <typename Source>
void LumPrizeBoxPopupController::Award(const Source& argClaimSource, bool argWatchedVideo) {
    LumGameLogic& logic = *LumGameLogic::instance();
    // Read before FinishClaim moves previousBoosterClaimLevel on. With the last claim at index 10
    // and the player now at 14, a plain claim logs 10 and a video claim 14.
    const int claimLevel = argWatchedVideo ? logic.currentLevelIndex() : logic.previousBoosterClaimLevel;
    // Each call adds the whole single box, so two calls make the doubled prize.
    LumInventoryManager::instance()->AddItemsFromPrizeBox(prizeBoxData);
    // Pieces and minutes are logged as separate events, and a kind that the box lacks logs
    // nothing. Only pieces enter the lifetime count.
    if (const LumPrizeBoxData singleUse = SelectItems(prizeBoxData, false); singleUse.GetTotalItemCount() > 0) {
        logic.gameplayActionHistoryInfo().IncrementLifetimeBoosterClaimed(singleUse);
        KRTAnalyticsManager::Log<LumAnalyticsEvents::BoosterClaimed>(argClaimSource, singleUse, argWatchedVideo,
                                                                     claimLevel);
    }
    if (const LumPrizeBoxData unlimited = SelectItems(prizeBoxData, true); unlimited.GetTotalItemCount() > 0) {
        KRTAnalyticsManager::Log<LumAnalyticsEvents::UnlimitedBoosterClaimed>(argClaimSource, unlimited, claimLevel);
    }
}

void LumPrizeBoxPopupController::HandleClaimButtonPressed(const std::string& argButtonName) {
    // Sets the flag and tests its old value in one step: the first press passes, later ones
    // return. This path never clears it, because FinishClaim dismisses the popup.
    if (std::exchange(isAnimatingClaimRewards, true)) {
        return;
    }
    LumAudioHooks::instance().prizeBoxClaimButton.Play();
    LogPopupClicked(GetPopupNameForAnalytics(prizeBoxPopupType), argButtonName);
    const Action award = Bind(this, [this] {
        Award(prizeBoxPopupType, false);
        FinishClaim();
    });
    // The footer has yet to slide in, hence true; the amounts are single, hence false.
    currentlyDisplayedElement()->PerformClaimRewardsAnimation(prizeBoxData, true, false, award);
}

void LumPrizeBoxPopupController::HandleRewardButtonPressed() {
    if (std::exchange(isAnimatingClaimRewards, true)) {
        return;
    }
    LumAudioHooks::instance().prizeBoxVideoRewardButton.Play();
    LogPopupClicked(GetPopupNameForAnalytics(prizeBoxPopupType), "WatchAd");
    // The event describes the doubled box, since that is what the player gains by watching.
    LumGameLogic::instance()->DisplayRewardedVideoAd(
        DescribeVideo(GetEntryPointNameForAnalytics(prizeBoxPopupType), Doubled(prizeBoxData)),
        Bind(this, &LumPrizeBoxPopupController::HandleVideoFinished));
}

void LumPrizeBoxPopupController::HandleVideoFinished(bool argWasWatched) {
    if (!argWasWatched) {
        // Without this the popup would stay locked after an abandoned video; now the player can
        // claim or try again.
        isAnimatingClaimRewards = false;
        return;
    }
    ForEachLayout(&Elements::SetActionButtonsActive, false);
    // Two awards of the single box add up to the doubled amounts on show: 3 pieces are given as 3
    // under the popup's type and 3 more under "RVDouble".
    const Action awardTwice = Bind(this, [this] {
        Award(prizeBoxPopupType, true);
        Award(std::string("RVDouble"), true);
        FinishClaim();
    });
    currentlyDisplayedElement()->PerformDoubleRewardsAnimation(Doubled(prizeBoxData), awardTwice);
    LumGameLogic::instance()->ResetRVAnalyticVariables();
}

void LumPrizeBoxPopupController::FinishClaim() {
    // The star meter's box comes first when one win earns both, and must not mark the map's as awarded.
    if (prizeBoxPopupType == LumPrizeBoxPopupType::SagaMapLevel) {
        LumGameLogic::screenController()->SyncHighestPrizeBoxAwardedLevelIndex();
    }
    LumGameLogic& logic = *LumGameLogic::instance();
    logic.OnPrizeBoxClaimed(prizeBoxPopupType);
    // Has to follow Award, which still needs the level of the claim before this one.
    logic.previousBoosterClaimLevel = logic.currentLevelIndex();
    LumUIManager::gameInstance()->inventoryHeaderController()->SyncHeartTimerDateTime();
    DismissSelf();
}

}  // namespace Lumara
