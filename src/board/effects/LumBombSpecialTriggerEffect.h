#pragma once

#include "board/cascade/LumCascadeProcess.h"
#include "board/effects/LumSpecialTriggerEffect.h"

namespace Lumara {

/// The blast of a bomb, or of two: after a fuse, damage spreads from its cell ring by ring.
class LumBombSpecialTriggerEffect : public LumSpecialTriggerEffect {
public:
    static constexpr int DEFAULT_MAX_RADIUS = 2;

    void Fields(FieldVisitor& argField) override;

private:
    void Play(Action argOnComplete) override;
    /// It needs nothing of the effect, which it may outlive.
    LumCascadeProcessPtr GetApplySpecialDamageBombCascadeProcess() const;

    std::shared_ptr<AnimationClip> bombExplodeAnimClip;
    int maxRadius = DEFAULT_MAX_RADIUS;
    float startDelay = 0;
    float radiusDelay = 0;
    bool isDoubleBomb = false;
};

}  // namespace Lumara
