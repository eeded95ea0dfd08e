/*
 * Turns the downloaded promotion document into plain structs. Parse walks the top level and hands
 * bursts to ReadBurst and the lists of both trays to ReadSpots, which share ReadCommonKeys. Parse
 * does not call ValidConfig, so incomplete promotions stay in the lists until a user of the
 * structs checks them.
 */
#include "ads/crosspromo/CrossPromoJsonConfigObject.h"

#include <algorithm>

#include "platform/base/Json.h"
#include "platform/base/Strings.h"

namespace {

// Pairs each JSON key with its member. Reading, checking and writing all loop over this table, so
// an entry added here takes part in all three.
constexpr std::pair<const char*, std::string SKAdNetworkParams::*> STORE_KIT_KEYS[] = {
    {"skVersion", &SKAdNetworkParams::skVersion},
    {"skAdNetworkIdentifier", &SKAdNetworkParams::skAdNetworkIdentifier},
    {"skAdNetworkCampaignId", &SKAdNetworkParams::skAdNetworkCampaignId},
    {"skiTunesItemIdentifier", &SKAdNetworkParams::skiTunesItemIdentifier},
    {"skAdNetworkNonce", &SKAdNetworkParams::skAdNetworkNonce},
    {"skAdNetworkSourceAppIdentifier", &SKAdNetworkParams::skAdNetworkSourceAppIdentifier},
    {"skAdNetworkTimestamp", &SKAdNetworkParams::skAdNetworkTimestamp},
    {"skAdNetworkAttributionSignature", &SKAdNetworkParams::skAdNetworkAttributionSignature},
};

// Only the length counts, so a text of blanks passes as present.
bool NoneEmpty(std::initializer_list<std::string_view> argTexts) {
    return std::ranges::none_of(argTexts, &std::string_view::empty);
}

// Fills just the part that bursts and tray entries have in common; the callers add their own keys
// afterwards.
void ReadCommonKeys(const Json& argJson, PromoJsonObject& argPromo) {
    argPromo.titleText = argJson.Get("titleText").StringOr();
    argPromo.imageUrl = argJson.Get("imageUrl").StringOr();
    argPromo.androidStoreUrl = argJson.Get("androidStoreUrl").StringOr();
    argPromo.iOsStoreId = argJson.Get("iOsStoreId").StringOr();
    argPromo.kochavaAttribution = argJson.Get("kochavaAttribution").StringOr();
    argPromo.analyticsAppName = argJson.Get("analyticsAppName").StringOr();
    argPromo.qnvImpressionTracker = argJson.Get("qnvImpressionTracker").StringOr();
    argPromo.qnvClickTracker = argJson.Get("qnvClickTracker").StringOr();
    for (const auto& [key, field] : STORE_KIT_KEYS) {
        argPromo.*field = argJson.Get(key).StringOr();
    }
}

GetXPromoJsonObject ReadBurst(const Json& argJson) {
    GetXPromoJsonObject promo;
    ReadCommonKeys(argJson, promo);
    promo.getXId = argJson.Get("getXId").StringOr();
    promo.descriptionText = argJson.Get("descriptionText").StringOr();
    promo.startDate = argJson.Get("startDate").StringOr();
    promo.endDate = argJson.Get("endDate").StringOr();
    promo.getButtonLabel = argJson.Get("getButtonLabel").StringOr();
    promo.cancelButtonLabel = argJson.Get("cancelButtonLabel").StringOr();
    promo.bundleId = argJson.Get("bundleId").StringOr();
    promo.qnvDismissTracker = argJson.Get("qnvDismissTracker").StringOr();
    promo.specialTags = argJson.Get("specialTags").StringOr();
    return promo;
}

// The caller must have made sure that "promotions" is an array, as Parse does.
std::vector<SpotPromoJsonObject> ReadSpots(const Json& argTray) {
    std::vector<SpotPromoJsonObject> spots;
    for (const Json& entry : argTray.Get("promotions").AsArray()) {
        // The reference is good until the vector grows again, which happens only at the start of
        // the next round.
        SpotPromoJsonObject& spot = spots.emplace_back();
        ReadCommonKeys(entry, spot);
        spot.androidBundleId = entry.Get("androidBundleId").StringOr();
        spot.androidAppUrl = entry.Get("androidAppUrl").StringOr();
        spot.clientSortWhenInstalled = entry.Get("clientSortWhenInstalled").BoolOr(false);
    }
    return spots;
}

}  // namespace

bool SKAdNetworkParams::ValidSKAdNetworkParams() const {
    return std::ranges::none_of(STORE_KIT_KEYS, [this](const auto& argKey) { return (this->*argKey.second).empty(); });
}

// All or nothing: seven filled values out of eight give an empty text. The output uses the same
// keys that are read.
std::string SKAdNetworkParams::GetSKAdNetworkParamsJson() const {
    if (!ValidSKAdNetworkParams()) {
        return {};
    }
    Json json;
    for (const auto& [key, field] : STORE_KIT_KEYS) {
        json[key] = this->*field;
    }
    return json.ToString();
}

// Labels, trackers and the bundle id may be missing. The dates need only be non-empty here;
// WBNCrossPromoGetXData parses them, and its Accept step tests the store link, which is not in
// this list either.
bool GetXPromoJsonObject::ValidConfig() const {
    return NoneEmpty(
        {getXId, titleText, descriptionText, startDate, endDate, imageUrl, kochavaAttribution, analyticsAppName});
}

// Unlike a burst, an entry needs its store links but no analytics name.
bool SpotPromoJsonObject::ValidConfig() const {
    return NoneEmpty({titleText, imageUrl, androidStoreUrl, iOsStoreId, kochavaAttribution});
}

std::optional<CrossPromoJsonConfigObject> CrossPromoJsonConfigObject::Parse(std::string_view argText) {
    // Blank text, including nothing but whitespace, means no configuration and is not an error,
    // whereas "[]" reaches the throw below.
    if (Strings::Trim(argText).empty()) {
        return {};
    }
    const Json json = Json::Parse(argText);
    if (!json.isObject()) {
        throw JsonError("The configuration is not an object");
    }
    CrossPromoJsonConfigObject config;
    config.validationId = json.Get("validationId").StringOr();
    // Without an array here the list of bursts simply stays empty.
    if (const Json& bursts = json.Get("getx"); bursts.isArray()) {
        std::ranges::transform(bursts.AsArray(), std::back_inserter(config.getx), ReadBurst);
    }
    // A tray with a badgeId but no list stays unset, along with its badge. An empty list still
    // sets the tray, with no promotions in it.
    if (const Json& tray = json.Get("tray"); tray.Get("promotions").isArray()) {
        config.tray = {tray.Get("badgeId").StringOr(), tray.Get("qnvTrayOpenTracker").StringOr(), ReadSpots(tray)};
    }
    if (const Json& results = json.Get("resultscreen"); results.Get("promotions").isArray()) {
        config.resultscreen = {results.Get("resetIndexId").StringOr(), ReadSpots(results)};
    }
    return config;
}
