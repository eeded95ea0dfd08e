/*
 * Drives one message box that exists in several layouts at once. Its setters pass the same value
 * to each layout's elements, so a change of layout finds the texts, buttons and check box already
 * filled in, while reads go to a single element. The box itself keeps only what belongs to no
 * layout: the cancel flag, the callbacks and the picture it loaded. Leaving goes through Dismiss
 * and the UI manager; the view hooks then fade the box out, release the picture and destroy the
 * object.
 */
#include "metaui/messagebox/WBNMessageBoxController.h"

#include <filesystem>

#include "core/logging/KRTLogger.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/device/Device.h"
#include "ui/assets/KRTResourcesAssetLoader.h"
#include "ui/tween/KRTPropertyTweeners.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(WBNMessageBoxController);

namespace {

using Box = WBNMessageBoxController;
using Elements = WBNMessageBoxElements;

// Compares the squared distance over all four channels, so no square root is needed. One channel
// off by 0.000005 gives 2.5e-11 and still matches; off by 0.001 it gives 1e-6 and does not. Alpha
// counts as well, so the same hue at another opacity is a different colour.
bool IsSameColor(Color argA, Color argB) {
    constexpr float SQUARED_TOLERANCE = 9.9999994e-11f;
    const Vector4 difference(argA.r - argB.r, argA.g - argB.g, argA.b - argB.b, argA.a - argB.a);
    return glm::dot(difference, difference) < SQUARED_TOLERANCE;
}

}  // namespace

Box::ButtonColor WBNMessageBoxController::ConvertSystemColorToButtonColor(Color argColor) {
    // Grey needs no row, because falling out of the loop gives the same result. A caller therefore
    // cannot tell a real grey from an unknown colour.
    static constexpr std::pair<Color, ButtonColor> COLORS[] = {{KRTMessageBoxConfig::BLUE, ButtonColor::Blue},
                                                               {KRTMessageBoxConfig::RED, ButtonColor::Red},
                                                               {KRTMessageBoxConfig::GREEN, ButtonColor::Green},
                                                               {KRTMessageBoxConfig::GOLD, ButtonColor::Gold}};
    for (const auto& [color, buttonColor] : COLORS) {
        if (IsSameColor(argColor, color)) {
            return buttonColor;
        }
    }
    return ButtonColor::Grey;
}

// Applies one setter to each layout and returns the box, which is what lets calls be chained. The
// values stay const references because they are handed to one layout after another; moving from
// them would leave the later layouts with nothing.
template <typename Setter, typename... Args>
Box& WBNMessageBoxController::Set(Setter argSetter, const Args&... argValues) {
    ForEachLayout(argSetter, argValues...);
    return *this;
}

void WBNMessageBoxController::Fields(FieldVisitor& argField) {
    KRTDimmableMultiLayoutUI::Fields(argField);
    argField("buttonStyleData", buttonStyleData);
    argField("imageFilePath", imageFilePath);
}

void WBNMessageBoxController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTDimmableMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    rootGroup = GetComponent<CanvasGroup>();
    // Hides the picture in each layout, so that one appears only after SetImage has supplied a
    // texture.
    ForEachLayout(&Elements::Init);
    SetTitle(Application::productName());
    SetupCheckBoxListener();
}

void WBNMessageBoxController::SetupCheckBoxListener() {
    // A change in one layout's toggle is written to the toggles of all layouts. IsChecked depends
    // on this: it reads the first layout, whichever one the player used.
    const Callback<void(bool)> keepInStep =
        Bind(this, [this](bool argIsChecked) { ForEachLayout(&Elements::SetCheckBoxChecked, argIsChecked); });
    ForEachLayout(&Elements::SetCheckBoxOnValueChangedListener, keepInStep);
}

void WBNMessageBoxController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTDimmableMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    // How high the main text wants to be depends on the layout it sits in, so the cap is worked
    // out again for the element now on display.
    currentlyDisplayedElement()->PerformTextLayout();
}

void WBNMessageBoxController::ViewWillBeShown() {
    KRTCanvasGroupAlphaTweener::GetPooledTween(0, 1, rootGroup, {ALPHA_FADE_DURATION})->Start();
}

void WBNMessageBoxController::ViewWillBeDismissed() {
    KRTCanvasGroupAlphaTweener::GetPooledTween(1, 0, rootGroup, {ALPHA_FADE_DURATION, 0, TweenEasing::QuadOut})
        ->Start();
    // Runs as the fade begins, not when it ends. Work that needs the box to be gone belongs in
    // onDismissedCompleteAction.
    onDismissedAction();
}

