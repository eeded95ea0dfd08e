/*
 * Supplies support with entries about the player and keeps the badge for waiting replies up to
 * date. Entries are registered at the first update and sent again by UpdateMetaData. The badge
 * starts from a request for the unread count, made at the first update and when a support session
 * begins or ends; the answer arrives later and sets or clears the badge.
 */
#include "game/services/LumCustomerServiceManager.h"

#include "ads/KRTAdManager.h"
#include "game/analytics/LumAnalyticsManager.h"
#include "game/app/LumABTestManager.h"
#include "game/app/LumAppManager.h"
#include "game/app/LumUserSettings.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/EnumNames.h"
#include "platform/base/Format.h"
#include "screens/LumUIManager.h"

namespace Lumara {

REGISTER_COMPONENT(LumCustomerServiceManager);

namespace {

constexpr const char* SAGA_MAP_FAQ_ID = "4179";

// The key names an entry of the booster's own, and the format makes its piece of the joined
// "Boosters" entry.
struct BoosterLabels {
    LumBoosterType type;
    const char* key;
    const char* summaryFormat;
};

// The order here is the order in the summary, as in "H: 2, RB: 0, ". The last format has no comma
// because it ends the text, so a booster added after it needs one put there.
constexpr BoosterLabels BOOSTERS[] = {
    {LumBoosterType::HAMMER, "Hammer Booster", "H: {0}, "},
    {LumBoosterType::HORIZ_ARROW, "Row Breaker Booster", "RB: {0}, "},
    {LumBoosterType::VERT_ARROW, "Column Breaker Booster", "CB: {0}, "},
    {LumBoosterType::COLOR_MATCH, "Color Matcher Booster", "CM: {0}, "},
    {LumBoosterType::SHUFFLE, "Shuffle Booster", "S: {0}, "},
    {LumBoosterType::PRE_FLYER, "Pre Level Flyer Booster", "PLF: {0}, "},
    {LumBoosterType::PRE_ARROW, "Pre Level Arrow Booster", "PLA: {0}, "},
    {LumBoosterType::PRE_BOMB, "Pre Level Bomb Booster", "PLB: {0}"},
};

Json YesOrNo(bool argValue) {
    return argValue ? "Yes" : "No";
}

Json BoosterSummary() {
    std::string summary;
    for (const auto& booster : BOOSTERS) {
        summary += Format(booster.summaryFormat, LumInventoryManager::instance()->GetCountForBoosterType(booster.type));
    }
    return summary;
}

Json EnvironmentName() {
    return std::string(EnumName(KRTAppManager::ENV())) + (KRTAppManager::DEBUG() ? " Debug" : "");
}

}  // namespace

void LumCustomerServiceManager::OnCreate() {
    KRTCustomerServiceManager::OnCreate();
    // The manager is its own event handler, so replies and session starts come back to the
    // overrides in this class.
    SetEventHandler(Ref(this));
}

void LumCustomerServiceManager::DoFirstUpdate() {
    RegisterMetaData(GetLumaraMetaData());
    RegisterMetaData(KRTAdManager::GetAdMetaData());
    RefreshBadge();
}

void LumCustomerServiceManager::UpdateMetaData() {
    UpdateMetaData(GetLumaraMetaData());
    UpdateMetaData(KRTAdManager::GetAdMetaData());
    // The test buckets are sent only here and are not among the entries registered at the first
    // update.
    UpdateMetaData(GetFirebaseABTestMetaData());
}

void LumCustomerServiceManager::ShowSagaMapFAQPage() {
    // The help page gets a function, not a result: when run, it tries to open the page and passes
    // on whether that worked.
    LumUIManager::gameInstance()->ShowHelpPage(
        [this](Callback<void(bool)> argOpened) { argOpened(ShowFaqPage(SAGA_MAP_FAQ_ID)); });
}

void LumCustomerServiceManager::UpdateBadging(bool argShow) {
    LumUIManager::gameInstance()->UpdateCustomerServiceBadging(argShow);
}

void LumCustomerServiceManager::RefreshBadge() {
    // The count goes to the same handler as a new reply, so an answer of 0 takes the badge away.
    GetUnreadMessagesCount(Bind(this, &LumCustomerServiceManager::HandleOnCustomerServiceResponseReceived));
}

std::vector<KRTMetaDataEntry> LumCustomerServiceManager::GetLumaraMetaData() {
    std::vector<KRTMetaDataEntry> entries{
        {"Sounds Enabled", [] { return YesOrNo(LumUserSettings::instance().areSoundsEnabled()); }},
        {"Music Enabled", [] { return YesOrNo(LumUserSettings::instance().isMusicEnabled()); }},
        {"Vibration Enabled", [] { return YesOrNo(LumUserSettings::instance().isVibrationEnabled); }},
        {"Last Level Played", [] { return Json(LumGameLogic::instance()->currentLevelIndex() + 1); }},
        {"Highest Level Unlocked", [] { return Json(LumGameLogic::instance()->highestUnlockedLevelIndex + 1); }},
        {"Environment", EnvironmentName},
        {"FTUE Test Bucket", [] { return Json(LumABTestManager::gameInstance()->GetActiveBucketName()); }},
    };
    for (const auto& booster : BOOSTERS) {
        const int count = LumInventoryManager::instance()->GetCountForBoosterType(booster.type);
        // This count is fixed when the list is built, while the entries above and the summary read
        // their values when their functions run.
        entries.emplace_back(booster.key, [count] { return Json(count); });
    }
    entries.emplace_back("Boosters", BoosterSummary);
    return entries;
}

std::vector<KRTMetaDataEntry> LumCustomerServiceManager::GetFirebaseABTestMetaData() {
    std::vector<KRTMetaDataEntry> entries;
    for (const auto& [key, bucket] : LumAnalyticsManager::GetRemoteTestBuckets()) {
        // The bucket is copied into the function because the loop's reference does not last beyond
        // the loop.
        entries.emplace_back("Firebase " + key, [value = Json(bucket)] { return value; });
    }
    return entries;
}

}  // namespace Lumara
