/*
 * Runs timers from one list while two others hold the changes to it. Started timers wait for the
 * next update, and stopped ones are marked in one update and erased at the start of the next, so
 * callbacks can start or stop timers without changing the list being walked.
 */
#include "core/timers/KRTTimerManager.h"

REGISTER_COMPONENT(KRTTimerManager);

using States = KRTTimerBase::States;

void KRTTimerManager::StartTimer(std::shared_ptr<KRTTimerBase> argTimer) {
    // Starting a timer twice before the next update queues it once.
    if (std::ranges::count(timersToAdd, argTimer) == 0) {
        timersToAdd.push_back(std::move(argTimer));
    }
}

void KRTTimerManager::StartCountdownTimer(float argStartingSeconds, OnComplete argOnComplete) {
    StartTimer(std::make_shared<KRTCountdownTimer>(argStartingSeconds, std::move(argOnComplete)));
}

void KRTTimerManager::StartCountupTimer(float argTargetSeconds, OnComplete argOnComplete) {
    StartTimer(std::make_shared<KRTCountupTimer>(argTargetSeconds, 0, std::move(argOnComplete)));
}

void KRTTimerManager::StartIntervalTimer(float argIntervalSeconds, OnComplete argOnComplete) {
    StartTimer(std::make_shared<KRTIntervalTimer>(argIntervalSeconds, std::move(argOnComplete)));
}

void KRTTimerManager::StartFrameTimer(int argNumFrames, OnComplete argOnComplete) {
    StartTimer(std::make_shared<KRTFrameTimer>(argNumFrames, std::move(argOnComplete)));
}

void KRTTimerManager::DoUpdate(KRTTimeVals argTimeVals) {
    TakeInNewTimers();
    DropStoppedTimers();
    for (const auto& timer : managedTimers) {
        // A timer that completes during this pass is found stopped in the next one. A paused timer
        // stays in the list, and its update does nothing.
        if (timer->currentState == States::Stop) {
            timersToRemove.push_back(timer);
        } else {
            timer->DoUpdate(argTimeVals);
        }
    }
}

void KRTTimerManager::OnDestroy() {
    for (const Timers* timers : {&managedTimers, &timersToAdd}) {
        for (const auto& timer : *timers) {
            // Timers may outlive the manager in their owners' hands, so their callbacks are
            // cleared.
            timer->delOnComplete = {};
        }
    }
}

void KRTTimerManager::TakeInNewTimers() {
    for (const auto& timer : timersToAdd) {
        if (timer->currentState == States::Stop) {
            timer->delOnComplete.ReleaseOwner();
            continue;
        }
        // A timer listed twice would advance twice per update.
        if (std::ranges::count(managedTimers, timer) == 0) {
            managedTimers.push_back(timer);
        }
        // Any other state is kept, so a timer set to Paused while it waited stays paused.
        if (timer->currentState == States::NotStarted) {
            timer->currentState = States::Running;
        }
    }
    timersToAdd.clear();
}

void KRTTimerManager::DropStoppedTimers() {
    for (const auto& timer : timersToRemove) {
        std::erase(managedTimers, timer);
        timer->delOnComplete.ReleaseOwner();
    }
    timersToRemove.clear();
}
