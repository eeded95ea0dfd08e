#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/GraphicsDevice.h"
#include "support/IsolatedTest.h"

using namespace platform;

namespace {

/// What the device asked of the driver, in order: a 'D' for each draw call, an 'F' for each hand-over of the work, a
/// 'W' for each wait for the work to be done and an 'M' for each picture's levels made.
std::string driverCalls;

template <typename Function>
Function* Driver(const char* argName) {
    // The next definition after this program's own is the driver's.
    auto* found = reinterpret_cast<Function*>(dlsym(RTLD_NEXT, argName));
    if (!found) {
        std::abort();
    }
    return found;
}

}  // namespace

// This program's definitions stand in front of the driver's for every caller in it; each notes the call and passes
// it on unchanged.
extern "C" void glFlush() {
    static auto* const driver = Driver<void()>("glFlush");
    driverCalls += 'F';
    driver();
}

extern "C" void glFinish() {
    static auto* const driver = Driver<void()>("glFinish");
    driverCalls += 'W';
    driver();
}

extern "C" void glGenerateMipmap(unsigned target) {
    static auto* const driver = Driver<void(unsigned)>("glGenerateMipmap");
    driverCalls += 'M';
    driver(target);
}

extern "C" void glDrawElements(unsigned mode, int count, unsigned type, const void* indices) {
    static auto* const driver = Driver<void(unsigned, int, unsigned, const void*)>("glDrawElements");
    driverCalls += 'D';
    driver(mode, count, type, indices);
}

namespace {

using PassHandoverTest = IsolatedTest;

// A software driver holds every texture and buffer that the work it was given reads, deleted or not, until it runs
// that work: each pass is handed over as it ends, and only then, so that what it holds is one pass and no more.
TEST_F(PassHandoverTest, EachPassIsHandedToTheDriverAsItEndsAndNotBefore) {
    GraphicsDevice& device = GraphicsDevice::Get();
    const Texture red(Bitmap(4, 4, {255, 0, 0, 255}));
    const Texture blue(Bitmap(4, 4, {0, 0, 255, 255}));
    // Two textures, so two draw calls in one pass.
    DrawList list;
    Geometry left;
    left.AddRect(Rect::FromMinMax({-1, -1}, {0, 1}), {0, 0, 1, 1});
    Geometry right;
    right.AddRect(Rect::FromMinMax({0, -1}, {1, 1}), {0, 0, 1, 1});
    list.Add(left, Matrix4(1), {.texture = &red});
    list.Add(right, Matrix4(1), {.texture = &blue});
    ASSERT_EQ(list.batches().size(), 2u);

    const RenderTexture first(16, 16);
    const RenderTexture second(16, 16);
    driverCalls.clear();
    device.Draw(list, {.target = &first, .clearColor = Color::BLACK});
    EXPECT_EQ(driverCalls, "DDF");
    device.Draw(list, {.target = &second});
    device.Draw(list, {.target = &second, .firstBatch = 1});
    EXPECT_EQ(driverCalls, "DDFDDFDF") << "a pass drawn into the same target as the one before is handed over too";

    // What was handed over is drawn as it was.
    const Bitmap drawn = device.ReadPixels(second);
    EXPECT_EQ(drawn.at(4, 8), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(drawn.at(12, 8), (Color32{0, 0, 255, 255}));
}

// The driver lets go of what a piece of work read only when it takes that piece's slot again, and a burst of pictures
// whose levels it draws, as when a screen opens, filled slots that it then left alone for minutes with their pages.
// Each picture's levels are made once the driver has finished what it had, so that it keeps to few slots.
TEST_F(PassHandoverTest, TheDriverFinishesItsWorkBeforeEachPictureHasItsLevelsMade) {
    GraphicsDevice& device = GraphicsDevice::Get();
    std::vector<std::unique_ptr<Texture>> pages;
    DrawList list;
    std::vector<Geometry> quads(3);
    for (size_t at = 0; at < quads.size(); ++at) {
        pages.push_back(std::make_unique<Texture>(Bitmap(64, 64, {uint8_t(80 * at), 0, 0, 255})));
        pages.back()->hasMipmaps = true;
        const float left = -1 + float(at) * 0.5f;
        quads[at].AddRect(Rect::FromMinMax({left, -1}, {left + 0.5f, 1}), {0, 0, 1, 1});
        list.Add(quads[at], Matrix4(1), {.texture = pages.back().get()});
    }
    const RenderTexture target(32, 32);
    driverCalls.clear();
    device.Draw(list, {.target = &target, .clearColor = Color::BLACK});
    std::string waitsAndLevels = driverCalls;
    std::erase_if(waitsAndLevels, [](char call) { return call != 'W' && call != 'M'; });
    EXPECT_EQ(waitsAndLevels, "WMWMWM");
}

}  // namespace
