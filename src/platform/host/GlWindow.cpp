#include "platform/host/GlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/base/Heap.h"

namespace platform {
namespace {

/// The threads that a software driver draws with, unless the environment says otherwise: six, or one for each processor
/// where there are fewer. By itself it starts one for each, and wakes them all for each piece of work it is handed,
/// which on the few tiles of an idle drawing costs more than they save, while a frame drawn whole goes faster with
/// more. The wakes cost the same however many processors there are, so the count does not follow them. On a quiet
/// machine of 15 processors, four threads scrolled the map at 84 frames a second and took 80 ms of processor time a
/// second on the idle map; six, 120 and 84-90; eight, 146 and 92-100, at the edge of the idle map's budget of 100. A
/// driver on a graphics card does not read it.
std::string SoftwareDrawingThreads() {
    constexpr unsigned MOST = 6;
    return std::to_string(std::min(MOST, std::max(1U, std::thread::hardware_concurrency())));
}

}  // namespace

GlWindow::GlWindow(Kind kind, const std::function<Vector2Int()>& size) {
    // Before the driver allocates anything.
    Heap::SetPolicy();
    // Read when the driver starts.
    setenv("LP_NUM_THREADS", SoftwareDrawingThreads().c_str(), 0);
    if (kind == Kind::Offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    // Without this folder there is no Wayland, whose library would print a complaint of its own when asked.
    if (!SDL_getenv("XDG_RUNTIME_DIR") && !SDL_getenv("WAYLAND_DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(fmt::format("there is no display to open a window on ({})", SDL_GetError()));
    }
    // SDL falls back on these by itself, and the game would run where nobody can see it. Asked for by name, as the
    // benchmarks do, the offscreen one is taken at its word.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    const bool isWanted = wanted && driver == wanted;
    if (kind == Kind::OnDisplay && !isWanted && (driver == "offscreen" || driver == "dummy")) {
        Fail("there is no display to open a window on");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(bits, 8);
    }
    // Everything is drawn into pictures of the game's own, each with its stencil, and copied onto the window, whose
    // own stencil and depth would only take memory: a software driver keeps them as large as the window.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const Vector2Int made = size ? size() : Vector2Int(16);
    window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, made.x, made.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) {
        Fail(fmt::format("OpenGL ES 3 is not available ({})", SDL_GetError()));
    }
}

GlWindow::~GlWindow() {
    Close();
}

void GlWindow::Fail(const std::string& what) {
    Close();
    throw std::runtime_error(what);
}

void GlWindow::Close() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace platform
