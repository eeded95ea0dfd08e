/*
 * Measures rectangles and finds points on their outline. A random point is a random distance
 * handed to the perimeter walk, which turns any such distance into a position.
 */
#include "core/scene/RectExtensions.h"

#include "platform/base/Random.h"
#include "platform/canvas/RectUtility.h"

namespace RectExtensions {
namespace {

float Perimeter(const Rect& argRect) {
    return 2 * argRect.width + 2 * argRect.height;
}

}  // namespace

Rect Intersection(const Rect& argA, const Rect& argB) {
    return RectUtility::Intersection(argA, argB);
}

bool Contains(const Rect& argOuter, const Rect& argInner) {
    return argOuter.xMin() <= argInner.xMin() && argOuter.xMax() >= argInner.xMax() &&
           argOuter.yMin() <= argInner.yMin() && argOuter.yMax() >= argInner.yMax();
}

float AspectRatio(const Rect& argRect) {
    // A 200 by 100 rectangle gives 2. The test keeps a flat one from dividing by zero.
    return SmallerDimension(argRect) == 0 ? 0 : LargerDimension(argRect) / SmallerDimension(argRect);
}

Vector3 GetRandomPointOnPerimeter(const Rect& argRect) {
    return GetPointOnPerimeterSegment(argRect, RandomRange(0.f, Perimeter(argRect)));
}

Vector3 GetPointOnPerimeterSegment(const Rect& argRect, float argPerimeterDistance) {
    // Whole laps drop out here. With no perimeter `fmod` would give NaN, so the walk stays at the
    // corner.
    float remaining = Perimeter(argRect) == 0 ? 0 : std::fmod(argPerimeterDistance, Perimeter(argRect));
    // Each call uses up part of `remaining`, so the four calls below must keep their order. On a 4
    // by 3 rectangle, distance 9 goes 4 right, 3 up, 2 left and 0 down, ending at (2, 3) from the
    // lowest corner.
    const auto walk = [&](float argSide) {
        const float walked = std::min(remaining, argSide);
        remaining = std::max(remaining - walked, 0.f);
        return walked;
    };
    const float right = walk(argRect.width);
    const float up = walk(argRect.height);
    const float left = walk(argRect.width);
    const float down = walk(argRect.height);
    return {argRect.xMin() + right - left, argRect.yMin() + up - down, 0};
}

}  // namespace RectExtensions
