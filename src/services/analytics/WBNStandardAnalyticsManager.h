#pragma once

#include <array>

#include "core/config/KRTPlatformSchemeStrings.h"
#include "services/analytics/KRTAnalyticsManager.h"
#include "services/analytics/WBNConversionValueAnalytics.h"

class KRTAppsFlyerProvider;
class KRTFirebaseAnalyticsProvider;
class KRTFlurryAnalyticsProvider;
class KRTTreasureDataAnalyticsProvider;

/// Runs the four providers. Ad parameters switch each on or off, and the switches are remembered for the next run. A
/// game derives from it to add its columns and subscriptions.
class WBNStandardAnalyticsManager : public KRTAnalyticsManager {
public:
    static constexpr const char* FLURRY_DATA_KILLSWITCH_ADPARAM = "flurryEnabled";
    static constexpr const char* FLURRY_DATA_ENABLED_KEY = "FlurryDataEnabled";
    static constexpr const char* TREASURE_DATA_KILLSWITCH_ADPARAM = "treasuredata";
    static constexpr const char* TREASURE_DATA_ENABLED_KEY = "TreasureDataEnabled";
    static constexpr const char* TREASURE_DATA_QNV_ID_COLUMN = "qn_global_id";
    static constexpr const char* APPSFLYER_KILLSWITCH_ADPARAM = "appsflyer";
    static constexpr const char* APPSFLYER_ENABLED_KEY = "AppsFlyerEnabled";
    static constexpr const char* FIREBASE_ANALYTICS_KILLSWITCH_ADPARAM = "firebaseAnalytics";
    static constexpr const char* FIREBASE_ANALYTICS_ENABLED_KEY = "FirebaseAnalyticsEnabled";
    static constexpr const char* KOCHAVA_EVENT_FIRED_SAVE_FORMAT_KEY = "Analytics_Kochava_Fired_Index_{0}";

    static Ref<WBNStandardAnalyticsManager> wbnInstance() { return instance().As<WBNStandardAnalyticsManager>(); }

    std::string treasureDataUdid() const;
    std::string treasureDataSessionId() const;
    WBNConversionValueAnalytics& conversionAnalytics();
    bool debugLogEvents() const;
    void setDebugLogEvents(bool argEnabled);

    void OnAppResume();
    using Component::OnAppPause;
    /// Ends the table service's session. The scene does not call this one.
    void OnAppPause();

    void Fields(FieldVisitor& argField) override;
    void DoFirstUpdate() override;
    void PopulateAllTreasureDataParameters(KRTTypedParams& argParams) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

protected:
    void InitializeProviders(Action argOnInitialized) override;
    /// Where a game subscribes to what it reports. Runs in the first update.
    virtual void RegisterGameSystemAnalytics() {}
    virtual std::unique_ptr<WBNConversionValueAnalytics> CreateConversionAnalytics();

    bool flurryDataEnabled = true;
    bool treasureDataEnabled = true;
    bool firebaseAnalyticsEnabled = true;
    bool appsFlyerEnabled = true;

    // Each is made at most once a run, and kept while it is switched off.
    std::shared_ptr<KRTFlurryAnalyticsProvider> flurryDataProvider;
    std::shared_ptr<KRTFirebaseAnalyticsProvider> firebaseAnalyticsProvider;
    std::shared_ptr<KRTAppsFlyerProvider> appsFlyerProvider;
    std::shared_ptr<KRTTreasureDataAnalyticsProvider> treasureDataProvider;

private:
    /// An event for a start that falls exactly so many days after installation.
    struct DailyAttribution {
        std::string ToString() const;

        int dayQty;
        std::string eventName;
        bool hasBeenSent = false;
    };

    // Each brings `activeProviders` in line with one switch.
    void SyncFlurryProvider();
    void SyncFirebaseProvider();
    void SyncAppsFlyerProvider();
    void SyncTreasureDataProvider();
    void SetProviderActive(const std::shared_ptr<KRTIAnalyticsProvider>& argProvider, bool argActive);

    void CheckProvidersInitialized();
    void SendDailyAttribution();
    void HandleAdParamsReady();

    std::shared_ptr<KRTPlatformSchemeStrings> flurryApiKeys;
    std::shared_ptr<KRTPlatformSchemeStrings> treasureDataDatabase;
    std::shared_ptr<KRTPlatformSchemeStrings> treasureDataTable;
    float uploadEventsEverySecs = 15;
    int appsFlyerMinTimeBetweenSessions = 30;

    std::array<DailyAttribution, 4> dailyEvents{
        {{1, "FirstDay"}, {7, "SeventhDay"}, {14, "FourteenthDay"}, {30, "ThirtyDay"}}};
    std::unique_ptr<WBNConversionValueAnalytics> conversions;
    int eventSequence = 0;
    /// The other providers are ready as soon as they exist.
    bool isAppsFlyerReady = false;
    bool ranProviderInit = false;
    Action onProvidersInitialized;
};
