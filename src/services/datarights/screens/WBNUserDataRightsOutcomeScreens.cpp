/*
 * Runs two closing screens of the data-rights flow: one for the state of a data export, one for
 * after the data was wiped. The setters write straight into all layouts and keep no copy, and
 * ViewWillBeShown attaches the buttons. The first screen can be closed with Done, while the second
 * has no way to close and just quits.
 */
#include "services/datarights/screens/WBNUserDataRightsOutcomeScreens.h"

#include "core/device/KRTUtilDevice.h"
#include "platform/canvas/Button.h"
#include "platform/text/Text.h"
#include "services/datarights/KRTUserDataRightsManager.h"

REGISTER_COMPONENT(WBNUserDataRightsRequestStatusElements);
REGISTER_COMPONENT(WBNUserDataRightsRequestStatusController);
REGISTER_COMPONENT(WBNUserDataRightsRevokedElements);
REGISTER_COMPONENT(WBNUserDataRightsRevokedController);

void WBNUserDataRightsRequestStatusElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("statusText", statusText);
    argField("claimCodeText", claimCodeText);
    argField("urlButton", urlButton);
    argField("doneButton", doneButton);
}

void WBNUserDataRightsRequestStatusController::SetStatusText(const std::string& argText) {
    ForEachLayout([&](auto& argLayout) { argLayout.statusText->setText(argText); });
}

void WBNUserDataRightsRequestStatusController::SetClaimCode(const std::string& argCode) {
    ForEachLayout([&](auto& argLayout) { argLayout.claimCodeText->setText(argCode); });
}

void WBNUserDataRightsRequestStatusController::ViewWillBeShown() {
    ForEachLayout([&](WBNUserDataRightsRequestStatusElements& argLayout) {
        argLayout.doneButton->onClick += Bind(this, [this] { Close(); });
        // Uses nothing of the screen, so it needs no Bind, unlike the Done handler. Without a
        // manager the press does nothing. The screen stays open either way, so the claim code can
        // still be read afterwards.
        argLayout.urlButton->onClick += [] {
            if (const auto manager = KRTUserDataRightsManager::instance()) {
                KRTUIManager::TellIfNotOpened(manager->GoToPortabilityResultsWebSite());
            }
        };
    });
}

void WBNUserDataRightsRevokedElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("titleText", titleText);
    argField("mainText", mainText);
    // A layout may do without this button, so ViewWillBeShown tests for it before attaching the
    // handler.
    argField("quitButton", quitButton, Optional);
}

void WBNUserDataRightsRevokedController::SetTitleText(const std::string& argText) {
    ForEachLayout([&](auto& argLayout) { argLayout.titleText->setText(argText); });
}

void WBNUserDataRightsRevokedController::SetMainText(const std::string& argText) {
    ForEachLayout([&](auto& argLayout) { argLayout.mainText->setText(argText); });
}

void WBNUserDataRightsRevokedController::ViewWillBeShown() {
    ForEachLayout([](WBNUserDataRightsRevokedElements& argLayout) {
        if (argLayout.quitButton) {
            argLayout.quitButton->onClick += [] { KRTUtil::QuitApplication(); };
        }
    });
}

// Replaces the shared behaviour of ignoring the back key. In a layout without a quit button this
// is the screen's one way out.
bool WBNUserDataRightsRevokedController::HandleBackButtonPressed() {
    KRTUtil::QuitApplication();
    return true;
}
