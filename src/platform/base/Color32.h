#pragma once

#include "platform/base/Math.h"

namespace platform {

/// A colour with a byte for each channel.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    /// Clamps each channel, and rounds halves to even.
    static Color32 From(const Color& color) {
        const auto byte = [](float channel) { return static_cast<uint8_t>(std::lrint(Clamp01(channel) * 255)); };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

    bool operator==(const Color32&) const = default;

    static const Color32 WHITE;
};
inline constexpr Color32 Color32::WHITE{255, 255, 255, 255};

}  // namespace platform
