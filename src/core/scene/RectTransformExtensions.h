#pragma once

#include "core/Prelude.h"
#include "platform/scene/Component.h"

namespace platform {
class Camera;
class Canvas;
}  // namespace platform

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

/// Takes no account of scale and rotation.
void SetPivotAndKeepPosition(RectTransform& argTransform, Vector2 argPivot);

void SetAnchoredPosition(RectTransform& argTransform, float argX, float argY);
void SetAnchoredPositionX(RectTransform& argTransform, float argX);
void SetAnchoredPositionY(RectTransform& argTransform, float argY);
void SetSizeDelta(RectTransform& argTransform, float argX, float argY);
void SetSizeDeltaX(RectTransform& argTransform, float argX);
void SetSizeDeltaY(RectTransform& argTransform, float argY);

/// The rectangle in the world with y flipped, so that it starts at its top left.
Rect GetWorldRect(const RectTransform& argTransform);
Rect GetWorldSpaceRect(const RectTransform& argTransform);
/// The part of another camera's world that lies behind the rectangle on the screen.
Rect GetWorldSpaceRectRelativeToCamera(const RectTransform& argTransform, const Camera& argUiCamera,
                                       const Camera& argWorldCamera);

/// In pixels from the bottom left of the screen.
Rect GetScreenSpaceRect(const RectTransform& argTransform, const Camera& argUiCamera);
Rect GetScreenSpaceRect(const RectTransform& argTransform, const Canvas& argCanvas, const Camera& argUiCamera);
/// `GetWorldRect` in pixels.
Rect GetScreenSpaceRect(const RectTransform& argTransform);

/// In the units of its root canvas, from the world's origin: like `GetWorldSpaceRect`, or else like `GetWorldRect`.
Rect GetCanvasSpaceRect(const RectTransform& argTransform, bool argUseBottomLeftOrigin = false);
/// With y growing downwards.
Vector2 GetCanvasSpacePivotPoint(const RectTransform& argTransform, PivotPreset argPivot);

/// Rebuilds every layout on and below the element now, the deepest first.
void ForceCompleteRebuildLayoutImmediate(RectTransform& argTransform);

/// The move, in the world, that puts a point of the rectangle on a point of the world.
Vector3 AlignToPoint(const RectTransform& argTransform, Vector3 argWorldPoint, PivotPreset argPivot);
/// The move, in the world, that puts a point of the rectangle on a point of the container.
Vector3 AlignToContainer(const RectTransform& argTransform, const RectTransform& argContainer,
                         PivotPreset argLocalPivot, PivotPreset argContainerPivot);

}  // namespace RectTransformExtensions
