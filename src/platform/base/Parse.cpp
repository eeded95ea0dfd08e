#include "platform/base/Parse.h"

#include <charconv>

#include "platform/base/Strings.h"

namespace platform {
namespace {

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    std::string digits = Strings::Trim(text);
    if (digits.starts_with('+') && !digits.starts_with("+-")) {
        digits.erase(0, 1);
    }
    if constexpr (std::floating_point<Number>) {
        // Commas count only between the first digit and the end of the whole part.
        const size_t first = digits.starts_with('-') ? 1 : 0;
        for (size_t i = std::min(digits.find_first_not_of("0123456789,", first), digits.size()); i-- > first + 1;) {
            if (digits[i] == ',') {
                digits.erase(i, 1);
            }
        }
    }
    Number number{};
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, number);
    return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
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

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = Strings::ToLower(Strings::Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

}  // namespace platform
