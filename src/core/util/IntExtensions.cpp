#include "core/util/IntExtensions.h"

namespace IntExtensions {
namespace {

constexpr const char* ROMAN_NUMERALS_HUNDREDS[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
constexpr const char* ROMAN_NUMERALS_TENS[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
constexpr const char* ROMAN_NUMERALS_ONES[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};

}  // namespace

std::string ToRomanNumeral(uint32_t argNumber) {
    return std::string(argNumber / 1000, 'M') + ROMAN_NUMERALS_HUNDREDS[argNumber / 100 % 10] +
           ROMAN_NUMERALS_TENS[argNumber / 10 % 10] + ROMAN_NUMERALS_ONES[argNumber % 10];
}

std::string ToRomanNumeral(int argNumber) {
    return argNumber < 0 ? "-" + ToRomanNumeral(0u - uint32_t(argNumber)) : ToRomanNumeral(uint32_t(argNumber));
}

}  // namespace IntExtensions
