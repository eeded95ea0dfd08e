/*
 * Makes the Flurry, Firebase, AppsFlyer and Treasure Data providers and keeps activeProviders, the
 * list inherited from KRTAnalyticsManager, in line with four switches. LoadMyData restores the
 * switches, HandleAdParamsReady updates them from ad parameters, and a Sync method per provider
 * applies them, making the provider when it is first needed. InitializeProviders syncs the first
 * three directly and leaves Treasure Data to the advertising id callback.
 * CheckProvidersInitialized reports readiness once that callback has run and AppsFlyer is either
 * ready or switched off.
 */
#include "services/analytics/WBNStandardAnalyticsManager.h"

#include "ads/KRTAdManager.h"
#include "core/app/KRTAppSessionInfo.h"
#include "core/device/KRTUserDeviceInfo.h"
#include "core/device/KRTUtilDevice.h"
#include "core/time/KRTDateTime.h"
#include "platform/base/Format.h"
#include "platform/base/Settings.h"
#include "services/analytics/providers/KRTAppsFlyerProvider.h"
#include "services/analytics/providers/KRTFirebaseAnalyticsProvider.h"
#include "services/analytics/providers/KRTFlurryAnalyticsProvider.h"
#include "services/analytics/providers/KRTTreasureDataAnalyticsProvider.h"

REGISTER_COMPONENT(WBNStandardAnalyticsManager);

namespace {

// The columns hold functions rather than values, so each id is read when its function is called.
// The advertising id reads "n/a" until adInfoReady() is true.
std::vector<KRTTreasureDataAnalyticsProvider::Column> IdentifierColumns() {
    return {
        {"idfa",
         []() -> Json { return KRTUserDeviceInfo::adInfoReady() ? KRTUserDeviceInfo::deviceAdvertisingId() : "n/a"; }},
        {"device_id", []() -> Json { return KRTUserDeviceInfo::GetAndroidID(); }},
        {WBNStandardAnalyticsManager::TREASURE_DATA_QNV_ID_COLUMN,
         []() -> Json { return KRTAdManager::instance()->GetQNVID(); }}};
}

/// "de" for "de_DE.UTF-8".
std::string LanguageCode() {
    const std::string& locale = Device::facts().locale;
    // Cuts at the first character that is no lowercase letter: in "de_DE.UTF-8" that is the
    // underscore at index 2. A locale of lowercase letters alone is kept whole, and one that
    // begins otherwise, such as "C", gives an empty string.
    return locale.substr(0, locale.find_first_not_of("abcdefghijklmnopqrstuvwxyz"));
}

/// Whether the ad parameter changed the switch.
bool ReadSwitch(const char* argAdParam, bool& argSwitch) {
    const bool enabled = KRTAdManager::instance()->GetAdParamBool(argAdParam, true);
    return std::exchange(argSwitch, enabled) != enabled;
}

}  // namespace

std::string WBNStandardAnalyticsManager::DailyAttribution::ToString() const {
    return Format("DailyAttribution - Day: {0} EventName: {1} DuplicateEvent: {2}", dayQty, eventName, hasBeenSent);
}

void WBNStandardAnalyticsManager::Fields(FieldVisitor& argField) {
    KRTAnalyticsManager::Fields(argField);
    argField("flurryApiKeys", flurryApiKeys);
    argField("treasureDataDatabase", treasureDataDatabase);
    argField("treasureDataTable", treasureDataTable);
    argField("uploadEventsEverySecs", uploadEventsEverySecs);
    argField("appsFlyerMinTimeBetweenSessions", appsFlyerMinTimeBetweenSessions);
}

std::string WBNStandardAnalyticsManager::treasureDataUdid() const {
    return KRTTreasureDataAnalyticsProvider::GetTreasureDataUdid();
}

std::string WBNStandardAnalyticsManager::treasureDataSessionId() const {
    return treasureDataProvider ? treasureDataProvider->GetCurentTreasureDataSession() : std::string();
}

// Made on first use, because a call to the virtual CreateConversionAnalytics from the constructor
// would not reach a game's override.
WBNConversionValueAnalytics& WBNStandardAnalyticsManager::conversionAnalytics() {
    if (!conversions) {
        conversions = CreateConversionAnalytics();
    }
    return *conversions;
}

std::unique_ptr<WBNConversionValueAnalytics> WBNStandardAnalyticsManager::CreateConversionAnalytics() {
    return std::make_unique<WBNConversionValueAnalytics>();
}

// Flurry's flag answers for all four, since setDebugLogEvents gives them the same value.
bool WBNStandardAnalyticsManager::debugLogEvents() const {
    return *KRTFlurryAnalyticsProvider::debugLogEvents;
}

