/*
 * Builds and shows the message boxes and the settings, statistics, legal and data rights lists.
 * Boxes are new for each message, while the settings and statistics lists are kept and the two
 * legal ones are rebuilt whenever they are opened. A submenu lies on top of its parent on a phone;
 * on a tablet it takes the parent's place, and its dismissal opens the parent again. Done buttons
 * are bound to the matching dismiss methods, since a list does not close itself.
 */
#include "core/app/KRTAppManager.h"
#include "core/device/KRTUtilDevice.h"
#include "core/screen/KRTAppScreenManager.h"
#include "metaui/list/WBNListViewController.h"
#include "metaui/list/WBNListViewEntryModels.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "metaui/messagebox/WBNMessageBoxController.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"
#include "services/datarights/WBNUserDataRightsManager.h"
#include "ui/text/LocString.h"

namespace {

using LocStringExtentions::Get;
using LocStringExtentions::GetEnglish;
using ButtonColor = WBNMessageBoxButtonColor;

// Decides whether submenus replace their parent. Opening and dismissing must both ask it, or a
// parent would be closed without being brought back.
bool IsTablet() {
    return KRTAppScreenManager::instance()->isTablet();
}

/// The legal texts exist in English only, so their rows are English too.
WBNListViewEntryModelPtr LegalLink(std::string argID, LocKey argName, Action argOnSelected) {
    return WBNListViewEntryModelLink::Create(std::move(argID), GetEnglish(argName), std::move(argOnSelected));
}

// Takes the flow as a pointer to a member function. The manager is looked up when the row is
// selected, not when the list is built.
WBNListViewEntryModelPtr DataRightsLink(std::string argID, LocKey argName,
                                        void (WBNUserDataRightsManager::*argFlow)()) {
    return LegalLink(std::move(argID), argName, [argFlow] { (*WBNUserDataRightsManager::wbnInstance().*argFlow)(); });
}

}  // namespace

// The template is resolved on the first call and kept in messageBoxPrefab, so later boxes skip the
// lookup. Each call still makes a new box, so the contents of one message cannot carry over to the
// next.
Ref<WBNMessageBoxController> WBNStandardUIManager::CreateMessageBox() {
    if (!messageBoxPrefab) {
        messageBoxPrefab =
            Template<WBNMessageBoxController>(Resources::Resolve(prefabDefs().messageBoxPath.GetFixedPath()));
    }
    return InstantiateMultiLayoutUI(messageBoxPrefab);
}

// The box is filled before it is shown. It is used without a test, so a game that shows messages
// must name a message box template.
void WBNStandardUIManager::ShowMessageBox(const KRTMessageBoxConfig& argConfig) {
    const auto box = CreateMessageBox();
    box->SetupMessageBoxFromConfig(argConfig);
    ShowView(box);
}

// The same callback serves the button and cancelling, so it is copied into both rather than moved:
// moving it into the first would leave the second without it. The second button is off, as there
// is nothing to choose.
void WBNStandardUIManager::ShowInternetConnectionRequired(Action argOnDismissCallback) {
    const auto box = CreateMessageBox();
    box->SetMainText(Get(LocKey::WBN_NO_INTERNET_TEXT))
        .SetButton2Active(false)
        .SetButton1(Get(LocKey::WBN_OK), argOnDismissCallback, ButtonColor::Blue)
        .SetCancelAction(argOnDismissCallback)
        .SetImage("img_messagebox_wifi");
    ShowView(box);
}

void WBNStandardUIManager::ShowAdNotAvailableMessage(Action argOnConfirm) {
    ShowAdMessage(LocKey::WBN_REWARDED_AD_NOT_AVAILABLE_TITLE, LocKey::WBN_REWARDED_AD_NOT_AVAILABLE_BODY,
                  std::move(argOnConfirm));
}

void WBNStandardUIManager::ShowNoSkippingAdMessage(Action argOnConfirm) {
    ShowAdMessage(LocKey::WBN_REWARDED_AD_SKIPPED_TITLE, LocKey::WBN_REWARDED_AD_SKIPPED_BODY, std::move(argOnConfirm));
}

