/*
 * Carries rectangles and points between object spaces, the world and the screen, reducing a turned
 * rectangle to the upright box around it. RelativeBounds walks down from an element and goes no
 * deeper than an object that clips, while ScreenRect walks up from an object and cuts its area by
 * the clipping ancestors. Both ask Clips, so they agree on which objects hide their contents.
 */
#include "platform/canvas/RectUtility.h"

#include <optional>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Mask.h"
#include "platform/host/Screen.h"
#include "platform/render/Camera.h"

namespace platform::RectUtility {
namespace {

bool Clips(const SceneObject& object) {
    const Ref<RectMask> clip = object.GetComponent<RectMask>();
    const Ref<Mask> mask = object.GetComponent<Mask>();
    return (clip && clip->enabled()) || (mask && mask->enabled());
}

/// Multiplying local poses keeps a collapsed common ancestor, such as a popup about to grow, out of the result.
Matrix4 MatrixBetween(const Transform& from, const Transform& to) {
    if (&from == &to) {
        return Matrix4(1);
    }
    if (!from.IsChildOf(to)) {
        // Going through the world needs an invertible `to`; a scale of 0 there has no inverse,
        // which the ancestor path below never asks for.
        return glm::inverse(to.localToWorld()) * from.localToWorld();
    }
    // Rotation columns times the scale, then the position, so that a point is scaled first, turned
    // next and moved last.
    Matrix4 local = glm::mat4_cast(from.localRotation());
    for (int axis = 0; axis < 3; ++axis) {
        local[axis] *= from.localScale()[axis];
    }
    local[3] = Vector4(from.localPosition(), 1);
    return MatrixBetween(*from.parent(), to) * local;
}

void Enclose(std::optional<Rect>& bounds, const Transform& relativeTo, const SceneObject& object) {
    const RectTransform& element = object.rectTransform();
    // Only an element with both sides 0 is left out: one 0 wide and 5 high still counts. The
    // children are visited either way.
    if (element.rect().size() != Vector2(0)) {
        const Rect own = Transformed(element.rect(), MatrixBetween(element, relativeTo));
        const Rect before = bounds.value_or(own);
        bounds = Rect::FromMinMax(glm::min(before.min(), own.min()), glm::max(before.max(), own.max()));
    }
    // The clipping object's own rectangle is already in the bounds, and nothing below it can show
    // outside that.
    if (Clips(object)) {
        return;
    }
    for (const auto& child : object.childObjects()) {
        if (child->activeSelf()) {
            Enclose(bounds, relativeTo, *child);
        }
    }
}

}  // namespace

Rect Transformed(const Rect& area, const Matrix4& matrix) {
    const Vector2 center(matrix * Vector4(area.center(), 0, 1));
    // A 4 by 2 area turned by 90 degrees has the columns (0, 4) and (-2, 0), whose absolute values
    // add up to a size of 2 by 4.
    return Rect::FromCenter(center,
                            glm::abs(Vector2(matrix[0]) * area.width) + glm::abs(Vector2(matrix[1]) * area.height));
}

Rect Intersection(const Rect& a, const Rect& b) {
    return a.Overlaps(b) ? Rect::FromMinMax(glm::max(a.min(), b.min()), glm::min(a.max(), b.max())) : Rect();
}

Rect RelativeBounds(const Transform& relativeTo, const RectTransform& element) {
    std::optional<Rect> bounds;
    Enclose(bounds, relativeTo, element.sceneObject());
    return bounds.value_or(Rect());
}

Vector2 ScreenPointToLocalPoint(const Transform& space, Vector2 screenPoint, const Camera& camera) {
    return space.InverseTransformPoint(camera.ScreenToWorldPoint(screenPoint));
}

bool ContainsScreenPoint(const RectTransform& element, Vector2 screenPoint, const Camera& camera) {
    return element.rect().Contains(ScreenPointToLocalPoint(element, screenPoint, camera));
}

Ref<Camera> CameraShowingLayer(int layer) {
    Ref<Camera> front;
    for (const Ref<Camera>& camera : Camera::all()) {
        // A later match replaces an earlier one, so the order of `Camera::all()` decides which is
        // in front.
        if (!camera->targetTexture && camera->cullingMask.Contains(layer)) {
            front = camera;
        }
    }
    return front;
}

Ref<Camera> CameraShowing(const SceneObject& object) {
    const Ref<Canvas> canvas = object.GetComponentInParent<Canvas>();
    return canvas ? canvas->worldCamera() : CameraShowingLayer(object.layer());
}

Rect ScreenRect(const SceneObject& object, const Rect& localArea) {
    const Ref<Camera> camera = CameraShowing(object);
    if (!camera || !camera->isActiveAndEnabled()) {
        return {};
    }
    Rect world = Transformed(localArea, object.transform().localToWorld());
    // Starts at the object itself, so its own mask cuts the area too.
    for (const SceneObject* above = &object; above; above = above->parentObject()) {
        if (Clips(*above)) {
            world = Intersection(world, Transformed(above->rectTransform().rect(), above->transform().localToWorld()));
        }
    }
    const Rect pixels =
        Rect::FromMinMax(camera->WorldToScreenPoint({world.min(), 0}), camera->WorldToScreenPoint({world.max(), 0}));
    return Intersection(pixels, Rect::FromMinMax({}, Vector2(Screen::width(), Screen::height())));
}

}  // namespace platform::RectUtility
