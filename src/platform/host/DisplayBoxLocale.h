#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A box of the display's own draws its words through the C library's locale, which it takes from the environment:
/// one that this machine lacks, or that does not encode them, cuts the words at the first character outside plain
/// ASCII. This makes the environment name a locale that encodes every language in UTF-8: the player's own where it
/// does, else `fallback`. False where neither is on this machine, when the box shows plain ASCII alone.
bool ChooseDisplayBoxLocale(const std::string& fallback = "C.UTF-8");

/// The box does not wrap its lines either, so a long one runs past the screen's edges: this gives each sentence a line
/// of its own, and keeps the blank lines between paragraphs.
std::string OneSentenceALine(const std::string& text);

/// The X display's own box draws with the display's bitmap fonts, in the environment's locale, and draws an empty
/// square for a character that they lack. These are those fonts, read once from the display, to tell which texts the
/// box can draw whole. Each character goes to the first font of the box's set whose character set encodes it, as the
/// display's library sends it. Empty, and drawing nothing, where the display cannot be opened or has no such fonts;
/// `display` empty is the one that the environment names.
class DisplayBoxFonts {
public:
    explicit DisplayBoxFonts(const std::string& display = "");
    DisplayBoxFonts(const DisplayBoxFonts&) = delete;
    DisplayBoxFonts& operator=(const DisplayBoxFonts&) = delete;
    ~DisplayBoxFonts();

    /// Whether every character of the UTF-8 text has a glyph in the font that the box gives it.
    bool DrawsAll(std::string_view utf8) const;

private:
    class Font;
    std::vector<std::unique_ptr<Font>> fonts_;
};

}  // namespace platform
