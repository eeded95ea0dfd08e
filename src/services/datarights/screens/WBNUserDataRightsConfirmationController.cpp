/*
 * Has the player retype a code before a confirm action can run. The caller sets the texts, code,
 * buttons and actions first; ViewWillBeShown then draws a number if no code was given, attaches
 * the handlers and starts with an empty input. Each edit passes through OnInputUpdated to all
 * layouts, so they show the same text and agree on whether it matches. Either kind of button ends
 * in Finish, which runs its action and closes the screen.
 */
#include "services/datarights/screens/WBNUserDataRightsConfirmationController.h"

#include "platform/base/Random.h"
#include "platform/base/Strings.h"
#include "platform/canvas/Button.h"
#include "platform/device/Device.h"
#include "platform/text/InputField.h"
#include "platform/text/Text.h"

REGISTER_COMPONENT(WBNUserDataRightsConfirmationElements);
REGISTER_COMPONENT(WBNUserDataRightsConfirmationController);

using Controller = WBNUserDataRightsConfirmationController;

void WBNUserDataRightsConfirmationElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("titleText", titleText);
    argField("mainText", mainText);
    argField("confirmationCodeTextTop", confirmationCodeTextTop);
    argField("confirmationCodeTextBottom", confirmationCodeTextBottom);
    argField("confirmationInputField", confirmationInputField);
    argField("confirmCopyButton", confirmCopyButton);
    argField("confirmDeleteButton", confirmDeleteButton);
    argField("confirmDeleteButtonText", confirmDeleteButtonText);
    argField("cancelButton", cancelButton);
}

void WBNUserDataRightsConfirmationElements::SetConfirmationCode(const std::string& argCode, bool argIsNumber) {
    using enum InputField::ContentType;
    confirmationInputField->contentType = argIsNumber ? IntegerNumber : Standard;
    // Input stops at the length of the code, counted in UTF-16 units: a code of "DELETE" allows
    // six.
    confirmationInputField->characterLimit = static_cast<int>(Strings::Utf16Length(argCode));
    confirmationCodeTextTop->setText(argCode);
    confirmationCodeTextBottom->setText(argCode);
    generatedConfirmationCode = argCode;
}

void WBNUserDataRightsConfirmationElements::UpdateInputText(const std::string& argText) {
    // The field being typed in already has the text, so just the other layouts are written. Doing
    // that without notification keeps the change from coming back through OnInputUpdated.
    if (confirmationInputField->text() != argText) {
        confirmationInputField->SetTextWithoutNotify(argText);
    }
    const bool matches = Strings::EqualsIgnoreCase(argText, generatedConfirmationCode);
    confirmCopyButton->setInteractable(matches);
    confirmDeleteButton->setInteractable(matches);
}

void WBNUserDataRightsConfirmationElements::ShowCodeAtTop(bool argAtTop) {
    confirmationCodeTextTop->sceneObject().SetActive(argAtTop);
    confirmationCodeTextBottom->sceneObject().SetActive(!argAtTop);
}

std::string Controller::GenerateConfirmationCode() {
    // The lower bound is the smallest number with eight digits, so no leading zeros have to be
    // padded.
    return std::to_string(RandomRange(10'000'000, 100'000'000));
}

void Controller::SetTitleText(const std::string& argText) {
    ForEachLayout([&](Elements& argLayout) { argLayout.titleText->setText(argText); });
}

void Controller::SetMainText(const std::string& argText) {
    ForEachLayout([&](Elements& argLayout) { argLayout.mainText->setText(argText); });
}

void Controller::SetConfirmationCode(const std::string& argCode) {
    // Has to happen before the screen is shown, or ViewWillBeShown would replace the code with a
    // number.
    useGeneratedCode = false;
    ForEachLayout(&Elements::SetConfirmationCode, argCode, false);
}

void Controller::SetCopyConfirmButton(Action argAction) {
    ShowConfirmButton(&Elements::confirmCopyButton, std::move(argAction));
}

void Controller::SetDeleteConfirmButton(const std::string& argLabel, Action argAction) {
    ShowConfirmButton(&Elements::confirmDeleteButton, std::move(argAction));
    ForEachLayout([&](Elements& argLayout) { argLayout.confirmDeleteButtonText->setText(argLabel); });
}

void Controller::ShowConfirmButton(Ref<Button> Elements::*argButton, Action argAction) {
    // Both kinds of confirm button share this one action, so the last setter called decides what
    // either does. The other button is not hidden here and keeps the state it has.
    confirmAction = std::move(argAction);
    ForEachLayout([&](Elements& argLayout) { (argLayout.*argButton)->sceneObject().SetActive(true); });
}

void Controller::ViewWillBeShown() {
    if (useGeneratedCode) {
        // The code is generated once, before the loop over the layouts, so all of them get the
        // same number.
        ForEachLayout(&Elements::SetConfirmationCode, GenerateConfirmationCode(), true);
    }
    ForEachLayout([&](Elements& argLayout) {
        argLayout.confirmationInputField->onValueChanged += Bind(this, &Controller::OnInputUpdated);
        argLayout.confirmCopyButton->onClick += Bind(this, &Controller::OnConfirmationButtonClicked);
        argLayout.confirmDeleteButton->onClick += Bind(this, &Controller::OnConfirmationButtonClicked);
        argLayout.cancelButton->onClick += Bind(this, &Controller::OnCancelButtonClicked);
    });
    // Comes after the code is set, because it compares against it: the empty text disables the
    // confirm buttons until the player has typed the code.
    OnInputUpdated("");
}

void Controller::DoUpdate(KRTTimeVals) {
    // Acts just when the keyboard appears or goes. Until it first appears, the code labels stay as
    // they were authored.
    if (const bool showing = Device::facts().isOnScreenKeyboardVisible; showing != isKeyboardShowing) {
        isKeyboardShowing = showing;
        ForEachLayout(&Elements::ShowCodeAtTop, showing);
    }
}

void Controller::OnInputUpdated(const std::string& argText) {
    ForEachLayout(&Elements::UpdateInputText, argText);
}

// The action is taken by value because callers pass the very members that are cleared next.
// Clearing them before the call means that a second press, or one during the action, cannot run it
// again. The screen is closed last, so it is still up while the action runs.
void Controller::Finish(Action argAction) {
    confirmAction = cancelAction = {};
    argAction();
    Close();
}
