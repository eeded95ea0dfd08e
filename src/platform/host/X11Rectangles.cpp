#include "platform/host/X11Rectangles.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <memory>

namespace platform {

WindowPresenter::PutRectangle X11RectanglesOn(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    Display* display = info.info.x11.display;
    const ::Window drawable = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, drawable, &attributes) || (attributes.depth != 24 && attributes.depth != 32) ||
        attributes.visual->red_mask != 0xFF0000 || attributes.visual->green_mask != 0xFF00 ||
        attributes.visual->blue_mask != 0xFF) {
        return {};
    }
    const std::shared_ptr<_XGC> context(XCreateGC(display, drawable, 0, nullptr),
                                        [display](GC made) { XFreeGC(display, made); });
    Visual* visual = attributes.visual;
    const int depth = attributes.depth;
    return [=](const PixelRect& fromTop, const std::vector<uint32_t>& pixels) {
        XImage* image = XCreateImage(display, visual, depth, ZPixmap, 0,
                                     reinterpret_cast<char*>(const_cast<uint32_t*>(pixels.data())), fromTop.size.x,
                                     fromTop.size.y, 32, fromTop.size.x * 4);
        if (!image) {
            return;
        }
        XPutImage(display, drawable, context.get(), image, 0, 0, fromTop.min.x, fromTop.min.y, fromTop.size.x,
                  fromTop.size.y);
        // The pixels are the caller's.
        image->data = nullptr;
        XDestroyImage(image);
        XFlush(display);
    };
}

}  // namespace platform
