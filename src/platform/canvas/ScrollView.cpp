/*
 * Scrolls content inside a viewport by drag, wheel, fling or a set position. The input handlers
 * move the content at once, and the late frame either measures the speed of a drag or lets the
 * content coast on with it, then places the scrollbar and reports a change. Limits come from
 * ContentBounds and Overshoot, both in the viewport's space. A drag keeps its starting point and
 * the late frame the last content position, so code that relocates the content during a drag has
 * to go through ShiftContent.
 */
#include "platform/canvas/ScrollView.h"

#include "platform/canvas/Layout.h"
#include "platform/canvas/Mask.h"
#include "platform/scene/FrameTime.h"

namespace platform {
namespace {

/// In units a second, and in units: below these nothing can be seen to move.
constexpr float REST_SPEED = 4;
constexpr float REST_DISTANCE = 0.05f;
/// How quickly, a second, the measured speed follows the finger's.
constexpr float SPEED_RESPONSE = 20;

/// How far content follows a finger that pulls it that far past its end.
float Stretch(float pull, float viewSize) {
    constexpr float GIVE = 0.55f;
    // The first units follow at 0.55 of the pull, and more pulling gives ever less, never reaching
    // the view's size. In a view of 300, a pull of 100 moves the content about 46.
    return viewSize > 0 ? std::copysign((1 - 1 / (std::abs(pull) * GIVE / viewSize + 1)) * viewSize, pull) : 0;
}

/// One step of a critically damped spring that is `distance` from rest. Gives the new distance.
float Spring(float distance, float& speed, float settleSeconds, float seconds) {
    const float stiffness = 2 / std::max(settleSeconds, 0.001f);
    // This is the exact solution of the spring's motion, not an approximation by small steps, so a
    // long frame cannot make it swing out or blow up.
    const float drive = (speed + stiffness * distance) * seconds;
    const float decay = std::exp(-stiffness * seconds);
    speed = (speed - stiffness * drive) * decay;
    return (distance + drive) * decay;
}

}  // namespace

REGISTER_COMPONENT(ScrollView);

void ScrollView::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("viewport", viewport, Optional);
    field("content", content, Optional);
    field("scrollbar", scrollbar, Optional);
    field("horizontal", horizontal);
    field("vertical", vertical);
    field("movementType", movementType);
    field("inertia", inertia);
    field("decelerationRate", decelerationRate);
    field("elasticity", elasticity);
    field("wheelStep", wheelStep);
}

void ScrollView::OnCreate() {
    // Without a viewport the object serves as its own. The content is then the viewport's first
    // child, or a new empty one.
    if (!viewport) {
        viewport = rectTransform();
    }
    if (!content) {
        content = viewport->childCount() > 0 ? viewport->GetChild(0).rectTransform()
                                             : SceneObject::Create("Content", viewport)->rectTransform();
    }
    if (!viewport->GetComponent<RectMask>() && !viewport->GetComponent<Mask>()) {
        viewport->sceneObject().AddComponent<RectMask>();
    }
}

void ScrollView::OnDisable() {
    // A drag cut off by disabling must not resume: OnDrag ignores further events until a new drag
    // begins.
    isDragging_ = false;
    StopMovement();
}

void ScrollView::OnLateFrame() {
    Layout::RebuildDirty();
    // No time may have passed, and the speed below divides by it.
    if (const float seconds = FrameTime::current().unscaledDeltaTime; seconds > 0) {
        if (!isDragging_) {
            Coast(seconds);
        } else if (inertia) {
            const Vector2 speed = (content->anchoredPosition() - lastContentPosition_) / seconds;
            // At 60 frames a second this closes a third of the gap each frame, which evens out
            // jerks of the finger before a fling.
            velocity = Lerp(velocity, speed, seconds * SPEED_RESPONSE);
        }
    }
    // Taken after the content has moved, so that the next frame measures only what happens from
    // here on.
    lastContentPosition_ = content->anchoredPosition();
    PlaceScrollbar();
    if (const Rect bounds = ContentBounds(); std::exchange(lastBounds_, bounds) != bounds) {
        onValueChanged.Trigger(normalizedPosition());
    }
}

void ScrollView::Coast(float seconds) {
    const Vector2 overshoot = Overshoot({});
    Vector2 move{0};
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = velocity[axis];
        // Each axis is handled alone: one can spring back while the other still glides.
        if (movementType == MovementType::Elastic && overshoot[axis] != 0) {
            float left = Spring(overshoot[axis], speed, elasticity, seconds);
            // The spring only ever approaches its rest, so the last unit is skipped once it is
            // slow enough.
            if (std::abs(left) < 1 && std::abs(speed) < REST_SPEED) {
                left = speed = 0;
            }
            move[axis] = left - overshoot[axis];
        } else {
            // The rate is the share of speed left after one second: at 0.25, a speed of 1000 falls
            // to 500 in half a second at any frame rate. Without inertia the speed drops to 0 at
            // once.
            speed *= inertia && Scrolls(axis) ? std::pow(decelerationRate, seconds) : 0;
            speed = std::abs(speed) < REST_SPEED ? 0 : speed;
            move[axis] = speed * seconds;
        }
    }
    if (movementType == MovementType::Clamped) {
        const Vector2 excess = Overshoot(move);
        move -= excess;
        // Stops the speed only on an axis that ran into its end.
        velocity *= Vector2(glm::equal(excess, Vector2(0)));
    }
    MoveContent(move);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    isDragging_ = true;
    // Measured in the viewport, which stays put while the content moves under the finger.
    dragStartPointer_ = event.ToLocal(*viewport, event.position);
    dragStartContent_ = lastContentPosition_ = content->anchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!isDragging_) {
        return;
    }
    // Worked out from the start of the drag, not from the last event, so the stretch depends on
    // the whole pull and returns to 0 as the finger goes back.
    const Vector2 wanted = dragStartContent_ + event.ToLocal(*viewport, event.position) - dragStartPointer_;
    Vector2 move = wanted - content->anchoredPosition();
    const Vector2 overshoot = Overshoot(move);
    move -= overshoot;
    if (movementType == MovementType::Elastic) {
        // Puts back a softened part of what was cut off. With clamped movement the content simply
        // stops at its end.
        move += Vector2(Stretch(overshoot.x, viewport->rect().width), Stretch(overshoot.y, viewport->rect().height));
    }
    MoveContent(move);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    isDragging_ = false;
}

