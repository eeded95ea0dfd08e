#pragma once

#include "services/datarights/screens/WBNUserDataRightsScreen.h"

namespace platform {
class InputField;
}

class WBNUserDataRightsConfirmationElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    void SetConfirmationCode(const std::string& argCode, bool argIsNumber);
    /// Shows the text, and enables the confirm buttons if it is the code in any letter case.
    void UpdateInputText(const std::string& argText);
    /// The keyboard would cover the lower code.
    void ShowCodeAtTop(bool argAtTop);

    Ref<Text> titleText;
    Ref<Text> mainText;
    Ref<InputField> confirmationInputField;
    Ref<Button> confirmCopyButton;
    Ref<Button> confirmDeleteButton;
    Ref<Text> confirmDeleteButtonText;
    Ref<Button> cancelButton;

private:
    Ref<Text> confirmationCodeTextTop;
    Ref<Text> confirmationCodeTextBottom;
    std::string generatedConfirmationCode;
};

/// Makes the player type a word, or else a random number, before a request is sent.
class WBNUserDataRightsConfirmationController : public WBNUserDataRightsScreen<WBNUserDataRightsConfirmationElements> {
public:
    static constexpr int CONFIRMATION_CODE_LENGTH = 8;

    static std::string GenerateConfirmationCode();

    void SetTitleText(const std::string& argText);
    void SetMainText(const std::string& argText);
    void SetConfirmationCode(const std::string& argCode);
    void SetCopyConfirmButton(Action argAction);
    void SetDeleteConfirmButton(const std::string& argLabel, Action argAction);
    void SetCancelAction(Action argAction) { cancelAction = std::move(argAction); }

    void ViewWillBeShown() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

private:
    using Elements = WBNUserDataRightsConfirmationElements;

    void ShowConfirmButton(Ref<Button> Elements::*argButton, Action argAction);
    void OnInputUpdated(const std::string& argText);
    void OnConfirmationButtonClicked() { Finish(confirmAction); }
    void OnCancelButtonClicked() { Finish(cancelAction); }
    void Finish(Action argAction);

    Action confirmAction;
    Action cancelAction;
    bool useGeneratedCode = true;
    bool isKeyboardShowing = false;
};
