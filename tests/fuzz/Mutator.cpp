/*
 * Makes damaged variants of good inputs through random edits of bytes, slices and structure.
 * Mutate copies one input and passes it through Damage one to four times, each pass working on the
 * result of the last and being cut back to MAX_SIZE. Damage draws a position, then one of ten
 * edits. Every choice is a draw from Below, so adding, removing or reordering draws changes the
 * inputs that a given seed leads to.
 */
#include "fuzz/Mutator.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 16> ODD_TEXTS = {
    "\xEF\xBB\xBF",
    "\xC0\x80",
    "\xED\xA0\x80",
    "\xF4\x90\x80\x80",
    "\xFF\xFE",
    "\xE2\x80\xAE",
    "\x00",
    "\xCC\x81\xCC\x81",
    "\\u0000",
    "\\ud800",
    "%00",
    "%ZZ",
    "%",
    "\r\n",
    "\xF0\x9F\x92\x8E",
    "\xE2\x80\x8B",
};
// Mostly values just past a type's range: 2147483648 is one more than an int32_t holds, 1e309
// overflows a double and 1e-400 underflows it.
constexpr std::array<std::string_view, 12> HUGE_NUMBERS = {
    "9223372036854775808",
    "-9223372036854775809",
    "18446744073709551616",
    "1e309",
    "-1e309",
    "NaN",
    "-0",
    "2147483648",
    "-2147483649",
    "4294967296",
    "1e-400",
    "99999999999999999999999999999999999999",
};

}  // namespace

// There must be at least one input, as an index is drawn below their number.
std::string Mutator::Mutate(std::span<const std::string> inputs) {
    std::string text = inputs[Below(inputs.size())];
    const size_t damages = 1 + Below(4);
    for (size_t i = 0; i < damages; ++i) {
        Damage(text, inputs);
        // Repeated slices grow geometrically; outside data is far smaller.
        text.resize(std::min(text.size(), MAX_SIZE));
    }
    return text;
}

void Mutator::Damage(std::string& text, std::span<const std::string> inputs) {
    const size_t at = Below(text.size() + 1);
    switch (Below(10)) {
        case 0:
            if (!text.empty()) {
                text[Below(text.size())] ^= char(1 << Below(8));
            }
            break;
        case 1:
            text.resize(at);
            break;
        case 2: {
            const size_t length = Below(text.size() - at + 1);
            const std::string slice = text.substr(at, length);
            // Half the time 1 to 3 copies, otherwise up to 200, each put at a new place, even
            // inside an earlier copy.
            const size_t copies = 1 + Below(Below(2) ? 3 : 200);
            for (size_t i = 0; i < copies; ++i) {
                text.insert(Below(text.size() + 1), slice);
            }
            break;
        }
        case 3: {
            const std::string& other = inputs[Below(inputs.size())];
            const size_t from = Below(other.size() + 1);
            text = text.substr(0, at) + other.substr(from);
            break;
        }
        case 4:
            text.erase(at, Below(text.size() - at + 1));
            break;
        case 5: {
            // A number where a number was, or anywhere.
            size_t start = at;
            while (start < text.size() && !(text[start] >= '0' && text[start] <= '9')) {
                ++start;
            }
            size_t end = start;
            while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) {
                ++end;
            }
            // In "lv=12.5;" from position 0, start is 3 and end is 7, so "12.5" is replaced.
            // Without a digit after the position, the number is appended.
            text.replace(std::min(start, text.size()), end - std::min(start, text.size()),
                         HUGE_NUMBERS[Below(HUGE_NUMBERS.size())]);
            break;
        }
        case 6: {
            const std::string_view opener = std::array<std::string_view, 4>{"[", "{\"a\":", "<g>", "("}[Below(4)];
            std::string nest;
            // Up to 20 or up to 5000 levels, never closed, to try a parser's recursion.
            const size_t depth = 1 + Below(Below(2) ? 20 : 5000);
            for (size_t i = 0; i < depth; ++i) {
                nest += opener;
            }
            text.insert(at, nest);
            break;
        }
        case 7:
            text.insert(at, ODD_TEXTS[Below(ODD_TEXTS.size())]);
            break;
        case 8:
            if (!text.empty()) {
                text[Below(text.size())] = char(Below(256));
            }
            break;
        default: {
            // Swaps two slices, which keeps the characters but breaks the structure.
            const size_t other = Below(text.size() + 1);
            const size_t first = std::min(at, other);
            const size_t second = std::max(at, other);
            const size_t length = std::min(Below(64), text.size() - second);
            std::string a = text.substr(first, length);
            std::string b = text.substr(second, length);
            // Slices that overlap are left alone: positions 2 and 5 with length 4 change nothing.
            // Both have the same length, so neither replacement moves the other.
            if (first + length <= second) {
                text.replace(second, length, a);
                text.replace(first, length, b);
            }
            break;
        }
    }
}
