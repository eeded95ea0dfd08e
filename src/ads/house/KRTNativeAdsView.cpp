/*
 * Connects the buttons of a native ad to the shared display object and answers whether an ad
 * should show. Clicks reach that object through Forward, which drops them when there is none.
 */
#include "ads/house/KRTNativeAdsView.h"

#include "ads/KRTAdManager.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/text/Text.h"

REGISTER_COMPONENT(KRTNativeAdsView);

void KRTNativeAdsView::Fields(FieldVisitor& argField) {
    argField("adTitleText", adTitleText);
    argField("adText", adText);
    argField("callToActionButton", callToActionButton);
    argField("callToActionButtonText", callToActionButtonText);
    argField("iconButton", iconButton);
    argField("iconImage", iconImage);
    argField("privacyButton", privacyButton);
    argField("privacyIcon", privacyIcon);
}

void KRTNativeAdsView::OnCreate() {
    // The handlers are static, so the buttons keep no pointer to this view.
    iconButton->onClick += &NativeAdClicked;
    callToActionButton->onClick += &NativeAdClicked;
    privacyButton->onClick += &NativeAdPrivacyClicked;
}

bool KRTNativeAdsView::shouldDisplay() {
    // The display object is tested first, so without one the ad manager is not consulted.
    return *nativeAdsDisplay && KRTAdManager::instance()->AreAdsEnabled() && (*nativeAdsDisplay)->displaying();
}

bool KRTNativeAdsView::nativeAdWasClicked() {
    return *nativeAdsDisplay && (*nativeAdsDisplay)->nativeAdWasClicked();
}

void KRTNativeAdsView::Hide() {
    sceneObject().SetActive(false);
    *displaying = false;
}

void KRTNativeAdsView::Forward(void (KRTINativeAdsDisplay::*argCall)()) {
    // The local shared pointer keeps the display object alive until the call returns, even if the
    // call replaces the static one.
    if (const auto display = *nativeAdsDisplay) {
        std::invoke(argCall, *display);
    }
}