// Cancelling runs the same action as the close button, so the caller hears back whichever way the
// player leaves the box.
void WBNStandardUIManager::ShowAdMessage(LocKey argTitle, LocKey argBody, Action argOnConfirm) {
    ShowMessageBox({
        .headerText = Get(argTitle),
        .bodyText = Get(argBody),
        .button1Text = Get(LocKey::WBN_CLOSE),
        .button1Color = KRTMessageBoxConfig::BLUE,
        .button1Action = argOnConfirm,
        .cancelAction = argOnConfirm,
    });
}

// Cancelling counts as "maybe later", as both run the same callback. The app title is used twice,
// as the header and inside the body text.
void WBNStandardUIManager::ShowDisableDontKeepActivitiesPrompt(Action argOnDismissCallback) {
    const std::string appTitle = KRTAppManager::instance()->GetAppTitle();
    const Action openOptions = [argOnDismissCallback] {
        KRTUtil::OpenAndroidDeveloperOptionsScreen();
        argOnDismissCallback();
    };
    ShowMessageBox({
        .headerText = appTitle,
        .bodyText = LocStringExtentions::Format(LocKey::WBN_TURN_OFF_DONT_KEEP_ACTIVITIES, appTitle),
        .iconResourceName = "img_messagebox_warning",
        .button1Text = Get(LocKey::WBN_MAYBE_LATER),
        .button1Color = KRTMessageBoxConfig::BLUE,
        .button1Action = argOnDismissCallback,
        .button2Text = Get(LocKey::WBN_OPEN),
        .button2Color = KRTMessageBoxConfig::BLUE,
        .button2Action = openOptions,
        .cancelAction = argOnDismissCallback,
    });
}

Ref<WBNListViewController> WBNStandardUIManager::CreateListViewController() {
    return InstantiateMultiLayoutUI<WBNListViewController>(prefabDefs().listViewPath);
}

// Gives a filled but inactive list, and nothing is on the screen until it is passed to ShowView or
// ShowKeptView. The close action is only stored here; it has to dismiss the list itself.
Ref<WBNListViewController> WBNStandardUIManager::CreateFilledListView(const std::string& argTitleString,
                                                                      const WBNListViewEntries& argEntries,
                                                                      Action argOnClose,
                                                                      const std::string& argButtonText,
                                                                      bool argDestroyOnDimiss) {
    const auto list = CreateListViewController();
    list->SetLabelStrings(argTitleString, argButtonText.empty() ? Get(LocKey::WBN_DONE) : argButtonText);
    list->AddEntries(argEntries);
    list->delOnDoneButtonPressed = std::move(argOnClose);
    list->destroyOnDismiss = argDestroyOnDimiss;
    list->sceneObject().SetActive(false);
    return list;
}

// The legal and data rights lists are made through this virtual method, so an override changes
// them too. CreateAndShowListView does not go through it.
Ref<WBNListViewController> WBNStandardUIManager::CreateASettingsMenu(const std::string& argTitleString,
                                                                     const WBNListViewEntries& argEntries,
                                                                     Action argOnClose,
                                                                     const std::string& argButtonText,
                                                                     bool argDestroyOnDimiss) {
    return CreateFilledListView(argTitleString, argEntries, std::move(argOnClose), argButtonText, argDestroyOnDimiss);
}

Ref<WBNListViewController> WBNStandardUIManager::CreateAndShowListView(const std::string& argTitleString,
                                                                       const WBNListViewEntries& argEntries,
                                                                       Action argOnClose,
                                                                       const std::string& argButtonText,
                                                                       bool argDestroyOnDimiss) {
    const auto list =
        CreateFilledListView(argTitleString, argEntries, std::move(argOnClose), argButtonText, argDestroyOnDimiss);
    ShowView(list);
    return list;
}

// Opening statistics from settings gives a stack of two lists on a phone. On a tablet settings is
// dismissed first and only statistics remains. An empty parent is skipped.
void WBNStandardUIManager::ShowSubmenu(const Ref<WBNListViewController>& argSubmenu,
                                       const Ref<WBNListViewController>& argParent) {
    if (IsTablet() && argParent) {
        // This dismisses the parent directly instead of calling its own dismiss method. For the
        // legal list, DismissLegalSettings would bring settings back on a tablet, just as the
        // submenu opens.
        DismissView(argParent);
    }
    // The submenu may still be leaving after a quick close and reopen, which ShowKeptView handles.
    ShowKeptView(argSubmenu);
}

