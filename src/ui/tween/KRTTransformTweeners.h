#pragma once

// Tweeners of an object's pose. Each class's `GetPooledTween` and `Create` take the arguments of its `Init`.

#include <utility>
#include <vector>

#include "core/maths/KRTBezierCurve.h"
#include "platform/scene/Component.h"
#include "ui/tween/KRTPooledTweener.h"

enum class KRTTweenSpace { Local, World };

/// A tweener of one transform.
class KRTTransformTargetTweener : public KRTTweenerBase, public KRTITargetTweener<Transform> {
public:
    void CleanupTweenForReuse() override;

protected:
    void Init(Ref<Transform> argTarget, KRTTweenSpace argSpace, KRTTweenTiming argTiming);
    void PerformTween(float argTweenFactor, bool argIsFinished) final;
    /// Only called while the target lives.
    virtual void Pose(Transform& argTarget, float argTweenFactor, bool argIsFinished) = 0;

    void SetPosition(Transform& argTarget, Vector3 argPosition) const;
    void SetEulerAngles(Transform& argTarget, Vector3 argDegrees) const;

    bool tweenInWorldSpace = false;
};

/// Takes a transform from one vector to another. It is not clamped, so Back and Elastic overshoot.
class KRTTransformTweenerBase : public KRTTransformTargetTweener, public KRTIValueTweener<Vector3> {
public:
    void Init(Vector3 argFrom, Vector3 argTo, Ref<Transform> argTarget, KRTTweenSpace argSpace,
              KRTTweenTiming argTiming = {});

protected:
    Vector3 Interpolate(float argTweenFactor) { return value_ = LerpUnclamped(from_, to_, argTweenFactor); }
};

/// (from, to, target, space, timing)
class KRTPositionTweener : public KRTPooledTweener<KRTPositionTweener, KRTTransformTweenerBase, Vector3, Vector3,
                                                   Ref<Transform>, KRTTweenSpace> {
protected:
    void Pose(Transform& argTarget, float argTweenFactor, bool argIsFinished) override;
};

/// (from, to, target, space, timing). The angles are interpolated, in degrees, so 0 to 720 turns twice.
class KRTRotationTweener : public KRTPooledTweener<KRTRotationTweener, KRTTransformTweenerBase, Vector3, Vector3,
                                                   Ref<Transform>, KRTTweenSpace> {
protected:
    void Pose(Transform& argTarget, float argTweenFactor, bool argIsFinished) override;
};

class KRTScaleTweener
    : public KRTPooledTweener<KRTScaleTweener, KRTTransformTweenerBase, Vector3, Vector3, Ref<Transform>> {
public:
    void Init(Vector3 argFrom, Vector3 argTo, Ref<Transform> argTarget, KRTTweenTiming argTiming = {});

protected:
    void Pose(Transform& argTarget, float argTweenFactor, bool argIsFinished) override;
};

class KRTRectTransformTweenerBase : public KRTTransformTweenerBase {
public:
    void Init(Vector2 argFrom, Vector2 argTo, Ref<Transform> argTarget, KRTTweenTiming argTiming = {});
};

/// (from, to, target, timing)
class KRTAnchoredPositionTweener : public KRTPooledTweener<KRTAnchoredPositionTweener, KRTRectTransformTweenerBase,
                                                           Vector2, Vector2, Ref<Transform>> {
protected:
    void Pose(Transform& argTarget, float argTweenFactor, bool argIsFinished) override;
};

/// (from, to, target, timing). The real size, whatever the anchors.
class KRTRectTransformSizeTweener : public KRTPooledTweener<KRTRectTransformSizeTweener, KRTRectTransformTweenerBase,
                                                            Vector2, Vector2, Ref<Transform>> {
protected:
    void Pose(Transform& argTarget, float argTweenFactor, bool argIsFinished) override;
};

/// Follows a curve, `{start, control, end}` or `{start, controlA, controlB, end}`, and never leaves it.
class KRTBezierCurvePositionTweener : public KRTPooledTweener<KRTBezierCurvePositionTweener, KRTTransformTweenerBase,
                                                              KRTBezierCurve, Ref<Transform>, KRTTweenSpace> {
public:
    void Init(KRTBezierCurve argCurve, Ref<Transform> argTarget, KRTTweenSpace argSpace, KRTTweenTiming argTiming = {});

protected:
    void Pose(Transform& argTarget, float argTweenFactor, bool argIsFinished) override;

private:
    KRTBezierCurve bezierCurve;
};

/// Moves along a straight line while a curve pushes it to the left of that line.
class KRTPositionAlongCurveTweener
    : public KRTPooledTweener<KRTPositionAlongCurveTweener, KRTTransformTweenerBase, Vector3, Vector3, Ref<Transform>,
                              AnimationCurve, KRTTweenSpace> {
public:
    /// A curve without keys rises evenly from 0 to 1.
    void Init(Vector3 argFrom, Vector3 argTo, Ref<Transform> argTarget, AnimationCurve argPositionCurve,
              KRTTweenSpace argSpace, KRTTweenTiming argTiming = {});

protected:
    void Pose(Transform& argTarget, float argTweenFactor, bool argIsFinished) override;

private:
    AnimationCurve positionCurve;
};

/// Times, and what the scale is multiplied by at each.
using KRTBounceKeys = std::vector<std::pair<float, Vector3>>;

/// Squashes and stretches the scale that the target had when the tweener was made.
class KRTBounceTweener
    : public KRTPooledTweener<KRTBounceTweener, KRTTransformTargetTweener, KRTBounceKeys, Ref<Transform>> {
public:
    static const KRTBounceKeys DEFAULT_KEYS_AND_VALUES;

    /// No keys means the default ones.
    void Init(KRTBounceKeys argKeys, Ref<Transform> argTarget, KRTTweenTiming argTiming = {});

protected:
    void Pose(Transform& argTarget, float argTweenFactor, bool argIsFinished) override;

private:
    Vector3 GetMultiplier(float argTweenFactor) const;

    Vector3 startingScale{1};
    KRTBounceKeys bounceValues;
};

/// Swings to and fro about the local position that the target had when the tweener was made, and ends there.
class KRTShakeTween : public KRTPooledTweener<KRTShakeTween, KRTTransformTargetTweener, int, Vector3, Ref<Transform>> {
public:
    void Init(int argShakeCount, Vector3 argDistanceFromCenter, Ref<Transform> argTarget,
              KRTTweenTiming argTiming = {});

protected:
    void Pose(Transform& argTarget, float argTweenFactor, bool argIsFinished) override;

private:
    int shakeCount = 0;
    Vector3 startingPoint;
    Vector3 maxExtent;
    Vector3 minExtent;
};

/// `{}` spins about z, in the parent's space.
struct KRTSpinAxes {
    bool rotateX = false;
    bool rotateY = false;
    bool rotateZ = true;
    KRTTweenSpace space = KRTTweenSpace::Local;
};

/// Turns the chosen axes from angle 0, whatever they were; the others keep theirs.
class KRTSpinTween
    : public KRTPooledTweener<KRTSpinTween, KRTTransformTargetTweener, float, Ref<Transform>, KRTSpinAxes> {
public:
    void Init(float argRevolutions, Ref<Transform> argTarget, KRTSpinAxes argAxes, KRTTweenTiming argTiming = {});

protected:
    void Pose(Transform& argTarget, float argTweenFactor, bool argIsFinished) override;

private:
    float revolutions = 0;
    KRTSpinAxes axes;
};
