/*
 * Describes how a view is shown and dismissed, with one parameter set for each. A set either names
 * two anchors and a duration or carries an animation clip, and is eased by a preset or by a curve.
 * The constructors cover these four combinations, and each sets the style and type that tell which
 * fields count.
 */
#include "ui/views/KRTPresentationParams.h"

REGISTER_ASSET(KRTPresentationParams);

KRTPresentationParameter::KRTPresentationParameter(float argDuration, TweenEasing argEasing, KRTAnchor argFrom,
                                                   KRTAnchor argTo)
    : tweenEasing(argEasing), tweenDuration(argDuration), fromDirection(argFrom), toDirection(argTo) {}

// Taking a curve switches the easing style to it; `tweenEasing` keeps its default.
KRTPresentationParameter::KRTPresentationParameter(float argDuration, AnimationCurve argCurve, KRTAnchor argFrom,
                                                   KRTAnchor argTo)
    : easingStyle(EasingStyle::EngineCurve),
      tweenCurve(std::move(argCurve)),
      tweenDuration(argDuration),
      fromDirection(argFrom),
      toDirection(argTo) {}

// Sets no duration, since the clip brings its own.
KRTPresentationParameter::KRTPresentationParameter(std::shared_ptr<AnimationClip> argClip, TweenEasing argEasing)
    : tweenEasing(argEasing), animationType(AnimationType::AnimationClip), animClip(std::move(argClip)) {}

KRTPresentationParameter::KRTPresentationParameter(std::shared_ptr<AnimationClip> argClip, AnimationCurve argCurve)
    : easingStyle(EasingStyle::EngineCurve),
      tweenCurve(std::move(argCurve)),
      animationType(AnimationType::AnimationClip),
      animClip(std::move(argClip)) {}

void KRTPresentationParameter::Fields(FieldVisitor& argField) {
    argField("easingStyle", easingStyle);
    argField("tweenCurve", tweenCurve);
    argField("tweenEasing", tweenEasing);
    argField("animationType", animationType);
    argField("tweenDuration", tweenDuration);
    argField("fromDirection", fromDirection);
    argField("toDirection", toDirection);
    argField("animClip", animClip, Optional);
}

float KRTPresentationParameter::GetDuration() const {
    // A clip of 0.5 seconds gives 0.5 whatever `tweenDuration` says. If the type asks for a clip
    // but none is set, `tweenDuration` is used.
    return animationType == AnimationType::AnimationClip && animClip ? animClip->length() : tweenDuration;
}

void KRTPresentationParams::Fields(FieldVisitor& argField) {
    argField("presentParameters", _presentParameters);
    argField("dismissParameters", _dismissParameters);
}
