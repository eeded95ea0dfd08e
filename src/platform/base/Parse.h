#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Values from text, in the invariant culture. White space around the value and a leading sign are allowed; anything
// else, or a value that does not fit, gives none.
namespace platform {

std::optional<int> ParseInt(std::string_view text);
std::optional<uint32_t> ParseUInt(std::string_view text);
std::optional<int64_t> ParseLong(std::string_view text);
std::optional<uint64_t> ParseULong(std::string_view text);
/// Also reads thousands commas, an exponent, "NaN" and "Infinity".
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// ParseDouble, but a number too large for a double gives the largest of its sign, and one too small for it zero: none
/// only for a text that is no number.
std::optional<double> ParseNumberAsDouble(std::string_view text);
/// "True" or "False" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace platform
