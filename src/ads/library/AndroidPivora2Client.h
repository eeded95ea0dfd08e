/*
 * Adapts the engine's ad library to the client interface that the game uses. Calls go down from
 * AndroidPivora2Client to the EnginePivora it owns, mostly one to one. Reports come back up
 * through Pivora2Listener, which hands each to the facade's listener, where it becomes an event.
 * The facade's listener is held by reference and must outlive both classes.
 */
#pragma once

#include "ads/library/Pivora.h"
#include "platform/sdk/ads/EnginePivora.h"

/// Raises the library's reports as the facade's events.
class Pivora2Listener final : public EnginePivoraListener {
public:
    using Text = const std::string&;

    explicit Pivora2Listener(IPivora2Listener& argListener) : listener(argListener) {}

    // Neither adDisplayTimeout nor offerwallCredits has a counterpart among these reports, so this
    // class raises neither.
    void adParamsReady() override { listener.FireAdParamsReady(); }
    void firstInterstitialLoaded() override { listener.FireFirstInterstitialLoaded(); }
    void adBannerReady() override { listener.FireAdBannerReady(); }
    // The code is passed on unchanged, so a handler must compare it with 0 before granting a
    // reward; the event alone does not mean success.
    void adRewarded(int argErrCode) override { listener.FireAdRewarded(argErrCode); }
    void adDismissed() override { listener.FireAdDismissed(); }
    void adClick(Text argSource, Text argNet, Text argPlacement) override {
        listener.FireAdClick(argSource, argNet, argPlacement);
    }
    // The value comes before the key, here and in AdCrashDataEventArgs. Both are strings, so a
    // swap would still compile.
    void adCrashData(Text argValue, Text argKey) override { listener.FireAdCrashData(argValue, argKey); }
    void logAdData(Text argJson) override { listener.FireLogAdData(argJson); }
    void logEvent(Text argEventName, Text argJson) override { listener.FireLogEvent(argEventName, argJson); }
    void onQNIDReceived(Text argQnid) override { listener.FireOnQNIDReceived(argQnid); }
    void requestSuccess() override { listener.FireRequestSuccess(); }
    void requestError() override { listener.FireRequestError(); }

private:
    IPivora2Listener& listener;
};

/// The client of the device's ad library. What that library lacks (revenue, demographics, an offerwall) keeps its
/// neutral answer.
class AndroidPivora2Client final : public IPivora2Client {
public:
    using AdTypes = EnginePivora::AdTypes;

    // The library receives the proxy rather than the facade's listener. The three flags are all
    // bool and are told apart only by their order: test, consent, GDPR.
    AndroidPivora2Client(IPivora2Listener& argListener, Text argParamsName, bool argTest, bool argConsent, bool argGdpr)
        : proxy(argListener), pivora(proxy, argParamsName, argTest, argConsent, argGdpr) {}

    bool displayAd(Text argPlacement) override {
        // Applies the library's own minimum gap between interstitials. A caller that wants another
        // gap uses displayAdTime directly.
        return displayAdTime(EnginePivora::secondsBetweenInterstitials(), argPlacement);
    }
    bool displayAdTime(int argSecs, Text argPlacement) override { return pivora.displayAd(argSecs, argPlacement); }
    bool isInterstitialReady() override { return pivora.hasFill(); }
    // Uses the same gap as displayAd, so the two agree on timing. It does not ask whether an ad is
    // loaded; isInterstitialReady answers that.
    bool isTimeForAd() override { return pivora.isTimeForAd(EnginePivora::secondsBetweenInterstitials()); }
    bool isAdDisplaying() override { return pivora.isAdDisplaying(); }

    // Shares the library call with the tiered form below and leaves the tier name empty.
    // Activation and the availability check are paired in the same way.
    bool displayRewardedAd(Text argPlacement) override { return pivora.displayRewardedAd("", argPlacement); }
    bool displayRewardedAdWithTierName(Text argTierName, Text argPlacement) override {
        return pivora.displayRewardedAd(argTierName, argPlacement);
    }
    bool displayInternalRewardedAd() override { return pivora.displayInternalRewardedAd(); }
    void activateRewardedAd() override { pivora.activateRewardedAd(""); }
    void activateRewardedAdWithTierName(Text argTierName) override { pivora.activateRewardedAd(argTierName); }
    bool isRewardedAdAvailable() override { return pivora.isRewardedAdAvailable(""); }
    bool isRewardedAdAvailableWithTierName(Text argTierName) override {
        return pivora.isRewardedAdAvailable(argTierName);
    }
    std::string getRewardTierNames() override { return pivora.getRewardedTierNames(); }

