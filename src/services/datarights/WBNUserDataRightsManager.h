#pragma once

#include "core/text/LocKey.h"
#include "platform/scene/Template.h"
#include "services/datarights/KRTUserDataRightsManager.h"

class WBNUserDataRightsConfirmationController;
class WBNUserDataRightsOptOutController;
class WBNUserDataRightsRequestStatusController;
class WBNUserDataRightsRevokedController;

/// The flows behind the data-rights list. Each checks that the service is there, warns, has the player type a word,
/// sends the consent again and then the request itself. Their texts are English in every language.
class WBNUserDataRightsManager : public KRTUserDataRightsManager {
public:
    static Ref<WBNUserDataRightsManager> wbnInstance() { return instance().As<WBNUserDataRightsManager>(); }

    void BeginPortabilityRequestFlow();
    /// These two end, on success, with the local data wiped and a screen that has no way out.
    void BeginRevocationRequestFlow();
    void BeginDeleteMyDataFlow();
    void ShowCaliforniaRightsPopup();
    void OnCaliforniaRightsSettingChanged();

    void Fields(FieldVisitor& argField) override;

    KRTEvent<> onPortabilityRequestPromptShow;
    KRTEvent<> onPortabilityRequestSubmitted;
    KRTEvent<> onRevocationPromptShown;
    KRTEvent<> onDeleteMyDataPromptShown;
    KRTEvent<> onCaliforniaRightsSettingChanged;

private:
    using Manager = WBNUserDataRightsManager;
    using Request = void (KRTUserDataRightsManager::*)(ResultCallback);

    /// Sends the request behind the loading indicator. A failure ends the flow with the error box.
    void Await(Request argRequest, Action argOnSuccess);
    /// Asks whether the service is there. Without its address the flow ends at once, saying that nothing was sent and
    /// where the player's data is kept.
    void AwaitService(Action argOnAvailable);
    void ShowLoadingIndicator();
    void DismissLoadingIndicator();
    void ShowErrorPopup();

    void ShowPortabilityConfirmation();
    void SubmitPortabilityRequest();
    void HandlePortabilityAnswer(bool argSucceeded, KRTPortabilityRequestStatuses argStatus);

    void ShowErasureWarning(LocKey argWarningTitle, LocKey argWarningBody, LocKey argTitle, LocKey argWord,
                            Action argOnConfirmed);
    Ref<WBNUserDataRightsConfirmationController> CreateConfirmation(LocKey argTitle, LocKey argBody, LocKey argWord);
    void DoCompleteRevocationProcess();
    void DoCompleteDeleteMyDataProcess();
    void ShowFinalScreen(LocKey argTitle, LocKey argBody);

    Template<WBNUserDataRightsConfirmationController> userDataRightsConfirmationPrefab;
    Template<WBNUserDataRightsRequestStatusController> userDataRightsRequestStatusPrefab;
    Template<WBNUserDataRightsRevokedController> userDataRightsRevokedPrefab;
    Template<WBNUserDataRightsOptOutController> userDataRightsOptOutPrefab;
    /// One of `KRTMessageBoxConfig`'s colours.
    Color affirmativeButtonColor{1, 0, 0};

    unsigned lastLoadingOperation = 0;
};
