#include "platform/host/X11Rectangles.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>
// After the test library, some of whose names (None, Bool) are macros of X.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/VirtualDisplay.h"

namespace platform {
namespace {

constexpr uint32_t BACKGROUND = 0x204060;

/// A colour of its own for each rectangle and each pixel, whose red follows the column and green the row, so that a
/// rectangle put in the wrong place, upside down or with its colours in the wrong order shows.
uint32_t Pattern(int rectangle, int x, int y) {
    const auto red = uint32_t(x * 3 + rectangle * 70) & 0xFF;
    const auto green = uint32_t(y * 5 + rectangle * 40) & 0xFF;
    const auto blue = uint32_t(0x10 + rectangle * 0x30) & 0xFF;
    return red << 16 | green << 8 | blue;
}

/// The segments of memory that this process made to share and that are still there, each with how many attach it.
std::map<int, int> OwnSegments() {
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line);
    std::map<int, int> segments;
    while (std::getline(table, line)) {
        std::istringstream words(line);
        long key = 0;
        int id = 0;
        int mode = 0;
        long size = 0;
        pid_t maker = 0;
        pid_t last = 0;
        int attached = 0;
        if (words >> key >> id >> mode >> size >> maker >> last >> attached && maker == getpid()) {
            segments[id] = attached;
        }
    }
    return segments;
}

/// A window of X's own on a display, with what it should show, read back as X shows it.
class TestWindow {
public:
    TestWindow(Display* display, Vector2Int size) : display_(display), size_(size) {
        // What it shows stays where it is when the window grows.
        XSetWindowAttributes attributes{};
        attributes.background_pixel = BACKGROUND;
        attributes.bit_gravity = NorthWestGravity;
        window_ = XCreateWindow(display, DefaultRootWindow(display), 0, 0, size.x, size.y, 0, CopyFromParent,
                                InputOutput, CopyFromParent, CWBackPixel | CWBitGravity, &attributes);
        XMapWindow(display, window_);
        XSync(display, False);
        expected_.assign(size_t(size.x) * size.y, BACKGROUND);
    }
    ~TestWindow() { XDestroyWindow(display_, window_); }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    ::Window id() const { return window_; }

    void Resize(Vector2Int size) {
        std::vector<uint32_t> grown(size_t(size.x) * size.y, BACKGROUND);
        for (int y = 0; y < std::min(size.y, size_.y); ++y) {
            for (int x = 0; x < std::min(size.x, size_.x); ++x) {
                grown[size_t(y) * size.x + x] = expected_[size_t(y) * size_.x + x];
            }
        }
        expected_ = std::move(grown);
        size_ = size;
        XResizeWindow(display_, window_, size.x, size.y);
        XSync(display_, False);
    }

    /// Puts the rectangle in the colours of its pattern, and notes what the window should show after. The last of a
    /// picture goes to X at once, the others with it.
    void Put(const WindowPresenter::PutRectangle& put, int index, const PixelRect& fromTop, bool last = true) {
        put(
            fromTop,
            [&](uint32_t* into, size_t stride) {
                for (int y = 0; y < fromTop.size.y; ++y) {
                    for (int x = 0; x < fromTop.size.x; ++x) {
                        into[size_t(y) * stride + x] = Pattern(index, fromTop.min.x + x, fromTop.min.y + y);
                    }
                }
            },
            last);
        for (int y = fromTop.min.y; y < fromTop.min.y + fromTop.size.y; ++y) {
            for (int x = fromTop.min.x; x < fromTop.min.x + fromTop.size.x; ++x) {
                expected_[size_t(y) * size_.x + x] = Pattern(index, x, y);
            }
        }
    }

