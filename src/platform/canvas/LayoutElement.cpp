/*
 * Stores the sizes an object asks for by hand and marks its layout dirty when they change.
 * Switching the component on or off does the same, as its answers then start or cease to count.
 */
#include "platform/canvas/LayoutElement.h"

namespace platform {

REGISTER_COMPONENT(LayoutElement);

void LayoutElement::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("minWidth", width_.min);
    field("minHeight", height_.min);
    field("preferredWidth", width_.preferred);
    field("preferredHeight", height_.preferred);
    field("flexibleWidth", width_.flexible);
    field("flexibleHeight", height_.flexible);
    field("ignoreLayout", ignoreLayout_);
}

void LayoutElement::OnEnable() {
    Layout::MarkDirty(rectTransform());
}

void LayoutElement::OnDisable() {
    Layout::MarkDirty(rectTransform());
}

void LayoutElement::setIgnoreLayout(bool ignore) {
    ignoreLayout_ = ignore;
    Layout::MarkDirty(rectTransform());
}

void LayoutElement::Set(float& field, float value) {
    // `exchange` returns the old value, so writing an equal one causes no rebuild.
    if (std::exchange(field, value) != value) {
        Layout::MarkDirty(rectTransform());
    }
}

}  // namespace platform
