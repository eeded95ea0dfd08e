#pragma once

#include <vector>

#include "platform/base/Math.h"
#include "platform/text/Font.h"
#include "platform/text/RichText.h"

namespace platform {

/// A glyph, or an inline picture (which has no face), set at the sizes its text asks for.
struct ShapedGlyph {
    Typeface typeface;
    unsigned id = 0;
    /// Indices into the rich text's `characters` and `spans`.
    int character = 0;
    int span = 0;
    float size = 0;
    float advance = 0;
    Vector2 offset{0, 0};
    bool isSpace = false;
    bool endsLine = false;
    /// A line may wrap before it.
    bool beginsWord = false;
};

/// The space that a text is to fill. A side of 0 does not limit the text.
struct TextBox {
    Rect area;
    /// (0, 0) is bottom left and (1, 1) top right.
    Vector2 alignment{0.5f, 0.5f};
    bool wraps = true;
    /// How far the text may shrink to fit; 1 keeps its size.
    float smallestScale = 1;
    /// Below 1, it is set no larger than this even where it would fit, though never below `smallestScale`.
    float largestScale = 1;
};

/// Where each glyph of a text went.
struct TextPlacement {
    /// The factor by which the text shrank.
    float scale = 1;
    /// The factor by which it had to shrink to fit, whatever `largestScale` asked.
    float fittingScale = 1;
    /// For each glyph, the pen's position on the baseline.
    std::vector<Vector2> pens;
    Rect bounds;
    int lineCount = 0;
};

/// Shapes a text once, and then measures it or breaks it into lines for any box.
class TextLayout {
public:
    /// A line's reach above and below its baseline, in ems. All faces share them, so that mixing scripts does not
    /// move a line, and they put capitals and digits in the very middle.
    static constexpr float ASCENT = 0.965f;
    static constexpr float DESCENT = 0.235f;
    /// The side of an inline picture, in ems.
    static constexpr float SPRITE_SIZE = 1.15f;

    struct Spacing {
        /// Added after each letter, in ems.
        float letters = 0;
        /// A factor on the distance between lines.
        float lines = 1;
    };

    TextLayout() = default;
    TextLayout(RichText parsed, const Font& font, const Font& boldFont, Spacing spacings);

    const RichText& text() const { return richText; }
    const std::vector<ShapedGlyph>& glyphs() const { return shaped; }

    /// The size at full scale when wrapped at `width`; 0 does not wrap.
    Vector2 Measure(float width) const;
    TextPlacement Place(const TextBox& box) const;

private:
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0;
        /// The size of its largest glyph.
        float size = 0;
        /// From the top of the text down.
        float baseline = 0;
    };
    struct Lines {
        std::vector<Line> lines;
        Vector2 size{0, 0};
        bool splitsWord = false;
    };

    void ShapeRun(std::size_t begin, std::size_t end, const Typeface& typeface);
    void MarkWords();
    Lines Break(float width) const;
    Line TakeLine(std::size_t begin, float width, bool& splitsWord) const;
    Lines BreakEvenly(float width) const;
    bool Fits(const TextBox& box, float scale) const;
    float LargestScale(const TextBox& box) const;

    RichText richText;
    Spacing spacing;
    std::vector<ShapedGlyph> shaped;
};

}  // namespace platform
