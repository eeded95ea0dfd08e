// What needs SDL is kept apart, so that programs without a window can use the rest of the device.
#include <SDL.h>
#include <fmt/format.h>

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/device/Device.h"

namespace platform {
namespace {

/// Links come from remote configuration too, and the desktop would run a file: link or an option as readily.
bool IsWebOrMailLink(const std::string& url) {
    const std::string lower = Strings::ToLower(url);
    return lower.starts_with("https://") || lower.starts_with("http://") || lower.starts_with("mailto:");
}

bool HasPlayerAtWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && driver != std::string_view("offscreen") && driver != std::string_view("dummy") &&
           !Clock::isVirtual();
}

}  // namespace

void Device::OpenUrl(const std::string& url) {
    onLinkOpened().Trigger(url);
    if (IsWebOrMailLink(url) && HasPlayerAtWindow() && SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(fmt::format("Cannot open {}: {}", url, SDL_GetError()));
    }
}

std::string Application::engineVersion() {
    SDL_version linked;
    SDL_GetVersion(&linked);
    return fmt::format("SDL {}.{}.{}", linked.major, linked.minor, linked.patch);
}

}  // namespace platform
