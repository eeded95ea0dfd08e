/*
 * Gives a root particle system and its children the same fresh seed and then plays the root,
 * either on request or when the component is enabled.
 */
#include "board/components/LumParticleSystemSeedSynchronizer.h"

#include "platform/scene/FrameTime.h"

namespace Lumara {

REGISTER_COMPONENT(LumParticleSystemSeedSynchronizer);

void LumParticleSystemSeedSynchronizer::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("rootParticleSystem", rootParticleSystem, Optional);
    argField("childParticleSystems", childParticleSystems);
    argField("playOnAwake", playOnAwake);
}

void LumParticleSystemSeedSynchronizer::OnEnable() {
    if (playOnAwake && frameCountWhenLastDisabled != FrameTime::current().frameCount) {
        Play();
    }
}

void LumParticleSystemSeedSynchronizer::OnDisable() {
    frameCountWhenLastDisabled = FrameTime::current().frameCount;
}

void LumParticleSystemSeedSynchronizer::Play() {
    // Without a root the children keep their seeds too.
    if (!rootParticleSystem) {
        return;
    }
    // The root is stopped before the seeds change and played only after the last child has
    // received its seed.
    rootParticleSystem->Stop();
    rootParticleSystem->randomSeed = Seeds::Next();
    for (const Ref<ParticleSystem>& child : childParticleSystems) {
        child->randomSeed = rootParticleSystem->randomSeed;
    }
    rootParticleSystem->Play();
}

}  // namespace Lumara
