/*
 * Sizes elements during layout: one fitter takes each axis from the wanted layout size, the other
 * derives width and height from a ratio.
 */
#include "platform/canvas/Fitters.h"

namespace platform {

REGISTER_COMPONENT(ContentSizeFitter);
REGISTER_COMPONENT(AspectRatioFitter);

void ContentSizeFitter::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("horizontal", fits_[0]);
    field("vertical", fits_[1]);
}

void ContentSizeFitter::Arrange(int axis) {
    if (fits_[axis] == Fit::Unconstrained) {
        return;
    }
    const LayoutSize wanted = Layout::SizeOf(rectTransform(), axis);
    rectTransform().SetSizeWithCurrentAnchors(axis, fits_[axis] == Fit::Min ? wanted.min : wanted.preferred);
}

void AspectRatioFitter::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("mode", mode_);
    field("aspectRatio", aspectRatio_);
}

void AspectRatioFitter::Arrange(int) {
    RectTransform& element = rectTransform();
    // Written as a negation so that NaN is turned away along with zero and negative ratios, before
    // the divisions below.
    if (!(aspectRatio_ > 0)) {
        return;
    }
    Vector2 size = element.rect().size();
    if (mode_ == Mode::WidthControlsHeight) {
        size.y = size.x / aspectRatio_;
    } else if (mode_ == Mode::HeightControlsWidth) {
        size.x = size.y * aspectRatio_;
    } else if (const Ref<Transform> parent = element.parent()) {
        // Stretching makes the rectangle change, and so come here again, whenever its parent's does.
        element.StretchToParent();
        const Vector2 room = parent->rectTransform().rect().size();
        // For a ratio of 2 in a parent of 300 by 100, the full height needs a width of 200, which
        // fits. FitInParent therefore gives 200 by 100, and EnvelopeParent takes the width instead
        // and gives 300 by 150.
        const bool takesHeight = (room.y * aspectRatio_ < room.x) == (mode_ == Mode::FitInParent);
        size = takesHeight ? Vector2(room.y * aspectRatio_, room.y) : Vector2(room.x, room.x / aspectRatio_);
    }
    element.SetSizeWithCurrentAnchors(0, size.x);
    element.SetSizeWithCurrentAnchors(1, size.y);
}

}  // namespace platform
