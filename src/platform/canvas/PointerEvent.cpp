/*
 * Converts a screen point to an object's space through the event's camera, or returns it unchanged
 * without one.
 */
#include "platform/canvas/PointerEvent.h"

#include "platform/canvas/RectUtility.h"
#include "platform/render/Camera.h"

namespace platform {

Vector2 PointerEvent::ToLocal(const Transform& space, Vector2 screenPoint) const {
    return camera ? RectUtility::ScreenPointToLocalPoint(space, screenPoint, *camera) : screenPoint;
}

}  // namespace platform
