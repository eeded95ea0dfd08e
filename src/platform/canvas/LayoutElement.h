/*
 * Lets an object state its own minimum, preferred and flexible sizes, or opt out of its parent's
 * layout group. The sizes are kept per axis in two `LayoutSize` values, which `layoutSize` hands
 * to the layout system as they are.
 */
#pragma once

#include "platform/canvas/Layout.h"

namespace platform {

/// Overrides what an object asks of the layout. -1 leaves a value to the object's other components.
class LayoutElement : public Component, public LayoutSource {
public:
    void Fields(FieldVisitor& field) override;
    void OnEnable() override;
    void OnDisable() override;
    LayoutSize layoutSize(int axis) const override { return axis == 0 ? width_ : height_; }
    // Outranks sources that keep the default of 0: a preferred width of 80 set here wins over a
    // sprite's 200, while a -1 here lets the 200 stand.
    int layoutPriority() const override { return 1; }

    float minWidth() const { return width_.min; }
    void setMinWidth(float value) { Set(width_.min, value); }
    float minHeight() const { return height_.min; }
    void setMinHeight(float value) { Set(height_.min, value); }
    float preferredWidth() const { return width_.preferred; }
    void setPreferredWidth(float value) { Set(width_.preferred, value); }
    float preferredHeight() const { return height_.preferred; }
    void setPreferredHeight(float value) { Set(height_.preferred, value); }
    float flexibleWidth() const { return width_.flexible; }
    void setFlexibleWidth(float value) { Set(width_.flexible, value); }
    float flexibleHeight() const { return height_.flexible; }
    void setFlexibleHeight(float value) { Set(height_.flexible, value); }

    /// Whether the parent's layout group leaves this object alone.
    bool ignoreLayout() const { return ignoreLayout_; }
    void setIgnoreLayout(bool ignore);

private:
    void Set(float& field, float value);

    // All values start at -1, so a new element asks for nothing until one is set.
    LayoutSize width_;
    LayoutSize height_;
    bool ignoreLayout_ = false;
};

}  // namespace platform