void WBNStandardAnalyticsManager::setDebugLogEvents(bool argEnabled) {
    *KRTFlurryAnalyticsProvider::debugLogEvents = argEnabled;
    *KRTFirebaseAnalyticsProvider::debugLogEvents = argEnabled;
    *KRTAppsFlyerProvider::debugLogEvents = argEnabled;
    *KRTTreasureDataAnalyticsProvider::debugLogEvents = argEnabled;
}

void WBNStandardAnalyticsManager::OnAppResume() {
    if (treasureDataProvider) {
        treasureDataProvider->OnAppResume();
    }
}

void WBNStandardAnalyticsManager::OnAppPause() {
    if (treasureDataProvider) {
        treasureDataProvider->OnAppPause();
    }
}

void WBNStandardAnalyticsManager::DoFirstUpdate() {
    KRTAnalyticsManager::DoFirstUpdate();
    RegisterGameSystemAnalytics();
    // Comes last, so that the game's subscriptions are in place even if the callback were to run
    // at once.
    KRTAdManager::instance()->RegisterOnAdParamsReadyCB(Bind(this, &WBNStandardAnalyticsManager::HandleAdParamsReady));
}

// The callback is stored before the first provider is made, as AppsFlyer's ready callback leads to
// CheckProvidersInitialized, which uses it up.
void WBNStandardAnalyticsManager::InitializeProviders(Action argOnInitialized) {
    activeProviders.clear();
    // Weak, because it is bound to this very component.
    onProvidersInitialized = argOnInitialized.Weak();
    SyncFlurryProvider();
    SyncFirebaseProvider();
    SyncAppsFlyerProvider();
    SendDailyAttribution();
    // Treasure Data comes after the id because one of its columns carries it. ranProviderInit is
    // set only after that provider is synced, so an earlier ready call from AppsFlyer cannot
    // finish the initialization.
    KRTUserDeviceInfo::GetAdvertisingIdAsync(Bind(this, [this](const std::string&) {
        SyncTreasureDataProvider();
        ranProviderInit = true;
        CheckProvidersInitialized();
    }));
}

void WBNStandardAnalyticsManager::SyncFlurryProvider() {
    if (flurryDataEnabled && !flurryDataProvider) {
        flurryDataProvider = std::make_shared<KRTFlurryAnalyticsProvider>(flurryApiKeys->value());
    }
    SetProviderActive(flurryDataProvider, flurryDataEnabled);
}

void WBNStandardAnalyticsManager::SyncFirebaseProvider() {
    if (firebaseAnalyticsEnabled && !firebaseAnalyticsProvider) {
        firebaseAnalyticsProvider = std::make_shared<KRTFirebaseAnalyticsProvider>();
    }
    SetProviderActive(firebaseAnalyticsProvider, firebaseAnalyticsEnabled);
}

void WBNStandardAnalyticsManager::SyncAppsFlyerProvider() {
    if (appsFlyerEnabled && !appsFlyerProvider) {
        const Action onReady = Bind(this, [this] {
            isAppsFlyerReady = true;
            CheckProvidersInitialized();
        });
        appsFlyerProvider = std::make_shared<KRTAppsFlyerProvider>(Settings::GetString("analytics.attributionKey"),
                                                                   appsFlyerMinTimeBetweenSessions, onReady);
    }
    SetProviderActive(appsFlyerProvider, appsFlyerEnabled);
}

void WBNStandardAnalyticsManager::SyncTreasureDataProvider() {
    if (treasureDataEnabled && !treasureDataProvider) {
        treasureDataProvider = std::make_shared<KRTTreasureDataAnalyticsProvider>(
            Settings::GetString("analytics.tableKey"), treasureDataDatabase->value(), treasureDataTable->value(),
            uploadEventsEverySecs, true, IdentifierColumns());
    }
    SetProviderActive(treasureDataProvider, treasureDataEnabled);
}

void WBNStandardAnalyticsManager::SetProviderActive(const std::shared_ptr<KRTIAnalyticsProvider>& argProvider,
                                                    bool argActive) {
    // The provider may be null only when it is switched off; erasing null changes nothing, as the
    // list holds none. The count below keeps a provider from being listed twice. One that is
    // switched on again goes to the end of the list.
    if (!argActive) {
        std::erase(activeProviders, argProvider);
    } else if (std::ranges::count(activeProviders, argProvider) == 0) {
        activeProviders.push_back(argProvider);
    }
}

void WBNStandardAnalyticsManager::CheckProvidersInitialized() {
    if (ranProviderInit && (isAppsFlyerReady || !appsFlyerEnabled)) {
        // Exchanged for an empty action before the call, so the callback given to
        // InitializeProviders runs only once, though this check is repeated.
        std::exchange(onProvidersInitialized, {})();
    }
}