    /// Where the window first shows something other than it should, or empty when it shows all as it should; read
    /// through another connection to the display where one is given.
    std::string FirstWrongPixel(Display* through = nullptr) const {
        XImage* shown = XGetImage(through ? through : display_, window_, 0, 0, size_.x, size_.y, AllPlanes, ZPixmap);
        if (!shown) {
            return "the window cannot be read";
        }
        std::string wrong;
        for (int y = 0; y < size_.y && wrong.empty(); ++y) {
            for (int x = 0; x < size_.x && wrong.empty(); ++x) {
                const auto pixel = uint32_t(XGetPixel(shown, x, y) & 0xFFFFFF);
                if (const uint32_t should = expected_[size_t(y) * size_.x + x]; pixel != should) {
                    std::ostringstream text;
                    text << std::hex << "0x" << pixel << " instead of 0x" << should << std::dec << " at " << x << ", "
                         << y << " from the top";
                    wrong = text.str();
                }
            }
        }
        XDestroyImage(shown);
        return wrong;
    }

private:
    Display* display_;
    ::Window window_ = 0;
    Vector2Int size_;
    std::vector<uint32_t> expected_;
};

// The window shows each rectangle where it was put, rows from the top, in its colours, the last over the first, as
// the window grows and the rectangles with it; through memory shared with X where it can share it, and over the
// connection where it cannot: with the extension missing, and where X answers an attach with a refusal, as it does
// for a program on another machine. No memory is held shared once it is not needed.
TEST(X11RectanglesTest, TheWindowShowsTheRectanglesPutOnItWhetherXSharesMemoryOrNot) {
    struct Step {
        PixelRect fromTop;
        /// The window's size before the rectangle is put, where it changes.
        Vector2Int resize{0};
    };
    const std::vector<Step> steps{
        {{{0, 0}, {16, 8}}},
        // Beyond what the first needed, and over part of it.
        {{{8, 4}, {120, 90}}},
        {{{150, 110}, {50, 40}}},
        {{{100, 1}, {1, 1}}},
        {{{260, 180}, {40, 60}}, {300, 240}},
        {{{0, 200}, {300, 40}}},
    };
    struct Case {
        const char* display;
        std::initializer_list<const char*> server;
        bool overNetwork;
        bool shares;
    };
    for (const auto& [what, server, overNetwork, shares] : {
             Case{"a display that shares memory", {}, false, true},
             Case{"a display without the extension for it", {"-extension", "MIT-SHM"}, false, false},
             Case{"a display reached over the network", {"-listen", "tcp"}, true, false},
         }) {
        SCOPED_TRACE(what);
        const VirtualDisplay virtualDisplay(server);
        Display* display = virtualDisplay.name.empty()
                               ? nullptr
                               : XOpenDisplay(((overNetwork ? "localhost" : "") + virtualDisplay.name).c_str());
        if (!display) {
            GTEST_SKIP() << "no virtual display here for " << what;
        }
        const auto before = OwnSegments();
        {
            TestWindow window(display, {200, 150});
            WindowPresenter::PutRectangle put = X11RectanglesOn(display, window.id());
            ASSERT_TRUE(put);
            for (size_t index = 0; index < steps.size(); ++index) {
                if (steps[index].resize != Vector2Int(0)) {
                    window.Resize(steps[index].resize);
                }
                window.Put(put, int(index), steps[index].fromTop);
                EXPECT_EQ(window.FirstWrongPixel(), "") << "after rectangle " << index;
            }
            const auto sharedSegments = OwnSegments().size() - before.size();
            EXPECT_EQ(sharedSegments, shares ? 1 : 0);
            put = {};
            EXPECT_EQ(OwnSegments(), before) << "a segment left attached";
        }
        XCloseDisplay(display);
    }
}

/// A window of 200 by 150 on a display of its own, its rectangles put through X, with one small rectangle already put
/// apart from those a test puts, for the memory shared with X to be there before; and another program's connection to
/// the same display, which looks at the window as X shows it or holds X for a while.
class X11RectanglesOverOthersTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = virtualDisplay.name.empty() ? nullptr : XOpenDisplay(virtualDisplay.name.c_str());
        other = display ? XOpenDisplay(virtualDisplay.name.c_str()) : nullptr;
        if (!other) {
            GTEST_SKIP() << "no virtual display here";
        }
        testWindow.emplace(display, Vector2Int{200, 150});
        put = X11RectanglesOn(display, testWindow->id());
        ASSERT_TRUE(put);
        testWindow->Put(put, 2, {{180, 130}, {10, 10}});
        XSync(display, False);
    }

    void TearDown() override {
        put = {};
        testWindow.reset();
        if (other) {
            XCloseDisplay(other);
        }
        if (display) {
            XCloseDisplay(display);
        }
    }

    const VirtualDisplay virtualDisplay;
    Display* display = nullptr;
    Display* other = nullptr;
    std::optional<TestWindow> testWindow;
    WindowPresenter::PutRectangle put;
};

