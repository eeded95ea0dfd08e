#pragma once

#include <optional>

#include "platform/canvas/PointerEvent.h"

namespace platform {

/// Something under a point of the screen.
struct PointerHit {
    Ref<SceneObject> object;
    Ref<Camera> camera;

    explicit operator bool() const { return static_cast<bool>(object); }
};

/// Turns the touch and the wheel into pointer events for canvases and colliders. That happens in every frame whether
/// or not the scene has this component, which holds the settings; switching it off stops the events.
class EventSystem : public Component {
public:
    static constexpr int DEFAULT_DRAG_THRESHOLD = 10;

    /// The newest one; may be empty.
    static Ref<EventSystem> current();

    /// The front-most thing that takes touches there: by camera depth, then sorting order, then nearness.
    static PointerHit Raycast(Vector2 screenPoint);
    /// Whether a tap there would land on the object or on one of its descendants.
    static bool Reaches(Vector2 screenPoint, const SceneObject& object);
    /// A point on the screen at which a tap lands on the object, on a descendant, or on the control that the object
    /// is part of (as a label is of its button). None when it is covered, clipped or off the screen.
    static std::optional<Vector2> FindTapPoint(const SceneObject& object);

    /// Whether the finger is on something that takes touches, or lifted from it in this frame.
    static bool IsPointerOverObject();

    void Fields(FieldVisitor& field) override;
    void OnCreate() override;

    /// How many pixels a finger moves before a press becomes a drag.
    int dragThreshold = DEFAULT_DRAG_THRESHOLD;
};

}  // namespace platform
