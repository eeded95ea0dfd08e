#include "ui/assets/KRTFileAssetLoader.h"

#include <filesystem>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "ui/assets/KRTAssetReferenceCounter.h"
#include "ui/assets/KRTTextureDecoding.h"

namespace {

Static<KRTAssetReferenceCounter> references;

}  // namespace

KRTAssetPtr<Texture> KRTFileAssetLoader::LoadTexture(const std::string& argPath, TextureWrapMode argWrapMode,
                                                     bool argMipmaps) {
    // A missing file has a key like any other, and then fails to read.
    std::error_code ignored;
    const std::string key =
        argPath + std::to_string(std::filesystem::last_write_time(argPath, ignored).time_since_epoch().count());
    if (const KRTAssetReference* shared = references->GetReferenceAndIncrementForKey(key)) {
        return std::make_shared<KRTFileLoadAsset<Texture>>(shared->asset.As<Texture>(), key);
    }
    const auto bytes = Files::TryRead(argPath);
    const auto texture = bytes ? KRTDecodeTexture(argPath, *bytes) : nullptr;
    if (!texture) {
        return std::make_shared<KRTFileLoadAsset<Texture>>(nullptr, "");
    }
    texture->wrapMode = argWrapMode;
    texture->hasMipmaps = argMipmaps;
    references->AddReferenceForKey(key, {texture});
    return std::make_shared<KRTFileLoadAsset<Texture>>(texture, key);
}

void KRTFileAssetLoader::UnloadAsset(const std::string& argKey) {
    references->DecrementReferenceForKey(argKey);
}

void KRTFileAssetLoader::DebugOutputLoadedAssets() {
    std::string report = fmt::format("KRTFileAssetLoader - Assets: {}\n", references->Count());
    references->ExecuteForEachReference([&](const std::string& argKey, const KRTAssetReference& argReference) {
        report += KRTAssetReferenceCounter::Describe(argKey, argReference);
    });
    Log::Info(report);
}