void ScrollView::OnWheel(const PointerEvent& event) {
    const Vector2 notches = event.scrollDelta;
    // A view that scrolls only sideways takes both wheel axes as sideways movement, so an ordinary
    // wheel works there too.
    const Vector2 move = Vector2(vertical ? -notches.x : notches.y - notches.x, -notches.y) * wheelStep;
    StopMovement();
    MoveContent(move - Overshoot(move));
}

/// In the viewport's space, and grown about the content's pivot to at least the viewport's size.
Rect ScrollView::ContentBounds() const {
    Vector2 pivot = content->localPosition();
    // Adds up positions alone, so objects between the viewport and the content must not be scaled
    // or turned.
    for (Ref<Transform> above = content->parent(); above && above != viewport; above = above->parent()) {
        pivot += Vector2(above->localPosition());
    }
    // Content smaller than the view counts as filling it, so there is nothing to scroll and its
    // pivot decides where it rests.
    const Vector2 size = glm::max(content->rect().size() * Vector2(content->localScale()), viewport->rect().size());
    const Vector2 min = pivot - size * content->pivot();
    return {min.x, min.y, size.x, size.y};
}

/// How far past its ends the content would be after the move.
Vector2 ScrollView::Overshoot(Vector2 move) const {
    Vector2 overshoot{0};
    if (movementType == MovementType::Unrestricted) {
        return overshoot;
    }
    const Rect bounds = ContentBounds();
    const Vector2 gapBefore = bounds.min() + move - viewport->rect().min();
    const Vector2 gapAfter = viewport->rect().max() - bounds.max() - move;
    for (int axis = 0; axis < 2; ++axis) {
        if (Scrolls(axis) && std::max(gapBefore[axis], gapAfter[axis]) > REST_DISTANCE) {
            // Signed so that subtracting it from the move lands on the end. For a view from 0 to
            // 100 and content from -50 to 150, a move of 70 overshoots by 20 and leaves 50.
            overshoot[axis] = gapBefore[axis] > gapAfter[axis] ? gapBefore[axis] : -gapAfter[axis];
        }
    }
    return overshoot;
}

void ScrollView::MoveContent(Vector2 move) {
    // The flags act as 0 or 1, so an axis that does not scroll never moves.
    content->setAnchoredPosition(content->anchoredPosition() + move * Vector2(horizontal, vertical));
}

void ScrollView::ShiftContent(Vector2 distance) {
    MoveContent(distance);
    // Moving both reference points as well keeps a drag from snapping back and the shift from
    // being measured as speed.
    dragStartContent_ += distance;
    lastContentPosition_ += distance;
}

Vector2 ScrollView::normalizedPosition() const {
    const Rect bounds = ContentBounds();
    const Vector2 hidden = bounds.size() - viewport->rect().size();
    const Vector2 before = viewport->rect().min() - bounds.min();
    // With nothing hidden, the position reads as left and top; 1 is the top because y grows
    // upwards.
    Vector2 position(0, 1);
    for (int axis = 0; axis < 2; ++axis) {
        if (hidden[axis] > REST_DISTANCE) {
            // Rounding must not read as having left an end.
            const bool isAtEnd = std::abs(before[axis] - hidden[axis]) <= REST_DISTANCE;
            position[axis] = isAtEnd ? 1 : std::abs(before[axis]) <= REST_DISTANCE ? 0 : before[axis] / hidden[axis];
        }
    }
    return position;
}

void ScrollView::setNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(0, position.x);
    SetNormalizedPosition(1, position.y);
}

void ScrollView::SetNormalizedPosition(int axis, float position) {
    Layout::RebuildDirty();
    const Rect bounds = ContentBounds();
    Vector2 move{0};
    // With content 300 long in a view of 100, position 0.25 puts the content's low edge 50 before
    // the view's. Values outside 0 to 1 are not clamped.
    move[axis] = (viewport->rect().min() - position * (bounds.size() - viewport->rect().size()) - bounds.min())[axis];
    MoveContent(move);
    velocity[axis] = 0;
}

void ScrollView::PlaceScrollbar() const {
    // When both axes scroll, the bar shows the vertical one.
    const int axis = vertical ? 1 : 0;
    const Rect bounds = ContentBounds();
    if (!scrollbar || bounds.size()[axis] <= 0) {
        return;
    }
    Vector2 min{0};
    Vector2 max{1};
    // The anchors are the visible share of the content: a view of 100 over content of 400, with
    // 100 hidden below, spans 0.25 to 0.5.
    min[axis] = InverseLerp(bounds.min()[axis], bounds.max()[axis], viewport->rect().min()[axis]);
    max[axis] = InverseLerp(bounds.min()[axis], bounds.max()[axis], viewport->rect().max()[axis]);
    scrollbar->setAnchorMin(min);
    scrollbar->setAnchorMax(max);
}

}  // namespace platform
