/*
 * Drives the started tweeners frame by frame. Starts and removals wait in two sets; `DoUpdate`
 * merges the starts, drops the removed ones and only then advances what is left. A tweener that
 * completes during an update is queued for removal and stays managed until the next one. Work
 * registered through `TrackWork` is abandoned when the manager is destroyed.
 */
#include "ui/tween/KRTTweenManager.h"

#include "core/logging/KRTLogger.h"
#include "platform/base/Log.h"

REGISTER_COMPONENT(KRTTweenManager);

void KRTTweenManager::StartTween(KRTTweenerPtr argTweenerToAdd) {
    if (!argTweenerToAdd) {
        KRTLogger::LogError("Attempting to add a null tweener");
        return;
    }
    argTweenerToAdd->HoldCallbacks(KRTCallbackHold::Strong);
    // A restart cancels a removal that is still queued, or the next update would drop the tweener
    // right after merging it.
    tweenersToRemove.Remove(argTweenerToAdd);
    // Without a delay the starting pose shows now, not at the next update. A tweener with a delay
    // of 0.5 is not sampled here.
    if (tweenersToAdd.Add(argTweenerToAdd) && argTweenerToAdd->delay() <= 0) {
        blockFrameRateTweenerActive |= argTweenerToAdd->blockFrameRateLimiter();
        argTweenerToAdd->SampleTween(0, false);
    }
}

void KRTTweenManager::RemoveTweener(KRTTweenerPtr argTweenerToRemove, bool argTweenValueToEnd, bool argCallOnComplete) {
    if (!argTweenerToRemove) {
        KRTLogger::LogError("Attempting to remove a null tweener");
        return;
    }
    // A tweener already queued, by an earlier removal or by its own completion, is not ended a
    // second time.
    if (tweenersToRemove.Contains(argTweenerToRemove)) {
        return;
    }
    argTweenerToRemove->EndTween(argTweenValueToEnd, argCallOnComplete);
    tweenersToAdd.Remove(argTweenerToRemove);
    if (managedTweeners.Contains(argTweenerToRemove)) {
        tweenersToRemove.Add(argTweenerToRemove);
    } else {
        // It never became managed, so it will not pass through `DropRemovedTweeners`, and its
        // callbacks are loosened here.
        argTweenerToRemove->HoldCallbacks(KRTCallbackHold::Weak);
    }
}

void KRTTweenManager::ResetTweener(KRTTweenerPtr argTweenerToReset) {
    if (!argTweenerToReset) {
        KRTLogger::LogError("Attempting to reset a null tweener");
        return;
    }
    tweenersToRemove.Remove(argTweenerToReset);
    argTweenerToReset->Reset();
}

bool KRTTweenManager::IsTweenerWaitingToStart(const KRTTweenerPtr& argTweener) const {
    if (!argTweener) {
        KRTLogger::LogError("Attempting to check if a null tweener has started");
        return false;
    }
    return tweenersToAdd.Contains(argTweener);
}

void KRTTweenManager::TrackWork(std::weak_ptr<const void> argLife, Action argAbandon) {
    std::erase_if(trackedWork, [](const auto& argWork) { return argWork.first.expired(); });
    trackedWork.emplace_back(std::move(argLife), std::move(argAbandon));
}

void KRTTweenManager::DoUpdate(KRTTimeVals argTimeVals) {
    managedTweeners.AddRange(tweenersToAdd);
    tweenersToAdd.Clear();
    DropRemovedTweeners();

    blockFrameRateTweenerActive = false;
    for (const KRTTweenerPtr& tweener : managedTweeners) {
        // A tweener that throws does not keep the later ones from advancing, and it stays managed
        // unless it has completed.
        try {
            tweener->DoUpdate(argTimeVals);
        } catch (const std::exception& exception) {
            KRTLogger::LogExceptionWithDetails("KRTTweenManager", "Exception during tween's DoUpdate function",
                                               exception);
        }
        blockFrameRateTweenerActive |= tweener->blockFrameRateLimiter();
        if (tweener->tweenCompleted()) {
            tweenersToRemove.Add(tweener);
        }
    }
}

void KRTTweenManager::DropRemovedTweeners() {
    // One at a time, because a clean-up listener may remove or restart other tweeners.
    while (tweenersToRemove.Count() > 0) {
        const KRTTweenerPtr tweener = tweenersToRemove.GetFirstItem();
        tweenersToRemove.Remove(tweener);
        managedTweeners.Remove(tweener);
        Log::Guarded([&] { tweener->TweenRemovedFromManager(); });
    }
}

void KRTTweenManager::OnDestroy() {
    for (const auto& [life, abandon] : std::exchange(trackedWork, {})) {
        // The lock keeps the work alive during the call, since `argAbandon` may hold only a raw
        // pointer to it.
        if (const auto alive = life.lock()) {
            abandon();
        }
    }
    for (const KRTTweenerPtr& tweener : GetAllTweeners()) {
        tweener->HoldCallbacks(KRTCallbackHold::None);
    }
}

// A tweener restarted while still managed is in both sets and so is listed twice.
std::vector<KRTTweenerPtr> KRTTweenManager::GetAllTweeners() const {
    std::vector<KRTTweenerPtr> tweeners(managedTweeners.begin(), managedTweeners.end());
    tweeners.insert(tweeners.end(), tweenersToAdd.begin(), tweenersToAdd.end());
    return tweeners;
}
