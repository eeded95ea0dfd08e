/*
 * Lets the player switch the opt-out and applies the choice on leaving. The stored state is loaded
 * into both flags when the screen is shown, the button flips just the current one, and Dismiss
 * compares the two.
 */
#include "services/datarights/screens/WBNUserDataRightsOptOutController.h"

#include "ads/KRTAdManager.h"
#include "platform/canvas/Button.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"
#include "services/datarights/WBNUserDataRightsManager.h"

REGISTER_COMPONENT(WBNUserDataRightsOptOutElements);
REGISTER_COMPONENT(WBNUserDataRightsOptOutController);

void WBNUserDataRightsOptOutElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("optOutButton", optOutButton);
    argField("optOutButtonFill", optOutButtonFill);
    argField("doneButton", doneButton);
}

void WBNUserDataRightsOptOutController::ViewWillBeShown() {
    initiallyOptedOut = KRTUserDataRightsFlagHandler::instance()->CCPA_HasUserOptedOut();
    ShowChoice(initiallyOptedOut);
    ForEachLayout([&](WBNUserDataRightsOptOutElements& argLayout) {
        argLayout.optOutButton->onClick += Bind(this, &WBNUserDataRightsOptOutController::OnOptOutStatusChanged);
        argLayout.doneButton->onClick += Bind(this, &WBNUserDataRightsOptOutController::Dismiss);
    });
}

bool WBNUserDataRightsOptOutController::HandleBackButtonPressed() {
    Dismiss();
    return true;
}

void WBNUserDataRightsOptOutController::ShowChoice(bool argOptedOut) {
    currentlyOptedOut = argOptedOut;
    ForEachLayout([&](auto& argLayout) { argLayout.optOutButtonFill->SetActive(argOptedOut); });
}

void WBNUserDataRightsOptOutController::Dismiss() {
    // The exchange returns the old starting value and stores the current one in its place. Opened
    // with false and left with true, it compares false with true and applies the opt-out; a second
    // call would find both true and do nothing. Two taps on the switch likewise end where they
    // began and write nothing. The flag is stored before the two managers are told.
    if (std::exchange(initiallyOptedOut, currentlyOptedOut) != currentlyOptedOut) {
        const auto flags = KRTUserDataRightsFlagHandler::instance();
        currentlyOptedOut ? flags->CCPA_UserOptOut() : flags->CCPA_UserOptIn();
        KRTAdManager::instance()->SetCCPAOptOutStatus(currentlyOptedOut);
        WBNUserDataRightsManager::wbnInstance()->OnCaliforniaRightsSettingChanged();
    }
    Close();
}
