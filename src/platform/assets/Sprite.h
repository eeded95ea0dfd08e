#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/base/Math.h"

namespace platform {

/// A part of a texture, with what is needed to place and stretch it. Lengths are in design pixels, which are canvas
/// units, however finely the picture was rendered. Copy one to make a variant.
struct Sprite {
    /// The sprite of the game's art with that name ("ui/button_green"), or null.
    static std::shared_ptr<Sprite> Find(const std::string& name);
    /// The whole of a texture, a design pixel to each of its pixels.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);

    Rect rect() const { return {0, 0, size.x, size.y}; }
    /// The area it covers in world units, with the pivot at the origin.
    Rect localRect() const;
    bool hasBorder() const { return border != Vector4(0); }

    std::string name;
    std::shared_ptr<Texture> texture;
    /// Where it lies in the texture, in texture coordinates.
    Rect uv{0, 0, 1, 1};
    Vector2 size{0};
    /// What does not stretch when it is sliced: left, bottom, right, top.
    Vector4 border{0};
    /// As fractions of the size, from the bottom left.
    Vector2 pivot{0.5f};
    /// Design pixels to a world unit.
    float pixelsPerUnit = 100;
};

/// While one lives, each page of the art that a template loaded on this thread names is handed to it, once, as it
/// is read: the pages that a screen being loaded will draw, to be decoded while the rest of it loads.
class SpritePageWatch {
public:
    explicit SpritePageWatch(std::function<void(const std::shared_ptr<Texture>&)> onPage);
    ~SpritePageWatch();
    SpritePageWatch(const SpritePageWatch&) = delete;
    SpritePageWatch& operator=(const SpritePageWatch&) = delete;

    /// Of the sprite just read.
    static void Note(const Sprite& sprite);

private:
    std::function<void(const std::shared_ptr<Texture>&)> onPage_;
    std::vector<const Texture*> seen_;
    SpritePageWatch* outer_;
};

/// Authored as its name.
template <>
struct FieldTraits<std::shared_ptr<Sprite>> {
    static constexpr bool REQUIRED = true;
    static void Load(const DataNode& node, std::shared_ptr<Sprite>& value, const LoadContext&);
};

}  // namespace platform
