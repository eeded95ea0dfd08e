#pragma once

#include "ads/banner/KRTIBannerAdDisplayer.h"
#include "core/singletons/KRTIUpdatable.h"
#include "platform/scene/Component.h"

class KRTBannerAd;

namespace platform {
class Camera;
}

namespace Lumara {

/// The banner's slot at the top of the screen, with its background and the house banner. The UI manager decides when
/// it shows.
class LumBannerAdController : public Component, public KRTIBannerAdDisplayer, public KRTIUpdatable {
public:
    /// The house banner's share of the slot's height.
    static constexpr float DEFAULT_BANNER_AD_SCALE = 0.8f;
    static constexpr float INTERNAL_BANNER_ASPECT_RATIO = 6.4f;

    void Fields(FieldVisitor& argField) override;

    bool ShouldShowBannerAd() override;
    KRTAdManager::BannerAdPosition GetBannerAdPosition() override { return KRTAdManager::BannerAdPosition::TopCenter; }
    void ShowBannerAd(const std::shared_ptr<KRTInternalBannerAdDefinition>& argInternalAd) override;
    void HideBannerAd() override;

    Ref<RectTransform> bannerAdRectTransform() const;
    void UpdateBannerSize(float argHeight);
    bool BlocksButtons(Vector2 argScreenPoint, const Ref<Camera>& argCamera) const;

private:
    void FitHouseBanner();

    Ref<KRTBannerAd> bannerAd;
    Ref<RectTransform> bannerAdImage;
    Ref<RectTransform> bannerAdBackground;
};

}  // namespace Lumara
