#include "core/util/IntExtensions.h"

#include <utility>

namespace IntExtensions {
namespace {

/// Each numeral with its value, the subtractive pairs included, from the largest down.
constexpr std::pair<uint32_t, const char*> ROMAN_NUMERALS[] = {
    {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
    {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"},
};

}  // namespace

std::string ToRomanNumeral(uint32_t argNumber) {
    std::string numeral;
    for (const auto& [value, letters] : ROMAN_NUMERALS) {
        for (; argNumber >= value; argNumber -= value) {
            numeral += letters;
        }
    }
    return numeral;
}

std::string ToRomanNumeral(int argNumber) {
    return argNumber < 0 ? "-" + ToRomanNumeral(0u - uint32_t(argNumber)) : ToRomanNumeral(uint32_t(argNumber));
}

}  // namespace IntExtensions
