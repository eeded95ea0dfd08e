/*
 * Sizes the banner slot and fills it with the house banner. The height starts in points and is
 * turned into pixels and then canvas units; Show reserves it on the spacer and derives the
 * picture's size from it, and Hide can give it back. The definition last shown is kept for the
 * click handler.
 */
#include "ads/banner/KRTBannerAd.h"

#include <algorithm>

#include "ads/KRTAdManager.h"
#include "ads/banner/KRTInternalBannerAdDefinition.h"
#include "core/screen/KRTScreen.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "ui/views/KRTUIManager.h"
#include "ui/widgets/KRTButton.h"

REGISTER_COMPONENT(KRTBannerAd);

void KRTBannerAd::Fields(FieldVisitor& argField) {
    // Layouts may leave the spacer out, so Show and Hide test it before use.
    argField("spacer", spacer, Optional);
    argField("internalAdButton", internalAdButton);
    argField("internalAdImage", internalAdImage);
}

namespace {

/// The widest banner, in points: the ad networks show it where the screen's shorter side holds it, whatever the
/// layouts.
constexpr float TABLET_BANNER_WIDTH = 728;

bool FitsTabletBanner() {
    const float density = KRTUtil::GetScreenDPI() / KRTUIManager::STANDARD_DPI;
    // The shorter side gives the same answer in both orientations. At density 2 the limit is 1456
    // pixels: 1600 x 2560 passes, 1080 x 1920 does not.
    return float(std::min(KRTScreen::width(), KRTScreen::height())) >= TABLET_BANNER_WIDTH * density;
}

}  // namespace

int KRTBannerAd::GetUIAdjustedHeight() {
    const int height = KRTAdManager::GetBannerAdHeight(FitsTabletBanner());
    const float pixels = height * KRTUtil::GetScreenDPI() / KRTUIManager::STANDARD_DPI;
    // A height of 50 at density 2 is 100 pixels, and a canvas scale of 1.25 makes that 80 units.
    // The cast drops any fraction.
    return static_cast<int>(pixels / KRTUIManager::instance()->GetCanvasScaleFactor().y);
}

void KRTBannerAd::Show(std::shared_ptr<KRTInternalBannerAdDefinition> argDefinition) {
    // Undoes the flattening by Hide, which sets the vertical scale to 0.
    transform().setLocalScale(Vector3(1));
    const auto height = static_cast<float>(GetUIAdjustedHeight());
    internalAdButton->sceneObject().SetActive(argDefinition != nullptr);
    if (argDefinition) {
        internalAdDefinition = std::move(argDefinition);
        internalAdImage->setSprite(internalAdDefinition->image);
        internalAdImage->setColor(Color::WHITE);
        RectTransform& picture = internalAdImage->rectTransform();
        // Axis 1 is the height and axis 0 the width. A slot of 80 units gives a picture 64 high
        // and 409.6 wide.
        picture.SetSizeWithCurrentAnchors(1, height * INTERNAL_BANNER_SCALE);
        picture.SetSizeWithCurrentAnchors(0, height * INTERNAL_BANNER_SCALE * INTERNAL_BANNER_ASPECT_RATIO);
        // Show may run many times; without clearing, one press would be handled once per earlier
        // Show.
        internalAdButton->onClick.Clear();
        internalAdButton->onClick += Bind(this, &KRTBannerAd::OnInternalAdButtonPressed);
    }
    if (spacer) {
        spacer->setMinHeight(height);
    }
}

void KRTBannerAd::Hide(bool argResetHeight) {
    internalAdButton->sceneObject().SetActive(false);
    if (!argResetHeight) {
        return;
    }
    transform().setLocalScale({1, 0, 1});
    if (spacer) {
        spacer->setMinHeight(0);
    }
}

void KRTBannerAd::OnInternalAdButtonPressed() {
    if (!internalAdDefinition) {
        return;
    }
    if (const auto ads = KRTAdManager::instance(); ads && ads->adManagerAppDelegate()) {
        ads->HandleInternalBannerAdClicked(*internalAdDefinition);
    }
    // The link opens even when there was no ad manager or delegate to tell about the click.
    if (!internalAdDefinition->androidClickUrl.empty()) {
        KRTUIManager::OpenLink(internalAdDefinition->androidClickUrl);
    }
}
