/*
 * Once a frame, SendEvents passes the current touch to the one shared Finger and then sends the
 * wheel. Finger finds what is under the touch with EventSystem::Raycast and turns the changes into
 * hover, press, drag and click events. Bubble picks the object that receives a kind of event, and
 * Send calls the handlers on it. FindTapPoint works the other way round, probing with the same
 * raycast for a point that reaches a given object.
 */
#include "platform/canvas/EventSystem.h"

#include "platform/base/Log.h"
#include "platform/base/Statics.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Collider2D.h"
#include "platform/canvas/RectUtility.h"
#include "platform/host/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// Gathers the handlers before any of them is called, so one that adds or removes components can't
// upset the loop. A drag or wheel handler that declines is left out, which lets Bubble go on to
// the parent.
template <typename Handler>
std::vector<Ref<Component>> HandlersOn(const Ref<SceneObject>& object) {
    std::vector<Ref<Component>> handlers;
    if (!object) {
        return handlers;
    }
    for (const auto& component : object->components()) {
        const auto* handler = dynamic_cast<const Handler*>(component.get());
        bool takesIt = handler && component->isActiveAndEnabled();
        if constexpr (std::same_as<Handler, DragHandler>) {
            takesIt = takesIt && handler->takesDrags();
        } else if constexpr (std::same_as<Handler, WheelHandler>) {
            takesIt = takesIt && handler->takesWheel();
        }
        if (takesIt) {
            handlers.emplace_back(*component);
        }
    }
    return handlers;
}

/// The first object, from this one up, that handles events of the kind.
template <typename Handler>
Ref<SceneObject> Bubble(Ref<SceneObject> object) {
    while (object && HandlersOn<Handler>(object).empty()) {
        object = object->parentObject();
    }
    return object;
}

template <typename Handler>
void Send(const Ref<SceneObject>& object, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
    for (const Ref<Component>& component : HandlersOn<Handler>(object)) {
        // An earlier handler in the list may have destroyed this one.
        if (component) {
            // The handler may destroy its own object.
            const auto memory = component->KeepAlive();
            Log::Guarded([&] { (dynamic_cast<Handler&>(*component).*method)(event); });
        }
    }
}

/// Follows one touch from its press to its release.
class Finger {
public:
    void Follow(const std::optional<Touch>& touch, int dragThreshold) {
        if (!touch) {
            Lift(false);
            // Cleared only after the lift, and not in the frame in which a touch ends, so
            // isOverObject still holds in that frame.
            event_.hitObject = nullptr;
            return;
        }
        const PointerHit hit = EventSystem::Raycast(touch->position);
        event_.position = touch->position;
        event_.delta = touch->deltaPosition;
        event_.hitObject = hit.object;
        if (touch->phase == TouchPhase::Began) {
            // Closes a press whose end was never seen, without a click. The camera is set after it
            // and then stays the same for the whole touch.
            Lift(false);
            event_.camera = hit.camera;
            Hover(hit.object);
            Press(hit.object);
            return;
        }
        Hover(hit.object);
        // Dragging comes before lifting, so the last movement still counts and may itself begin a
        // drag. Only a touch that ended normally may click.
        Drag(dragThreshold);
        if (!touch->isDown()) {
            Lift(touch->phase == TouchPhase::Ended);
        }
    }

    bool isOverObject() const { return static_cast<bool>(event_.hitObject); }

private:
    void Hover(const Ref<SceneObject>& hit) {
        std::vector<Ref<SceneObject>> chain;
        for (SceneObject* object = hit.get(); object; object = object->parentObject()) {
            chain.emplace_back(object);
        }
        // The new chain is stored before any event goes out, and exits precede enters. Moving
        // between two children of one panel sends events to the children but none to the panel,
        // which is in both chains.
        const std::vector<Ref<SceneObject>> before = std::exchange(hovered_, chain);
        SendToMissing(before, chain, &HoverHandler::OnPointerExit);
        SendToMissing(chain, before, &HoverHandler::OnPointerEnter);
    }

