#include "ads/params/WBNDebugAdParams.h"

#include "core/app/KRTAppManager.h"
#include "platform/base/Regex.h"
#include "platform/base/Settings.h"
#include "platform/device/Preferences.h"
#include "services/network/KRTNetworkingManager.h"
#include "ui/text/LocString.h"
#include "ui/views/KRTUIManager.h"

namespace {

constexpr const char* CHOICE_KEY = "debugCustomAdParams";
constexpr const char* FORCED_CHOICE_PREFERENCE = "forcedCustomAdParams";

}  // namespace

WBNDebugAdParams::WBNDebugAdParams(std::string argAppFolderName) : appFolderName(std::move(argAppFolderName)) {
    DownloadAdParamsOptions();
}

std::string WBNDebugAdParams::folderUrl() const {
    return Settings::GetString("ads.debugServerUrl") + "/adparams/" + appFolderName;
}

std::optional<std::string> WBNDebugAdParams::debugAdParamUrl() const {
    return chosenName ? std::optional(folderUrl() + "/" + *chosenName + ".json") : std::nullopt;
}

void WBNDebugAdParams::DownloadAdParamsOptions() {
    const auto readListing = [this](const KRTRESTResponse& argResponse) {
        options = {OFF};
        for (const Regex::Groups& link : Regex(R"(<a href="([^"]*)\.json">)").Matches(argResponse.content)) {
            options.push_back(link[1]);
        }
    };
    KRTNetworkingManager::ExecuteAsyncRESTRequest(KRTRESTMethod::GET, folderUrl(), "", Bind(this, readListing));
}

void WBNDebugAdParams::SelectCustomAdParam(const std::string& argName) {
    chosenName = argName == OFF ? std::nullopt : std::optional(argName);
}

void WBNDebugAdParams::ResetEverythingExceptCustomAdParams() {
    if (!chosenName) {
        KRTUIManager::instance()->ShowMessageBox({.headerText = "No custom AdParams file set",
                                                  .bodyText = "Select a custom AdParams file before using this option.",
                                                  .button1Text = LocStringExtentions::Get(LocKey::WBN_ACCEPT),
                                                  .button1Color = KRTMessageBoxConfig::BLUE});
        return;
    }
    const auto wipeAndQuit = [name = *chosenName] {
        KRTAppManager::instance()->DeleteLocalData(false);
        Preferences::Main().SetString(FORCED_CHOICE_PREFERENCE, name);
        Scene::RequestQuit();
    };
    KRTUIManager::instance()->ShowMessageBox(
        {.headerText = "Clear All Data?",
         .bodyText = Format("Are you sure?\n\nThis will wipe all app data, and the current custom AdParams file ({0}) "
                            "will be selected on next session.",
                            chosenName),
         .button1Text = "Cancel",
         .button1Color = KRTMessageBoxConfig::GREY,
         .button2Text = "OK",
         .button2Color = KRTMessageBoxConfig::BLUE,
         .button2Action = wipeAndQuit});
}

void WBNDebugAdParams::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetOptionalString(CHOICE_KEY, chosenName);
}

void WBNDebugAdParams::LoadMyData(KRTIStorageReader& argReader) {
    if (const std::string forced = Preferences::Main().GetString(FORCED_CHOICE_PREFERENCE); !forced.empty()) {
        SelectCustomAdParam(forced);
        Preferences::Main().DeleteKey(FORCED_CHOICE_PREFERENCE);
    } else {
        chosenName = argReader.GetOptionalString(CHOICE_KEY);
    }
}
