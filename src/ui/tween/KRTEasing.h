#pragma once

#include "core/Prelude.h"

namespace platform {
class FieldVisitor;
}

/// Tuning may store these by number.
enum class TweenEasing {
    Linear,
    BackIn,
    BackOut,
    BackInOut,
    CubeIn,
    CubeOut,
    CubeInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    SineIn,
    SineOut,
    SineInOut,
    IOSEaseIn,
    IOSEaseOut,
    IOSEaseInOut,
    QuarticIn,
    QuarticOut,
    QuarticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

/// The easing functions, also reachable through `KRTTweenerBase`. None clamps its factor. Back and Elastic
/// overshoot, and Expo misses its flat ends by a thousandth.
struct KRTEasing {
    /// An unknown style is linear.
    static float EaseValue(TweenEasing argEaseStyle, float argTweenFactor);

    static float BackIn(float argFactor);
    static float BackOut(float argFactor);
    static float BackInOut(float argFactor);
    static float CubeIn(float argFactor);
    static float CubeOut(float argFactor);
    static float CubeInOut(float argFactor);
    static float ElasticIn(float argFactor, float argElasticity = 1);
    static float ElasticOut(float argFactor, float argElasticity = 1);
    static float ElasticInOut(float argFactor, float argElasticity = 1);
    static float ExpoIn(float argFactor);
    static float ExpoOut(float argFactor);
    static float ExpoInOut(float argFactor);
    static float QuadIn(float argFactor);
    static float QuadOut(float argFactor);
    static float QuadInOut(float argFactor);
    static float SineIn(float argFactor);
    static float SineOut(float argFactor);
    static float SineInOut(float argFactor);
    static float IOSEaseIn(float argFactor);
    static float IOSEaseOut(float argFactor);
    static float IOSEaseInOut(float argFactor);
    static float QuarticIn(float argFactor);
    static float QuarticOut(float argFactor);
    static float QuarticInOut(float argFactor);
    static float BounceIn(float argFactor);
    static float BounceOut(float argFactor);
    static float BounceInOut(float argFactor);
};

/// Follows one easing, then blends into another across `blendRange`.
struct KRTBlendedTweenEasingCurve {
    void Fields(FieldVisitor& argField);
    float Evaluate(float argTweenFactor) const;

    TweenEasing firstCurveType = TweenEasing::Linear;
    TweenEasing secondCurveType = TweenEasing::Linear;
    Vector2 blendRange{0.45f, 0.5f};
};
