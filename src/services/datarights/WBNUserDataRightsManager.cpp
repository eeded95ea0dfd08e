/*
 * Turns the data-rights choices of the player into chains of dialogs and service requests. The
 * export, revocation and deletion flows pass through AwaitService, then a confirmation screen,
 * then a renewed consent, and each step starts from the success callback of the one before it.
 * Await ties such a request to the loading indicator and sends failures to the error box.
 * lastLoadingOperation is the state these steps share: the indicator stays up between chained
 * requests, so whatever screen ends the wait has to dismiss it. Revocation and deletion also work
 * without a service address and then skip the requests.
 */
#include "services/datarights/WBNUserDataRightsManager.h"

#include "core/app/KRTAppManager.h"
#include "platform/base/Paths.h"
#include "services/KRTILoadingIndicatorService.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"
#include "services/datarights/screens/WBNUserDataRightsConfirmationController.h"
#include "services/datarights/screens/WBNUserDataRightsOptOutController.h"
#include "services/datarights/screens/WBNUserDataRightsOutcomeScreens.h"
#include "ui/text/LocString.h"

REGISTER_COMPONENT(WBNUserDataRightsManager);

namespace {

using enum LocKey;
using LocStringExtentions::GetEnglish;

KRTUIManager& UI() {
    return *KRTUIManager::instance();
}

// The button has no action, so closing the box ends the matter and no flow continues from it.
void ShowNotice(LocKey argTitle, LocKey argBody, Color argButtonColor) {
    UI().ShowMessageBox({.headerText = GetEnglish(argTitle),
                         .bodyText = GetEnglish(argBody),
                         .button1Text = GetEnglish(WBN_OK),
                         .button1Color = argButtonColor});
}

/// The data folder as the privacy policy writes it, with the home folder as "~".
std::string ShownDataFolder() {
    const std::string& folder = Paths::dataDirectory();
    const std::string home = Paths::homeDirectory();
    // The prefix has to end in a separator, because "~/" replaces it whole. The separator also
    // keeps a home of /home/ann from matching /home/anna/game.
    const std::string prefix = !home.empty() ? Paths::Join(home, "") : std::string();
    // With the home /home/ann, the folder /home/ann/.game is shown as "~/.game", and one outside
    // the home is shown in full. The test for an empty prefix matters because every string starts
    // with the empty one, so an unknown home would otherwise put "~/" before the whole path.
    return !prefix.empty() && folder.starts_with(prefix) ? "~/" + folder.substr(prefix.size()) : folder;
}

std::string GetStatusStringFromEnum(KRTPortabilityRequestStatuses argStatus) {
    switch (argStatus) {
        case KRTPortabilityRequestStatuses::Opened:
        case KRTPortabilityRequestStatuses::InProgress:
            return GetEnglish(WBN_GDPR_PORTABILITY_STATUS_IN_PROGRESS);
        case KRTPortabilityRequestStatuses::Completed:
            return GetEnglish(WBN_GDPR_PORTABILITY_STATUS_READY);
        // Received and Unknown share this text, as would a status added to the enum later without
        // a case of its own.
        default:
            return GetEnglish(WBN_GDPR_PORTABILITY_STATUS_RECEIVED);
    }
}

}  // namespace

void WBNUserDataRightsManager::Fields(FieldVisitor& argField) {
    // Without this call the fields of the base class would drop out of the visit.
    KRTUserDataRightsManager::Fields(argField);
    argField("userDataRightsConfirmationPrefab", userDataRightsConfirmationPrefab);
    argField("userDataRightsRequestStatusPrefab", userDataRightsRequestStatusPrefab);
    argField("userDataRightsRevokedPrefab", userDataRightsRevokedPrefab);
    argField("userDataRightsOptOutPrefab", userDataRightsOptOutPrefab);
    argField("affirmativeButtonColor", affirmativeButtonColor);
}

