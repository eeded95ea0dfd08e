#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TemporaryDataDirectory.h"
#include "support/VirtualDisplay.h"
// After everything else, as some of X's names (None, Bool) are macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

/// The game as a player starts it on a display, with a data folder and a language, ended with the test.
class Game {
public:
    Game(const std::string& argDisplay, const std::string& argFolder, const std::string& argTemporary) {
        const std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lumara").string();
        if (process.Fork()) {
            setenv("DISPLAY", argDisplay.c_str(), 1);
            setenv("LANG", "en_US.UTF-8", 1);
            setenv("TMPDIR", argTemporary.c_str(), 1);
            unsetenv("LC_ALL");
            unsetenv("LC_MESSAGES");
            unsetenv("SDL_VIDEODRIVER");
            execl(program.c_str(), program.c_str(), "--data-dir", argFolder.c_str(), "--size", "360x640", nullptr);
            _exit(127);
        }
    }

    /// How it ended, once it has, within the time.
    std::optional<int> Ending(std::chrono::seconds argWithin) {
        for (const auto until = std::chrono::steady_clock::now() + argWithin; std::chrono::steady_clock::now() < until;
             std::this_thread::sleep_for(50ms)) {
            if (const std::optional<int> status = process.Ended()) {
                return status;
            }
        }
        return std::nullopt;
    }

    ChildProcess process;
};

/// The top-level windows from the bottom up, as a display without a window manager stacks them.
std::vector<Window> Stacking(Display* argDisplay) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(argDisplay, DefaultRootWindow(argDisplay), &root, &parent, &children, &count);
    std::vector<Window> windows(children, children + count);
    XFree(children);
    return windows;
}

/// The mapped window that the process says is its own, once it has drawn, within the time.
std::optional<Window> ShownWindowOf(Display* argDisplay, pid_t argProcess, std::chrono::seconds argWithin) {
    const Atom pidAtom = XInternAtom(argDisplay, "_NET_WM_PID", False);
    for (const auto until = std::chrono::steady_clock::now() + argWithin; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(100ms)) {
        for (const Window window : Stacking(argDisplay)) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long left = 0;
            unsigned char* data = nullptr;
            XWindowAttributes attributes{};
            if (XGetWindowProperty(argDisplay, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &left,
                                   &data) != Success ||
                data == nullptr) {
                continue;
            }
            const bool owned = count == 1 && pid_t(*reinterpret_cast<unsigned long*>(data)) == argProcess;
            XFree(data);
            if (owned && XGetWindowAttributes(argDisplay, window, &attributes) && attributes.map_state == IsViewable) {
                return window;
            }
        }
    }
    return std::nullopt;
}

/// The share of the window's pixels that are near the colour, once that share has reached `argAtLeast`, or the last
/// share seen within the time: a window draws a few frames before its picture settles.
double ShareOfColour(Display* argDisplay, Window argWindow, unsigned long argColour, double argAtLeast,
                     std::chrono::seconds argWithin) {
    double share = 0;
    for (const auto until = std::chrono::steady_clock::now() + argWithin;
         share < argAtLeast && std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(200ms)) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(argDisplay, argWindow, &attributes);
        XImage* image = XGetImage(argDisplay, argWindow, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (image == nullptr) {
            continue;
        }
        const auto near = [](unsigned long a, unsigned long b) {
            for (int shift : {0, 8, 16}) {
                if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 12) {
                    return false;
                }
            }
            return true;
        };
        long found = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                found += near(XGetPixel(image, x, y), argColour);
            }
        }
        share = double(found) / double(std::max(1, image->width * image->height));
        XDestroyImage(image);
    }
    return share;
}

// A second game on the data folder of one that runs brings that one to the front, over whatever the player had put
// over it, and says why in a window of its own in the game's own look, on the cream of the game's panels, which goes,
// and the second game ends, when the player closes it. It leaves nothing behind, and the first plays on.
TEST(SecondCopy, BringsTheRunningGameForwardAndSaysWhyInTheGamesOwnLook) {
    const VirtualDisplay server({"-screen", "0", "1024x768x24"});
    if (server.name.empty()) {
        GTEST_SKIP() << "no virtual display here";
    }
    const TemporaryDataDirectory data;
    const std::string folder = data.Path("game");
    // Each game's own, so that what the first keeps there does not count against the second.
    const std::string firstTemporary = data.Path("first-temporary");
    const std::string temporary = data.Path("temporary");
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(firstTemporary);
    std::filesystem::create_directories(temporary);
    Display* display = XOpenDisplay(server.name.c_str());
    ASSERT_NE(display, nullptr);

    Game first(server.name, folder, firstTemporary);
    const std::optional<Window> firstWindow = ShownWindowOf(display, first.process.pid(), 60s);
    ASSERT_TRUE(firstWindow) << "the first game opened no window";
    // The player has put another program's window over the game.
    const Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1024, 768, 0, 0, 0);
    XMapRaised(display, other);
    XSync(display, False);
    ASSERT_EQ(Stacking(display).back(), other);

    Game second(server.name, folder, temporary);
    const std::optional<Window> refusal = ShownWindowOf(display, second.process.pid(), 60s);
    ASSERT_TRUE(refusal) << "the second game showed no refusal";
    const std::vector<Window> stacking = Stacking(display);
    const auto at = [&](Window argWindow) { return std::ranges::find(stacking, argWindow) - stacking.begin(); };
    EXPECT_GT(at(*firstWindow), at(other)) << "the running game stayed behind the other window";
    EXPECT_EQ(stacking.back(), *refusal) << "the refusal is not in front";

    // Cream, #FFF4DC, as the game's panels are, over a good part of the small window; a box of the system's is grey.
    EXPECT_GT(ShareOfColour(display, *refusal, 0xFFF4DC, 0.15, 40s), 0.15);

    // Closed, as the window's close does, by the system's quit.
    kill(second.process.pid(), SIGTERM);
    const std::optional<int> ending = second.Ending(20s);
    ASSERT_TRUE(ending) << "the refused game did not end";
    EXPECT_TRUE(WIFEXITED(*ending) && WEXITSTATUS(*ending) == 1) << *ending;
    EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "the refusal's window left its folder";
    EXPECT_FALSE(first.Ending(1s)) << "the first game ended";
    XCloseDisplay(display);
}

}  // namespace
