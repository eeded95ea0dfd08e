#include "platform/text/TextLayout.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/base/Statics.h"

#include "platform/text/FontFace.h"
#include "platform/text/GlyphAtlas.h"

namespace platform {
namespace {

constexpr int SEARCH_STEPS = 8;
/// Keeps a text from wrapping in a box that was sized from its own measure.
constexpr float TOLERANCE = 1.0005f;
/// The blank share of an em above and below a line, which may stick out of the box.
constexpr float BLANK_HEIGHT = 0.2f;
constexpr float SPRITE_GAP = 0.02f;

bool IsHangul(char32_t character) {
    return character >= 0xAC00 && character <= 0xD7A3;
}

/// Whether it is kana or a Han character, which are written without spaces between words.
bool IsWrittenUnspaced(char32_t character) {
    return (character >= 0x2E80 && character < 0xA000) || (character >= 0xF900 && character < 0xFB00) ||
           (character >= 0x20000 && character < 0x30000);
}

/// The break iterators of one language. Creating one costs far more than a layout, so each language keeps its own.
struct Breaks {
    std::unique_ptr<icu::BreakIterator> lines;
    /// Where words are not set apart by spaces, the dictionary words, which a line keeps whole.
    std::unique_ptr<icu::BreakIterator> words;
};

Breaks& BreaksFor(const std::string& tag) {
    static Static<std::unordered_map<std::string, Breaks>> cache;
    const auto [found, isNew] = cache->try_emplace(tag);
    if (isNew) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
        if (U_FAILURE(status) || locale.isBogus()) {
            status = U_ZERO_ERROR;
            locale = icu::Locale::getEnglish();
        }
        locale.setKeywordValue("lb", "strict", status);
        const std::string_view language = locale.getLanguage();
        // Japanese wraps between phrases, which keep a word and its endings together: the dictionary's words alone
        // would part "ありません" after "ありま".
        if (language == "ja") {
            locale.setKeywordValue("lw", "phrase", status);
        }
        found->second.lines.reset(icu::BreakIterator::createLineInstance(locale, status));
        if (language == "zh") {
            found->second.words.reset(icu::BreakIterator::createWordInstance(locale, status));
        }
    }
    return found->second;
}

/// For each UTF-16 unit of the iterator's text, whether it has a boundary before it.
void MarkBoundaries(icu::BreakIterator& breaks, std::vector<bool>& marks) {
    for (int32_t at = breaks.first(); at != icu::BreakIterator::DONE; at = breaks.next()) {
        marks[static_cast<std::size_t>(at)] = true;
    }
}

/// For each character, whether the rules of the text's language let a line wrap before it.
std::vector<bool> FindWrapPoints(const std::u32string& characters) {
    Breaks& breaks = BreaksFor(Font::locale());
    icu::UnicodeString text;
    for (const char32_t character : characters) {
        text.append(static_cast<UChar32>(character));
    }
    std::vector<bool> lineBreaks(static_cast<std::size_t>(text.length()) + 1);
    breaks.lines->setText(text);
    MarkBoundaries(*breaks.lines, lineBreaks);
    // Numbers and Latin text, the most of what changes from frame to frame, need no dictionary.
    std::vector<bool> wordBreaks;
    if (breaks.words && std::ranges::any_of(characters, IsWrittenUnspaced)) {
        wordBreaks.resize(lineBreaks.size());
        breaks.words->setText(text);
        MarkBoundaries(*breaks.words, wordBreaks);
    }
    std::vector<bool> wrapPoints(characters.size());
    for (std::size_t i = 1, unit = 0; i < characters.size(); ++i) {
        unit += U16_LENGTH(characters[i - 1]);
        // Korean has spaces, and reads better wrapped at them. A picture stays with the number it follows, and a
        // path or an "and/or" stays whole at its slashes.
        const bool isJoined = IsHangul(characters[i]) || characters[i] == RichText::SPRITE_CHARACTER ||
                              characters[i - 1] == RichText::SPRITE_CHARACTER || characters[i - 1] == '/';
        wrapPoints[i] =
            (!isJoined || characters[i - 1] == ' ') && lineBreaks[unit] && (wordBreaks.empty() || wordBreaks[unit]);
    }
    return wrapPoints;
}

/// The value nearest to `failing` for which `holds` is true, given that it is for `passing`.
template <class Test>
float Bisect(float passing, float failing, Test holds) {
    for (int step = 0; step < SEARCH_STEPS; ++step) {
        const float middle = (passing + failing) / 2;
        (holds(middle) ? passing : failing) = middle;
    }
    return passing;
}

}  // namespace

TextLayout::TextLayout(RichText parsed, const Font& font, const Font& boldFont, Spacing spacings)
    : richText(std::move(parsed)), spacing(spacings) {
    const std::size_t count = richText.characters.size();
    const auto typefaceAt = [&](std::size_t index) {
        const TextSpan& span = richText.spans[richText.spanOf[index]];
        const char32_t character = richText.characters[index];
        return character == '\n' || !span.sprite.empty() ? Typeface{}
                                                         : (span.isBold ? boldFont : font).FaceFor(character);
    };
    for (std::size_t begin = 0, end = 1; begin < count; begin = end++) {
        const Typeface typeface = typefaceAt(begin);
        while (typeface.face != nullptr && end < count && richText.spanOf[end] == richText.spanOf[begin] &&
               typefaceAt(end) == typeface) {
            ++end;
        }
        ShapeRun(begin, end, typeface);
    }
    MarkWords();
}

