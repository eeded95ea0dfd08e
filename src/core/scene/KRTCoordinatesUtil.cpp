/*
 * Converts points between canvas, screen and world. The canvas-to-world and world-to-canvas
 * functions are chains of the single steps, going through a screen point, so a change to the
 * origin or y direction in one step also shifts the results of the chain that uses it.
 */
#include "core/scene/KRTCoordinatesUtil.h"

#include "core/scene/RectTransformExtensions.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectUtility.h"
#include "platform/render/Camera.h"

namespace KRTCoordinatesUtil {
namespace {

Vector2 PixelsOf(const Camera& argCamera) {
    return Vector2(argCamera.pixelWidth(), argCamera.pixelHeight());
}

}  // namespace

Vector2 CanvasPointToScreenPoint(const Canvas& argCanvas, const Camera& argUiCamera, Vector2 argPoint) {
    // On a canvas 200 wide seen by a camera 400 pixels wide, x 50 becomes 100. The canvas size
    // must not be zero on either axis.
    return argPoint * PixelsOf(argUiCamera) / argCanvas.rectTransform().sizeDelta();
}

Vector3 ScreenPointToWorldPoint(const Canvas& argCanvas, const Camera& argWorldCamera, Vector2 argPoint) {
    const Vector3 world = argWorldCamera.ScreenToWorldPoint(argPoint);
    const Rect canvas = RectTransformExtensions::GetWorldRect(argCanvas.rectTransform());
    // Subtracting the canvas rectangle's corner makes x and y relative to it, and the plane
    // distance is added to the depth.
    return {world.x - canvas.x, -(world.y - canvas.y), world.z + argCanvas.planeDistance};
}

Vector2 WorldPointToScreenPoint(const Camera& argWorldCamera, Vector3 argPoint) {
    // Here y is negated before the projection, whereas ScreenPointToWorldPoint negates it
    // afterwards.
    const Vector2 pixel = argWorldCamera.WorldToScreenPoint({argPoint.x, -argPoint.y, argPoint.z});
    // Moves the origin to the middle: for an 800 by 600 camera, pixel (500, 300) becomes (100, 0).
    return pixel - PixelsOf(argWorldCamera) * 0.5f;
}

Vector2 ScreenPointToCanvasPoint(const Canvas& argCanvas, const Camera& argUiCamera, Vector2 argPoint) {
    return RectUtility::ScreenPointToLocalPoint(argCanvas.transform(), argPoint, argUiCamera);
}

Vector3 CanvasPointToWorldPoint(const Canvas& argCanvas, const Camera& argCamera, Vector2 argPoint) {
    return ScreenPointToWorldPoint(argCanvas, argCamera, CanvasPointToScreenPoint(argCanvas, argCamera, argPoint));
}

Vector3 WorldPointToCanvasPoint(const Canvas& argCanvas, const Camera& argUiCamera, Vector3 argPoint) {
    // One camera serves as both the world and the UI camera.
    return WorldPointToCanvasPoint(argCanvas, argUiCamera, argUiCamera, argPoint);
}

Vector3 WorldPointToCanvasPoint(const Canvas& argCanvas, const Camera& argWorldCamera, const Camera& argUiCamera,
                                Vector3 argPoint) {
    return {ScreenPointToCanvasPoint(argCanvas, argUiCamera, WorldPointToScreenPoint(argWorldCamera, argPoint)), 0};
}

}  // namespace KRTCoordinatesUtil
