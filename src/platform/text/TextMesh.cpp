/*
 * Turns placed glyphs into textured quads by painting the text in passes from back to front:
 * shadow, outline, letter faces with their underlines, then pictures. Build clears the old pieces
 * and a short-lived builder appends the new ones. Consecutive quads with the same texture share a
 * piece, so the order of the pieces is the order of painting. The letter passes read the same
 * distance field for a glyph and differ in edge, softness, offset and colour.
 */
#include "platform/text/TextMesh.h"

#include "platform/assets/Sprite.h"
#include "platform/text/FontFace.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextStyle.h"

namespace platform {
namespace {

// In ems.
constexpr float CAPITAL_HEIGHT = TextLayout::ASCENT - TextLayout::DESCENT;
constexpr float ITALIC_SLANT = 0.2f;
constexpr float UNDERLINE_BOTTOM = -0.17f;
constexpr float UNDERLINE_THICKNESS = 0.07f;
/// A field's value for each em of distance.
constexpr float FIELD_SLOPE = 0.5f / FontFace::FIELD_SPREAD;
/// Beyond this the sides of a glyph's quad would show.
constexpr float LOWEST_EDGE = 0.08f;

/// One pass over the letters. Lengths are in ems.
struct Coat {
    Color color;
    float thickening = 0;
    float softness = 0;
    Vector2 offset{0};
    // The face alone takes tag colours, the foot tint and underlines.
    bool isFace = false;
};

class MeshBuilder {
public:
    MeshBuilder(const TextLayout& layout, const TextPlacement& placement, const TextStyle& style,
                const InlineSpriteSet* sprites, std::vector<TextMesh::Piece>& pieces)
        : layout_(layout), placement_(placement), style_(style), sprites_(sprites), pieces_(pieces) {}

    void AddLetters(const Coat& coat) {
        for (size_t i = 0; i < layout_.glyphs().size() && coat.color.a > 0; ++i) {
            const ShapedGlyph& glyph = layout_.glyphs()[i];
            if (glyph.typeface.face) {
                AddLetter(glyph, placement_.pens[i], coat);
            }
            if (coat.isFace && IsUnderlined(i)) {
                AddUnderline(glyph, placement_.pens[i], coat);
            }
        }
    }

    void AddPictures(float alpha) {
        for (size_t i = 0; i < layout_.glyphs().size(); ++i) {
            const ShapedGlyph& glyph = layout_.glyphs()[i];
            const std::string& name = SpanOf(glyph).sprite;
            // A name found in neither set draws nothing, though the layout has already kept its
            // room.
            if (const auto sprite = name.empty() ? nullptr : PictureNamed(name)) {
                const Vector2 middle = Vector2(glyph.advance, CAPITAL_HEIGHT * glyph.size) * placement_.scale / 2.f;
                // The longer side becomes 1.15 em: at an em of 20, a picture of 64 by 32 is drawn
                // 23 by 11.5.
                const float scale = TextLayout::SPRITE_SIZE * EmOf(glyph) / std::max(sprite->size.x, sprite->size.y);
                GeometryFor(sprite->texture)
                    .AddRect(Rect::FromCenter(placement_.pens[i] + middle, sprite->size * scale), sprite->uv,
                             Color32::From(Color::WHITE.WithAlpha(alpha)));
            }
        }
    }

private:
    std::shared_ptr<Sprite> PictureNamed(const std::string& name) const {
        const auto own = sprites_ ? sprites_->Find(name) : nullptr;
        return own ? own : TextStyle::InlineSprite(name);
    }

    const TextSpan& SpanOf(const ShapedGlyph& glyph) const { return layout_.text().spans[glyph.span]; }
    float EmOf(const ShapedGlyph& glyph) const { return glyph.size * placement_.scale; }

    Color ColorOf(const ShapedGlyph& glyph, const Coat& coat) const {
        const std::optional<Color>& tagged = SpanOf(glyph).color;
        // A tag's alpha is multiplied by the text's, so tagged words fade with the rest: 0.5 in a
        // text at 0.5 gives 0.25.
        return coat.isFace && tagged ? tagged->WithAlpha(tagged->a * coat.color.a) : coat.color;
    }

    // Only the last piece is extended, since joining an earlier one would put the quad beneath
    // whatever lies between. Use the reference before the next call, which may grow the vector and
    // move the pieces.
    Geometry& GeometryFor(const std::shared_ptr<const Texture>& texture) {
        if (pieces_.empty() || pieces_.back().texture != texture) {
            pieces_.push_back({texture, {}});
        }
        return pieces_.back().geometry;
    }

