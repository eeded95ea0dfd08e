/*
 * Drives the application from start to quit: each frame reads the time, then runs the system
 * checks, the first update or the regular update, depending on how far the boot has come. Two
 * flags hold that progress, and a step that throws is logged and tried again in the next frame.
 * Managers are stepped in one fixed order, with optional services looked up and skipped when
 * absent. Loading happens inside the first update, and saving is refused until that has succeeded
 * unless a caller overrides it. Pause, focus loss and quit all lead to the same save, which is
 * spaced by a minimum time.
 */
#include "core/app/KRTAppManager.h"

#include "core/app/KRTAppSessionInfo.h"
#include "core/app/KRTShellServices.h"
#include "core/device/KRTUtilDevice.h"
#include "core/logging/KRTLogger.h"
#include "core/screen/KRTAppScreenManager.h"
#include "core/screen/KRTInputManager.h"
#include "core/storage/KRTFileSaveLoad.h"
#include "core/storage/KRTStorageManager.h"
#include "core/time/KRTDateTime.h"
#include "core/timers/KRTTimerManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Heap.h"
#include "platform/base/Regex.h"
#include "platform/base/Settings.h"
#include "platform/host/Input.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/scene/FrameTime.h"

namespace {

// Caps the game's share of a frame. After a stall of 1.5 seconds the game advances by 0.2, while
// the real time still reads 1.5.
constexpr float MAX_GAME_DELTA = 0.2f;
// Above this level, so from 31 on, losing focus saves as well and does not wait for the pause.
constexpr int LAST_API_LEVEL_WITH_RELIABLE_PAUSE = 30;
/// Once the boot's screen has gone, time for the frames drawn since to have shown all that the first screen shows, an
/// idle one drawing all only a few times a second.
constexpr double SECONDS_FOR_FIRST_SCREEN_TO_SETTLE = 1;

/// In their fixed order. An application without tweens or views leaves those managers out.
void ForEachCoreManager(const auto& argStep) {
    argStep(*KRTTimerManager::instance());
    argStep(*KRTAppScreenManager::instance());
    argStep(*KRTInputManager::instance());
    // The services are found by their own interface and then cast to the one that can be updated.
    // An absent one comes out null and is skipped.
    for (const Ref<KRTIUpdatable>& manager : {KRTFindService<KRTITweenService>().As<KRTIUpdatable>(),
                                              KRTFindService<KRTIUIService>().As<KRTIUpdatable>()}) {
        if (manager) {
            argStep(*manager);
        }
    }
}

// An unset address gives false without asking the device to open anything.
bool OpenLinkSetting(std::string_view argSetting) {
    const std::string url = Settings::GetString(argSetting);
    return !url.empty() && Device::OpenUrl(url);
}

}  // namespace

bool KRTAppManager::DEBUG() {
    return Settings::GetBool("app.debug");
}

KRTEnvType KRTAppManager::ENV() {
    // A missing or misspelt name counts as Prod, so such a build also shows the plain version
    // label.
    return ParseEnum<KRTEnvType>(Settings::GetString("app.environment")).value_or(KRTEnvType::Prod);
}

bool KRTAppManager::IsValidLaunchUrl(const std::string& argUrl) {
    return Regex("^[a-zA-Z0-9].*://launch").IsMatch(argUrl) || Regex("^[a-zA-Z0-9].*://parameters").IsMatch(argUrl);
}

std::string KRTAppManager::GetVersionDescriptionLabel() {
    return "Version " + GetVersionDescription();
}

std::string KRTAppManager::GetVersionDescription() {
    std::string label = KRTUtil::versionFull();
    // Prod shows the bare version. With version 1.2, a Stage build in debug mode reads "1.2 Stage
    // Debug Google".
    if (ENV() != KRTEnvType::Prod) {
        label += " " + EnumName(ENV()) + (DEBUG() ? " Debug" : "") + " Google";
    }
    return label;
}

bool KRTAppManager::NavigateToQuarnelWebsite() {
    return OpenLinkSetting("links.website");
}

bool KRTAppManager::NavigateToFacebookLikePage() {
    return OpenLinkSetting("links.socialPage");
}

bool KRTAppManager::NavigateToQuarnelStorePage() {
    return OpenLinkSetting("links.storePage");
}

void KRTAppManager::setDebugTimeScale(float argScale) {
    // Sets the live scale at once and keeps it in the field, from which ReadFrameTime restores it
    // every frame in debug mode.
    FrameTime::current().timeScale = _debugTimeScale = argScale;
}

void KRTAppManager::OnStart() {
    const std::string url = KRTUtil::GetLaunchUrl();
    LaunchUrl(url);
    // LaunchUrl records only addresses it accepts. Recording the address here in any case keeps
    // OnAppFocus from passing the one from the start on again.
    lastLaunchUrl = url;
    HandleLaunchFromNotification();
}

