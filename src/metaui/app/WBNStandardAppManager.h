#pragma once

#include <memory>
#include <string>

#include "core/app/KRTAppManager.h"

class WBNAdParamAndroidComeBackNotificationProvider;
class WBNTermsOfServiceUpdatePrompt;
class WBNUserTrackingPopup;

/// The framework's layer of the application manager. It owns the prompts that every game has, and tells the boot screen
/// whether to wait for the ad parameters.
class WBNStandardAppManager : public KRTAppManager {
public:
    static constexpr const char* HAS_EVER_PERFORMED_ATT_PROMPT_STARTUP_DELAY_KEY = "HasEverWaitedForAdParams";

    /// Empty if the application manager is of another class.
    static Ref<WBNStandardAppManager> wbnInstance() { return instance().As<WBNStandardAppManager>(); }

    void OnStart() override;
    /// Also takes a badge-collection restore code while the weekly events are available. One that comes before the
    /// first update has completed waits for it.
    void LaunchUrl(const std::string& argLaunchUrl) override;

    virtual bool IsRightHandedMode() = 0;
    virtual void HandleAdParamsReady();
    /// Shows one prompt at most, and tells whether it did. An override offers its own only after false.
    virtual bool ShowStartupPrompts();
    /// True until a run has got through its first update and saved.
    virtual bool ShouldWaitForAdParamsToDismissLoadingScreen() { return !hasEverPerformedATTPromptStartupDelay; }

    /// During the first update, the prompts come a frame later.
    void AttemptToShowStartupPrompts();
    bool AttemptToShowUserTrackingPopup(Action argOnPopupDismissed, bool argShouldShowPrePopup);

    /// Exists from `OnStart` on.
    std::shared_ptr<WBNUserTrackingPopup> userTrackingPopup;
    /// For the game to create.
    std::shared_ptr<WBNAdParamAndroidComeBackNotificationProvider> adParamAndroidComeBackNotificationProvider;

protected:
    void DoFirstUpdate() override;
    void OnFirstUpdateFinished() override;
    void AttemptPendingRestore() override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

private:
    std::shared_ptr<WBNTermsOfServiceUpdatePrompt> termsOfServicePrompt;
    std::string pendingWeeklyEventsBadgeCollectionRestoreCode;
    std::string pendingWeeklyEventsBadgeCollectionRestoreHash;
    bool hasEverPerformedATTPromptStartupDelay = false;
};