// On success the indicator is left up on purpose: argOnSuccess either starts the next request
// behind it or opens a screen, and has to dismiss it in the second case. On failure ShowErrorPopup
// takes it down and argOnSuccess does not run.
void WBNUserDataRightsManager::Await(Request argRequest, Action argOnSuccess) {
    ShowLoadingIndicator();
    (this->*argRequest)(
        Bind(this, [this, argOnSuccess](bool argSucceeded) { argSucceeded ? argOnSuccess() : ShowErrorPopup(); }));
}

// A service that has an address but fails the check ends in the ordinary error box, not in the one
// below.
void WBNUserDataRightsManager::AwaitService(Action argOnAvailable) {
    if (HasServiceAddress()) {
        Await(&Manager::DoCheckForGDPRAvailability, std::move(argOnAvailable));
        return;
    }
    UI().ShowMessageBox({.headerText = GetEnglish(WBN_GDPR_NO_SERVICE_HEADER),
                         .bodyText = Format(GetEnglish(WBN_GDPR_NO_SERVICE_BODY), ShownDataFolder()),
                         .button1Text = GetEnglish(WBN_OK),
                         .button1Color = KRTMessageBoxConfig::BLUE});
}

void WBNUserDataRightsManager::ShowLoadingIndicator() {
    // Zero means that no indicator is up. The second request of a chain finds the number of the
    // first and keeps that indicator, so a single dismissal ends the whole chain. Where no
    // indicator service is found, the requests go on without one.
    if (const auto indicator = KRTFindService<KRTILoadingIndicatorService>(); indicator && lastLoadingOperation == 0) {
        lastLoadingOperation = indicator->ShowLoadingIndicator({}, 0, false);
    }
}

void WBNUserDataRightsManager::DismissLoadingIndicator() {
    // The number is cleared before the service is called, so a repeated dismissal does nothing.
    // Screens can therefore dismiss without knowing whether anything was shown, as on the paths
    // without a service address.
    if (const unsigned operation = std::exchange(lastLoadingOperation, 0)) {
        KRTFindService<KRTILoadingIndicatorService>()->DismissLoadingIndicator(operation);
    }
}

void WBNUserDataRightsManager::ShowErrorPopup() {
    DismissLoadingIndicator();
    ShowNotice(WBN_GDPR_ERROR_HEADER, WBN_GDPR_ERROR_BODY, KRTMessageBoxConfig::BLUE);
}

// Builds the screen without showing it. The caller still has to set the confirm button, which
// differs between export and erasure, and then pass the screen to ShowView. argWord is the word
// the player has to type.
Ref<WBNUserDataRightsConfirmationController> WBNUserDataRightsManager::CreateConfirmation(LocKey argTitle,
                                                                                          LocKey argBody,
                                                                                          LocKey argWord) {
    const auto screen = UI().InstantiateMultiLayoutUI(userDataRightsConfirmationPrefab);
    screen->SetTitleText(GetEnglish(argTitle));
    screen->SetMainText(GetEnglish(argBody));
    screen->SetConfirmationCode(GetEnglish(argWord));
    return screen;
}

void WBNUserDataRightsManager::BeginPortabilityRequestFlow() {
    AwaitService([this] {
        // A request from within the last year is looked up instead of being made again; otherwise
        // the player is asked to confirm a new one.
        if (HasValidPortabilityRequest()) {
            // Called directly because Await takes requests that answer with a bool alone, while
            // this one also brings a status. The indicator of the availability check is still up
            // and covers this wait until HandlePortabilityAnswer dismisses it.
            DoFetchUsersPortabilityStatus(Bind(this, &Manager::HandlePortabilityAnswer));
        } else {
            ShowPortabilityConfirmation();
        }
    });
}

