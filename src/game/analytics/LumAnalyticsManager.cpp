/*
 * Subscribes to the ad, prompt and cross-promotion managers and logs an event for what they raise,
 * and builds the booster names that columns and events use. RegisterGameSystemAnalytics makes the
 * subscriptions in one go. The handlers are added and not removed here, so a second run would log
 * things twice. The managers must exist by then, because their events are reached at once.
 */
#include "game/analytics/LumAnalyticsManager.h"

#include "ads/crosspromo/WBNCrossPromoManager.h"
#include "ads/prompts/WBNUserTrackingPopup.h"
#include "core/screen/KRTAppScreenManager.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/analytics/LumBoosterColumns.h"
#include "game/app/LumAppManager.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "metaui/prompts/WBNUpdateAppPrompt.h"
#include "platform/device/Device.h"
#include "screens/popups/LumResultsScreenController.h"
#include "services/support/KRTCustomerServiceManager.h"
#include "ui/views/KRTUIManager.h"

namespace Lumara {

REGISTER_COMPONENT(LumAnalyticsManager);

using namespace LumAnalyticsEvents;

namespace {

// Level numbers counted from 1. They must stay in ascending order, because they are searched with
// a binary search.
constexpr int MILESTONE_LEVELS[] = {1, 10, 20, 50, 100, 250, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000};

}  // namespace

// Takes an index counted from 0: index 9 is level 10 and is logged, index 10 is level 11 and is
// not.
void LumAnalyticsManager::LogMilestoneEventIfEligible(int argLevelIndex) {
    if (std::ranges::binary_search(MILESTONE_LEVELS, argLevelIndex + 1)) {
        Log<MilestoneLevelComplete>(argLevelIndex + 1);
    }
}

// A type without a row in the table, such as NONE, gives the bare prefix, which is empty by
// default.
std::string LumAnalyticsManager::GetBoosterNameForAnalytics(LumBoosterType argType, const std::string& argPrefix) {
    const auto booster = std::ranges::find(BOOSTER_COLUMNS, argType, &LumBoosterColumns::type);
    return booster == std::end(BOOSTER_COLUMNS) ? argPrefix : argPrefix + booster->name;
}

std::string LumAnalyticsManager::GetItemTypesClaimedJoinedString(const LumPrizeBoxData& argPrizeBox,
                                                                 const std::string& argPrefix) {
    // A set, so two items of the same booster type give one name. Items that stand for no booster
    // are left out below.
    OrderedSet<LumBoosterType> types;
    for (const auto& item : argPrizeBox.GetItemDataList()) {
        const auto type = LumInventoryManager::instance()->GetBoosterTypeForItemID(item.itemID);
        if (type != LumBoosterType::NONE) {
            types.insert(type);
        }
    }
    return GetBoosterTypesClaimedJoinedString(types, argPrefix);
}

// Puts the prefix before each name, not once before the list. The names follow the order of the
// set, separated by a comma and a space.
std::string LumAnalyticsManager::GetBoosterTypesClaimedJoinedString(const OrderedSet<LumBoosterType>& argTypes,
                                                                    const std::string& argPrefix) {
    std::vector<std::string> names;
    for (const LumBoosterType type : argTypes) {
        names.push_back(GetBoosterNameForAnalytics(type, argPrefix));
    }
    return Strings::Join(names, ", ");
}

void LumAnalyticsManager::RegisterGameSystemAnalytics() {
    RegisterAdManagerAnalytics();
    RegisterPromptAnalytics();
    RegisterCrossPromoManagerAnalytics();
    RegisterCustomerServiceTreasureDataMetaData();
}

void LumAnalyticsManager::RegisterAdManagerAnalytics() {
    KRTAdManager& ads = *KRTAdManager::instance();
    // One record makes two events, the table row first. Building the second may log a click as
    // well.
    ads.onLogAdData += [](const KRTAdManager::AdDataEvent& argRecord) {
        Log<TreasureDataAdDataLog>(argRecord);
        Log<AppsFlyerAdDataLog>(argRecord);
    };
    ads.onLogEventData +=
        [](const KRTAdEventEventArgs&) { Log<AdEvent>(Device::facts().isInternetReachable ? "wireless" : "mobile"); };
    ads.onLogAdClick += [](const KRTAdClickEventArgs& argClick) { Log<AdClicked>(argClick); };
    // Bound to this object because the conversion analytics are reached through it; the handlers
    // without a capture use just static calls and singletons.
    ads.onLogAdImpression += Bind(this, [this] {
        Log<AdImpression>();
        conversionAnalytics().LogEvent(WBNConversionEventType::InterstitialImpression,
                                       KRTAdManager::instance()->adsShownLifetime);
    });
    ads.onLogBannerClicked +=
        [](const KRTInternalBannerAdDefinition&) { Log<AdBannerClicked>(KRTAppScreenManager::instance()->isTablet()); };
    ads.onLogNativeAdImpression += [] { Log<NativeAdImpression>(); };
    ads.onLogNativeAdClick += [] { Log<NativeAdClick>(); };
    // A second handler on the same event as above. It adds its own event when the ad comes during
    // a game whose timer has started, so an ad shown while the timer still reads 0 is left out.
    ads.onLogAdImpression += [] {
        const auto gameLogic = LumGameLogic::instance();
        if (gameLogic->isGameInProgress() && gameLogic->gameplayTimer->time > 0) {
            Log<AdShownAfterStart>(KRTAdManager::instance()->GetLastAdNets());
        }
    };
}

void LumAnalyticsManager::RegisterPromptAnalytics() {
    const auto app = LumAppManager::gameInstance();
    app->updateAppPrompt().onPromptShown += [] { Log<UpdateAppPromptShown>(); };
    app->updateAppPrompt().onPromptAccepted += [] { Log<UpdateAppPromptAccepted>(); };
    app->userTrackingPopup->onPrePopupShown += [] { Log<AdUserTrackingPrePopupShown>(); };
    app->userTrackingPopup->onPrePopupClicked += [] { Log<AdUserTrackingPrePopupClicked>(); };
    app->userTrackingPopup->onPopupComplete += [] { Log<AdUserTrackingPromptComplete>(); };
}

void LumAnalyticsManager::RegisterCrossPromoManagerAnalytics() {
    WBNCrossPromoManager& promotions = *WBNCrossPromoManager::instance();
    promotions.burstImpression +=
        [](const auto& argPromo) { Log<CrossPromoBurstImpression>(argPromo.analyticsAppName); };
    promotions.burstAccepted += [](const auto& argPromo) { Log<CrossPromoBurstTryNow>(argPromo.analyticsAppName); };
    promotions.promoSpotClicked += [](const std::string& argTag, const WBNCrossPromoSpotData& argPromo, bool) {
        // The title stands in for a promotion that has no name for analytics.
        const std::string& app = argPromo.analyticsAppName.empty() ? argPromo.titleText : argPromo.analyticsAppName;
        // Both trays raise the same click event, so the screen on display at that moment decides
        // which one is logged. The check has to run inside the handler, not at registration.
        if (KRTUIManager::instance()->IsViewTypeDisplayed(typeid(LumResultsScreenController))) {
            Log<CrossPromoResultsTrayClick>(argTag, app);
        } else {
            Log<CrossPromoTrayClick>(argTag, app);
        }
    };
    promotions.trayImpression += [](const auto& argApps) { Log<CrossPromoTrayImpression>(argApps); };
    promotions.resultsTrayImpressions += [](const auto& argApps) { Log<CrossPromoResultsTrayImpression>(argApps); };
    promotions.trayScrolled += [] { Log<CrossPromoTrayScrolled>(); };
}

// Hands over functions instead of values. Each looks up the manager when it is run, so a session
// that changes after registration is still reported with its current ID.
void LumAnalyticsManager::RegisterCustomerServiceTreasureDataMetaData() {
    KRTCustomerServiceManager::instance()->RegisterMetaData({
        {"TD", [] { return Json(gameInstance()->treasureDataEnabled); }},
        {"TD UUID", [] { return Json(gameInstance()->treasureDataUdid()); }},
        {"TD Session", [] { return Json(gameInstance()->treasureDataSessionId()); }},
    });
}

}  // namespace Lumara
