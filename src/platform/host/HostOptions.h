#pragma once

#include <optional>
#include <string>

#include "platform/host/Screen.h"

namespace CLI {
class App;
}

namespace platform {

/// What every program that hosts the game lets its user choose.
struct HostOptions {
    /// Adds --data-dir, --size and --dpi.
    void AddTo(CLI::App& commandLine);

    /// Reads "540x960".
    static std::optional<Vector2Int> ParseSize(std::string_view text);
    /// A screen of that size. Without a density, a narrow one passes for a phone and any other for a tablet.
    static Screen::Metrics MetricsFor(Vector2Int size, std::optional<float> dpi);

    std::string dataDirectory;
    std::optional<Vector2Int> size;
    std::optional<float> dpi;
};

}  // namespace platform
