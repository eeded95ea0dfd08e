#pragma once

#include "platform/assets/Resources.h"
#include "ui/assets/KRTAsset.h"

template <typename T>
class KRTResourcesAsset;

/// Shares the game's own assets by path. The key is the caller's text, so two spellings of a path count apart.
class KRTResourcesAssetLoader {
public:
    /// `T` is as for `FindAsset`. With byte loading, an image file among the assets can be loaded as a `Texture`.
    /// Logs an error and gives null if there is no such asset.
    template <typename T>
    static std::shared_ptr<KRTResourcesAsset<T>> LoadAsset(const std::string& argPath,
                                                           bool argSupportByteLoading = false) {
        const auto load = [](const std::string& argResourcesPath) -> KRTLoadedAsset {
            return Resources::Load<T>(argResourcesPath);
        };
        const KRTLoadedAsset asset = Acquire(argPath, load, argSupportByteLoading && std::same_as<T, Texture>);
        return asset ? std::make_shared<KRTResourcesAsset<T>>(asset.As<T>(), argPath) : nullptr;
    }

    static void UnloadAsset(const std::string& argPath);
    static void DebugOutputLoadedAssets();

private:
    static KRTLoadedAsset Acquire(const std::string& argPath, KRTLoadedAsset (*argLoad)(const std::string&),
                                  bool argMayDecodeBytes);
};

template <typename T>
class KRTResourcesAsset final : public KRTAsset<T> {
public:
    KRTResourcesAsset(std::shared_ptr<T> argAsset, std::string argResourcesPath)
        : KRTAsset<T>(std::move(argAsset)), resourcesPath(std::move(argResourcesPath)) {}

    std::string ToString() const override { return this->Describe("KRTResourcesAsset-ResourcePath:" + resourcesPath); }

    const std::string resourcesPath;

private:
    void PerformMemoryCleanup() override { KRTResourcesAssetLoader::UnloadAsset(resourcesPath); }
};
