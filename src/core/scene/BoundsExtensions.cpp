/*
 * Projects two opposite corners of a bounds, taken at z 0, and builds a screen rectangle from
 * them.
 */
#include "core/scene/BoundsExtensions.h"

#include "platform/host/Screen.h"

Rect BoundsExtensions::ToScreenSpace(const Bounds& argBounds, const Ref<Camera>& argCamera) {
    const Ref<Camera> camera = argCamera ? argCamera : Camera::main();
    const Vector3 topLeft = camera->WorldToScreenPoint({argBounds.min().x, argBounds.max().y, 0});
    const Vector3 bottomRight = camera->WorldToScreenPoint({argBounds.max().x, argBounds.min().y, 0});
    // Subtracting from the screen height turns y downwards: 900 on a screen 1000 high becomes 100.
    return {topLeft.x, Screen::height() - topLeft.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}
