/*
 * Turns a tween's progress into eased progress, keeping no state between calls. `EaseValue` picks
 * a function by style, and callers can also name one directly. Several curves are defined once, as
 * the ease-in, and two templates derive the ease-out and in-out forms, so a change to such an
 * ease-in shifts all three. Bounce goes the other way and is defined by its ease-out. The blended
 * curve puts two styles through `EaseValue` and mixes them across a range.
 */
#include "ui/tween/KRTEasing.h"

#include <numbers>

#include "platform/scene/Fields.h"

namespace {

// The `f` suffix rounds these literals to float before they widen to double, so dropping it would
// shift the results slightly.
constexpr double TWO_PI = 6.2831855f;
constexpr double HALF_PI = 1.5707964f;
constexpr double BACK_OVERSHOOT = 1.70158f;
// Must stay exactly one above `BACK_OVERSHOOT`: `BackIn(1)` is the difference of the two, and the
// curve has to end at 1.
constexpr double BACK_OVERSHOOT_PLUS_ONE = 2.70158f;
constexpr double ELASTIC_PERIOD = 0.3f;
constexpr double ELASTIC_IN_OUT_PERIOD = 0.45f;

// Turns a curve half a turn about its middle, which makes an ease-out of an ease-in and the
// reverse. With `QuadIn`, 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
template <auto EaseIn>
float Mirrored(float argFactor) {
    return 1 - EaseIn(1 - argFactor);
}

// Squeezes the ease-in into the first half and its mirror image into the second. The halves meet
// at 0.5 only if `EaseIn(1)` is 1. With `QuadIn`, 0.75 gives 0.5 + (1 - 0.25) / 2 = 0.875.
template <auto EaseIn>
float InThenOut(float argFactor) {
    return argFactor <= 0.5f ? EaseIn(2 * argFactor) / 2 : 0.5f + (1 - EaseIn(2 - 2 * argFactor)) / 2;
}

/// A wave that is 1 high at `argOffset` 0 and dies away by `argDecay`.
double ElasticWave(double argOffset, double argDecay, double argElasticity, double argPeriod) {
    const double period = argPeriod * argElasticity;
    // The sine is -1 at offset 0, so `ElasticOut` adds 1 to start at 0 and `ElasticIn` negates the
    // wave to end at 1. The decay needs the opposite sign to the offset, or the wave would grow
    // instead.
    return std::exp2(argDecay * argOffset) * std::sin((argOffset * argElasticity - period / 4) * TWO_PI / period);
}

// A parabola whose lowest point lies at `argCentre` / 2.75. As 7.5625 is 2.75 squared, the centre
// and the thresholds in `BounceOut` can both be counted in steps of 1 / 2.75.
double BounceArc(double argFactor, double argCentre, double argLowest) {
    const double offset = argFactor - argCentre / 2.75;
    return 7.5625 * offset * offset + argLowest;
}

}  // namespace

