#pragma once

#include "platform/scene/Component.h"

namespace platform {

class Camera;

/// Between rectangles, the world and the screen.
namespace RectUtility {

/// The upright rectangle around `area` once it is transformed.
Rect Transformed(const Rect& area, const Matrix4& matrix);
/// Of no size when the two do not overlap.
Rect Intersection(const Rect& a, const Rect& b);
/// The upright rectangle, in the space of `relativeTo`, around an element and its active descendants. Objects of no
/// size are left out, and so is what a mask or a scroll view clips away.
Rect RelativeBounds(const Transform& relativeTo, const RectTransform& element);

Vector2 ScreenPointToLocalPoint(const Transform& space, Vector2 screenPoint, const Camera& camera);
bool ContainsScreenPoint(const RectTransform& element, Vector2 screenPoint, const Camera& camera);

/// The front-most camera that shows the layer on the screen. May be empty.
Ref<Camera> CameraShowingLayer(int layer);
/// The camera of the object's canvas, or else the one that shows its layer. May be empty.
Ref<Camera> CameraShowing(const SceneObject& object);
/// The pixels of the screen that an area in the object's own space covers, less what masks clip away; often none.
Rect ScreenRect(const SceneObject& object, const Rect& localArea);

}  // namespace RectUtility
}  // namespace platform
