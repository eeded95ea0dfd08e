#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

struct EnumEntry {
    long long value;
    std::string_view name;
};

/// The values that the enum table looks through, besides single bits: -1 to 127 for every enumeration. One with other
/// values gives the span of them by a function beside it, found by its argument, and the table looks through both:
///
///     constexpr EnumValueSpan EnumValuesOf(Kind) { return {.lowest = 0, .highest = 165}; }
struct EnumValueSpan {
    long long lowest = -1;
    long long highest = 127;
};

namespace detail {

/// Only lets the name of the function beside an enumeration be looked up.
void EnumValuesOf() = delete;

constexpr int ENUM_BITS = 24;

template <typename E>
constexpr EnumValueSpan SpanOf() {
    constexpr EnumValueSpan every;
    if constexpr (requires { EnumValuesOf(E{}); }) {
        constexpr EnumValueSpan own = EnumValuesOf(E{});
        return {std::min(every.lowest, own.lowest), std::max(every.highest, own.highest)};
    } else {
        return every;
    }
}

/// The values of the span, then single bits from 128 up.
constexpr long long EnumCandidate(int index, EnumValueSpan span) {
    const long long values = span.highest - span.lowest + 1;
    return index < values ? span.lowest + index : 1LL << (index - values + 7);
}

/// The compiler spells the values out in this function's name.
template <auto... Values>
const char* SpellValues() {
    return __PRETTY_FUNCTION__;
}

std::vector<EnumEntry> ParseSpelledValues(std::string_view spelling, EnumValueSpan span);

}  // namespace detail

/// The enumerators of `E` in rising order, as far as its span of values and single bits hold them.
template <typename E>
requires std::is_enum_v<E>
const std::vector<EnumEntry>& EnumEntries() {
    constexpr int CANDIDATES =
        static_cast<int>(detail::SpanOf<E>().highest - detail::SpanOf<E>().lowest + 1) + detail::ENUM_BITS;
    static const auto entries = []<int... I>(std::integer_sequence<int, I...>) {
        return detail::ParseSpelledValues(
            detail::SpellValues<static_cast<E>(detail::EnumCandidate(I, detail::SpanOf<E>()))...>(),
            detail::SpanOf<E>());
    }
    (std::make_integer_sequence<int, CANDIDATES>());
    return entries;
}

/// The enumerator's name, or its number if it has none.
template <typename E>
std::string EnumName(E value) {
    for (const EnumEntry& entry : EnumEntries<E>()) {
        if (static_cast<E>(entry.value) == value) {
            return std::string(entry.name);
        }
    }
    return std::to_string(static_cast<long long>(value));
}

template <typename E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const EnumEntry& entry : EnumEntries<E>()) {
        if (entry.name == name) {
            return static_cast<E>(entry.value);
        }
    }
    return std::nullopt;
}

}  // namespace platform
