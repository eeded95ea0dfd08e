#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/text/DistanceField.h"

namespace platform {

/// One glyph of a shaped run. Lengths are in ems.
struct FaceGlyph {
    unsigned id = 0;
    /// The index, in the shaped text, of the first character it stands for.
    int character = 0;
    float advance = 0;
    float offsetX = 0;
    float offsetY = 0;
};

/// A glyph's distance field, and where its top left corner lies from the pen, in ems.
struct GlyphField {
    GreyImage image;
    float left = 0;
    float top = 0;
};

/// A glyph's coverage, finer than its field and with room around it for the field to fade out, and how its field is
/// made from it. Where its top left corner lies from the pen is in ems.
struct GlyphRaster {
    GreyImage coverage;
    DistanceFieldOptions field;
    float left = 0;
    float top = 0;
};

/// One installed typeface. Faces are opened once and live as long as the process.
class FontFace {
public:
    static constexpr int FIELD_PIXELS_PER_EM = 64;
    /// How far a field reaches beyond a glyph's edge, in ems: the limit of weight, outline and softness together.
    static constexpr float FIELD_SPREAD = 0.25f;

    /// The installed face closest to a fontconfig pattern such as "M PLUS 2:black"; null without any fonts.
    static const FontFace* Match(const std::string& pattern);
    /// Any installed face that has the character; null when none has.
    static const FontFace* Covering(char32_t character);

    ~FontFace();

    bool Has(char32_t character) const;
    std::vector<FaceGlyph> Shape(std::span<const char32_t> text) const;
    /// The image is empty for a glyph without ink. `rounding` is the radius of its corners, in ems.
    GlyphField RenderField(unsigned glyph, float rounding) const;
    /// What RenderField makes the field from.
    GlyphRaster Rasterize(unsigned glyph, float rounding) const;

private:
    struct Handles;
    class Library;

    explicit FontFace(std::unique_ptr<Handles> opened);

    std::unique_ptr<Handles> handles;
};

}  // namespace platform
