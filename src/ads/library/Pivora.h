#pragma once

#include <memory>
#include <string>

#include "ads/library/AdEventArgs.h"
#include "ads/library/IPivora2Client.h"
#include "platform/base/Signal.h"

/// The ad library's reports, as events. They are raised on the main thread, never inside a call to the library.
struct IPivora2Listener {
    using Text = const std::string&;

    // What the library reports through; each raises its event.
    void FireAdDismissed() { adDismissed.Trigger(); }
    void FireFirstInterstitialLoaded() { firstInterstitialLoaded.Trigger(); }
    void FireAdRewarded(int argErrCode) { adRewarded.Trigger({argErrCode}); }
    void FireAdBannerReady() { adBannerReady.Trigger(); }
    void FireAdParamsReady() { adParamsReady.Trigger(); }
    void FireAdDisplayTimeout() { adDisplayTimeout.Trigger(); }
    void FireAdCrashData(Text argValue, Text argKey) { adCrashData.Trigger({argValue, argKey}); }
    void FireLogAdData(Text argJson) { logAdData.Trigger({argJson}); }
    void FireLogEvent(Text argEventName, Text argJson) { logEvent.Trigger({argEventName, argJson}); }
    void FireAdClick(Text argSource, Text argNet, Text argPlacement) {
        adClick.Trigger({argSource, argNet, argPlacement});
    }
    void FireRequestError() { requestError.Trigger(); }
    void FireRequestSuccess() { requestSuccess.Trigger(); }
    void FireOfferwallCredits(int argCredits, int argTotalCredits) {
        offerwallCredits.Trigger({argCredits, argTotalCredits});
    }
    void FireOnQNIDReceived(Text argQnid) { onQNIDReceived.Trigger({argQnid}); }

    Signal<> adDismissed;
    Signal<const AdRewardEventArgs&> adRewarded;
    Signal<> firstInterstitialLoaded;
    Signal<> adBannerReady;
    Signal<> adParamsReady;
    Signal<> adDisplayTimeout;
    Signal<const AdCrashDataEventArgs&> adCrashData;
    Signal<const AdDataEventArgs&> logAdData;
    Signal<const EventEventArgs&> logEvent;
    Signal<const AdClickEventArgs&> adClick;
    Signal<> requestError;
    Signal<const OfferwallCreditsEventArgs&> offerwallCredits;
    Signal<const QNIDRecievedEventArgs&> onQNIDReceived;
    Signal<> requestSuccess;
};

namespace Pivora2ClientFactory {

/// The listener must outlive the client.
std::unique_ptr<IPivora2Client> getPivora2Client(IPivora2Listener& argListener, const std::string& argParamsName,
                                                 PivoraPlatforms argPlatform, bool argTest, bool argConsent,
                                                 bool argGdpr);

}  // namespace Pivora2ClientFactory

/// The game's side of the ad library: its events, and the client for this platform.
class Pivora : public IPivora2Listener {
public:
    static constexpr const char* VERSION = "2.7.4.814";
    static constexpr int TRACKING_AUTHORIZED = 3;

    Pivora(const std::string& argParamsName, PivoraPlatforms argPlatform, bool argConsent, bool argGdpr,
           bool argTest = false);
    Pivora(const Pivora&) = delete;
    Pivora& operator=(const Pivora&) = delete;

    IPivora2Client& client() const { return *activeClient; }
    std::string getVersion() const { return client().getVersion() + "-Engine" + VERSION; }

    /// The player's id across the studio's apps; empty until the library knows it.
    static std::string getQNVGlobalID();

    // This platform has no tracking prompt and no attribution through the system.
    static int getTrackingAuthorizationStatus() { return TRACKING_AUTHORIZED; }
    static void showTrackingPopup() {}
    static void registerForAdNetworkAttribution() {}
    static void updateConversionValue(int /*argValue*/) {}
    static void fireTrackingPopupComplete() { trackingPopupComplete->Trigger(); }
    inline static Static<Signal<>> trackingPopupComplete{};

private:
    std::unique_ptr<IPivora2Client> activeClient;
};
