/*
 * Poses an `Animation` by hand: `Init` settles the clip and the duration, and each tween step then
 * sets a time in the clip and samples it.
 */
#include "ui/tween/KRTEngineAnimationTweener.h"

#include "core/logging/KRTLogger.h"

std::shared_ptr<KRTEngineAnimationTweener> KRTEngineAnimationTweener::GetPooledTween(
    Ref<Animation> argTarget, std::shared_ptr<AnimationClip> argClip, KRTTweenTiming argTiming) {
    // Checked before the pool is asked, so a failure takes no tweener out of it.
    if (!argClip && !(argTarget && argTarget->clip)) {
        KRTLogger::LogError("Failed to create animation tweener. No clip and no default clip on animation");
        return nullptr;
    }
    return KRTPooledTweener::GetPooledTween(std::move(argTarget), std::move(argClip), std::move(argTiming));
}

void KRTEngineAnimationTweener::Init(Ref<Animation> argTarget, std::shared_ptr<AnimationClip> argClip,
                                     KRTTweenTiming argTiming) {
    target_ = std::move(argTarget);
    animationClip = std::move(argClip);
    if (target_) {
        target_->playAutomatically = false;
        if (!animationClip) {
            animationClip = target_->clip;
        } else if (std::ranges::count(target_->clips, animationClip) == 0) {
            // Added only if absent, so repeated tweens of one clip don't pile up copies.
            target_->clips.push_back(animationClip);
        }
    }
    if (!animationClip) {
        KRTLogger::LogError("KRTEngineAnimationTweener - The clip is missing!");
    }
    // A missing duration counts as -1 and a given 0 is kept. This must precede the base's `Init`,
    // which receives the timing.
    if (argTiming.duration.value_or(-1) < 0) {
        argTiming.duration = animationClip ? animationClip->length() : 0;
    }
    KRTTweenerBase::Init(std::move(argTiming));
}

void KRTEngineAnimationTweener::CleanupTweenForReuse() {
    KRTTweenerBase::CleanupTweenForReuse();
    target_ = nullptr;
}

void KRTEngineAnimationTweener::PerformTween(float argTweenFactor, bool) {
    if (!target_ || !animationClip) {
        return;
    }
    target_->Stop();
    target_->clip = animationClip;
    // Halfway through a clip of length 2, the time is 1.
    target_->time = argTweenFactor * animationClip->length();
    target_->Sample();
}
