#include "services/network/KRTWebImageCache.h"

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "services/network/KRTNetworkingManager.h"

namespace {

/// Empty when the end of the URL would reach outside the cache, or break the saved list.
std::string FileNameOf(const std::string& argUrl) {
    std::string name = argUrl.substr(argUrl.rfind('/') + 1);
    const bool unsafe = std::ranges::any_of(
        name, [](unsigned char argByte) { return argByte < ' ' || argByte == 0x7F || argByte == '\\'; });
    return unsafe || name == "." || name == ".." ? std::string() : name;
}

/// A cache can live with a file operation that fails.
bool Attempt(const auto& argFileOperation) {
    try {
        argFileOperation();
        return true;
    } catch (const FileError&) {
        return false;
    }
}

}  // namespace

KRTWebImageCache::KRTWebImageCache(std::string argCacheFilepath) : cacheFilepath(std::move(argCacheFilepath)) {
    Attempt([&] { Files::CreateDirectory(cacheFilepath); });
}

void KRTWebImageCache::CacheImage(const std::string& argUrl) {
    const std::string name = FileNameOf(argUrl);
    if (name.empty()) {
        return;
    }
    imagesCachedThisSession.insert(name);
    if (imagesDownloading.contains(name) || IsImageCached(argUrl)) {
        return;
    }
    const std::string path = GetFilepathForUrl(argUrl);
    Attempt([&] { Files::Delete(path); });
    completedDownloads.erase(name);
    imagesDownloading.insert(name);
    KRTNetworkingManager::DownloadImageUrlToFile(
        argUrl, path, Bind(this, [this, name](bool argSucceeded) { OnDownloadEnded(name, argSucceeded); }));
}

void KRTWebImageCache::OnDownloadEnded(const std::string& argName, bool argSucceeded) {
    imagesDownloading.erase(argName);
    if (argSucceeded) {
        completedDownloads.insert(argName);
    }
    if (imagesDownloading.empty()) {
        onAllDownloadsCompleted.Answer();
    }
}

std::string KRTWebImageCache::GetFilepathForUrl(const std::string& argUrl) const {
    const std::string name = FileNameOf(argUrl);
    return name.empty() ? name : Paths::Join(cacheFilepath, name);
}

bool KRTWebImageCache::IsImageCached(const std::string& argUrl) const {
    const std::string name = FileNameOf(argUrl);
    return !imagesDownloading.contains(name) && completedDownloads.contains(name) &&
           Files::Exists(GetFilepathForUrl(argUrl));
}

void KRTWebImageCache::WaitForAllDownloadsToComplete(Action argCallback) {
    imagesDownloading.empty() ? argCallback() : onAllDownloadsCompleted.Add(std::move(argCallback));
}

void KRTWebImageCache::DeleteUnusedImages() {
    DeleteFilesExcept(imagesCachedThisSession);
}

void KRTWebImageCache::DeleteAll() {
    DeleteFilesExcept({});
    completedDownloads.clear();
}

void KRTWebImageCache::DeleteFilesExcept(const std::set<std::string>& argKept) {
    std::vector<std::string> paths;
    Attempt([&] { paths = Files::List(cacheFilepath); });
    for (const std::string& path : paths) {
        if (const std::string name = Paths::FileName(path);
            !argKept.contains(name) && Attempt([&] { Files::Delete(path); })) {
            completedDownloads.erase(name);
        }
    }
}

void KRTWebImageCache::SaveMyData(KRTIStorageWriter& argWriter) {
    std::string names;
    for (const std::string& name : completedDownloads) {
        names += name + COMPLETED_DOWNLOAD_SEPARATOR;
    }
    argWriter.SetString(PREFS_CACHE_COMPLETED_DOWNLOADS, names);
}

void KRTWebImageCache::LoadMyData(KRTIStorageReader& argReader) {
    const auto names = Strings::Split(argReader.GetString(PREFS_CACHE_COMPLETED_DOWNLOADS, ""),
                                      COMPLETED_DOWNLOAD_SEPARATOR, Strings::Empties::Drop);
    completedDownloads = {names.begin(), names.end()};
}
