#pragma once

#include <memory>

#include "core/Prelude.h"
#include "core/singletons/KRTIUpdatable.h"

/// A timer on game time. It lives in a `shared_ptr`, which the timer manager shares while it runs:
///
///     hideTimer = KRTCountdownTimer::StartNew(2.f, Bind(this, &View::Hide));
class KRTTimerBase : public KRTIUpdatable, public std::enable_shared_from_this<KRTTimerBase> {
public:
    enum class States { NotStarted, Running, Paused, Stop };

    /// A callback that takes the timer, or nothing.
    class OnTimerCompleteCallback {
    public:
        OnTimerCompleteCallback() = default;

        template <typename Function>
        requires std::convertible_to<Function, Action> || std::convertible_to<Function, Callback<void(KRTTimerBase&)>>
        OnTimerCompleteCallback(Function argFunction) {
            if constexpr (std::convertible_to<Function, Action>) {
                plain = std::move(argFunction);
            } else {
                withTimer = std::move(argFunction);
            }
        }

        void operator()(KRTTimerBase& argTimer) const { plain ? plain() : withTimer(argTimer); }
        /// Lets go of the owner, which may hold the timer in turn. A restarted timer still calls it while it lives.
        void ReleaseOwner();

    private:
        Action plain;
        Callback<void(KRTTimerBase&)> withTimer;
    };

    /// Hands a new timer to the manager, which runs it from its next update, or resumes a paused one.
    std::shared_ptr<KRTTimerBase> Start();
    void Pause();
    void Resume();
    void Stop() { currentState = States::Stop; }
    void StopAndCallCompleteDelegate();
    void SetTimerState(States argState) { currentState = argState; }
    virtual void SetTime(float argTime) { time = argTime; }
    virtual void SetTargetTime(float argTime) { targetTime = argTime; }

    void DoUpdate(KRTTimeVals argTimeVals) final;

    float targetTime;
    float time;
    States currentState = States::NotStarted;
    OnTimerCompleteCallback delOnComplete;

protected:
    KRTTimerBase(float argTime, float argTargetTime, OnTimerCompleteCallback argOnComplete)
        : targetTime(argTargetTime), time(argTime), delOnComplete(std::move(argOnComplete)) {}

    virtual void Advance(float argDeltaTime) = 0;
};

template <typename Timer>
class KRTTimer : public KRTTimerBase {
public:
    /// Makes and starts a timer from its constructor's arguments.
    template <typename... Args>
    static std::shared_ptr<Timer> StartNew(Args&&... argArguments) {
        auto timer = std::make_shared<Timer>(std::forward<Args>(argArguments)...);
        timer->Start();
        return timer;
    }

protected:
    using KRTTimerBase::KRTTimerBase;
};

/// Completes when `time` has run down to 0.
class KRTCountdownTimer final : public KRTTimer<KRTCountdownTimer> {
public:
    explicit KRTCountdownTimer(float argStartingTime, OnTimerCompleteCallback argOnComplete = {})
        : KRTTimer(argStartingTime, 0, std::move(argOnComplete)) {}

private:
    void Advance(float argDeltaTime) override;
};

/// Completes when `time` has run up to `targetTime`.
class KRTCountupTimer final : public KRTTimer<KRTCountupTimer> {
public:
    static constexpr float INFINITE_COUNT_UP_TIME = -1;

    KRTCountupTimer(float argTargetTime, float argStartingTimeSeconds, OnTimerCompleteCallback argOnComplete = {})
        : KRTTimer(argStartingTimeSeconds, argTargetTime, std::move(argOnComplete)) {}

private:
    void Advance(float argDeltaTime) override;
};

/// Completes after a number of updates. Its `targetTime` is only an estimate.
class KRTFrameTimer final : public KRTTimer<KRTFrameTimer> {
public:
    explicit KRTFrameTimer(int argNumberOfFrames, OnTimerCompleteCallback argOnComplete = {});

    int targetNumberOfFrames;
    int currentNumberOfFrames = 0;

private:
    void Advance(float argDeltaTime) override;
};

/// Calls back once for every `targetTime` that passes, until it is stopped.
class KRTIntervalTimer final : public KRTTimer<KRTIntervalTimer> {
public:
    explicit KRTIntervalTimer(float argIntervalTime, OnTimerCompleteCallback argOnComplete = {})
        : KRTTimer(0, argIntervalTime, std::move(argOnComplete)), nextIntervalTime(argIntervalTime) {}

    float nextIntervalTime;

private:
    void Advance(float argDeltaTime) override;
};

/// A timer that moves only by `AddTime`.
class KRTMockTimer final : public KRTTimer<KRTMockTimer> {
public:
    explicit KRTMockTimer(float argStartingTimeSeconds) : KRTTimer(argStartingTimeSeconds, -1, {}) {}

    void AddTime(float argDelta) { time += argDelta; }

private:
    void Advance(float) override {}
};
