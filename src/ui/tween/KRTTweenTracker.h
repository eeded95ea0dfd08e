#pragma once

#include <vector>

#include "ui/tween/KRTTweenerBase.h"

/// Watches tweeners and other trackers, to start or stop them together and to learn when all have completed. One
/// made by `Create` lives while they run; one that is a member is simply forgotten with its owner.
class KRTTweenTracker : public Object {
public:
    static std::shared_ptr<KRTTweenTracker> Create(const std::vector<KRTTweenerPtr>& argTweeners = {});

    /// Ignores a missing or completed tweener.
    void TrackTweener(const KRTTweenerPtr& argTween);
    void TrackTweeners(const std::vector<KRTTweenerPtr>& argTweeners);
    /// Ignores a tracker that has no active tweeners of its own.
    void TrackOtherTracker(const std::shared_ptr<KRTTweenTracker>& argOtherTracker);

    // Neither asks the nested trackers.
    bool HasActiveTweeners() const { return !activeTweeners.empty(); }
    bool AreAllTweensComplete() const;

    void CheckForCompletion();
    void StartAllTweens(bool argStartNestedTrackers = false);
    void StopAllTweens(bool argCallOnAllTweensComplete = false, bool argTweenValuesToEnd = true,
                       bool argCallTweenersOnComplete = false);

    /// Forgets its tweeners, trackers and listeners without calling anyone, for when nothing will drive them any more.
    void Abandon();

    /// Fires once, when nothing is left to wait for, and then drops its listeners.
    KRTTweenListeners<> onAllTweensComplete;

private:
    std::vector<KRTTweenerPtr> activeTweeners;
    std::vector<std::shared_ptr<KRTTweenTracker>> nestedTweenTrackers;
};
