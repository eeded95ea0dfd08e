/*
 * Passes a click on to `onClick` if the button is active, enabled and interactable at that moment.
 */
#include "platform/canvas/Button.h"

namespace platform {

REGISTER_COMPONENT(Button);

void Button::OnPointerClick(const PointerEvent&) {
    if (isActiveAndEnabled() && IsInteractable()) {
        onClick.Trigger();
    }
}

}  // namespace platform
