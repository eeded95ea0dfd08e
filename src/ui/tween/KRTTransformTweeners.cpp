/*
 * Moves, turns, scales and resizes a transform. `Init` stores the target, the space and whatever
 * the motion needs; each step reaches `PerformTween`, which skips a missing target and otherwise
 * calls the concrete class's `Pose`. Position and rotation go through two shared setters that
 * choose between world and local space. Bounce and shake also read the target's scale or position
 * in `Init`, so the target has to be in its resting pose by then.
 */
#include "ui/tween/KRTTransformTweeners.h"

void KRTTransformTargetTweener::Init(Ref<Transform> argTarget, KRTTweenSpace argSpace, KRTTweenTiming argTiming) {
    KRTTweenerBase::Init(std::move(argTiming));
    target_ = std::move(argTarget);
    tweenInWorldSpace = argSpace == KRTTweenSpace::World;
}

void KRTTransformTargetTweener::CleanupTweenForReuse() {
    KRTTweenerBase::CleanupTweenForReuse();
    target_ = nullptr;
}

void KRTTransformTargetTweener::PerformTween(float argTweenFactor, bool argIsFinished) {
    if (Transform* transform = target_.get()) {
        Pose(*transform, argTweenFactor, argIsFinished);
    }
}

// World or local was settled in `Init`, so the `from` and `to` values must be given in that same
// space.
void KRTTransformTargetTweener::SetPosition(Transform& argTarget, Vector3 argPosition) const {
    if (tweenInWorldSpace) {
        argTarget.setPosition(argPosition);
    } else {
        argTarget.setLocalPosition(argPosition);
    }
}

void KRTTransformTargetTweener::SetEulerAngles(Transform& argTarget, Vector3 argDegrees) const {
    if (tweenInWorldSpace) {
        argTarget.setEulerAngles(argDegrees);
    } else {
        argTarget.setLocalEulerAngles(argDegrees);
    }
}

void KRTTransformTweenerBase::Init(Vector3 argFrom, Vector3 argTo, Ref<Transform> argTarget, KRTTweenSpace argSpace,
                                   KRTTweenTiming argTiming) {
    KRTTransformTargetTweener::Init(std::move(argTarget), argSpace, std::move(argTiming));
    SetRange(argFrom, argTo);
}

void KRTPositionTweener::Pose(Transform& argTarget, float argTweenFactor, bool) {
    SetPosition(argTarget, Interpolate(argTweenFactor));
}

void KRTRotationTweener::Pose(Transform& argTarget, float argTweenFactor, bool) {
    SetEulerAngles(argTarget, Interpolate(argTweenFactor));
}

void KRTScaleTweener::Init(Vector3 argFrom, Vector3 argTo, Ref<Transform> argTarget, KRTTweenTiming argTiming) {
    // The space has no effect on a scale: `Pose` writes the local scale directly and never
    // consults it.
    KRTTransformTweenerBase::Init(argFrom, argTo, std::move(argTarget), KRTTweenSpace::Local, std::move(argTiming));
}

void KRTScaleTweener::Pose(Transform& argTarget, float argTweenFactor, bool) {
    argTarget.setLocalScale(Interpolate(argTweenFactor));
}

void KRTRectTransformTweenerBase::Init(Vector2 argFrom, Vector2 argTo, Ref<Transform> argTarget,
                                       KRTTweenTiming argTiming) {
    // The 2D values travel as 3D ones with a z of 0, which the `Pose` methods drop again.
    KRTTransformTweenerBase::Init({argFrom, 0}, {argTo, 0}, std::move(argTarget), KRTTweenSpace::Local,
                                  std::move(argTiming));
}

void KRTAnchoredPositionTweener::Pose(Transform& argTarget, float argTweenFactor, bool) {
    argTarget.rectTransform().setAnchoredPosition(Vector2(Interpolate(argTweenFactor)));
}

void KRTRectTransformSizeTweener::Pose(Transform& argTarget, float argTweenFactor, bool) {
    const Vector3 size = Interpolate(argTweenFactor);
    // The size is set one axis at a time: axis 0 takes x and axis 1 takes y.
    argTarget.rectTransform().SetSizeWithCurrentAnchors(0, size.x);
    argTarget.rectTransform().SetSizeWithCurrentAnchors(1, size.y);
}

void KRTBezierCurvePositionTweener::Init(KRTBezierCurve argCurve, Ref<Transform> argTarget, KRTTweenSpace argSpace,
                                         KRTTweenTiming argTiming) {
    KRTTransformTweenerBase::Init(argCurve.GetStartPoint(), argCurve.GetEndPoint(), std::move(argTarget), argSpace,
                                  std::move(argTiming));
    // Moved only now, because the end points above had to be read from the curve while it was
    // intact.
    bezierCurve = std::move(argCurve);
}

void KRTBezierCurvePositionTweener::Pose(Transform& argTarget, float argTweenFactor, bool) {
    // The curve replaces the straight interpolation, so `value_` has to be updated by hand.
    value_ = bezierCurve[argTweenFactor];
    SetPosition(argTarget, value_);
}

void KRTPositionAlongCurveTweener::Init(Vector3 argFrom, Vector3 argTo, Ref<Transform> argTarget,
                                        AnimationCurve argPositionCurve, KRTTweenSpace argSpace,
                                        KRTTweenTiming argTiming) {
    KRTTransformTweenerBase::Init(argFrom, argTo, std::move(argTarget), argSpace, std::move(argTiming));
    // An empty curve is replaced by one that goes from 0 at the start to 1 at the end.
    positionCurve =
        argPositionCurve.keys.empty() ? AnimationCurve{{{0, 0, 0, 1}, {1, 1, 1, 0}}} : std::move(argPositionCurve);
}

