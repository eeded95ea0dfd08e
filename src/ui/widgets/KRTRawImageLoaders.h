#pragma once

#include <string>

#include "platform/canvas/Image.h"
#include "ui/assets/KRTAsset.h"
#include "ui/assets/KRTStringBackedAsset.h"

/// Holds a large texture on a raw image only while it is enabled.
class KRTRawImageLoader : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override { FindRawImage(); }
    void OnEnable() override;
    void OnDisable() override { UnloadResource(); }
    void OnDestroy() override { UnloadResource(); }

    void LoadResourceAsset(const std::string& argPath);
    /// The texture is released a frame later, so that switching off and on again does not reload it.
    void UnloadResource();
    void FindRawImage();

    KRTStringBackedTextureAsset resourceTexture;
    /// Unless authored, the one on this object.
    Ref<RawImage> targetRawImage;

private:
    virtual KRTAssetPtr<Texture> LoadTexture(const std::string& argPath) const = 0;

    KRTAssetPtr<Texture> assetToUnload;
};

class KRTRawImageResourceLoader : public KRTRawImageLoader {
    KRTAssetPtr<Texture> LoadTexture(const std::string& argPath) const override;
};

class KRTRawImageAssetBundleLoader : public KRTRawImageLoader {
public:
    void Fields(FieldVisitor& argField) override;

    std::string assetBundleName;

private:
    KRTAssetPtr<Texture> LoadTexture(const std::string& argPath) const override;
};
