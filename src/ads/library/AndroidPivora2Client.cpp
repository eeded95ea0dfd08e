/*
 * Holds the parts of the Android client that need more than one library call: placing a banner,
 * taking a native ad and counting ads by type.
 */
#include "ads/library/AndroidPivora2Client.h"

void AndroidPivora2Client::showBanner(QNBannerAdPosition argPosition, Text argPlacement) {
    // Listed in the order of QNBannerAdPosition, with y = 1 at the top. BottomCenter is 5 and
    // gives {0.5, 0}.
    static constexpr std::array<Vector2, 7> ANCHORS{
        {{0, 1}, {0.5f, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}}};
    pivora.showBanner(ANCHORS.at(static_cast<size_t>(argPosition)), argPlacement);
}

std::optional<NativeAd> AndroidPivora2Client::displayNativeAd() {
    if (!pivora.isNativeAdReady()) {
        // Only a failed request is repeated; one still loading is left alone. Either way the
        // caller gets no ad this time.
        if (pivora.isNativeAdError()) {
            requestNativeAd("");
        }
        return {};
    }
    pivora.readyToDisplayNativeAd();
    return NativeAd{.titleText = EnginePivora::getNativeAdAttribute("Title"),
                    .mainText = EnginePivora::getNativeAdAttribute("Text"),
                    .callToAction = EnginePivora::getNativeAdAttribute("CallToAction"),
                    .adNetworkName = pivora.lastNetwork(AdTypes::NATIVE)};
}

int AndroidPivora2Client::getTotalAdsDisplayedByType(int argAdType) {
    const auto type = static_cast<AdTypes>(argAdType);
    // Relies on the order of AdTypes; numbers outside the range count as 0.
    return type >= AdTypes::INTERSTITIAL && type <= AdTypes::NATIVE ? pivora.getTotalAdsDisplayed(type) : 0;
}
