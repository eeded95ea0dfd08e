/*
 * Turns the eased factor from `KRTTweenerBase` into a float, whole number, vector or colour, or
 * leaves it as it is, and passes it to a callback. `Init` stores the callback and any range before
 * the start, and `PerformTween` then runs for each sample. The generic tweener has two callback
 * slots, of which its `Create` methods fill at most one.
 */
#include "ui/tween/KRTValueTweeners.h"

namespace {

/// Exact at both ends.
float Blend(float argFrom, float argTo, float argFactor) {
    // At factor 1 this is 0 * from + to, whereas from + (to - from) * factor could miss the end by
    // rounding. Factors beyond 1 extrapolate: 10 to 20 at 1.1 gives 21.
    return (1 - argFactor) * argFrom + argFactor * argTo;
}

}  // namespace

std::shared_ptr<KRTGenericTweener> KRTGenericTweener::Create(const PerformTweenFunction& argTweenUpdateFunction,
                                                             KRTTweenTiming argTiming) {
    auto tweener = std::make_shared<KRTGenericTweener>();
    tweener->Init(argTweenUpdateFunction, std::move(argTiming));
    return tweener;
}

std::shared_ptr<KRTGenericTweener> KRTGenericTweener::Create(const Callback<void(float)>& argTweenUpdateFunction,
                                                             KRTTweenTiming argTiming) {
    auto tweener = Create(PerformTweenFunction(), std::move(argTiming));
    // Assigned after `Create`, because `Init` resets this slot.
    tweener->tweenFactorFunction = argTweenUpdateFunction;
    return tweener;
}

std::shared_ptr<KRTGenericTweener> KRTGenericTweener::CreateDelay(float argDelay,
                                                                  OnTweenCompletedCallback argOnCompleted) {
    return Create(PerformTweenFunction(), {.duration = 0, .delay = argDelay, .onComplete = std::move(argOnCompleted)});
}

void KRTGenericTweener::Init(const PerformTweenFunction& argTweenUpdateFunction, KRTTweenTiming argTiming) {
    KRTTweenerBase::Init(std::move(argTiming));
    tweenUpdateFunction = argTweenUpdateFunction;
    tweenFactorFunction = nullptr;
}

void KRTGenericTweener::HoldCallbacks(KRTCallbackHold argHold) {
    KRTTweenerBase::HoldCallbacks(argHold);
    tweenUpdateFunction.Hold(argHold);
    tweenFactorFunction.Hold(argHold);
}

void KRTGenericTweener::PerformTween(float argTweenFactor, bool argIsFinished) {
    // Both slots are called untested, so calling an empty one must do nothing; `CreateDelay`
    // leaves both empty.
    tweenUpdateFunction(argTweenFactor, argIsFinished);
    tweenFactorFunction(argTweenFactor);
}

void KRTFloatValueTweener::PerformTween(float argTweenFactor, bool) {
    if (onValueChanged) {
        value_ = Blend(from_, to_, argTweenFactor);
        onValueChanged(value_);
    }
}

void KRTStepTweener::Init(int argFrom, int argTo, const Callback<void(int)>& argOnValueChanged,
                          KRTTweenTiming argTiming) {
    KRTCallbackTweener::Init(argFrom, argTo, argOnValueChanged, std::move(argTiming));
    // Otherwise a reused tweener would remember its former run and stay silent about a start equal
    // to the last value.
    previousValue.reset();
}

void KRTStepTweener::PerformTween(float argTweenFactor, bool) {
    if (!onValueChanged) {
        return;
    }
    // A double holds every 32-bit integer exactly, a float only up to about 16.7 million.
    const double raw = std::lerp(double(from_), double(to_), double(argTweenFactor));
    // At the halfway point, 0 to 3 gives 1.5 and reports 1, while 3 to 0 reports 2.
    value_ = from_ < to_ ? FloorToInt(raw) : CeilToInt(raw);
    // An empty `previousValue` differs from any number, so the first sample is always reported.
    if (std::exchange(previousValue, value_) != value_) {
        onValueChanged(value_);
    }
}

void KRTVector3Tweener::PerformTween(float argTweenFactor, bool) {
    value_ = LerpUnclamped(from_, to_, argTweenFactor);
    onValueChanged(value_);
}

void KRTColorTweener::PerformTween(float argTweenFactor, bool) {
    value_ = Lerp(from_, to_, argTweenFactor);
    onValueChanged(value_);
}
