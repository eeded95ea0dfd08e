#pragma once

#include "core/Prelude.h"
#include "platform/render/SpriteRenderer.h"

namespace Lumara {

/// The swing of the hammer booster. It deals no damage itself, but says when it strikes.
class LumHammerBoosterTriggerEffect : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void PlayEffect(Action argOnHammerHit, Action argOnComplete);

private:
    void Pose(float argFactor);

    Ref<Transform> hammer;
    Ref<SpriteRenderer> hammerImg;
    Ref<Transform> particleEffect;
};

}  // namespace Lumara
