#pragma once

#include "core/Prelude.h"
#include "platform/render/SpriteRenderer.h"

namespace Lumara {

/// Shows a picture in one of the gems' colours, or plain.
class LumColorSwapSpriteRenderer : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    const Ref<SpriteRenderer>& spriteRenderer() const { return _spriteRenderer; }
    /// The plain one for a colour that it has no picture in.
    const std::shared_ptr<Sprite>& GetSpriteForColorIndex(int argColorIndex) const;
    void SetSpriteForColorIndex(int argColorIndex) { _spriteRenderer->sprite = GetSpriteForColorIndex(argColorIndex); }

private:
    Ref<SpriteRenderer> _spriteRenderer;
    std::shared_ptr<Sprite> untintedSprite;
    std::vector<std::shared_ptr<Sprite>> tintedSprites;
};

}  // namespace Lumara
