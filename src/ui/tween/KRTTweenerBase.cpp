/*
 * Runs the life of a tweener: elapsed game time moves a factor, the play style wraps or reverses
 * it, and easing and an optional curve turn it into the number that `PerformTween` receives.
 * `DoUpdate` drives this through `AdvanceFactor`, `WrapFactor` and then `SampleTween` or
 * `EndTween`. The started and completed flags hold the state; `Rearm` clears both, so that the
 * next update begins the delay anew. `Remove` goes through the manager while there is one, whereas
 * `EndTween` only finishes the tweener itself.
 */
#include "ui/tween/KRTTweenerBase.h"

#include "ui/tween/KRTTweenManager.h"

namespace {

/// A shorter tween takes its whole way in one step.
constexpr float SHORTEST_DURATION = 0.0001f;

// Rounds down for negative values too, so -0.25 gives 0.75, the place where a backwards loop comes
// in again.
float Fraction(float argValue) {
    return argValue - std::floor(argValue);
}

}  // namespace

void KRTTweenerBase::Init(KRTTweenTiming argTiming) {
    setDuration(argTiming.duration.value_or(1));
    delay_ = argTiming.delay;
    style_ = argTiming.style;
    easing_ = argTiming.easing;
    runtimeLimit_ = argTiming.runtimeLimit;
    // An empty curve leaves the present one in place; `CleanupTweenForReuse` is what clears it.
    if (!argTiming.curve.keys.empty()) {
        animationCurve_ = std::move(argTiming.curve);
    }
    SetOnTweenCompleted(std::move(argTiming.onComplete));
    Rearm();
    countdownDelayTime = runtime = tweenFactor_ = 0;
    isBackwards = false;
    blockFrameRateLimiter_ = true;
}

void KRTTweenerBase::setDuration(float argDuration) {
    duration_ = argDuration;
    // Factor units a second: 0.25 seconds gives 4. A duration of 0 gives 0 to avoid a division by
    // zero, and the update code treats that case separately.
    speed = argDuration == 0 ? 0 : std::abs(1 / argDuration);
}

bool KRTTweenerBase::tweenRunning() const {
    // Only a tweener with neither flag set has to ask the manager, as it may be queued or not
    // started at all.
    if (tweenCompleted_ || tweenStarted_) {
        return !tweenCompleted_;
    }
    const auto manager = KRTTweenManager::instance();
    return manager && manager->IsTweenerWaitingToStart(std::const_pointer_cast<KRTTweenerBase>(shared_from_this()));
}

void KRTTweenerBase::Start() {
    KRTTweenManager::instance()->StartTween(shared_from_this());
}

void KRTTweenerBase::Remove(bool argTweenValueToEnd, bool argCallOnComplete) {
    // Views stop their tweens as they are destroyed, which at shutdown may be after the manager.
    if (const auto manager = KRTTweenManager::instance()) {
        manager->RemoveTweener(shared_from_this(), argTweenValueToEnd, argCallOnComplete);
    } else {
        EndTween(argTweenValueToEnd, argCallOnComplete);
    }
}

void KRTTweenerBase::EndTween(bool argTweenValueToEnd, bool argCallOnComplete) {
    if (tweenCompleted_) {
        return;
    }
    // A completion listener may drop the last reference. `lock()` gives null where
    // `shared_from_this()` would throw.
    const auto keepAlive = weak_from_this().lock();
    // Takes off the overshoot, say 1.03 to 1, so that a later `Play(false)` sets out from the end
    // itself.
    tweenFactor_ = Clamp01(tweenFactor_);
    if (argTweenValueToEnd) {
        // A ping-pong finishes where it began, so its final value belongs to factor 0, like that
        // of a tween playing backwards.
        const bool endsAtStart = style_ == PlayStyle::PingPong || style_ == PlayStyle::PingPongOnce || isBackwards;
        SampleTween(endsAtStart ? 0 : 1, true);
    }
    // Set before the listeners run, so that they see the tween as over and an `EndTween` from
    // within one returns at once.
    tweenCompleted_ = true;
    if (argCallOnComplete) {
        onTweenCompleted.Trigger();
    }
}

void KRTTweenerBase::Reset() {
    Rearm();
    tweenFactor_ = isBackwards ? 1 : 0;
    SampleTween(tweenFactor_, false);
}

void KRTTweenerBase::Play(bool argPlayForwards) {
    isBackwards = !argPlayForwards;
    Rearm();
    // An update without elapsed time marks it as started; with no delay, the began listeners fire
    // right here.
    DoUpdate(KRTTimeVals::ZERO);
}

void KRTTweenerBase::TogglePlayDirection() {
    // At factor 0 the result is always forwards; above 0 the direction flips.
    isBackwards = tweenFactor_ > 0 && !isBackwards;
    Rearm();
}

void KRTTweenerBase::SetCurrentTweenTime(float argTime, bool argSampleTween) {
    tweenFactor_ = Clamp01(argTime);
    if (argSampleTween) {
        SampleTween(tweenFactor_, false);
    }
}