void WBNUserDataRightsManager::ShowPortabilityConfirmation() {
    // Ends the wait that AwaitService began; the player has to act now.
    DismissLoadingIndicator();
    const auto screen = CreateConfirmation(WBN_GDPR_SETTINGS_PORTABILITY, WBN_GDPR_CONFIRMATION_PORTABILITY_BODY,
                                           WBN_GDPR_CCPA_CONFIRMATION_PORTABILITY_CODE);
    screen->SetCopyConfirmButton(Bind(this, &Manager::SubmitPortabilityRequest));
    UI().ShowView(screen);
    onPortabilityRequestPromptShow.Trigger();
}

void WBNUserDataRightsManager::SubmitPortabilityRequest() {
    // The export is asked for only after the service has accepted the consent. If that fails, the
    // error box ends the flow and the event below does not fire.
    Await(&Manager::DoGrantConsent, [this] {
        DoMakePortabilityRequest(Bind(this, &Manager::HandlePortabilityAnswer));
        // Marks that the request was made, not that it was granted: it fires whatever
        // HandlePortabilityAnswer receives.
        onPortabilityRequestSubmitted.Trigger();
    });
}

// Serves a new request and a status query alike. After a failure argStatus is not looked at.
void WBNUserDataRightsManager::HandlePortabilityAnswer(bool argSucceeded, KRTPortabilityRequestStatuses argStatus) {
    if (!argSucceeded) {
        ShowErrorPopup();
        return;
    }
    DismissLoadingIndicator();
    const auto screen = UI().InstantiateMultiLayoutUI(userDataRightsRequestStatusPrefab);
    screen->SetStatusText(GetStatusStringFromEnum(argStatus));
    screen->SetClaimCode(GetPortabilityRequestCode());
    UI().ShowView(screen);
}

void WBNUserDataRightsManager::BeginRevocationRequestFlow() {
    // Held in a variable so that the path with a service and the one without it run the same
    // warning. The event reports the warning box, before the player has confirmed anything.
    const Action warn = Bind(this, [this] {
        ShowErasureWarning(WBN_GDPR_SETTINGS_REVOKE_CONSENT_TITLE, WBN_GDPR_REVOKE_WARNING_BODY,
                           WBN_GDPR_SETTINGS_REVOKE_CONSENT_TITLE, WBN_GDPR_SETTINGS_REVOKE_CONSENT,
                           Bind(this, &Manager::DoCompleteRevocationProcess));
        onRevocationPromptShown.Trigger();
    });
    // Taking a consent back needs no service: without one, it is taken back on this computer alone.
    HasServiceAddress() ? AwaitService(warn) : warn();
}

void WBNUserDataRightsManager::BeginDeleteMyDataFlow() {
    const Action warn = Bind(this, [this] {
        ShowErasureWarning(WBN_GDPR_RTBF_HEADER, WBN_GDPR_RTBF_BODY, WBN_GDPR_SETTINGS_RTBF,
                           WBN_GDPR_CONFIRMATION_RTBF_CODE, Bind(this, &Manager::DoCompleteDeleteMyDataProcess));
        onDeleteMyDataPromptShown.Trigger();
    });
    // As with a consent taken back, the data kept on this computer can be erased without a service.
    HasServiceAddress() ? AwaitService(warn) : warn();
}

// Asks twice before argOnConfirmed can run: first a box with a way back, then the screen where a
// word is typed. argTitle serves as both the heading of that screen and the label of its button.
void WBNUserDataRightsManager::ShowErasureWarning(LocKey argWarningTitle, LocKey argWarningBody, LocKey argTitle,
                                                  LocKey argWord, Action argOnConfirmed) {
    // Captures copies, since it runs on a button press, long after the arguments of this call are
    // gone.
    const auto askToConfirm = [=, this] {
        const auto screen = CreateConfirmation(argTitle, WBN_GDPR_CONFIRMATION_RTBF_BODY, argWord);
        screen->SetDeleteConfirmButton(GetEnglish(argTitle), argOnConfirmed);
        UI().ShowView(screen);
    };
    DismissLoadingIndicator();
    // The first button has no action, so going back ends the flow before any consent or erasure
    // request is sent.
    UI().ShowMessageBox({.headerText = GetEnglish(argWarningTitle),
                         .bodyText = GetEnglish(argWarningBody),
                         .button1Text = GetEnglish(WBN_GDPR_RTBF_GO_BACK),
                         .button1Color = KRTMessageBoxConfig::GREY,
                         .button2Text = GetEnglish(WBN_GDPR_RTBF_CONTINUE),
                         .button2Color = affirmativeButtonColor,
                         .button2Action = Bind(this, askToConfirm)});
}

