/*
 * Loads assets out of bundles and shares them through two reference counters, one for assets and
 * one for open bundles. A stored asset normally holds one count of its bundle, and gives it back
 * through `onDestroy` when its own reference is destroyed. Handles on the same asset raise only
 * the asset's count: two handles on one asset make an asset count of 2 and a bundle count of 1.
 */
#include "ui/assets/KRTAssetBundleAssetLoader.h"

#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/scene/Scene.h"
#include "ui/assets/KRTAssetReferenceCounter.h"
#include "ui/assets/KRTTextureDecoding.h"

namespace {

Static<KRTAssetReferenceCounter> assets;
Static<KRTAssetReferenceCounter> bundles;

}  // namespace

std::optional<KRTLoadedAsset> KRTAssetBundleAssetLoader::Acquire(const std::string& argBundlePath,
                                                                 const std::string& argAssetPath, LoadFunction argLoad,
                                                                 bool argMayDecodeBytes) {
    const std::string key = Paths::Join(argBundlePath, argAssetPath);
    // A hit leaves the bundle's count alone, since that count belongs to the stored asset and not
    // to its holders.
    if (const KRTAssetReference* shared = assets->GetReferenceAndIncrementForKey(key)) {
        return shared->asset;
    }
    const auto bundle = AcquireBundle(argBundlePath);
    if (!bundle) {
        return std::nullopt;
    }
    // From here one count of the bundle is held, and `onDestroy` is what returns it. The path is
    // captured by value because the call comes long after this function has returned.
    KRTAssetReference reference{.asset = argLoad(*bundle, argAssetPath),
                                .onDestroy = [argBundlePath] { UnloadAllAssetsFromBundle(argBundlePath); }};
    if (!reference.asset && argMayDecodeBytes) {
        if (const auto bytes = bundle->Load<TextAsset>(argAssetPath)) {
            // A decoded texture has no further need of its bundle.
            reference.onDestroy();
            // This assignment also replaces `onDestroy`, so the bundle's count has to be given
            // back before it.
            reference = {.asset = KRTDecodeTexture(bytes->name, bytes->text), .loadedByBytes = true};
        }
    }
    // An empty result is stored too. Later requests for a missing name are then hits, and the
    // handle's `Unload` finds a count to lower.
    assets->AddReferenceForKey(key, reference);
    return reference.asset;
}

// A bundle that is returned carries one new count, which the caller must give back. A failed open
// is not stored, so the next request tries again.
std::shared_ptr<AssetBundle> KRTAssetBundleAssetLoader::AcquireBundle(const std::string& argBundlePath) {
    if (const KRTAssetReference* shared = bundles->GetReferenceAndIncrementForKey(argBundlePath)) {
        return shared->asset.As<AssetBundle>();
    }
    auto bundle = AssetBundle::Open(GetAssetBundlePathForCurrentPlatform(argBundlePath));
    if (bundle) {
        bundles->AddReferenceForKey(argBundlePath, {bundle});
    } else {
        Log::Error("AssetBundleLoader.Load() - Unable to load asset bundle from path: " + argBundlePath);
    }
    return bundle;
}

void KRTAssetBundleAssetLoader::RunWhenReady(const std::string& argBundlePath, const std::string& argAssetPath,
                                             Action argLoad) {
    // An asset that waits out its grace period still counts as loaded, so its callback runs at
    // once too.
    if (assets->Contains(Paths::Join(argBundlePath, argAssetPath))) {
        argLoad();
    } else {
        Scene::Post(std::move(argLoad));
    }
}

void KRTAssetBundleAssetLoader::UnloadAsset(const std::string& argBundlePath, const std::string& argAssetPath) {
    assets->DecrementReferenceForKey(Paths::Join(argBundlePath, argAssetPath));
}

// Gives back one count of the bundle. Entries in `assets` are not touched, and the bundle stays
// open while others hold it.
void KRTAssetBundleAssetLoader::UnloadAllAssetsFromBundle(const std::string& argBundlePath) {
    bundles->DecrementReferenceForKey(argBundlePath);
}

std::string KRTAssetBundleAssetLoader::GetAssetBundlePathForCurrentPlatform(const std::string& argBundlePath) {
    const std::string path =
        Paths::Join(Paths::Join(AssetBundle::streamingAssetsPath(), "AssetBundles/Android"), argBundlePath);
    // The ending is added only if it is absent, so a path may be given with or without it. The
    // counters use the path as the caller wrote it, so the two spellings are separate keys.
    return path.ends_with(AssetBundle::FILE_ENDING) ? path : path + AssetBundle::FILE_ENDING;
}

void KRTAssetBundleAssetLoader::DebugOutputLoadedAssets() {
    std::string report =
        fmt::format("KRTAssetBundleAssetLoader - OpenAssets: {0} OpenAssetBundles: {1}\nOpen Assets ({0}):\n",
                    assets->Count(), bundles->Count());
    // The list includes assets with a RefCount of 0 that still wait to be destroyed.
    assets->ExecuteForEachReference([&](const std::string& argKey, const KRTAssetReference& argReference) {
        report += KRTAssetReferenceCounter::Describe(argKey, argReference) + "\n";
    });
    report += fmt::format("Open AssetBundles ({}):\n", bundles->Count());
    bundles->ExecuteForEachReference([&](const std::string& argKey, const KRTAssetReference& argReference) {
        report += fmt::format("AssetBundle: {} RefCount: {}\n", argKey, argReference.refCount);
    });
    Log::Info(report);
}
