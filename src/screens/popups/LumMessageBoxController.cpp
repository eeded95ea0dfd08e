/*
 * Adds a close button, a picture and inline text sprites to the shared message box. The controller
 * passes each setting on to all layouts, and a layout skips the widgets it lacks. It owns the one
 * picture it has loaded by name, and releases it when another is loaded or the box is destroyed.
 * The close button and a tap on the dimmer both end in OnCloseButtonClicked, which checks
 * isCancelable first.
 */
#include "screens/popups/LumMessageBoxController.h"

#include "board/audio/LumAudioHooks.h"
#include "core/logging/KRTLogger.h"
#include "platform/text/Text.h"
#include "ui/assets/KRTResourcesAssetLoader.h"
#include "ui/views/KRTUIManager.h"

namespace Lumara {

REGISTER_COMPONENT(LumMessageBoxElements);
REGISTER_COMPONENT(LumMessageBoxController);

void LumMessageBoxElements::Fields(FieldVisitor& argField) {
    WBNMessageBoxElements::Fields(argField);
    argField("closeButton", closeButton);
    argField("spriteImage", spriteImage);
    argField("imageContainerVerticalLayoutGroup", imageContainerVerticalLayoutGroup);
}

void LumMessageBoxElements::Init() {
    WBNMessageBoxElements::Init();
    // The picture starts hidden and appears only once SetSpriteImage is given a sprite.
    HideSpriteImage();
}

void LumMessageBoxElements::HideSpriteImage() {
    if (spriteImage) {
        spriteImage->sceneObject().SetActive(false);
    }
}

void LumMessageBoxElements::SetSpriteImage(const std::shared_ptr<Sprite>& argSprite) {
    if (argSprite && spriteImage) {
        spriteImage->sceneObject().SetActive(true);
        spriteImage->setSprite(argSprite);
    }
}

void LumMessageBoxElements::SetControlChildWidth(bool argControl) {
    if (imageContainerVerticalLayoutGroup) {
        // Axis 0 is the width; the height setting is not touched.
        imageContainerVerticalLayoutGroup->SetControlsChildSize(0, argControl);
    }
}

void LumMessageBoxElements::SetTMPSpriteAssetForMainText(const std::shared_ptr<const InlineSpriteSet>& argSpriteAsset) {
    if (mainText) {
        mainText->setInlineSprites(argSpriteAsset);
    }
}

void LumMessageBoxController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    WBNMessageBoxController::Init(argCurrentLayout, argSupportedLayouts);
    // Covers the layouts that exist once the base Init is done; one added later would get no
    // listener.
    for (const auto& layout : gameLayouts()) {
        if (layout->closeButton) {
            layout->closeButton->onClick += Bind(this, &LumMessageBoxController::OnCloseButtonClicked);
        }
    }
}

// Releases the loaded picture and drops the close action, with whatever it captured, before the
// base class tears down.
void LumMessageBoxController::OnDestroy() {
    KRTAssetExtensions::UnloadSafely(std::exchange(spriteImageAsset, nullptr));
    onCloseAction = {};
    WBNMessageBoxController::OnDestroy();
}

void LumMessageBoxController::ViewWillBeShown() {
    WBNMessageBoxController::ViewWillBeShown();
    for (const auto& layout : gameLayouts()) {
        if (layout->closeButton) {
            // isCancelable is read at this moment, so it has to be set before the box is shown for
            // the button to match.
            layout->closeButton->sceneObject().SetActive(isCancelable);
        }
    }
    LumAudioHooks::instance().windowInSound.Play();
}

void LumMessageBoxController::ViewWillBeDismissed() {
    WBNMessageBoxController::ViewWillBeDismissed();
    LumAudioHooks::instance().windowOutSound.Play();
}

void LumMessageBoxController::SetSpriteImage(const std::string& argImageName) {
    const std::string path = ImagePath(argImageName);
    // The exchange empties the member before the load, so a failed load cannot leave it pointing
    // at a released asset.
    KRTAssetExtensions::UnloadSafely(std::exchange(spriteImageAsset, nullptr));
    spriteImageAsset = KRTResourcesAssetLoader::LoadAsset<Sprite>(path);
    if (spriteImageAsset) {
        SetSpriteImage(spriteImageAsset->asset());
    } else {
        KRTLogger::LogErrorFormat("Messagebox sprite image \"{0}\" not found! {1}", argImageName, path);
        // The picture before has been let go.
        for (const auto& layout : gameLayouts()) {
            layout->HideSpriteImage();
        }
    }
}

// Leaves spriteImageAsset alone: a picture loaded by name earlier stays loaded until the next load
// by name or OnDestroy. A null sprite keeps the current picture.
void LumMessageBoxController::SetSpriteImage(const std::shared_ptr<Sprite>& argSprite) {
    for (const auto& layout : gameLayouts()) {
        layout->SetSpriteImage(argSprite);
    }
}

// Gives the image of the displayed layout only; it is null if that layout has none.
Ref<Image> LumMessageBoxController::GetSpriteImage() const {
    return currentlyDisplayedElement().As<LumMessageBoxElements>()->GetSpriteImage();
}

void LumMessageBoxController::SetControlChildWidth(bool argControl) {
    for (const auto& layout : gameLayouts()) {
        layout->SetControlChildWidth(argControl);
    }
}

void LumMessageBoxController::SetTMPSpriteAssetForMainText(
    const std::shared_ptr<const InlineSpriteSet>& argSpriteAsset) {
    for (const auto& layout : gameLayouts()) {
        layout->SetTMPSpriteAssetForMainText(argSpriteAsset);
    }
}

void LumMessageBoxController::OnCloseButtonClicked() {
    // The dimmer leads here even for a box that is not cancelable, and this check is what keeps
    // such a box open. The close action runs only from here, so the back key alone does not
    // trigger it.
    if (isCancelable && KRTUIManager::instance()->IsViewDisplayed(this)) {
        HandleBackButtonPressed();
        onCloseAction();
    }
}

// Builds a new list on each call. Callers use the entries without a null check, so every layout
// must hold LumMessageBoxElements.
std::vector<Ref<LumMessageBoxElements>> LumMessageBoxController::gameLayouts() const {
    std::vector<Ref<LumMessageBoxElements>> layouts;
    for (const auto& layout : instancedLayouts) {
        layouts.push_back(layout.As<LumMessageBoxElements>());
    }
    return layouts;
}

}  // namespace Lumara
