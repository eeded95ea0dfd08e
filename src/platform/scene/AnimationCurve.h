#pragma once

#include <vector>

#include "platform/scene/Fields.h"

namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A cubic curve through keys in rising time, level beyond its ends. Authored as a number (a constant),
/// as `linear`, `easeIn`, `easeOut` or `easeInOut` (from 0 to 1), or as a list of `[time, value]`
/// (smooth, without overshoot), `[time, value, slope]` or `[time, value, inSlope, outSlope]`.
struct AnimationCurve {
    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// 0 without keys.
    float Evaluate(float time) const;
    /// The last key's time.
    float duration() const { return keys.empty() ? 0 : keys.back().time; }
    /// The slope at a key that makes the curve smooth without overshooting its neighbours.
    float SmoothTangent(size_t index) const;

    std::vector<Keyframe> keys;
};

/// Colours blended over 0 to 1; white without keys. Authored as one colour or a list of `[time, colour]`.
struct Gradient {
    struct ColorKey {
        float time;
        Color color;  ///< Its alpha is not used.
    };
    struct AlphaKey {
        float time;
        float alpha;
    };

    Color Evaluate(float time) const;

    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
};

template <>
struct FieldTraits<AnimationCurve> {
    static void Load(const DataNode& node, AnimationCurve& value, const LoadContext&);
};

template <>
struct FieldTraits<Gradient> {
    static void Load(const DataNode& node, Gradient& value, const LoadContext&);
};

}  // namespace platform
