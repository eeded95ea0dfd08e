/*
 * Gives a button's normal, highlighted, pressed and selected states its disabled tint, and later
 * puts the noted tints back. The flag _showDisabled makes repeated calls in the same direction do
 * nothing.
 */
#include "ui/widgets/KRTButtonVisualDisable.h"

REGISTER_COMPONENT(KRTButtonVisualDisable);

namespace {

// Starts from the button's present block, so the disabled tint and the fade duration stay as they
// are.
void CopyEnabledTints(const ColorBlock& argFrom, Button& argButton) {
    ColorBlock colors = argButton.colors();
    colors.normalColor = argFrom.normalColor;
    colors.highlightedColor = argFrom.highlightedColor;
    colors.pressedColor = argFrom.pressedColor;
    colors.selectedColor = argFrom.selectedColor;
    argButton.setColors(colors);
}

}  // namespace

void KRTButtonVisualDisable::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("targetButton", _targetButton);
}

void KRTButtonVisualDisable::setShowDisabled(bool argShowDisabled) {
    if (argShowDisabled) {
        VisuallyDisableButton();
    } else {
        VisuallyEnableButton();
    }
}

void KRTButtonVisualDisable::VisuallyDisableButton() {
    if (_targetButton && !_showDisabled) {
        // Must run before the tints are overwritten. The check of the flag above keeps a second
        // call from noting the disabled look as the one to go back to.
        TrackColorState();
        const Color disabled = trackedColors.disabledColor;
        CopyEnabledTints({disabled, disabled, disabled, disabled}, *_targetButton);
        _showDisabled = true;
    }
}

void KRTButtonVisualDisable::VisuallyEnableButton() {
    if (_targetButton && _showDisabled) {
        CopyEnabledTints(trackedColors, *_targetButton);
        _showDisabled = false;
    }
}
