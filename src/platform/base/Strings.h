#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Helpers for UTF-8 text. Bytes that are not UTF-8, and unpaired surrogates, convert to U+FFFD.
namespace platform::Strings {

enum class Empties { Keep, Drop };

std::vector<std::string> Split(std::string_view text, char separator, Empties empties = Empties::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator, Empties empties = Empties::Keep);

template <class Texts>
std::string Join(const Texts& texts, std::string_view separator) {
    std::string joined;
    std::string_view before;
    for (const auto& text : texts) {
        joined.append(before).append(text);
        before = separator;
    }
    return joined;
}

/// Replaces every occurrence, left to right and without overlap.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
/// Without the ASCII white space at either end.
std::string Trim(std::string_view text);
bool IsBlank(std::string_view text);
inline bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

/// Casing in the invariant culture; see Culture for a language's own rules.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text);
std::u32string ToUtf32(std::string_view text);
std::string FromUtf32(std::u32string_view text);
size_t Utf16Length(std::string_view text);
/// Text as the bytes of UTF-16LE, and back.
std::string ToUtf16Bytes(std::string_view text);
std::string FromUtf16Bytes(std::string_view bytes);
std::string_view WithoutByteOrderMark(std::string_view text);
/// Whether the bytes are well-formed UTF-8: each character in its shortest form, no surrogate halves, none past
/// U+10FFFF.
bool IsUtf8(std::string_view text);
/// A long text's start for a log: its first 80 bytes (or `longest`), cut between characters, and how long it was.
std::string Excerpt(std::string_view text, size_t longest = 80);

/// Percent-encodes all but the unreserved characters of RFC 3986.
std::string UrlEscape(std::string_view text);
/// Decodes %XX; a malformed escape and "+" stay as they are.
std::string UrlUnescape(std::string_view text);

}  // namespace platform::Strings
