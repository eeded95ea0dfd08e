#pragma once

#include "ads/KRTAdManager.h"
#include "game/analytics/LumEventBases.h"

namespace Lumara::LumAnalyticsEvents {

/// A record of the ad library as a table row. The record brings its own event name.
class TreasureDataAdDataLog : public TableEvent {
public:
    explicit TreasureDataAdDataLog(const KRTAdManager::AdDataEvent& argRecord);
};

class AttributionEvent : public KRTAppsFlyerEventBase {
public:
    using KRTAppsFlyerEventBase::KRTAppsFlyerEventBase;

    void FillAppsFlyerParams(KRTTextParams& argParams) const override;

protected:
    void SetAd(const std::string& argAdType, const std::string& argPlacementId);

    KRTTextParams eventParams;
};

/// What a record of the ad library earned. Making one from a clicked record also logs the click.
class AppsFlyerAdDataLog : public Named<"af_ad_view", AttributionEvent> {
public:
    explicit AppsFlyerAdDataLog(const KRTAdManager::AdDataEvent& argRecord);
};

class AppsFlyerAdClicked : public Named<"af_ad_click", AttributionEvent> {
public:
    AppsFlyerAdClicked(const std::string& argAdType, const std::string& argPlacementId) {
        SetAd(argAdType, argPlacementId);
    }
};

class AdEvent : public Named<"AdShown", TableEvent> {
public:
    explicit AdEvent(const std::string& argConnectionType) { columns["parameter_connectionType"] = argConnectionType; }
};

class AdClicked : public Named<"AdClick", TableEvent> {
public:
    explicit AdClicked(const KRTAdClickEventArgs& argClick);
};

class AdShownAfterStart : public Named<"AdAfterGameStart", TableEvent> {
public:
    explicit AdShownAfterStart(const std::string& argLast3AdNetworks) {
        columns["last_3_networks"] = argLast3AdNetworks;
    }
};

/// A tap on the house banner.
class AdBannerClicked : public KRTTreasureDataEventBase {
public:
    static constexpr const char* EVENT_NAME_PHONE = "HouseBannerClicked";
    static constexpr const char* EVENT_NAME_TAB = EVENT_NAME_PHONE;

    explicit AdBannerClicked(bool argIsTablet)
        : KRTTreasureDataEventBase(argIsTablet ? EVENT_NAME_TAB : EVENT_NAME_PHONE) {}
};

class BadAd : public Named<"BadAd"> {
public:
    void FillTreasureDataParams(KRTTypedParams& argParams) const override;
};

class InterstitialRequested : public Named<"InterstitialRequested", MirroredEvent> {
public:
    /// The seconds since the previous request are negative for the first of a run.
    InterstitialRequested(const std::string& argEntryPoint, double argAdElapsedTime);
};

using AdImpression = Named<"InterstitialAdImpression">;
using NativeAdImpression = Named<"NativeAd_Impression", KRTTreasureDataEventBase>;
using NativeAdClick = Named<"NativeAd_Click", KRTTreasureDataEventBase>;

}  // namespace Lumara::LumAnalyticsEvents
