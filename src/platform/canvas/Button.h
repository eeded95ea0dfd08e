#pragma once

#include "platform/base/Signal.h"
#include "platform/canvas/Selectable.h"

namespace platform {

/// Raises `onClick` when it is tapped while interactable.
class Button : public Selectable {
public:
    Button() : Selectable(0.93f) {}

    void OnPointerClick(const PointerEvent& event) override;

    Signal<> onClick;
};

}  // namespace platform
