#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Culture.h"

// The number half of Format.h, which lists the specifiers.
namespace platform {

std::string NumberText(int64_t number, std::string_view specifier, const Culture& culture);
std::string NumberText(uint64_t number, std::string_view specifier, const Culture& culture);
std::string NumberText(float number, std::string_view specifier, const Culture& culture);
std::string NumberText(double number, std::string_view specifier, const Culture& culture);

}  // namespace platform
