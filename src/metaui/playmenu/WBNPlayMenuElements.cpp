/*
 * Builds and updates the buttons of one play menu layout. ConfigureWithButtons matches the
 * definitions to the slots of _allButtons, and each button loads its own definition. Later changes
 * find their buttons in that list through GetButton, so an unknown id is logged and otherwise has
 * no effect. Buttons of the simple style also derive their sprite, vertical flip and separator
 * from one stored shape.
 */
#include "metaui/playmenu/WBNPlayMenuElements.h"

#include "core/logging/KRTLogger.h"
#include "events/weekly/WBNEventBadgeWidget.h"
#include "metaui/WBNWidgets.h"
#include "platform/canvas/Image.h"
#include "ui/text/LocalizeText.h"

REGISTER_COMPONENT(WBNPlayMenuElementsButton);
REGISTER_COMPONENT(WBNSimplePlayMenuButton);
REGISTER_COMPONENT(WBNPlayMenuElements);

using WBN::UI::SimpleButtonType;

void WBNPlayMenuElementsButton::Fields(FieldVisitor& argField) {
    KRTTMPButton::Fields(argField);
    argField("buttonId", _buttonId);
    argField("buttonIcon", _buttonIcon);
    argField("buttonText", _buttonText);
    argField("weeklyEventBadgeWidget", weeklyEventBadgeWidget, Optional);
}

void WBNPlayMenuElementsButton::LoadConfig(const WBN::UI::WBNPlayButtonConfig& argConfig) {
    // Replaces the id from the template or from an earlier configuration, so GetButton finds a
    // reused button under its new id from here on.
    _buttonId = argConfig.id;
    _buttonIcon->setSprite(argConfig.icon);
    _buttonText->SetOverrideId(argConfig.labelLocKey);
    // A reused button still carries its former listener. Without the clear, one press would run
    // the old action as well as the new one.
    onClick.Clear();
    onClick += argConfig.clickAction;
}

void WBNPlayMenuElementsButton::SetWeeklyEventsBadge(bool argEnabled, const std::shared_ptr<Texture>& argBadgeTexture) {
    if (!weeklyEventBadgeWidget) {
        return;
    }
    weeklyEventBadgeWidget->sceneObject().SetActive(argEnabled);
    isEventBadgeShowing = argEnabled;
    if (argBadgeTexture) {
        weeklyEventBadgeWidget->GetBadgeImage()->setTexture(argBadgeTexture);
    }
}

void WBNSimplePlayMenuButton::Fields(FieldVisitor& argField) {
    WBNPlayMenuElementsButton::Fields(argField);
    argField("simpleHalfCurveSprite", simpleHalfCurveSprite);
    argField("simpleFullCurveSprite", simpleFullCurveSprite);
    argField("simpleSquareSprite", simpleSquareSprite);
    argField("buttonTransform", buttonTransform);
    argField("buttonImage", buttonImage);
    argField("buttonSeparator", buttonSeparator, Optional);
    argField("simpleButtonType", _simpleButtonType);
}

void WBNSimplePlayMenuButton::SetupSimpleButton(SimpleButtonType argButtonType) {
    // Stored before the updates, since all three read the shape from this member.
    _simpleButtonType = argButtonType;
    UpdateButtonSprite();
    UpdateButtonLocalScale();
    UpdateButtonSeparatorVisibility();
}

void WBNSimplePlayMenuButton::UpdateButtonSprite() {
    switch (_simpleButtonType) {
        case SimpleButtonType::Top:
        case SimpleButtonType::Bottom:
            // Top and Bottom share one sprite. UpdateButtonLocalScale turns it over for Bottom, so
            // the two methods have to run for the same shape.
            buttonImage->setSprite(simpleHalfCurveSprite);
            break;
        case SimpleButtonType::Middle:
            buttonImage->setSprite(simpleSquareSprite);
            break;
        case SimpleButtonType::Single:
            buttonImage->setSprite(simpleFullCurveSprite);
            break;
    }
}

void WBNSimplePlayMenuButton::UpdateButtonLocalScale() {
    const bool wantsFlipped = _simpleButtonType == SimpleButtonType::Bottom;
    // Judges by the sign of the vertical scale alone, so calling again with the same shape changes
    // nothing. A scale of 0 counts as right either way.
    const auto isWrong = [wantsFlipped](const Transform& argTransform) {
        return wantsFlipped ? argTransform.localScale().y > 0 : argTransform.localScale().y < 0;
    };
    const auto flip = [](Transform& argTransform) {
        const Vector3 scale = argTransform.localScale();
        argTransform.setLocalScale({scale.x, -scale.y, scale.z});
    };
    // The button's own sign tells whether the children need work too; if it is right, they are
    // left as they are.
    if (!isWrong(*buttonTransform)) {
        return;
    }
    flip(*buttonTransform);
    // Children inherit the flip, so each is flipped back. With button and label at 1, Bottom sets
    // both to -1, and the label's combined scale is -1 * -1 = 1, upright. Returning to Top sets
    // both to 1 again. Only direct children are touched, as deeper ones follow their parent.
    for (const auto& child : buttonTransform->children()) {
        if (isWrong(*child)) {
            flip(*child);
        }
    }
}

