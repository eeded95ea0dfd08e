#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/text/Font.h"

namespace platform {

struct GreyImage;

/// The distance fields of the glyphs drawn so far, on shelves of shared pages. One field serves every size and style.
class GlyphAtlas {
public:
    struct Glyph {
        /// Null for a glyph without ink.
        std::shared_ptr<const Texture> page;
        Rect uv;
        /// From the pen, in ems.
        Rect area;
    };

    static GlyphAtlas& shared();

    const Glyph& Find(const Typeface& typeface, unsigned id);
    /// A patch that is all ink, for underlines.
    const Glyph& solid();

private:
    Glyph Store(const GreyImage& field);

    std::map<std::tuple<const FontFace*, unsigned, float>, Glyph> glyphs_;
    Glyph solid_;
    std::shared_ptr<Texture> page_;
    Vector2Int cursor_{0};
    int shelfHeight_ = 0;
};

}  // namespace platform
