// The popups that refill hearts, coins and boosters.

#include "ads/rewarded/KRTRewardedAdEvents.h"
#include "board/audio/LumAudioHooks.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/EnumNames.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumInventoryHeaderController.h"
#include "screens/popups/LumBoosterRefillPopupController.h"
#include "screens/popups/LumCoinRefillPopupController.h"
#include "screens/popups/LumHeartRefillPopupController.h"
#include "screens/popups/LumLazyLoadingDefinitions.h"

namespace Lumara {

namespace {

// Shared by the coin and booster popups. The reward is not granted here: the callback does that
// when its flag is true, while the type and amount go into the ad event's parameters.
void ShowVideo(const std::string& argLocation, const std::string& argRewardType, int argAmount,
               LumGameLogic::OnVideoAdFinished argOnFinished) {
    LumGameLogic::instance()->DisplayRewardedVideoAd(
        std::make_shared<KRTRewardedAdEventParams>(argLocation, argRewardType, argAmount), std::move(argOnFinished));
}

}  // namespace

void LumUIManager::ShowHeartRefillPopup() {
    using Popup = LumHeartRefillPopupController;
    const int maxHearts = LumInventoryItemDefinitions::instance()->heartItemInfo.GetMaximumCount();
    // The price of a full set as a share of buying every heart singly. With 5 hearts at 100 coins
    // each and a full set at 375, the share is 375 / 500 = 0.75 and the popup is passed a saving
    // of 25 percent. The casts to float matter, since an integer division would give 0 here, and
    // the later cast to int drops any fraction.
    const float priceShare = static_cast<float>(costOfFullHearts) / static_cast<float>(maxHearts * costOfSingleHeart);
    // Buying one heart does not close the popup, so the player can buy another. BuyFullHearts does
    // close it.
    const auto buyOne = [this] {
        if (TrySpendCoinsOnHearts(costOfSingleHeart)) {
            LumInventoryManager::instance()->AddHeartCount(1);
        }
    };
    // The popup is also stored in the member because BuyFullHearts and DismissHeartRefillPopup
    // reach it there.
    const auto popup = heartRefillPopupController =
        InstantiateMultiLayoutUI<Popup>(_prefabDefs->heartRefillPopupController);
    popup->SetUpPopup(costOfSingleHeart, costOfFullHearts, static_cast<int>((1 - priceShare) * 100),
                      GetCloseAction(popup), Bind(this, buyOne),
                      Bind(this, [this, maxHearts] { BuyFullHearts(maxHearts); }));
    ShowView(popup, Popup::POPUP_NAME_FOR_ANALYTICS);
    LumAudioHooks::instance().windowInSound.Play();
}

// Takes the coins, or opens the coin popup and takes nothing when there are too few, so callers
// must hand out hearts only on true. A balance equal to the cost is enough: 100 coins pay a cost
// of 100 and leave 0.
bool LumUIManager::TrySpendCoinsOnHearts(int argCost) {
    const auto inventory = LumInventoryManager::instance();
    if (inventory->GetCurrentCoinCount() < argCost) {
        ShowCoinRefillPopup(CoinRefillPopupEntryPoint::HeartRefill);
        return false;
    }
    inventory->AddCoins(-argCost);
    _inventoryHeaderController->SyncCoinCount();
    return true;
}

// The count is set, not added to, so a player with 2 of 5 hearts ends with 5 rather than 7.
// argMaxHearts is the limit read when the popup was opened.
void LumUIManager::BuyFullHearts(int argMaxHearts) {
    if (!TrySpendCoinsOnHearts(costOfFullHearts)) {
        return;
    }
    LumInventoryManager::instance()->SetHeartCount(argMaxHearts);
    _inventoryHeaderController->SyncHeartCount();
    _inventoryHeaderController->SetHeartsFull();
    _inventoryHeaderController->SetHeartPlusButtonVisible(false);
    GetCloseAction(heartRefillPopupController)();
}

void LumUIManager::DismissHeartRefillPopup() {
    if (heartRefillPopupController) {
        DismissView(heartRefillPopupController);
    }
}

// argOnCompletedShowing runs when a video ends, whether or not it was watched to the end.
void LumUIManager::ShowCoinRefillPopup(CoinRefillPopupEntryPoint argEntryPoint, Action argOnCompletedShowing) {
    const auto popup = coinRefillPopupController =
        InstantiateMultiLayoutUI<LumCoinRefillPopupController>(_prefabDefs->coinRefillPopupController);
    const Action close = GetCloseAction(popup);
    const int coins = LumEconomyParameters::instance()->coinsEarnedPerRefill;
    const auto onVideoEnded = [=, this](bool argFinished) {
        if (argFinished) {
            // The inventory changes before the header is synced, so the header picks up the new
            // balance.
            LumInventoryManager::instance()->AddCoins(coins);
            _inventoryHeaderController->SyncCoinCount();
            LumGameLogic::instance()->OnCoinRefill(argEntryPoint);
            close();
        }
        argOnCompletedShowing();
    };
    const auto watchVideo = [=, this] {
        ShowVideo(popup->GetAnalyticsName(), "COINS", coins, Bind(this, onVideoEnded));
    };
    // The time-out applies to the coin balance entry point alone. A player sent here from the
    // heart popup for lack of coins is not held back by it.
    const bool isTimedOut = argEntryPoint == CoinRefillPopupEntryPoint::CoinBalanceRefill &&
                            LumGameLogic::instance()->IsRefillCoinsTimedOut();
    popup->SetUpPopup(isTimedOut, argEntryPoint, Bind(this, watchVideo), close, close);
    ShowView(popup, popup->GetAnalyticsName());
    LumAudioHooks::instance().windowInSound.Play();
}

void LumUIManager::DismissCoinRefillPopup() {
    if (coinRefillPopupController) {
        DismissView(coinRefillPopupController);
    }
}

// Does nothing for a booster that is not on offer. LumBoosterButton::SetCount uses the same test
// to decide whether to show its video image.
void LumUIManager::ShowBoosterRefillPopup(LumBoosterType argBoosterType) {
    if (!LumGameLogic::instance()->IsBoosterOffered(argBoosterType)) {
        return;
    }
    using Popup = LumBoosterRefillPopupController;
    const LumBoosterItemInfo& info = *LumInventoryItemDefinitions::instance()->GetBoosterInfoForType(argBoosterType);
    const auto popup = InstantiateMultiLayoutUI<Popup>(_prefabDefs->boosterRefillPopup);
    // This popup is not kept in a member, so the popup and the video callback both dismiss it
    // through this one action.
    const Action close = GetCloseAction(popup);
    const int count = info.countAwardedForRefillRewardedVideo;
    // A video that is broken off gives no reward and leaves the popup open, so the player can
    // start another.
    const auto onVideoEnded = [=](bool argFinished) {
        if (argFinished) {
            LumGameLogic::instance()->OnWatchedRewardedVideoForBooster(argBoosterType, count);
            close();
            LumAudioHooks::instance().boosterRewardedVideoWindowClaimButton.Play();
        }
    };
    popup->SetUpPopup(argBoosterType, info, close, [=] {
        ShowVideo(Popup::POPUP_NAME_FOR_ANALYTICS, std::string(EnumName(argBoosterType)), count, onVideoEnded);
    });
    LumAudioHooks::instance().boosterRewardedVideoWindowAppear.Play();
    // Unlike the other popups here, this one is shown without an analytics name, and its event is
    // logged separately with the booster type added.
    ShowView(popup);
    KRTAnalyticsManager::Log<LumAnalyticsEvents::PopupShown>(Popup::POPUP_NAME_FOR_ANALYTICS, argBoosterType);
}

}  // namespace Lumara
