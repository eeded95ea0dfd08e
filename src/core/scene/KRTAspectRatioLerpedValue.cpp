/*
 * Looks up a value for an aspect ratio by blending linearly between the authored entries on either
 * side of it.
 */
#include "core/scene/KRTAspectRatioLerpedValue.h"

#include "core/logging/KRTLogger.h"
#include "core/scene/RectExtensions.h"

void KRTAspectRatioLerpedValue::KRTAspectRatioValue::Fields(FieldVisitor& argField) {
    argField("aspectRatio", aspectRatio);
    argField("value", value);
}

float KRTAspectRatioLerpedValue::GetValue(const Rect& argCurrCameraRect) const {
    return GetValue(RectExtensions::AspectRatio(argCurrCameraRect));
}

float KRTAspectRatioLerpedValue::GetValue(float argCurrAspectRatio) const {
    if (entries.empty()) {
        KRTLogger::LogError("KRTAspectRatioLerpedValue - Attempted to get a value without any entries");
        return 0;
    }
    // Sorts a copy, as the method is const and the entries may be in any order.
    std::vector<KRTAspectRatioValue> sorted = entries;
    std::ranges::stable_sort(sorted, {}, &KRTAspectRatioValue::aspectRatio);
    // Finds the first entry strictly above the ratio, so an exact match becomes the lower
    // neighbour and the two ratios blended below always differ.
    const auto above = std::ranges::upper_bound(sorted, argCurrAspectRatio, {}, &KRTAspectRatioValue::aspectRatio);
    if (above == sorted.begin()) {
        return above->value;
    }
    const auto below = std::prev(above);
    if (above == sorted.end()) {
        return below->value;
    }
    // With entries 1 -> 10 and 2 -> 20, a ratio of 1.5 gives 15.
    return Lerp(below->value, above->value, InverseLerp(below->aspectRatio, above->aspectRatio, argCurrAspectRatio));
}
