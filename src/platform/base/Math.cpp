/*
 * Converts rotations to and from Euler angles and reads colours from text. Both angle functions
 * must keep the same order of axes, since ToEuler picks its matrix elements for the product that
 * FromEuler builds.
 */
#include "platform/base/Math.h"

#include <charconv>
#include <string>

namespace platform {

Quaternion FromEuler(Vector3 degrees) {
    const Vector3 radians = degrees * DEG_TO_RAD;
    return glm::angleAxis(radians.y, Vector3(0, 1, 0)) * glm::angleAxis(radians.x, Vector3(1, 0, 0)) *
           glm::angleAxis(radians.z, Vector3(0, 0, 1));
}

Vector3 ToEuler(const Quaternion& rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Rounding can push the sine just past 1, where asin would give NaN.
    Vector3 radians(std::asin(Clamp(-m[2][1], -1, 1)), std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1]));
    if (std::abs(m[2][1]) > 0.99999f) {
        // Looking straight along y, the other two angles turn about the same axis.
        radians.y = std::atan2(-m[0][2], m[0][0]);
        radians.z = 0;
    }
    // Brings negative angles into range: -90 becomes 270.
    return glm::mod(radians * RAD_TO_DEG + 360.f, 360.f);
}

std::optional<Color> Color::Parse(std::string_view text) {
    static constexpr std::pair<std::string_view, Color> NAMED[] = {
        {"white", WHITE},          {"black", BLACK},          {"clear", CLEAR},         {"red", {1, 0, 0}},
        {"green", {0, .5f, 0}},    {"blue", {0, 0, 1}},       {"yellow", {1, 1, 0}},    {"orange", {1, .65f, 0}},
        {"purple", {.5f, 0, .5f}}, {"grey", {.5f, .5f, .5f}}, {"gray", {.5f, .5f, .5f}}};
    if (!text.starts_with('#')) {
        for (const auto& [name, color] : NAMED) {
            // Only the letter from the text is lowered, so the names in the table must be lower
            // case.
            if (std::ranges::equal(name, text, [](char lower, char any) { return lower == (any | 0x20); })) {
                return color;
            }
        }
        return std::nullopt;
    }

    text.remove_prefix(1);
    // Five digits count as two per channel and then fail the length check.
    const size_t digits = text.size() > 4 ? 2 : 1;
    if (text.size() != 3 * digits && text.size() != 4 * digits) {
        return std::nullopt;
    }
    // Alpha stays 1 when the text leaves it out.
    Vector4 channels(1);
    for (size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        // Parsing stops early at a character that is not a hex digit, which rejects the text.
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) {
            return std::nullopt;
        }
        channels[i] = value / (digits == 2 ? 255.f : 15.f);
    }
    return Color(channels);
}

}  // namespace platform
