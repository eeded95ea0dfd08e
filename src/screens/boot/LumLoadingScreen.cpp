/*
 * Fills the boot screen's images from a sprite atlas that is loaded in OnCreate and unloaded on
 * dismissal. Starting, animating and dismissing each apply the portrait rule again around the base
 * class's own step. Dismissal also asks the UI manager for a banner ad, after the atlas has been
 * let go.
 */
#include "screens/boot/LumLoadingScreen.h"

#include "core/logging/KRTLogger.h"
#include "platform/canvas/Image.h"
#include "platform/host/Screen.h"
#include "screens/LumUIManager.h"
#include "ui/assets/KRTAssetBundleAssetLoader.h"
#include "ui/text/LocString.h"

namespace Lumara {

REGISTER_COMPONENT(LumLoadingScreen);

void LumLoadingScreen::Fields(FieldVisitor& argField) {
    WBNLoadingScreenController::Fields(argField);
    argField("loadingScreenSprites", loadingScreenSprites);
}

void LumLoadingScreen::OnCreate() {
    WBNLoadingScreenController::OnCreate();
    loadingScreenAtlasBundle =
        KRTAssetBundleAssetLoader::LoadAsset<SpriteAtlas>(LOADING_ASSET_BUNDLE_PATH, LOADING_ASSET);
    // A failed load is logged and the images keep their placeholders, so the screen still comes
    // up.
    if (!loadingScreenAtlasBundle || !loadingScreenAtlasBundle->asset()) {
        KRTLogger::LogError("Assetbundle for loading screen could not be loaded");
        return;
    }
    for (const Ref<Image>& image : loadingScreenSprites) {
        const std::shared_ptr<Sprite> placeholder = image->sprite();
        // The placeholder's name is the lookup key, so an image without one ends up with no
        // sprite.
        image->setSprite(placeholder ? loadingScreenAtlasBundle->asset()->GetSprite(placeholder->name) : nullptr);
    }
}

void LumLoadingScreen::OnStart() {
    ForceToPortrait();
    WBNLoadingScreenController::OnStart();
}

std::string LumLoadingScreen::GetAppName() {
    return LocStringExtentions::Get(LocKey::APP_NAME);
}

void LumLoadingScreen::DoAnimateLoadingScreen() {
    WBNLoadingScreenController::DoAnimateLoadingScreen();
    ForceToPortrait();
}

void LumLoadingScreen::OnLoadingScreenDismissed() {
    KRTAssetExtensions::UnloadSafely(std::exchange(loadingScreenAtlasBundle, nullptr));
    ForceToPortrait();
    if (const auto ui = KRTUIManager::instance().As<LumUIManager>()) {
        ui->TryToShowBannerAd();
    }
    WBNLoadingScreenController::OnLoadingScreenDismissed();
}

// Only the two landscape values are corrected, so a phone held upside down in portrait is left as
// it is. The rotation flags are cleared even when the phone is already upright, so that turning it
// later does not bring landscape back. Nothing in this class sets them again, so dismissal does
// not lift the lock.
void LumLoadingScreen::ForceToPortrait() {
    if (isTablet()) {
        return;
    }
    const ScreenOrientation orientation = Screen::orientation();
    if (orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight) {
        Screen::setOrientation(ScreenOrientation::Portrait);
    }
    Screen::autoRotation().landscapeLeft = false;
    Screen::autoRotation().landscapeRight = false;
}

}  // namespace Lumara
