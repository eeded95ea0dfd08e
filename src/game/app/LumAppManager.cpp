/*
 * Starts the game's services in a fixed order, updates them every frame, and saves and loads their
 * state. Prompts are built in OnCreate and OnStart, and DoFirstUpdate then brings up data rights,
 * analytics, remote config, ads and game logic, with much of the work left to callbacks that run
 * once ad parameters, Firebase or an identifier are ready. Saving and loading walk the same list
 * of managers, which includes the prompts, so those must exist by then. The rest reacts to the
 * platform: save outcomes, the back key, resumes, launches and crash details.
 */
#include "game/app/LumAppManager.h"

#include "ads/crosspromo/WBNCrossPromoManager.h"
#include "board/audio/LumAudioManager.h"
#include "core/app/KRTAppSessionInfo.h"
#include "core/app/KRTThreadManager.h"
#include "core/device/KRTUserDeviceInfo.h"
#include "core/screen/KRTAppScreenManager.h"
#include "core/storage/KRTPlayerPrefs.h"
#include "core/time/KRTDateTime.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/app/LumABTestManager.h"
#include "game/app/LumFirebaseRemoteConfig.h"
#include "game/app/LumUserSettings.h"
#include "game/logic/LumGameLogic.h"
#include "game/progress/LumDynamicDifficultyManager.h"
#include "game/progress/LumLevelsManager.h"
#include "game/services/LumAdManager.h"
#include "game/services/LumRewardedAdEventHandler.h"
#include "metaui/prompts/WBNStandardAppRaterUIProvider.h"
#include "metaui/prompts/WBNUpdateAppPrompt.h"
#include "platform/base/Files.h"
#include "platform/base/Parse.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/world/LumSagaMapScreen.h"
#include "services/analytics/WBNStandardAnalyticsManager.h"
#include "services/analytics/providers/KRTTreasureDataAnalyticsProvider.h"
#include "services/crash/KRTFirebaseCrashlytics.h"
#include "services/crash/KRTFirebaseHandler.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"
#include "services/datarights/WBNUserDataRightsManager.h"
#include "services/network/KRTServerTimeManager.h"
#include "services/notifications/KRTNotificationManager.h"
#include "services/notifications/WBNAdParamAndroidComeBackNotificationProvider.h"
#include "services/prompts/KRTAdParamsSurveyDataProvider.h"
#include "services/prompts/KRTAppRater.h"
#include "services/prompts/WBNSurveyPromptUIProvider.h"
#include "services/support/KRTCustomerServiceManager.h"
#include "ui/media/KRTVibrationManager.h"
#include "ui/text/LocString.h"

