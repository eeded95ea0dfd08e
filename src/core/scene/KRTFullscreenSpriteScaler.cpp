/*
 * Scales a sprite to span the main camera's view, and does nothing when the renderer has no
 * sprite.
 */
#include "core/scene/KRTFullscreenSpriteScaler.h"

#include "platform/render/Camera.h"

REGISTER_COMPONENT(KRTFullscreenSpriteScaler);

void KRTFullscreenSpriteScaler::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("spriteRenderer", spriteRenderer);
}

void KRTFullscreenSpriteScaler::SetSpriteFullscreen() {
    if (const auto& sprite = spriteRenderer->sprite) {
        const Vector2 corner = Camera::main()->ViewportToWorldPoint({1, 1, 0});
        // Doubling the top right corner gives the view's size: (8, 4.5) with a 2 by 1 sprite gives
        // scale (8, 9).
        spriteRenderer->transform().setLocalScale({corner * 2.f / sprite->localRect().size(), 1});
    }
}
