/*
 * Draws sprites and sprite masks by filling the shared scratch geometry from `localRect`, then
 * submitting it with a matrix and the sprite's texture. Flips live in the matrix, not the
 * rectangle, so drawing and the visibility test agree on the mirrored placement. Without a sprite,
 * neither class submits anything.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"

namespace platform {

REGISTER_COMPONENT(SpriteRenderer);
REGISTER_COMPONENT(SpriteMask);

void SpriteRenderer::Fields(FieldVisitor& field) {
    Renderer::Fields(field);
    field("sprite", sprite, Optional);
    field("color", color);
    field("flipX", flipX);
    field("flipY", flipY);
    field("drawMode", drawMode);
    field("size", size);
}

bool SpriteRenderer::SetAnimatedProperty(std::string_view property, const Vector4& value) {
    if (property == "color") {
        color = Color(value);
    } else if (property == "alpha") {
        color.a = value.x;
    } else if (property == "spriteSize") {
        size = value;
    } else {
        return false;
    }
    return true;
}

Rect SpriteRenderer::localRect() const {
    if (!sprite) {
        return {};
    }
    // The pivot is a fraction of the size: size (4, 2) with pivot (0.5, 0) spans (-2, 0) to (2,
    // 2). Both components must be zero to fall back to the sprite's own rectangle.
    return size == Vector2(0) ? sprite->localRect()
                              : Rect::FromMinMax(-sprite->pivot * size, (1.f - sprite->pivot) * size);
}

void SpriteRenderer::Draw(DrawList& list, const Camera&) {
    if (!sprite) {
        return;
    }
    Geometry& geometry = Scratch();
    switch (drawMode) {
        case SpriteDrawMode::Simple:
            geometry.AddRect(localRect(), sprite->uv);
            break;
        case SpriteDrawMode::Sliced:
            // World units per pixel: 0.01 at 100 pixels per unit.
            geometry.AddSliced(*sprite, localRect(), 1 / sprite->pixelsPerUnit);
            break;
        case SpriteDrawMode::Tiled:
            // The tile keeps the sprite's own size, however large `size` makes the rectangle.
            geometry.AddTiled(*sprite, localRect(), sprite->localRect().size());
            break;
    }
    Submit(list, geometry, drawnToWorld(), sprite->texture.get(), color);
}

bool SpriteRenderer::IsSeenBy(const Camera& camera) const {
    return Renderer::IsSeenBy(camera) && sprite && camera.Reaches(localRect(), drawnToWorld());
}

Matrix4 SpriteRenderer::drawnToWorld() const {
    Matrix4 toWorld = transform().localToWorld();
    // Negating a column mirrors about the object's origin, where the pivot lies: a rectangle from
    // x 0 to 3 then covers -3 to 0.
    toWorld[0] *= flipX ? -1.f : 1.f;
    toWorld[1] *= flipY ? -1.f : 1.f;
    return toWorld;
}

void SpriteMask::Fields(FieldVisitor& field) {
    Renderer::Fields(field);
    field("sprite", sprite, Optional);
}

void SpriteMask::Draw(DrawList& list, const Camera&) {
    if (sprite) {
        Geometry& geometry = Scratch();
        geometry.AddRect(localRect(), sprite->uv);
        // The tint is left at its default, as `Submit` does not use it for masks.
        Submit(list, geometry, transform().localToWorld(), sprite->texture.get());
    }
}

void DecodeSpritesAhead(const SceneObject& root) {
    for (const Ref<SpriteRenderer>& renderer : root.GetComponentsInChildren<SpriteRenderer>(true)) {
        if (renderer->sprite) {
            GraphicsDevice::DecodeAhead(renderer->sprite->texture);
        }
    }
}

}  // namespace platform
