#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "platform/base/Culture.h"
#include "platform/base/DateTime.h"
#include "platform/base/EnumNames.h"

namespace platform {

/// A malformed format text, or one that asks for an argument it was not given.
struct FormatError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

template <class T>
concept HasTextMember = requires(const T& value) {
    std::string(value.ToString());
};
template <class T>
concept HasTextFunction = requires(const T& value) {
    std::string(ToString(value));
};

/// One value to format: a number, text, bool ("True"), date, exception (its message), optional (empty when absent), or
/// anything with a ToString member or free function. An enumeration without one is written as its name.
class FormatArg {
public:
    template <class T>
    FormatArg(const T& source) : value(Capture(source)) {}

    /// The value under a specifier:
    /// - numbers: none or G (shortest exact), N, F, P (each with optional decimals), D, X (optional width), or a
    ///   pattern of 0 # , . and literals with up to three sections ("0.00", "+#;-#;0"). Halves round away from zero.
    /// - dates: none or G, d (short date), s, o (ISO 8601), or a pattern of y M d H h m s f t and / ("M/d/yy").
    std::string Text(std::string_view specifier = {}, const Culture& culture = Culture::Invariant()) const;

private:
    using Value = std::variant<std::string, int64_t, uint64_t, float, double, DateTime>;

    template <class T>
    static Value Capture(const T& source) {
        if constexpr (std::same_as<T, bool>) {
            return std::string(source ? "True" : "False");
        } else if constexpr (std::same_as<T, char>) {
            return std::string(1, source);
        } else if constexpr (std::signed_integral<T>) {
            return int64_t{source};
        } else if constexpr (std::unsigned_integral<T>) {
            return uint64_t{source};
        } else if constexpr (std::floating_point<T> || std::same_as<T, DateTime>) {
            return source;
        } else if constexpr (std::convertible_to<const T&, std::string_view>) {
            return std::string(std::string_view(source));
        } else if constexpr (HasTextMember<T>) {
            return std::string(source.ToString());
        } else if constexpr (HasTextFunction<T>) {
            return std::string(ToString(source));
        } else if constexpr (std::derived_from<T, std::exception>) {
            return std::string(source.what());
        } else if constexpr (std::is_enum_v<T>) {
            return EnumName(source);
        } else {
            static_assert(
                requires { source.has_value(); }, "Give this type a ToString to format it");
            return source.has_value() ? Capture(*source) : Value();
        }
    }

    Value value;
};

/// Format with arguments that were gathered at run time.
std::string FormatList(const Culture& culture, std::string_view format, std::span<const FormatArg> args);

/// Fills "{index[,width][:specifier]}" holes; "{{" and "}}" are literal braces. Throws FormatError.
template <class... Args>
std::string Format(const Culture& culture, std::string_view format, const Args&... args) {
    return FormatList(culture, format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return Format(Culture::Invariant(), format, args...);
}

/// One value as text: ToText(1234, "N0", culture), ToText(0.1f), ToText(date, "M/d/yy").
inline std::string ToText(const FormatArg& value, std::string_view specifier = {},
                          const Culture& culture = Culture::Invariant()) {
    return value.Text(specifier, culture);
}

}  // namespace platform