// A rectangle put over one that X has not yet put waits for X to put that one first, however busy X is: X reads what
// it puts from memory when it comes to it, and would put the first with the pixels of the next where they overlap, as
// each frame's tiles overlap the last's while the map scrolls. Whether X has come to a request shows in its answers,
// so the test needs no clock: the pixels of the next are read in only once X has said it put the first.
TEST_F(X11RectanglesOverOthersTest, ARectanglePutOverOneThatXHasNotPutYetWaitsForIt) {
    {
        TestWindow& window = *testWindow;
        struct Case {
            const char* name;
            PixelRect next;
            bool overlaps;
        };
        const Case cases[] = {
            {"one over its lower right", {{60, 40}, {100, 80}}, true},
            {"one that covers it whole", {{0, 0}, {150, 120}}, true},
            {"one inside it", {{40, 30}, {10, 10}}, true},
            {"one that touches it only along an edge", {{110, 10}, {30, 30}}, false},
        };
        for (const auto& [name, next, overlaps] : cases) {
            SCOPED_TRACE(name);
            window.Put(put, 0, {{10, 10}, {100, 80}});
            // The last request of the put above: X has put the first rectangle once it has answered that far.
            const unsigned long first = NextRequest(display) - 1;
            bool firstWasPut = false;
            const unsigned long asked = NextRequest(display);
            // The first rectangle of the next picture goes to X only with that picture's last.
            put(
                next,
                [&](uint32_t* into, size_t stride) {
                    firstWasPut = LastKnownRequestProcessed(display) >= first;
                    for (int y = 0; y < next.size.y; ++y) {
                        std::fill_n(into + size_t(y) * stride, next.size.x, 0xFFFFFF);
                    }
                },
                false);
            if (overlaps) {
                EXPECT_TRUE(firstWasPut) << "the pixels of the first were written over before X put it";
                // Read through the other program: the next has not gone to X yet, and the first shows as it was put.
                EXPECT_EQ(window.FirstWrongPixel(other), "") << "the first rectangle as X put it";
            } else {
                // Each wait costs a round trip to X, which a rectangle beside the last does not need.
                EXPECT_EQ(NextRequest(display), asked + 1) << "a rectangle beside the first waited for it";
            }
            // The next picture's last goes, and the window is as it should be for the next case.
            window.Put(put, 0, {{0, 0}, {200, 150}});
            XSync(display, False);
        }
    }
}

// X says when it has put the last rectangle of a picture, so that one put over it afterwards, as the glow of the map at
// rest over the last drawing's, goes without a round trip to ask whether X is done.
TEST_F(X11RectanglesOverOthersTest, ARectanglePutOverOneThatXSaidItPutGoesWithoutARoundTrip) {
    {
        TestWindow& window = *testWindow;
        // The other program holds X while the game puts the first rectangle, so that X's answer comes only after the
        // put has returned, and waits to be read.
        XGrabServer(other);
        XSync(other, False);
        window.Put(put, 0, {{10, 10}, {100, 80}});
        XUngrabServer(other);
        XSync(other, False);
        pollfd answer{ConnectionNumber(display), POLLIN, 0};
        ASSERT_EQ(poll(&answer, 1, 5000), 1) << "X did not say that it put the rectangle";
        const unsigned long next = NextRequest(display);
        window.Put(put, 1, {{60, 40}, {100, 80}});
        EXPECT_EQ(NextRequest(display), next + 1) << "more asked of X than the rectangle";
        EXPECT_EQ(window.FirstWrongPixel(), "");
    }
}

// Where X keeps a window's pixels in other words than those of red, green and blue that the game reads, nothing is put
// on it rectangle by rectangle, and the window's picture goes whole, through the driver.
TEST(X11RectanglesTest, AWindowThatKeepsItsPixelsOtherwiseGetsNoRectangles) {
    const VirtualDisplay virtualDisplay({"-screen", "0", "320x200x16"});
    Display* display = virtualDisplay.name.empty() ? nullptr : XOpenDisplay(virtualDisplay.name.c_str());
    if (!display) {
        GTEST_SKIP() << "no virtual display here";
    }
    {
        const TestWindow window(display, {100, 80});
        EXPECT_FALSE(X11RectanglesOn(display, window.id()));
    }
    XCloseDisplay(display);
}

}  // namespace
}  // namespace platform
