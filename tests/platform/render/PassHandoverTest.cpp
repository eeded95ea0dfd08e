#include <dlfcn.h>

#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/GraphicsDevice.h"
#include "support/IsolatedTest.h"

using namespace platform;

namespace {

/// What the device asked of the driver, in order: a 'D' for each draw call, an 'F' for each hand-over of the work.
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

}  // namespace
