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
    /// Starts making a glyph's field on a worker, for the Find that will want it. Fields still go on the pages in the
    /// order they are found, so the pages come out the same.
    void Prefetch(const Typeface& typeface, unsigned id);
    /// A patch that is all ink, for underlines.
    const Glyph& solid();

private:
    using Key = std::tuple<const FontFace*, unsigned, float>;
    class Making;

    Glyph Store(const GreyImage& field);

    std::map<Key, Glyph> glyphs_;
    std::map<Key, std::shared_ptr<Making>> making_;
    Glyph solid_;
    std::shared_ptr<Texture> page_;
    Vector2Int cursor_{0};
    int shelfHeight_ = 0;
};

}  // namespace platform
