/*
 * Loads a texture by path, puts it on the raw image and keeps the handle for releasing it later.
 * The base class runs these steps, and its subclasses choose the source through LoadTexture. Each
 * load begins by emptying the image, so a failed one leaves it blank.
 */
#include "ui/widgets/KRTRawImageLoaders.h"

#include "core/logging/KRTLogger.h"
#include "platform/base/Paths.h"
#include "ui/assets/KRTAssetBundleAssetLoader.h"
#include "ui/assets/KRTResourcesAssetLoader.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(KRTRawImageResourceLoader);
REGISTER_COMPONENT(KRTRawImageAssetBundleLoader);

void KRTRawImageLoader::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("resourceTexture", resourceTexture);
    argField("targetRawImage", targetRawImage, Optional);
}

void KRTRawImageLoader::OnEnable() {
    if (resourceTexture.IsSet()) {
        LoadResourceAsset(resourceTexture.assetPath());
    }
}

// The path is not remembered: after switching off and on, OnEnable goes by resourceTexture, not by
// the path given here.
void KRTRawImageLoader::LoadResourceAsset(const std::string& argPath) {
    UnloadResource();
    assetToUnload = LoadTexture(argPath);
    if (assetToUnload) {
        targetRawImage->setTexture(assetToUnload->asset());
    } else {
        KRTLogger::LogWarning("Unable to load texture from Resources path: " + argPath);
    }
}

void KRTRawImageLoader::UnloadResource() {
    if (targetRawImage) {
        targetRawImage->setTexture(nullptr);
    }
    // Emptying the member first lets a second call find nothing to release, as when destruction
    // follows disabling.
    const auto held = std::exchange(assetToUnload, nullptr);
    // The delayed release needs an active manager to run it; without one the texture is released
    // at once.
    if (const auto manager = KRTUIManager::instance(); held && manager && manager->isActiveAndEnabled()) {
        manager->RunAfter(0, [held] { held->Unload(); });
    } else {
        KRTAssetExtensions::UnloadSafely(held);
    }
}

void KRTRawImageLoader::FindRawImage() {
    if (!targetRawImage) {
        targetRawImage = GetComponent<RawImage>();
    }
}

KRTAssetPtr<Texture> KRTRawImageResourceLoader::LoadTexture(const std::string& argPath) const {
    return KRTResourcesAssetLoader::LoadAsset<Texture>(argPath, true);
}

void KRTRawImageAssetBundleLoader::Fields(FieldVisitor& argField) {
    KRTRawImageLoader::Fields(argField);
    argField("assetBundleName", assetBundleName, Required);
}

KRTAssetPtr<Texture> KRTRawImageAssetBundleLoader::LoadTexture(const std::string& argPath) const {
    // The bundle is searched by file name alone, so the folders in the path do not count.
    return KRTAssetBundleAssetLoader::LoadAsset<Texture>(assetBundleName, Paths::FileName(argPath));
}
