#pragma once

#include "core/Prelude.h"

namespace platform {
class Camera;
class Canvas;
}  // namespace platform

/// Converts points between a canvas, the screen and the world. Several of these flip y or shift the origin, so they
/// are not each other's inverses; for plain conversions see `Camera` and `RectUtility`.
namespace KRTCoordinatesUtil {

/// Only scales.
Vector2 CanvasPointToScreenPoint(const Canvas& argCanvas, const Camera& argUiCamera, Vector2 argPoint);
/// Measured from the canvas's corner, with y flipped.
Vector3 ScreenPointToWorldPoint(const Canvas& argCanvas, const Camera& argWorldCamera, Vector2 argPoint);
/// Measured from the middle of the screen, with y flipped.
Vector2 WorldPointToScreenPoint(const Camera& argWorldCamera, Vector3 argPoint);
Vector2 ScreenPointToCanvasPoint(const Canvas& argCanvas, const Camera& argUiCamera, Vector2 argPoint);
Vector3 CanvasPointToWorldPoint(const Canvas& argCanvas, const Camera& argCamera, Vector2 argPoint);
Vector3 WorldPointToCanvasPoint(const Canvas& argCanvas, const Camera& argUiCamera, Vector3 argPoint);
Vector3 WorldPointToCanvasPoint(const Canvas& argCanvas, const Camera& argWorldCamera, const Camera& argUiCamera,
                                Vector3 argPoint);

}  // namespace KRTCoordinatesUtil