// The field is taken by reference, so the manager's own member changes. A list that is already
// leaving no longer counts as displayed and may finish its exit.
void WBNStandardUIManager::ReplaceList(Ref<WBNListViewController>& argField,
                                       const Ref<WBNListViewController>& argNewList) {
    // Only one list of a kind is ever on the screen, so that its done button, which closes the one in the field,
    // closes the one the player sees.
    if (IsViewDisplayed(argField)) {
        DismissViewImmediately(argField, false);
    }
    argField = argNewList;
}

void WBNStandardUIManager::CreateSettingsMenu() {
    settingsMenu = CreateListViewController();
}

// Clearing first lets this run again without doubling the rows. The game's entries are fetched
// here, so a changed set of rows needs this method; RefreshSettingsMenu only refreshes the list it
// has.
void WBNStandardUIManager::SetUpSettingsMenu() {
    if (!settingsMenu) {
        return;
    }
    settingsMenu->ClearEntries();
    settingsMenu->SetLabelStrings(Get(LocKey::WBN_SETTINGS), Get(LocKey::WBN_DONE));
    settingsMenu->AddEntries(GetSettingsMenuEntries());
    // The bound method is virtual, so a game that overrides DismissSettingsMenu also changes what
    // the done button does.
    settingsMenu->delOnDoneButtonPressed = Bind(this, &WBNStandardUIManager::DismissSettingsMenu);
    settingsMenu->sceneObject().SetActive(false);
    settingsMenu->sceneObject().setName("SETTINGS_MENU");
}

// Without a settings menu nothing is shown and the callback does not run.
void WBNStandardUIManager::ShowSettingsMenu(Action argOnShown) {
    if (settingsMenu) {
        ShowKeptView(settingsMenu, std::move(argOnShown));
    }
}

void WBNStandardUIManager::DismissSettingsMenu() {
    if (settingsMenu) {
        DismissView(settingsMenu);
    }
}

void WBNStandardUIManager::RefreshSettingsMenu() {
    if (settingsMenu) {
        settingsMenu->Refresh();
    }
}

// CreateStatisticsMenu must not give an empty reference, because the list is used at once without
// a test.
void WBNStandardUIManager::InitializeStatisticsMenu() {
    statisticsMenu = CreateStatisticsMenu();
    statisticsMenu->SetLabelStrings(Get(LocKey::WBN_STATISTICS), Get(LocKey::WBN_DONE));
    statisticsMenu->delOnDoneButtonPressed = Bind(this, &WBNStandardUIManager::DismissStatisticsMenu);
    statisticsMenu->ConfigureResetButton(Get(LocKey::WBN_RESET),
                                         Bind(this, &WBNStandardUIManager::ShowResetStatisticsPrompt));
    statisticsMenu->AddEntries(GetStatisticsMenuEntries());
}

// The list is built at the first opening and kept in its field, so the game's statistics entries
// are not asked for before the player wants them.
void WBNStandardUIManager::ShowStatisticsMenu() {
    if (!statisticsMenu) {
        InitializeStatisticsMenu();
    }
    ShowSubmenu(statisticsMenu, settingsMenu);
}

// On a phone settings still lies beneath and needs no call. On a tablet it was dismissed when this
// list opened, so it is shown again, but only if this dismissal really took place.
void WBNStandardUIManager::DismissStatisticsMenu() {
    if (statisticsMenu && DismissView(statisticsMenu) && IsTablet()) {
        ShowSettingsMenu();
    }
}

