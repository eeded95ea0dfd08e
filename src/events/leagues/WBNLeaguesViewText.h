#pragma once

#include <string>

namespace WBNLeaguesViewText {

/// Points won or lost: "+3", "-2", "0".
inline std::string SignedPoints(int argPoints) {
    return argPoints > 0 ? "+" + std::to_string(argPoints) : std::to_string(argPoints);
}

}  // namespace WBNLeaguesViewText