void KRTAppManager::OnFrame() {
    const KRTTimeVals timeVals = ReadFrameTime();
    // Read before any rule compares a timer with the time, so that a calendar set back has already moved them all.
    KRTDateTime::Settle();
    // Returns even in the frame that completes the checks, so the first update never shares a
    // frame with them.
    if (!haveSystemChecksBeenCompleted) {
        TrySystemChecks();
        return;
    }
    // The frame in which the first update succeeds skips DoUpdate but goes on to the steps below.
    // A failed one ends the frame here.
    if (hasDoFirstUpdateBeenCalled) {
        DoUpdate(timeVals);
    } else if (!TryFirstUpdate()) {
        return;
    }

    // Counts down once per frame and fires on reaching 0, so a request of 3 cleans up in the third
    // frame. At 0 or at the initial -1 it rests until the next request.
    if (numFramesBeforeMemoryCleanup > 0 && --numFramesBeforeMemoryCleanup == 0) {
        PerformResourcesCleanup();
    }
    if (bootScreenGoneAt && Clock::Seconds() - *bootScreenGoneAt >= SECONDS_FOR_FIRST_SCREEN_TO_SETTLE) {
        // The exchange empties the field while handing over the time, so the device is told once
        // for each time the boot's screen goes.
        GraphicsDevice::LetGoOfWhatWasNotDrawnSince(*std::exchange(bootScreenGoneAt, std::nullopt));
    }
    // The platform shows no splash screen of its own, so it has always finished.
    if (!std::exchange(engineSplashScreenDismissed, true)) {
        OnEngineSplashScreenDismissed();
    }
    // Android's back button arrives as the Escape key.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        OnAndroidBackButtonPressed();
    } else if (Input::GetKeyUp(KeyCode::Escape)) {
        OnAndroidBackButtonReleased();
    }
}

KRTTimeVals KRTAppManager::ReadFrameTime() const {
    const float realTime = FrameTime::current().unscaledDeltaTime;
    // The first value is the capped one and the second the real one.
    const KRTTimeVals timeVals(std::min(realTime, MAX_GAME_DELTA), realTime);
    if (!DEBUG()) {
        return timeVals;
    }
    // Applied again each frame, so in debug mode a scale set elsewhere does not last. With a scale
    // of 0.25, a frame of 0.2 and 1.5 seconds is returned as 0.05 and 0.375.
    FrameTime::current().timeScale = _debugTimeScale;
    return timeVals * KRTTimeVals(_debugTimeScale, _debugTimeScale);
}

void KRTAppManager::TrySystemChecks() {
    try {
        // Cleared only after DoSystemChecks returns, so a throw leads to another try. An override
        // may return without completing the checks: it is not called again, and the frames wait
        // until haveSystemChecksBeenCompleted is set.
        if (doSystemsNeedToBeChecked) {
            DoSystemChecks();
            doSystemsNeedToBeChecked = false;
        }
    } catch (const std::exception& failure) {
        KRTLogger::LogExceptionWithDetails("DoSystemChecksFailed", "There was an exception in DoSystemChecks", failure);
    }
}

// A throw leaves the flag unset, and the next frame runs the whole of DoFirstUpdate again from its
// beginning. Each step in it, also in overrides, must therefore bear being repeated.
bool KRTAppManager::TryFirstUpdate() {
    try {
        DoFirstUpdate();
    } catch (const std::exception& failure) {
        KRTLogger::LogExceptionWithDetails("DoFirstUpdateFailed", "There was an exception in DoFirstUpdate", failure);
        return false;
    }
    // Set before the finishing hook, so that a save requested by its listeners is not refused as
    // too early. The hook lies outside the try: a throw from it is not caught here and does not
    // repeat the first update.
    hasDoFirstUpdateBeenCalled = true;
    OnFirstUpdateFinished();
    return true;
}

void KRTAppManager::DoFirstUpdate() {
    // Loading comes first so that the tests and the managers start from the stored state.
    LoadApplicationState();
    InitializeABTestManager();
    ForEachCoreManager([](KRTIUpdatable& argManager) { argManager.DoFirstUpdate(); });
    if (const auto analytics = KRTFindService<KRTIAnalyticsService>()) {
        analytics->RegisterCallbackOnInitialization(Bind(this, &KRTAppManager::OnAllAnalyticsInitialized));
    }
    RegisterFrameRateLimiterBlockers();
    KeepFullRateWhileTouched();
    AddTweenBlocker();
    frameRateTracker.DoFirstUpdate();
}

void KRTAppManager::OnFirstUpdateFinished() {
    // Listeners hear of the finished update before a pending restore is attempted.
    onFirstUpdateFinished.Trigger();
    AttemptPendingRestore();
}

