#pragma once

#include "platform/scene/Animation.h"
#include "ui/tween/KRTPooledTweener.h"

/// Plays a clip as a tween, posing it frame by frame. A null clip means the component's own, and a timing without
/// a duration means the clip's length.
class KRTEngineAnimationTweener : public KRTPooledTweener<KRTEngineAnimationTweener, KRTTweenerBase, Ref<Animation>,
                                                          std::shared_ptr<AnimationClip>>,
                                  public KRTITargetTweener<Animation> {
public:
    /// Logs an error and gives none when there is no clip at all.
    static std::shared_ptr<KRTEngineAnimationTweener> GetPooledTween(Ref<Animation> argTarget,
                                                                     std::shared_ptr<AnimationClip> argClip = nullptr,
                                                                     KRTTweenTiming argTiming = {});

    void Init(Ref<Animation> argTarget, std::shared_ptr<AnimationClip> argClip, KRTTweenTiming argTiming = {});
    void CleanupTweenForReuse() override;

protected:
    void PerformTween(float argTweenFactor, bool argIsFinished) override;

private:
    std::shared_ptr<AnimationClip> animationClip;
};
