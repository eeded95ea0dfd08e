// What needs SDL is kept apart, so that programs without a window can use the rest of the device.
#include <SDL.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cstdlib>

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

/// SDL hands a link to this program from a child that it does not wait for, so without the program a link would
/// seem to open and then show nothing.
bool HasLinkOpener() {
    const char* path = std::getenv("PATH");
    for (const std::string& folder : Strings::Split(path ? path : "", ':')) {
        if (!folder.empty() && access((folder + "/xdg-open").c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

bool OpenOnDesktop(const std::string& url) {
    if (!IsWebOrMailLink(url)) {
        return false;
    }
    if (!HasPlayerAtWindow()) {
        return true;
    }
    if (!HasLinkOpener()) {
        Log::Warning(fmt::format("Cannot open {}: no program opens addresses here", url));
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(fmt::format("Cannot open {}: {}", url, SDL_GetError()));
        return false;
    }
    return true;
}

}  // namespace

bool Device::OpenUrl(const std::string& url) {
    onLinkOpened().Trigger(url);
    const auto& opener = facts().openLink;
    return opener ? opener(url) : OpenOnDesktop(url);
}

std::string Application::engineVersion() {
    SDL_version linked;
    SDL_GetVersion(&linked);
    return fmt::format("SDL {}.{}.{}", linked.major, linked.minor, linked.patch);
}

}  // namespace platform