    // These overrides declare no default placement. Default arguments follow the static type of
    // the object, so only calls through IPivora2Client can leave the placement out.
    void showBanner(QNBannerAdPosition argPosition, Text argPlacement) override;
    void showBanner(int argX, int argY, Text argPlacement) override { pivora.showBannerAt(argX, argY, argPlacement); }
    void clearBanner() override { pivora.clearBanner(); }
    // Settings without a library method of their own go through SetOption by name. The name is a
    // plain string, so the compiler does not catch a misspelling.
    void setBannerRefreshTime(int argInterval) override { pivora.SetOption("bannerRefreshTime", argInterval); }

    void requestNativeAd(Text argPlacement) override { pivora.requestNativeAd(argPlacement); }
    std::optional<NativeAd> displayNativeAd() override;
    void nativeDisplayAdFinished() override { pivora.nativeDisplayAdFinished(); }
    void nativeAdClick() override { pivora.clickOnNativeAd(); }

    // The caller's default is handed to the library's parameter lookup, here and in the three
    // getters that follow.
    std::string getAdparamString(Text argKey, Text argDefault) override {
        return pivora.parameters().GetString(argKey, argDefault);
    }
    int getAdparamInt(Text argKey, int argDefault) override { return pivora.parameters().GetInt(argKey, argDefault); }
    bool getAdparamBool(Text argKey, bool argDefault) override {
        return pivora.parameters().GetBool(argKey, argDefault);
    }
    std::string getAdparamArray(Text argKey, Text argDefault) override {
        return pivora.parameters().GetArray(argKey, argDefault);
    }
    void setAdParamsTimeout(int argTimeout) override { pivora.SetOption("listenerTimeout", argTimeout); }

    // Consent is otherwise passed on only through the constructor.
    void revokeConsent() override { pivora.revokeConsent(); }
    // Opting out and opting in write the same option with opposite values, so they must keep using
    // the same name.
    void optOutCCPA() override { pivora.SetOption("dataSaleOptOut", true); }
    void optInCCPA() override { pivora.SetOption("dataSaleOptOut", false); }
    void allowDemographicAds() override { pivora.SetOption("demographicAds", true); }
    void setSound(bool argSound) override { pivora.SetOption("sound", argSound); }
    void setLogging(bool argLog) override { pivora.SetOption("logging", argLog); }

    // This is the engine library's version. Pivora::getVersion appends "-Engine" and its own
    // number to it.
    std::string getVersion() override { return EnginePivora::VERSION; }
    // The library keeps these details per ad type. The rewarded getters must all name REWARDED, or
    // network, source and click would describe different ads.
    std::string getLastRewardedAdNetworkName() override { return pivora.lastNetwork(AdTypes::REWARDED); }
    std::string getLastRewardedAdSourceName() override { return pivora.lastSource(AdTypes::REWARDED); }
    bool getLastRewardedAdClicked() override { return pivora.wasLastClicked(AdTypes::REWARDED); }
    std::string getLastDisplayAdNetworkName() override { return pivora.lastNetwork(AdTypes::INTERSTITIAL); }
    std::string getLastAdNets() override { return pivora.getLastAdNets(); }
    std::string getCachedAdInfo() override { return pivora.getCachedAdInfo(); }
    int getTotalAdsDisplayed() override { return pivora.getTotalAdsDisplayed(); }
    int getTotalAdsDisplayedByType(int argAdType) override;

    // There is a single source here, and its name is the key that the next three methods compare
    // against.
    std::string getSourceNames() override { return EnginePivora::NETWORK; }
    // Starts no load: it is true only if the name matches and an interstitial is already filled.
    // With another name the library is not asked.
    bool requestAdFromSource(Text argSource) override { return argSource == getSourceNames() && pivora.hasFill(); }
    // A gap of 0 seconds replaces the usual one, so a source can be shown on demand right after
    // another ad.
    bool displayAdFromSource(Text argSource) override { return requestAdFromSource(argSource) && displayAdTime(0, ""); }
    // Empty for another name, and also while nothing is loaded.
    std::string getAdSourceInfo(Text argSource) override {
        return requestAdFromSource(argSource) ? getCachedAdInfo() : "";
    }

private:
    // Must stay declared before the library object. Members are built in this order and destroyed
    // in reverse, so the proxy exists for as long as the library can report to it.
    Pivora2Listener proxy;
    EnginePivora pivora;
};
