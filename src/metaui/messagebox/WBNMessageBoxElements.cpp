/*
 * Holds the widgets of one message box layout and does the work of filling, showing and wiring
 * them. The controller calls the setters on each layout, and an empty text or missing texture
 * generally leaves a widget as it was. Button and link clicks are subscribed through methods of
 * this element, while the caller's action sits in a field, so setting a widget again swaps the
 * action without adding a subscription. Dismissal goes back up to the controller, which owns the
 * box as a whole.
 */
#include "metaui/messagebox/WBNMessageBoxElements.h"

#include "core/timers/KRTTimer.h"
#include "metaui/WBNWidgets.h"
#include "metaui/messagebox/WBNMessageBoxController.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/Toggle.h"
#include "ui/widgets/KRTButton.h"
#include "ui/widgets/KRTUISpriteScale.h"

REGISTER_COMPONENT(WBNMessageBoxElements);

namespace {

constexpr float TEXT_LAYOUT_DELAY = 0.02f;

}  // namespace

// Fields marked Optional may be empty in a layout, so the methods here test them or hand them to
// WBNWidgets. A newly added optional widget needs the same care.
void WBNMessageBoxElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("titleText", titleText);
    argField("mainImage", mainImage, Optional);
    argField("mainText", mainText);
    argField("mainTextMaxHeight", mainTextMaxHeight);
    argField("mainTextMaxHeightLayoutElement", mainTextMaxHeightLayoutElement, Optional);
    argField("secondaryTextGroup", secondaryTextGroup, Optional);
    argField("secondaryTextBold", secondaryTextBold, Optional);
    argField("secondaryTextGrey", secondaryTextGrey, Optional);
    argField("checkBoxToggle", checkBoxToggle);
    argField("checkBoxText", checkBoxText);
    argField("textLinkGroup", textLinkGroup);
    argField("textLinkText", textLinkText);
    argField("textLinkButton", textLinkButton);
    argField("inputErrorText", inputErrorText, Optional);
    argField("inputField", inputField, Optional);
    argField("button1", button1);
    argField("button2", button2);
}

void WBNMessageBoxElements::Init() {
    WBNWidgets::SetActive(mainImage, false);
}

void WBNMessageBoxElements::SetTitle(const std::string& argText) {
    titleText->setText(argText);
}

void WBNMessageBoxElements::SetMainText(const std::string& argText) {
    if (!argText.empty()) {
        WBNWidgets::ShowText(mainText, argText);
        PerformTextLayout();
    }
}

// Lets the main text take its natural height, then measures it a little later to see whether it
// must be capped. Layouts without the layout element skip both steps, which is why
// CapMainTextHeight can use it without a test.
void WBNMessageBoxElements::PerformTextLayout() {
    if (!mainTextMaxHeightLayoutElement) {
        return;
    }
    // Undoes an earlier cap first; otherwise a box once capped for a long text would stay at that
    // height for a short one. A value of -1 puts a height setting out of force, here and in
    // CapMainTextHeight.
    mainTextMaxHeightLayoutElement->setPreferredHeight(-1);
    mainTextMaxHeightLayoutElement->setFlexibleHeight(1);
    Layout::RebuildDirty();
    KRTCountdownTimer::StartNew(TEXT_LAYOUT_DELAY, Bind(this, &WBNMessageBoxElements::CapMainTextHeight));
}

void WBNMessageBoxElements::CapMainTextHeight() {
    // The timer may fire after the box has gone, hence the first test. With a maximum of 400, a
    // text that wants 650 is fixed at 400, while one that wants 300 stays flexible. A maximum of 1
    // or less turns the cap off.
    if (!isDestroyed() && mainTextMaxHeight > 1 && mainText->preferredHeight() > mainTextMaxHeight) {
        mainTextMaxHeightLayoutElement->setFlexibleHeight(-1);
        mainTextMaxHeightLayoutElement->setPreferredHeight(mainTextMaxHeight);
    }
}