void KRTAppManager::InitializeABTestManager() {
    if (const auto tests = KRTFindService<KRTIABTestService>()) {
        // The test service is not among the core managers, so it gets its first update here, ahead
        // of theirs and before its tests are set up.
        tests.As<KRTIUpdatable>()->DoFirstUpdate();
        tests->InitializeTests(KRTAppSessionInfo::isFreshInstall());
    }
}

void KRTAppManager::RegisterFrameRateLimiterBlockers() {
    AddTweenBlocker();
}

void KRTAppManager::AddTweenBlocker() {
    if (const auto tweens = KRTFindService<KRTITweenService>()) {
        // The limiter is given the query itself and not its present answer, so it can ask again
        // whenever it needs to.
        _frameRateLimiter.AddFrameRateLimiterBlocker(Bind(tweens, &KRTITweenService::AreBlockFrameRateTweenersActive));
    }
}

void KRTAppManager::KeepFullRateWhileTouched() {
    KRTInputManager& input = *KRTInputManager::instance();
    // A first update that is tried again has subscribed already.
    if (!input.onTouchBecameDrag.IsSubscribed(Bind(this, &KRTAppManager::HandleDrag))) {
        input.onTouchStarted += Bind(this, &KRTAppManager::HandleTouch);
        input.onTouchEnded += Bind(this, &KRTAppManager::HandleTouch);
        input.onTouchHappening += Bind(this, &KRTAppManager::HandleTouch);
        // Subscribed last, and it is the one tested above: finding it means that the other three
        // are in place too. The test works because two bindings of the same object and method
        // compare as equal.
        input.onTouchBecameDrag += Bind(this, &KRTAppManager::HandleDrag);
    }
}

void KRTAppManager::DoUpdate(KRTTimeVals argTimeVals) {
    ForEachCoreManager([argTimeVals](KRTIUpdatable& argManager) { argManager.DoUpdate(argTimeVals); });
    // Follows the managers, so a timer reset made while they update is already in place when the
    // limiter runs.
    _frameRateLimiter.DoUpdate(argTimeVals);
    frameRateTracker.DoUpdate(argTimeVals);
}

void KRTAppManager::OnAndroidBackButtonPressed() {
    const auto ui = KRTFindService<KRTIUIService>();
    // A press during a view animation is swallowed: neither the views nor the system get it.
    // Otherwise the views are asked first, and the app goes to the background only if they do not
    // use the press, or if there is no UI service.
    if (!ui || (!ui->IsViewAnimating() && !ui->OnAndroidBackButtonPressed())) {
        KRTUtil::AndroidMoveTaskToBack();
    }
}

void KRTAppManager::UpdateCrashReporterKeyValues() {
    const auto analytics = KRTFindService<KRTIAnalyticsService>();
    // Without analytics the id is empty, so the body, which dereferences the service, is not
    // entered.
    if (const std::string userId = analytics ? analytics->analyticsUserId() : ""; !userId.empty()) {
        analytics->SetCrashReportKey("TD_UUID", userId);
    }
}

void KRTAppManager::OnBootScreenGone() {
    bootScreenGoneAt = Clock::Seconds();
}

// Assets are freed with their last holder; what is left to do is to hand the freed pages back.
void KRTAppManager::PerformResourcesCleanup() {
    Heap::GiveBackFreePages();
}

void KRTAppManager::LaunchUrl(const std::string& argLaunchUrl) {
    if (!IsValidLaunchUrl(argLaunchUrl)) {
        return;
    }
    // Listeners get the address before the test service gets its parameters from it. An address
    // that fails the check above reaches neither and is not recorded.
    OnLaunchedWithUrl.Trigger(argLaunchUrl);
    if (const auto tests = KRTFindService<KRTIABTestService>()) {
        tests->HandleLaunchUrl(KRTUtil::GetUrlParamByName("abtest", argLaunchUrl),
                               KRTUtil::GetUrlParamByName("abbucket", argLaunchUrl));
    }
    lastLaunchUrl = argLaunchUrl;
}

void KRTAppManager::OnAppPause(bool argPauseStatus) {
    // A repeated status is dropped, so OnPause and OnResume alternate. The field already holds the
    // new status when they run.
    if (std::exchange(paused, argPauseStatus) == argPauseStatus) {
        return;
    }
    if (paused) {
        // Runs before the save, so that what an override changes here is still written.
        OnPause();
        SaveApplicationState();
    } else {
        OnResume();
    }
}

