#pragma once

#include <map>

#include "ads/crosspromo/WBNCrossPromoData.h"
#include "core/events/KRTEvent.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"

struct KRTRESTResponse;

/// Promotes the studio's other apps. It downloads a configuration from the address in the ad parameter
/// "CpxEndpointUrl", keeps it and its images on the disk, and serves the burst popup and the placements of both trays.
class WBNCrossPromoManager : public KRTSingletonManagerBehaviour<WBNCrossPromoManager> {
public:
    using BurstPtr = std::shared_ptr<WBNCrossPromoGetXData>;
    using SpotPtr = std::shared_ptr<WBNCrossPromoSpotData>;
    /// Placement tags, each with the name of its app.
    using Assignments = std::vector<std::pair<std::string, std::string>>;

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnAppPause(bool argPaused) override;
    void LoadMyData(KRTIStorageReader& argReader) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;

    /// The first download starts once the ad parameters and the advertising id have both arrived.
    void Initialize(const std::string& argTreasureDataUdid);
    std::string ReplaceEndpointQueryParameters(std::string argUrl, const std::string& argValidationId) const;

    // Burst promotions. Those of a new configuration wait for the next start.

    bool IsCpxBurstEnabled() const { return cpxBurstConfigured; }
    BurstPtr GetValidGetXPromoForDate(DateTime argDate) const;
    bool ShouldGetXPromoBeDisplayed(const BurstPtr& argPromo, DateTime argDate) const;
    bool DisplayBurstPromotionForDate(DateTime argDate);
    bool DisplayBurstPromo(const BurstPtr& argPromo);
    void MarkGetXPromoAsSeen(const BurstPtr& argPromo);
    static std::string GetXPromoTextReplace(const std::string& argText);

    // Placements

    static bool IsPlacementForResults(const std::string& argTag) { return argTag.find("result") != std::string::npos; }
    bool IsCrossPromoAdReady(const std::string& argTag) const { return qnvAssignedPromos.contains(argTag); }
    std::string GetCrossPromoButtonText(const std::string& argTag) const;
    std::shared_ptr<Texture> GetCrossPromoSpotImage(const std::string& argTag) const;
    void ReloadCrossPromoAd(const std::string& argTag);
    void CrossPromoSpotImpression(const std::string& argTag);
    void CrossPromoAdClick(const std::string& argTag);
    void TrayOpenImpression();
    void ResultsTrayOpenImpression(const std::string& argAnimationName);
    Assignments GetCrossPromoTrayAnalyticParameters(bool argUseResultsTrayPromos) const;
    int GetNumberOfHighPriorityPromos() const { return numHighPriorityPromos; }
    bool ShouldBadgeCrossPromoTray() const;
    void ClearCrossPromoTrayBadge();

    float resultsScreenTrayMinAspectRatioPhone = 1.75f;
    bool useAlternateResultScreenUIForCrossPromoTray = false;
    bool pulseAnimationOnResultsScreenPromo = false;

    KRTEvent<const std::string&> CrossPromoAdReady;
    KRTEvent<const Assignments&> trayImpression;
    KRTEvent<const Assignments&> resultsTrayImpressions;
    /// The flag tells whether the tag is one of the results tray.
    KRTEvent<const std::string&, const WBNCrossPromoSpotData&, bool> promoSpotClicked;
    KRTEvent<const WBNCrossPromoGetXData&> burstImpression;
    KRTEvent<const WBNCrossPromoGetXData&> burstAccepted;
    KRTEvent<const WBNCrossPromoGetXData&> burstDeclined;
    KRTEvent<> trayScrolled;
    KRTEvent<> trayClickedDuringAnimation;

private:
    enum class LoadConfigTypes { Burst, TrayResults };

    struct Placement {
        SpotPtr promo;
        std::shared_ptr<Texture> image;
    };

    static void SendTracker(const std::string& argUrl);

    void HandleAdParamsReady();
    void HandleAdvertisingIDReady(const std::string& argAdvertisingId);
    void LoadLocalCpxConfig(LoadConfigTypes argType);
    /// The ids of the promotions seen, each at most a name's size, and no more than MOST_SEEN_PROMOS, the newest.
    void LoadSeenPromos(KRTIStorageReader& argReader);
    void DeleteLocalData();
    void DownloadCacheNextCpxConfig();
    void HandleConfigResponse(const KRTRESTResponse& argResponse);
    /// False for an empty document. Throws for a malformed one.
    bool StoreConfig(const std::string& argText);
    std::string GetImageSizeText(Vector2 argTabletSize, Vector2 argPhoneSize) const;

    /// The burst promotions of a configuration read at start; a download only removes some of them later.
    void InitializeCpxBurstFromConfig(const CrossPromoJsonConfigObject& argConfig);
    std::vector<BurstPtr> BuildBursts(const CrossPromoJsonConfigObject& argConfig, bool argRequestImages) const;
    void FilterActiveGetXWithNextConfig(const CrossPromoJsonConfigObject& argConfig);

    void InitializeCpxTrayResultsFromConfig(const CrossPromoJsonConfigObject& argConfig);
    /// The valid promotions, with those that give way once installed at the back, and how many come before those.
    std::pair<std::vector<SpotPtr>, int> GetSortedPromoList(const std::vector<SpotPromoJsonObject>& argEntries) const;
    void HandleAllImagesCacheCompleted();
    void AssignQnvAdForTag(const std::string& argTag);
    bool TryAssign(const std::string& argTag, const SpotPtr& argPromo);
    bool AssignFirstUnused(const std::string& argTag, const std::vector<SpotPtr>& argPromos);
    bool AssignNextInRotation(const std::string& argTag);

    bool scaleTabletSizeWithDeviceDpi = false;
    Vector2 tabletTrayImageSize{0}, tabletResultsImageSize{0}, tabletBurstImageSize{0};
    bool scalePhoneSizeWithDeviceDpi = false;
    Vector2 phoneTrayImageSize{0}, phoneResultsImageSize{0}, phoneBurstImageSize{0};
    std::vector<std::string> crossPromoAdTags;
    /// Off, the results placements are one spot that rotates.
    bool resultsScreenTrayEnabled = false;

    static constexpr size_t MOST_SEEN_PROMOS = 30;

    // Saved.
    std::string lastUsedTrayBadgeId;
    std::string qnCrossPromoConfigMD5;
    /// The promotions shown last, oldest first, at most MOST_SEEN_PROMOS of them.
    std::vector<std::string> seenGetXOrdered;
    std::string lastResultsId;
    int currentResultPromoIndex = 0;
    std::string cachedEndpointUrl;
    bool cachedUseCPXForTray = false;
    std::shared_ptr<KRTWebImageCache> crossPromoImageCache;

    std::string cpxConfigFilepath;
    std::string loadedValidationId;
    std::string treasureDataUdid;
    std::optional<DateTime> lastAttemptedSync;
    std::optional<DateTime> lastSuccessfulSync;
    bool initAdvertisingId = false;
    bool initAdParamsReady = false;

    std::vector<BurstPtr> activeGetX;
    bool cpxBurstConfigured = false;

    std::vector<SpotPtr> trayPromos;
    std::vector<SpotPtr> resultPromos;
    int numHighPriorityPromos = 0;
    std::map<std::string, Placement> qnvAssignedPromos;
    std::string currentTrayBadgeId;
    std::string qnvCrossPromoTrayOpenTracker;
    bool clickActionLock = false;
};
