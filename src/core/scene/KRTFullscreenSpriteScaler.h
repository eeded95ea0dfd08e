#pragma once

#include "core/Prelude.h"
#include "platform/render/SpriteRenderer.h"

/// Stretches a sprite over the view of a main camera that is centred on the origin.
class KRTFullscreenSpriteScaler : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    void SetSpriteFullscreen();

private:
    Ref<SpriteRenderer> spriteRenderer;
};
