/*
 * Waits for a group of tweeners and nested trackers by subscribing to their completion listeners.
 * A completion erases its entry from a list, and once both lists are empty the tracker's own
 * listeners fire. Starting and stopping walk over copies of the lists, because the callbacks they
 * set off edit the originals. The manager receives a callback that abandons the tracker, guarded
 * by the tracker's alive flag.
 */
#include "ui/tween/KRTTweenTracker.h"

#include "ui/tween/KRTTweenManager.h"

namespace {

// Takes out one entry, compared by address. A tweener tracked twice has two entries and two
// listeners, and each listener erases one. An item that is no longer listed is ignored.
template <typename T>
void EraseFirst(std::vector<std::shared_ptr<T>>& argList, const T* argItem) {
    if (const auto found = std::ranges::find(argList, argItem, [](const auto& argEntry) { return argEntry.get(); });
        found != argList.end()) {
        argList.erase(found);
    }
}

}  // namespace

std::shared_ptr<KRTTweenTracker> KRTTweenTracker::Create(const std::vector<KRTTweenerPtr>& argTweeners) {
    auto tracker = std::make_shared<KRTTweenTracker>();
    tracker->TrackTweeners(argTweeners);
    return tracker;
}

void KRTTweenTracker::TrackTweener(const KRTTweenerPtr& argTween) {
    if (!argTween || argTween->tweenCompleted()) {
        return;
    }
    // Captures a raw pointer, since a `shared_ptr` stored in the tweener's own listener would keep
    // it alive for ever.
    argTween->onTweenCompleted += Bind(this, [this, tween = argTween.get()] {
        EraseFirst(activeTweeners, tween);
        CheckForCompletion();
    });
    // Must come before the `push_back` below: registers only when the list goes from empty to
    // filled, not once per tweener.
    if (const auto manager = KRTTweenManager::instance(); manager && activeTweeners.empty()) {
        // Through its flag, since a tracker may be a member of what its listeners hold.
        const std::shared_ptr<const bool> alive = aliveFlag();
        manager->TrackWork(alive, [this, life = std::weak_ptr(alive)] {
            if (const auto flag = life.lock(); flag && *flag) {
                Abandon();
            }
        });
    }
    activeTweeners.push_back(argTween);
}

void KRTTweenTracker::Abandon() {
    onAllTweensComplete.Clear();
    activeTweeners.clear();
    nestedTweenTrackers.clear();
}

void KRTTweenTracker::TrackTweeners(const std::vector<KRTTweenerPtr>& argTweeners) {
    for (const KRTTweenerPtr& tweener : argTweeners) {
        TrackTweener(tweener);
    }
}

void KRTTweenTracker::TrackOtherTracker(const std::shared_ptr<KRTTweenTracker>& argOtherTracker) {
    if (!argOtherTracker || !argOtherTracker->HasActiveTweeners()) {
        return;
    }
    argOtherTracker->onAllTweensComplete += Bind(this, [this, other = argOtherTracker.get()] {
        EraseFirst(nestedTweenTrackers, other);
        CheckForCompletion();
    });
    nestedTweenTrackers.push_back(argOtherTracker);
}

bool KRTTweenTracker::AreAllTweensComplete() const {
    // Asks the flags and not the list length, so an empty list gives true.
    return std::ranges::all_of(activeTweeners, std::mem_fn(&KRTTweenerBase::tweenCompleted));
}

void KRTTweenTracker::CheckForCompletion() {
    if (activeTweeners.empty() && nestedTweenTrackers.empty()) {
        // The listeners are moved out before the call, so one that is added meanwhile waits for
        // the next completion, and a repeated check finds none to fire.
        std::exchange(onAllTweensComplete, {}).Trigger();
    }
}

void KRTTweenTracker::StartAllTweens(bool argStartNestedTrackers) {
    for (const KRTTweenerPtr& tweener : std::vector(activeTweeners)) {
        tweener->Start();
    }
    if (argStartNestedTrackers) {
        for (const auto& tracker : std::vector(nestedTweenTrackers)) {
            tracker->StartAllTweens(true);
        }
    }
}

void KRTTweenTracker::StopAllTweens(bool argCallOnAllTweensComplete, bool argTweenValuesToEnd,
                                    bool argCallTweenersOnComplete) {
    // A listener called below may release the last reference to this tracker.
    const auto keepAlive = KeepAlive();
    if (!argCallOnAllTweensComplete) {
        onAllTweensComplete.Clear();
    }
    for (const KRTTweenerPtr& tweener : std::vector(activeTweeners)) {
        tweener->Remove(argTweenValuesToEnd, argCallTweenersOnComplete);
    }
    // Tweeners removed without their completion callback have not erased themselves, so the list
    // is emptied by hand.
    activeTweeners.clear();
    for (const auto& tracker : std::vector(nestedTweenTrackers)) {
        tracker->StopAllTweens(argCallOnAllTweensComplete, argTweenValuesToEnd, argCallTweenersOnComplete);
    }
    nestedTweenTrackers.clear();
    if (argCallOnAllTweensComplete) {
        CheckForCompletion();
    }
}
