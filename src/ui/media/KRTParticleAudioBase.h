#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "ui/media/KRTAudioHook.h"

namespace platform {
class ParticleSystem;
}

/// Plays a sound, one a frame at most, when a particle system gains or loses particles.
class KRTParticleAudioBase : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnStart() override;
    void OnFrame() override;

protected:
    /// Fills the two lists of hooks.
    virtual void AssignAudioHooks() = 0;
    virtual void PlayBirthSound();
    virtual void PlayDeathSound();

    /// The one on this object unless authored.
    Ref<ParticleSystem> targetParticleSystem;
    std::vector<KRTAudioHook> onBirthSoundsHooks;
    std::vector<KRTAudioHook> onDeathSoundsHooks;

private:
    int lastUpdateParticleCount = 0;
};
