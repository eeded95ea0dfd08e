/*
 * Draws one option as a clickable item and passes clicks to whatever itemClicked holds. SetOption
 * drives the work: the old view is reset, the option is stored, and the subclass's
 * LoadViewForOption fills the view. The background item fills it with a thumbnail asset, which it
 * holds until UnloadAssets runs, as it does on the next SetOption and in OnDestroy.
 */
#include "metaui/customization/WBNCustomizeItem.h"

#include "core/logging/KRTLogger.h"
#include "metaui/customization/WBNCustomizationOption.h"
#include "platform/assets/Texture.h"
#include "platform/canvas/Image.h"
#include "ui/widgets/KRTButton.h"

REGISTER_COMPONENT(WBNCustomizeBackgroundItem);

void WBNCustomizeItem::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("targetButton", targetButton);
    argField("scrollToSizer", _scrollToSizer);
}

void WBNCustomizeItem::OnStart() {
    targetButton->onClick.Clear();
    targetButton->onClick += Bind(this, &WBNCustomizeItem::OnPointerClick);
}

void WBNCustomizeItem::OnDestroy() {
    itemClicked = nullptr;
    UnloadAssets();
}

// The reset comes first so that the previous thumbnail is released before the new one loads.
// _option is set before the load so that option() is already right inside it.
void WBNCustomizeItem::SetOption(const std::shared_ptr<WBNCustomizationOption>& argOption, Vector2 argSize) {
    ResetView();
    _option = argOption;
    LoadViewForOption(argOption, argSize);
}

void WBNCustomizeItem::OnPointerClick() {
    if (const auto clicked = itemClicked) {
        clicked(*this);
    }
}

void WBNCustomizeItem::ResetView() {
    UnloadAssets();
    _option = nullptr;
}

void WBNCustomizeBackgroundItem::Fields(FieldVisitor& argField) {
    WBNCustomizeItem::Fields(argField);
    argField("targetImage", targetImage);
}

void WBNCustomizeBackgroundItem::UnloadAssets() {
    if (targetImage) {
        // White replaces the thumbnail before it is unloaded, so the image does not go on drawing
        // a released texture.
        targetImage->setTexture(Texture::White());
    }
    KRTAssetExtensions::UnloadSafely(loadedThumbnailAsset);
    loadedThumbnailAsset = nullptr;
}

void WBNCustomizeBackgroundItem::LoadViewForOption(const std::shared_ptr<WBNCustomizationOption>& argOption,
                                                   Vector2 argSize) {
    const auto background = std::dynamic_pointer_cast<WBNBackgroundOption>(argOption);
    if (!background) {
        KRTLogger::LogError(
            "WBNCustomizeBackgroundItem tried to load a resource definition that is not a WBNBackgroundDefinition.");
        return;
    }
    // A failed load leaves the white texture and full UV rect that ResetView set.
    loadedThumbnailAsset = background->LoadThumbnail();
    if (loadedThumbnailAsset && loadedThumbnailAsset->asset()) {
        targetImage->setTexture(loadedThumbnailAsset->asset());
        targetImage->setUvRect(background->GetUVRectForThumbnails(argSize.x, argSize.y));
    } else {
        KRTLogger::LogErrorFormat("Failed to load the background thumbnail for background definition {0}.",
                                  background->assetName());
    }
}

void WBNCustomizeBackgroundItem::ResetView() {
    WBNCustomizeItem::ResetView();
    targetImage->setUvRect({0, 0, 1, 1});
    targetImage->sceneObject().SetActive(true);
}