void WBNStandardUIManager::ShowResetStatisticsPrompt() {
    // The list is refreshed after the reset, so that its rows can pick up the new values. It is
    // tested when the player confirms, since the prompt can be opened without the list ever having
    // been built.
    const Action reset = Bind(this, [this] {
        HandleResetStatistics();
        if (statisticsMenu) {
            statisticsMenu->Refresh();
        }
    });
    ShowMessageBox({
        .headerText = Get(LocKey::WBN_RESET),
        .bodyText = Get(LocKey::WBN_RESET_WARNING),
        .iconResourceName = "img_messagebox_warning",
        .button1Text = Get(LocKey::WBN_YES),
        .button1Color = KRTMessageBoxConfig::RED,
        .button1Action = reset,
        .button2Text = Get(LocKey::WBN_NO),
        .button2Color = KRTMessageBoxConfig::BLUE,
    });
}

// The list is built anew on each opening, so the data rights flags are read again each time. With
// neither flag set it has two rows; with either one it has a third, which leads to the data rights
// list.
void WBNStandardUIManager::ShowLegalSettings() {
    WBNListViewEntries entries{
        LegalLink("PrivacyPolicy", LocKey::WBN_PRIVACY_POLICY, &KRTUserDataRightsManager::ShowPrivacyPolicy),
        LegalLink("TermsOfService", LocKey::WBN_TERMS_OF_SERVICE, &KRTUserDataRightsManager::ShowTermsOfService),
    };
    if (const auto* flags = KRTUserDataRightsFlagHandler::instance(); flags->isGDPR() || flags->isCCPA()) {
        entries.push_back(LegalLink("UserData", LocKey::WBN_GDPR_SETTINGS_DATA,
                                    Bind(this, &WBNStandardUIManager::ShowUserDataRightsSettings)));
    }
    // The new list is complete before ReplaceList removes the old one.
    ReplaceList(legalSettings, CreateASettingsMenu(GetEnglish(LocKey::WBN_GDPR_SETTINGS_LEGAL), entries,
                                                   Bind(this, &WBNStandardUIManager::DismissLegalSettings)));
    ShowSubmenu(legalSettings, settingsMenu);
}

void WBNStandardUIManager::DismissLegalSettings() {
    // Only a list that really closes hands back to the one it replaced: a second press while it leaves must not
    // bring up another.
    if (legalSettings && DismissView(legalSettings) && IsTablet()) {
        ShowSettingsMenu();
    }
}

// The portability and deletion rows are always there. GDPR adds the revocation row, and CCPA the
// California row only if GDPR does not apply: with both flags set there are three rows, the last
// being revocation.
void WBNStandardUIManager::ShowUserDataRightsSettings() {
    using Rights = WBNUserDataRightsManager;
    WBNListViewEntries entries{
        DataRightsLink("userDataPortability", LocKey::WBN_GDPR_SETTINGS_PORTABILITY,
                       &Rights::BeginPortabilityRequestFlow),
        DataRightsLink("userDataDeleteMyData", LocKey::WBN_GDPR_SETTINGS_RTBF, &Rights::BeginDeleteMyDataFlow),
    };
    if (const auto* flags = KRTUserDataRightsFlagHandler::instance(); flags->isGDPR()) {
        entries.push_back(DataRightsLink("userDataRevocation", LocKey::WBN_GDPR_SETTINGS_REVOKE_CONSENT_TITLE,
                                         &Rights::BeginRevocationRequestFlow));
    } else if (flags->isCCPA()) {
        entries.push_back(DataRightsLink("californiaRights", LocKey::WBN_CCPA_CALIFORNIA_RIGHTS_TITLE,
                                         &Rights::ShowCaliforniaRightsPopup));
    }
    ReplaceList(userDataRightsSettings,
                CreateASettingsMenu(GetEnglish(LocKey::WBN_GDPR_SETTINGS_DATA), entries,
                                    Bind(this, &WBNStandardUIManager::DismissUserDataRightsSettings)));
    // The parent here is the legal list, not settings, so on a tablet the way back runs from data
    // rights to legal and then to settings.
    ShowSubmenu(userDataRightsSettings, legalSettings);
}

// On a tablet this goes back through ShowLegalSettings, which builds a new legal list instead of
// showing the one dismissed earlier.
void WBNStandardUIManager::DismissUserDataRightsSettings() {
    if (userDataRightsSettings && DismissView(userDataRightsSettings) && IsTablet()) {
        ShowLegalSettings();
    }
}
