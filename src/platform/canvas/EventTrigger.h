/*
 * Forwards each pointer callback to a signal of its own, so code can listen without writing a
 * handler class. Being a Control, it also makes an object without a graphic take touches on a
 * canvas. Presses stop here even when nobody listens to them.
 */
#pragma once

#include "platform/base/Signal.h"
#include "platform/canvas/PointerEvent.h"

namespace platform {

/// Passes an object's pointer events to listeners. Drags and the wheel bubble on while nobody listens to them.
class EventTrigger : public Control, public PressHandler, public HoverHandler, public DragHandler, public WheelHandler {
public:
    using Event = Signal<const PointerEvent&>;

    Event onPointerDown;
    Event onPointerUp;
    Event onPointerClick;
    Event onPointerEnter;
    Event onPointerExit;
    Event onBeginDrag;
    Event onDrag;
    Event onEndDrag;
    Event onWheel;

    void OnPointerDown(const PointerEvent& event) override { onPointerDown.Trigger(event); }
    void OnPointerUp(const PointerEvent& event) override { onPointerUp.Trigger(event); }
    void OnPointerClick(const PointerEvent& event) override { onPointerClick.Trigger(event); }
    void OnPointerEnter(const PointerEvent& event) override { onPointerEnter.Trigger(event); }
    void OnPointerExit(const PointerEvent& event) override { onPointerExit.Trigger(event); }
    void OnBeginDrag(const PointerEvent& event) override { onBeginDrag.Trigger(event); }
    void OnDrag(const PointerEvent& event) override { onDrag.Trigger(event); }
    void OnEndDrag(const PointerEvent& event) override { onEndDrag.Trigger(event); }
    void OnWheel(const PointerEvent& event) override { onWheel.Trigger(event); }

    // One listener to any of the three signals claims the whole drag, so a scrolling list above
    // would no longer get it. The answer is asked for at the press and again at each event.
    bool takesDrags() const override { return onBeginDrag.count() + onDrag.count() + onEndDrag.count() > 0; }
    bool takesWheel() const override { return onWheel.count() > 0; }
};

}  // namespace platform
