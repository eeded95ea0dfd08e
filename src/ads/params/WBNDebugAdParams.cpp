/*
 * Reads the folder listing of a development server, offers the JSON files found there in a list
 * view and keeps the name that is picked. That name feeds the file's URL, the debug menu entry and
 * the save data. A reset wipes the local data, so the name crosses it in a preference, which
 * LoadMyData looks at before the saved choice.
 */
#include "ads/params/WBNDebugAdParams.h"

#include "core/app/KRTAppManager.h"
#include "metaui/list/WBNListViewController.h"
#include "metaui/list/WBNListViewEntryModels.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "platform/base/Regex.h"
#include "platform/base/Settings.h"
#include "platform/device/Preferences.h"
#include "services/network/KRTNetworkingManager.h"
#include "ui/text/LocString.h"

namespace {

constexpr const char* ENTRY_ID = "DebugAdParam";
constexpr const char* CHOICE_KEY = "debugCustomAdParams";
constexpr const char* FORCED_CHOICE_PREFERENCE = "forcedCustomAdParams";

}  // namespace

WBNDebugAdParams::WBNDebugAdParams(std::string argAppFolderName) : appFolderName(std::move(argAppFolderName)) {
    // The request builds its address from appFolderName, so that member has to be set before this
    // call.
    DownloadAdParamsOptions();
}

std::string WBNDebugAdParams::folderUrl() const {
    return Settings::GetString("ads.debugServerUrl") + "/adparams/" + appFolderName;
}

std::optional<std::string> WBNDebugAdParams::debugAdParamUrl() const {
    // With the folder "demo" and the choice "easy" the result ends in "/adparams/demo/easy.json".
    // Without a choice there is no URL at all, rather than one for a file named OFF.
    return chosenName ? std::optional(folderUrl() + "/" + *chosenName + ".json") : std::nullopt;
}

void WBNDebugAdParams::DownloadAdParamsOptions() {
    const auto readListing = [this](const KRTRESTResponse& argResponse) {
        options = {OFF};
        // The group takes the name without its extension: a link to "easy.json" adds "easy". Links
        // with another extension, or with further attributes in the tag, do not match. A listing
        // without matches leaves OFF as the single option.
        for (const Regex::Groups& link : Regex(R"(<a href="([^"]*)\.json">)").Matches(argResponse.content)) {
            options.push_back(link[1]);
        }
    };
    KRTNetworkingManager::ExecuteAsyncRESTRequest(KRTRESTMethod::GET, folderUrl(), "", Bind(this, readListing));
}

std::shared_ptr<WBNListViewEntryModelLink> WBNDebugAdParams::GetDebugListItemView() {
    const auto entry = WBNListViewEntryModelLink::Create(
        ENTRY_ID, "Custom AdParams File", Bind(this, &WBNDebugAdParams::ShowSelectCustomAdParamListView));
    // This text is the choice at the time the entry is made. Later changes reach it through
    // SelectCustomAdParam, which finds the entry by ENTRY_ID.
    entry->description = chosenName.value_or(OFF);
    return entry;
}

std::shared_ptr<WBNListViewEntryModelLink> WBNDebugAdParams::GetDebugAdParamListItemView() {
    const auto entry =
        WBNListViewEntryModelLink::Create("ResetAllExceptCustomAdParams", "Reset All Except AdParams",
                                          Bind(this, &WBNDebugAdParams::ResetEverythingExceptCustomAdParams));
    entry->description = "Resets everything except for current custom AdParams file";
    return entry;
}

void WBNDebugAdParams::ShowSelectCustomAdParamListView() {
    const auto ui = WBNStandardUIManager::wbnInstance();
    const auto list = ui->CreateListViewController();
    const Action close = [ui, list] { ui->DismissView(list); };
    WBNListViewEntries entries;
    for (const std::string& option : options) {
        // The name is captured by value because the entry is used after this loop has ended, and a
        // late server answer may have refilled options by then.
        const auto choose = [this, option, close] {
            SelectCustomAdParam(option);
            close();
        };
        entries.push_back(WBNListViewEntryModelLink::Create(option, option, Bind(this, choose)));
    }
    list->AddEntries(entries);
    list->SetLabelStrings("Debug Ad Params", LocStringExtentions::GetEnglish(LocKey::WBN_CLOSE));
    list->destroyOnDismiss = true;
    list->delOnDoneButtonPressed = close;
    ui->ShowView(list);
}

void WBNDebugAdParams::SelectCustomAdParam(const std::string& argName) {
    // Any list view that is found may be the one that holds the debug menu's entry, so each of
    // them is given the new text under ENTRY_ID.
    for (const auto& menu : Scene::FindComponents<WBNListViewController>(true)) {
        menu->UpdateEntrySettingDescription(ENTRY_ID, argName);
    }
    // OFF is a label for the list and is not stored as a name. It becomes an empty optional, which
    // the URL, the reset and the save data treat as no choice.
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
    // The name is copied when the question is asked, so the file that is kept is the one named in
    // the message, whatever happens to chosenName before the answer.
    const auto wipeAndQuit = [name = *chosenName] {
        KRTAppManager::instance()->DeleteLocalData(false);
        // Written after the deletion, which therefore cannot take the name with it, and before the
        // quit, since the next session has to find it.
        Preferences::Main().SetString(FORCED_CHOICE_PREFERENCE, name);
        Scene::RequestQuit();
    };
    // Cancel is given no action, so the wipe hangs on the second button alone.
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
    if (const std::string forced = Preferences::Main().GetText(FORCED_CHOICE_PREFERENCE, Ranges::MOST_NAME_BYTES);
        !forced.empty()) {
        // Goes through SelectCustomAdParam instead of setting the member, so entries already on
        // screen show the forced name as well.
        SelectCustomAdParam(forced);
        // The preference counts for one load. Left in place, it would override the saved choice at
        // each later start; from here on the name is kept by SaveMyData.
        Preferences::Main().DeleteKey(FORCED_CHOICE_PREFERENCE);
    } else {
        chosenName = argReader.GetOptionalText(CHOICE_KEY, Ranges::MOST_NAME_BYTES);
    }
}
