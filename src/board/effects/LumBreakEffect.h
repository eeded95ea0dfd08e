#pragma once

#include "core/Prelude.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Animation.h"

namespace Lumara {

/// The burst of a gem into shards of its colour. The board view keeps a pool of them.
class LumBreakEffect : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    /// A colour that it has no material for leaves it as it was.
    void PlayEffectForColorIndex(int argColorIndex, Action argOnComplete);

private:
    Ref<Animation> animationController;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<ParticleSystem> breakParticleSystem;
    std::vector<std::shared_ptr<Material>> gemColorParticleMaterials;
};

}  // namespace Lumara
