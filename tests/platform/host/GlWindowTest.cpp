#include "platform/host/GlWindow.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace platform {
namespace {

/// The window's own surface, read back at its far corner after a fill of the whole of it.
bool FillsToItsFarCorner(Vector2Int argSize) {
    const GlWindow window(GlWindow::Kind::Offscreen, [argSize] { return argSize; });
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<GLubyte, 4> corner{};
    glReadPixels(argSize.x - 1, argSize.y - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data());
    return corner[0] == 255 && corner[3] == 255;
}

// A window's first picture goes into a surface of the size that the window had when its context was made: a window
// made small and enlarged after showed its first screen in a corner of 16 pixels, and black elsewhere until something
// moved. Run apart, since a second context would take the place of the one that the other tests draw with.
TEST(GlWindowTest, TheFirstPictureFillsTheWholeWindow) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Vector2Int& size : {Vector2Int(354, 630), Vector2Int(1024, 600)}) {
        EXPECT_EXIT(std::exit(FillsToItsFarCorner(size) ? 0 : 1), testing::ExitedWithCode(0), "")
            << size.x << "x" << size.y;
    }
}

}  // namespace
}  // namespace platform
