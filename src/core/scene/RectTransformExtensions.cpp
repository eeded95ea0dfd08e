/*
 * Places rectangles by preset and converts them between world, screen and canvas space. Presets
 * become fractions of a rectangle, which serve as anchors, as pivots or, through `WorldPointOf`,
 * as points in the world. The conversions start from the world corners and then project through a
 * camera or scale by the size or scale of a canvas. The alignment functions only work out a move
 * and leave applying it to the caller.
 */
#include "core/scene/RectTransformExtensions.h"

#include "core/logging/KRTLogger.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Layout.h"
#include "platform/host/Screen.h"
#include "platform/render/Camera.h"

namespace RectTransformExtensions {
namespace {

// The presets run row by row from the top, while y grows upwards, hence the `2 -`. `MiddleRight`
// is 5: column 2, row 1, so (2, 1) / 2 = (1, 0.5).
std::optional<Vector2> FractionOf(PivotPreset argPreset) {
    const int index = static_cast<int>(argPreset);
    return index >= 0 && index < 9 ? std::optional(Vector2(index % 3, 2 - index / 3) / 2.f) : std::nullopt;
}

// The rectangle's min and max are the two anchors, so a zero width or height means that the
// element does not stretch that way. `VerticalStretchRight` runs from (1, 0) to (1, 1).
std::optional<Rect> AnchorsOf(AnchorPreset argPreset) {
    using enum AnchorPreset;
    switch (argPreset) {
        case VerticalStretchLeft:
            return Rect{0, 0, 0, 1};
        case VerticalStretchCenter:
            return Rect{0.5f, 0, 0, 1};
        case VerticalStretchRight:
            return Rect{1, 0, 0, 1};
        case HorizontalStretchTop:
            return Rect{0, 1, 1, 0};
        case HorizontalStretchMiddle:
            return Rect{0, 0.5f, 1, 0};
        case HorizontalStretchBottom:
        case BottomStretch:
            return Rect{0, 0, 1, 0};
        case StretchAll:
            return Rect{0, 0, 1, 1};
        default:
            // The nine points are numbered like the pivots.
            const auto point = FractionOf(static_cast<PivotPreset>(argPreset));
            return point ? std::optional(Rect::FromMinMax(*point, *point)) : std::nullopt;
    }
}

// An unknown preset is logged and the centre is used instead, so callers get a point either way.
Vector3 WorldPointOf(const RectTransform& argTransform, PivotPreset argPreset) {
    const auto fraction = FractionOf(argPreset);
    if (!fraction) {
        KRTLogger::LogErrorFormat("Unable to find PivotPreset: {0}", argPreset);
    }
    const Rect& area = argTransform.rect();
    // The point is found in local space first, so that `TransformPoint` applies the element's
    // position, rotation and scale to it.
    return argTransform.TransformPoint({area.min() + area.size() * fraction.value_or(Vector2(0.5f)), 0});
}

/// Outside a canvas, the rectangle stands for its own root.
const RectTransform& UiRootOf(const RectTransform& argTransform) {
    const Ref<Canvas> canvas = argTransform.GetComponentInParent<Canvas>();
    // Canvases can be nested, so the nearest one is only a step towards the root.
    return canvas ? canvas->rootCanvas()->rectTransform() : argTransform;
}

// Scales the position as well as the size, so the rectangle also moves towards or away from the
// origin.
Rect Scaled(const Rect& argRect, Vector2 argFactor) {
    return {argRect.x * argFactor.x, argRect.y * argFactor.y, argRect.width * argFactor.x,
            argRect.height * argFactor.y};
}

}  // namespace

void SetAnchor(RectTransform& argTransform, AnchorPreset argAlign) {
    if (const auto anchors = AnchorsOf(argAlign)) {
        argTransform.setAnchorMin(anchors->min());
        argTransform.setAnchorMax(anchors->max());
    }
}

void SetPivot(RectTransform& argTransform, PivotPreset argPreset) {
    argTransform.setPivot(FractionOf(argPreset).value_or(argTransform.pivot()));
}

void SetPivotAndKeepPosition(RectTransform& argTransform, Vector2 argPivot) {
    // Must be worked out before the pivot changes, since it needs the old one. Moving the pivot of
    // a 100 wide element from 0 to 0.5 shifts the position by 50, which keeps the rectangle itself
    // in place.
    const Vector2 move = argTransform.rect().size() * (argPivot - argTransform.pivot());
    const Vector3 position = argTransform.localPosition() + Vector3(move, 0);
    argTransform.setPivot(argPivot);
    argTransform.setLocalPosition(position);
}

void SetAnchoredPosition(RectTransform& argTransform, float argX, float argY) {
    argTransform.setAnchoredPosition({argX, argY});
}

void SetAnchoredPositionX(RectTransform& argTransform, float argX) {
    SetAnchoredPosition(argTransform, argX, argTransform.anchoredPosition().y);
}

void SetAnchoredPositionY(RectTransform& argTransform, float argY) {
    SetAnchoredPosition(argTransform, argTransform.anchoredPosition().x, argY);
}

void SetSizeDelta(RectTransform& argTransform, float argX, float argY) {
    argTransform.setSizeDelta({argX, argY});
}

void SetSizeDeltaX(RectTransform& argTransform, float argX) {
    SetSizeDelta(argTransform, argX, argTransform.sizeDelta().y);
}

void SetSizeDeltaY(RectTransform& argTransform, float argY) {
    SetSizeDelta(argTransform, argTransform.sizeDelta().x, argY);
}

// Corners from (2, 1) to (5, 3) give x 2, y -3, width 3 and height 2. The width is the top edge's
// extent in x and the height the left edge's in y, so the result describes an unrotated element.
Rect GetWorldRect(const RectTransform& argTransform) {
    const auto [bottomLeft, topLeft, topRight, bottomRight] = argTransform.GetWorldCorners();
    return {topLeft.x, -topLeft.y, topRight.x - topLeft.x, topLeft.y - bottomLeft.y};
}

// The same corners give y 1 here, as the rectangle starts at its bottom left and y is not flipped.
Rect GetWorldSpaceRect(const RectTransform& argTransform) {
    const auto [bottomLeft, topLeft, topRight, bottomRight] = argTransform.GetWorldCorners();
    return {bottomLeft.x, bottomLeft.y, topRight.x - topLeft.x, topLeft.y - bottomLeft.y};
}

Rect GetWorldSpaceRectRelativeToCamera(const RectTransform& argTransform, const Camera& argUiCamera,
                                       const Camera& argWorldCamera) {
    // Pixels are what the two cameras share: the UI camera projects the element onto the screen,
    // and the world camera maps those pixels back into its own world.
    const Rect pixels = GetScreenSpaceRect(argTransform, argUiCamera);
    return Rect::FromMinMax(argWorldCamera.ScreenToWorldPoint(pixels.min()),
                            argWorldCamera.ScreenToWorldPoint(pixels.max()));
}

Rect GetScreenSpaceRect(const RectTransform& argTransform, const Camera& argUiCamera) {
    const Rect world = GetWorldSpaceRect(argTransform);
    // Both corners are projected from z 0, whatever the element's own depth.
    return Rect::FromMinMax(argUiCamera.WorldToScreenPoint({world.min(), 0}),
                            argUiCamera.WorldToScreenPoint({world.max(), 0}));
}

Rect GetScreenSpaceRect(const RectTransform& argTransform, const Canvas& argCanvas, const Camera& argUiCamera) {
    const Rect canvas = GetWorldSpaceRect(argCanvas.rectTransform());
    const Rect world = GetWorldSpaceRect(argTransform);
    // Measured from the canvas's lower corner, then stretched so that the canvas fills the camera.
    // With a canvas 10 wide and 1000 pixels, an element 2 from the left edge starts at pixel 200.
    return Scaled({world.x - canvas.x, world.y - canvas.y, world.width, world.height},
                  Vector2(argUiCamera.pixelWidth(), argUiCamera.pixelHeight()) / canvas.size());
}

Rect GetScreenSpaceRect(const RectTransform& argTransform) {
    const Ref<Camera> camera = Camera::main();
    const Vector2 pixels =
        camera ? Vector2(camera->pixelWidth(), camera->pixelHeight()) : Vector2(Screen::width(), Screen::height());
    // Only the scale changes here. No canvas corner is subtracted, so the position still counts
    // from the world's origin.
    return Scaled(GetWorldRect(argTransform), pixels / GetWorldRect(UiRootOf(argTransform)).size());
}

Rect GetCanvasSpaceRect(const RectTransform& argTransform, bool argUseBottomLeftOrigin) {
    // The root's x scale serves both axes, which relies on a uniformly scaled canvas. At a scale
    // of 0.01, a world width of 2 becomes 200 units.
    return Scaled(argUseBottomLeftOrigin ? GetWorldSpaceRect(argTransform) : GetWorldRect(argTransform),
                  Vector2(1 / UiRootOf(argTransform).localScale().x));
}

Vector2 GetCanvasSpacePivotPoint(const RectTransform& argTransform, PivotPreset argPivot) {
    return Vector2(WorldPointOf(argTransform, argPivot)) * Vector2(1, -1) / UiRootOf(argTransform).localScale().x;
}

void ForceCompleteRebuildLayoutImmediate(RectTransform& argTransform) {
    const auto controllers = argTransform.GetComponentsInChildren<LayoutController>();
    // Walked backwards because a parent's layout depends on the sizes of its children, which have
    // to be settled first.
    for (auto controller = controllers.rbegin(); controller != controllers.rend(); ++controller) {
        Layout::RebuildNow((*controller)->rectTransform());
    }
}

Vector3 AlignToPoint(const RectTransform& argTransform, Vector3 argWorldPoint, PivotPreset argPivot) {
    // A corner at (1, 2) and a target at (4, 2) give (3, 0), to be added to the element's world
    // position.
    return argWorldPoint - WorldPointOf(argTransform, argPivot);
}

Vector3 AlignToContainer(const RectTransform& argTransform, const RectTransform& argContainer,
                         PivotPreset argLocalPivot, PivotPreset argContainerPivot) {
    return AlignToPoint(argTransform, WorldPointOf(argContainer, argContainerPivot), argLocalPivot);
}

}  // namespace RectTransformExtensions
