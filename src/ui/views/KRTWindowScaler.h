#pragma once

#include "core/Prelude.h"
#include "platform/scene/Component.h"

/// Lets one arrangement of a popup serve every screen: it scales its object down on a tablet, and further wherever
/// `content` would not fit the safe area with `margin` around it.
class KRTWindowScaler : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnEnable() override { Fit(); }
    void OnLateFrame() override { Fit(); }

    /// Height of the safe area that something else on the screen takes, such as a tray below the window.
    void setReservedHeight(float argHeight) {
        reservedHeight = argHeight;
        Fit();
    }

private:
    void Fit();

    Ref<RectTransform> content;
    /// On each side, in the content's units.
    Vector2 margin{0};
    float tabletScale = 0.68f;
    float reservedHeight = 0;
};
