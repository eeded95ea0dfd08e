#pragma once

#include "platform/assets/Texture.h"
#include "ui/assets/KRTAsset.h"

/// Shares image files of the device, such as downloads. A file that was rewritten is loaded anew.
class KRTFileAssetLoader {
public:
    /// Never null: a file that is missing or does not decode gives a handle without asset.
    static KRTAssetPtr<Texture> LoadTexture(const std::string& argPath,
                                            TextureWrapMode argWrapMode = TextureWrapMode::Clamp,
                                            bool argMipmaps = false);
    static void UnloadAsset(const std::string& argKey);
    static void DebugOutputLoadedAssets();
};

template <typename T>
class KRTFileLoadAsset final : public KRTAsset<T> {
public:
    KRTFileLoadAsset(std::shared_ptr<T> argAsset, std::string argKey)
        : KRTAsset<T>(std::move(argAsset)), filePathCacheKey(std::move(argKey)) {}

    std::string ToString() const override { return this->Describe("KRTFileLoadedAsset-FilePath:" + filePathCacheKey); }

    const std::string filePathCacheKey;

private:
    void PerformMemoryCleanup() override { KRTFileAssetLoader::UnloadAsset(filePathCacheKey); }
};
