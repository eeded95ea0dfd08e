/*
 * Holds the widget references of one message box layout, together with the press actions, dismiss
 * flags and text link actions that belong to it. The setters prepare this state before the box is
 * used. The link, button 1 and button 2 each have their own action and flag, and a press hands
 * that pair to the shared HandlePress. Links inside text are separate: their actions sit in a map
 * keyed by string.
 */
#pragma once

#include <map>

#include "metaui/messagebox/WBNMessageBoxButtonStyleData.h"
#include "platform/canvas/PointerEvent.h"
#include "platform/text/InputField.h"
#include "ui/views/KRTMultiLayoutElementBase.h"

namespace platform {
// Names are enough for these types, since the class only mentions them inside Ref. InputField
// needs its full header because its nested ContentType and Validator appear in signatures, and a
// forward declaration cannot supply nested types.
class Button;
class LayoutElement;
class RawImage;
class Toggle;
}  // namespace platform
class KRTTMPButton;

/// A message box's widgets for one layout, directly below the box. `WBNMessageBoxController` describes the setters.
/// Each skips a widget that the template lacks.
class WBNMessageBoxElements : public KRTMultiLayoutElementBase, public PressHandler {
public:
    using LinkActions = std::map<std::string, Action>;

    void Fields(FieldVisitor& argField) override;
    void OnPointerClick(const PointerEvent& argEvent) override;
    /// An override calls it first.
    virtual void Init();

    void SetTitle(const std::string& argText);
    void SetMainText(const std::string& argText);
    /// Caps the body's height once the layout has settled.
    void PerformTextLayout();
    // Refers to the member itself, so it is empty when the template has no main text. Check it
    // before use.
    const Ref<Text>& GetMainTextObject() const { return mainText; }
    void SetSecondaryText(const std::string& argBoldText, const std::string& argGreyText);
    void SetImage(const std::shared_ptr<Texture>& argTexture);

    void SetCheckBox(const std::string& argLabelText, bool argIsChecked);
    /// Replaces every listener.
    void SetCheckBoxOnValueChangedListener(const Callback<void(bool)>& argListener);
    void SetCheckBoxChecked(bool argIsChecked);
    bool IsChecked() const;

    void SetTextLink(const std::string& argLinkText, Action argCallback);
    void SetDismissOnTextLinkClick(bool argDismiss) { dismissOnTextLinkClick = argDismiss; }
    void EnableTouchOnTextLinks(const LinkActions& argActions);
    void HandleTextLinkTouch(Vector2 argScreenPosition);

    void SetButton1(const std::string& argLabelText, Action argCallback, const WBNMessageBoxButtonStyle& argStyle);
    void SetButton2(const std::string& argLabelText, Action argCallback, const WBNMessageBoxButtonStyle& argStyle);
    // Static, so it cannot reach the stored actions or dismiss flags of a layout. The handler
    // passed in has to carry everything that a press should do.
    static void SetButton(const Ref<KRTTMPButton>& argButton, const std::string& argLabelText,
                          const Action& argPressHandler, const WBNMessageBoxButtonStyle& argStyle);
    void SetButton1Active(bool argActive);
    void SetButton2Active(bool argActive);
    void SetButton1Interactable(bool argInteractable);
    void SetButton2Interactable(bool argInteractable);
    void SetDismissOnButton1Click(bool argDismiss) { dismissOnButton1Click = argDismiss; }
    void SetDismissOnButton2Click(bool argDismiss) { dismissOnButton2Click = argDismiss; }

    void SetInputField(InputField::ContentType argContentType, const Callback<void(const std::string&)>& argOnChanged);
    void SetInputFieldCustomValidation(const InputField::Validator& argValidator);
    void SetInputFieldActive(bool argActive);
    void SetInputFieldText(const std::string& argText, bool argInvokeOnValueChanged);
    std::string GetInputFieldText() const;
    void SetInputFieldCharacterLimit(int argLimit);
    void SetInputErrorText(const std::string& argText);
    void SetInputErrorTextActive(bool argActive);

    // The flag is read at the moment of the press, so a dismiss setting changed after the link or
    // button was set up still counts.
    void OnTextLinkClicked() { HandlePress(dismissOnTextLinkClick, textLinkClickAction); }
    void OnButton1Clicked() { HandlePress(dismissOnButton1Click, button1ClickAction); }
    void OnButton2Clicked() { HandlePress(dismissOnButton2Click, button2ClickAction); }
    /// Dismisses the box.
    void Dismiss();

protected:
    Ref<Text> titleText;
    Ref<RawImage> mainImage;
    Ref<Text> mainText;
    /// 1 or less is no cap.
    float mainTextMaxHeight = 0;
    Ref<LayoutElement> mainTextMaxHeightLayoutElement;
    Ref<SceneObject> secondaryTextGroup;
    Ref<Text> secondaryTextBold;
    Ref<Text> secondaryTextGrey;
    Ref<Toggle> checkBoxToggle;
    Ref<Text> checkBoxText;
    Ref<SceneObject> textLinkGroup;
    Ref<Text> textLinkText;
    Ref<Button> textLinkButton;
    Ref<Text> inputErrorText;
    Ref<InputField> inputField;
    Ref<KRTTMPButton> button1;
    Ref<KRTTMPButton> button2;

private:
    // Takes the action by value. An action that sets a new one on the same button while it runs
    // therefore does not destroy the callable being executed.
    void HandlePress(bool argDismiss, Action argAction);
    void CapMainTextHeight();

    Action textLinkClickAction;
    Action button1ClickAction;
    Action button2ClickAction;
    // All three start true, so staying open is opt-in for each control. After
    // SetDismissOnButton1Click(false), for example, button 2 and the link still pass true to
    // HandlePress.
    bool dismissOnTextLinkClick = true;
    bool dismissOnButton1Click = true;
    bool dismissOnButton2Click = true;
    bool handleTouchOnText = false;
    LinkActions textLinkActions;
};
