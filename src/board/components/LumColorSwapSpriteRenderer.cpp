/*
 * Picks the sprite for a colour index and falls back to the plain one, so any int may be passed.
 */
#include "board/components/LumColorSwapSpriteRenderer.h"

namespace Lumara {

REGISTER_COMPONENT(LumColorSwapSpriteRenderer);

void LumColorSwapSpriteRenderer::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("spriteRenderer", _spriteRenderer);
    argField("untintedSprite", untintedSprite);
    argField("tintedSprites", tintedSprites);
}

// With three tinted sprites, 0 to 2 give a tinted one, while 3 and -1 give the plain one.
const std::shared_ptr<Sprite>& LumColorSwapSpriteRenderer::GetSpriteForColorIndex(int argColorIndex) const {
    return argColorIndex >= 0 && argColorIndex < std::ssize(tintedSprites) ? tintedSprites[argColorIndex]
                                                                           : untintedSprite;
}

}  // namespace Lumara
