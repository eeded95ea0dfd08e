#pragma once

#include <memory>

#include "core/Prelude.h"
#include "platform/scene/Animation.h"
#include "ui/tween/KRTEasing.h"

/// Flags for the middle of the canvas, or for just beyond its edges. Left wins over right, and bottom over top.
enum class KRTAnchor { Center = 1, Top = 2, Right = 4, Bottom = 8, Left = 16 };

constexpr KRTAnchor operator|(KRTAnchor argA, KRTAnchor argB) {
    return static_cast<KRTAnchor>(static_cast<int>(argA) | static_cast<int>(argB));
}

/// One transition of a view: a slide between two anchors, or a clip.
struct KRTPresentationParameter {
    /// `EngineCurve` applies `tweenCurve` after the easing.
    enum class EasingStyle { KRT, EngineCurve };
    enum class AnimationType { Position, AnimationClip };

    static constexpr float DEFAULT_DURATION = 0.2f;
    static constexpr KRTAnchor DEFAULT_FROM_DIRECTION = KRTAnchor::Bottom;
    static constexpr KRTAnchor DEFAULT_TO_DIRECTION = KRTAnchor::Center;

    KRTPresentationParameter() = default;
    KRTPresentationParameter(float argDuration, TweenEasing argEasing, KRTAnchor argFrom, KRTAnchor argTo);
    KRTPresentationParameter(float argDuration, AnimationCurve argCurve, KRTAnchor argFrom, KRTAnchor argTo);
    KRTPresentationParameter(std::shared_ptr<AnimationClip> argClip, TweenEasing argEasing);
    KRTPresentationParameter(std::shared_ptr<AnimationClip> argClip, AnimationCurve argCurve);

    void Fields(FieldVisitor& argField);
    float GetDuration() const;

    EasingStyle easingStyle = EasingStyle::KRT;
    AnimationCurve tweenCurve;
    TweenEasing tweenEasing = TweenEasing::Linear;
    AnimationType animationType = AnimationType::Position;
    float tweenDuration = DEFAULT_DURATION;
    KRTAnchor fromDirection = DEFAULT_FROM_DIRECTION;
    KRTAnchor toDirection = DEFAULT_TO_DIRECTION;
    std::shared_ptr<AnimationClip> animClip;
};

/// How a view comes and goes. The standard ones are in `assets/tuning/transitions/`.
class KRTPresentationParams : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    const KRTPresentationParameter& presentParameters() const { return _presentParameters; }
    const KRTPresentationParameter& dismissParameters() const { return _dismissParameters; }

private:
    KRTPresentationParameter _presentParameters;
    KRTPresentationParameter _dismissParameters{KRTPresentationParameter::DEFAULT_DURATION, TweenEasing::Linear,
                                                KRTAnchor::Center, KRTAnchor::Bottom};
};
