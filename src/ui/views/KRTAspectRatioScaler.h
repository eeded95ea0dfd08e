#pragma once

#include "core/Prelude.h"
#include "platform/scene/Component.h"

/// Scales a rectangle evenly, up or down, until it just fits inside its parent.
class KRTAspectRatioScaler : public Component {
public:
    void OnEnable() override;
    void OnFrame() override;

private:
    /// As it was when enabled.
    Vector2 ourSize{1};
};