void WBNMessageBoxElements::SetSecondaryText(const std::string& argBoldText, const std::string& argGreyText) {
    // Both halves are needed: if only one is given, the group stays as it was.
    if (!argBoldText.empty() && !argGreyText.empty()) {
        WBNWidgets::ShowText(secondaryTextBold, argBoldText);
        WBNWidgets::ShowText(secondaryTextGrey, argGreyText);
        WBNWidgets::SetActive(secondaryTextGroup, true);
    }
}

void WBNMessageBoxElements::SetImage(const std::shared_ptr<Texture>& argTexture) {
    if (mainImage && argTexture) {
        mainImage->setTexture(argTexture);
        mainImage->sceneObject().SetActive(true);
        if (const auto layout = mainImage->GetComponent<LayoutElement>(); layout && layout->preferredHeight() > 0) {
            // Keeps the height and fits the width to the texture's proportions: a preferred height
            // of 200 and a 300 by 150 texture give 200 * 300 / 150 = 400. Without a positive
            // preferred height there is nothing to scale from, so the layout is left alone.
            layout->setPreferredWidth(layout->preferredHeight() * argTexture->width() / argTexture->height());
        }
    }
}

void WBNMessageBoxElements::SetCheckBox(const std::string& argLabelText, bool argIsChecked) {
    if (!argLabelText.empty()) {
        checkBoxToggle->sceneObject().SetActive(true);
        checkBoxToggle->setIsOn(argIsChecked);
        checkBoxText->setText(argLabelText);
    }
}

void WBNMessageBoxElements::SetCheckBoxOnValueChangedListener(const Callback<void(bool)>& argListener) {
    // Clearing first leaves exactly one listener. Setting a different one later would therefore
    // end the syncing of check boxes that the controller installs.
    checkBoxToggle->onValueChanged.Clear();
    checkBoxToggle->onValueChanged += argListener;
}

void WBNMessageBoxElements::SetCheckBoxChecked(bool argIsChecked) {
    checkBoxToggle->setIsOn(argIsChecked);
}

bool WBNMessageBoxElements::IsChecked() const {
    return checkBoxToggle->isOn();
}

void WBNMessageBoxElements::SetTextLink(const std::string& argLinkText, Action argCallback) {
    if (argLinkText.empty()) {
        return;
    }
    textLinkGroup->SetActive(true);
    textLinkText->setText(argLinkText);
    textLinkClickAction = std::move(argCallback);
    // Taking the handler off before adding it keeps a single subscription after repeated calls;
    // the newest callback is found through textLinkClickAction.
    const Action handler = Bind(this, &WBNMessageBoxElements::OnTextLinkClicked);
    (textLinkButton->onClick -= handler) += handler;
}

void WBNMessageBoxElements::EnableTouchOnTextLinks(const LinkActions& argActions) {
    if (!argActions.empty()) {
        textLinkActions = argActions;
        handleTouchOnText = true;
    }
}

void WBNMessageBoxElements::OnPointerClick(const PointerEvent& argEvent) {
    if (handleTouchOnText) {
        HandleTextLinkTouch(argEvent.position);
    }
}

void WBNMessageBoxElements::HandleTextLinkTouch(Vector2 argScreenPosition) {
    // A tap outside any link gives no id, and that is tested before the id is used. If the tapped
    // span has the id "help" and the map holds only "terms", nothing happens, because contains
    // guards the at call.
    if (const auto id = mainText->FindLinkAt(argScreenPosition); id && textLinkActions.contains(*id)) {
        textLinkActions.at (*id)();
    }
}

void WBNMessageBoxElements::SetButton1(const std::string& argLabelText, Action argCallback,
                                       const WBNMessageBoxButtonStyle& argStyle) {
    // Stored before SetButton can return early, so a call with an empty label keeps the button's
    // look but still replaces its action.
    button1ClickAction = std::move(argCallback);
    SetButton(button1, argLabelText, Bind(this, &WBNMessageBoxElements::OnButton1Clicked), argStyle);
}