void WBNMessageBoxController::ViewWasDismissed() {
    // The exchange empties the member while handing the picture over, so the box keeps no pointer
    // to an unloaded asset. The callback follows while the box object still exists, because
    // Destroy comes last.
    KRTAssetExtensions::UnloadSafely(std::exchange(imageAsset, nullptr));
    onDismissedCompleteAction();
    sceneObject().Destroy();
}

bool WBNMessageBoxController::HandleBackButtonPressed() {
    if (isCancelable) {
        cancelAction();
        Dismiss();
    }
    return true;
}

void WBNMessageBoxController::Dismiss() {
    KRTUIManager::instance()->DismissView(this);
}

void WBNMessageBoxController::SetupMessageBoxFromConfig(const KRTMessageBoxConfig& argConfig) {
    // SetTitle has no test for empty text, so an empty headerText replaces the product name that
    // Init put there.
    SetTitle(argConfig.headerText).SetMainText(argConfig.bodyText);
    // A texture given directly wins; the resource name is only looked at when there is none.
    if (argConfig.iconTexture) {
        SetImage(argConfig.iconTexture);
    } else if (!argConfig.iconResourceName.empty()) {
        SetImage(argConfig.iconResourceName);
    }
    // This must come before the SetButton calls, which activate a button themselves if it has a
    // label. With an empty button2Text the second button is switched off here, and SetButton2 then
    // returns early and leaves it off.
    SetButton1Active(true).SetButton2Active(!argConfig.button2Text.empty());
    SetButton1(argConfig.button1Text, argConfig.button1Action, ConvertSystemColorToButtonColor(argConfig.button1Color));
    SetButton2(argConfig.button2Text, argConfig.button2Action, ConvertSystemColorToButtonColor(argConfig.button2Color));
    // Callbacks are taken over only if the config has them, so ones set earlier on the box
    // survive. The cancel flag, by contrast, is overwritten each time.
    if (argConfig.dismissAction) {
        onDismissedAction = argConfig.dismissAction;
    }
    if (argConfig.dismissCompleteAction) {
        onDismissedCompleteAction = argConfig.dismissCompleteAction;
    }
    isCancelable = argConfig.canBeCanceled;
    if (argConfig.cancelAction) {
        cancelAction = argConfig.cancelAction;
    }
}

Box& WBNMessageBoxController::SetTitle(const std::string& argText) {
    return Set(&Elements::SetTitle, argText);
}

Box& WBNMessageBoxController::SetMainText(const std::string& argText) {
    return Set(&Elements::SetMainText, argText);
}

Box& WBNMessageBoxController::SetSecondaryText(const std::string& argBoldText, const std::string& argGreyText) {
    return Set(&Elements::SetSecondaryText, argBoldText, argGreyText);
}

// A texture passed in here is not recorded in imageAsset, so the box does not unload it. Only
// pictures loaded by name are released on dismissal.
Box& WBNMessageBoxController::SetImage(const std::shared_ptr<Texture>& argTexture) {
    return Set(&Elements::SetImage, argTexture);
}

std::string WBNMessageBoxController::ImagePath(const std::string& argImageName) const {
    // "img_messagebox_wifi" becomes "Resources/MessageBox_Images/img_messagebox_wifi.png" with the
    // default folder, and "photo.jpg" keeps its ending. Anything after the last dot counts as an
    // extension, so "icon_v1.2" gets no ".png". The generic form keeps forward slashes on every
    // platform.
    std::filesystem::path path = std::filesystem::path(imageFilePath) / argImageName;
    if (!path.has_extension()) {
        path += ".png";
    }
    return path.generic_string();
}

Box& WBNMessageBoxController::SetImage(const std::string& argImageName) {
    // The earlier picture has to be released before the member is overwritten, since the box has
    // no other record of it.
    KRTAssetExtensions::UnloadSafely(imageAsset);
    imageAsset = KRTResourcesAssetLoader::LoadAsset<Texture>(ImagePath(argImageName), true);
    if (!imageAsset || !imageAsset->asset()) {
        KRTLogger::LogErrorFormat("Messagebox image \"{0}\" not found!", argImageName);
        return *this;
    }
    return SetImage(imageAsset->asset());
}

Box& WBNMessageBoxController::SetCheckBox(const std::string& argLabelText, bool argIsChecked) {
    return Set(&Elements::SetCheckBox, argLabelText, argIsChecked);
}

Box& WBNMessageBoxController::SetTextLink(const std::string& argLinkText, const Action& argCallback) {
    return Set(&Elements::SetTextLink, argLinkText, argCallback);
}

const WBNMessageBoxButtonStyle& WBNMessageBoxController::GetButtonStyleForColor(ButtonColor argColor,
                                                                                const Elements& argElement) const {
    // The choice follows the element's layout type, not the device, so phone and tablet layouts of
    // the same box each get their own look.
    return buttonStyleData->styleForColor(argColor, argElement.layoutType().IsDeviceMatch(LayoutDevices::Tablet));
}

