/*
 * Works out curves and colour gradients at a given time, and reads both from authored data. Both
 * evaluations share one key search, which hands the two keys around the time to a blend that suits
 * their type. Loading fills in the slopes a curve needs, so evaluating it looks at no more than
 * two keys' values.
 */
#include "platform/scene/AnimationCurve.h"

#include <map>

namespace platform {
namespace {

/// Blends between the two keys around `time`; beyond the ends, a key with itself.
template <typename Key, typename Blend>
auto Interpolate(const std::vector<Key>& keys, float time, Blend blend) {
    // Needs at least one key, in rising time. The search finds the first key later than `time`, so
    // a time exactly on a key starts from that key: with keys at 0, 0.2 and 0.3, time 0.2 blends
    // from 0.2 towards 0.3. Of two keys at one time, the second wins.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    const Key& from = next == keys.begin() ? *next : next[-1];
    const Key& to = next == keys.end() ? next[-1] : *next;
    return blend(from, to, InverseLerp(from.time, to.time, time));
}

AnimationCurve NamedCurve(const DataNode& node) {
    // The slopes at 0 and at 1. With `easeIn`, time 0.5 evaluates to 0.5 - 0.25 = 0.25, the square
    // of the time.
    static const std::map<std::string, Vector2> END_SLOPES{
        {"linear", {1, 1}}, {"easeIn", {0, 2}}, {"easeOut", {2, 0}}, {"easeInOut", {0, 0}}};
    const auto found = END_SLOPES.find(node.text);
    if (found == END_SLOPES.end()) {
        return AnimationCurve::Constant(LoadValue<float>(node));
    }
    const Vector2 slopes = found->second;
    return {{{0, 0, slopes.x, slopes.x}, {1, 1, slopes.y, slopes.y}}};
}

}  // namespace

AnimationCurve AnimationCurve::Constant(float value) {
    return Linear(0, value, 1, value);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = endTime == startTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return {{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}}};
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return {{{startTime, startValue}, {endTime, endValue}}};
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    return Interpolate(keys, time, [](const Keyframe& from, const Keyframe& to, float t) {
        // An infinite slope marks a step: the value holds until the next key's time. It has to be
        // caught before the sum below, where infinity times zero would not be a number.
        if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) {
            return from.value;
        }
        const float span = to.time - from.time;
        const float rest = 1 - t;
        // The first term eases between the values with level ends, and the second bends those ends
        // to the slopes. Slopes are per unit of time, hence the factor `span`.
        return LerpUnclamped(from.value, to.value, t * t * (3 - 2 * t)) +
               span * t * rest * (rest * from.outTangent - t * to.inTangent);
    });
}

float AnimationCurve::SmoothTangent(size_t index) const {
    const auto slopeAfter = [this](size_t i) {
        const float span = keys[i + 1].time - keys[i].time;
        return span > 0 ? (keys[i + 1].value - keys[i].value) / span : 0;
    };
    if (keys.size() < 2) {
        return 0;
    }
    const float before = slopeAfter(index == 0 ? 0 : index - 1);
    const float after = slopeAfter(std::min(index, keys.size() - 2));
    // The harmonic mean leans towards the flatter side: slopes 1 and 3 give 1.5. Where the
    // direction turns, as with 2.3 before and -0.6 after, the key is level and so stays the peak.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

Color Gradient::Evaluate(float time) const {
    const auto blendColors = [](const ColorKey& from, const ColorKey& to, float t) {
        return Lerp(from.color, to.color, t);
    };
    const auto blendAlphas = [](const AlphaKey& from, const AlphaKey& to, float t) {
        return Lerp(from.alpha, to.alpha, t);
    };
    const Color color = colorKeys.empty() ? Color::WHITE : Interpolate(colorKeys, time, blendColors);
    return color.WithAlpha(alphaKeys.empty() ? 1 : Interpolate(alphaKeys, time, blendAlphas));
}

void FieldTraits<AnimationCurve>::Load(const DataNode& node, AnimationCurve& value, const LoadContext&) {
    if (node.isScalar()) {
        value = NamedCurve(node);
        return;
    }
    value.keys.clear();
    for (const DataNode& item : node.AsList()) {
        Vector4 numbers;
        LoadNumbers(item, {&numbers.x, 4}, 2);
        // Equal times pass, which allows a sudden jump.
        if (!item.isList() || (!value.keys.empty() && numbers.x < value.duration())) {
            item.Fail("expected [time, value] in rising time");
        }
        value.keys.push_back({numbers.x, numbers.y, numbers.z, item.items.size() == 4 ? numbers.w : numbers.z});
    }
    // A second pass, because a smooth slope needs the following key as well. Each item added
    // exactly one key, so the indexes match.
    for (size_t i = 0; i < value.keys.size(); ++i) {
        if (node.items[i].items.size() == 2) {
            value.keys[i].inTangent = value.keys[i].outTangent = value.SmoothTangent(i);
        }
    }
}

void FieldTraits<Gradient>::Load(const DataNode& node, Gradient& value, const LoadContext&) {
    using Stops = std::vector<std::pair<float, Color>>;
    value = {};
    for (const auto& [time, color] : node.isScalar() ? Stops{{0, LoadValue<Color>(node)}} : LoadValue<Stops>(node)) {
        value.colorKeys.push_back({time, color});
        value.alphaKeys.push_back({time, color.a});
    }
}

}  // namespace platform
