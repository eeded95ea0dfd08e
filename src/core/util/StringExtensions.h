#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

/// Conversions and searches on texts. Lengths and positions count UTF-16 units.
namespace StringExtensions {

int ToInt32(std::string_view argText, int argDefault = 0);
int64_t ToLong(std::string_view argText, int64_t argDefault = 0);
float ToFloat(std::string_view argText, float argDefault = 0);
double ToDouble(std::string_view argText, double argDefault = 0);

template <class Texts = std::initializer_list<std::string_view>>
bool MatchesAny(std::string_view argText, const Texts& argCandidates) {
    return std::find(std::begin(argCandidates), std::end(argCandidates), argText) != std::end(argCandidates);
}

std::string RemoveEmojis(std::string_view argText);
std::string Reverse(std::string_view argText);
/// Occurrences do not overlap. An empty value has none.
std::vector<int> AllIndicesOf(std::string_view argInputString, std::string_view argValue);
/// A text that is too long is cut so that, with the ending appended, it is exactly `argMaxLength` long.
std::string Truncate(std::string_view argText, int argMaxLength, std::string_view argTruncationAppendString = {});

}  // namespace StringExtensions

/// The same for a text that is being built.
namespace StringBuilderExtensions {

std::string& Append(std::string& argText, std::initializer_list<std::string_view> argStrings);
std::string& AppendLine(std::string& argText, std::initializer_list<std::string_view> argStrings);
/// The first occurrence at or after the start, or -1.
int IndexOf(std::string_view argText, std::string_view argToFind, int argStartIndex = 0, bool argIgnoreCase = false);

}  // namespace StringBuilderExtensions