void WBNMessageBoxElements::SetButton2(const std::string& argLabelText, Action argCallback,
                                       const WBNMessageBoxButtonStyle& argStyle) {
    button2ClickAction = std::move(argCallback);
    SetButton(button2, argLabelText, Bind(this, &WBNMessageBoxElements::OnButton2Clicked), argStyle);
}

void WBNMessageBoxElements::SetButton(const Ref<KRTTMPButton>& argButton, const std::string& argLabelText,
                                      const Action& argPressHandler, const WBNMessageBoxButtonStyle& argStyle) {
    if (!argButton || argLabelText.empty()) {
        return;
    }
    argButton->GetComponent<Image>()->setSprite(argStyle.sprite);
    argButton->label->setText(argLabelText);
    argButton->label->setColor(argStyle.textColor);
    argButton->label->setFontMaterial(argStyle.textMaterial);
    // A button that is set again must not act twice.
    (argButton->onClick -= argPressHandler) += argPressHandler;
    // Setting a labelled button also shows it, so a caller that wants it hidden has to call
    // SetButton1Active or SetButton2Active with false afterwards.
    argButton->sceneObject().SetActive(true);
    if (const auto spriteScale = argButton->GetComponent<KRTUISpriteScale>()) {
        // The sprite was replaced above, so the scaling component is told only now, when the new
        // image is in place.
        spriteScale->ImageChanged();
    }
}

void WBNMessageBoxElements::SetButton1Active(bool argActive) {
    button1->sceneObject().SetActive(argActive);
}

void WBNMessageBoxElements::SetButton2Active(bool argActive) {
    button2->sceneObject().SetActive(argActive);
}

void WBNMessageBoxElements::SetButton1Interactable(bool argInteractable) {
    button1->setInteractable(argInteractable);
}

void WBNMessageBoxElements::SetButton2Interactable(bool argInteractable) {
    button2->setInteractable(argInteractable);
}

void WBNMessageBoxElements::SetInputField(InputField::ContentType argContentType,
                                          const Callback<void(const std::string&)>& argOnChanged) {
    if (inputField) {
        inputField->contentType = argContentType;
        inputField->onValueChanged += argOnChanged;
    }
}

void WBNMessageBoxElements::SetInputFieldCustomValidation(const InputField::Validator& argValidator) {
    if (inputField) {
        inputField->onValidateInput = argValidator;
    }
}

void WBNMessageBoxElements::SetInputFieldActive(bool argActive) {
    WBNWidgets::SetActive(inputField, argActive);
}

void WBNMessageBoxElements::SetInputFieldText(const std::string& argText, bool argInvokeOnValueChanged) {
    if (!inputField) {
        return;
    }
    // The text goes in silently, and the event is raised by hand only on request. Listeners get
    // the text as the field now holds it, not the argument.
    inputField->SetTextWithoutNotify(argText);
    if (argInvokeOnValueChanged) {
        inputField->onValueChanged.Trigger(GetInputFieldText());
    }
}

std::string WBNMessageBoxElements::GetInputFieldText() const {
    // A layout without an input field reads as empty text, which a caller cannot tell from a field
    // left blank.
    return inputField ? inputField->text() : "";
}

void WBNMessageBoxElements::SetInputFieldCharacterLimit(int argLimit) {
    if (inputField) {
        inputField->characterLimit = argLimit;
    }
}

void WBNMessageBoxElements::SetInputErrorText(const std::string& argText) {
    WBNWidgets::ShowText(inputErrorText, argText);
}

void WBNMessageBoxElements::SetInputErrorTextActive(bool argActive) {
    WBNWidgets::SetActive(inputErrorText, argActive);
}

// The action is taken by value, so this call has its own copy. It stays valid even if the action
// sets the same button again and thereby overwrites the stored one.
void WBNMessageBoxElements::HandlePress(bool argDismiss, Action argAction) {
    if (argDismiss) {
        Dismiss();
    }
    argAction();
}

void WBNMessageBoxElements::Dismiss() {
    // The controller is looked up through the parents, so this element must sit below it in the
    // scene.
    GetComponentInParent<WBNMessageBoxController>()->Dismiss();
}
