#pragma once

#include "board/objects/LumObjectViewBase.h"

namespace Lumara {

/// The view of a gem: it glows as a hint, trembles as a rainbow's target, and shrinks into a burst of shards.
class BasicGemView : public LumObjectViewBase {
public:
    void Fields(FieldVisitor& argField) override;
    void CancelAllAnimations() override;

    void StartHintGlowStateAnimation();
    void StartTargetShakeStateAnimation();

private:
    /// A gem breaks at the first hit.
    KRTTweenerPtr GetDamageObjectTween(float, Action) override { return nullptr; }
    KRTTweenerPtr GetDestroyObjectTween(float argDelay, Action argOnComplete) override;

    std::shared_ptr<AnimationClip> hintGlowAnimClip;
    std::shared_ptr<AnimationClip> targetShakeAnimClip;
    float destroyTweenDuration = 0.15f;
};

}  // namespace Lumara