void TextLayout::ShapeRun(std::size_t begin, std::size_t end, const Typeface& typeface) {
    const int spanIndex = richText.spanOf[begin];
    const TextSpan& span = richText.spans[spanIndex];
    ShapedGlyph glyph{.typeface = typeface, .character = static_cast<int>(begin), .span = spanIndex, .size = span.size};
    if (typeface.face == nullptr) {
        glyph.advance = span.sprite.empty() ? 0 : (SPRITE_SIZE + 2 * SPRITE_GAP) * span.size;
        shaped.push_back(glyph);
        return;
    }
    for (const FaceGlyph& faceGlyph : typeface.face->Shape({&richText.characters[begin], end - begin})) {
        const float gap = faceGlyph.advance > 0 ? typeface.weight + spacing.letters : 0;
        glyph.id = faceGlyph.id;
        glyph.character = static_cast<int>(begin) + faceGlyph.character;
        glyph.advance = (faceGlyph.advance + gap) * span.size;
        glyph.offset = Vector2(faceGlyph.offsetX + gap / 2, faceGlyph.offsetY) * span.size;
        shaped.push_back(glyph);
        // Its field is made meanwhile, until the text is drawn.
        GlyphAtlas::shared().Prefetch(typeface, glyph.id);
    }
}

void TextLayout::MarkWords() {
    const std::vector<bool> wrapPoints = FindWrapPoints(richText.characters);
    int previous = -1;
    for (ShapedGlyph& glyph : shaped) {
        const char32_t character = richText.characters[glyph.character];
        glyph.isSpace = u_isWhitespace(static_cast<UChar32>(character)) != 0;
        glyph.endsLine = character == '\n';
        glyph.beginsWord = glyph.character != previous && wrapPoints[glyph.character];
        previous = glyph.character;
    }
}

TextLayout::Line TextLayout::TakeLine(std::size_t begin, float width, bool& splitsWord) const {
    Line line{begin, begin};
    Line wholeWords = line;
    float pen = 0;
    while (line.end < shaped.size()) {
        const ShapedGlyph& glyph = shaped[line.end];
        if (glyph.beginsWord) {
            wholeWords = line;
        }
        pen += glyph.advance;
        if (!glyph.isSpace) {
            if (width > 0 && pen > width * TOLERANCE && line.end > begin) {
                splitsWord |= wholeWords.end == begin;
                return wholeWords.end == begin ? line : wholeWords;
            }
            line.width = pen;
        }
        line.size = std::max(line.size, glyph.size);
        ++line.end;
        if (glyph.endsLine) {
            break;
        }
    }
    return line;
}

TextLayout::Lines TextLayout::Break(float width) const {
    Lines result;
    for (std::size_t next = 0; next < shaped.size();) {
        Line line = TakeLine(next, width, result.splitsWord);
        const float leading = next == 0 ? 0 : (spacing.lines - 1) * (ASCENT + DESCENT) * line.size;
        line.baseline = result.size.y + leading + ASCENT * line.size;
        result.size = {std::max(result.size.x, line.width), line.baseline + DESCENT * line.size};
        result.lines.push_back(line);
        next = line.end;
    }
    return result;
}

/// Wraps as narrowly as gives no extra line, so that no word is left alone under a long one.
TextLayout::Lines TextLayout::BreakEvenly(float width) const {
    Lines greedy = Break(width);
    if (width <= 0 || greedy.lines.size() < 2 || greedy.splitsWord) {
        return greedy;
    }
    return Break(Bisect(width, width / 2, [&](float narrower) {
        const Lines tried = Break(narrower);
        return !tried.splitsWord && tried.size.y <= greedy.size.y;
    }));
}

Vector2 TextLayout::Measure(float width) const {
    return Break(width).size;
}

bool TextLayout::Fits(const TextBox& box, float scale) const {
    const Vector2 room = box.area.size() / scale;
    const Lines broken = Break(box.wraps ? room.x : 0);
    const float inkHeight = broken.size.y - BLANK_HEIGHT * broken.lines.front().size;
    return !broken.splitsWord && (room.x <= 0 || broken.size.x <= room.x * TOLERANCE) &&
           (room.y <= 0 || inkHeight <= room.y * TOLERANCE);
}

float TextLayout::LargestScale(const TextBox& box) const {
    if (box.smallestScale >= 1 || shaped.empty() || Fits(box, 1)) {
        return 1;
    }
    return Bisect(box.smallestScale, 1, [&](float scale) { return Fits(box, scale); });
}

TextPlacement TextLayout::Place(const TextBox& box) const {
    TextPlacement placement;
    placement.fittingScale = LargestScale(box);
    const float scale = placement.scale =
        std::min(placement.fittingScale, std::max(box.largestScale, box.smallestScale));
    const float wrapWidth = box.wraps ? box.area.width / scale : 0;
    const Lines broken = box.alignment.x == 0.5f ? BreakEvenly(wrapWidth) : Break(wrapWidth);
    const Vector2 size = broken.size * scale;
    const Vector2 corner = Vector2(box.area.x, box.area.y) + (box.area.size() - size) * box.alignment;
    placement.bounds = {corner.x, corner.y, size.x, size.y};
    placement.lineCount = static_cast<int>(broken.lines.size());
    placement.pens.reserve(shaped.size());
    for (const Line& line : broken.lines) {
        Vector2 pen = corner + Vector2((size.x - line.width * scale) * box.alignment.x, size.y - line.baseline * scale);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            placement.pens.push_back(pen);
            pen.x += shaped[i].advance * scale;
        }
    }
    return placement;
}

}  // namespace platform
