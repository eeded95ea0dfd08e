/*
 * Holds the studio's own ads as assets and turns them into the JSON lists that the ad library
 * takes. Each list passes through ListToJson, which asks every config for its own entry. That
 * config starts from the ToJson of its ad and adds the two tracking links.
 */
#include "ads/house/KRTInternalAdsConfigs.h"

#include "platform/base/Strings.h"

REGISTER_ASSET(KRTInternalAd);
REGISTER_ASSET(KRTInternalRewardedVideoAd);
REGISTER_ASSET(KRTInternalAdsConfigs);

namespace {

// An empty list gives an empty string, not an empty JSON array. Two configs under "ads" give {
// "ads":[first, second] }. The member name goes in unescaped, so it must be plain text.
std::string ListToJson(const std::string& argMember, const auto& argConfigs) {
    if (argConfigs.empty()) {
        return {};
    }
    std::vector<std::string> entries;
    for (const auto& config : argConfigs) {
        // A config without an ad yields an empty string, which would leave a stray comma in the
        // array. If no config has an ad, the result is still an object with an empty array.
        if (config.adBaseData) {
            entries.push_back(config.ToJSONString());
        }
    }
    return "{ \"" + argMember + "\":[" + Strings::Join(entries, ", ") + "] }";
}

}  // namespace

void KRTInternalAd::Fields(FieldVisitor& argField) {
    argField("creative", creative);
    argField("lcreative", lcreative);
    argField("lcreativeTablet", lcreativeTablet);
    argField("clickurl", clickurl);
    argField("altclickurl", altclickurl);
}

JsonObject KRTInternalAd::ToJson() const {
    return {{"creative", creative},
            {"lcreative", lcreative},
            {"lcreativeTablet", lcreativeTablet},
            {"clickurl", clickurl},
            {"altclickurl", altclickurl}};
}

void KRTInternalRewardedVideoAd::Fields(FieldVisitor& argField) {
    argField("creative", creative);
    argField("clickurl", clickurl);
}

JsonObject KRTInternalRewardedVideoAd::ToJson() const {
    return {{"creative", creative}, {"clickurl", clickurl}};
}

void KRTInternalAdsConfigs::Fields(FieldVisitor& argField) {
    argField("internalAdsImageDirectory", internalAdsImageDirectory);
    argField("internalAdsVideoDirectory", internalAdsVideoDirectory);
    argField("ads", ads);
    argField("videoAds", videoAds);
}

std::string KRTInternalAdsConfigs::ToImageAdsJSONString() const {
    return ListToJson("ads", ads);
}

std::string KRTInternalAdsConfigs::ToVideoAdsJSONString() const {
    return ListToJson("videos", videoAds);
}
