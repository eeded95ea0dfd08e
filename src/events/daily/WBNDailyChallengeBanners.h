#pragma once

#include "ads/banner/KRTBannerAd.h"
#include "core/screen/KRTScreen.h"

// The banner slot of the daily challenge's screens, which every layout may have.

/// A tablet shows banners only in portrait.
inline bool ShouldShowDailyChallengeBanner(bool argIsSupportedByLayout) {
    return (!KRTUtil::IsDeviceTablet() || KRTScreen::height() >= KRTScreen::width()) && argIsSupportedByLayout;
}

/// In every layout that has a slot and supports banners.
template <typename Controller>
void ShowDailyChallengeBanner(const Controller& argController,
                              const std::shared_ptr<KRTInternalBannerAdDefinition>& argInternalAd) {
    argController.ForEachLayout([&](auto& argLayout) {
        if (argLayout.bannerAd() && argLayout.areBannerAdsSupported()) {
            argLayout.bannerAd()->Show(argInternalAd);
        }
    });
}

/// From every layout, giving back the slot's height.
template <typename Controller>
void HideDailyChallengeBanner(const Controller& argController) {
    argController.ForEachLayout([](auto& argLayout) {
        if (argLayout.bannerAd()) {
            argLayout.bannerAd()->Hide(true);
        }
    });
}
