/*
 * Plays the hammer swing as two parallel timings. A tween feeds Pose to turn and fade the hammer
 * and reports completion, while a separate countdown reports the hit and shows the particles.
 */
#include "board/effects/LumHammerBoosterTriggerEffect.h"

#include "board/LumBoardSupport.h"
#include "core/timers/KRTTimer.h"
#include "ui/tween/KRTValueTweeners.h"

namespace Lumara {

REGISTER_COMPONENT(LumHammerBoosterTriggerEffect);

void LumHammerBoosterTriggerEffect::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("hammer", hammer);
    argField("hammerImg", hammerImg);
    argField("particleEffect", particleEffect);
}

void LumHammerBoosterTriggerEffect::PlayEffect(Action argOnHammerHit, Action argOnComplete) {
    sceneObject().SetActive(true);
    SetShown(particleEffect, false);
    KRTGenericTweener::Create(
        Callback<void(float)>(Bind(this, &LumHammerBoosterTriggerEffect::Pose)),
        {.duration = animParams().hammerBoosterTriggerEffectDuration, .onComplete = std::move(argOnComplete)})
        ->Start();
    // The hit time is independent of the swing's duration, so a change to either parameter, or to
    // the angle curve, can put the blow out of step with the picture. The particle reference is
    // captured by itself, so the callback does not go through this object.
    KRTCountdownTimer::StartNew(animParams().hammerGemBreakTimer, [argOnHammerHit, burst = particleEffect] {
        argOnHammerHit();
        SetShown(burst, true);
    });
}

void LumHammerBoosterTriggerEffect::Pose(float argFactor) {
    hammer->setEulerAngles({0, 0, animParams().hammerAngleCurve.Evaluate(argFactor)});
    hammerImg->color = Color::WHITE.WithAlpha(animParams().hammerOpacityCurve.Evaluate(argFactor));
}

}  // namespace Lumara
