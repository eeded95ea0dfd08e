/*
 * Gives typed handles on bundle assets, on top of loader code that does not know the type.
 * `LoadAsset` passes a small typed load function to `Acquire`, gets back an untyped asset and
 * wraps it in a handle that remembers the paths. The handle's `Unload` uses those paths to return
 * the count that the load took. `LoadAllAssetsFromBundle` skips the asset counter, and its handle
 * holds a count of the bundle itself.
 */
#pragma once

#include <optional>
#include <vector>

#include "platform/assets/Resources.h"
#include "ui/assets/KRTAsset.h"

// Declared ahead because the loader's templates name the handles, while the handles' cleanup calls
// the loader.
template <typename T>
class KRTAssetBundleAsset;
template <typename T>
class KRTAssetBundleAllAssets;

/// Shares the assets of the bundles in `assets/AssetBundles/Android`. A bundle stays open while any of its assets is
/// held.
class KRTAssetBundleAssetLoader {
public:
    /// Logs an error and gives null if the bundle does not open. A name that it lacks gives a handle without asset.
    template <typename T>
    static KRTAssetPtr<T> LoadAsset(const std::string& argBundlePath, const std::string& argAssetPath) {
        // The lambda captures nothing, so it converts to the plain pointer `LoadFunction` and
        // `Acquire` need not be a template.
        const auto load = [](const AssetBundle& argBundle, const std::string& argName) -> KRTLoadedAsset {
            return argBundle.Load<T>(argName);
        };
        // Only a Texture can be rebuilt from raw bytes, so the fallback is allowed for that type
        // alone.
        const auto asset = Acquire(argBundlePath, argAssetPath, load, std::same_as<T, Texture>);
        // No value means that the bundle did not open. The shared key holds no type: if the asset
        // was first loaded as another T, `As` gives null and the handle has no asset.
        return asset ? std::make_shared<KRTAssetBundleAsset<T>>(asset->template As<T>(), argBundlePath, argAssetPath)
                     : nullptr;
    }

    /// Always calls back: at once for an asset that is loaded already, otherwise on a later frame.
    template <typename T>
    static void LoadAssetAsync(const std::string& argBundlePath, const std::string& argAssetPath,
                               Callback<void(KRTAssetPtr<T>)> argOnLoaded) {
        // Copies the paths and the callback, as the action may run after the caller's arguments
        // are gone.
        RunWhenReady(argBundlePath, argAssetPath, [=] { argOnLoaded(LoadAsset<T>(argBundlePath, argAssetPath)); });
    }

    template <typename T>
    static std::shared_ptr<KRTAssetBundleAllAssets<T>> LoadAllAssetsFromBundle(const std::string& argBundlePath) {
        // The count taken here passes to the handle, which returns it in its cleanup.
        const auto bundle = AcquireBundle(argBundlePath);
        return bundle ? std::make_shared<KRTAssetBundleAllAssets<T>>(bundle->LoadAll<T>(), argBundlePath) : nullptr;
    }

    static void UnloadAsset(const std::string& argBundlePath, const std::string& argAssetPath);
    static void UnloadAllAssetsFromBundle(const std::string& argBundlePath);
    static std::string GetAssetBundlePathForCurrentPlatform(const std::string& argBundlePath);
    static void DebugOutputLoadedAssets();

private:
    using LoadFunction = KRTLoadedAsset (*)(const AssetBundle&, const std::string&);

    // A returned value, even an empty asset, carries one count that must go back through
    // `UnloadAsset`.
    static std::optional<KRTLoadedAsset> Acquire(const std::string& argBundlePath, const std::string& argAssetPath,
                                                 LoadFunction argLoad, bool argMayDecodeBytes);
    static std::shared_ptr<AssetBundle> AcquireBundle(const std::string& argBundlePath);
    static void RunWhenReady(const std::string& argBundlePath, const std::string& argAssetPath, Action argLoad);
};

// Stands for one count already taken by `Acquire`; constructing it takes none.
template <typename T>
class KRTAssetBundleAsset final : public KRTAsset<T> {
public:
    KRTAssetBundleAsset(std::shared_ptr<T> argAsset, std::string argBundlePath, std::string argAssetPath)
        : KRTAsset<T>(std::move(argAsset)),
          srcAssetBundlePath(std::move(argBundlePath)),
          srcAssetPath(std::move(argAssetPath)) {}

    std::string ToString() const override {
        return this->Describe("KRTAssetBundleAsset-BundlePath:" + srcAssetBundlePath + "-AssetPath:" + srcAssetPath);
    }

    // Const because the cleanup must name the same key that the load counted.
    const std::string srcAssetBundlePath;
    const std::string srcAssetPath;

private:
    void PerformMemoryCleanup() override { KRTAssetBundleAssetLoader::UnloadAsset(srcAssetBundlePath, srcAssetPath); }
};

/// Its `asset` is the first of them.
template <typename T>
class KRTAssetBundleAllAssets final : public KRTAsset<T> {
public:
    // The base is initialised before the members, so `front()` is read before the vector is moved
    // away.
    KRTAssetBundleAllAssets(std::vector<std::shared_ptr<T>> argAssets, std::string argBundlePath)
        : KRTAsset<T>(argAssets.empty() ? nullptr : argAssets.front()),
          srcAssetBundlePath(std::move(argBundlePath)),
          _allAssets(std::move(argAssets)) {}

    const std::vector<std::shared_ptr<T>>& AllAssets() const { return _allAssets; }
    std::string ToString() const override {
        return this->Describe("KRTAssetBundleAllAssets-BundlePath:" + srcAssetBundlePath);
    }

    const std::string srcAssetBundlePath;

private:
    // After this `AllAssets` is empty; references to the vector stay valid, but pointers to its
    // elements do not.
    void PerformMemoryCleanup() override {
        KRTAssetBundleAssetLoader::UnloadAllAssetsFromBundle(srcAssetBundlePath);
        _allAssets.clear();
    }

    std::vector<std::shared_ptr<T>> _allAssets;
};
