/*
 * Runs the showcase app on top of the standard app manager: its overrides call the base first and
 * then pass the step on to the managers for progression, goals and events. Which of these exist
 * depends on the scene, so one helper visits those present for updates, saving and loading.
 * Resuming and launch links go to the managers concerned by name.
 */
#include "host/ShowcaseAppManager.h"

#include "ads/KRTAdManager.h"
#include "ads/KRTIAdManagerAppDelegate.h"
#include "core/app/KRTAppSessionInfo.h"
#include "core/screen/KRTScreen.h"
#include "events/daily/WBNDailyChallengeManager.h"
#include "events/leagues/WBNLeaguesManager.h"
#include "events/weekly/WBNWeeklyEventsManager.h"
#include "goals/daily/WBNGoalsManager.h"
#include "goals/progression/WBNProgressionManager.h"
#include "metaui/app/WBNLoadingScreenController.h"
#include "platform/base/Settings.h"

namespace {

class ShowcaseLoadingScreen : public WBNLoadingScreenController {
    std::string GetAppName() override { return "Showcase"; }
};

class ShowcaseAdDelegate : public WBNStandardAdManagerAppDelegate {
    bool IsRunningOnTablet() override { return KRTUtil::IsDeviceTablet(); }
    bool IsAudioEnabled() override { return false; }
};

/// Visits those of the optional managers that the scene has.
void ForEachOptionalManager(const auto& argStep) {
    // The instances are looked up anew at each visit, so none is kept from an earlier scene. The
    // order is the same for updating, saving and loading.
    for (const auto& manager : std::initializer_list<Ref<KRTISingletonManager>>{
             WBNProgressionManager::instance(), WBNGoalsManager::instance(), WBNDailyChallengeManager::instance(),
             WBNLeaguesManager::instance(), WBNWeeklyEventsManager::instance()}) {
        if (manager) {
            argStep(*manager);
        }
    }
}

}  // namespace

REGISTER_COMPONENT(ShowcaseAppManager);
REGISTER_COMPONENT(ShowcaseLoadingScreen);

void ShowcaseAppManager::DoFirstUpdate() {
    WBNStandardAppManager::DoFirstUpdate();
    KRTAdManager::instance()->DoFirstUpdate();
    ForEachOptionalManager([](KRTISingletonManager& argManager) { argManager.DoFirstUpdate(); });
    // Without ads, the parameters never arrive.
    if (Settings::GetBool("showcase.startsAds", true)) {
        // Comes last, once the managers have had their first update, because the arrival of the ad
        // parameters leads to prompts that use them.
        KRTAdManager::instance()->InitializeAds(true, std::make_shared<ShowcaseAdDelegate>());
    }
}

void ShowcaseAppManager::DoUpdate(KRTTimeVals argTimeVals) {
    WBNStandardAppManager::DoUpdate(argTimeVals);
    ForEachOptionalManager([&](KRTISingletonManager& argManager) { argManager.DoUpdate(argTimeVals); });
}

void ShowcaseAppManager::OnResume() {
    WBNStandardAppManager::OnResume();
    if (const auto goals = WBNGoalsManager::instance()) {
        goals->OnAppResume();
    }
    if (const auto daily = WBNDailyChallengeManager::instance()) {
        daily->OnAppResume();
    }
    if (const auto weekly = WBNWeeklyEventsManager::instance()) {
        weekly->OnAppResume();
    }
}

void ShowcaseAppManager::LaunchUrl(const std::string& argLaunchUrl) {
    WBNStandardAppManager::LaunchUrl(argLaunchUrl);
    // All three get the whole link and pick out their own parameters. The calls are static, so
    // they need no check that the scene has the manager.
    WBNProgressionManager::AttemptRestoreFromUrl(argLaunchUrl);
    WBNDailyChallengeManager::AttemptRestoreFromUrl(argLaunchUrl);
    WBNLeaguesManager::AttemptRestoreFromUrl(argLaunchUrl);
}

void ShowcaseAppManager::HandleAdParamsReady() {
    WBNStandardAppManager::HandleAdParamsReady();
    // The startup prompts wait for the ad parameters, so this attempt is not made when ads are
    // turned off.
    AttemptToShowStartupPrompts();
}

bool ShowcaseAppManager::ShowStartupPrompts() {
    const auto weekly = WBNWeeklyEventsManager::instance();
    const auto daily = WBNDailyChallengeManager::instance();
    // The first prompt that reports true ends the chain, so the order is the priority and the
    // later ones are not tried. The conditions in front of weekly and daily must stay ahead of the
    // calls through those pointers.
    return WBNStandardAppManager::ShowStartupPrompts() ||
           (!KRTAppSessionInfo::isFreshInstall() && updateAppPrompt.AttemptToShow()) ||
           (WBNWeeklyEventsManager::IsFeatureAvailable() && weekly->AttemptToShowStartupPrompt()) ||
           (daily && daily->inGameReminder.AttemptToShow());
}

// What is written here needs its counterpart in LoadMyData, or it would not come back at the next
// start.
void ShowcaseAppManager::SaveMyData(KRTIStorageWriter& argWriter) {
    WBNStandardAppManager::SaveMyData(argWriter);
    updateAppPrompt.SaveMyData(argWriter);
    ForEachOptionalManager([&](KRTISaveable& argManager) { argManager.SaveMyData(argWriter); });
}

void ShowcaseAppManager::LoadMyData(KRTIStorageReader& argReader) {
    WBNStandardAppManager::LoadMyData(argReader);
    updateAppPrompt.LoadMyData(argReader);
    ForEachOptionalManager([&](KRTISaveable& argManager) { argManager.LoadMyData(argReader); });
}
