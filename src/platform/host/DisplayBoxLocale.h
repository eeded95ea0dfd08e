#pragma once

#include <string>

namespace platform {

/// A box of the display's own draws its words through the C library's locale, which it takes from the environment:
/// one that this machine lacks, or that does not encode them, cuts the words at the first character outside plain
/// ASCII. This makes the environment name a locale that encodes every language in UTF-8: the player's own where it
/// does, else `fallback`. False where neither is on this machine, when the box shows plain ASCII alone.
bool ChooseDisplayBoxLocale(const std::string& fallback = "C.UTF-8");

/// The box does not wrap its lines either, so a long one runs past the screen's edges: this gives each sentence a line
/// of its own, and keeps the blank lines between paragraphs.
std::string OneSentenceALine(const std::string& text);

}  // namespace platform
