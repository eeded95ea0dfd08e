/*
 * Loads textures from files and shares them by a key made of path and modification time. A file
 * that has changed therefore gets a new entry, while holders of the old texture keep theirs. A
 * failed load still gives a handle, but one without a texture, so callers check `asset()` and not
 * the handle.
 */
#include "ui/assets/KRTFileAssetLoader.h"

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "ui/assets/KRTAssetReferenceCounter.h"
#include "ui/assets/KRTTextureDecoding.h"

namespace {

Static<KRTAssetReferenceCounter> references;

}  // namespace

KRTAssetPtr<Texture> KRTFileAssetLoader::LoadTexture(const std::string& argPath, TextureWrapMode argWrapMode,
                                                     bool argMipmaps) {
    // What is not a file the door would read (nothing, or a link in the data folder) has a key like any other, and
    // then fails to read.
    const std::optional<int64_t> modified = Files::ModifiedTime(argPath);
    // With path "a.png" and time 170 the key is "a.png170"; with no time it is "a.png-".
    const std::string key = argPath + (modified ? std::to_string(*modified) : "-");
    // A hit ignores the wrap mode and mipmap arguments: the texture keeps the settings of its
    // first load.
    if (const KRTAssetReference* shared = references->GetReferenceAndIncrementForKey(key)) {
        return std::make_shared<KRTFileLoadAsset<Texture>>(shared->asset.As<Texture>(), key);
    }
    const auto bytes = Files::TryRead(argPath);
    const auto texture = bytes ? KRTDecodeTexture(argPath, *bytes) : nullptr;
    // Failures are not stored, so the next call reads the file again.
    if (!texture) {
        return std::make_shared<KRTFileLoadAsset<Texture>>(nullptr, "");
    }
    texture->wrapMode = argWrapMode;
    texture->hasMipmaps = argMipmaps;
    references->AddReferenceForKey(key, {texture});
    return std::make_shared<KRTFileLoadAsset<Texture>>(texture, key);
}

// Takes the key built at load time. It cannot be rebuilt from the path later, as the file may have
// changed since.
void KRTFileAssetLoader::UnloadAsset(const std::string& argKey) {
    references->DecrementReferenceForKey(argKey);
}

void KRTFileAssetLoader::DebugOutputLoadedAssets() {
    // The number includes textures that nobody holds but that are still in their grace period.
    std::string report = fmt::format("KRTFileAssetLoader - Assets: {}\n", references->Count());
    references->ExecuteForEachReference([&](const std::string& argKey, const KRTAssetReference& argReference) {
        report += KRTAssetReferenceCounter::Describe(argKey, argReference);
    });
    Log::Info(report);
}
