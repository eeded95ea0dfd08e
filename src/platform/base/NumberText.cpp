/*
 * Formats numbers by a specifier that is either a letter with an optional precision or a pattern
 * of placeholders. The public overloads share one template, which deals with plain integers and
 * non-finite values first and turns the rest into a Decimal. Shifting and rounding happen on its
 * digits, and only then are sign, separators and literals put around them, so that they suit the
 * rounded value.
 */
#include "platform/base/NumberText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/base/Format.h"
#include "platform/base/Parse.h"
#include "platform/base/Strings.h"

namespace platform {
namespace {

/// A number as its shortest decimal digits. Rounding these, and not the binary value, makes 2.675 round up as people
/// expect.
class Decimal {
public:
    template <class Number>
    explicit Decimal(Number number) {
        char buffer[32];
        if constexpr (std::integral<Number>) {
            Read({buffer, std::to_chars(buffer, std::end(buffer), number).ptr});
            // Must be set before trailing zeros are dropped: 1200 keeps the digits 12 with the
            // point at 4.
            point = int(digits.size());
        } else {
            const std::string_view text(
                buffer, std::to_chars(buffer, std::end(buffer), number, std::chars_format::scientific).ptr);
            const size_t exponent = text.find('e');
            Read(text.substr(0, exponent));
            // Scientific form has one digit before the point, hence the 1: 1234.5 is 1.2345e+03,
            // so the digits 12345 get the point at 4.
            point = *ParseInt(text.substr(exponent + 1)) + 1;
        }
        DropTrailingZeros();
    }

    bool isZero() const { return digits.empty(); }
    // A value rounded to zero loses its minus, so -0.001 with two decimals gives 0.00.
    bool isNegative() const { return hasMinus && !isZero(); }
    std::string sign() const { return isNegative() ? "-" : ""; }
    int exponent() const { return point - 1; }
    // Multiplies by a power of ten without touching the digits. Zero keeps its point at 0,
    // whatever the shift.
    void ShiftLeft(int places) { point += isZero() ? 0 : places; }

    /// Halves go away from zero.
    void Round(int decimals) {
        // The number of leading digits that survive. For 2.675 to two decimals it is 3, the next
        // digit is 5, and 267 becomes 268. It is negative when even the first digit lies beyond
        // the rounding place, and the result is then zero.
        const int kept = point + decimals;
        if (kept >= int(digits.size())) {
            return;
        }
        const bool roundsUp = kept >= 0 && digits[kept] >= '5';
        digits.resize(std::max(kept, 0));
        if (roundsUp) {
            Increment();
        }
        DropTrailingZeros();
    }

    // Starting below index 0 pads with leading zeros: 12 with at least four digits runs from -2 to
    // 2 and gives 0012. With a minimum of 0, a number below one has no whole digits at all.
    std::string WholeDigits(int atLeast) const { return DigitsBetween(std::min(0, point - atLeast), point); }

    std::string Fraction(int atLeast, const Culture& culture) const {
        // A point before the digits yields zeros first: 0.05 has the digit 5 and the point at -1,
        // which gives 05.
        const std::string fraction = DigitsBetween(point, std::max(int(digits.size()), point + atLeast));
        return fraction.empty() ? fraction : culture.decimalSeparator + fraction;
    }

private:
    void Read(std::string_view text) {
        hasMinus = text.starts_with('-');
        std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    }

    void Increment() {
        // Nines at the end would turn into zeros, which are not stored, so they are erased and the
        // digit before them goes up. If nothing is left, the carry makes a new digit: 9.99 to one
        // decimal becomes 1 with the point at 2, which is 10.
        digits.erase(digits.find_last_not_of('9') + 1);
        if (digits.empty()) {
            digits = "1";
            ++point;
        } else {
            ++digits.back();
        }
    }

    void DropTrailingZeros() {
        // When there are only zeros, npos plus 1 wraps to 0 and the whole string is erased. Empty
        // digits are the one form of zero.
        digits.erase(digits.find_last_not_of('0') + 1);
        point = isZero() ? 0 : point;
    }

    std::string DigitsBetween(int from, int to) const {
        std::string text;
        for (int i = from; i < to; ++i) {
            text += i >= 0 && i < int(digits.size()) ? digits[i] : '0';
        }
        return text;
    }

    bool hasMinus = false;
    std::string digits;
    /// How many of the digits stand before the decimal point; it may lie outside them.
    int point = 0;
};

std::string Grouped(std::string digits, const Culture& culture) {
    // Goes from the right, so an insertion does not move the places still to come. Group sizes 3
    // and 2 turn 1234567 into 12,34,567. The higher size must be above zero for the loop to end.
    for (int at = int(digits.size()) - culture.groupSize; at > 0; at -= culture.higherGroupSize) {
        digits.insert(at, culture.groupSeparator);
    }
    return digits;
}

std::string GeneralText(Decimal number, const Culture& culture) {
    std::string suffix;
    if (const int exponent = number.exponent(); exponent < -4 || exponent >= 15) {
        // Leaves one digit before the point: 1e15 becomes 1E+15, and 0.00001 becomes 1E-05.
        number.ShiftLeft(-exponent);
        suffix = fmt::format("E{:+03}", exponent);
    }
    return number.sign() + number.WholeDigits(1) + number.Fraction(0, culture) + suffix;
}

std::string FixedText(Decimal number, char style, int decimals, const Culture& culture) {
    // Shifted before rounding, so that the decimals count in the percentage: 0.1234 with one
    // decimal is 12.3.
    number.ShiftLeft(style == 'P' ? 2 : 0);
    number.Round(decimals);
    const std::string whole = number.WholeDigits(1);
    const std::string text = (style == 'F' ? whole : Grouped(whole, culture)) + number.Fraction(decimals, culture);
    return number.sign() + (style == 'P' ? culture.percentPrefix + text + culture.percentSuffix : text);
}

/// One section of a pattern: literals, digit placeholders, literals.
struct Section {
    // For the pattern $#,##0.00 USD the parts are $, then #,##0, then 00, then USD with its space.
    // A pattern without placeholders is all prefix, and no digits are written.
    explicit Section(std::string_view pattern) {
        const size_t first = std::min(pattern.find_first_of("0#."), pattern.size());
        const size_t end = std::min(pattern.find_first_not_of("0#.,", first), pattern.size());
        const std::string_view placeholders = pattern.substr(first, end - first);
        const size_t point = std::min(placeholders.find('.'), placeholders.size());
        prefix = pattern.substr(0, first);
        whole = placeholders.substr(0, point);
        fraction = placeholders.substr(std::min(point + 1, placeholders.size()));
        suffix = pattern.substr(end);
        isPercent = Strings::Contains(pattern, "%");
    }

