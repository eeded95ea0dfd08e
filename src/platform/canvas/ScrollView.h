#pragma once

#include "platform/base/Signal.h"
#include "platform/canvas/PointerEvent.h"

namespace platform {

/// Lets the player drag, fling and wheel a content rectangle about behind a viewport, which clips it.
class ScrollView : public Control, public DragHandler, public WheelHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    void Fields(FieldVisitor& field) override;
    void OnCreate() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnPotentialDrag(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

    /// x is 0 at the left and 1 at the right; y is 0 at the bottom and 1 at the top. Content that fits is at its top
    /// left. Setting a position stops the movement on that axis.
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float position) { SetNormalizedPosition(0, position); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float position) { SetNormalizedPosition(1, position); }

    bool isDragging() const { return isDragging_; }
    void StopMovement() { velocity = {}; }

    /// Unless authored: the viewport is the view's own rectangle, and the content is the viewport's first child.
    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
    /// A thumb that shows the position by sliding within its parent; may be empty.
    Ref<RectTransform> scrollbar;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;
    /// The share of its speed that a fling keeps after a second.
    float decelerationRate = 0.135f;
    /// Roughly the seconds that content takes to spring back.
    float elasticity = 0.1f;
    /// Units a notch of the wheel.
    float wheelStep = 240;

    /// The content's, in units a second.
    Vector2 velocity{0};
    /// With the normalised position, at most once a frame.
    Signal<Vector2> onValueChanged;

protected:
    /// Moves the content without disturbing a drag or a fling, as a looping list does at its seam.
    void ShiftContent(Vector2 distance);

private:
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    Rect ContentBounds() const;
    Vector2 Overshoot(Vector2 move) const;
    void MoveContent(Vector2 move);
    void SetNormalizedPosition(int axis, float position);
    void Coast(float seconds);
    void PlaceScrollbar() const;

    bool isDragging_ = false;
    Vector2 dragStartPointer_{0};
    Vector2 dragStartContent_{0};
    Vector2 lastContentPosition_{0};
    Rect lastBounds_;
};

}  // namespace platform