float KRTEasing::EaseValue(TweenEasing argEaseStyle, float argTweenFactor) {
    // There is no `default`, so a compiler that checks enum switches can point out a style without
    // a case. A stored number outside the enum drops through to the linear return.
    switch (argEaseStyle) {
        case TweenEasing::Linear:
            break;
        case TweenEasing::BackIn:
            return BackIn(argTweenFactor);
        case TweenEasing::BackOut:
            return BackOut(argTweenFactor);
        case TweenEasing::BackInOut:
            return BackInOut(argTweenFactor);
        case TweenEasing::CubeIn:
            return CubeIn(argTweenFactor);
        case TweenEasing::CubeOut:
            return CubeOut(argTweenFactor);
        case TweenEasing::CubeInOut:
            return CubeInOut(argTweenFactor);
        case TweenEasing::ElasticIn:
            return ElasticIn(argTweenFactor);
        case TweenEasing::ElasticOut:
            return ElasticOut(argTweenFactor);
        case TweenEasing::ElasticInOut:
            return ElasticInOut(argTweenFactor);
        case TweenEasing::ExpoIn:
            return ExpoIn(argTweenFactor);
        case TweenEasing::ExpoOut:
            return ExpoOut(argTweenFactor);
        case TweenEasing::ExpoInOut:
            return ExpoInOut(argTweenFactor);
        case TweenEasing::QuadIn:
            return QuadIn(argTweenFactor);
        case TweenEasing::QuadOut:
            return QuadOut(argTweenFactor);
        case TweenEasing::QuadInOut:
            return QuadInOut(argTweenFactor);
        case TweenEasing::SineIn:
            return SineIn(argTweenFactor);
        case TweenEasing::SineOut:
            return SineOut(argTweenFactor);
        case TweenEasing::SineInOut:
            return SineInOut(argTweenFactor);
        case TweenEasing::IOSEaseIn:
            return IOSEaseIn(argTweenFactor);
        case TweenEasing::IOSEaseOut:
            return IOSEaseOut(argTweenFactor);
        case TweenEasing::IOSEaseInOut:
            return IOSEaseInOut(argTweenFactor);
        case TweenEasing::QuarticIn:
            return QuarticIn(argTweenFactor);
        case TweenEasing::QuarticOut:
            return QuarticOut(argTweenFactor);
        case TweenEasing::QuarticInOut:
            return QuarticInOut(argTweenFactor);
        case TweenEasing::BounceIn:
            return BounceIn(argTweenFactor);
        case TweenEasing::BounceOut:
            return BounceOut(argTweenFactor);
        case TweenEasing::BounceInOut:
            return BounceInOut(argTweenFactor);
    }
    return argTweenFactor;
}

float KRTEasing::BackIn(float argFactor) {
    const double factor = argFactor;
    // Negative until the factor reaches about 0.63, which is the pull back before the move: 0.5
    // gives about -0.088.
    return factor * factor * (BACK_OVERSHOOT_PLUS_ONE * factor - BACK_OVERSHOOT);
}
float KRTEasing::BackOut(float argFactor) {
    return Mirrored<BackIn>(argFactor);
}
float KRTEasing::BackInOut(float argFactor) {
    return InThenOut<BackIn>(argFactor);
}

float KRTEasing::CubeIn(float argFactor) {
    return argFactor * argFactor * argFactor;
}
float KRTEasing::CubeOut(float argFactor) {
    return Mirrored<CubeIn>(argFactor);
}
float KRTEasing::CubeInOut(float argFactor) {
    return InThenOut<CubeIn>(argFactor);
}

float KRTEasing::ElasticIn(float argFactor, float argElasticity) {
    const double progress = double(argFactor) / argElasticity;
    // The ends are returned exactly, because the wave has not quite died away there: at the
    // default elasticity the start would come out near -0.0005.
    if (progress == 0 || progress == 1) {
        return progress;
    }
    return -ElasticWave(progress - 1, 10, argElasticity, ELASTIC_PERIOD);
}
float KRTEasing::ElasticOut(float argFactor, float argElasticity) {
    const double progress = double(argFactor) / argElasticity;
    if (progress == 0 || progress == 1) {
        return progress;
    }
    return ElasticWave(progress, -10, argElasticity, ELASTIC_PERIOD) + 1;
}
float KRTEasing::ElasticInOut(float argFactor, float argElasticity) {
    const double progress = double(argFactor) / argElasticity;
    if (progress == 0 || progress == 1) {
        return progress;
    }
    // Runs from -1 to 1, with the wave at full height in the middle, where both branches give 0.5.
    const double offset = 2 * progress - 1;
    return offset < 0 ? -0.5 * ElasticWave(offset, 10, argElasticity, ELASTIC_IN_OUT_PERIOD)
                      : 0.5 * ElasticWave(offset, -10, argElasticity, ELASTIC_IN_OUT_PERIOD) + 1;
}

