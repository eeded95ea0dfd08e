/*
 * Multiplies the particles' default alpha by the canvas group's late in each frame, and writes the
 * material when the group's alpha has changed. The default is read from the material itself, so a
 * new lookup must find it unfaded.
 */
#include "ui/world/KRTCanvasParticleSystem.h"

REGISTER_COMPONENT(KRTCanvasParticleSystem);

void KRTCanvasParticleSystem::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("colorPropertyName", colorPropertyName);
    argField("canvasGroup", canvasGroup, Optional);
    argField("particleSystemRenderer", particleSystemRenderer, Optional);
    argField("defaultAlpha", defaultAlpha);
}

void KRTCanvasParticleSystem::OnLateFrame() {
    FindReferences();
    if (canvasGroup) {
        ApplyAlpha(canvasGroup->alpha());
    }
}

void KRTCanvasParticleSystem::OnParentChanged() {
    // Otherwise the faded alpha would be taken for the default.
    ApplyAlpha(1);
    canvasGroup = nullptr;
    particleSystemRenderer = nullptr;
    FindReferences();
}

void KRTCanvasParticleSystem::FindReferences() {
    if (!canvasGroup) {
        canvasGroup = GetComponentInParent<CanvasGroup>();
    }
    if (!particleSystemRenderer) {
        particleSystemRenderer = GetComponent<ParticleSystem>();
        // A renderer set in the data skips this lookup, and `defaultAlpha` from the data then
        // stands.
        if (particleSystemRenderer && particleSystemRenderer->material()->HasProperty(colorPropertyName)) {
            defaultAlpha = particleSystemRenderer->material()->GetColor(colorPropertyName).a;
        }
    }
}

void KRTCanvasParticleSystem::ApplyAlpha(float argGroupAlpha) {
    // Without a renderer the exchange is not reached, so the alpha still counts as new once one is
    // found.
    if (!particleSystemRenderer || std::exchange(appliedGroupAlpha, argGroupAlpha) == argGroupAlpha) {
        return;
    }
    Material& material = *particleSystemRenderer->material();
    if (material.HasProperty(colorPropertyName)) {
        // A default of 0.8 under a group at 0.5 gives 0.4.
        material.SetColor(colorPropertyName,
                          material.GetColor(colorPropertyName).WithAlpha(defaultAlpha * argGroupAlpha));
    }
}
