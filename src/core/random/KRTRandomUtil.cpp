/*
 * Draws random floats from a set of ranges, and random colours.
 */
#include "core/random/KRTRandomUtil.h"

float KRTRandomUtil::RandomFromFloatRanges(std::span<const FloatRange> argRanges) {
    float total = 0;
    for (const FloatRange& range : argRanges) {
        total += range.range();
    }
    // One draw covers the ranges laid end to end. For 0..1 and 5..7, a draw of 2.5 skips the
    // first, leaving 1.5, and gives 6.5.
    float remaining = RandomRange(0.f, total);
    for (const FloatRange& range : argRanges) {
        if (remaining <= range.range()) {
            return range.min + remaining;
        }
        remaining -= range.range();
    }
    return 0;
}

Color KRTUtil::GetRandomColor(float argMinVal, float argMaxVal) {
    // Braces fix the order of the draws.
    return {RandomRange(argMinVal, argMaxVal), RandomRange(argMinVal, argMaxVal), RandomRange(argMinVal, argMaxVal)};
}
