#pragma once

#include <memory>

#include "platform/assets/Sprite.h"
#include "platform/render/Renderer.h"

namespace platform {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

/// Shows a sprite in the world, with its pivot on the object. Clips can drive "color", "alpha" and "spriteSize".
class SpriteRenderer : public Renderer {
public:
    void Fields(FieldVisitor& field) override;
    bool SetAnimatedProperty(std::string_view property, const Vector4& value) override;
    void Draw(DrawList& list, const Camera& camera) override;
    /// Also whether the sprite reaches into the camera's view, so that those beside it cost no triangles.
    bool IsSeenBy(const Camera& camera) const override;
    Rect localRect() const override;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::WHITE;
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// In world units. Zero is the sprite's own size.
    Vector2 size{0};

private:
    /// Places `localRect`, mirrored as asked.
    Matrix4 drawnToWorld() const;
};

/// Decodes ahead the pages of the sprites shown below that object, active or not, as `GraphicsDevice::DecodeAhead`
/// does. It may be a template's prototype, for what an instance of it will show.
void DecodeSpritesAhead(const SceneObject& root);

/// The opaque half of its sprite joins the mask of every camera that sees it. See `Renderer::maskInteraction`.
class SpriteMask : public Renderer {
public:
    void Fields(FieldVisitor& field) override;
    void Draw(DrawList& list, const Camera& camera) override;
    Rect localRect() const override { return sprite ? sprite->localRect() : Rect(); }
    bool isMask() const override { return true; }

    std::shared_ptr<Sprite> sprite;
};

}  // namespace platform
