#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Prelude.h"

/// The attribution values that another platform's store takes. They are carried along and have no effect here.
struct SKAdNetworkParams {
    bool ValidSKAdNetworkParams() const;
    /// Empty unless all eight are there.
    std::string GetSKAdNetworkParamsJson() const;

    std::string skVersion;
    std::string skAdNetworkIdentifier;
    std::string skAdNetworkCampaignId;
    std::string skiTunesItemIdentifier;
    std::string skAdNetworkNonce;
    std::string skAdNetworkSourceAppIdentifier;
    std::string skAdNetworkTimestamp;
    std::string skAdNetworkAttributionSignature;
};

/// The keys that every promotion has.
struct PromoJsonObject : SKAdNetworkParams {
    std::string titleText;
    std::string imageUrl;
    std::string androidStoreUrl;
    std::string iOsStoreId;
    std::string kochavaAttribution;
    std::string analyticsAppName;
    std::string qnvImpressionTracker;
    std::string qnvClickTracker;
};

/// A burst promotion as the server describes it.
struct GetXPromoJsonObject : PromoJsonObject {
    bool ValidConfig() const;

    std::string getXId;
    std::string descriptionText;
    std::string startDate;
    std::string endDate;
    std::string getButtonLabel;
    std::string cancelButtonLabel;
    std::string bundleId;
    std::string qnvDismissTracker;
    std::string specialTags;
};

/// A promotion of either tray as the server describes it.
struct SpotPromoJsonObject : PromoJsonObject {
    bool ValidConfig() const;

    std::string androidBundleId;
    std::string androidAppUrl;
    bool clientSortWhenInstalled = false;
};

struct CrossPromoTrayJsonConfigObject {
    std::string badgeId;
    std::string qnvTrayOpenTracker;
    std::vector<SpotPromoJsonObject> promotions;
};

struct CrossPromoResultsJsonConfigObject {
    std::string resetIndexId;
    std::vector<SpotPromoJsonObject> promotions;
};

/// The downloaded configuration. A tray without a list of promotions counts as absent.
struct CrossPromoJsonConfigObject {
    /// None for an empty document. Throws JsonError for one that is not a JSON object.
    static std::optional<CrossPromoJsonConfigObject> Parse(std::string_view argText);

    std::string validationId;
    std::vector<GetXPromoJsonObject> getx;
    std::optional<CrossPromoTrayJsonConfigObject> tray;
    std::optional<CrossPromoResultsJsonConfigObject> resultscreen;
};
