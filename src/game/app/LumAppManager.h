#pragma once

#include <memory>
#include <optional>

#include "metaui/app/WBNStandardAppManager.h"

class KRTAppRater;
class KRTSurveyPrompter;
class WBNUpdateAppPrompt;

namespace Lumara {

class LumFirebaseRemoteConfig;

/// The game's layer of the application manager: it fixes the order in which the game's managers are
/// started, updated, saved and loaded, and routes the back key and launch links.
class LumAppManager : public WBNStandardAppManager {
public:
    static Ref<LumAppManager> gameInstance() { return instance().As<LumAppManager>(); }

    LumAppManager();

    void OnCreate() override;
    void OnStart() override;

    std::string GetAppTitle() override;
    std::string GetAppStoreID() override;
    bool IsRightHandedMode() override { return true; }
    void LaunchUrl(const std::string& argLaunchUrl) override;
    void OnAndroidBackButtonPressed() override;
    void UpdateCrashReporterKeyValues() override;
    /// Reports where the app was launched from, for whatever learns it.
    void LaunchSource(const std::string& argLaunchSource) override;

    LumFirebaseRemoteConfig& firebaseRemoteConfig() const { return *remoteConfig; }
    bool hasFirebaseRemoteConfig() const { return remoteConfig != nullptr; }
    KRTSurveyPrompter& surveyPrompter() const { return *_surveyPrompter; }
    KRTAppRater& appRater() const { return *_appRater; }
    WBNUpdateAppPrompt& updateAppPrompt() const { return *_updateAppPrompt; }
    /// The local time, taken once a frame, so that every rule of one frame sees the same "now".
    DateTime cachedDateTimeForFrame() const { return frameDateTime; }
    /// Shows the configured burst promotion, from a day after the install on.
    static bool TryShowBurstPromotion();

protected:
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;
    void OnResume() override;
    void OnEngineSplashScreenDismissed() override;
    void HandleLaunchFromNotification() override;
    void HandleSaveLoadFailure(const std::string& argFailType, const std::string& argFailDesc) override;
    /// Tells the player once when saves stop reaching the disk, and once when they reach it again.
    void HandleSaveOutcome(const KRTSaveOutcome& argOutcome) override;
    bool ShowStartupPrompts() override;

private:
    std::vector<KRTISaveable*> saveablesInOrder() const;
    void StartUserDataRights();
    void HandleAnalyticsInitialized();
    void StartRemoteConfig();
    void StartAds();
    void StartNotifications();

    std::shared_ptr<LumFirebaseRemoteConfig> remoteConfig;
    bool firebaseRemoteConfigEnabled = true;
    bool firebaseRemoteConfigUseLocalDefaults = false;
    std::shared_ptr<KRTSurveyPrompter> _surveyPrompter;
    std::shared_ptr<KRTAppRater> _appRater;
    std::shared_ptr<WBNUpdateAppPrompt> _updateAppPrompt;
    DateTime frameDateTime;
    bool listensToDataRights = false;
    /// A screen has shown the player that saves reach no file.
    bool toldSavesAreLost = false;
    /// What the last save notice that a screen has taken but not shown yet says: true that saves are lost.
    std::optional<bool> noticeOnItsWay;
    uint64_t noticesHandedOver = 0;
};

}  // namespace Lumara
