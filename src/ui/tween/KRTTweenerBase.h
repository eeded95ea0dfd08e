#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "core/singletons/KRTIUpdatable.h"
#include "platform/scene/AnimationCurve.h"
#include "ui/tween/KRTEasing.h"
#include "ui/tween/KRTTweenListeners.h"

enum class PlayStyle { Once, Loop, PingPong, PingPongOnce };

/// The last argument of every tweener. Give it in order, `{0.3f, 0.1f, TweenEasing::BackOut, onDone}`, or by name,
/// `{.duration = 0.3f, .onComplete = Bind(this, &View::OnShown)}`.
struct KRTTweenTiming {
    /// Seconds. Left out it is 1, or the clip's length for a tweener that plays one.
    std::optional<float> duration = {};
    float delay = 0;
    TweenEasing easing = TweenEasing::Linear;
    Action onComplete = {};
    PlayStyle style = PlayStyle::Once;
    /// Applied after the easing, if it has keys.
    AnimationCurve curve = {};
    /// `Loop` and `PingPong` end with the first cycle that passes this many seconds.
    float runtimeLimit = std::numeric_limits<float>::max();
};

/// Moves a factor from 0 to 1 on game time, eases it and has its subclass write it somewhere. It is held by a
/// `shared_ptr`; the manager keeps it while it runs, so a caller may simply start it and let go.
///
/// The first update only shows the start, and the tween ends on the update that takes the factor past its end.
class KRTTweenerBase : public KRTIUpdatable, public KRTEasing, public std::enable_shared_from_this<KRTTweenerBase> {
public:
    using OnTweenBeganCallback = Action;
    using OnTweenCompletedCallback = Action;
    using OnTweenCleanupCallback = Callback<void(KRTTweenerBase&)>;
    using DoCustomEaseDelType = Callback<float(float)>;

    KRTTweenerBase() = default;
    KRTTweenerBase(const KRTTweenerBase&) = delete;
    KRTTweenerBase& operator=(const KRTTweenerBase&) = delete;

    /// Back to the unstarted state. Replaces the completion listeners and keeps the others.
    void Init(KRTTweenTiming argTiming = {});

    /// Hands it to the manager. Without a delay its start value is written at once.
    void Start();
    /// Ends it and takes it from the manager. Does nothing once it has ended.
    void Remove(bool argTweenValueToEnd = true, bool argCallOnComplete = true);
    /// Ends it; the manager notices by itself.
    void EndTween(bool argTweenValueToEnd, bool argCallOnComplete);
    /// Rewinds it and writes its start value. To run one again: `Remove`, `Reset`, `Start`.
    void Reset();
    /// Goes on from the current factor in that direction. It does not hand the tweener to the manager.
    void Play(bool argPlayForwards);
    void TogglePlayDirection();
    /// Sets the factor, 0 to 1.
    void SetCurrentTweenTime(float argTime, bool argSampleTween = true);
    void SampleTween(float argTweenFactor, bool argIsFinished);

    /// These two also remove what a sequencer or tracker has added; `onTweenCompleted +=` does not.
    void SetOnTweenCompleted(OnTweenCompletedCallback argOnComplete);
    void ClearOnTweenCompleted() { onTweenCompleted.Clear(); }

    PlayStyle style() const { return style_; }
    void setStyle(PlayStyle argStyle) { style_ = argStyle; }
    TweenEasing easing() const { return easing_; }
    void setEasing(TweenEasing argEasing) { easing_ = argEasing; }
    const AnimationCurve& animationCurve() const { return animationCurve_; }
    void setAnimationCurve(AnimationCurve argCurve) { animationCurve_ = std::move(argCurve); }
    float delay() const { return delay_; }
    void setDelay(float argDelay) { delay_ = argDelay; }
    float duration() const { return duration_; }
    void setDuration(float argDuration);
    float runtimeLimit() const { return runtimeLimit_; }
    void setRuntimeLimit(float argLimit) { runtimeLimit_ = argLimit; }
    /// Before easing.
    float tweenFactor() const { return tweenFactor_; }
    void setTweenFactor(float argFactor) { tweenFactor_ = argFactor; }
    /// The factor's change a second; negative while it plays backwards.
    float tweenAmountPerDelta() const { return isBackwards ? -speed : speed; }
    bool tweenStarted() const { return tweenStarted_; }
    void setTweenStarted(bool argStarted) { tweenStarted_ = argStarted; }
    bool tweenCompleted() const { return tweenCompleted_; }
    void setTweenCompleted(bool argCompleted) { tweenCompleted_ = argCompleted; }
    /// From `Start` until it ends.
    bool tweenRunning() const;
    bool blockFrameRateLimiter() const { return blockFrameRateLimiter_; }
    void setBlockFrameRateLimiter(bool argBlock) { blockFrameRateLimiter_ = argBlock; }

