#pragma once

#include "metaui/app/WBNStandardAppManager.h"
#include "metaui/prompts/WBNUpdateAppPrompt.h"

/// The application of the showcase, a program without a game that starts the framework's optional features. Its
/// scenes are "showcase/boot" and "showcase/main".
class ShowcaseAppManager : public WBNStandardAppManager {
public:
    std::string GetAppTitle() override { return "Showcase"; }
    std::string GetAppStoreID() override { return "showcase"; }
    bool IsRightHandedMode() override { return true; }
    /// The start-up prompts wait for the parameters, which announce them.
    void HandleAdParamsReady() override;
    bool ShowStartupPrompts() override;
    void LaunchUrl(const std::string& argLaunchUrl) override;

protected:
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void OnResume() override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    void OnEngineSplashScreenDismissed() override {}
    void LaunchSource(const std::string&) override {}
    void HandleLaunchFromNotification() override {}

private:
    WBNUpdateAppPrompt updateAppPrompt;
};