    void SendToMissing(const std::vector<Ref<SceneObject>>& objects, const std::vector<Ref<SceneObject>>& others,
                       void (HoverHandler::*method)(const PointerEvent&)) const {
        for (const Ref<SceneObject>& object : objects) {
            if (std::ranges::find(others, object) == others.end()) {
                Send(object, method, event_);
            }
        }
    }

    void Press(const Ref<SceneObject>& hit) {
        event_.pressPosition = event_.position;
        // The two receivers are looked up separately and may differ, as with a button inside a
        // scrolling list. Both are kept until the lift, wherever the finger goes.
        pressed_ = Bubble<PressHandler>(hit);
        dragged_ = Bubble<DragHandler>(hit);
        Send(pressed_, &PressHandler::OnPointerDown, event_);
        Send(dragged_, &DragHandler::OnPotentialDrag, event_);
    }

    void Drag(int threshold) {
        if (!dragged_ || event_.delta == Vector2(0)) {
            return;
        }
        if (!event_.dragging) {
            // With a threshold of 10, a move by (6, 8) is exactly 10 pixels long and begins the
            // drag.
            if (glm::distance(event_.position, event_.pressPosition) < static_cast<float>(threshold)) {
                return;
            }
            event_.dragging = true;
            Send(dragged_, &DragHandler::OnBeginDrag, event_);
            // When another object takes the drag, the pressed one gets its release now and is
            // forgotten, so no click follows. An object that handles both stays pressed and can
            // still be clicked.
            if (pressed_ != dragged_) {
                Send(std::exchange(pressed_, nullptr), &PressHandler::OnPointerUp, event_);
            }
        }
        Send(dragged_, &DragHandler::OnDrag, event_);
    }

    void Lift(bool mayClick) {
        const Ref<SceneObject> pressed = std::exchange(pressed_, nullptr);
        const Ref<SceneObject> dragged = std::exchange(dragged_, nullptr);
        // Decided before OnPointerUp, whose handlers may change the hierarchy. Comparing the
        // bubbled objects lets a press on a button's label and a release on its background count
        // as one click.
        const bool clicks = mayClick && pressed && pressed == Bubble<PressHandler>(event_.hitObject);
        Send(pressed, &PressHandler::OnPointerUp, event_);
        if (clicks) {
            Send(pressed, &PressHandler::OnPointerClick, event_);
        }
        if (event_.dragging) {
            Send(dragged, &DragHandler::OnEndDrag, event_);
        }
        // Reset after the events, so handlers of the release and the click can still see that a
        // drag was under way.
        event_.dragging = false;
        Hover(nullptr);
    }

    PointerEvent event_;
    Ref<SceneObject> pressed_;
    Ref<SceneObject> dragged_;
    /// What was hit, and its ancestors.
    std::vector<Ref<SceneObject>> hovered_;
};

Static<Finger> finger;
Static<Ref<EventSystem>> newest;

void SendWheel() {
    if (Input::scrollDelta() == Vector2(0)) {
        return;
    }
    const PointerHit hit = EventSystem::Raycast(Input::mousePosition());
    Send(Bubble<WheelHandler>(hit.object), &WheelHandler::OnWheel,
         {.position = Input::mousePosition(),
          .scrollDelta = Input::scrollDelta(),
          .hitObject = hit.object,
          .camera = hit.camera});
}

void SendEvents() {
    const Ref<EventSystem> settings = EventSystem::current();
    const bool isOn = !settings || settings->isActiveAndEnabled();
    // Without a touch, Follow lifts the finger, so switching the component off in mid-press
    // releases it without a click.
    finger->Follow(isOn ? Input::touch() : std::nullopt,
                   settings ? settings->dragThreshold : EventSystem::DEFAULT_DRAG_THRESHOLD);
    if (isOn) {
        SendWheel();
    }
}

const FrameHook SEND_EVENTS{FramePhase::Input, &SendEvents};

