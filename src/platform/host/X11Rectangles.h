#pragma once

#include "platform/render/WindowPresenter.h"

struct SDL_Window;
struct _XDisplay;

namespace platform {

/// Puts rectangles of pixels straight on the window where X shows it and keeps its pixels as words of red, green and
/// blue; nothing elsewhere. Only a driver that draws in software should have this, since it puts its own pictures on
/// the window the same way: another keeps the window's pixels where X cannot see them.
WindowPresenter::PutRectangle X11RectanglesOn(SDL_Window* window);
/// The same for a window of X's own, on a display that stays open for as long as what this gives is kept.
WindowPresenter::PutRectangle X11RectanglesOn(_XDisplay* display, unsigned long window);

}  // namespace platform
