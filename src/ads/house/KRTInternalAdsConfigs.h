#pragma once

#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/base/Json.h"
#include "platform/scene/DataAsset.h"

/// One of the studio's own picture ads.
class KRTInternalAd : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;
    JsonObject ToJson() const;

    std::string creative;
    std::string lcreative;
    std::string lcreativeTablet;
    std::string clickurl;
    std::string altclickurl;
};

/// One of the studio's own videos.
class KRTInternalRewardedVideoAd : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;
    JsonObject ToJson() const;

    std::string creative;
    std::string clickurl;
};

/// A house ad with its tracking links.
template <typename Ad>
struct KRTInternalAdConfig {
    void Fields(FieldVisitor& argField) {
        argField("appName", appName);
        argField("adBaseData", adBaseData, Optional);
        argField("kochavaurl", kochavaurl);
        argField("impressionUrl", impressionUrl);
    }

    /// Empty without an ad.
    std::string ToJSONString() const {
        if (!adBaseData) {
            return {};
        }
        JsonObject entry = adBaseData->ToJson();
        entry["kochavaurl"] = kochavaurl;
        entry["impurl"] = impressionUrl;
        return Json(std::move(entry)).ToString();
    }

    std::string appName;
    std::shared_ptr<Ad> adBaseData;
    std::string kochavaurl;
    std::string impressionUrl;
};
using KRTInternalImageAdsConfig = KRTInternalAdConfig<KRTInternalAd>;
using KRTInternalVideoAdsConfig = KRTInternalAdConfig<KRTInternalRewardedVideoAd>;

/// All the house ads, in the form that the ad library takes.
class KRTInternalAdsConfigs : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    // Each is empty when its list is.
    std::string ToImageAdsJSONString() const;
    std::string ToVideoAdsJSONString() const;

    std::string internalAdsImageDirectory;
    std::string internalAdsVideoDirectory;
    std::vector<KRTInternalImageAdsConfig> ads;
    std::vector<KRTInternalVideoAdsConfig> videoAds;
};
