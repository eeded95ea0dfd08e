#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>

#include "platform/base/Math.h"
#include "platform/sdk/TelemetryLog.h"
#include "platform/sdk/ads/AdParameters.h"

namespace platform {

class AdCard;

/// What the ad library reports, always from the frame loop and never inside a call to it.
class EnginePivoraListener {
public:
    virtual ~EnginePivoraListener() = default;

    virtual void adParamsReady() = 0;
    virtual void firstInterstitialLoaded() = 0;
    virtual void adBannerReady() = 0;
    /// With 0 for a video that was watched to its end. `adDismissed` follows.
    virtual void adRewarded(int errCode) = 0;
    virtual void adDismissed() = 0;
    virtual void adClick(const std::string& source, const std::string& net, const std::string& placement) = 0;
    virtual void adCrashData(const std::string& value, const std::string& key) = 0;
    virtual void logAdData(const std::string& json) = 0;
    virtual void logEvent(const std::string& eventName, const std::string& json) = 0;
    virtual void onQNIDReceived(const std::string& qnid) = 0;
    virtual void requestSuccess() = 0;
    virtual void requestError() = 0;
};

/// Stands in for the studio's ad library. Its one network shows placeholder cards, earns nothing, knows nothing about
/// the player and has no offerwall. The settings under `ads` choose how it behaves.
class EnginePivora : public Object {
public:
    enum class AdTypes { INTERSTITIAL, REWARDED, BANNER, NATIVE };

    static constexpr TelemetryLog LOG{"ads"};
    static constexpr const char* VERSION = "Local";
    static constexpr const char* NETWORK = "Placeholder";
    static constexpr const char* HOUSE_TIER = "Internal";

    /// The listener must outlive the library.
    EnginePivora(EnginePivoraListener& listener, const std::string& paramsName, bool test, bool consent, bool gdpr);

    /// Empty until a library has started.
    static std::string getQNVGlobalID();

    const AdParameters& parameters() const { return parameters_; }
    /// Notes one of the player's or the game's choices. None of them changes a placeholder.
    void SetOption(const std::string& name, const Json& value) const;
    /// No more ads in this run.
    void revokeConsent();

    bool isAdDisplaying() const { return static_cast<bool>(fullScreenCard_); }
    bool isTimeForAd(int minSecondsBetween) const;
    static int secondsBetweenInterstitials();
    bool hasFill() const;
    bool displayAd(int minSecondsBetween, const std::string& placement);

    /// `{"arraydata": [...]}`
    std::string getRewardedTierNames() const;
    void activateRewardedAd(const std::string& tier) { activeTiers_.insert(tier); }
    /// For any tier, when none is named.
    bool isRewardedAdAvailable(const std::string& tier) const;
    bool displayRewardedAd(const std::string& tier, const std::string& placement);
    bool displayInternalRewardedAd();

    /// `anchor` is in fractions of the screen.
    void showBanner(Vector2 anchor, const std::string& placement);
    void showBannerAt(int x, int y, const std::string& placement);
    void clearBanner();

    void requestNativeAd(const std::string& placement);
    bool isNativeAdReady() const { return nativeState_ == NativeState::Ready; }
    bool isNativeAdError() const { return nativeState_ == NativeState::Failed; }
    /// "Title", "Text" or "CallToAction".
    static std::string getNativeAdAttribute(const std::string& name);
    void readyToDisplayNativeAd();
    void nativeDisplayAdFinished();
    void clickOnNativeAd();

    /// The network of the last ad of a type; empty before the first.
    std::string lastNetwork(AdTypes type) const { return getTotalAdsDisplayed(type) > 0 ? NETWORK : ""; }
    std::string lastSource(AdTypes type) const { return last_[index(type)].tier; }
    bool wasLastClicked(AdTypes type) const { return last_[index(type)].clicked; }
    std::string getLastAdNets() const;
    std::string getCachedAdInfo() const;
    int getTotalAdsDisplayed(AdTypes type) const { return counts_[index(type)]; }
    int getTotalAdsDisplayed() const;

private:
    enum class NativeState { None, Ready, Failed, Showing };
    struct Showing {
        std::string tier;
        std::string placement;
        bool clicked = false;
    };

    static size_t index(AdTypes type) { return static_cast<size_t>(type); }
    void OnStarted();
    bool ShowFullScreen(AdTypes type, Showing ad);
    Ref<AdCard> ShowCard(AdTypes type, Showing ad);
    Ref<AdCard> BannerCard(const std::string& placement);
    void DrawInPlace(AdCard& card);
    void CountImpression(AdTypes type, Showing ad);
    void ReportClick(AdTypes type);
    void ReportRecord(AdTypes type);
    void Report(Action report);

    EnginePivoraListener& listener_;
    AdParameters parameters_;
    bool consent_;
    bool started_ = false;
    std::set<std::string> activeTiers_;
    std::optional<double> lastInterstitialTime_;
    Ref<AdCard> fullScreenCard_;
    Ref<AdCard> bannerCard_;
    NativeState nativeState_ = NativeState::None;
    std::string nativePlacement_;
    std::array<Showing, 4> last_;
    std::array<int, 4> counts_{};
};

}  // namespace platform
