#pragma once

#include <vector>

#include "core/app/KRTShellServices.h"
#include "core/collections/KRTOrderedSet.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "ui/tween/KRTTweenerBase.h"

/// Advances every started tweener once a frame, in the order of starting. Nothing replaces a tweener by itself: of
/// two that animate one property, the later one wins until the caller removes one.
class KRTTweenManager : public KRTSingletonManagerBehaviour<KRTTweenManager>, public KRTITweenService {
public:
    void StartTween(KRTTweenerPtr argTweenerToAdd);
    void RemoveTweener(KRTTweenerPtr argTweenerToRemove, bool argTweenValueToEnd = true, bool argCallOnComplete = true);
    /// Rewinds it, and keeps it if it was about to be dropped.
    void ResetTweener(KRTTweenerPtr argTweenerToReset);
    bool IsTweenerWaitingToStart(const KRTTweenerPtr& argTweener) const;
    /// Work that tweeners drive, such as a sequence or a tracker, holds its listeners' owners while it runs, and they
    /// often hold it. If this manager is destroyed first, `argAbandon` lets go of them without calling anyone. It is
    /// forgotten once `argLife` has expired.
    void TrackWork(std::weak_ptr<const void> argLife, Action argAbandon);
    bool AreBlockFrameRateTweenersActive() override { return blockFrameRateTweenerActive; }

    // `TargetType` is the very type that the tweener class names: `Transform` for a rectangle, `Graphic` for an image.

    template <typename TargetType>
    static bool IsTweenerForTarget(const KRTTweenerPtr& argTweener, const Ref<TargetType>& argTarget) {
        const auto* tweener = dynamic_cast<const KRTITargetTweener<TargetType>*>(argTweener.get());
        return tweener && tweener->target() && tweener->target() == argTarget;
    }

    /// The running ones, then those that wait for their first update.
    template <typename TargetType>
    std::vector<KRTTweenerPtr> GetTweenersForTarget(const Ref<TargetType>& argTarget) const {
        std::vector<KRTTweenerPtr> tweeners = GetAllTweeners();
        std::erase_if(tweeners,
                      [&](const KRTTweenerPtr& argTweener) { return !IsTweenerForTarget(argTweener, argTarget); });
        return tweeners;
    }

    template <typename TargetType>
    bool HasTweenersForTarget(const Ref<TargetType>& argTarget) const {
        return !GetTweenersForTarget(argTarget).empty();
    }

    template <typename TargetType>
    void RemoveTweenersForTarget(const Ref<TargetType>& argTarget, bool argTweenValueToEnd = true,
                                 bool argCallOnComplete = true) {
        for (const KRTTweenerPtr& tweener : GetTweenersForTarget(argTarget)) {
            RemoveTweener(tweener, argTweenValueToEnd, argCallOnComplete);
        }
    }

    void DoUpdate(KRTTimeVals argTimeVals) override;
    void OnDestroy() override;

private:
    static constexpr int NUM_STARTING_TWEENS = 104;

    std::vector<KRTTweenerPtr> GetAllTweeners() const;
    void DropRemovedTweeners();

    KRTOrderedSet<KRTTweenerPtr> managedTweeners{4 * NUM_STARTING_TWEENS};
    // Starts and removals wait in these two, so that listeners never change the set that is being walked.
    KRTOrderedSet<KRTTweenerPtr> tweenersToAdd{NUM_STARTING_TWEENS};
    KRTOrderedSet<KRTTweenerPtr> tweenersToRemove{NUM_STARTING_TWEENS};
    std::vector<std::pair<std::weak_ptr<const void>, Action>> trackedWork;
    bool blockFrameRateTweenerActive = false;
};
