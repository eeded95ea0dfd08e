/*
 * Turns command-line choices into a screen's size and density: AddTo binds the options to the
 * fields, ParseSize checks the pixels, and MetricsFor works out a density where none is given.
 */
#include "platform/host/HostOptions.h"

#include <CLI/CLI.hpp>

#include "platform/assets/Texture.h"
#include "platform/base/Parse.h"

namespace platform {

// The options keep references to this object, so it must stay in place until the command line has
// been parsed.
void HostOptions::AddTo(CLI::App& commandLine) {
    commandLine.add_option("--data-dir", dataDirectory, "Where saves and settings are kept")->type_name("DIR");
    const auto readSize = [this](const std::string& text) {
        if (!(size = ParseSize(text))) {
            throw CLI::ValidationError("--size", "expected pixels such as 540x960, each side from 100 to 4096");
        }
    };
    commandLine.add_option_function<std::string>("--size", readSize, "The screen in pixels")->type_name("WxH");
    commandLine.add_option("--dpi", dpi, "Its density, which tells a phone from a tablet")
        ->type_name("N")
        ->check(CLI::Range(10.f, 2000.f).description(""));
}

std::optional<Vector2Int> HostOptions::ParseSize(std::string_view text) {
    constexpr int MIN_SIDE = 100;
    const size_t cross = text.find('x');
    const Vector2Int size(ParseInt(text.substr(0, cross)).value_or(0), ParseInt(text.substr(cross + 1)).value_or(0));
    // An unreadable side counts as 0, which clamping changes, so it is refused just as 50x960 is,
    // which clamps to 100x960.
    const bool fits = cross != text.npos && size == glm::clamp(size, MIN_SIDE, Texture::MAX_SIZE);
    return fits ? std::optional(size) : std::nullopt;
}

Screen::Metrics HostOptions::MetricsFor(Vector2Int size, std::optional<float> dpi) {
    constexpr float PHONE_WIDTH_INCHES = 2.7f;
    constexpr float TABLET_WIDTH_INCHES = 5.8f;
    // 540x960 is narrow, as 960 >= 810, and gets 540 / 2.7 = 200; 1024x768 is not, and gets 768 /
    // 5.8, about 132.
    const bool isNarrow = size.y >= size.x * 1.5f;
    const float inches = isNarrow ? PHONE_WIDTH_INCHES : TABLET_WIDTH_INCHES;
    return {size.x, size.y, dpi.value_or(std::min(size.x, size.y) / inches)};
}

}  // namespace platform