    void DoUpdate(KRTTimeVals argTimeVals) override;
    /// Fires the clean-up listeners. A pooled tweener then loses its listeners and its target.
    virtual void TweenRemovedFromManager();
    /// Only for a holder who knows that there is no other.
    virtual void ReturnToPool() {}
    virtual void CleanupTweenForReuse();
    /// For the manager. A subclass with callbacks of its own adds them.
    virtual void HoldCallbacks(KRTCallbackHold argHold);

    // Held weakly until it starts, and again once it has ended.
    /// Once the delay is over.
    KRTTweenListeners<> onTweenBegan{KRTCallbackHold::Weak};
    KRTTweenListeners<> onTweenCompleted{KRTCallbackHold::Weak};
    /// When it is dropped, completed or not. A sequencer that stops it makes this fire twice.
    KRTTweenListeners<KRTTweenerBase&> onTweenCleanup{KRTCallbackHold::Weak};
    KRTTweenListeners<> onChangeDirection{KRTCallbackHold::Weak};
    /// Replaces the easing.
    void setCustomEaseMethod(DoCustomEaseDelType argEase);

protected:
    /// How a callback that is stored now is to be held: strongly only while the tweener runs.
    KRTCallbackHold callbackHold() const { return callbackHold_; }

    virtual void PerformTween(float argTweenFactor, bool argIsFinished) = 0;
    virtual bool IsTweenReadyToEnd() const { return true; }
    void PooledTweenerFetch() { wasFetchedFromPool = true; }

private:
    bool AdvanceFactor(float argDelta);
    bool WrapFactor();
    void TurnBackAtEnd();
    void Rearm() { tweenStarted_ = tweenCompleted_ = false; }

    PlayStyle style_ = PlayStyle::Once;
    TweenEasing easing_ = TweenEasing::Linear;
    AnimationCurve animationCurve_;
    float delay_ = 0;
    float duration_ = 0;
    float runtimeLimit_ = 0;
    float runtime = 0;
    float countdownDelayTime = 0;
    float speed = 0;
    float tweenFactor_ = 0;
    bool isBackwards = false;
    bool tweenStarted_ = false;
    bool tweenCompleted_ = false;
    bool blockFrameRateLimiter_ = false;
    bool wasFetchedFromPool = false;
    KRTCallbackHold callbackHold_ = KRTCallbackHold::Weak;
    DoCustomEaseDelType customEaseMethod;
};

using KRTTweenerPtr = std::shared_ptr<KRTTweenerBase>;

/// A tweener that animates an object. While the object is missing it writes nothing, but still runs to its end.
template <typename TweenTargetType>
class KRTITargetTweener {
public:
    const Ref<TweenTargetType>& target() const { return target_; }

protected:
    Ref<TweenTargetType> target_;
};

/// A tweener that goes from one value to another.
template <typename TweenedValueType>
class KRTIValueTweener {
public:
    const TweenedValueType& from() const { return from_; }
    void setFrom(const TweenedValueType& argFrom) { from_ = argFrom; }
    const TweenedValueType& to() const { return to_; }
    void setTo(const TweenedValueType& argTo) { to_ = argTo; }
    /// The last value written.
    const TweenedValueType& value() const { return value_; }

protected:
    void SetRange(const TweenedValueType& argFrom, const TweenedValueType& argTo) {
        value_ = from_ = argFrom;
        to_ = argTo;
    }

    TweenedValueType from_{};
    TweenedValueType to_{};
    TweenedValueType value_{};
};