Ref<SceneObject> RaycastThrough(const Camera& camera, Vector2 screenPoint) {
    const Vector2 point = camera.ScreenToWorldPoint(screenPoint);
    Ref<SceneObject> front;
    std::tuple<int, float, float> frontRank;
    const auto consider = [&](const Ref<SceneObject>& hit, int order, const Transform& place, float area) {
        // Tuples compare from left to right: at equal order, z = 2 gives -2 and beats z = 5 with
        // -5. Canvases pass an area of 0, so they win over colliders of equal order and depth, and
        // on a full tie the later candidate wins.
        if (const std::tuple rank(order, -place.position().z, -area); hit && (!front || rank >= frontRank)) {
            front = hit;
            frontRank = rank;
        }
    };
    for (Collider2D* collider : Collider2D::all()) {
        if (camera.cullingMask.Contains(collider->sceneObject().layer()) && collider->OverlapPoint(point)) {
            const Rect bounds = collider->bounds();
            consider(collider->sceneObject(), collider->sortingOrder, collider->transform(),
                     bounds.width * bounds.height);
        }
    }
    for (Canvas* canvas : Canvas::all()) {
        if (canvas->IsSeenBy(camera)) {
            consider(canvas->Raycast(point), canvas->sortingOrder, canvas->transform(), 0);
        }
    }
    return front;
}

/// Where on the screen the object and its descendants may be hit.
Rect TappableArea(const SceneObject& object) {
    const Transform& own = object.transform();
    Rect area = object.rectTransform().rect();
    if (const Ref<Collider2D> collider = object.GetComponentInChildren<Collider2D>()) {
        area = RectUtility::Transformed(collider->bounds(), glm::inverse(own.localToWorld()));
    } else if (area.width <= 0 || area.height <= 0) {
        area = RectUtility::RelativeBounds(own, object.rectTransform());
    }
    return RectUtility::ScreenRect(object, area);
}

}  // namespace

REGISTER_COMPONENT(EventSystem);

Ref<EventSystem> EventSystem::current() {
    return *newest;
}

PointerHit EventSystem::Raycast(Vector2 screenPoint) {
    const std::vector<Ref<Camera>> cameras = Camera::all();
    // The last camera is asked first, and its hit ends the search whatever the sorting orders seen
    // by the others. Cameras that draw into a texture are passed over.
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
        if (const auto hit = (*camera)->targetTexture ? nullptr : RaycastThrough(**camera, screenPoint)) {
            return {hit, *camera};
        }
    }
    return {};
}

bool EventSystem::Reaches(Vector2 screenPoint, const SceneObject& object) {
    const PointerHit hit = Raycast(screenPoint);
    return hit && hit.object->transform().IsChildOf(object.transform());
}

std::optional<Vector2> EventSystem::FindTapPoint(const SceneObject& object) {
    const Rect area = TappableArea(object);
    if (area.width <= 0 || area.height <= 0) {
        return std::nullopt;
    }
    const Ref<SceneObject> control = Bubble<PressHandler>(object.transform().sceneObject());
    // Tries up to 49 points, the middle row first. For an area at (100, 200) of size (50, 20) the
    // first is (125, 210) and the second (115, 210).
    constexpr float FROM_THE_MIDDLE_OUT[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f, 0.02f, 0.98f};
    for (const float y : FROM_THE_MIDDLE_OUT) {
        for (const float x : FROM_THE_MIDDLE_OUT) {
            const Vector2 point = area.min() + area.size() * Vector2(x, y);
            // The second test accepts a hit elsewhere on the same control, for an object that
            // takes no touches itself.
            if (Reaches(point, object) || (control && control == Bubble<PressHandler>(Raycast(point).object))) {
                return point;
            }
        }
    }
    return std::nullopt;
}

bool EventSystem::IsPointerOverObject() {
    return finger->isOverObject();
}

void EventSystem::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("dragThreshold", dragThreshold);
}

void EventSystem::OnCreate() {
    *newest = this;
}

}  // namespace platform
