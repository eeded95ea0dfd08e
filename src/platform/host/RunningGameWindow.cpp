/*
 * Finds the process that holds the lock on a directory and brings its windows to the front.
 * BringForwardTheGameHolding joins the two steps: LockHolderOf reads the process from the kernel's
 * table of locks, and BringForwardTheWindowOf looks for it among the processes that top-level
 * windows name in _NET_WM_PID. A true result means that a window was found, not that it came
 * forward.
 */
#include "platform/host/RunningGameWindow.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
// After the standard headers, as some of X's names (None, Bool) are macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace platform {

namespace {

/// The values of a property of 32-bit items on a window, empty where it has none of that type.
std::vector<unsigned long> LongsOf(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actualType, &format, &count, &left,
                           &data) == Success &&
        data != nullptr) {
        if (actualType == type && format == 32) {
            // Xlib hands 32-bit items over as C longs, which take 64 bits on many machines, so
            // they are read as unsigned long and not as a 32-bit type.
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        XFree(data);
    }
    return values;
}

/// The top-level windows: those the window manager lists, or, without one, the children of the root.
std::vector<Window> TopLevelWindows(Display* display) {
    const Window root = DefaultRootWindow(display);
    std::vector<Window> windows;
    for (const unsigned long window :
         LongsOf(display, root, XInternAtom(display, "_NET_CLIENT_LIST", False), XA_WINDOW)) {
        windows.push_back(window);
    }
    if (!windows.empty()) {
        return windows;
    }
    Window rootBack = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, root, &rootBack, &parent, &children, &count) != 0 && children != nullptr) {
        windows.assign(children, children + count);
        XFree(children);
    }
    return windows;
}

// Reads the features announced on the root window; where that property is absent the list is empty
// and the answer false.
bool Supports(Display* display, Atom feature) {
    const auto supported =
        LongsOf(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM);
    return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

/// A window that has gone meanwhile is no fault of this one's.
int IgnoreErrors(Display*, XErrorEvent*) {
    // Xlib ignores the returned value; what matters is having a handler, as the default one ends
    // the program.
    return 0;
}

}  // namespace

std::optional<pid_t> LockHolderOf(const std::string& directory) {
    struct stat place {};
    if (stat(directory.c_str(), &place) != 0) {
        return std::nullopt;
    }
    // Lines such as "1: FLOCK  ADVISORY  WRITE 4242 08:01:131075 0 EOF"; those of waiters begin "1: -> FLOCK".
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream words(line);
        std::string number, kind, mode, access, device;
        pid_t holder = 0;
        // A waiter's second word is "->", and reading its holder from "WRITE" fails too, so only
        // locks that are held get through.
        if (!(words >> number >> kind >> mode >> access >> holder >> device) || kind != "FLOCK" || holder <= 0) {
            continue;
        }
        unsigned int majorNumber = 0;
        unsigned int minorNumber = 0;
        uintmax_t inode = 0;
        // The device is in hexadecimal and the inode in decimal: 08:01:131075 is major 8, minor 1,
        // inode 131075. All three must match, since inode numbers repeat between file systems.
        if (std::sscanf(device.c_str(), "%x:%x:%" SCNuMAX, &majorNumber, &minorNumber, &inode) == 3 &&
            majorNumber == major(place.st_dev) && minorNumber == minor(place.st_dev) && inode == place.st_ino) {
            return holder;
        }
    }
    return std::nullopt;
}

bool BringForwardTheWindowOf(Display* display, pid_t process) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    // The handler is the whole process's, not this display's, so it is put back before returning.
    const auto before = XSetErrorHandler(IgnoreErrors);
    bool found = false;
    for (const Window window : TopLevelWindows(display)) {
        const auto owner = LongsOf(display, window, pidAtom, XA_CARDINAL);
        XWindowAttributes attributes{};
        // The attributes go unused: the call fails for a window that has closed since it was
        // listed, which is then skipped.
        if (owner.empty() || pid_t(owner.front()) != process || !XGetWindowAttributes(display, window, &attributes)) {
            continue;
        }
        found = true;
        if (Supports(display, active)) {
            // Asked as a pager would, which window managers heed for another program's window.
            XEvent request{};
            request.xclient.type = ClientMessage;
            request.xclient.window = window;
            request.xclient.message_type = active;
            request.xclient.format = 32;
            request.xclient.data.l[0] = 2;
            request.xclient.data.l[1] = CurrentTime;
            // Sent to the root with these masks, the event reaches the window manager and not the
            // window itself.
            XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                       &request);
        } else {
            XMapRaised(display, window);
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
        }
    }
    // Errors come back later than the requests that cause them. Waiting for the server here lets
    // them arrive while IgnoreErrors is still in place; the other way round, they could reach the
    // earlier handler.
    XSync(display, False);
    XSetErrorHandler(before);
    return found;
}

bool BringForwardTheGameHolding(const std::string& directory) {
    const std::optional<pid_t> holder = LockHolderOf(directory);
    if (!holder) {
        return false;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    const bool found = BringForwardTheWindowOf(display, *holder);
    XCloseDisplay(display);
    return found;
}

}  // namespace platform