void KRTTweenerBase::SampleTween(float argTweenFactor, bool argIsFinished) {
    const float eased = customEaseMethod ? customEaseMethod(argTweenFactor) : EaseValue(easing_, argTweenFactor);
    PerformTween(animationCurve_.keys.empty() ? eased : animationCurve_.Evaluate(eased), argIsFinished);
}

void KRTTweenerBase::SetOnTweenCompleted(OnTweenCompletedCallback argOnComplete) {
    onTweenCompleted.Clear();
    onTweenCompleted += std::move(argOnComplete);
}

void KRTTweenerBase::DoUpdate(KRTTimeVals argTimeVals) {
    // Counted before the delay is checked, so waiting uses up the runtime limit too.
    runtime += argTimeVals.deltaGameTime();
    // A began listener may have ended the tween.
    if (tweenCompleted_ || !AdvanceFactor(argTimeVals.deltaGameTime()) || tweenCompleted_) {
        return;
    }
    // While a subclass holds back the end through `IsTweenReadyToEnd`, sampling goes on.
    if (WrapFactor() && IsTweenReadyToEnd()) {
        EndTween(true, true);
    } else {
        SampleTween(tweenFactor_, false);
    }
}

/// False while the delay lasts.
bool KRTTweenerBase::AdvanceFactor(float argDelta) {
    if (!tweenStarted_) {
        tweenStarted_ = true;
        countdownDelayTime = argDelta = 0;
        if (delay_ <= 0) {
            onTweenBegan.Trigger();
        }
    }
    if (countdownDelayTime >= delay_) {
        // Adds a whole step whatever the elapsed time, even on the first update, where `argDelta`
        // is 0.
        tweenFactor_ += duration_ < SHORTEST_DURATION ? 1 : argDelta * tweenAmountPerDelta();
        return true;
    }
    countdownDelayTime += argDelta;
    if (countdownDelayTime < delay_) {
        return false;
    }
    // Only the time beyond the delay counts: with a delay of 0.1, a countdown of 0.13 and a
    // duration of 0.3, the factor moves by 0.03 / 0.3 = 0.1.
    tweenFactor_ += (countdownDelayTime - delay_) * tweenAmountPerDelta();
    onTweenBegan.Trigger();
    return true;
}

/// Applies the play style to a factor that has left [0, 1], and tells whether the tween is over.
bool KRTTweenerBase::WrapFactor() {
    switch (style_) {
        case PlayStyle::Loop:
            if (tweenFactor_ > 1 || tweenFactor_ < 0) {
                tweenFactor_ = Fraction(tweenFactor_);
                return runtime >= runtimeLimit_;
            }
            return false;
        case PlayStyle::PingPong:
            // After turning at the top the factor lies in (0, 1], so one update cannot turn at
            // both ends.
            TurnBackAtEnd();
            if (tweenFactor_ < 0) {
                tweenFactor_ = Fraction(-tweenFactor_);
                isBackwards = !isBackwards;
                if (runtime >= runtimeLimit_) {
                    return true;
                }
                onChangeDirection.Trigger();
            }
            return false;
        case PlayStyle::PingPongOnce:
            // The turn brings the factor back into range, so the test below ends the tween only
            // when it later falls under 0.
            TurnBackAtEnd();
            [[fallthrough]];
        case PlayStyle::Once:
            // A factor of exactly 1 is still in range. A duration of 0 can stop at exactly 1, or
            // at 0 after a delay, and so needs its own test.
            return duration_ == 0 || !(tweenFactor_ >= 0 && tweenFactor_ <= 1);
    }
    return false;
}

void KRTTweenerBase::TurnBackAtEnd() {
    if (tweenFactor_ > 1) {
        // Mirrors the overshoot: 1.2 becomes 0.8 on the way down.
        tweenFactor_ = 1 - Fraction(tweenFactor_);
        isBackwards = !isBackwards;
        onChangeDirection.Trigger();
    }
}

void KRTTweenerBase::TweenRemovedFromManager() {
    if (wasFetchedFromPool) {
        CleanupTweenForReuse();
        // Others may still hold it, and to them it is over until it is initialised again.
        tweenCompleted_ = true;
        return;
    }
    onTweenCleanup.Trigger(*this);
    // A clean-up listener may have started it again, in which case the callbacks keep their
    // present hold.
    if (!tweenRunning()) {
        HoldCallbacks(KRTCallbackHold::Weak);
    }
}

void KRTTweenerBase::CleanupTweenForReuse() {
    // Has to come before the hold of `None` below, which takes the listeners away.
    onTweenCleanup.Trigger(*this);
    Rearm();
    animationCurve_.keys.clear();
    HoldCallbacks(KRTCallbackHold::None);
}

void KRTTweenerBase::setCustomEaseMethod(DoCustomEaseDelType argEase) {
    customEaseMethod = std::move(argEase);
    Rehold(customEaseMethod, callbackHold_);
}

void KRTTweenerBase::HoldCallbacks(KRTCallbackHold argHold) {
    callbackHold_ = HoldForNewCallbacks(argHold);
    onTweenBegan.Hold(argHold);
    onTweenCompleted.Hold(argHold);
    onTweenCleanup.Hold(argHold);
    onChangeDirection.Hold(argHold);
    Rehold(customEaseMethod, argHold);
}
