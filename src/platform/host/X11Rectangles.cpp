#include "platform/host/X11Rectangles.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {
namespace {

/// Whether the last request that X answered failed, while the handler that notes it is set.
bool xFailed = false;

int NoteFailure(Display*, XErrorEvent*) {
    xFailed = true;
    return 0;
}

/// A picture that the program and X share, as large as the window at least, where each rectangle is read into its
/// own place and put on the window from there: X reads it from memory rather than being sent it, and nothing is read
/// into a buffer of its own first. A rectangle is written again only once X has put the last that overlaps it.
class SharedPicture {
public:
    SharedPicture(Display* display, Visual* visual, int depth) : display_(display), visual_(visual), depth_(depth) {}
    ~SharedPicture() { Free(); }
    SharedPicture(const SharedPicture&) = delete;
    SharedPicture& operator=(const SharedPicture&) = delete;

    /// False when X shares no memory with this program, as over a network, or the rectangle cannot be put so.
    bool Put(::Window drawable, GC context, const PixelRect& fromTop, const WindowPresenter::ReadRectangle& read,
             bool last) {
        const Vector2Int needed = fromTop.min + fromTop.size;
        if ((!image_ || needed.x > image_->width || needed.y > image_->height) &&
            !Make(glm::max(needed, image_ ? Vector2Int(image_->width, image_->height) : Vector2Int(0)))) {
            return false;
        }
        if (Overlaps(fromTop)) {
            // X's answers since, as the note that it put the last of a picture, may already be waiting to be read: a
            // flush reads them, whatever waits in the queue of events already.
            XFlush(display_);
            if (Overlaps(fromTop)) {
                XSync(display_, False);
                inFlight_.clear();
            }
        }
        const auto stride = size_t(image_->bytes_per_line) / sizeof(uint32_t);
        read(reinterpret_cast<uint32_t*>(image_->data) + size_t(fromTop.min.y) * stride + fromTop.min.x, stride);
        XShmPutImage(display_, drawable, context, image_, fromTop.min.x, fromTop.min.y, fromTop.min.x, fromTop.min.y,
                     fromTop.size.x, fromTop.size.y, last ? True : False);
        // Each flush wakes X: the rectangles of a picture go together.
        if (last) {
            XFlush(display_);
        }
        inFlight_.push_back({fromTop, NextRequest(display_) - 1});
        return true;
    }

private:
    /// A rectangle put, and the number of the request that put it.
    struct Sent {
        PixelRect fromTop;
        unsigned long request;
    };

    /// Whether the rectangle overlaps one that X has not said it has put yet. X does what it is asked in order, so it
    /// has put all up to the last request that it answered; the last rectangle of each picture asks X to say when it
    /// is put, so that an answer comes without a round trip to ask for one.
    bool Overlaps(const PixelRect& fromTop) {
        const unsigned long answered = LastKnownRequestProcessed(display_);
        std::erase_if(inFlight_, [&](const Sent& put) { return put.request <= answered; });
        return std::ranges::any_of(inFlight_, [&](const Sent& put) { return put.fromTop.Overlaps(fromTop); });
    }

    bool Make(Vector2Int size) {
        Free();
        if (!XShmQueryExtension(display_)) {
            return false;
        }
        image_ = XShmCreateImage(display_, visual_, depth_, ZPixmap, nullptr, &segment_, size.x, size.y);
        if (!image_ || image_->bits_per_pixel != 32) {
            Free();
            return false;
        }
        segment_.shmid = shmget(IPC_PRIVATE, size_t(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
        if (segment_.shmid < 0) {
            Free();
            return false;
        }
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        segment_.readOnly = True;
        // X answers an attach it cannot make, as from another machine, with an error, which is only known once it
        // has answered.
        XSync(display_, False);
        xFailed = false;
        const auto previous = XSetErrorHandler(NoteFailure);
        const bool attached = segment_.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display_, &segment_);
        XSync(display_, False);
        XSetErrorHandler(previous);
        attached_ = attached && !xFailed;
        // Gone once both sides let go, even if this program ends without doing so.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        if (!attached_) {
            Free();
            return false;
        }
        return true;
    }

    void Free() {
        if (attached_) {
            XShmDetach(display_, &segment_);
            XSync(display_, False);
            attached_ = false;
        }
        if (segment_.shmaddr && segment_.shmaddr != reinterpret_cast<char*>(-1)) {
            shmdt(segment_.shmaddr);
        }
        if (image_) {
            image_->data = nullptr;
            XDestroyImage(image_);
        }
        image_ = nullptr;
        segment_ = {};
        inFlight_.clear();
    }

    Display* display_;
    Visual* visual_;
    int depth_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
    bool attached_ = false;
    /// Put since X last said that it had done all asked of it.
    std::vector<Sent> inFlight_;
};

}  // namespace

WindowPresenter::PutRectangle X11RectanglesOn(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    return X11RectanglesOn(info.info.x11.display, info.info.x11.window);
}

WindowPresenter::PutRectangle X11RectanglesOn(Display* display, unsigned long drawable) {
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
    auto shared = std::make_shared<SharedPicture>(display, visual, depth);
    auto sharing = std::make_shared<bool>(true);
    return [=](const PixelRect& fromTop, const WindowPresenter::ReadRectangle& read, bool last) {
        if (*sharing && shared->Put(drawable, context.get(), fromTop, read, last)) {
            return;
        }
        *sharing = false;
        std::vector<uint32_t> pixels(size_t(fromTop.size.x) * fromTop.size.y);
        read(pixels.data(), size_t(fromTop.size.x));
        XImage* image = XCreateImage(display, visual, depth, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()),
                                     fromTop.size.x, fromTop.size.y, 32, fromTop.size.x * 4);
        if (!image) {
            return;
        }
        XPutImage(display, drawable, context.get(), image, 0, 0, fromTop.min.x, fromTop.min.y, fromTop.size.x,
                  fromTop.size.y);
        // The pixels are this function's own.
        image->data = nullptr;
        XDestroyImage(image);
        if (last) {
            XFlush(display);
        }
    };
}

}  // namespace platform
