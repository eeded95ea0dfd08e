#pragma once

#include <memory>
#include <vector>

#include "platform/render/Geometry.h"

namespace platform {

class TextLayout;
class Texture;
struct InlineSpriteSet;
struct TextPlacement;
struct TextStyle;

/// The triangles of a placed text, back to front: shadows, outlines, letters and pictures.
struct TextMesh {
    struct Piece {
        std::shared_ptr<const Texture> texture;
        Geometry geometry;
    };

    /// A picture's name is looked up in `sprites` first, when there are some.
    void Build(const TextLayout& layout, const TextPlacement& placement, const TextStyle& style, const Color& color,
               const InlineSpriteSet* sprites = nullptr);

    std::vector<Piece> pieces;
};

}  // namespace platform