float KRTEasing::ExpoIn(float argFactor) {
    return std::exp2(10 * (argFactor - 1.0));
}
float KRTEasing::ExpoOut(float argFactor) {
    return 1 - std::exp2(-10.0 * argFactor);
}
float KRTEasing::ExpoInOut(float argFactor) {
    // The halves meet at 0.5, while each end is off by half of 2^-10, about 0.0005.
    return argFactor < 0.5f ? ExpoIn(2 * argFactor) / 2 : 0.5f + ExpoOut(2 * argFactor - 1) / 2;
}

float KRTEasing::QuadIn(float argFactor) {
    return argFactor * argFactor;
}
float KRTEasing::QuadOut(float argFactor) {
    return Mirrored<QuadIn>(argFactor);
}
float KRTEasing::QuadInOut(float argFactor) {
    return InThenOut<QuadIn>(argFactor);
}

float KRTEasing::SineIn(float argFactor) {
    return 1 - std::cos(argFactor * HALF_PI);
}
float KRTEasing::SineOut(float argFactor) {
    return std::sin(argFactor * HALF_PI);
}
float KRTEasing::SineInOut(float argFactor) {
    return 0.5 - std::cos(argFactor * std::numbers::pi) / 2;
}

float KRTEasing::IOSEaseIn(float argFactor) {
    return SineIn(argFactor);
}
float KRTEasing::IOSEaseOut(float argFactor) {
    return SineOut(argFactor);
}
float KRTEasing::IOSEaseInOut(float argFactor) {
    return SineInOut(argFactor);
}

float KRTEasing::QuarticIn(float argFactor) {
    // Squaring twice gives the fourth power: 0.5 becomes 0.25, then 0.0625.
    return QuadIn(QuadIn(argFactor));
}
float KRTEasing::QuarticOut(float argFactor) {
    return Mirrored<QuarticIn>(argFactor);
}
float KRTEasing::QuarticInOut(float argFactor) {
    return InThenOut<QuarticIn>(argFactor);
}

float KRTEasing::BounceIn(float argFactor) {
    return Mirrored<BounceOut>(argFactor);
}
float KRTEasing::BounceOut(float argFactor) {
    // Four arcs, each lower than the last. Neighbours both reach 1 at the threshold between them,
    // so moving a threshold or a centre alone would make the value jump. A factor of 0.5 falls in
    // the second arc and gives 0.765625.
    if (argFactor < 1 / 2.75) {
        return BounceArc(argFactor, 0, 0);
    }
    if (argFactor < 2 / 2.75) {
        return BounceArc(argFactor, 1.5, 0.75);
    }
    return argFactor < 2.5 / 2.75 ? BounceArc(argFactor, 2.25, 0.9375) : BounceArc(argFactor, 2.625, 0.984375);
}
float KRTEasing::BounceInOut(float argFactor) {
    return argFactor < 0.5f ? BounceIn(2 * argFactor) / 2 : 0.5f + BounceOut(2 * argFactor - 1) / 2;
}

void KRTBlendedTweenEasingCurve::Fields(FieldVisitor& argField) {
    argField("firstCurveType", firstCurveType);
    argField("secondCurveType", secondCurveType);
    argField("blendRange", blendRange);
}

float KRTBlendedTweenEasingCurve::Evaluate(float argTweenFactor) const {
    const float first = KRTEasing::EaseValue(firstCurveType, argTweenFactor);
    if (argTweenFactor <= blendRange.x) {
        return first;
    }
    const float second = KRTEasing::EaseValue(secondCurveType, argTweenFactor);
    // Between the bounds the share of the second curve grows evenly: with 0.45 and 0.5, a factor
    // of 0.475 takes half of each. If the bounds are equal, any factor that gets here is above
    // both, so `InverseLerp` never sees an empty range.
    return argTweenFactor > blendRange.y ? second
                                         : Lerp(first, second, InverseLerp(blendRange.x, blendRange.y, argTweenFactor));
}
