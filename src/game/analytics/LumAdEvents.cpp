/*
 * Turns ad records, clicks and requests into analytics events, mostly by filling their columns or
 * parameters in the constructor. A record of the ad library is read in two ways: as a table row
 * that copies its values key by key, and as a revenue event worked out from a few of its keys.
 * BadAd differs in that it reads the cached ad info when a provider fills it.
 */
#include "game/analytics/LumAdEvents.h"

#include "platform/base/Format.h"
#include "platform/base/Parse.h"
#include "platform/base/Strings.h"
#include "services/analytics/KRTAnalyticsManager.h"

namespace Lumara::LumAnalyticsEvents {

namespace {

constexpr std::string_view EVENT_TYPE_KEY = "td_session_event";
/// Prices are quoted for a thousand impressions.
constexpr double IMPRESSIONS_PER_PRICE = 1000;

// The tier is checked first, so a "Rewarded" record of the "Internal" tier gives "CP", not "RWD".
// An empty or unlisted event type falls through to "INT".
const char* AdTypeOf(const std::string& argEventType, const std::string& argTier) {
    if (argTier == "Internal") {
        return "CP";
    }
    for (const auto& [eventType, adType] : {std::pair{"Rewarded", "RWD"}, {"Banner", "BAN"}, {"NativeAd", "NAT"}}) {
        if (argEventType == eventType) {
            return adType;
        }
    }
    return "INT";
}

}  // namespace

TreasureDataAdDataLog::TreasureDataAdDataLog(const KRTAdManager::AdDataEvent& argRecord) : TableEvent("") {
    for (const auto& [key, value] : argRecord.eventdata) {
        if (key.empty() || !value || key == "qnv_global_id") {
            continue;
        }
        if (key == EVENT_TYPE_KEY) {
            setTdEventName(*value);
        } else {
            // The whole name is lowered: a key "AdUnit" becomes "parameter_adunit". Keys that
            // differ just in case share a column, and the later one wins.
            columns[Strings::ToLower(Format("parameter_{0}", key))] = *value;
        }
    }
}

void AttributionEvent::FillAppsFlyerParams(KRTTextParams& argParams) const {
    for (const auto& [key, value] : eventParams) {
        argParams[key] = value;
    }
}

void AttributionEvent::SetAd(const std::string& argAdType, const std::string& argPlacementId) {
    eventParams["af_adrev_ad_type"] = argAdType;
    eventParams["placement_id"] = argPlacementId;
}

AppsFlyerAdDataLog::AppsFlyerAdDataLog(const KRTAdManager::AdDataEvent& argRecord) {
    std::string eventType;
    std::string tier;
    std::string placement = "Unknown";
    std::string revenueSource = "None";
    std::string priceText = "0";
    double revenue = 0;
    bool clicked = false;
    for (const auto& [key, value] : argRecord.eventdata) {
        if (!value) {
            continue;
        }
        if (key == EVENT_TYPE_KEY) {
            eventType = *value;
        } else if (key == "tier") {
            tier = *value;
        } else if (key == "placementid") {
            placement = *value;
        } else if (key == "clicked") {
            // One "y" or "Y" is enough; a later value can't clear the flag.
            clicked |= Strings::ToLower(*value) == "y";
        } else if (key == "price" || key == "pricefloor") {
            // Both keys write the same three variables, so the last positive one in the record's
            // order wins. Text that can't be parsed, zero and negative prices leave the earlier
            // values alone. A price of "2.5" gives a revenue of 0.0025.
            if (const double price = ParseDouble(*value).value_or(0); price > 0) {
                revenueSource = key == "price" ? "price" : "floor";
                priceText = *value;
                revenue = price / IMPRESSIONS_PER_PRICE;
            }
        }
    }

    // The attribution service has always been sent a whole amount with its point, as "2.".
    std::string revenueText = ToText(revenue, "F8");
    // Cuts the trailing zeros but stops at the point: 0.0025 goes from "0.00250000" to "0.0025",
    // and no revenue ends as "0.".
    revenueText.erase(revenueText.find_last_not_of('0') + 1);

    SetAd(AdTypeOf(eventType, tier), placement);
    eventParams["af_currency"] = "USD";
    eventParams["af_revenue"] = revenueText;
    eventParams["revenue_source"] = revenueSource;
    eventParams["revenue_pv2"] = priceText;
    if (clicked) {
        // Logged from inside the constructor, so the click is logged before this event is
        // finished.
        KRTAnalyticsManager::Log<AppsFlyerAdClicked>(AdTypeOf(eventType, tier), placement);
    }
}

AdClicked::AdClicked(const KRTAdClickEventArgs& argClick) {
    columns["parameter_AdSource"] = argClick.adSource;
    columns["parameter_AdNet"] = argClick.adNet;
    columns["parameter_Placement"] = argClick.placement;
}

void BadAd::FillTreasureDataParams(KRTTypedParams& argParams) const {
    Named::FillTreasureDataParams(argParams);
    argParams["CachedAdInfo"] = KRTAdManager::instance()->GetCachedAdInfo();
}

InterstitialRequested::InterstitialRequested(const std::string& argEntryPoint, double argAdElapsedTime) {
    columns["parameter_interstitial_entry_point"] = argEntryPoint;
    // A negative time leaves the column out, while 0 is reported.
    if (argAdElapsedTime >= 0) {
        columns["parameter_ad_elapsed_time"] = argAdElapsedTime;
    }
}

}  // namespace Lumara::LumAnalyticsEvents
