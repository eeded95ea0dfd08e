#pragma once

#include "core/Prelude.h"
#include "platform/canvas/Button.h"

/// Makes a button look disabled while it still takes clicks, so that a click can explain why.
class KRTButtonVisualDisable : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    const Ref<Button>& targetButton() const { return _targetButton; }
    bool showDisabled() const { return _showDisabled; }
    void setShowDisabled(bool argShowDisabled);

    void VisuallyDisableButton();
    void VisuallyEnableButton();
    /// Notes the button's tints as those to go back to.
    void TrackColorState() { trackedColors = _targetButton->colors(); }

private:
    Ref<Button> _targetButton;
    ColorBlock trackedColors;
    bool _showDisabled = false;
};
