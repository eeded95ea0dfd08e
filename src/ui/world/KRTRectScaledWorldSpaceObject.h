#pragma once

#include "core/Prelude.h"
#include "platform/scene/Component.h"

/// Scales its object with its rectangle, so that sprites and particles below it follow a layout.
class KRTRectScaledWorldSpaceObject : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnEnable() override { OnRectChanged(); }
    void OnRectChanged() override;

private:
    /// The size at which the scale is 1.
    Vector2 referenceSize{100, 100};
    bool forceUniformScale = false;
};
