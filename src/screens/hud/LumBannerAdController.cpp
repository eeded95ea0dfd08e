/*
 * Shows, hides and resizes the banner slot and keeps the house banner in proportion to it. Whether
 * a banner may show is asked of the UI manager. Showing and resizing both call FitHouseBanner,
 * which reads the slot's height, so the slot must have its size by then.
 */
#include "screens/hud/LumBannerAdController.h"

#include "ads/banner/KRTBannerAd.h"
#include "platform/canvas/RectUtility.h"
#include "screens/LumUIManager.h"

namespace Lumara {

REGISTER_COMPONENT(LumBannerAdController);

void LumBannerAdController::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("bannerAd", bannerAd);
    argField("bannerAdImage", bannerAdImage);
    argField("bannerAdBackground", bannerAdBackground);
}

Ref<RectTransform> LumBannerAdController::bannerAdRectTransform() const {
    return bannerAd->rectTransform();
}

bool LumBannerAdController::ShouldShowBannerAd() {
    return LumUIManager::gameInstance()->ShouldShowBannerAd();
}

void LumBannerAdController::ShowBannerAd(const std::shared_ptr<KRTInternalBannerAdDefinition>& argInternalAd) {
    bannerAd->sceneObject().SetActive(true);
    bannerAd->Show(argInternalAd);
    FitHouseBanner();
}

void LumBannerAdController::HideBannerAd() {
    KRTAdManager::instance()->DismissBannerAd();
    bannerAd->Hide(true);
    // Going back to a scale of 1 keeps the next banner from inheriting a scale left on the slot.
    bannerAd->transform().setLocalScale(Vector3(1));
    bannerAd->sceneObject().SetActive(false);
}

// A banner on show is dismissed before the slot changes and requested again afterwards, so that it
// is placed for the new size. A hidden one is only resized.
void LumBannerAdController::UpdateBannerSize(float argHeight) {
    const bool wasShown = bannerAd->sceneObject().activeInHierarchy();
    if (wasShown) {
        KRTAdManager::instance()->DismissBannerAd();
    }
    const auto ui = LumUIManager::gameInstance();
    bannerAdRectTransform()->setSizeDelta({ui->gameAreaContainer()->rect().width, argHeight});
    // The background also covers the safe-area margins, counting the left offset for both sides.
    // With a canvas 1000 wide, a left offset of 40 and a top offset of 50, a banner 100 high gets
    // a background of 1080 by 150.
    bannerAdBackground->setSizeDelta({ui->GetCanvasSize().x + 2 * KRTUIManager::safeAreaLeftOffset(),
                                      KRTUIManager::safeAreaTopOffset() + argHeight});
    FitHouseBanner();
    if (wasShown) {
        KRTAdManager::instance()->ShowBannerAd(GetBannerAdPosition());
    }
}

void LumBannerAdController::FitHouseBanner() {
    KRTUIManager::instance()->UpdateFullscreenRectTransformToSafeAreaSize(rectTransform());
    const float height = bannerAdRectTransform()->rect().height * DEFAULT_BANNER_AD_SCALE;
    // A slot 100 high gives a house banner 80 high and 80 * 6.4 = 512 wide.
    bannerAdImage->setSizeDelta({height * INTERNAL_BANNER_ASPECT_RATIO, height});
}

// Tests the whole slot, not just the house banner inside it, and does not ask whether a banner is
// showing.
bool LumBannerAdController::BlocksButtons(Vector2 argScreenPoint, const Ref<Camera>& argCamera) const {
    return RectUtility::ContainsScreenPoint(*bannerAdRectTransform(), argScreenPoint, *argCamera);
}

}  // namespace Lumara
