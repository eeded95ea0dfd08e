/*
 * Splits, trims, compares and converts text, and escapes it for URLs. Case mapping and the
 * conversions from UTF-8 go through ForEachCodePoint, and what is written as UTF-8 from code
 * points goes through AppendUtf8; both put U+FFFD in place of what is not valid instead of
 * failing. Splitting, trimming and URL escaping work on single bytes. Nothing here keeps state
 * between calls.
 */
#include "platform/base/Strings.h"

#include <fmt/format.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <charconv>

namespace platform::Strings {
namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
constexpr char32_t REPLACEMENT = 0xFFFD;

// The macro moves `i` on by at least one byte even over garbled input, so the loop ends: "a",
// 0xFF, "b" is visited as "a", U+FFFD, "b".
template <class Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t i = 0; i < text.size();) {
        UChar32 code = 0;
        U8_NEXT_OR_FFFD(bytes, i, text.size(), code);
        visit(code);
    }
}

void AppendUtf8(std::string& text, char32_t code) {
    char bytes[U8_MAX_LENGTH];
    size_t length = 0;
    // The unsafe macro checks nothing, so surrogates and codes past U+10FFFF are replaced before
    // it writes.
    U8_APPEND_UNSAFE(bytes, length, code > UCHAR_MAX_VALUE || U_IS_SURROGATE(code) ? REPLACEMENT : code);
    text.append(bytes, length);
}

/// One character for each character, so positions in the text keep their meaning.
std::string MapCase(std::string_view text, UChar32 (*map)(UChar32)) {
    std::string mapped;
    // These ICU maps give one code point for one, so "ß" stays "ß" in upper case, though the
    // length in bytes may change.
    ForEachCodePoint(text, [&](UChar32 code) { AppendUtf8(mapped, map(code)); });
    return mapped;
}

bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, Empties empties) {
    return Split(text, std::string_view(&separator, 1), empties);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, Empties empties) {
    std::vector<std::string> pieces;
    while (true) {
        // An empty separator would be found at 0 each time and never shorten the text, so it
        // counts as not found and the text stays whole.
        const size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
        if (const std::string_view piece = text.substr(0, end); !piece.empty() || empties == Empties::Keep) {
            pieces.emplace_back(piece);
        }
        if (end == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(end + separator.size());
    }
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // What `to` puts in is not searched again, so replacing "a" by "aa" ends.
    return Join(Split(text, from), to);
}

std::string Trim(std::string_view text) {
    // For text of white space alone the first search gives npos, which min turns into the whole
    // length; the second gives npos too, and adding 1 wraps it to 0.
    text.remove_prefix(std::min(text.find_first_not_of(WHITE_SPACE), text.size()));
    return std::string(text.substr(0, text.find_last_not_of(WHITE_SPACE) + 1));
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(WHITE_SPACE) == std::string_view::npos;
}

std::string ToUpper(std::string_view text) {
    return MapCase(text, u_toupper);
}

std::string ToLower(std::string_view text) {
    return MapCase(text, u_tolower);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a == b || ToUpper(a) == ToUpper(b);
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    ForEachCodePoint(text, [&](UChar32 code) {
        if (U_IS_BMP(code)) {
            units += char16_t(code);
        } else {
            // U+1F600 becomes the pair 0xD83D, 0xDE00.
            units += {U16_LEAD(code), U16_TRAIL(code)};
        }
    });
    return units;
}

std::string FromUtf16(std::u16string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size();) {
        UChar32 code = 0;
        // A lone surrogate comes out as it is, and AppendUtf8 turns it into U+FFFD.
        U16_NEXT(text, i, text.size(), code);
        AppendUtf8(bytes, code);
    }
    return bytes;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string codes;
    ForEachCodePoint(text, [&](UChar32 code) { codes += char32_t(code); });
    return codes;
}

std::string FromUtf32(std::u32string_view text) {
    std::string bytes;
    for (const char32_t code : text) {
        AppendUtf8(bytes, code);
    }
    return bytes;
}

size_t Utf16Length(std::string_view text) {
    size_t length = 0;
    ForEachCodePoint(text, [&](UChar32 code) { length += U16_LENGTH(code); });
    return length;
}

std::string ToUtf16Bytes(std::string_view text) {
    std::string bytes;
    for (const char16_t unit : ToUtf16(text)) {
        // The low byte goes first whatever the machine's own order: U+20AC gives 0xAC, 0x20.
        bytes += {char(unit & 0xFF), char(unit >> 8)};
    }
    return bytes;
}

std::string FromUtf16Bytes(std::string_view bytes) {
    std::u16string units;
    // An odd last byte has no partner and is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units += char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
    }
    return FromUtf16(units);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view MARK = "\xEF\xBB\xBF";
    return text.substr(text.starts_with(MARK) ? MARK.size() : 0);
}

bool IsUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t i = 0; i < text.size();) {
        UChar32 code = 0;
        // U8_NEXT reports garbled bytes as a negative code, which keeps them apart from a U+FFFD
        // that the text really holds.
        U8_NEXT(bytes, i, text.size(), code);
        if (code < 0) {
            return false;
        }
    }
    return true;
}

std::string Excerpt(std::string_view text, size_t longest) {
    if (text.size() <= longest) {
        return std::string(text);
    }
    // This is the first byte left out. With "aé" and `longest` 2 it is the second byte of "é", so
    // the cut moves back to 1 and gives "a... (3 bytes)".
    size_t end = longest;
    // Back to the start of the character that the cut would split; garbled bytes need not have one.
    for (int step = 0; step < 3 && U8_IS_TRAIL(uint8_t(text[end])); ++step) {
        --end;
    }
    // Still a trailing byte after three steps back means no character of UTF-8 fits here, so the
    // cut returns to `longest`.
    if (U8_IS_TRAIL(uint8_t(text[end]))) {
        end = longest;
    }
    return fmt::format("{}... ({} bytes)", text.substr(0, end), text.size());
}

std::string UrlEscape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // The cast keeps bytes above 0x7F from turning negative: "é" becomes "%C3%A9".
        escaped += IsUnreserved(c) ? std::string(1, c) : fmt::format("%{:02X}", uint8_t(c));
    }
    return escaped;
}

std::string UrlUnescape(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        uint8_t byte = 0;
        // from_chars stops at the first character that is no hex digit, so the end is reached only
        // when both are: "%41" gives "A", while "%4G" stays as written.
        const bool isEscape = text[0] == '%' && text.size() >= 3 &&
                              std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        plain += isEscape ? char(byte) : text[0];
        text.remove_prefix(isEscape ? 3 : 1);
    }
    return plain;
}

}  // namespace platform::Strings
