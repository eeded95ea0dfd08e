#pragma once

#include <cstdint>
#include <string>

namespace IntExtensions {

/// Empty for 0. Each thousand is one "M", without limit.
std::string ToRomanNumeral(uint32_t argNumber);
std::string ToRomanNumeral(int argNumber);

}  // namespace IntExtensions
