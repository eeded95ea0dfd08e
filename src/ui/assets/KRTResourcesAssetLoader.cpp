/*
 * Gives every caller that asks for the same path text one shared asset and counts how many hold
 * it. Acquire first looks in the reference table and loads only on a miss, and the clean-up of a
 * handle leads to UnloadAsset, which takes one from the count. The caller's text is the key
 * throughout, while the shortened path is used just for loading.
 */
#include "ui/assets/KRTResourcesAssetLoader.h"

#include "platform/base/Log.h"
#include "ui/assets/KRTAssetReferenceCounter.h"
#include "ui/assets/KRTStringBackedAsset.h"
#include "ui/assets/KRTTextureDecoding.h"

namespace {

Static<KRTAssetReferenceCounter> references;

}  // namespace

KRTLoadedAsset KRTResourcesAssetLoader::Acquire(const std::string& argPath,
                                                KRTLoadedAsset (*argLoad)(const std::string&), bool argMayDecodeBytes) {
    // A hit adds to the count, so each asset given out needs one later UnloadAsset with the same
    // text.
    if (const KRTAssetReference* shared = references->GetReferenceAndIncrementForKey(argPath)) {
        return shared->asset;
    }
    const std::string resourcesPath = KRTStringBackedAsset::BelowResources(argPath);
    if (resourcesPath.empty()) {
        return {};
    }
    KRTAssetReference reference{argLoad(resourcesPath)};
    if (!reference.asset && argMayDecodeBytes) {
        if (const auto bytes = Resources::Load<TextAsset>(resourcesPath)) {
            reference = {.asset = KRTDecodeTexture(bytes->name, bytes->text), .loadedByBytes = true};
        }
    }
    // A failed load is not entered in the table, so the next request for that path tries again.
    if (reference.asset) {
        references->AddReferenceForKey(argPath, reference);
    } else {
        Log::Error("KRTResourcesAssetLoader - Unable to load asset from Resources path: " + resourcesPath);
    }
    return reference.asset;
}

void KRTResourcesAssetLoader::UnloadAsset(const std::string& argPath) {
    references->DecrementReferenceForKey(argPath);
}

void KRTResourcesAssetLoader::DebugOutputLoadedAssets() {
    std::string report = fmt::format("KRTResourcesAssetLoader - Assets: {}\n", references->Count());
    references->ExecuteForEachReference([&](const std::string& argKey, const KRTAssetReference& argReference) {
        report += KRTAssetReferenceCounter::Describe(argKey, argReference) +
                  " LoadedByte: " + (argReference.loadedByBytes ? "True" : "False");
    });
    Log::Info(report);
}