void KRTPositionAlongCurveTweener::Pose(Transform& argTarget, float argTweenFactor, bool) {
    // The zero vector when both points coincide, in which case sideways falls back to straight up.
    // Otherwise sideways is +y turned along with +x onto the direction, so a move straight up has
    // its side at -x.
    const Vector3 direction = Normalized(to_ - from_);
    // The shortest turn from +x onto -x is ambiguous; this one keeps the path in the plane of the screen.
    const Vector3 sideways = direction.x < -0.99999f   ? Vector3(0, -1, 0)
                             : direction == Vector3(0) ? Vector3(0, 1, 0)
                                                       : Quaternion(Vector3(1, 0, 0), direction) * Vector3(0, 1, 0);
    // The curve's value is a distance added to the straight line, not a share of it. From (0, 0,
    // 0) to (10, 0, 0), a factor of 0.5 and a curve value of 2 give (5, 2, 0).
    value_ = Lerp(from_, to_, argTweenFactor) + sideways * positionCurve.Evaluate(argTweenFactor);
    SetPosition(argTarget, value_);
}

// Each entry pairs a factor with a multiplier for the scale. Factors must ascend, as
// `GetMultiplier` takes the first larger one, and the closing (1, 1, 1) brings the target back to
// its own scale.
const KRTBounceKeys KRTBounceTweener::DEFAULT_KEYS_AND_VALUES{{0, {1.2f, 0.9f, 1}},
                                                              {0.35f, {0.9f, 1.2f, 1}},
                                                              {0.7f, {1.1f, 0.933f, 1}},
                                                              {0.9f, {0.933f, 1.1f, 1}},
                                                              {1, {1, 1, 1}}};

void KRTBounceTweener::Init(KRTBounceKeys argKeys, Ref<Transform> argTarget, KRTTweenTiming argTiming) {
    KRTTransformTargetTweener::Init(std::move(argTarget), KRTTweenSpace::Local, std::move(argTiming));
    bounceValues = argKeys.empty() ? DEFAULT_KEYS_AND_VALUES : std::move(argKeys);
    startingScale = target_ ? target_->localScale() : Vector3(1);
}

void KRTBounceTweener::Pose(Transform& argTarget, float argTweenFactor, bool) {
    // Multiplies the scale remembered by `Init`; using the current one would compound the bounce
    // at every step.
    argTarget.setLocalScale(startingScale * GetMultiplier(argTweenFactor));
}

Vector3 KRTBounceTweener::GetMultiplier(float argTweenFactor) const {
    const auto upper =
        std::ranges::find_if(bounceValues, [&](const auto& argKey) { return argKey.first > argTweenFactor; });
    // The factor lies before the first key. `Init` never leaves the list empty, and this relies on
    // it, since in an empty list `begin` equals `end` and there is no entry to read.
    if (upper == bounceValues.begin()) {
        return upper->second;
    }
    const auto lower = std::prev(upper);
    // No key is larger, as at a factor of 1 with the default keys, so the last multiplier holds.
    if (upper == bounceValues.end()) {
        return lower->second;
    }
    // A factor of 0.525 is midway between the default keys at 0.35 and 0.7, so x becomes (0.9 +
    // 1.1) / 2 = 1.
    return Lerp(lower->second, upper->second, SineInOut(InverseLerp(lower->first, upper->first, argTweenFactor)));
}

void KRTShakeTween::Init(int argShakeCount, Vector3 argDistanceFromCenter, Ref<Transform> argTarget,
                         KRTTweenTiming argTiming) {
    KRTTransformTargetTweener::Init(std::move(argTarget), KRTTweenSpace::Local, std::move(argTiming));
    shakeCount = argShakeCount;
    startingPoint = target_ ? target_->localPosition() : Vector3(0);
    maxExtent = startingPoint + argDistanceFromCenter;
    minExtent = startingPoint - argDistanceFromCenter;
}

void KRTShakeTween::Pose(Transform& argTarget, float argTweenFactor, bool argIsFinished) {
    // Each shake goes from `minExtent` to `maxExtent` and back: with one shake, a factor of 0.5 is
    // at the maximum. At a factor of 1 the sum would be back at `minExtent`, so the finishing step
    // puts the target on its starting point instead.
    SetPosition(argTarget, argIsFinished ? startingPoint
                                         : Lerp(minExtent, maxExtent, PingPong(2 * shakeCount * argTweenFactor, 1)));
}

void KRTSpinTween::Init(float argRevolutions, Ref<Transform> argTarget, KRTSpinAxes argAxes, KRTTweenTiming argTiming) {
    KRTTransformTargetTweener::Init(std::move(argTarget), argAxes.space, std::move(argTiming));
    revolutions = argRevolutions;
    axes = argAxes;
}

void KRTSpinTween::Pose(Transform& argTarget, float argTweenFactor, bool) {
    // The remainder drops whole turns and keeps the sign of `revolutions`: 2 revolutions at a
    // factor of 0.75 make 540 degrees, which becomes 180. The angle replaces the target's own
    // instead of adding to it.
    const float angle = std::fmod(revolutions * 360 * argTweenFactor, 360.f);
    // Read afresh at each step, so axes that don't spin keep whatever angle they have at that
    // moment.
    const Vector3 current = tweenInWorldSpace ? argTarget.eulerAngles() : argTarget.localEulerAngles();
    SetEulerAngles(argTarget, {axes.rotateX ? angle : current.x, axes.rotateY ? angle : current.y,
                               axes.rotateZ ? angle : current.z});
}
