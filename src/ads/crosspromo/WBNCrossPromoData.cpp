/*
 * Turns parsed promotions into objects that can be shown and opened. The constructors copy the
 * texts, and only a complete promotion reaches Accept, which judges the store link and has the
 * picture cached. LoadImageTexture later reads the picture from the cached file. Bursts can also
 * be compared with one another, and tray entries prefer the installed app to its store page.
 */
#include "ads/crosspromo/WBNCrossPromoData.h"

#include <tuple>

#include "core/device/KRTUtilDevice.h"
#include "platform/base/Format.h"
#include "platform/base/Strings.h"
#include "platform/device/Device.h"
#include "services/network/KRTWebImageCache.h"
#include "ui/assets/KRTFileAssetLoader.h"

namespace {

/// Links are downloaded, so one must have a scheme and must not name a local file.
bool MayOpen(const std::string& argLink) {
    // Lower case first, so that "FILE:" is caught like "file:".
    const std::string link = Strings::ToLower(argLink);
    const size_t end = link.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-.");
    // In ASCII the digits, signs and the colon come before 'a', so this also demands that the
    // scheme starts with a letter.
    return end != std::string::npos && link[end] == ':' && link[0] >= 'a' && !link.starts_with("file:");
}

}  // namespace

// The bundle id is passed separately because bursts and tray entries keep it under different keys.
WBNCrossPromoData::WBNCrossPromoData(const PromoJsonObject& argJson, std::string argBundleId)
    : SKAdNetworkParams(argJson),
      titleText(argJson.titleText),
      analyticsAppName(argJson.analyticsAppName),
      imageUrl(argJson.imageUrl),
      androidBundleId(std::move(argBundleId)),
      androidStoreUrl(argJson.androidStoreUrl),
      qnvImpressionUrl(argJson.qnvImpressionTracker),
      qnvClickUrl(argJson.qnvClickTracker),
      kochavaAttribution(argJson.kochavaAttribution) {}

// A promotion with a refused link downloads no picture. Without a cache it can still be valid, but
// gets no file path.
void WBNCrossPromoData::Accept(KRTWebImageCache* argImageCache) {
    _isValid = MayOpen(androidStoreUrl);
    if (_isValid && argImageCache) {
        argImageCache->CacheImage(imageUrl);
        imageCacheFilepath = argImageCache->GetFilepathForUrl(imageUrl);
    }
}

bool WBNCrossPromoData::IsAppInstalled() const {
    // A promotion without a bundle id counts as not installed.
    return !androidBundleId.empty() && KRTUtil::ApplicationInstalled(androidBundleId);
}

std::shared_ptr<Texture> WBNCrossPromoData::LoadImageTexture() {
    // Releases the texture of an earlier call first, so that at most one is held.
    UnloadResources();
    imageTextureAsset = KRTFileAssetLoader::LoadTexture(imageCacheFilepath);
    return imageTextureAsset ? imageTextureAsset->asset() : nullptr;
}

void WBNCrossPromoData::UnloadResources() {
    // The member is emptied as the asset is handed over, so a second call cannot unload the same
    // asset again.
    KRTAssetExtensions::UnloadSafely(std::exchange(imageTextureAsset, nullptr));
}

WBNCrossPromoGetXData::WBNCrossPromoGetXData(const GetXPromoJsonObject& argJson, KRTWebImageCache* argImageCache)
    : WBNCrossPromoData(argJson, argJson.bundleId),
      id(argJson.getXId),
      descriptionText(argJson.descriptionText),
      getButtonLabel(argJson.getButtonLabel),
      cancelButtonLabel(argJson.cancelButtonLabel),
      qnvDismissUrl(argJson.qnvDismissTracker),
      specialTags(argJson.specialTags) {
    const auto start = DateTime::Parse(argJson.startDate);
    const auto end = DateTime::Parse(argJson.endDate);
    // Both dates must parse as well; otherwise Accept is not reached and no picture is requested.
    if (argJson.ValidConfig() && start && end) {
        dateStart = *start;
        dateEnd = *end;
        Accept(argImageCache);
    }
}

bool WBNCrossPromoGetXData::NavigateToStorePage() const {
    return Device::OpenUrl(androidStoreUrl);
}

// A null argument counts as different. The campaign id, nonce, timestamp and signature are left
// out, so a burst that is merely signed anew is not a change. The tuples hold references, so no
// text is copied.
bool WBNCrossPromoGetXData::HasSignificantDifference(const WBNCrossPromoGetXData* argOther) const {
    const auto significant = [](const WBNCrossPromoGetXData& arg) {
        return std::tie(arg.id, arg.analyticsAppName, arg.titleText, arg.descriptionText, arg.dateStart, arg.dateEnd,
                        arg.imageUrl, arg.getButtonLabel, arg.cancelButtonLabel, arg.androidBundleId,
                        arg.qnvImpressionUrl, arg.qnvDismissUrl, arg.qnvClickUrl, arg.kochavaAttribution,
                        arg.androidStoreUrl, arg.specialTags, arg.skVersion, arg.skAdNetworkIdentifier,
                        arg.skiTunesItemIdentifier, arg.skAdNetworkSourceAppIdentifier);
    };
    return !argOther || significant(*this) != significant(*argOther);
}

std::string WBNCrossPromoGetXData::ToString() const {
    return Format("GetXData - id: {0}, imageUrl: {1}, title: {2}, description: {3}, dateRange: {4} - {5}", id, imageUrl,
                  titleText, descriptionText, dateStart, dateEnd);
}

WBNCrossPromoSpotData::WBNCrossPromoSpotData(const SpotPromoJsonObject& argJson, KRTWebImageCache& argImageCache)
    : WBNCrossPromoData(argJson, argJson.androidBundleId),
      androidAppUrl(argJson.androidAppUrl),
      sortToBackWhenInstalled(argJson.clientSortWhenInstalled),
      appIsAlreadyInstalledOnClient(IsAppInstalled()) {
    if (argJson.ValidConfig()) {
        Accept(&argImageCache);
    }
}

bool WBNCrossPromoSpotData::OpenAppOrNavigateToStorePage() const {
    // Installation is checked afresh, as it may have changed since construction. An installed app
    // is tried by its link, then by its bundle id, and if both fail the store page is next. Accept
    // tests only the store link, so the app link is tested here.
    if (IsAppInstalled() && ((MayOpen(androidAppUrl) && Device::OpenUrl(androidAppUrl)) ||
                             KRTUtil::LaunchAndroidAppFromBundleId(androidBundleId))) {
        return true;
    }
    return KRTUtil::IsInternetAvailable() && Device::OpenUrl(androidStoreUrl);
}

std::string WBNCrossPromoSpotData::ToString() const {
    return Format("CrossPromoSpotData - text: {0}, imageUrl: {1} isInstalled: {2}", titleText, imageUrl,
                  appIsAlreadyInstalledOnClient);
}
