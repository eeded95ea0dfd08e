#pragma once

#include "platform/base/Signal.h"
#include "platform/canvas/Selectable.h"

namespace platform {

/// A value in a range, shown from left to right by a fill and a handle, each of which moves within its parent.
/// With `interactable: false` it is a progress bar.
class Slider : public Selectable, public DragHandler {
public:
    Slider();

    void Fields(FieldVisitor& field) override;
    void OnCreate() override;
    void OnPointerDown(const PointerEvent& event) override { FollowPointer(event); }
    void OnDrag(const PointerEvent& event) override { FollowPointer(event); }
    bool takesDrags() const override { return IsInteractable(); }

    float value() const { return value_; }
    void setValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const { return InverseLerp(minValue_, maxValue_, value_); }
    void setNormalizedValue(float fraction) { setValue(Lerp(minValue_, maxValue_, fraction)); }

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetRange(float minValue, float maxValue);

    const Ref<RectTransform>& fillRect() const { return fill_; }
    const Ref<RectTransform>& handleRect() const { return handle_; }

    Signal<float> onValueChanged;

private:
    void FollowPointer(const PointerEvent& event);

    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace platform
