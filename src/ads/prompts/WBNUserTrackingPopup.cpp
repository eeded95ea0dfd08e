/*
 * Leads the player from an explaining message box to the tracking prompt and on to a refreshed
 * advertising ID. The steps are chained by callbacks: the end of the box's dismissal calls
 * ShowPopup, and the end of the prompt calls OnSystemPromptComplete. That last step sets the saved
 * flag and runs the callback that AttemptToShow stored.
 */
#include "ads/prompts/WBNUserTrackingPopup.h"

#include "ads/KRTAdManager.h"
#include "core/app/KRTAppManager.h"
#include "core/device/KRTUserDeviceInfo.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "ui/text/LocString.h"

namespace {

constexpr const char* HAS_SHOWN_POPUP_KEY = "UserTrackingPrePopupShown";

}  // namespace

bool WBNUserTrackingPopup::AttemptToShow(Action argOnPopupDismissed, bool) {
    popupDismissedCallback = argOnPopupDismissed.Weak();
    return ShouldShow();
}

std::string WBNUserTrackingPopup::GetPrePopupBody() const {
    // The default body, with the app's title filled in, is built on each call, even when an ad
    // parameter then replaces it.
    return KRTAdManager::instance()->GetAdParamString(
        PRE_POPUP_BODY_AD_PARAM, LocStringExtentions::Format(LocKey::WBN_USER_TRACKING_PRE_POPUP_DEFAULT_BODY,
                                                             KRTAppManager::instance()->GetAppTitle()));
}

void WBNUserTrackingPopup::ShowPrePopup() {
    const auto ui = WBNStandardUIManager::wbnInstance();
    // The box cannot be cancelled, so its one button is the way on. The press only fires
    // onPrePopupClicked; ShowPopup waits until the dismissal is complete.
    ui->ShowMessageBox({.headerText = LocStringExtentions::Get(LocKey::WBN_USER_TRACKING_PRE_POPUP_TITLE),
                        .bodyText = GetPrePopupBody(),
                        .iconResourceName = ui->GetMessageBoxAppIcon(),
                        .button1Text = LocStringExtentions::Get(LocKey::WBN_OK),
                        .button1Color = KRTMessageBoxConfig::BLUE,
                        .button1Action = Bind(this, [this] { onPrePopupClicked.Trigger(); }),
                        .canBeCanceled = false,
                        .dismissCompleteAction = Bind(this, &WBNUserTrackingPopup::ShowPopup)});
    onPrePopupShown.Trigger();
}

void WBNUserTrackingPopup::ShowPopup() {
    const auto ads = KRTAdManager::instance();
    // Registered before the prompt is shown, so that a prompt which completes at once is still
    // heard.
    ads->RegisterOnTrackingPopupCompleteCB(Bind(this, &WBNUserTrackingPopup::OnSystemPromptComplete));
    ads->ShowTrackingPopup();
}

void WBNUserTrackingPopup::OnSystemPromptComplete() {
    hasShownPopup = true;
    // onPopupComplete waits for the asynchronous refresh, so listeners must not count on it coming
    // before the callback below.
    KRTUserDeviceInfo::RefreshAdvertisingIDAsync(Bind(this, [this] { onPopupComplete.Trigger(); }));
    // The member is emptied before the callback runs. The callback can therefore store a new one
    // through AttemptToShow without having it overwritten afterwards.
    std::exchange(popupDismissedCallback, {})();
}

void WBNUserTrackingPopup::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetBool(HAS_SHOWN_POPUP_KEY, hasShownPopup);
}

void WBNUserTrackingPopup::LoadMyData(KRTIStorageReader& argReader) {
    hasShownPopup = argReader.GetBool(HAS_SHOWN_POPUP_KEY, false);
}
