#pragma once

#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Animation.h"
#include "ui/tween/KRTTweenSequencer.h"

namespace Lumara {

/// An earned star, which appears over the board and spins up into its place in the header. The templates
/// `effects/star_earned_1` to `_3` are each good for one flight.
class LumStarEarnedEffect : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    /// Not started. However it ends, the completion runs and the effect destroys itself.
    std::shared_ptr<KRTSequenceTweener> GetStarEarnedTween(int argStarIndex, float argDelay = 0,
                                                           Action argOnCompleteCallback = {});

private:
    KRTTweenerPtr GetFlightTween(Vector3 argEndPosition, Vector3 argEndScale, float argEndAngle);
    KRTTweenerPtr GetPulseTween(Vector3 argLandedScale);

    Ref<Animation> animator;
    Ref<SpriteRenderer> starSpriteRenderer;
    Ref<ParticleSystem> appearParticles;
    Ref<ParticleSystem> landParticles;
    float starAppearDuration = 1.83f;
    float starMoveDuration = 1.83f;
    float landParticleDuration = 1;
    int numRevolutions = 1;
    float pulseDuration = 0.2f;
    float pulseScaleFactor = 1.5f;
    TweenEasing moveTweenEaseType = TweenEasing::Linear;
    TweenEasing scaleTweenEaseType = TweenEasing::Linear;
    TweenEasing rotationTweenEaseType = TweenEasing::QuadIn;
};

}  // namespace Lumara