Box& WBNMessageBoxController::SetButton1(const std::string& argLabelText, const Action& argCallback,
                                         ButtonColor argColor) {
    // A lambda is used because the style differs from layout to layout, unlike the plain values
    // other setters pass on. It captures by reference, so it must have run for all layouts before
    // this method returns.
    return Set([&](Elements& argLayout) {
        argLayout.SetButton1(argLabelText, argCallback, GetButtonStyleForColor(argColor, argLayout));
    });
}

Box& WBNMessageBoxController::SetButton2(const std::string& argLabelText, const Action& argCallback,
                                         ButtonColor argColor) {
    return Set([&](Elements& argLayout) {
        argLayout.SetButton2(argLabelText, argCallback, GetButtonStyleForColor(argColor, argLayout));
    });
}

Box& WBNMessageBoxController::SetButton1Active(bool argActive) {
    return Set(&Elements::SetButton1Active, argActive);
}

Box& WBNMessageBoxController::SetButton2Active(bool argActive) {
    return Set(&Elements::SetButton2Active, argActive);
}

Box& WBNMessageBoxController::SetButton1Interactable(bool argInteractable) {
    return Set(&Elements::SetButton1Interactable, argInteractable);
}

Box& WBNMessageBoxController::SetButton2Interactable(bool argInteractable) {
    return Set(&Elements::SetButton2Interactable, argInteractable);
}

Box& WBNMessageBoxController::SetDismissOnButton1Click(bool argDismiss) {
    return Set(&Elements::SetDismissOnButton1Click, argDismiss);
}

Box& WBNMessageBoxController::SetDismissOnButton2Click(bool argDismiss) {
    return Set(&Elements::SetDismissOnButton2Click, argDismiss);
}

Box& WBNMessageBoxController::EnableTouchOnTextLinks(const Elements::LinkActions& argActions) {
    return Set(&Elements::EnableTouchOnTextLinks, argActions);
}

void WBNMessageBoxController::SetInputField(InputField::ContentType argContentType,
                                            const Callback<void(const std::string&)>& argOnChanged) {
    // Each layout's field gets its own handler. With two layouts, typing "ab" into the first runs
    // argOnChanged("ab") once and then copies the text to the second with notification off; a
    // notifying copy would start the second handler and report the same edit again.
    ForEachLayout([&](Elements& argEdited) {
        argEdited.SetInputField(argContentType,
                                Bind(this, [this, argOnChanged, &argEdited](const std::string& argText) {
                                    argOnChanged(argText);
                                    ForEachLayout([&](Elements& argOther) {
                                        if (&argOther != &argEdited) {
                                            // The text is read from the field again instead of
                                            // reusing argText, so a correction made to that field
                                            // by argOnChanged reaches the other layouts too.
                                            argOther.SetInputFieldText(argEdited.GetInputFieldText(), false);
                                        }
                                    });
                                }));
    });
}

void WBNMessageBoxController::SetInputFieldCustomValidation(const InputField::Validator& argValidator) {
    ForEachLayout(&Elements::SetInputFieldCustomValidation, argValidator);
}

void WBNMessageBoxController::SetInputFieldActive(bool argActive) {
    ForEachLayout(&Elements::SetInputFieldActive, argActive);
}

void WBNMessageBoxController::SetInputFieldText(const std::string& argText, bool argInvokeOnValueChanged) {
    ForEachLayout(&Elements::SetInputFieldText, argText, argInvokeOnValueChanged);
}

void WBNMessageBoxController::SetInputFieldCharacterLimit(int argLimit) {
    ForEachLayout(&Elements::SetInputFieldCharacterLimit, argLimit);
}

void WBNMessageBoxController::SetInputErrorText(const std::string& argText) {
    ForEachLayout(&Elements::SetInputErrorText, argText);
}

void WBNMessageBoxController::SetInputErrorTextActive(bool argActive) {
    ForEachLayout(&Elements::SetInputErrorTextActive, argActive);
}

Box& WBNMessageBoxController::SetCancelable(bool argCancelable) {
    isCancelable = argCancelable;
    return *this;
}

// The back key is what runs this action; pressing one of the box's buttons does not.
Box& WBNMessageBoxController::SetCancelAction(Action argAction) {
    cancelAction = std::move(argAction);
    return *this;
}

Box& WBNMessageBoxController::SetOnDismissedAction(Action argAction) {
    onDismissedAction = std::move(argAction);
    return *this;
}

Box& WBNMessageBoxController::SetOnDismissedCompleteAction(Action argAction) {
    onDismissedCompleteAction = std::move(argAction);
    return *this;
}
