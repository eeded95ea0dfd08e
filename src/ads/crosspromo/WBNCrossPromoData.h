#pragma once

#include "ads/crosspromo/CrossPromoJsonConfigObject.h"
#include "platform/base/DateTime.h"
#include "ui/assets/KRTAsset.h"

class KRTWebImageCache;

namespace platform {
class Texture;
}

/// What every promotion has: the app, its trackers, and an image that is loaded on demand.
class WBNCrossPromoData : public SKAdNetworkParams {
public:
    WBNCrossPromoData(const WBNCrossPromoData&) = delete;
    WBNCrossPromoData& operator=(const WBNCrossPromoData&) = delete;
    ~WBNCrossPromoData() { UnloadResources(); }

    bool isValid() const { return _isValid; }
    /// Null until the image has been downloaded.
    std::shared_ptr<Texture> LoadImageTexture();
    void UnloadResources();

    std::string titleText;
    std::string analyticsAppName;
    std::string imageUrl;
    std::string androidBundleId;
    std::string androidStoreUrl;
    std::string qnvImpressionUrl;
    std::string qnvClickUrl;
    std::string kochavaAttribution;

protected:
    WBNCrossPromoData(const PromoJsonObject& argJson, std::string argBundleId);

    /// Makes the record valid and requests its image, unless its store link is one that must not be opened.
    void Accept(KRTWebImageCache* argImageCache);
    bool IsAppInstalled() const;

private:
    std::string imageCacheFilepath;
    KRTAssetPtr<Texture> imageTextureAsset;
    bool _isValid = false;
};

/// A burst promotion: a message box that is shown once, between two dates.
class WBNCrossPromoGetXData : public WBNCrossPromoData {
public:
    /// Without a cache the image is not requested.
    WBNCrossPromoGetXData(const GetXPromoJsonObject& argJson, KRTWebImageCache* argImageCache);

    bool GetIsGetXPromoInstalled() const { return IsAppInstalled(); }
    /// Whether the store page opened.
    [[nodiscard]] bool NavigateToStorePage() const;
    /// Values that the server makes anew for every answer do not count.
    bool HasSignificantDifference(const WBNCrossPromoGetXData* argOther) const;
    std::string ToString() const;

    std::string id;
    std::string descriptionText;
    DateTime dateStart;
    DateTime dateEnd;
    std::string getButtonLabel;
    std::string cancelButtonLabel;
    std::string qnvDismissUrl;
    std::string specialTags;
};

/// A promotion in the map's tray or the results tray.
class WBNCrossPromoSpotData : public WBNCrossPromoData {
public:
    WBNCrossPromoSpotData(const SpotPromoJsonObject& argJson, KRTWebImageCache& argImageCache);

    bool IsPromoAppInstalled() const { return IsAppInstalled(); }
    /// Whether the app or its store page opened; the store is not tried offline.
    [[nodiscard]] bool OpenAppOrNavigateToStorePage() const;
    std::string ToString() const;

    std::string androidAppUrl;
    bool sortToBackWhenInstalled;
    /// When the record was built.
    bool appIsAlreadyInstalledOnClient;
};
