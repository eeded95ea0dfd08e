/*
 * Keeps a number within a range and shows it by moving the horizontal anchors of a fill and a
 * handle. Whatever the source of a value, it ends in SetValueWithoutNotify, which rounds, clamps
 * and lays out; setValue adds the signal. A press or a drag becomes a fraction of the track and
 * then takes the same path.
 */
#include "platform/canvas/Slider.h"

namespace platform {
namespace {

void SpanAnchors(RectTransform& element, float left, float right) {
    element.setAnchorMin({left, element.anchorMin().y});
    element.setAnchorMax({right, element.anchorMax().y});
}

}  // namespace

REGISTER_COMPONENT(Slider);

Slider::Slider() {
    // One that is not interactable is a progress bar, not something broken.
    setColors({.disabledColor = Color::WHITE});
}

void Slider::Fields(FieldVisitor& field) {
    Selectable::Fields(field);
    field("value", value_);
    field("minValue", minValue_);
    field("maxValue", maxValue_);
    field("wholeNumbers", wholeNumbers_);
    field("fill", fill_, Optional);
    field("handle", handle_, Optional);
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    SetValueWithoutNotify(value_);
}

void Slider::setValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    // Compared after rounding and clamping, so dragging on past the end of the track triggers
    // nothing more.
    if (value_ != before) {
        onValueChanged.Trigger(value_);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    // Rounding comes first so that the bounds have the last word: from 0 to 2.5 in whole numbers,
    // 2.6 rounds to 3 and is clamped to 2.5.
    value_ = Clamp(wholeNumbers_ ? std::nearbyint(value) : value, minValue_, maxValue_);
    if (fill_) {
        SpanAnchors(*fill_, 0, normalizedValue());
    }
    if (handle_) {
        SpanAnchors(*handle_, normalizedValue(), normalizedValue());
    }
}

void Slider::SetRange(float minValue, float maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
    // Lays out again even if the value stays, as its fraction may differ. A value of 8 in a new
    // range of 0 to 5 becomes 5 and is signalled.
    setValue(value_);
}

void Slider::FollowPointer(const PointerEvent& event) {
    const Ref<RectTransform>& moving = handle_ ? handle_ : fill_;
    if (moving && IsInteractable()) {
        const RectTransform& track = moving->parent()->rectTransform();
        // Measured in the parent's own coordinates, which the anchors are fractions of: on a track
        // from -100 to 100, a pointer at 50 gives 0.75.
        setNormalizedValue(InverseLerp(track.rect().x, track.rect().xMax(), event.ToLocal(track, event.position).x));
    }
}

}  // namespace platform
