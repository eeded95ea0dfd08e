/*
 * Compares the particle count with that of the frame before and plays a random hook from the birth
 * or death list.
 */
#include "ui/media/KRTParticleAudioBase.h"

#include "platform/render/ParticleSystem.h"

void KRTParticleAudioBase::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("targetParticleSystem", targetParticleSystem, Optional);
}

void KRTParticleAudioBase::OnStart() {
    if (!targetParticleSystem) {
        targetParticleSystem = GetComponent<ParticleSystem>();
    }
    AssignAudioHooks();
}

void KRTParticleAudioBase::OnFrame() {
    if (!targetParticleSystem) {
        return;
    }
    const int count = targetParticleSystem->particleCount();
    // Only the net change is seen: 3 births and 3 deaths in one frame are silent. An empty list
    // also keeps an override of `PlayBirthSound` from being called.
    if (!onBirthSoundsHooks.empty() && count > lastUpdateParticleCount) {
        PlayBirthSound();
    } else if (!onDeathSoundsHooks.empty() && count < lastUpdateParticleCount) {
        PlayDeathSound();
    }
    lastUpdateParticleCount = count;
}

void KRTParticleAudioBase::PlayBirthSound() {
    ArrayExtensions::GetRandomElement(onBirthSoundsHooks).Play();
}

void KRTParticleAudioBase::PlayDeathSound() {
    ArrayExtensions::GetRandomElement(onDeathSoundsHooks).Play();
}
