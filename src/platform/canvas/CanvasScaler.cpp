/*
 * Works out a canvas's scale from the view's size in pixels and a reference resolution.
 */
#include "platform/canvas/CanvasScaler.h"

#include "platform/canvas/Canvas.h"
#include "platform/host/Screen.h"

namespace platform {

REGISTER_COMPONENT(CanvasScaler);

void CanvasScaler::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("referenceResolution", referenceResolution_);
    field("matchWidthOrHeight", match_);
}

float CanvasScaler::matchWidthOrHeight() const {
    return match_.value_or(Screen::width() < Screen::height() ? 0 : 1);
}

// A weighted geometric mean of both ratios: 1024 x 4096 pixels against 2048 x 2048 give 0.5 and 2,
// so match 0 yields 0.5, match 1 yields 2 and match 0.5 yields 1.
float CanvasScaler::ScaleFactorFor(Vector2 pixels) const {
    const Vector2 ratios = pixels / referenceResolution_;
    const float match = matchWidthOrHeight();
    return std::pow(ratios.x, 1 - match) * std::pow(ratios.y, match);
}

void CanvasScaler::Apply() const {
    if (const Ref<Canvas> canvas = GetComponent<Canvas>()) {
        canvas->FitToCamera();
    }
}

}  // namespace platform
