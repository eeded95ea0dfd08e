/*
 * Dresses the burst in a gem's colour, shows it and runs its animation through a tweener that
 * carries the caller's callback.
 */
#include "board/effects/LumBreakEffect.h"

#include "board/LumBoardSupport.h"
#include "ui/tween/KRTEngineAnimationTweener.h"

namespace Lumara {

REGISTER_COMPONENT(LumBreakEffect);

void LumBreakEffect::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("animationController", animationController);
    argField("spriteRenderer", spriteRenderer);
    argField("breakParticleSystem", breakParticleSystem);
    argField("gemColorParticleMaterials", gemColorParticleMaterials);
}

void LumBreakEffect::PlayEffectForColorIndex(int argColorIndex, Action argOnComplete) {
    // std::ssize keeps the comparison signed. With 4 materials, indexes 0 to 3 pass, while -1 and
    // 4 play with the last material and sprite set.
    if (argColorIndex >= 0 && argColorIndex < std::ssize(gemColorParticleMaterials)) {
        breakParticleSystem->sharedMaterial = gemColorParticleMaterials[argColorIndex];
        spriteRenderer->sprite = GetGemSprite(argColorIndex);
    }
    sceneObject().SetActive(true);
    KRTEngineAnimationTweener::Create(animationController, nullptr, {.onComplete = std::move(argOnComplete)})->Start();
}

}  // namespace Lumara
