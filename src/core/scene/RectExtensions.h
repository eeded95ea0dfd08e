#pragma once

#include "core/Prelude.h"

namespace RectExtensions {

/// Rectangles that only touch do not intersect.
inline bool Intersects(const Rect& argA, const Rect& argB) {
    return argA.Overlaps(argB);
}
/// All zero when they do not intersect.
Rect Intersection(const Rect& argA, const Rect& argB);
/// The edges count as inside.
bool Contains(const Rect& argOuter, const Rect& argInner);

inline float Area(const Rect& argRect) {
    return argRect.width * argRect.height;
}
inline float SmallerDimension(const Rect& argRect) {
    return std::min(argRect.width, argRect.height);
}
inline float LargerDimension(const Rect& argRect) {
    return std::max(argRect.width, argRect.height);
}
inline float Diagonal(const Rect& argRect) {
    return glm::length(argRect.size());
}
/// The longer side over the shorter; 0 when that has no length.
float AspectRatio(const Rect& argRect);

Vector3 GetRandomPointOnPerimeter(const Rect& argRect);
/// Walks anticlockwise from the lowest corner, and on round again.
Vector3 GetPointOnPerimeterSegment(const Rect& argRect, float argPerimeterDistance);

}  // namespace RectExtensions
