#include "host/ShowcaseAppManager.h"

#include "ads/KRTAdManager.h"
#include "ads/KRTIAdManagerAppDelegate.h"
#include "core/app/KRTAppSessionInfo.h"
#include "core/screen/KRTScreen.h"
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

}  // namespace

REGISTER_COMPONENT(ShowcaseAppManager);
REGISTER_COMPONENT(ShowcaseLoadingScreen);

void ShowcaseAppManager::DoFirstUpdate() {
    WBNStandardAppManager::DoFirstUpdate();
    KRTAdManager::instance()->DoFirstUpdate();
    // Without ads, the parameters never arrive.
    if (Settings::GetBool("showcase.startsAds", true)) {
        KRTAdManager::instance()->InitializeAds(true, std::make_shared<ShowcaseAdDelegate>());
    }
}

void ShowcaseAppManager::HandleAdParamsReady() {
    WBNStandardAppManager::HandleAdParamsReady();
    AttemptToShowStartupPrompts();
}

bool ShowcaseAppManager::ShowStartupPrompts() {
    return WBNStandardAppManager::ShowStartupPrompts() ||
           (!KRTAppSessionInfo::isFreshInstall() && updateAppPrompt.AttemptToShow());
}

void ShowcaseAppManager::SaveMyData(KRTIStorageWriter& argWriter) {
    WBNStandardAppManager::SaveMyData(argWriter);
    updateAppPrompt.SaveMyData(argWriter);
}

void ShowcaseAppManager::LoadMyData(KRTIStorageReader& argReader) {
    WBNStandardAppManager::LoadMyData(argReader);
    updateAppPrompt.LoadMyData(argReader);
}
