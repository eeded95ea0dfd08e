#pragma once

#include <span>

#include "core/Prelude.h"
#include "platform/base/Random.h"
#include "platform/scene/Fields.h"

namespace KRTRandomUtil {

struct FloatRange {
    void Fields(FieldVisitor& argField) {
        argField("min", min);
        argField("max", max);
    }

    float range() const { return max - min; }

    float min = 0;
    float max = 0;
};

/// Uniform over all the ranges together; 0 when there are none.
float RandomFromFloatRanges(std::span<const FloatRange> argRanges);

}  // namespace KRTRandomUtil

namespace KRTUtil {

/// Opaque, with each channel between the two values.
Color GetRandomColor(float argMinVal = 0, float argMaxVal = 1);

template <class Enum>
Enum GetRandomEnumValue() {
    const auto& entries = EnumEntries<Enum>();
    return static_cast<Enum>(entries[RandomRange(0, int(entries.size()))].value);
}

}  // namespace KRTUtil
