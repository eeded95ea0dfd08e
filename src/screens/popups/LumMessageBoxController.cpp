#include "screens/popups/LumMessageBoxController.h"

#include "board/audio/LumAudioHooks.h"
#include "core/logging/KRTLogger.h"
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
    spriteImage->sceneObject().SetActive(false);
}

void LumMessageBoxElements::SetSpriteImage(const std::shared_ptr<Sprite>& argSprite) {
    if (argSprite) {
        spriteImage->sceneObject().SetActive(true);
        spriteImage->setSprite(argSprite);
    }
}

void LumMessageBoxElements::SetControlChildWidth(bool argControl) {
    imageContainerVerticalLayoutGroup->SetControlsChildSize(0, argControl);
}

void LumMessageBoxController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    WBNMessageBoxController::Init(argCurrentLayout, argSupportedLayouts);
    for (const auto& layout : gameLayouts()) {
        layout->closeButton->onClick += Bind(this, &LumMessageBoxController::OnCloseButtonClicked);
    }
}

void LumMessageBoxController::OnDestroy() {
    KRTAssetExtensions::UnloadSafely(std::exchange(spriteImageAsset, nullptr));
    onCloseAction = {};
    WBNMessageBoxController::OnDestroy();
}

void LumMessageBoxController::ViewWillBeShown() {
    WBNMessageBoxController::ViewWillBeShown();
    for (const auto& layout : gameLayouts()) {
        layout->closeButton->sceneObject().SetActive(isCancelable);
    }
    LumAudioHooks::instance().windowInSound.Play();
}

void LumMessageBoxController::ViewWillBeDismissed() {
    WBNMessageBoxController::ViewWillBeDismissed();
    LumAudioHooks::instance().windowOutSound.Play();
}

void LumMessageBoxController::SetSpriteImage(const std::string& argImageName) {
    const bool hasExtension = argImageName.find('.') != std::string::npos;
    const std::string path = imageFilePath + "/" + argImageName + (hasExtension ? "" : ".png");
    KRTAssetExtensions::UnloadSafely(std::exchange(spriteImageAsset, nullptr));
    spriteImageAsset = KRTResourcesAssetLoader::LoadAsset<Sprite>(path);
    if (spriteImageAsset) {
        SetSpriteImage(spriteImageAsset->asset());
    } else {
        KRTLogger::LogErrorFormat("Messagebox sprite image \"{0}\" not found! {1}", argImageName, path);
    }
}

void LumMessageBoxController::SetSpriteImage(const std::shared_ptr<Sprite>& argSprite) {
    for (const auto& layout : gameLayouts()) {
        layout->SetSpriteImage(argSprite);
    }
}

Ref<Image> LumMessageBoxController::GetSpriteImage() const {
    return currentlyDisplayedElement().As<LumMessageBoxElements>()->GetSpriteImage();
}

void LumMessageBoxController::SetControlChildWidth(bool argControl) {
    for (const auto& layout : gameLayouts()) {
        layout->SetControlChildWidth(argControl);
    }
}

void LumMessageBoxController::OnCloseButtonClicked() {
    if (isCancelable && KRTUIManager::instance()->IsViewDisplayed(this)) {
        HandleBackButtonPressed();
        onCloseAction();
    }
}

std::vector<Ref<LumMessageBoxElements>> LumMessageBoxController::gameLayouts() const {
    std::vector<Ref<LumMessageBoxElements>> layouts;
    for (const auto& layout : instancedLayouts) {
        layouts.push_back(layout.As<LumMessageBoxElements>());
    }
    return layouts;
}

}  // namespace Lumara
