#pragma once

#include "core/Prelude.h"
#include "platform/scene/Component.h"

enum class AnchorPreset {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    BottomStretch,
    VerticalStretchLeft,
    VerticalStretchRight,
    VerticalStretchCenter,
    HorizontalStretchTop,
    HorizontalStretchMiddle,
    HorizontalStretchBottom,
    StretchAll,
};

enum class PivotPreset {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

namespace RectTransformExtensions {

// A value that is no preset changes nothing.
void SetAnchor(RectTransform& argTransform, AnchorPreset argAlign);
void SetPivot(RectTransform& argTransform, PivotPreset argPreset);

/// The move, in the world, that puts a point of the rectangle on a point of the container.
Vector3 AlignToContainer(const RectTransform& argTransform, const RectTransform& argContainer,
                         PivotPreset argLocalPivot, PivotPreset argContainerPivot);

}  // namespace RectTransformExtensions
