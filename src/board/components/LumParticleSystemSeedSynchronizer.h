#pragma once

#include "core/Prelude.h"
#include "platform/render/ParticleSystem.h"

namespace Lumara {

/// Restarts particle systems with one new seed, so that layers of one effect move alike.
class LumParticleSystemSeedSynchronizer : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    /// Switching it off and on within one frame is no new start.
    void OnEnable() override;
    void OnDisable() override;

    void Play();

private:
    Ref<ParticleSystem> rootParticleSystem;
    std::vector<Ref<ParticleSystem>> childParticleSystems;
    bool playOnAwake = false;
    int frameCountWhenLastDisabled = -1;
};

}  // namespace Lumara
