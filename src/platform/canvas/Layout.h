#pragma once

#include "platform/scene/Component.h"

namespace platform {

/// What an object asks for along one axis. A negative value leaves the question to its other components.
struct LayoutSize {
    float min = -1;
    float preferred = -1;
    /// Its share of the space that is left over.
    float flexible = -1;
};

/// A component with a say in its object's size. Throughout, axis 0 is x and axis 1 is y.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;

    /// Heights are asked for once widths are set.
    virtual LayoutSize layoutSize(int axis) const = 0;
    /// The highest priority decides; among equals, the largest value.
    virtual int layoutPriority() const { return 0; }
};

/// A component that sets its own rectangle or those of its children.
class LayoutController : public Component {
public:
    virtual void Arrange(int axis) = 0;

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectChanged() override { SetDirty(); }
    void OnParentChanged() override { SetDirty(); }

protected:
    /// Has the layout rebuilt before the frame is drawn.
    void SetDirty() const;

    template <typename T>
    void SetProperty(T& field, const std::type_identity_t<T>& value) {
        if (field != value) {
            field = value;
            SetDirty();
        }
    }
};

/// Layouts are rebuilt once a frame, just before drawing, and only where something changed.
namespace Layout {

/// What the object's components ask for together; no value is negative, and `preferred` is at least `min`.
LayoutSize SizeOf(const RectTransform& element, int axis);

/// Notes that the element's size or wishes changed.
void MarkDirty(const RectTransform& element);
/// Lays out the element, and below it as far as controllers reach without a gap, at once.
void RebuildNow(RectTransform& element);
/// Does all pending rebuilds at once.
void RebuildDirty();

}  // namespace Layout
}  // namespace platform
