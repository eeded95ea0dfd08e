#pragma once

#include <set>
#include <string>

#include "core/storage/KRTISaveable.h"
#include "services/KRTPendingCallbacks.h"

/// Downloads each image once into one directory, under the name at the end of its URL. It remembers across runs which
/// downloads completed. A name that is not a plain file name counts as a failed download.
class KRTWebImageCache : public Object, public KRTISaveable {
public:
    static constexpr const char* PREFS_CACHE_COMPLETED_DOWNLOADS = "WEB_IMAGE_COMPLETED_DOWNLOADS";
    static constexpr char COMPLETED_DOWNLOAD_SEPARATOR = '\x02';

    explicit KRTWebImageCache(std::string argCacheFilepath);

    void CacheImage(const std::string& argUrl);
    /// Empty for a URL that names no usable file.
    std::string GetFilepathForUrl(const std::string& argUrl) const;
    bool IsImageCached(const std::string& argUrl) const;
    /// Calls back at once when nothing is downloading.
    void WaitForAllDownloadsToComplete(Action argCallback);
    /// Deletes the files that nobody asked for in this run.
    void DeleteUnusedImages();
    void DeleteAll();

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

private:
    void OnDownloadEnded(const std::string& argName, bool argSucceeded);
    void DeleteFilesExcept(const std::set<std::string>& argKept);

    std::string cacheFilepath;
    std::set<std::string> completedDownloads;
    std::set<std::string> imagesCachedThisSession;
    std::set<std::string> imagesDownloading;
    KRTPendingCallbacks<> onAllDownloadsCompleted;
};
