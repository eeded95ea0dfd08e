#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

/// SDL's video system with one window and its OpenGL ES 3 context, which is current while this lives. The constructors
/// throw std::runtime_error with one line on what is missing.
class GlWindow {
public:
    enum class Kind { OnDisplay, Offscreen };

    /// The window starts hidden.
    explicit GlWindow(Kind kind);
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