    void AddLetter(const ShapedGlyph& glyph, Vector2 pen, const Coat& coat) {
        const GlyphAtlas::Glyph& field = GlyphAtlas::shared().Find(glyph.typeface, glyph.id);
        if (!field.page) {
            return;
        }
        const Color head = ColorOf(glyph, coat);
        const Color foot = coat.isFace ? head * style_.footTint : head;
        const float softness = std::min(coat.softness * FIELD_SLOPE, 0.5f - LOWEST_EDGE);
        // A lower edge makes a fatter letter. The floor keeps edge minus softness at 0.08 or more:
        // a thickening worth 0.45 would give 0.05 and is held at 0.08, or at 0.18 with a softness
        // of 0.1.
        const float edge =
            std::max(0.5f - (glyph.typeface.weight + coat.thickening) * FIELD_SLOPE, LOWEST_EDGE + softness);
        const float slant = SpanOf(glyph).isItalic ? ITALIC_SLANT : 0;
        const auto corner = [&](float x, float y) {
            Vector2 point = field.area.min() + field.area.size() * Vector2(x, y);
            // The height is still in ems from the baseline here, so the foot colour falls on the
            // baseline and the head colour at the top of the capitals. The slant also needs it so,
            // to leave the baseline in place.
            const Color shade = Lerp(foot, head, point.y / CAPITAL_HEIGHT);
            point.x += point.y * slant;
            // The glyph's offset already includes its size and needs only the scale, while the
            // corner and the coat's offset are in ems.
            point = pen + glyph.offset * placement_.scale + (point + coat.offset) * EmOf(glyph);
            return Vertex{
                {point, 0}, field.uv.min() + field.uv.size() * Vector2(x, y), Color32::From(shade), edge, softness};
        };
        GeometryFor(field.page).AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
    }

    /// A space carries the line only on to more of the underlined text on its own line, not out to a wrap.
    bool IsUnderlined(std::size_t index) const {
        const std::vector<ShapedGlyph>& glyphs = layout_.glyphs();
        if (!SpanOf(glyphs[index]).isUnderlined) {
            return false;
        }
        if (!glyphs[index].isSpace) {
            return true;
        }
        const std::size_t next = index + 1;
        // Glyphs of one line share the very same pen height, so an exact comparison finds the
        // wrap. The recursion passes over a run of spaces to the first glyph that is not one.
        return next < glyphs.size() && placement_.pens[next].y == placement_.pens[index].y && IsUnderlined(next);
    }

    void AddUnderline(const ShapedGlyph& glyph, Vector2 pen, const Coat& coat) {
        const GlyphAtlas::Glyph& ink = GlyphAtlas::shared().solid();
        // The bar is as wide as the advance, so that those of neighbouring letters meet.
        const Rect line{pen.x, pen.y + UNDERLINE_BOTTOM * EmOf(glyph), glyph.advance * placement_.scale,
                        UNDERLINE_THICKNESS * EmOf(glyph)};
        GeometryFor(ink.page).AddRect(line, ink.uv, Color32::From(ColorOf(glyph, coat)));
    }

    const TextLayout& layout_;
    const TextPlacement& placement_;
    const TextStyle& style_;
    const InlineSpriteSet* sprites_;
    std::vector<TextMesh::Piece>& pieces_;
};

}  // namespace

void TextMesh::Build(const TextLayout& layout, const TextPlacement& placement, const TextStyle& style,
                     const Color& color, const InlineSpriteSet* sprites) {
    pieces.clear();
    MeshBuilder builder(layout, placement, style, sprites, pieces);
    // What lies behind the letters fades sooner than they do, or it would show through and muddy them.
    const Color fade = Color::WHITE.WithAlpha(color.a * color.a);
    // The shadow is thickened by the outline, to match the outlined letter that casts it. At a
    // text alpha of 0.5 it keeps 0.25 of its own.
    builder.AddLetters({style.shadowColor * fade, style.outline, style.shadowSoftness, style.shadowOffset});
    if (style.outline > 0) {
        builder.AddLetters({style.outlineColor * fade, style.outline});
    }
    builder.AddLetters({.color = color, .isFace = true});
    builder.AddPictures(color.a);
}

}  // namespace platform