void WBNUserDataRightsManager::DoCompleteRevocationProcess() {
    // Without an address the flag handler alone records the revocation, and the text of the last
    // screen says that it was done here.
    if (!HasServiceAddress()) {
        KRTUserDataRightsFlagHandler::instance()->UserConsentRevoked();
        ShowFinalScreen(WBN_GDPR_SETTINGS_REVOKE_CONSENT_TITLE, WBN_GDPR_REVOKED_HERE_BODY);
        return;
    }
    // The revocation goes out only once the service has accepted the consent. The inner Await
    // keeps the indicator of the outer one, so the player sees one unbroken wait.
    Await(&Manager::DoGrantConsent, [this] {
        Await(&Manager::DoRevokeUserConsent, [this] {
            // Runs only after the service has accepted the revocation; a failed request leaves
            // through the error box and does not reach this line.
            KRTAppManager::instance()->DeleteLocalData(false);
            ShowFinalScreen(WBN_GDPR_SETTINGS_REVOKE_CONSENT_TITLE, WBN_GDPR_REVOKED_FINAL_BODY);
        });
    });
}

void WBNUserDataRightsManager::DoCompleteDeleteMyDataProcess() {
    if (!HasServiceAddress()) {
        KRTUserDataRightsFlagHandler::instance()->UserConsentRevoked();
        ShowFinalScreen(WBN_GDPR_SETTINGS_RTBF, WBN_GDPR_RTBF_HERE_BODY);
        return;
    }
    Await(&Manager::DoGrantConsent, [this] {
        // DoDeleteMyData forwards to DoRevokeUserConsent, so the service receives the same two
        // requests as in a revocation.
        Await(&Manager::DoDeleteMyData, [this] { ShowFinalScreen(WBN_GDPR_SETTINGS_RTBF, WBN_GDPR_RTBF_FINAL_BODY); });
    });
}

// Both erasure flows end here, with or without a service, and differ in their texts alone. The
// dismissal ends the wait of the last request, if there was one.
void WBNUserDataRightsManager::ShowFinalScreen(LocKey argTitle, LocKey argBody) {
    DismissLoadingIndicator();
    const auto screen = UI().InstantiateMultiLayoutUI(userDataRightsRevokedPrefab);
    screen->SetTitleText(GetEnglish(argTitle));
    screen->SetMainText(GetEnglish(argBody));
    UI().ShowView(screen);
}

void WBNUserDataRightsManager::ShowCaliforniaRightsPopup() {
    // Opens at once, with no availability check and no indicator, so it also works without a
    // service address.
    UI().ShowView(UI().InstantiateMultiLayoutUI(userDataRightsOptOutPrefab));
}

void WBNUserDataRightsManager::OnCaliforniaRightsSettingChanged() {
    onCaliforniaRightsSettingChanged.Trigger();
    // Has to come before the consent is sent: the old acknowledgement does not cover the new
    // choice. If the send fails, the consent stays unacknowledged, which is the case in which
    // Initialize sends it again.
    KRTUserDataRightsFlagHandler::instance()->CCPA_ResetServerConsentAcknowledgement();
    // No callback is given, so the notice appears without waiting for the answer and whatever that
    // answer is.
    DoGrantConsent({});
    ShowNotice(WBN_CCPA_CALIFORNIA_RIGHTS_TITLE, WBN_CCPA_CALIFORNIA_NEXT_LAUNCH_BODY, KRTMessageBoxConfig::GREY);
}
