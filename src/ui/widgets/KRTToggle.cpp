/*
 * Gives a toggle colours and an optional icon that follow whether it is on, the colours also
 * whether it is interactable. Value changes, state transitions and setup all end in
 * UpdateColorTargets, which reads the current state afresh and repaints everything, so no caller
 * has to say what changed.
 */
#include "ui/widgets/KRTToggle.h"

#include "core/logging/KRTLogger.h"

REGISTER_COMPONENT(KRTToggle);

void KRTToggleColorTarget::Fields(FieldVisitor& argField) {
    argField("graphic", graphic);
    // A ColorState is cast straight to a position in this array, so the enumeration has to keep
    // this order.
    argField("activeOnColor", colors[0]);
    argField("activeOffColor", colors[1]);
    argField("inactiveOnColor", colors[2]);
    argField("inactiveOffColor", colors[3]);
}

void KRTToggleColorTarget::SetColorForState(bool argInteractable, bool argIsOn) const {
    if (graphic) {
        graphic->setColor(GetColorForState(argInteractable, argIsOn));
    }
}

Color KRTToggleColorTarget::GetColorForState(bool argInteractable, bool argIsOn) const {
    using enum ColorState;
    return GetColor(argInteractable ? (argIsOn ? ActiveOn : ActiveOff) : (argIsOn ? InactiveOn : InactiveOff));
}

bool KRTToggleColorTarget::UpdateColors(ColorState argState, Color argColor) {
    const auto index = static_cast<size_t>(argState);
    // The cast to an unsigned type would turn a negative state into a huge index, so this one test
    // covers both ends.
    if (index >= colors.size()) {
        KRTLogger::LogErrorFormat("Unable to update colors for graphic. State {0} is unknown.", argState);
        return false;
    }
    // Only stored here; the graphic takes it at the next SetColorForState.
    colors[index] = argColor;
    return true;
}

Color KRTToggleColorTarget::GetColor(ColorState argState) const {
    const auto index = static_cast<size_t>(argState);
    if (index >= colors.size()) {
        KRTLogger::LogErrorFormat("Unable to get the correct color for graphic. State {0} is unknown.", argState);
        return colors.front();
    }
    return colors[index];
}

void KRTToggle::Fields(FieldVisitor& argField) {
    Toggle::Fields(argField);
    argField("targetIcon", targetIcon, Optional);
    argField("iconOff", iconOff, Optional);
    argField("iconOn", iconOn, Optional);
    argField("label", label, Optional);
    argField("colorTargets", colorTargets);
}

void KRTToggle::OnCreate() {
    Toggle::OnCreate();
    onValueChanged += Bind(this, &KRTToggle::HandleValueChanged);
}

void KRTToggle::SetIsOn(bool argIsOn) {
    setIsOn(argIsOn);
    // Does not rely on setIsOn reporting a change, so setting the same value again still repaints.
    UpdateColorTargets();
}

void KRTToggle::UpdateColorTargets() {
    // Unless all three are set, the icon keeps the sprite it has.
    if (targetIcon && iconOff && iconOn) {
        targetIcon->setSprite(isOn() ? iconOn : iconOff);
    }
    for (const KRTToggleColorTarget& colorTarget : colorTargets) {
        colorTarget.SetColorForState(interactable(), isOn());
    }
}

void KRTToggle::InitializeDynamicToggle(const std::string& argLabel, std::shared_ptr<Sprite> argIconOn,
                                        std::shared_ptr<Sprite> argIconOff) {
    label->setText(argLabel);
    iconOn = std::move(argIconOn);
    iconOff = std::move(argIconOff);
    UpdateColorTargets();
}

void KRTToggle::DoStateTransition(SelectionState argState, bool argInstant) {
    Toggle::DoStateTransition(argState, argInstant);
    UpdateColorTargets();
}

void KRTToggle::HandleValueChanged(bool argIsOn) {
    // Listeners go first, so that colours or interactability they change are already in the
    // repaint.
    onToggleValueChanged(*this, argIsOn);
    UpdateColorTargets();
}
