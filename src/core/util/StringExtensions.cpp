/*
 * Converts, searches and cuts texts that are held as UTF-8 but measured in UTF-16 units. Functions
 * that count or cut first convert to UTF-16, work there, and convert back if they return text, so
 * the positions they give are not byte offsets into the argument. The number conversions hand over
 * to the shared parsers and only add the default for a text that does not parse.
 */
#include "core/util/StringExtensions.h"

#include "core/Prelude.h"
#include "platform/base/Parse.h"
#include "platform/base/Regex.h"
#include "platform/base/Strings.h"

namespace StringExtensions {
namespace {

// The pieces join into a single character class, opened in the first and closed in the last, so a
// new range belongs between those brackets. It matches one code point at a time; those beyond four
// hex digits need the braced form.
constexpr std::string_view EMOJI_REGEX_PATTERN =
    R"([\u00A9\u00AE\u203C\u2049\u2122\u2139\u2194-\u2199\u21A9-\u21AA\u231A-\u231B\u2328\u23CF\u23E9-\u23F3)"
    R"(\u23F8-\u23FA\u24C2\u25AA-\u25AB\u25B6\u25C0\u25FB-\u25FE\u2600-\u2604\u260E\u2611\u2614-\u2615\u2618\u261D)"
    R"(\u2620\u2622-\u2623\u2626\u262A\u262E-\u262F\u2638-\u263A\u2640\u2642\u2648-\u2653\u2660\u2663\u2665-\u2666)"
    R"(\u2668\u267B\u267F\u2692-\u2697\u2699\u269B-\u269C\u26A0-\u26A1\u26AA-\u26AB\u26B0-\u26B1\u26BD-\u26BE)"
    R"(\u26C4-\u26C5\u26C8\u26CE-\u26CF\u26D1\u26D3-\u26D4\u26E9-\u26EA\u26F0-\u26F5\u26F7-\u26FA\u26FD\u2702\u2705)"
    R"(\u2708-\u270D\u270F\u2712\u2714\u2716\u271D\u2721\u2728\u2733-\u2734\u2744\u2747\u274C\u274E\u2753-\u2755)"
    R"(\u2757\u2763-\u2764\u2795-\u2797\u27A1\u27B0\u27BF\u2934-\u2935\u2B05-\u2B07\u2B1B-\u2B1C\u2B50\u2B55\u3030)"
    R"(\u303D\u3297\u3299\x{1F004}\x{1F0CF}\x{1F170}-\x{1F171}\x{1F17E}-\x{1F17F}\x{1F18E}\x{1F191}-\x{1F19A})"
    R"(\x{1F1E6}-\x{1F1FF}\x{1F201}-\x{1F202}\x{1F21A}\x{1F22F}\x{1F232}-\x{1F23A}\x{1F250}-\x{1F251})"
    R"(\x{1F300}-\x{1F321}\x{1F324}-\x{1F393}\x{1F396}-\x{1F397}\x{1F399}-\x{1F39B}\x{1F39E}-\x{1F3F0})"
    R"(\x{1F3F3}-\x{1F3F5}\x{1F3F7}-\x{1F3FF}\x{1F400}-\x{1F4FD}\x{1F4FF}-\x{1F53D}\x{1F549}-\x{1F54E})"
    R"(\x{1F550}-\x{1F567}\x{1F56F}-\x{1F570}\x{1F573}-\x{1F57A}\x{1F587}\x{1F58A}-\x{1F58D}\x{1F590})"
    R"(\x{1F595}-\x{1F596}\x{1F5A4}-\x{1F5A5}\x{1F5A8}\x{1F5B1}-\x{1F5B2}\x{1F5BC}\x{1F5C2}-\x{1F5C4})"
    R"(\x{1F5D1}-\x{1F5D3}\x{1F5DC}-\x{1F5DE}\x{1F5E1}\x{1F5E3}\x{1F5E8}\x{1F5EF}\x{1F5F3}\x{1F5FA}-\x{1F64F})"
    R"(\x{1F680}-\x{1F6C5}\x{1F6CB}-\x{1F6D2}\x{1F6E0}-\x{1F6E5}\x{1F6E9}\x{1F6EB}-\x{1F6EC}\x{1F6F0})"
    R"(\x{1F6F3}-\x{1F6F6}\x{1F910}-\x{1F91E}\x{1F920}-\x{1F927}\x{1F930}\x{1F933}-\x{1F93A}\x{1F93C}-\x{1F93E})"
    R"(\x{1F940}-\x{1F945}\x{1F947}-\x{1F94B}\x{1F950}-\x{1F95E}\x{1F980}-\x{1F991}\x{1F9C0}])";

}  // namespace

int ToInt32(std::string_view argText, int argDefault) {
    return ParseInt(argText).value_or(argDefault);
}

int64_t ToLong(std::string_view argText, int64_t argDefault) {
    return ParseLong(argText).value_or(argDefault);
}

float ToFloat(std::string_view argText, float argDefault) {
    return ParseFloat(argText).value_or(argDefault);
}

double ToDouble(std::string_view argText, double argDefault) {
    return ParseDouble(argText).value_or(argDefault);
}

std::string RemoveEmojis(std::string_view argText) {
    // Built on the first call and kept, as compiling so long a pattern for each text would be
    // wasteful.
    static const Regex emoji(EMOJI_REGEX_PATTERN);
    return emoji.Replace(argText, "");
}

std::string Reverse(std::string_view argText) {
    // Reversing units rather than bytes keeps a letter such as "é", two bytes in UTF-8, whole.
    std::u16string units = Strings::ToUtf16(argText);
    std::ranges::reverse(units);
    return Strings::FromUtf16(units);
}

std::vector<int> AllIndicesOf(std::string_view argInputString, std::string_view argValue) {
    const std::u16string input = Strings::ToUtf16(argInputString);
    const std::u16string value = Strings::ToUtf16(argValue);
    std::vector<int> indices;
    // The test for an empty value must come first: it would be found at every position and advance
    // by 0, so the loop would never end. Stepping by the whole length prevents overlaps: "aa" in
    // "aaaa" is found at 0 and 2.
    for (size_t at = 0; !value.empty() && (at = input.find(value, at)) != std::u16string::npos; at += value.size()) {
        indices.push_back(int(at));
    }
    return indices;
}

std::string Truncate(std::string_view argText, int argMaxLength, std::string_view argTruncationAppendString) {
    const std::u16string units = Strings::ToUtf16(argText);
    // An empty text comes back empty, without the ending, even when the limit is negative.
    if (units.empty() || std::ssize(units) <= argMaxLength) {
        return std::string(argText);
    }
    // "abcdefgh" with limit 5 and ending "..." keeps 2 units and gives "ab...". The floor of 0
    // matters because a negative count would become a huge one and keep the whole text. With limit
    // 2 nothing is kept and the ending still comes back in full.
    const int kept = std::max(argMaxLength - int(Strings::Utf16Length(argTruncationAppendString)), 0);
    return Strings::FromUtf16(units.substr(0, kept)).append(argTruncationAppendString);
}

}  // namespace StringExtensions

namespace StringBuilderExtensions {

std::string& Append(std::string& argText, std::initializer_list<std::string_view> argStrings) {
    // The pieces are joined before argText grows, so one of them may be a view of argText itself.
    return argText += Strings::Join(argStrings, "");
}

std::string& AppendLine(std::string& argText, std::initializer_list<std::string_view> argStrings) {
    return Append(argText, argStrings) += '\n';
}

int IndexOf(std::string_view argText, std::string_view argToFind, int argStartIndex, bool argIgnoreCase) {
    // Both texts are lowered before they become units, so when case is ignored the position counts
    // in the lowered text.
    const auto comparable = [&](std::string_view argPiece) {
        return Strings::ToUtf16(argIgnoreCase ? Strings::ToLower(argPiece) : argPiece);
    };
    const size_t found = comparable(argText).find(comparable(argToFind), std::max(argStartIndex, 0));
    // An empty search text counts as not found, though find itself would report a match. A start
    // beyond the end also gives -1.
    return argToFind.empty() || found == std::u16string::npos ? -1 : int(found);
}

}  // namespace StringBuilderExtensions
