#pragma once

#include "core/Prelude.h"
#include "platform/render/Camera.h"

/// Moves an object of the world to a point of the screen whenever it is enabled.
class KRTAnchorWorldObjectToScreen : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnEnable() override { PositionElement(); }

    void PositionElement();

private:
    Ref<Camera> cameraReference;
    /// Fractions of the screen, from its bottom left.
    float xPosition = 0;
    float yPosition = 0;
    /// Pixels.
    float xOffset = 0;
    float yOffset = 0;
    Ref<Transform> objectTransform;
};
