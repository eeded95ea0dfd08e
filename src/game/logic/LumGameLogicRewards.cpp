/*
 * Pays out rewarded videos, counts coin refills against an hourly limit and keeps the heart
 * display in step with the inventory. DisplayRewardedVideoAd shows a video and reports the outcome
 * through its handler: PayVideoReward answers true, and the paths without a reward answer false.
 * The coin limit rests on lastCoinRefillTimes, a list with the newest time last, which
 * OnCoinRefill extends and OldestCountedCoinRefill reads for both the check and the recharge time.
 * The heart methods change the header after the inventory has its new count.
 */
#include "core/app/KRTAppManager.h"
#include "core/device/KRTUtilDevice.h"
#include "core/time/KRTDateTime.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/input/LumHintManager.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "game/services/LumAdManager.h"
#include "platform/base/Range.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumGameScreenFooterController.h"
#include "screens/hud/LumInventoryHeaderController.h"
#include "screens/popups/LumLevelFailedScreenController.h"
#include "screens/popups/LumLevelStartPopupController.h"
#include "screens/world/LumGameplayScreen.h"

namespace Lumara {
namespace {

/// Shows why a video earned nothing, and says so to the handler once the player has read it.
void ExplainNoReward(void (KRTUIManager::*argShow)(Action), const char* argPopupName,
                     const LumGameLogic::OnVideoAdFinished& argOnFinished) {
    ((*KRTUIManager::instance()).*argShow)([=] {
        // Runs when the popup is closed, which may be long after ExplainNoReward has returned; the
        // lambda therefore holds its own copy of the handler.
        argOnFinished(false);
        KRTAnalyticsManager::Log<LumAnalyticsEvents::PopupClicked>(argPopupName, "Close", LumBoosterType::NONE);
    });
    KRTAnalyticsManager::Log<LumAnalyticsEvents::PopupShown>(argPopupName, LumBoosterType::NONE);
}

// Shows a change that the inventory already holds. In-game boosters animate in the gameplay
// footer, others in the level start popup or, failing that, the level failed screen. With neither
// showing, nothing animates and the count is still right.
void AnimateBoosterCount(LumBoosterType argType, int argFrom, int argTo) {
    LumUIManager& ui = *LumUIManager::gameInstance();
    if (LumInventoryItemDefinitions::instance()->GetBoosterInfoForType(argType)->category ==
        LumBoosterCategory::IN_GAME) {
        LumScreenController::instance()->gameplayScreen()->footerController()->AnimateValueChange(argType, argFrom,
                                                                                                  argTo);
    } else if (const auto start = ui.GetShowingUI<LumLevelStartPopupController>()) {
        start->AnimatePreLevelBoosterValueChange(argType, argFrom, argTo);
    } else if (const auto failed = ui.GetShowingUI<LumLevelFailedScreenController>()) {
        failed->AnimatePreLevelBoosterValueChange(argType, argFrom, argTo);
    }
}

int MaxCoinRefillsPerHour() {
    // At least 1, because OldestCountedCoinRefill subtracts this from the size of the list to get
    // an index: a limit of 0 would point one past the end.
    return std::max(LumEconomyParameters::instance()->maxCoinRefillsPerHour, 1);
}

}  // namespace

void LumGameLogic::DisplayRewardedVideoAd(std::shared_ptr<KRTRewardedAdEventParams> argParams,
                                          OnVideoAdFinished argOnFinished) {
    if (!KRTUtil::IsInternetAvailable()) {
        ExplainNoReward(&KRTUIManager::ShowInternetConnectionRequired, "NoConnectionError", argOnFinished);
        return;
    }
    if (KRTUtil::IsDontKeepActivitiesEnabled()) {
        uiManager()->ShowDisableDontKeepActivitiesPrompt([argOnFinished] { argOnFinished(false); });
        return;
    }
    // Shared, since both the callback below and this method use it, and the callback may outlive
    // the call.
    const auto wasUnfilled = std::make_shared<bool>(false);
    const bool started = KRTAdManager::instance()->DisplayRewardedVideo(
        {}, Bind(this, [=, this] { PayVideoReward(*argParams, argOnFinished); }),
        [=] { ExplainNoReward(&KRTUIManager::ShowNoSkippingAdMessage, "RewardNotEarnedError", argOnFinished); },
        [=] {
            *wasUnfilled = true;
            ExplainNoReward(&KRTUIManager::ShowAdNotAvailableMessage, "NoAdShownError", argOnFinished);
        },
        argParams);
    // A second request within a second is refused without any callback.
    if (!started && !*wasUnfilled) {
        argOnFinished(false);
    }
}

void LumGameLogic::PayVideoReward(const KRTRewardedAdEventParams& argParams, const OnVideoAdFinished& argOnFinished) {
    namespace Parameters = KRTRewardedAdEventKeys::Parameters;
    const Json values = argParams.ToDictionary();
    // Kept only as far as a save reads it back: a detail that would take the list past that is left out.
    if (std::string details =
            (_rvRewardDetails.empty() ? "" : _rvRewardDetails + ",") + values.Get(Parameters::REWARD_DETAIL).StringOr();
        details.size() <= MOST_RV_REWARD_DETAILS_BYTES) {
        _rvRewardDetails = std::move(details);
    }
    // The amount is counted even when its detail was left out above. A reward with no amount adds
    // 0.
    Ranges::AddToCount(_sumOfGainedRVRewards,
                       Ranges::ReadInRange<int>(Parameters::GAINED_REWARD, values.Get(Parameters::GAINED_REWARD), 0, 0,
                                                Ranges::MOST_COUNT));
    rvWasRewarded = true;
    lastTimeRVRewarded = KRTDateTime::UtcNow();
    ++LumAdManager::gameInstance()->videosWatchedInCurrentGame;
    // The handler comes before the save, so that what it grants is already in place when the state
    // is written.
    argOnFinished(true);
    KRTAppManager::instance()->SaveApplicationState(true);
    _hintManager->ScheduleAutoHints();
}

void LumGameLogic::OnWatchedRewardedVideoForBooster(LumBoosterType argType, int argCount) {
    LumInventoryManager& inventory = *LumInventoryManager::instance();
    // Read before the count is added to, as the animation needs both ends: 2 held and 3 claimed
    // runs from 2 to 5.
    const int before = inventory.GetCountForBoosterType(argType);
    inventory.AddCountForBoosterType(argType, argCount);
    _gameplayActionHistoryInfo.IncrementLifetimeBoosterClaimed(argType, argCount);
    AnimateBoosterCount(argType, before, before + argCount);
    _gameplayActionHistoryInfo.UpdateForBoosterClaimed(argType, argCount);
    KRTAnalyticsManager::Log<LumAnalyticsEvents::BoosterClaimed>("RVRefill", argType, argCount, 1,
                                                                 previousBoosterClaimLevel);
    // Set only after the event is logged, which reports the level of the claim before this one.
    previousBoosterClaimLevel = _currentLevelIndex;
}

void LumGameLogic::OnCoinRefill(CoinRefillPopupEntryPoint argEntryPoint) {
    // Refills from other entry points do not count towards the hourly limit.
    if (argEntryPoint != CoinRefillPopupEntryPoint::CoinBalanceRefill) {
        return;
    }
    lastCoinRefillTimes.push_back(KRTDateTime::Now());
    // The oldest time is at the front. With a limit of 3, a fourth refill drops the first. One
    // time at most goes per refill, so a longer list loaded from a save stays longer than the
    // limit; OldestCountedCoinRefill allows for that by counting from the end.
    if (std::ssize(lastCoinRefillTimes) > MaxCoinRefillsPerHour()) {
        lastCoinRefillTimes.erase(lastCoinRefillTimes.begin());
    }
}

void LumGameLogic::MoveTimers(const KRTDateTime::Shift& argStep) {
    for (DateTime& refill : lastCoinRefillTimes) {
        argStep.Apply(refill);
    }
    argStep.Apply(lastTimeRVRewarded);
}

// The refill that has to be an hour old before another is allowed, or nothing while fewer than the
// limit are listed. With a limit of 3, two refills give index -1 and so nothing, three give index
// 0, and five give index 2. The signed size is what lets the index go below zero.
std::optional<DateTime> LumGameLogic::OldestCountedCoinRefill() const {
    const auto index = std::ssize(lastCoinRefillTimes) - MaxCoinRefillsPerHour();
    return index < 0 ? std::nullopt : std::optional(lastCoinRefillTimes[index]);
}

bool LumGameLogic::IsRefillCoinsTimedOut() const {
    // An empty optional compares less than any time, so a player below the limit is not timed out.
    // With a limit of 3 and refills at 10:00, 10:20 and 10:40, the player has to wait until 11:00.
    return OldestCountedCoinRefill() > KRTDateTime::Now().AddClamped(-TimeSpan(1, 0, 0));
}

DateTime LumGameLogic::GetRefillCoinsRechargeTime() const {
    const std::optional<DateTime> oldest = OldestCountedCoinRefill();
    // Below the limit there is nothing to wait for, and the epoch stands for a time long past.
    return oldest ? oldest->AddClamped(TimeSpan(1, 0, 0)) : DateTime::UnixEpoch();
}

// Expects the inventory to hold the new count already, with the old one passed in. A loss updates
// only the timer and the plus button here; a gain goes on to OnHeartAdded.
void LumGameLogic::OnHeartCountChanged(int argPreviousCount) {
    LumInventoryManager& inventory = *LumInventoryManager::instance();
    uiManager()->inventoryHeaderController()->SyncHeartTimerDateTime();
    uiManager()->inventoryHeaderController()->SetHeartPlusButtonVisible(!inventory.AreHeartsFull());
    if (inventory.GetCurrentHeartCount() > argPreviousCount) {
        OnHeartAdded();
    }
}

void LumGameLogic::OnHeartAdded() {
    LumInventoryHeaderController& header = *uiManager()->inventoryHeaderController();
    // With all hearts back, a refill popup still open has nothing left to offer.
    if (LumInventoryManager::instance()->AreHeartsFull()) {
        uiManager()->DismissHeartRefillPopup();
        header.SetHeartsFull();
    }
    if (header.isActiveAndEnabled()) {
        header.PlayHeartGainedPulse();
    } else {
        // A header that is not on screen gets the new number without the pulse.
        header.SyncHeartCount();
    }
}

void LumGameLogic::OnLimitedTimeInfiniteHeartsBegin(int argMinutes) {
    // The hearts are filled to their maximum first, and the header then shows the infinite state
    // over that count.
    LumInventoryManager::instance()->SetHeartCount(
        LumInventoryItemDefinitions::instance()->heartItemInfo.GetMaximumCount());
    LumInventoryHeaderController& header = *uiManager()->inventoryHeaderController();
    header.SetHeartPlusButtonVisible(false);
    header.SetHeartsInfinite(argMinutes);
    header.PlayInfiniteHeartsAwardedPulse();
}

// Changes only the header, not the inventory: the timer and count are synced again before the
// hearts are shown as full, which replaces the infinite display.
void LumGameLogic::OnLimitedTimeInfiniteHeartsEnd() {
    LumInventoryHeaderController& header = *uiManager()->inventoryHeaderController();
    header.SyncHeartTimerDateTime();
    header.SyncHeartCount();
    header.SetHeartsFull();
}

}  // namespace Lumara