void KRTAppManager::OnAppFocus(bool argHaveFocus) {
    focused = argHaveFocus;
    if (argHaveFocus) {
        // Catches an address that arrived while the app was running. The comparison keeps a mere
        // return of focus from launching the same one twice.
        if (const std::string url = KRTUtil::GetLaunchUrl(); !url.empty() && url != lastLaunchUrl) {
            LaunchUrl(url);
        }
    } else if (Device::facts().apiLevel > LAST_API_LEVEL_WITH_RELIABLE_PAUSE) {
        // A pause soon after this is held back by the minimum time: with a save at 10.0 seconds
        // and a pause at 10.3, the second request only sets saveHeldBack, and OnAppQuit then
        // writes it.
        SaveApplicationState();
    }
    OnApplicationFocusChangedEvt(argHaveFocus);
}

void KRTAppManager::OnAppQuit() {
    // The last chance to write what changed, so the least time between saves does not hold it back. A pause that
    // saved has left nothing to write: no frame runs while the app is paused.
    if (!paused || saveHeldBack) {
        SaveApplicationState(true);
    }
}

void KRTAppManager::SaveApplicationState(bool argIgnoreMinTimeBetweenSavesRule, bool argIgnoreInitializedRule) {
    // Saving before the load would replace the stored state with an empty one. The argument lifts
    // only that rule: nothing passed here overrides savingIsAllowed.
    if ((!hasDoFirstUpdateBeenCalled && !argIgnoreInitializedRule) || !savingIsAllowed) {
        return;
    }
    // The last save starts at -1, so even a clock reading 0 lets the first save through: 0 - (-1)
    // is 1, which is not less than the minimum.
    if (!argIgnoreMinTimeBetweenSavesRule && Clock::Seconds() - timeOfLastSave < MIN_SECONDS_BETWEEN_SAVES) {
        saveHeldBack = true;
        return;
    }
    saveHeldBack = false;
    timeOfLastSave = Clock::Seconds();
    ReportingStorageFailures([this] {
        const std::string directory = KRTUtil::GetPersistentDataPath();
        // The managers' values are first collected in the writer for this directory, and the next
        // call writes them out. Both calls must name the same directory.
        SaveMyData(KRTStorageManager::instance()->GetAndResetStorageWriter(directory));
        KRTStorageManager::instance()->WriteStorageValues(directory);
    });
    HandleSaveOutcome(KRTStorageManager::instance()->lastSaveOutcome());
}

void KRTAppManager::LoadApplicationState() {
    // The timers are all in place only once the whole save has loaded: a calendar set back moves them back then.
    struct Settling {
        // A destructor, so that it also runs when loading throws.
        ~Settling() { KRTDateTime::Settle(); }
    } settling;
    ReportingStorageFailures([this] {
        LoadMyData(KRTStorageManager::instance()->GetAndReloadStorageReader(KRTUtil::GetPersistentDataPath()));
    });
}

// Listens for storage failures only while the work runs, and passes them to HandleSaveLoadFailure.
// The listener is removed on both ways out, as a leftover one would report each later failure more
// than once. Exceptions go on to the caller.
void KRTAppManager::ReportingStorageFailures(const Action& argWork) {
    const KRTEvent<const std::string&, const std::string&>::Listener listener =
        Bind(this, &KRTAppManager::HandleSaveLoadFailure);
    KRTPlayerPrefs::onSaveLoadFailure() += listener;
    try {
        argWork();
    } catch (...) {
        KRTPlayerPrefs::onSaveLoadFailure() -= listener;
        throw;
    }
    KRTPlayerPrefs::onSaveLoadFailure() -= listener;
}

void KRTAppManager::SaveMyData(KRTIStorageWriter& argWriter) {
    KRTAppSessionInfo::instance().SaveMyData(argWriter);
    KRTDateTime::SaveMyData(argWriter);
}

void KRTAppManager::LoadMyData(KRTIStorageReader& argReader) {
    // Time is loaded before the session, so it is ready when the session's load calls
    // OnFreshInstall or OnNewVersion.
    KRTDateTime::LoadMyData(argReader);
    KRTAppSessionInfo::instance().LoadMyData(argReader, Bind(this, &KRTAppManager::OnFreshInstall),
                                             Bind(this, &KRTAppManager::OnNewVersion));
}

void KRTAppManager::DeleteLocalData(bool argAllowSavingAfter) {
    // Set before anything is deleted. Memory still holds the old state, and a later save would
    // write it back. With false, saving stays off until this method is called again with true, as
    // nothing else sets the field.
    savingIsAllowed = argAllowSavingAfter;
    KRTFileSaveLoad::DeleteAllFilesOnDiskInKnownDirectories(KRTUtil::GetPersistentDataPath());
    KRTPlayerPrefsSaveLoad::DeleteKnownPlayerDataFromPlayerPrefs();
    if (const auto notifications = KRTFindService<KRTINotificationService>()) {
        notifications->ClearAllLocalNotifications();
    }
    KRTUtil::ClearAndroidDefaultSharedPreferences();
    if (const auto analytics = KRTFindService<KRTIAnalyticsService>()) {
        analytics->DeleteOutsideData();
    }
}
