#pragma once

#include "metaui/messagebox/WBNMessageBoxElements.h"
#include "ui/assets/KRTAsset.h"
#include "ui/views/KRTMessageBoxConfig.h"
#include "ui/views/KRTMultiLayoutUI.h"

namespace platform {
class CanvasGroup;
}

/// The one modal dialog. It is shown once, and destroys itself when it has gone.
///
///     const auto box = ui->CreateMessageBox();
///     box->SetTitle(title).SetMainText(text).SetButton1(label, onPressed, ButtonColor::Green);
///     ui->ShowView(box);
class WBNMessageBoxController : public KRTDimmableMultiLayoutUI<WBNMessageBoxElements> {
public:
    using ButtonColor = WBNMessageBoxButtonColor;
    using Box = WBNMessageBoxController;

    static constexpr float ALPHA_FADE_DURATION = 0.25f;
    static constexpr float DEFAULT_DIM_ALPHA = 0.5f;
    static constexpr float DIM_ALPHA_IN_DURATION = 0.12f;
    static constexpr float DIM_ALPHA_OUT_DURATION = 0.25f;

    /// Grey for any colour but the five of `KRTMessageBoxConfig`.
    static ButtonColor ConvertSystemColorToButtonColor(Color argColor);

    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void ViewWillBeShown() override;
    void ViewWillBeDismissed() override;
    void ViewWasDismissed() override;
    /// Cancels the box if it is cancelable, and takes the key either way.
    bool HandleBackButtonPressed() override;

    void SetupMessageBoxFromConfig(const KRTMessageBoxConfig& argConfig);

    /// Until this is called, the title is the product's name.
    Box& SetTitle(const std::string& argText);
    // Each of these shows its widget, unless a text is empty or the texture is missing.
    Box& SetMainText(const std::string& argText);
    Box& SetSecondaryText(const std::string& argBoldText, const std::string& argGreyText);
    Box& SetImage(const std::shared_ptr<Texture>& argTexture);
    /// Takes a name such as "img_messagebox_wifi".
    Box& SetImage(const std::string& argImageName);
    Box& SetCheckBox(const std::string& argLabelText, bool argIsChecked);
    Box& SetTextLink(const std::string& argLinkText, const Action& argCallback);
    /// Unless told otherwise, a press starts the dismissal and then runs the callback.
    Box& SetButton1(const std::string& argLabelText, const Action& argCallback, ButtonColor argColor);
    Box& SetButton2(const std::string& argLabelText, const Action& argCallback, ButtonColor argColor);

    Box& SetButton1Active(bool argActive);
    Box& SetButton2Active(bool argActive);
    Box& SetButton1Interactable(bool argInteractable);
    Box& SetButton2Interactable(bool argInteractable);
    Box& SetDismissOnButton1Click(bool argDismiss);
    Box& SetDismissOnButton2Click(bool argDismiss);
    /// By the ids of the body's `<link="id">` spans. A tap on one leaves the box up.
    Box& EnableTouchOnTextLinks(const WBNMessageBoxElements::LinkActions& argActions);

    /// The callback runs once for each edit.
    void SetInputField(InputField::ContentType argContentType, const Callback<void(const std::string&)>& argOnChanged);
    void SetInputFieldCustomValidation(const InputField::Validator& argValidator);
    void SetInputFieldActive(bool argActive);
    void SetInputFieldText(const std::string& argText, bool argInvokeOnValueChanged);
    std::string GetInputFieldText() const { return currentlyDisplayedElement()->GetInputFieldText(); }
    void SetInputFieldCharacterLimit(int argLimit);
    /// Also shows it.
    void SetInputErrorText(const std::string& argText);
    void SetInputErrorTextActive(bool argActive);

    Box& SetCancelable(bool argCancelable);
    /// Runs before the dismissal of a cancelled box.
    Box& SetCancelAction(Action argAction);
    /// When the box starts to leave, and when it has gone.
    Box& SetOnDismissedAction(Action argAction);
    Box& SetOnDismissedCompleteAction(Action argAction);

    const WBNMessageBoxButtonStyle& GetButtonStyleForColor(ButtonColor argColor,
                                                           const WBNMessageBoxElements& argElement) const;
    bool IsChecked() const { return instancedLayouts.front()->IsChecked(); }
    void Dismiss();

protected:
    /// A picture's path in the image folder; a name without an extension is a PNG.
    std::string ImagePath(const std::string& argImageName) const;

    std::shared_ptr<WBNMessageBoxButtonStyleData> buttonStyleData;
    std::string imageFilePath = "Resources/MessageBox_Images";
    Ref<CanvasGroup> rootGroup;
    bool isCancelable = true;
    Action cancelAction;

private:
    template <typename Setter, typename... Args>
    Box& Set(Setter argSetter, const Args&... argValues);
    void SetupCheckBoxListener();

    Action onDismissedAction;
    Action onDismissedCompleteAction;
    KRTAssetPtr<Texture> imageAsset;
};
