#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Math.h"

struct SDL_Window;

namespace platform {

/// SDL's video system with one window and its OpenGL ES 3 context, which is current while this lives. The constructors
/// throw std::runtime_error with one line on what is missing.
class GlWindow {
public:
    enum class Kind { OnDisplay, Offscreen };

    /// The window starts hidden, at the size that `size` gives once the video system is up, so that it may measure the
    /// desktop; without one, at 16 pixels a side. A driver may keep a window's surface at the size that it had when
    /// the context was made until the first picture is shown, so a window is made at its size, never resized to it.
    explicit GlWindow(Kind kind, const std::function<Vector2Int()>& size = {});
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* handle() const { return window_; }

private:
    [[noreturn]] void Fail(const std::string& what);
    void Close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace platform
