#pragma once

#include "platform/base/Math.h"
#include "platform/scene/Fields.h"

namespace platform {

enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// (0, 0) for the bottom left and (1, 1) for the top right.
inline Vector2 AlignmentFraction(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return Vector2(index % 3, 2 - index / 3) / 2.f;
}

/// Insets from a rectangle's edges. Authored as one number, as `[horizontal, vertical]`, or as a map of sides.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    /// Both sides of axis 0 (x) or 1 (y).
    float Along(int axis) const { return axis == 0 ? horizontal() : vertical(); }
    /// The left side for axis 0, the top for axis 1.
    float Leading(int axis) const { return axis == 0 ? left : top; }
    Rect Inset(const Rect& area) const {
        return {area.x + left, area.y + bottom, area.width - horizontal(), area.height - vertical()};
    }

    bool operator==(const Padding&) const = default;
};

template <>
struct FieldTraits<Padding> {
    static void Load(const DataNode& node, Padding& value, const LoadContext& context);
};

}  // namespace platform
