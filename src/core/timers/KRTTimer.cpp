/*
 * Counts game time, or updates, for each kind of timer and calls back when the count is reached.
 * The manager calls DoUpdate, which passes the time on to Advance only while the timer runs.
 */
#include "core/timers/KRTTimer.h"

#include "core/timers/KRTTimerManager.h"
#include "platform/scene/FrameTime.h"

void KRTTimerBase::OnTimerCompleteCallback::ReleaseOwner() {
    plain = plain.Weak();
    withTimer = withTimer.Weak();
}

std::shared_ptr<KRTTimerBase> KRTTimerBase::Start() {
    Resume();
    if (currentState == States::NotStarted) {
        KRTTimerManager::instance()->StartTimer(shared_from_this());
    }
    return shared_from_this();
}

void KRTTimerBase::Pause() {
    if (currentState == States::Running) {
        currentState = States::Paused;
    }
}

void KRTTimerBase::Resume() {
    if (currentState == States::Paused) {
        currentState = States::Running;
    }
}

void KRTTimerBase::StopAndCallCompleteDelegate() {
    // The callback may drop the last outside pointer to this timer, so this one keeps it alive
    // until the call returns. Stopping comes first, so that a state the callback sets is not
    // overwritten.
    const auto self = weak_from_this().lock();
    Stop();
    delOnComplete(*this);
}

void KRTTimerBase::DoUpdate(KRTTimeVals argTimeVals) {
    if (currentState == States::Running) {
        Advance(argTimeVals.deltaGameTime());
    }
}

void KRTCountdownTimer::Advance(float argDeltaTime) {
    time -= argDeltaTime;
    if (time <= 0) {
        // The overshoot is cut off before the callback can read the time.
        time = 0;
        StopAndCallCompleteDelegate();
    }
}

void KRTCountupTimer::Advance(float argDeltaTime) {
    time += argDeltaTime;
    if (targetTime != INFINITE_COUNT_UP_TIME && time >= targetTime) {
        time = targetTime;
        StopAndCallCompleteDelegate();
    }
}

KRTFrameTimer::KRTFrameTimer(int argNumberOfFrames, OnTimerCompleteCallback argOnComplete)
    : KRTTimer(0, FrameTime::current().smoothDeltaTime * argNumberOfFrames, std::move(argOnComplete)),
      targetNumberOfFrames(argNumberOfFrames) {}

void KRTFrameTimer::Advance(float) {
    if (++currentNumberOfFrames >= targetNumberOfFrames) {
        currentNumberOfFrames = targetNumberOfFrames;
        StopAndCallCompleteDelegate();
    }
}

void KRTIntervalTimer::Advance(float argDeltaTime) {
    time += argDeltaTime;
    // A long update is caught up: with an interval of 1, a step of 2.5 from the start calls back
    // twice and leaves 3 as the next due time.
    while (time >= nextIntervalTime) {
        const float due = std::exchange(nextIntervalTime, nextIntervalTime + targetTime);
        const bool catchesUp = nextIntervalTime > due;
        delOnComplete(*this);
        // An interval that does not move the due time forward, such as 0, would keep this loop
        // going forever, so it gets one call per update.
        if (!catchesUp) {
            return;
        }
    }
}
