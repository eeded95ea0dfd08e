#pragma once

#include <optional>
#include <string>

#include "core/Prelude.h"

enum class PivoraPlatforms { None, Android, iOS };
enum class QNBannerAdPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

struct NativeAd {
    std::string titleText;
    std::string mainText;
    std::string callToAction;
    /// Encoded pictures; either may be empty.
    std::string iconImage;
    std::string privacyImage;
    std::string adNetworkName;
};

/// What the ad library can be asked. Each default is the answer of a platform without the library. A placement names
/// where in the game the ad shows, and may be empty.
class IPivora2Client {
public:
    using Text = const std::string&;

    virtual ~IPivora2Client() = default;

    // Interstitials. True means that one is showing, and `adDismissed` will follow.
    virtual bool displayAd(Text /*argPlacement*/ = {}) { return false; }
    /// Only if the last one was at least that long ago.
    virtual bool displayAdTime(int /*argSecs*/, Text /*argPlacement*/ = {}) { return false; }
    bool displayAd2(Text argPlacement = {}) { return displayAd(argPlacement); }
    virtual bool isInterstitialReady() { return false; }
    virtual bool isTimeForAd() { return false; }
    virtual bool isAdDisplaying() { return false; }

    // Rewarded videos. True means that one is showing, and `adRewarded` will follow.
    virtual bool displayRewardedAd(Text /*argPlacement*/ = {}) { return false; }
    virtual bool displayRewardedAdWithTierName(Text /*argTierName*/, Text /*argPlacement*/ = {}) { return false; }
    virtual bool displayInternalRewardedAd() { return false; }
    virtual void activateRewardedAd() {}
    virtual void activateRewardedAdWithTierName(Text /*argTierName*/) {}
    virtual bool isRewardedAdAvailable() { return false; }
    virtual bool isRewardedAdAvailableWithTierName(Text /*argTierName*/) { return false; }
    /// `{"arraydata": [...]}`, in the order to try them.
    virtual std::string getRewardTierNames() { return {}; }

    // Banners.
    virtual void showBanner(QNBannerAdPosition /*argPosition*/, Text /*argPlacement*/ = {}) {}
    virtual void showBanner(int /*argX*/, int /*argY*/, Text /*argPlacement*/ = {}) {}
    virtual void clearBanner() {}
    virtual void setBannerRefreshTime(int /*argInterval*/) {}

    // Native ads and the offerwall.
    virtual void requestNativeAd(Text /*argPlacement*/ = {}) {}
    virtual std::optional<NativeAd> displayNativeAd() { return {}; }
    virtual void nativeDisplayAdFinished() {}
    virtual void nativeAdClick() {}
    virtual void nativeAdPrivacyClick() {}
    virtual bool displayOfferwall() { return false; }
    virtual bool isOfferwallAvailable() { return false; }

    // Ad parameters.
    virtual std::string getAdparamString(Text /*argKey*/, Text argDefault) { return argDefault; }
    virtual int getAdparamInt(Text /*argKey*/, int argDefault) { return argDefault; }
    virtual bool getAdparamBool(Text /*argKey*/, bool argDefault) { return argDefault; }
    /// `{"arraydata": [...]}`
    virtual std::string getAdparamArray(Text /*argKey*/, Text argDefault) { return argDefault; }
    virtual void setAdParamsTimeout(int /*argTimeout*/) {}

    // The player's choices.
    virtual void revokeConsent() {}
    virtual void optOutCCPA() {}
    virtual void optInCCPA() {}
    virtual void allowDemographicAds() {}
    virtual void setSound(bool /*argSound*/) {}
    virtual void hideVolumeControl(bool /*argHide*/) {}

    // For analytics and support. An ad type is numbered as `KRTAdManager::AdType`.
    virtual std::string getVersion() { return {}; }
    virtual std::string getLastRewardedAdNetworkName() { return {}; }
    virtual std::string getLastRewardedAdSourceName() { return {}; }
    virtual bool getLastRewardedAdClicked() { return false; }
    virtual std::string getLastDisplayAdNetworkName() { return {}; }
    virtual std::string getLastAdNets() { return {}; }
    virtual std::string getCachedAdInfo() { return {}; }
    virtual std::string getGender() { return {}; }
    virtual std::string getAgeRange() { return {}; }
    virtual int getTotalAdsDisplayed() { return 0; }
    virtual int getTotalAdsDisplayedByType(int /*argAdType*/) { return 0; }
    virtual double getTotalAdsRevenue() { return 0; }
    virtual double getTotalAdsRevenueByType(int /*argAdType*/) { return 0; }

    // For debugging.
    virtual void setLogging(bool /*argLog*/) {}
    virtual std::optional<std::string> getPivoraError() { return {}; }
    virtual std::string getSourceNames() { return {}; }
    virtual bool requestAdFromSource(Text /*argSource*/) { return false; }
    virtual bool displayAdFromSource(Text /*argSource*/) { return false; }
    virtual std::string getAdSourceInfo(Text /*argSource*/) { return {}; }
};

/// The client of a platform without the library.
class InactiveClient final : public IPivora2Client {};
