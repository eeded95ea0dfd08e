#pragma once

#include <optional>
#include <string>

#include "core/app/KRTFrameRateLimiter.h"
#include "core/events/KRTEvent.h"
#include "core/singletons/KRTSingletonBehaviour.h"
#include "core/storage/KRTISaveable.h"

struct KRTSaveOutcome;

enum class KRTEnvType { Local, Dev, Test, Stage, Prod };

/// The root of the running application, and the only place from which managers are updated. It runs the
/// system checks in one frame, the first update in the next (again, until it succeeds) and then the
/// per-frame update, and saves when the app is put away. Each layer above overrides these steps, calls
/// the layer below first and then adds its own managers. The template "core/managers" has the core's.
class KRTAppManager : public KRTSingletonBehaviour<KRTAppManager> {
public:
    static constexpr float MIN_SECONDS_BETWEEN_SAVES = 1;
    static constexpr float DEBUG_TIME_SCALE = 0.25f;

    /// Settings of the build.
    static bool DEBUG();
    static KRTEnvType ENV();

    static bool IsValidLaunchUrl(const std::string& argUrl);
    static std::string GetVersionDescriptionLabel();
    /// The label without its English word, for a screen that words it in the player's language.
    static std::string GetVersionDescription();
    /// Each is whether the page opened: false too when its address is not set.
    [[nodiscard]] static bool NavigateToQuarnelWebsite();
    [[nodiscard]] static bool NavigateToFacebookLikePage();
    [[nodiscard]] static bool NavigateToQuarnelStorePage();

    void OnStart() override;
    void OnFrame() final;
    void OnAppPause(bool argPauseStatus) final;
    void OnAppFocus(bool argHaveFocus) final;
    void OnAppQuit() override;

    /// Does nothing before the first update, or within a second of the last save, unless told to ignore that. Quitting
    /// is no such save: it writes at once.
    void SaveApplicationState(bool argIgnoreMinTimeBetweenSavesRule = false, bool argIgnoreInitializedRule = false);
    void LoadApplicationState();
    /// Wipes what is stored, not what is in memory.
    void DeleteLocalData(bool argAllowSavingAfter);

    virtual std::string GetAppTitle() = 0;
    virtual std::string GetAppStoreID() = 0;
    virtual void LaunchUrl(const std::string& argLaunchUrl);
    virtual void ScheduleMemoryCleanup(int argNumFrames) { numFramesBeforeMemoryCleanup = argNumFrames; }
    /// The boot's screen has gone for good. Once the first screen has had a moment to settle, the graphics device lets
    /// go of the pictures that nothing has drawn since, which only the boot drew.
    void OnBootScreenGone();
    virtual void OnAndroidBackButtonPressed();
    virtual void UpdateCrashReporterKeyValues();

    bool FirstUpdatePerformed() const { return hasDoFirstUpdateBeenCalled; }
    bool isPaused() const { return paused; }
    bool hasFocus() const { return focused; }
    KRTFrameRateLimiter& frameRateLimiter() { return _frameRateLimiter; }
    float debugTimeScale() const { return _debugTimeScale; }
    void setDebugTimeScale(float argScale);

    bool UseDebugKeys = true;
    KRTFrameRateTracker frameRateTracker;
    KRTEvent<const std::string&> OnLaunchedWithSource;
    KRTEvent<const std::string&> OnLaunchedWithUrl;
    KRTEvent<> onFirstUpdateFinished;
    Callback<void(bool argHaveFocus)> OnApplicationFocusChangedEvt;

protected:
    virtual void DoSystemChecks() { haveSystemChecksBeenCompleted = true; }
    virtual void DoFirstUpdate();
    virtual void OnFirstUpdateFinished();
    virtual void InitializeABTestManager();
    virtual void RegisterFrameRateLimiterBlockers();
    virtual void DoUpdate(KRTTimeVals argTimeVals);
    virtual void OnResume() {}
    virtual void OnPause() {}
    virtual void OnAndroidBackButtonReleased() {}
    virtual void OnEngineSplashScreenDismissed() = 0;
    virtual void OnAllAnalyticsInitialized() { UpdateCrashReporterKeyValues(); }
    virtual void LaunchSource(const std::string& argLaunchSource) = 0;
    virtual void HandleLaunchFromNotification() = 0;
    /// For restore codes that arrived before the first update.
    virtual void AttemptPendingRestore() {}
    virtual void PerformResourcesCleanup();
    virtual void HandleSaveLoadFailure(const std::string& /*argFailType*/, const std::string& /*argFailDesc*/) {}
    /// After every save, with where the last save that wrote anything went.
    virtual void HandleSaveOutcome(const KRTSaveOutcome& /*argOutcome*/) {}
    virtual void SaveMyData(KRTIStorageWriter& argWriter);
    virtual void LoadMyData(KRTIStorageReader& argReader);
    virtual void OnFreshInstall() {}
    virtual void OnNewVersion() {}

    bool haveSystemChecksBeenCompleted = false;
    std::string lastLaunchUrl;

private:
    KRTTimeVals ReadFrameTime() const;
    void TrySystemChecks();
    bool TryFirstUpdate();
    void AddTweenBlocker();
    void KeepFullRateWhileTouched();
    void HandleTouch(Vector2) { HandleDrag(); }
    void HandleDrag() { _frameRateLimiter.ResetTimer(1); }
    void ReportingStorageFailures(const Action& argWork);

    KRTFrameRateLimiter _frameRateLimiter;
    float _debugTimeScale = 1;
    int numFramesBeforeMemoryCleanup = -1;
    /// When the boot's screen went, until the device has been told.
    std::optional<double> bootScreenGoneAt;
    bool paused = false;
    bool focused = true;
    bool doSystemsNeedToBeChecked = true;
    bool hasDoFirstUpdateBeenCalled = false;
    double timeOfLastSave = -1;
    /// A save was asked for too soon after the last one, and nothing has been written since.
    bool saveHeldBack = false;
    bool engineSplashScreenDismissed = false;
    bool savingIsAllowed = true;
};