void WBNStandardAnalyticsManager::SendDailyAttribution() {
    const int daysInstalled = (KRTDateTime::Now() - KRTAppSessionInfo::freshInstallDateTime()).days();
    for (DailyAttribution& daily : dailyEvents) {
        // The day must match exactly: on day 7 only "SeventhDay" is tried, and without a start
        // that day it is never sent.
        if (daily.hasBeenSent || daily.dayQty != daysInstalled) {
            continue;
        }
        if (firebaseAnalyticsProvider) {
            // One provider taking the event marks it as sent, yet both are tried in the same pass.
            // If neither takes it, the flag stays false and a later start that day tries again.
            daily.hasBeenSent |= firebaseAnalyticsProvider->FireDailyEvent(daily.eventName);
        }
        if (appsFlyerProvider) {
            daily.hasBeenSent |= appsFlyerProvider->FireDailyEvent(daily.eventName);
        }
    }
}

void WBNStandardAnalyticsManager::HandleAdParamsReady() {
    if (ReadSwitch(APPSFLYER_KILLSWITCH_ADPARAM, appsFlyerEnabled)) {
        SyncAppsFlyerProvider();
    }
    if (!appsFlyerEnabled && appsFlyerProvider) {
        appsFlyerProvider->DisableAnalytics();
    }
    if (ReadSwitch(TREASURE_DATA_KILLSWITCH_ADPARAM, treasureDataEnabled)) {
        SyncTreasureDataProvider();
    }
    // Runs whenever the switch is off, even if it was already off in an earlier run and no
    // provider was made; hence the static call.
    if (!treasureDataEnabled) {
        KRTTreasureDataAnalyticsProvider::AnalyticsDisabled();
    }
    if (ReadSwitch(FLURRY_DATA_KILLSWITCH_ADPARAM, flurryDataEnabled)) {
        SyncFlurryProvider();
    }
    if (ReadSwitch(FIREBASE_ANALYTICS_KILLSWITCH_ADPARAM, firebaseAnalyticsEnabled)) {
        SyncFirebaseProvider();
    }
    if (!firebaseAnalyticsEnabled) {
        KRTFirebaseAnalyticsProvider::DisableAnalytics();
    }
    // Switching AppsFlyer off lifts the wait for it, which may have been the last thing missing.
    CheckProvidersInitialized();
}

void WBNStandardAnalyticsManager::PopulateAllTreasureDataParameters(KRTTypedParams& argParams) {
    KRTAnalyticsManager::PopulateAllTreasureDataParameters(argParams);
    // Each call uses up a number, so call this once a row. The count is not saved and starts at 0
    // with each new manager.
    argParams["eventsequence"] = eventSequence++;
    argParams["td_locale_country"] = KRTUtil::GetCountryCode(false);
    argParams["td_locale_lang"] = LanguageCode();
}

void WBNStandardAnalyticsManager::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetBool(TREASURE_DATA_ENABLED_KEY, treasureDataEnabled);
    if (treasureDataProvider) {
        treasureDataProvider->SerializeTreasureDataToPrefs();
    }
    argWriter.SetBool(FLURRY_DATA_ENABLED_KEY, flurryDataEnabled);
    // Keys go by position, as "Analytics_Kochava_Fired_Index_1" for the day 7 event, so reordering
    // dailyEvents would hand the stored flags to other events.
    for (size_t i = 0; i < dailyEvents.size(); ++i) {
        argWriter.SetBool(Format(KOCHAVA_EVENT_FIRED_SAVE_FORMAT_KEY, i), dailyEvents[i].hasBeenSent);
    }
    argWriter.SetBool(FIREBASE_ANALYTICS_ENABLED_KEY, firebaseAnalyticsEnabled);
    argWriter.SetBool(APPSFLYER_ENABLED_KEY, appsFlyerEnabled);
    if (appsFlyerProvider) {
        appsFlyerProvider->SaveMyData(argWriter);
    }
    conversionAnalytics().SaveMyData(argWriter);
}

void WBNStandardAnalyticsManager::LoadMyData(KRTIStorageReader& argReader) {
    // With nothing stored, all four switches start on. Loading changes only the flags;
    // activeProviders follows at the next Sync call.
    treasureDataEnabled = argReader.GetBool(TREASURE_DATA_ENABLED_KEY, true);
    flurryDataEnabled = argReader.GetBool(FLURRY_DATA_ENABLED_KEY, true);
    firebaseAnalyticsEnabled = argReader.GetBool(FIREBASE_ANALYTICS_ENABLED_KEY, true);
    appsFlyerEnabled = argReader.GetBool(APPSFLYER_ENABLED_KEY, true);
    if (appsFlyerProvider) {
        appsFlyerProvider->LoadMyData(argReader);
    }
    for (size_t i = 0; i < dailyEvents.size(); ++i) {
        dailyEvents[i].hasBeenSent = argReader.GetBool(Format(KOCHAVA_EVENT_FIRED_SAVE_FORMAT_KEY, i), false);
    }
    conversionAnalytics().LoadMyData(argReader);
}
