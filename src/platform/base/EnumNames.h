#pragma once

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

namespace detail {

constexpr int SMALL_ENUM_VALUES = 129;
constexpr int ENUM_CANDIDATES = SMALL_ENUM_VALUES + 24;

constexpr long long EnumCandidate(int index) {
    return index < SMALL_ENUM_VALUES ? index - 1 : 1LL << (index - SMALL_ENUM_VALUES + 7);
}

/// The compiler spells the values out in this function's name.
template <auto... Values>
const char* SpellValues() {
    return __PRETTY_FUNCTION__;
}

std::vector<EnumEntry> ParseSpelledValues(std::string_view spelling);

}  // namespace detail

/// The enumerators of `E` in rising order. It finds the values -1 to 127 and single bits.
template <typename E>
requires std::is_enum_v<E>
const std::vector<EnumEntry>& EnumEntries() {
    static const auto entries = []<int... I>(std::integer_sequence<int, I...>) {
        return detail::ParseSpelledValues(detail::SpellValues<static_cast<E>(detail::EnumCandidate(I))...>());
    }
    (std::make_integer_sequence<int, detail::ENUM_CANDIDATES>());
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
