#pragma once

// Tweeners that hand their value to a callback. A callback that is bound to a destroyed owner is skipped.

#include "ui/tween/KRTPooledTweener.h"

/// Calls a function with the eased factor, or only waits.
class KRTGenericTweener : public KRTTweenerBase {
public:
    /// Takes the eased factor and whether this is the last step.
    using PerformTweenFunction = Callback<void(float, bool)>;

    static std::shared_ptr<KRTGenericTweener> Create(const PerformTweenFunction& argTweenUpdateFunction,
                                                     KRTTweenTiming argTiming = {});
    static std::shared_ptr<KRTGenericTweener> Create(const Callback<void(float)>& argTweenUpdateFunction,
                                                     KRTTweenTiming argTiming = {});
    /// Completes on its first update after the delay.
    static std::shared_ptr<KRTGenericTweener> CreateDelay(float argDelay = 0,
                                                          OnTweenCompletedCallback argOnCompleted = {});

    void Init(const PerformTweenFunction& argTweenUpdateFunction, KRTTweenTiming argTiming = {});
    void HoldCallbacks(KRTCallbackHold argHold) override;

protected:
    void PerformTween(float argTweenFactor, bool argIsFinished) override;

private:
    KRTTweenStep<float, bool> tweenUpdateFunction;
    KRTTweenStep<float> tweenFactorFunction;
};

/// A value and the callback that is told of it.
template <typename Value>
class KRTCallbackTweener : public KRTTweenerBase, public KRTIValueTweener<Value> {
public:
    void Init(Value argFrom, Value argTo, const Callback<void(Value)>& argOnValueChanged,
              KRTTweenTiming argTiming = {}) {
        KRTTweenerBase::Init(std::move(argTiming));
        this->SetRange(argFrom, argTo);
        onValueChanged = argOnValueChanged;
    }

    void HoldCallbacks(KRTCallbackHold argHold) override {
        KRTTweenerBase::HoldCallbacks(argHold);
        onValueChanged.Hold(argHold);
    }

    KRTTweenStep<Value> onValueChanged;
};

/// Not clamped.
class KRTFloatValueTweener
    : public KRTPooledTweener<KRTFloatValueTweener, KRTCallbackTweener<float>, float, float, Callback<void(float)>> {
protected:
    void PerformTween(float argTweenFactor, bool argIsFinished) override;
};

/// Counts in whole numbers, rounded towards the start, and reports each change. Its start is always reported.
class KRTStepTweener : public KRTPooledTweener<KRTStepTweener, KRTCallbackTweener<int>, int, int, Callback<void(int)>> {
public:
    void Init(int argFrom, int argTo, const Callback<void(int)>& argOnValueChanged, KRTTweenTiming argTiming = {});

protected:
    void PerformTween(float argTweenFactor, bool argIsFinished) override;

private:
    std::optional<int> previousValue;
};

/// Not clamped, so Back and Elastic overshoot.
class KRTVector3Tweener : public KRTPooledTweener<KRTVector3Tweener, KRTCallbackTweener<Vector3>, Vector3, Vector3,
                                                  Callback<void(Vector3)>> {
protected:
    void PerformTween(float argTweenFactor, bool argIsFinished) override;
};

/// Stays between its two colours.
class KRTColorTweener
    : public KRTPooledTweener<KRTColorTweener, KRTCallbackTweener<Color>, Color, Color, Callback<void(Color)>> {
protected:
    void PerformTween(float argTweenFactor, bool argIsFinished) override;
};
