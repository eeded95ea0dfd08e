#pragma once

#include "platform/canvas/Alignment.h"
#include "platform/scene/Component.h"

namespace platform {

/// Clips an object and its children, and their touches, to its upright rectangle. Cheaper than a `Mask`.
class RectMask : public Component {
public:
    void Fields(FieldVisitor& field) override;

    Padding padding;
};

/// Shows an object's children only within the shape of its graphic.
class Mask : public Component {
public:
    void Fields(FieldVisitor& field) override;

    bool showMaskGraphic = true;
};

}  // namespace platform
