/*
 * Reads numbers and flags out of text. The typed number parsers share one template, which tidies
 * the text in Digits, lets std::from_chars read it and accepts the result if the whole text was
 * used up. ParseNumberAsDouble tidies the same way but settles overflow and underflow itself,
 * since from_chars reports both with one error code; IsAtLeastOne tells them apart.
 */
#include "platform/base/Parse.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/base/Strings.h"

namespace platform {
namespace {

/// The trimmed text without a leading plus, and for a floating kind without its thousands commas.
template <class Number>
std::string Digits(std::string_view text) {
    std::string digits = Strings::Trim(text);
    // from_chars refuses a leading plus, so one is dropped. "+-5" keeps its plus and is refused;
    // without it the text would read as -5.
    if (digits.starts_with('+') && !digits.starts_with("+-")) {
        digits.erase(0, 1);
    }
    if constexpr (std::floating_point<Number>) {
        // Commas count only between the first digit and the end of the whole part.
        const size_t first = digits.starts_with('-') ? 1 : 0;
        // Runs backwards, so that erasing does not shift the characters still to be visited.
        // "1,234.5" becomes "1234.5", while ",5" and "1.2,3" keep their commas and from_chars
        // stops at them.
        for (size_t i = std::min(digits.find_first_not_of("0123456789,", first), digits.size()); i-- > first + 1;) {
            if (digits[i] == ',') {
                digits.erase(i, 1);
            }
        }
    }
    return digits;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    const std::string digits = Digits<Number>(text);
    Number number{};
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, number);
    // The end check refuses "12abc", which from_chars reads as 12. An empty text passes that check
    // and is refused by its error code.
    return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
}

/// Whether a number's digits, which a double cannot hold, stand for one of at least 1: its first digit that is not
/// zero comes that many places before the point, moved by the exponent.
bool IsAtLeastOne(std::string_view digits) {
    const size_t exponentAt = std::min(digits.find_first_of("eE"), digits.size());
    const std::string_view mantissa = digits.substr(0, exponentAt);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return false;
    }
    // "250" gives 3 places, "0.5" gives 0 and "0.001" gives -2. With an exponent, "0.001e5" comes
    // to -2 + 5 = 3, so it is at least 1.
    int64_t places = first < point ? static_cast<int64_t>(point - first) : -static_cast<int64_t>(first - point - 1);
    if (exponentAt < digits.size()) {
        std::string_view exponent = digits.substr(exponentAt + 1);
        if (exponent.starts_with('+')) {
            exponent.remove_prefix(1);
        }
        int64_t power = 0;
        // An exponent too long for 64 bits outweighs the mantissa, so its sign decides alone.
        if (std::from_chars(exponent.data(), exponent.data() + exponent.size(), power).ec != std::errc()) {
            return !exponent.starts_with('-');
        }
        // Clamped so that the sum cannot overflow.
        places += std::clamp<int64_t>(power, -100'000, 100'000);
    }
    return places > 0;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<uint32_t> ParseUInt(std::string_view text) {
    return ParseNumber<uint32_t>(text);
}

std::optional<int64_t> ParseLong(std::string_view text) {
    return ParseNumber<int64_t>(text);
}

std::optional<uint64_t> ParseULong(std::string_view text) {
    return ParseNumber<uint64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::optional<double> ParseNumberAsDouble(std::string_view text) {
    const std::string digits = Digits<double>(text);
    double number = 0;
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, number);
    // Checked before the range error, as from_chars also moves ptr past a number it cannot hold:
    // "1e999x" is still no number.
    if (result.ptr != end) {
        return std::nullopt;
    }
    if (result.ec == std::errc::result_out_of_range) {
        const double nearest = IsAtLeastOne(digits) ? std::numeric_limits<double>::max() : 0.0;
        return digits.starts_with('-') ? -nearest : nearest;
    }
    return result.ec == std::errc() ? std::optional(number) : std::nullopt;
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = Strings::ToLower(Strings::Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

}  // namespace platform
