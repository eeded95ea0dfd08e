#pragma once

#include "platform/scene/Component.h"

namespace platform {

class Camera;

/// The state of the finger. Positions are in screen pixels, from the bottom left.
struct PointerEvent {
    Vector2 position{0};
    /// Since the last frame.
    Vector2 delta{0};
    Vector2 pressPosition{0};
    /// Notches of the wheel; y is positive away from the player.
    Vector2 scrollDelta{0};
    bool dragging = false;
    /// What is under the finger now.
    Ref<SceneObject> hitObject;
    /// The camera that showed what was pressed or scrolled.
    Ref<Camera> camera;

    /// A screen point, such as `position`, in an object's own space as `camera` shows it.
    Vector2 ToLocal(const Transform& space, Vector2 screenPoint) const;
};

// A component gets pointer events by deriving from these. An event starts at the object that was hit and bubbles up to
// the first one with an enabled handler of that kind. Letting go sends up, click, end of drag and exit, in that order.

/// Takes taps. If a drag that another object handles begins, the press ends early and there is no click.
class PressHandler {
public:
    virtual ~PressHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// The finger lifted over the object that it pressed.
    virtual void OnPointerClick(const PointerEvent&) {}
};

/// Hears when the finger comes over, or leaves, the object and its descendants. These do not stop at the first handler.
class HoverHandler {
public:
    virtual ~HoverHandler() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// False passes drags on to the ancestors.
    virtual bool takesDrags() const { return true; }
    /// The finger came down, so a drag may follow.
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

class WheelHandler {
public:
    virtual ~WheelHandler() = default;
    /// False passes the wheel on to the ancestors.
    virtual bool takesWheel() const { return true; }
    virtual void OnWheel(const PointerEvent& event) = 0;
};

/// A control that, on a canvas, is hit anywhere in its rectangle when its object has no graphic to be hit by.
class Control : public Component {};

}  // namespace platform
