#pragma once

#include "ads/KRTAdManager.h"

/// A view that says whether and where it wants a banner while it is on top.
class KRTIBannerAdDisplayer {
public:
    virtual ~KRTIBannerAdDisplayer() = default;

    virtual bool ShouldShowBannerAd() = 0;
    virtual KRTAdManager::BannerAdPosition GetBannerAdPosition() = 0;
    /// The house banner may be null.
    virtual void ShowBannerAd(const std::shared_ptr<KRTInternalBannerAdDefinition>& argInternalAd) = 0;
    virtual void HideBannerAd() = 0;
};
