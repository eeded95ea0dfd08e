#include "platform/host/RunningGameWindow.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>

#include "platform/device/DirectoryLock.h"
#include "support/ChildProcess.h"
#include "support/TemporaryDataDirectory.h"
#include "support/VirtualDisplay.h"
// After everything else, as some of X's names (None, Bool) are macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {
namespace {

/// Another game, which holds the folder as a game does until it is ended.
class HoldingGame : public AnsweringProcess {
public:
    explicit HoldingGame(const std::string& argDirectory)
        : AnsweringProcess([argDirectory] {
              // Held until the process ends.
              static std::optional<DirectoryLock> lock;
              lock = DirectoryLock::TryTake(argDirectory);
              return lock ? 'y' : 'n';
          }) {
        EXPECT_EQ(answer, 'y');
    }
};

Window MappedWindowOf(Display* argDisplay, pid_t argOwner) {
    const Window window = XCreateSimpleWindow(argDisplay, DefaultRootWindow(argDisplay), 0, 0, 100, 100, 0, 0, 0);
    const auto owner = static_cast<unsigned long>(argOwner);
    XChangeProperty(argDisplay, window, XInternAtom(argDisplay, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&owner), 1);
    XMapWindow(argDisplay, window);
    XSync(argDisplay, False);
    return window;
}

Window TopWindow(Display* argDisplay) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(argDisplay, DefaultRootWindow(argDisplay), &root, &parent, &children, &count);
    const Window top = count > 0 ? children[count - 1] : 0;
    XFree(children);
    return top;
}

// The holder is found by the folder's own lock, which names no process anywhere else.
TEST(RunningGameWindow, FindsTheProcessThatHoldsTheFolder) {
    TemporaryDataDirectory held;
    TemporaryDataDirectory free;
    const HoldingGame game(held.path());
    EXPECT_EQ(LockHolderOf(held.path()), game.pid());
    EXPECT_EQ(LockHolderOf(free.path()), std::nullopt);
}

// Without a window manager the game's window is raised over the others and given the keyboard; with one that answers
// for the active window it is asked to bring it forward instead, and nothing else is touched. Another process's
// windows stay where they are.
TEST(RunningGameWindow, BringsForwardTheHoldersWindowAlone) {
    const VirtualDisplay server;
    if (server.name.empty()) {
        GTEST_SKIP() << "no virtual display here";
    }
    for (const bool withManager : {false, true}) {
        SCOPED_TRACE(withManager ? "with a window manager" : "without one");
        Display* display = XOpenDisplay(server.name.c_str());
        ASSERT_NE(display, nullptr);
        TemporaryDataDirectory folder;
        const HoldingGame game(folder.path());
        const Window gameWindow = MappedWindowOf(display, game.pid());
        const Window otherWindow = MappedWindowOf(display, getpid());
        XSetInputFocus(display, otherWindow, RevertToParent, CurrentTime);

        // A manager of its own, on a connection of its own, that takes the requests and lists what it answers for.
        Display* manager = XOpenDisplay(server.name.c_str());
        ASSERT_NE(manager, nullptr);
        const Atom active = XInternAtom(manager, "_NET_ACTIVE_WINDOW", False);
        if (withManager) {
            XChangeProperty(manager, DefaultRootWindow(manager), XInternAtom(manager, "_NET_SUPPORTED", False), XA_ATOM,
                            32, PropModeReplace, reinterpret_cast<const unsigned char*>(&active), 1);
            XSelectInput(manager, DefaultRootWindow(manager), SubstructureRedirectMask);
        }
        XSync(manager, False);

        EXPECT_FALSE(BringForwardTheWindowOf(display, game.pid() + 100000));
        EXPECT_TRUE(BringForwardTheWindowOf(display, game.pid()));
        XSync(manager, False);

        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        if (withManager) {
            EXPECT_EQ(focus, otherWindow);
            EXPECT_EQ(TopWindow(display), otherWindow);
            ASSERT_GT(XPending(manager), 0);
            XEvent request{};
            XNextEvent(manager, &request);
            EXPECT_EQ(request.type, ClientMessage);
            EXPECT_EQ(request.xclient.message_type, active);
            EXPECT_EQ(request.xclient.window, gameWindow);
        } else {
            EXPECT_EQ(focus, gameWindow);
            EXPECT_EQ(TopWindow(display), gameWindow);
        }
        XCloseDisplay(manager);
        XCloseDisplay(display);
    }
}

}  // namespace
}  // namespace platform
