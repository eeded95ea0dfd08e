#pragma once

#include "core/Prelude.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace BoundsExtensions {

/// In pixels from the screen's top left. Without a camera, the main one is used.
Rect ToScreenSpace(const Bounds& argBounds, const Ref<Camera>& argCamera = nullptr);

}  // namespace BoundsExtensions

namespace RendererExtensions {

inline Rect ToScreenSpace(const Renderer& argRenderer, const Ref<Camera>& argCamera = nullptr) {
    return BoundsExtensions::ToScreenSpace(argRenderer.bounds(), argCamera);
}

}  // namespace RendererExtensions