    Decimal Rounded(Decimal number) const {
        number.ShiftLeft(isPercent ? 2 : 0);
        number.Round(int(fraction.size()));
        return number;
    }

    std::string Text(const Decimal& rounded, const Culture& culture) const {
        std::string text(prefix);
        if (!whole.empty() || !fraction.empty()) {
            // Only a 0 forces a digit, so 0.5 in #.## gives .5. In the fraction, each place up to
            // the last 0 is forced: 1.5 in 0.#0 gives 1.50.
            const std::string digits = rounded.WholeDigits(int(std::ranges::count(whole, '0')));
            text += Strings::Contains(whole, ",") ? Grouped(digits, culture) : digits;
            text += rounded.Fraction(int(fraction.find_last_of('0') + 1), culture);
        }
        return text.append(suffix);
    }

    // These point into the string given to the constructor, which must outlive the section.
    std::string_view prefix, whole, fraction, suffix;
    bool isPercent;
};

/// The sections are for positive numbers, negative ones and zero.
std::string PatternText(const Decimal& number, std::string_view pattern, const Culture& culture) {
    const std::vector<std::string> sections = Strings::Split(pattern, ';');
    // A negative section supplies its own sign: -5 in 0;(0) gives (5). With a single section the
    // minus goes before the prefix.
    const bool hasOwnSign = number.isNegative() && sections.size() > 1;
    const Section section(sections[hasOwnSign ? 1 : 0]);
    const Decimal rounded = section.Rounded(number);
    // Tested after rounding, so a small number that rounds away also takes the zero section, or
    // the first one if there are fewer than three.
    if (rounded.isZero()) {
        return Section(sections[sections.size() > 2 ? 2 : 0]).Text(rounded, culture);
    }
    return (hasOwnSign ? "" : rounded.sign()) + section.Text(rounded, culture);
}

/// A letter and up to two digits.
bool IsStandard(std::string_view specifier) {
    // Needs a specifier that is not empty. Any letter passes here, and StandardText throws for
    // those it does not know.
    const char lower = char(specifier[0] | 0x20);
    return lower >= 'a' && lower <= 'z' && specifier.size() <= 3 &&
           specifier.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

template <class Number>
std::string StandardText(Number number, std::string_view specifier, const Culture& culture) {
    const char style = char(specifier[0] & ~0x20);
    const std::optional<int> precision = ParseInt(specifier.substr(1));
    Decimal decimal(number);
    if (style == 'N' || style == 'F' || style == 'P') {
        return FixedText(decimal, style, precision.value_or(2), culture);
    }
    if (style == 'G' || style == 'R') {
        if (precision > 0) {
            // Turns significant digits into decimals: 1234.5 with three of them rounds to -1
            // decimals and gives 1230. A missing precision compares as less than 0 and skips this.
            decimal.Round(*precision - 1 - decimal.exponent());
        }
        return GeneralText(decimal, culture);
    }
    if constexpr (std::integral<Number>) {
        if (style == 'D') {
            return decimal.sign() + decimal.WholeDigits(std::max(precision.value_or(1), 1));
        }
        if (style == 'X') {
            // The cast shows a negative number in 64-bit two's complement, so -1 is sixteen f
            // digits.
            const std::string hex = fmt::format("{:0{}x}", uint64_t(number), precision.value_or(1));
            return specifier[0] == 'X' ? Strings::ToUpper(hex) : hex;
        }
    }
    throw FormatError("Not a format for this number: " + std::string(specifier));
}

template <class Number>
std::string AnyNumberText(Number number, std::string_view specifier, const Culture& culture) {
    if constexpr (std::integral<Number>) {
        // Writes every digit; GeneralText would switch to an exponent from 1e15 on.
        if (specifier.empty() || specifier == "G") {
            return std::to_string(number);
        }
    } else if (!std::isfinite(number)) {
        return std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity";
    }
    if (specifier.empty()) {
        return GeneralText(Decimal(number), culture);
    }
    return IsStandard(specifier) ? StandardText(number, specifier, culture)
                                 : PatternText(Decimal(number), specifier, culture);
}

}  // namespace

std::string NumberText(int64_t number, std::string_view specifier, const Culture& culture) {
    return AnyNumberText(number, specifier, culture);
}

std::string NumberText(uint64_t number, std::string_view specifier, const Culture& culture) {
    return AnyNumberText(number, specifier, culture);
}

std::string NumberText(float number, std::string_view specifier, const Culture& culture) {
    // Stays a float down to the digits: 0.1f gives 0.1, while widened to double it would give
    // 0.10000000149011612.
    return AnyNumberText(number, specifier, culture);
}

std::string NumberText(double number, std::string_view specifier, const Culture& culture) {
    return AnyNumberText(number, specifier, culture);
}

}  // namespace platform
