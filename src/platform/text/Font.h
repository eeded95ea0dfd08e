#pragma once

#include <string>
#include <vector>

namespace platform {

class FontFace;

/// A face as a font uses it. Lengths are in ems.
struct Typeface {
    const FontFace* face = nullptr;
    /// Thickens every stroke by this much on each side, to match the weight of the font's other faces.
    float weight = 0;
    /// The radius that corners are rounded to.
    float rounding = 0;

    bool operator==(const Typeface&) const = default;
};

/// The faces that one kind of text is set in, in order of preference.
class Font {
public:
    /// Names the families preferred for Chinese, Japanese and Korean characters, whose shapes differ by language.
    /// Each is a fontconfig pattern; texts on screen follow at once.
    static void SetLanguageFallbacks(std::vector<std::string> patterns);
    static const std::vector<std::string>& languageFallbacks();
    /// The language that texts are in, as a BCP 47 tag ("ja", "zh-Hant"). It decides where their lines may wrap;
    /// texts on screen follow at once.
    static void SetLocale(std::string tag);
    static const std::string& locale();
    /// Changes whenever text that was already laid out may need other faces.
    static unsigned revision();

    void Add(const std::string& pattern, float weight = 0, float rounding = 0);

    /// The first face with the character, else any installed face that has it, else the font's first.
    Typeface FaceFor(char32_t character) const;
    /// Whether the font's own faces, or for East Asian characters a language's preferred family, have the character,
    /// so that it needs no face from outside the font.
    bool Has(char32_t character) const;

private:
    Typeface AsUsedHere(const FontFace* face) const;

    std::vector<Typeface> typefaces;
};

}  // namespace platform