namespace Lumara {

REGISTER_COMPONENT(LumAppManager);

namespace {

namespace Events = LumAnalyticsEvents;

// Each key serves both as the name of the ad parameter and as the name in the save, so changing
// one also loses the value saved under it.
constexpr const char* REMOTE_CONFIG_ENABLED_KEY = FirebaseRemoteConfig::FIREBASE_REMOTE_CONFIG_KILLSWITCH_KEY;
constexpr const char* LOCAL_DEFAULTS_KEY = FirebaseRemoteConfig::FIREBASE_REMOTE_CONFIG_USE_LOCAL_DEFAULTS_KEY;

// Wraps an event without arguments as a callback. The event is made when the callback runs, not
// when it is handed over.
template <typename Event>
Action Logs() {
    return [] { KRTAnalyticsManager::Log<Event>(); };
}

// The regime is read at the moment of logging. Whoever is not under CCPA is logged with the GDPR
// event, so the second type is also the fallback. Both events must accept the same arguments.
template <typename CcpaEvent, typename GdprEvent>
void LogForRegime(auto... argValues) {
    if (KRTUserDataRightsFlagHandler::instance()->isCCPA()) {
        KRTAnalyticsManager::Log<CcpaEvent>(argValues...);
    } else {
        KRTAnalyticsManager::Log<GdprEvent>(argValues...);
    }
}

// Tablets may turn freely, while other devices are held in portrait.
void LockOrientation() {
    using enum KRTAppScreenManager::ScreenOrientationLock;
    KRTAppScreenManager& screen = *KRTAppScreenManager::instance();
    screen.LockScreenOrientation(screen.isTablet() ? Auto : Portrait);
}

void StartVibration() {
    KRTVibrationManager& vibration = *KRTVibrationManager::instance();
    vibration.DoFirstUpdate();
    // The setting is looked up each time the manager asks, so a change by the player counts at
    // once without setting this up again.
    vibration.getVibrationEnabled = [] { return LumUserSettings::instance().isVibrationEnabled; };
    vibration.getiOSVibrationStyle = [] { return iOSVibrationStyle::Medium; };
    vibration.getiOSVibrationIntensity = [] { return iOSVibrationIntensity::_100; };
    vibration.getAndroidVibrationDuration = [] { return AndroidVibrationDuration::_5; };
    vibration.getAndroidVibrationAmplitude = [] { return AndroidVibrationAmplitude::_16; };
}

}  // namespace

// The remote config exists from construction on, because saving and loading use it whether or not
// Firebase has initialized it yet.
LumAppManager::LumAppManager() : remoteConfig(std::make_shared<LumFirebaseRemoteConfig>()) {}

void LumAppManager::OnCreate() {
    WBNStandardAppManager::OnCreate();
    frameDateTime = KRTDateTime::Now();
    // The update prompt and the rater are also in the list of saveables, so they have to be
    // created before the first load or save.
    _updateAppPrompt = std::make_shared<WBNUpdateAppPrompt>();
    _appRater = std::make_shared<KRTAppRater>(GetAppStoreID(), std::make_shared<WBNStandardAppRaterUIProvider>());
    _appRater->SetupWithListOfPromptDays(3, 365, {3, 7, 14});
    _appRater->onShowingCallback = Logs<Events::AppReviewPromptShown>();
    _appRater->onRatedCallback = Logs<Events::AppReviewPromptRated>();
    _appRater->onRemindCallback = Logs<Events::AppReviewPromptRemind>();
    _appRater->onNoRateCallback = Logs<Events::AppReviewPromptNoRate>();
}

void LumAppManager::OnStart() {
    WBNStandardAppManager::OnStart();
    const auto surveyPrompt = std::make_shared<WBNSurveyPromptUIProvider>();
    surveyPrompt->onSurveyViewed = Logs<Events::SurveyYes>();
    surveyPrompt->onSurveyDismissed = Logs<Events::SurveyNo>();
    surveyPrompt->onSurveyPromptShown = Logs<Events::SurveyPrompt>();
    // Like the prompts made in OnCreate, this one is in the list of saveables, and a load or save
    // before this point would find a null pointer there.
    _surveyPrompter = std::make_shared<KRTSurveyPrompter>(
        std::make_shared<KRTAdParamsSurveyDataProvider>(KRTAdManager::instance()), surveyPrompt);
}

std::string LumAppManager::GetAppTitle() {
    return LocStringExtentions::Get(LocKey::APP_NAME);
}

std::string LumAppManager::GetAppStoreID() {
    return Application::identifier();
}

void LumAppManager::DoFirstUpdate() {
    WBNStandardAppManager::DoFirstUpdate();
    frameDateTime = KRTDateTime::Now();
    // Data rights come before the analytics' first update, so that the callback on their
    // initialization is already registered when they start.
    StartUserDataRights();
    KRTAnalyticsManager::instance()->DoFirstUpdate();
    // Registers its wish for ad parameters before StartAds runs further down.
    StartRemoteConfig();
    LumGameLogic::instance()->LoadFirebaseRemoteConfigData();

    LumDynamicDifficultyManager::instance()->DoFirstUpdate();
    LumAudioManager::instance()->DoFirstUpdate();
    KRTCustomerServiceManager::instance()->DoFirstUpdate();
    KRTThreadManager::instance()->DoFirstUpdate();
    StartAds();
    StartNotifications();
    LumGameLogic::instance()->DoFirstUpdate();
    LumLevelsManager::instance()->DoFirstUpdate();
    // The identifier arrives later, and the cross promotion is initialized only then, with no wait
    // here.
    KRTTreasureDataAnalyticsProvider::GetTreasureDataUdidAsync(
        Bind(WBNCrossPromoManager::instance(), &WBNCrossPromoManager::Initialize));

    // Rewarded ads stay inactive until the ad parameters are ready.
    KRTAdManager::instance()->RegisterOnAdParamsReadyCB(
        Bind(KRTAdManager::instance(), &KRTAdManager::ActivateRewardedAds));
    // Logged after the game logic's first update, since the event takes its number of games dealt
    // from there.
    KRTAnalyticsManager::Log<Events::Start>(LumGameLogic::instance()->levelSagaData().numGamesDealtTotal(),
                                            Events::Start::InstalledAppsMask());
    AttemptToShowStartupPrompts();
    LockOrientation();
    StartVibration();
}

void LumAppManager::StartUserDataRights() {
    WBNUserDataRightsManager& rights = *WBNUserDataRightsManager::wbnInstance();
    rights.DoFirstUpdate();
    // The exchange stores true and returns the old value: the first call gets false and goes on, a
    // second gets true and stops. Without it the handlers below would be added again and each
    // consent would be logged twice. The manager's own first update above still runs on every
    // call.
    if (std::exchange(listensToDataRights, true)) {
        return;
    }
    rights.onConsentAcknowledged +=
        [](bool argDeclinedAtFirst) { LogForRegime<Events::CcpaConfirm, Events::GdprConfirm>(argDeclinedAtFirst); };
    rights.onPortabilityRequestSubmitted +=
        [] { LogForRegime<Events::CcpaPortabilitySubmit, Events::GdprPortabilitySubmit>(); };
    // The handler asks for the opt-out state when the change is reported, so the event carries the
    // state at that time.
    rights.onCaliforniaRightsSettingChanged += [] {
        KRTAnalyticsManager::Log<Events::CCPAStatusChange>(
            KRTUserDataRightsFlagHandler::instance()->CCPA_HasUserOptedOut());
    };
    KRTAnalyticsManager::instance()->RegisterCallbackOnInitialization(
        Bind(this, &LumAppManager::HandleAnalyticsInitialized));
}

// Waits for the advertising identifier to be fetched before it sets up data rights. The value
// itself is ignored here; only the end of the fetch matters. Both identifier providers are
// registered before Initialize, so that they are in place when it runs.
void LumAppManager::HandleAnalyticsInitialized() {
    KRTUserDeviceInfo::GetAdvertisingIdAsync([](const std::string&) {
        KRTUserDataRightsManager& rights = *KRTUserDataRightsManager::instance();
        rights.RegisterUserDataIdentifierProvider(&KRTUserDeviceInfo::AddDeviceIdentifiersToDictionary<KRTTextParams>);
        rights.RegisterUserDataIdentifierProvider(
            Bind(KRTAnalyticsManager::instance(), &KRTAnalyticsManager::RegisterUserIdentifiers));
        rights.Initialize({});
    });
}

// Two things are awaited independently, the ad parameters and Firebase, and either may come first.
void LumAppManager::StartRemoteConfig() {
    KRTAdManager::instance()->RegisterOnAdParamsReadyCB(Bind(this, [this] {
        KRTAdManager& ads = *KRTAdManager::instance();
        // The current value, perhaps loaded from the save, is the default, so a missing parameter
        // leaves the flag as it is.
        firebaseRemoteConfigEnabled = ads.GetAdParamBool(REMOTE_CONFIG_ENABLED_KEY, firebaseRemoteConfigEnabled);
        firebaseRemoteConfigUseLocalDefaults =
            ads.GetAdParamBool(LOCAL_DEFAULTS_KEY, firebaseRemoteConfigUseLocalDefaults);
    }));
    // The flags are read when this runs, not when it is created, so ad parameters that come before
    // Firebase still count in this run. Those that come after it only change the members, which
    // the next save writes for a later start.
    const Action initialize = Bind(this, [this] {
        remoteConfig->Initialize(KRTFirebaseHandler::firebaseApp(), firebaseRemoteConfigEnabled,
                                 firebaseRemoteConfigUseLocalDefaults);
    });
    // A listener is added only if Firebase is still to start; otherwise the work is done at once.
    if (KRTFirebaseHandler::isFirebaseInitialized()) {
        initialize();
    } else {
        KRTFirebaseHandler::AddOnFirebaseInitializedListener(initialize);
    }
}

void LumAppManager::StartAds() {
    KRTAdManager& ads = *KRTAdManager::instance();
    ads.DoFirstUpdate();
    ads.InitializeAds(true, std::make_shared<LumAdManagerAppDelegate>());
    // Passes on the sound setting as it is at startup; a later change has to be passed on
    // separately.
    ads.SetAdAudioEnabled(LumUserSettings::instance().areSoundsEnabled());
    ads.SetAdEventHandler(std::make_shared<LumRewardedAdEventHandler>());
}

void LumAppManager::StartNotifications() {
    using LocStringExtentions::Get;
    KRTNotificationManager::instance()->DoFirstUpdate();
    // The title and the three messages are looked up now, in the language in use at startup. The
    // member keeps the provider alive after this method returns.
    adParamAndroidComeBackNotificationProvider = std::make_shared<WBNAdParamAndroidComeBackNotificationProvider>(
        GetAppTitle(), KRTAdManager::instance(), Get(LocKey::WBN_COME_BACK_NOTIFICATION_MESSAGE_1),
        Get(LocKey::WBN_COME_BACK_NOTIFICATION_MESSAGE_2), Get(LocKey::WBN_COME_BACK_NOTIFICATION_MESSAGE_3));
}

void LumAppManager::DoUpdate(KRTTimeVals argTimeVals) {
    WBNStandardAppManager::DoUpdate(argTimeVals);
    // Taken once before the managers update, so that whatever reads it during this frame sees one
    // and the same time.
    frameDateTime = KRTDateTime::Now();
    KRTAnalyticsManager::instance()->DoUpdate(argTimeVals);
    LumDynamicDifficultyManager::instance()->DoUpdate(argTimeVals);
    LumABTestManager::instance()->DoUpdate(argTimeVals);
    LumAudioManager::instance()->DoUpdate(argTimeVals);
    KRTThreadManager::instance()->DoUpdate(argTimeVals);
    KRTAdManager::instance()->DoUpdate(argTimeVals);
    KRTVibrationManager::instance()->DoUpdate(argTimeVals);
    LumGameLogic::instance()->DoUpdate(argTimeVals);
    LumLevelsManager::instance()->DoUpdate(argTimeVals);
}

// The one list for both directions, so that saving and loading visit the managers in the same
// order; a new saveable needs adding only here. The pointers own nothing and are collected afresh
// on each call, so they should not be stored. Remote config is left out because it is handled
// separately, after its two flags.
std::vector<KRTISaveable*> LumAppManager::saveablesInOrder() const {
    return {&*KRTAnalyticsManager::instance(),
            &*LumDynamicDifficultyManager::instance(),
            &*LumABTestManager::instance(),
            &*KRTThreadManager::instance(),
            &*KRTAdManager::instance(),
            &LumUserSettings::instance(),
            _surveyPrompter.get(),
            _appRater.get(),
            _updateAppPrompt.get(),
            &*KRTCustomerServiceManager::instance(),
            &*KRTVibrationManager::instance(),
            &*LumGameLogic::instance(),
            &*LumLevelsManager::instance(),
            &*WBNCrossPromoManager::instance(),
            &*KRTUserDataRightsManager::instance()};
}

void LumAppManager::SaveMyData(KRTIStorageWriter& argWriter) {
    WBNStandardAppManager::SaveMyData(argWriter);
    for (KRTISaveable* saveable : saveablesInOrder()) {
        saveable->SaveMyData(argWriter);
    }
    argWriter.SetBool(REMOTE_CONFIG_ENABLED_KEY, firebaseRemoteConfigEnabled);
    argWriter.SetBool(LOCAL_DEFAULTS_KEY, firebaseRemoteConfigUseLocalDefaults);
    remoteConfig->SaveMyData(argWriter);
}

void LumAppManager::LoadMyData(KRTIStorageReader& argReader) {
    WBNStandardAppManager::LoadMyData(argReader);
    for (KRTISaveable* saveable : saveablesInOrder()) {
        saveable->LoadMyData(argReader);
    }
    // The default is the current value, so a save without the key changes nothing. This has to be
    // read before the next flag, which depends on it.
    firebaseRemoteConfigEnabled = argReader.GetBool(REMOTE_CONFIG_ENABLED_KEY, firebaseRemoteConfigEnabled);
    // With remote config switched off, local defaults are forced on: a save with false for both
    // loads as disabled with local defaults true. With it enabled, the saved value stands.
    firebaseRemoteConfigUseLocalDefaults =
        argReader.GetBool(LOCAL_DEFAULTS_KEY, firebaseRemoteConfigUseLocalDefaults) || !firebaseRemoteConfigEnabled;
    remoteConfig->LoadMyData(argReader);
}

void LumAppManager::HandleSaveLoadFailure(const std::string& argFailType, const std::string& argFailDesc) {
    KRTAnalyticsManager::Log<Events::LoadFailure>(argFailType, argFailDesc);
}

namespace {

/// In the game's words, what kept the save from the disk.
std::string DescribeLostSave(const std::error_code& argFailure) {
    switch (FileError::ReasonOf(argFailure)) {
        case FileError::Reason::DiskFull:
            return LocStringExtentions::Get(LocKey::SAVE_FAILED_DISK_FULL_NOTICE);
        // Three different causes share one notice, since for the player they all mean that the
        // place cannot be written to.
        case FileError::Reason::ReadOnlyDisk:
        case FileError::Reason::Denied:
        case FileError::Reason::NotPermitted:
            return LocStringExtentions::Get(LocKey::SAVE_FAILED_READ_ONLY_NOTICE);
        case FileError::Reason::NameTooLong:
            return LocStringExtentions::Get(LocKey::SAVE_FAILED_PATH_TOO_LONG_NOTICE);
        // Other causes have no wording of their own, so the system's message is put into the
        // general notice.
        default:
            return LocStringExtentions::Format(LocKey::SAVE_FAILED_NOTICE, argFailure.message());
    }
}

}  // namespace

// Tells the player only when the news changes, not at every save. Say nothing has been told and a
// save is lost: notice 1 is handed over, and further losses are silent. If a save then works
// before notice 1 has shown, notice 2 follows. Showing notice 1 sets toldSavesAreLost to true but
// leaves noticeOnItsWay at false, since 1 is not the last number; showing notice 2 sets the first
// to false and clears the second.
void LumAppManager::HandleSaveOutcome(const KRTSaveOutcome& argOutcome) {
    // A save in the preferences is kept as well as one in a file; only one that reached neither is lost.
    const bool lost = argOutcome.destination == KRTSaveOutcome::Destination::Nowhere;
    // What the player will know once the notices handed over have been shown.
    if (lost == noticeOnItsWay.value_or(toldSavesAreLost)) {
        return;
    }
    const auto ui = LumUIManager::gameInstance();
    if (!ui) {
        // Nobody has been told: the next save that fails tries again.
        return;
    }
    // Both members are set before the notice is handed over, so its callback finds them up to date
    // however soon it runs.
    noticeOnItsWay = lost;
    const uint64_t notice = ++noticesHandedOver;
    ui->ShowSaveNotice(
        lost ? DescribeLostSave(argOutcome.fileFailure) : LocStringExtentions::Get(LocKey::SAVE_WORKS_AGAIN_NOTICE),
        Bind(this, [this, lost, notice] {
            // What the player has been told changes when the notice shows, not when it is queued.
            toldSavesAreLost = lost;
            // The notices show in turn: once the last shows, none is on its way.
            if (notice == noticesHandedOver) {
                noticeOnItsWay.reset();
            }
        }));
}

// Offers the key to one owner after another, and the first that applies ends the search: an ad, a
// running view animation, an open piece of UI, a screen transition, and last the current screen.
// On any screen other than gameplay and the map the key does nothing.
void LumAppManager::OnAndroidBackButtonPressed() {
    LumUIManager& ui = *LumUIManager::gameInstance();
    // The order matters, because the last call may act on the key: it is reached only if no ad
    // covers the game and no view is moving, and true means that the key has been used.
    if (KRTAdManager::instance()->ShouldIgnoreInputBelowAd() || ui.IsViewAnimating() ||
        ui.OnAndroidBackButtonPressed()) {
        return;
    }
    const LumScreenController& screens = *LumScreenController::instance();
    // Mid-way between the map and a level neither of the two owns the key.
    if (screens.isAnimatingScreenTransition()) {
        return;
    }
    if (screens.currentScreen() == screens.gameplayScreen()) {
        // An armed booster is put away first, as a second tap on its button would.
        if (LumGameLogic& game = *LumGameLogic::instance(); game.IsBoosterSelected()) {
            game.DeselectBoosters(true);
        } else {
            ui.TryShowGameplaySettingsMenu();
        }
    } else if (screens.currentScreen() == screens.sagaMapScreen()) {
        // While a won level's rewards play out on the map it takes no presses, and neither does it take the key: the
        // popups still to come would open over the quit box and hide it. The boxes of a lost level's return come
        // while the map takes presses, and they too come first.
        if (screens.sagaMapScreen()->IsSagaMapButtonInputAllowed() && !screens.isAwardingSagaMapRewards()) {
            ui.ShowQuitGamePopup();
        }
    }
}

// Launches from a notification are looked for on each resume, which works because the handler uses
// up the launch data.
void LumAppManager::OnResume() {
    WBNStandardAnalyticsManager::wbnInstance()->OnAppResume();
    HandleLaunchFromNotification();
}

void LumAppManager::OnEngineSplashScreenDismissed() {
    LockOrientation();
}

void LumAppManager::LaunchSource(const std::string& argLaunchSource) {
    KRTAnalyticsManager::Log<Events::LaunchSource>(argLaunchSource);
}

void LumAppManager::LaunchUrl(const std::string& argLaunchUrl) {
    WBNStandardAppManager::LaunchUrl(argLaunchUrl);
    LumGameLogic::AttemptRestoreFromUrl(argLaunchUrl);
}

void LumAppManager::HandleLaunchFromNotification() {
    // Taking the extra away keeps a later resume from counting the same launch again.
    const auto extra = Device::facts().launchExtras.extract("data");
    // Missing data, text that does not parse and JSON that is not an object all end here without
    // an event.
    const std::optional<Json> values = extra ? Json::TryParse(extra.mapped()) : std::nullopt;
    if (!values || !values->isObject()) {
        return;
    }
    const Json& day = values->Get(WBNAdParamAndroidComeBackNotificationProvider::COMEBACK_NOTIFICATION_DAY_ID_FIELD);
    // The day may be stored as a number or as text, so 3 and "3" both log 3. If neither reading
    // gives a number, nothing is logged.
    if (const std::optional<int64_t> id = day.isInteger() ? day.AsLong() : ParseLong(day.StringOr())) {
        KRTAnalyticsManager::Log<Events::ComebackNotification>(*id);
    }
}

bool LumAppManager::ShowStartupPrompts() {
    if (WBNStandardAppManager::ShowStartupPrompts() || KRTAppSessionInfo::isFreshInstall()) {
        return false;
    }
    // The update prompt has precedence: the promotion is tried only if that prompt reports that it
    // did not show, so the two never open together.
    return _updateAppPrompt->AttemptToShow() || TryShowBurstPromotion();
}

// The conditions run from left to right, and the display call stands last because it is the one
// that shows something. The install must be at least a full day old: after 23 hours nothing shows,
// after 24 it may. That age is measured on the device's clock, while the promotion's date comes
// from server time.
bool LumAppManager::TryShowBurstPromotion() {
    WBNCrossPromoManager& promotions = *WBNCrossPromoManager::instance();
    return promotions.IsCpxBurstEnabled() &&
           (KRTDateTime::Now() - KRTAppSessionInfo::freshInstallDateTime()).totalDays() >= 1 &&
           promotions.DisplayBurstPromotionForDate(KRTServerTimeManager::instance()->currentTime());
}

void LumAppManager::UpdateCrashReporterKeyValues() {
    WBNStandardAppManager::UpdateCrashReporterKeyValues();
    // All customer details go under a single key, one "key=value" line each, so a pair of "level"
    // and 12 adds the line "level=12". The text is built from nothing on every call and replaces
    // the earlier one, so details that have since gone do not linger.
    std::string lines;
    for (const auto& [key, value] : KRTCustomerServiceManager::instance()->GetCurrMetaData()) {
        lines += Format("{0}={1}\n", key, KRTParamToText(value));
    }
    KRTFirebaseCrashlytics::SetCustomKey("customer_info", lines);
}

}  // namespace Lumara