void WBNSimplePlayMenuButton::UpdateButtonSeparatorVisibility() {
    // Shown where another button follows in the stack: three buttons shaped Top, Middle and Bottom
    // show two separators, and a single button shows none.
    WBNWidgets::SetActive(buttonSeparator,
                          _simpleButtonType == SimpleButtonType::Top || _simpleButtonType == SimpleButtonType::Middle);
}

void WBNPlayMenuElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("playMenuButtonPrefab", _playMenuButtonPrefab);
    argField("playMenuHeader", playMenuHeader);
    argField("playMenuButtonParent", playMenuButtonParent);
    argField("cancelButton", cancelButton, Optional);
    // Optional, since a layout may start without buttons. Those that the template does list are
    // reused by ConfigureWithButtons before new ones are made.
    argField("allButtons", _allButtons, Optional);
}

void WBNPlayMenuElements::ConfigureWithButtons(const std::vector<Config>& argButtonDefinitions) {
    // Counts the definitions that are not empty and doubles as the next slot, so {A, empty, B}
    // fills slots 0 and 1 without a gap.
    size_t count = 0;
    for (const Config& definition : argButtonDefinitions) {
        if (!definition) {
            continue;
        }
        Ref<WBNPlayMenuElementsButton> button = count < _allButtons.size() ? _allButtons[count] : nullptr;
        if (button) {
            // The button may be off because of a shorter earlier configuration or a
            // SetButtonVisibility call.
            button->sceneObject().SetActive(true);
        } else {
            button = _playMenuButtonPrefab.Instantiate(playMenuButtonParent);
            // A slot can exist and still hold an empty reference. The new button then fills that
            // slot, because appending it would break the match between count and position.
            if (count < _allButtons.size()) {
                _allButtons[count] = button;
            } else {
                _allButtons.push_back(button);
            }
        }
        button->LoadConfig(*definition);
        ++count;
    }
    // Surplus buttons stay for later reuse. With four buttons and two definitions, slots 2 and 3
    // go off. GetButton searches from the front, so a button in use wins over a surplus one with
    // the same id.
    for (size_t i = count; i < _allButtons.size(); ++i) {
        WBNWidgets::SetActive(_allButtons[i], false);
    }
}

void WBNPlayMenuElements::SetCancelButtonCallback(const Action& argOnCancel) {
    if (cancelButton) {
        cancelButton->onClick.Clear();
        cancelButton->onClick += argOnCancel;
    }
}

Ref<WBNPlayMenuElementsButton> WBNPlayMenuElements::GetButton(int argButtonId) const {
    for (const auto& button : _allButtons) {
        if (button && button->buttonId() == argButtonId) {
            return button;
        }
    }
    KRTLogger::LogErrorFormat("Trying to access a button that does not exist. ID is:{0}", argButtonId);
    return nullptr;
}

void WBNPlayMenuElements::SetButtonCallback(const Action& argButtonCB, int argButtonID) {
    if (const auto button = GetButton(argButtonID)) {
        // This also drops the action that LoadConfig added from the definition.
        button->onClick.Clear();
        button->onClick += argButtonCB;
    }
}

void WBNPlayMenuElements::SetButtonSprite(int argButtonID, const std::shared_ptr<Sprite>& argNewImage) {
    if (const auto button = GetButton(argButtonID)) {
        button->buttonIcon()->setSprite(argNewImage);
    }
}

// The template can be defined here because it is private and its callers are the two setters
// below. An id without a button is skipped, and the remaining ids still get the change.
template <typename Change>
void WBNPlayMenuElements::ChangeButtons(const std::vector<int>& argButtonIDs, const Change& argChange) const {
    for (const int id : argButtonIDs) {
        if (const auto button = GetButton(id)) {
            argChange(*button);
        }
    }
}

void WBNPlayMenuElements::SetButtonInteractability(bool argCanInteract, const std::vector<int>& argButtonIDs) {
    ChangeButtons(argButtonIDs, [&](Button& argButton) { argButton.setInteractable(argCanInteract); });
}

void WBNPlayMenuElements::SetButtonVisibility(bool argIsVisible, const std::vector<int>& argButtonIDs) {
    // Lasts until the next ConfigureWithButtons, which switches on every button it fills.
    ChangeButtons(argButtonIDs, [&](Button& argButton) { argButton.sceneObject().SetActive(argIsVisible); });
}

void WBNPlayMenuElements::SetHeaderText(LocKey argLocalizationKey) {
    playMenuHeader->SetOverrideId(argLocalizationKey);
}
