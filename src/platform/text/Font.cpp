/*
 * Chooses the typeface that draws each character. FaceFor tries the language's fallbacks for East
 * Asian characters, then the font's own list in order of adding, then any face that covers the
 * character. The fallbacks and the locale are shared by all fonts, and a change to either raises a
 * revision number that shows earlier choices may be out of date.
 */
#include "platform/text/Font.h"

#include <algorithm>

#include "platform/base/Statics.h"
#include "platform/text/FontFace.h"

namespace platform {
namespace {

/// From here on Unicode holds the East Asian scripts, whose strokes are too fine to round.
constexpr char32_t FIRST_EAST_ASIAN = 0x2E80;

struct LanguageFonts {
    std::vector<std::string> patterns;
    std::string locale = "en";
    unsigned revision = 0;
};

Static<LanguageFonts> language;

}  // namespace

void Font::SetLanguageFallbacks(std::vector<std::string> patterns) {
    // Setting an equal list leaves the revision alone, so nobody who compares revisions redoes
    // work for nothing.
    if (patterns != language->patterns) {
        language->patterns = std::move(patterns);
        ++language->revision;
    }
}

const std::vector<std::string>& Font::languageFallbacks() {
    return language->patterns;
}

void Font::SetLocale(std::string tag) {
    if (tag != language->locale) {
        language->locale = std::move(tag);
        ++language->revision;
    }
}

const std::string& Font::locale() {
    return language->locale;
}

unsigned Font::revision() {
    return language->revision;
}

void Font::Add(const std::string& pattern, float weight, float rounding) {
    // A pattern without a match is dropped, so no null face enters the list, whose faces FaceFor
    // uses unchecked.
    if (const FontFace* face = FontFace::Match(pattern)) {
        typefaces.push_back({face, weight, rounding});
    }
}

Typeface Font::FaceFor(char32_t character) const {
    const bool isEastAsian = character >= FIRST_EAST_ASIAN;
    if (isEastAsian) {
        // These come before the font's own list because languages share Han characters, such as
        // U+4E00 onwards, but may draw them differently.
        for (const std::string& pattern : language->patterns) {
            if (const FontFace* face = FontFace::Match(pattern); face != nullptr && face->Has(character)) {
                return AsUsedHere(face);
            }
        }
    }
    for (const Typeface& typeface : typefaces) {
        if (typeface.face->Has(character)) {
            return isEastAsian ? AsUsedHere(typeface.face) : typeface;
        }
    }
    if (const FontFace* face = FontFace::Covering(character)) {
        return {face};
    }
    // No face has the character here, so the result may not cover it; Has therefore checks the
    // face again.
    return typefaces.empty() ? Typeface{} : typefaces.front();
}

bool Font::Has(char32_t character) const {
    const FontFace* face = FaceFor(character).face;
    if (face == nullptr || !face->Has(character)) {
        return false;
    }
    const auto isLanguageFace = [&](const std::string& pattern) { return FontFace::Match(pattern) == face; };
    // A face found only by the last resort, FontFace::Covering, does not count as the font's
    // having the character.
    return std::ranges::find(typefaces, face, &Typeface::face) != typefaces.end() ||
           (character >= FIRST_EAST_ASIAN && std::ranges::any_of(language->patterns, isLanguageFace));
}

Typeface Font::AsUsedHere(const FontFace* face) const {
    const auto listed = std::ranges::find(typefaces, face, &Typeface::face);
    // Keeps the weight listed for the face, or 0 if it is not listed, and leaves out the rounding.
    return {face, listed == typefaces.end() ? 0 : listed->weight};
}

}  // namespace platform
