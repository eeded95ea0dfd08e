#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WindowPresenter.h"
#include "support/SceneTest.h"

using namespace platform;

namespace {

constexpr Color32 BLACK{0, 0, 0, 255}, RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255};

/// Looks at real pixels. The view runs from -4 to 4 both ways, and every sprite is a white square of one unit.
class DrawingTest : public SceneTest {
protected:
    DrawingTest() { Screen::setMetrics({80, 80}); }

    void Show(const std::string& children) {
        Build(
            "children:\n- {name: Camera, position: [0, 0, -10], components: {Camera: {orthographicSize: 4, "
            "cullingMask: Default}}}" +
            children);
        const auto square = Sprite::FromTexture(Texture::White(), 1);
        for (const auto& renderer : Scene::FindComponents<SpriteRenderer>()) {
            renderer->sprite = square;
        }
        for (const auto& mask : Scene::FindComponents<SpriteMask>()) {
            mask->sprite = square;
        }
    }

    static Color32 At(float x, float y = 0.05f) { return CaptureScreen().at(int(40 + 10 * x), int(40 + 10 * y)); }

    static auto Is(Color32 expected) {
        const auto near = [](int channel) {
            return testing::AllOf(testing::Ge(channel - 2), testing::Le(channel + 2));
        };
        return testing::FieldsAre(near(expected.r), near(expected.g), near(expected.b), near(expected.a));
    }
};

TEST_F(DrawingTest, SortsByOrderThenDepthAndKeepsGroupsTogether) {
    Show(R"(
- {name: High, position: [-2, 0, 5], components: {SpriteRenderer: {color: "#F00", sortingOrder: 1}}}
- {name: Low, position: [-2, 0, 0], components: {SpriteRenderer: {color: "#00F"}}}
- {name: Near, position: [0, 0, -1], components: {SpriteRenderer: {color: "#0F0"}}}
- {name: Far, position: [0, 0, 1], components: {SpriteRenderer: {color: "#00F"}}}
- {name: Cover, position: [2, 0], components: {SpriteRenderer: {color: "#00F", sortingOrder: 2}}}
- name: Group
  position: [2, 0]
  components: {SortingGroup: {sortingOrder: 1}}
  children: [{name: Member, components: {SpriteRenderer: {color: "#F00", sortingOrder: 9}}}])");
    EXPECT_THAT(At(-2), Is(RED));
    EXPECT_THAT(At(0), Is(GREEN));
    EXPECT_THAT(At(2), Is(BLUE));

    Find<SortingGroup>("Group")->setEnabled(false);
    Scene::Find("Near")->DestroyImmediately();
    Scene::Find("High")->setLayer(LayerIndex("UI"));
    EXPECT_THAT(At(-2), Is(BLUE));
    EXPECT_THAT(At(0), Is(BLUE));
    EXPECT_THAT(At(2), Is(RED));
}

TEST_F(DrawingTest, SpritesAndTrailsMaskWithoutShowing) {
    Show(R"(
- {name: In, components: {SpriteRenderer: {color: "#F00", size: 8, maskInteraction: VisibleInsideMask}}}
- {name: Out, components: {SpriteRenderer: {color: "#00F", size: 8, maskInteraction: VisibleOutsideMask}}}
- {name: Mask, position: [-3, 0], components: {SpriteMask: {sortingOrder: 5}}}
- {name: Trail, position: [0, 0], components: {TrailRenderer: {actsAsMask: true, width: 1, time: 0.5}}})");
    RunFrames();
    Scene::Find("Trail")->transform().setPosition({3, 0, 0});
    RunFrames();
    EXPECT_THAT(At(-3), Is(RED));
    EXPECT_THAT(At(-1), Is(BLUE));
    EXPECT_THAT(At(2), Is(RED));
    EXPECT_THAT(At(2, 1), Is(BLUE));

    RunFrames(40);
    EXPECT_THAT(At(2), Is(BLUE));
}

TEST_F(DrawingTest, MaterialsTintAddAndRecolorAndCopiesAreTheirOwn) {
    Show(R"(
- {name: Ground, position: [0, 0, 1], components: {SpriteRenderer: {color: "#00F", size: 8}}}
- {name: Half, position: [-3, 0], components: {SpriteRenderer: {material: {colors: {_Color: "#FF000080"}}}}}
- {name: Glow, position: [-1, 0], components: {SpriteRenderer: {color: "#F00", material: {shader: Additive}}}}
- {name: Flash, position: [1, 0], components: {SpriteRenderer: {color: "#F00", material: materials/flash}}}
- {name: Calm, position: [2, 0], components: {SpriteRenderer: {color: "#F00", material: materials/flash}}}
- {name: Dyed, position: [3, 0], components: {SpriteRenderer: {material: {shader: Recolor, colors: {_Color: "#0F0"}}}}})");
    Find<SpriteRenderer>("Flash")->material()->SetColor("_ColorAdd", {0, 1, 0, 0});
    EXPECT_THAT(At(-3), Is({128, 0, 127, 255}));
    EXPECT_THAT(At(-1), Is({255, 0, 255, 255}));
    EXPECT_THAT(At(1), Is({255, 255, 0, 255}));
    EXPECT_THAT(At(2), Is(RED));
    EXPECT_GT(At(3).g, At(3).r + 40);

    Find<SpriteRenderer>("Dyed")->material()->SetFloat("_EffectToggle", 0);
    EXPECT_THAT(At(3), Is(Color32::WHITE));
}

TEST_F(DrawingTest, GraphicsInTheWorldAndCanvasesAreDrawnWithTheGroupsAndCanvasNowAboveThem) {
    Show(R"(
- name: Faded
  components: {CanvasGroup: {alpha: 0.5}}
  children: [{name: Spot, rect: {size: 2}, components: {Image: {color: "#F00"}}}]
- {name: Plain}
- {name: Hidden, components: {Canvas: {enabled: false}}}
- name: Board
  position: [0, 2]
  rect: {size: 2}
  components: {Canvas: {worldSpace: true}}
  children: [{name: Tile, rect: {size: 2}, components: {Image: {color: "#F00"}}}])");
    const auto spot = Find("Spot");
    const auto group = Find<CanvasGroup>("Faded");
    EXPECT_THAT(At(0), Is({128, 0, 0, 255}));

    group->setAlpha(1);
    EXPECT_THAT(At(0), Is(RED));

    group->setAlpha(0.25f);
    spot->SetParent(Find("Plain"));
    EXPECT_THAT(At(0), Is(RED));

    spot->SetParent(Find("Faded"));
    EXPECT_THAT(At(0), Is({64, 0, 0, 255}));

    // A canvas that is switched off hides what is below it.
    spot->SetParent(Find("Hidden"));
    EXPECT_THAT(At(0), Is(BLACK));
    spot->SetParent(Find("Plain"));
    EXPECT_THAT(At(0), Is(RED));

    EXPECT_THAT(At(0, 2.05f), Is(RED));
    Find("Board")->SetParent(Find("Faded"));
    EXPECT_THAT(At(0, 2.05f), Is({64, 0, 0, 255}));
}

/// A dialog that fades with a group on its canvas shows at the alpha of the fade, step by step, with the groups above
/// and below it each counted once, also while one of them fades too.
TEST_F(DrawingTest, ACanvasThatFadesShowsAtTheAlphaOfItsFadeWithEachGroupOnce) {
    Show(R"(
- name: Above
  components: {CanvasGroup: {}}
  children:
  - name: Dialog
    rect: {size: 2}
    components: {Canvas: {worldSpace: true}, CanvasGroup: {}}
    children:
    - name: Panel
      rect: {size: 2}
      components: {CanvasGroup: {}}
      children: [{name: Face, rect: {size: 2}, components: {Image: {color: "#F00"}}}])");
    struct Case {
        const char* name;
        float above;
        /// The panel's alpha while the dialog's is the one given.
        std::function<float(float)> panel;
    };
    const Case cases[] = {
        {"the dialog alone", 1, [](float) { return 1.f; }},
        {"under a group and over another", 0.5f, [](float) { return 0.8f; }},
        {"while the panel fades the other way", 1, [](float argDialog) { return 1 - argDialog; }},
    };
    for (const auto& [name, above, panel] : cases) {
        for (int step = 0; step <= 10; ++step) {
            const float dialog = 0.1f * float(step);
            Find<CanvasGroup>("Above")->setAlpha(above);
            Find<CanvasGroup>("Dialog")->setAlpha(dialog);
            Find<CanvasGroup>("Panel")->setAlpha(panel(dialog));
            const auto red = uint8_t(std::lround(255 * above * dialog * panel(dialog)));
            EXPECT_THAT(At(0), Is({red, 0, 0, 255})) << name << ", the dialog at " << dialog;
        }
    }
}

TEST_F(DrawingTest, ACameraWithATextureLeavesTheScreenAloneAndStartsEachFrameClean) {
    Show("\n- {name: Dot, position: [0, 3], components: {SpriteRenderer: {color: \"#00FF0080\"}}}");
    const auto texture = Find<Camera>("Camera")->targetTexture = std::make_shared<RenderTexture>(8, 16);
    EXPECT_THAT(At(0, 3), Is(BLACK));
    EXPECT_THAT(At(0, 3), Is(BLACK));
    EXPECT_THAT(texture->ReadPixels().at(4, 14), Is({0, 255, 0, 128}));
    EXPECT_THAT(texture->ReadPixels().at(4, 1), Is({}));

    texture->Release();
    EXPECT_FALSE(texture->isCreated());
}

TEST_F(DrawingTest, APictureWithASourceLeavesTheDeviceWhenItIsNotDrawnAndComesBackFromIt) {
    Show("\n- {name: Dot, components: {SpriteRenderer: {}}}");
    int reads = 0;
    const auto page = std::make_shared<Texture>(4, 4, [&] {
        ++reads;
        return Bitmap(4, 4, RED);
    });
    Find<SpriteRenderer>("Dot")->sprite = Sprite::FromTexture(page, 4);
    // Drawn now and then, it stays.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_THAT(At(0), Is(RED));
        Clock::Advance(40);
    }
    EXPECT_EQ(reads, 1);

    Find<SpriteRenderer>("Dot")->setEnabled(false);
    At(0);
    Clock::Advance(61);
    At(0);
    Find<SpriteRenderer>("Dot")->setEnabled(true);
    EXPECT_THAT(At(0), Is(RED));
    EXPECT_EQ(reads, 2);
}

/// Told that a screen has gone for good, the device lets go at once of the pictures not drawn since it went, which come
/// back from their sources when drawn again; what was drawn since stays, and so does a picture decoded ahead and put
/// on the device since, which has yet to be drawn.
TEST_F(DrawingTest, PicturesNotDrawnSinceAMomentLeaveTheDeviceAtOnceAndComeBackWhenDrawn) {
    Show(
        "\n- {name: Gone, position: [-2, 0], components: {SpriteRenderer: {}}}"
        "\n- {name: Stays, position: [2, 0], components: {SpriteRenderer: {}}}");
    std::map<std::string, int> reads;
    const auto page = [&](const char* name, Color32 color) {
        auto texture = std::make_shared<Texture>(8, 8, [&reads, name, color] {
            ++reads[name];
            return Bitmap(8, 8, color);
        });
        texture->name = name;
        texture->decodesAnywhere = true;
        return texture;
    };
    const auto gone = page("gone", RED);
    const auto stays = page("stays", GREEN);
    const auto ahead = page("ahead", BLUE);
    Find<SpriteRenderer>("Gone")->sprite = Sprite::FromTexture(gone, 8);
    Find<SpriteRenderer>("Stays")->sprite = Sprite::FromTexture(stays, 8);
    const auto onDevice = [] { return Texture::MemoryInUse().onDevice; };
    CaptureScreen();
    const size_t withBoth = onDevice();

    Clock::Advance(1);
    const double wentAt = Clock::Seconds();
    Find<SpriteRenderer>("Gone")->setEnabled(false);
    Clock::Advance(0.5);
    GraphicsDevice::DecodeAhead(ahead);
    // A frame makes room for it and the next fills the room, each drawing what stays.
    CaptureScreen();
    CaptureScreen();
    ASSERT_FALSE(ahead->isDecodingAhead());
    const size_t picture = 8 * 8 * 4;
    ASSERT_EQ(onDevice(), withBoth + picture);
    GraphicsDevice::LetGoOfWhatWasNotDrawnSince(wentAt);
    EXPECT_EQ(onDevice(), withBoth) << "the picture not drawn since, and only it, is gone";

    Find<SpriteRenderer>("Gone")->setEnabled(true);
    Find<SpriteRenderer>("Stays")->sprite = Sprite::FromTexture(ahead, 8);
    EXPECT_THAT(At(-2), Is(RED));
    EXPECT_THAT(At(2), Is(BLUE));
    EXPECT_EQ(onDevice(), withBoth + picture);
    EXPECT_EQ(reads, (std::map<std::string, int>{{"ahead", 1}, {"gone", 2}, {"stays", 1}}));
}

/// A screen that knows a picture will not be drawn for a while lets its copy on the device go at once, where the
/// picture can be read again; a picture given its pixels has nothing to come back from and keeps it.
TEST_F(DrawingTest, APictureLetGoOfLeavesTheDeviceAtOnceAndComesBackFromItsSourceUnlessItHasNone) {
    Show(
        "\n- {name: Dot, components: {SpriteRenderer: {}}}\n- {name: Given, position: [2, 0], components: "
        "{SpriteRenderer: {}}}");
    int reads = 0;
    const auto page = std::make_shared<Texture>(4, 4, [&] {
        ++reads;
        return Bitmap(4, 4, RED);
    });
    const auto given = std::make_shared<Texture>(Bitmap(4, 4, BLUE));
    Find<SpriteRenderer>("Dot")->sprite = Sprite::FromTexture(page, 4);
    Find<SpriteRenderer>("Given")->sprite = Sprite::FromTexture(given, 4);
    EXPECT_FALSE(GraphicsDevice::LetGoOf(*page)) << "not drawn yet";
    EXPECT_THAT(At(0), Is(RED));
    const size_t drawn = Texture::MemoryInUse().onDevice;

    EXPECT_TRUE(GraphicsDevice::LetGoOf(*page));
    EXPECT_FALSE(page->hasDeviceCopy());
    EXPECT_EQ(Texture::MemoryInUse().onDevice, drawn - 4 * 4 * 4);
    EXPECT_FALSE(GraphicsDevice::LetGoOf(*given));
    EXPECT_TRUE(given->hasDeviceCopy());

    EXPECT_THAT(At(0), Is(RED));
    EXPECT_THAT(At(2), Is(BLUE));
    EXPECT_EQ(reads, 2);
    EXPECT_TRUE(page->hasDeviceCopy());
    EXPECT_EQ(Texture::MemoryInUse().onDevice, drawn);
}

/// A picture drawn small for a while keeps on the device only the levels of its mipmaps that its draws sample, put on
/// again from its source too, and draws as it did with them all. Wanted larger, in the window or through a window
/// grown, it is read again for the levels it then needs, and draws as a picture never trimmed.
TEST_F(DrawingTest, APictureKeepsOnTheDeviceOnlyTheLevelsItsDrawsSampleAndDrawsAsWithThemAll) {
    Show("\n- {name: Dot, components: {SpriteRenderer: {}}}");
    constexpr int SIZE = 64;
    // Each level of the mipmaps differs from the next.
    Bitmap pattern(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            pattern.at(x, y) = Color32{uint8_t(x * 4), uint8_t(y * 4), uint8_t((x ^ y) & 1 ? 255 : 0), 255};
        }
    }
    int reads = 0;
    const auto source = [&] {
        ++reads;
        return pattern;
    };
    const auto twinDrawn = [&](float pixelsPerUnit) {
        const auto twin = std::make_shared<Texture>(SIZE, SIZE, source);
        twin->hasMipmaps = true;
        Find<SpriteRenderer>("Dot")->sprite = Sprite::FromTexture(twin, pixelsPerUnit);
        return CaptureScreen().pixels();
    };
    const auto onDevice = [] { return Texture::MemoryInUse().onDevice; };
    struct Case {
        const char* name;
        /// How large it is drawn for a while, and what that keeps on the device.
        float pixelsPerUnit;
        size_t bytesKept;
        /// What then wants the first level, and whether that reads the picture again.
        float largerPixelsPerUnit;
        Vector2Int window;
        bool readAgain;
    };
    // Ten pixels show the 64 of a side, sampling the last level only; 34 sample the second level, so that the first,
    // though not sampled, stays, since without it the second would be magnified.
    for (const auto& [name, pixelsPerUnit, bytesKept, largerPixelsPerUnit, window, readAgain] :
         {Case{"larger", SIZE, 16 * 16 * 4, SIZE / 8.f, {80, 80}, true},
          Case{"in a window grown", SIZE, 16 * 16 * 4, SIZE, {640, 640}, true},
          Case{"near two texels a pixel, then larger",
               SIZE * 10 / 34.f,
               (64 * 64 + 32 * 32) * 4,
               SIZE / 8.f,
               {80, 80},
               false}}) {
        Screen::setMetrics({80, 80});
        const std::vector<Color32> whole = twinDrawn(pixelsPerUnit);
        const auto page = std::make_shared<Texture>(SIZE, SIZE, source);
        page->hasMipmaps = true;
        const Ref<SpriteRenderer> dot = Find<SpriteRenderer>("Dot");
        dot->sprite = Sprite::FromTexture(page, pixelsPerUnit);
        const size_t before = onDevice();
        EXPECT_TRUE(CaptureScreen().pixels() == whole) << name;
        EXPECT_EQ(onDevice() - before, (64 * 64 + 32 * 32 + 16 * 16) * 4) << name;
        // Pictures taken are drawn whole, a frame that draws much, which trims only what has waited past its time.
        Clock::Advance(16);
        CaptureScreen();
        EXPECT_EQ(onDevice() - before, bytesKept) << name;
        EXPECT_TRUE(CaptureScreen().pixels() == whole) << name;

        dot->setEnabled(false);
        CaptureScreen();
        Clock::Advance(61);
        CaptureScreen();
        dot->setEnabled(true);
        reads = 0;
        EXPECT_TRUE(CaptureScreen().pixels() == whole) << name;
        EXPECT_EQ(onDevice() - before, bytesKept) << name;
        EXPECT_EQ(reads, 1) << name;

        dot->sprite = Sprite::FromTexture(page, largerPixelsPerUnit);
        Screen::setMetrics({window.x, window.y});
        const std::vector<Color32> trimmedFirst = CaptureScreen().pixels();
        EXPECT_EQ(reads, readAgain ? 2 : 1) << name;
        EXPECT_TRUE(trimmedFirst == twinDrawn(largerPixelsPerUnit)) << name;
    }
}

/// Trimming costs some milliseconds a picture. Pictures that settled together trim one a frame, where the frames draw
/// little; while every frame draws much, as the map's do while it scrolls, none trims until it has waited a while.
TEST_F(DrawingTest, PicturesThatSettledTogetherTrimOneAFrameAndWaitForFramesThatDrawLittle) {
    Show(
        "\n- {name: Back, position: [0, 0, 1], scale: 8, components: {SpriteRenderer: {}}}"
        "\n- {name: Left, position: [-2, 0]}\n- {name: Right, position: [2, 0]}\n- {name: Middle, position: [0, 2]}");
    constexpr int SIZE = 64;
    const auto source = [] { return Bitmap(SIZE, SIZE, Color32{200, 100, 50, 255}); };
    const auto onDevice = [] { return Texture::MemoryInUse().onDevice; };
    const RenderTexture kept(80, 80);
    RenderChanges(kept);
    const size_t before = onDevice();
    for (const char* name : {"Left", "Right", "Middle"}) {
        const auto page = std::make_shared<Texture>(SIZE, SIZE, source);
        page->hasMipmaps = true;
        // Ten pixels show the 64 of a side, which samples the last level only.
        Scene::Find(name)->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(page, SIZE);
    }
    RenderChanges(kept);
    constexpr size_t ALL = (64 * 64 + 32 * 32 + 16 * 16) * 4, LAST = 16 * 16 * 4;
    ASSERT_EQ(onDevice() - before, 3 * ALL);
    const auto drawsMuch = [&] {
        Color& back = Find<SpriteRenderer>("Back")->color;
        back = back == Color::WHITE ? Color(0, 0, 1, 1) : Color::WHITE;
        RenderChanges(kept);
    };

    Clock::Advance(11);
    drawsMuch();
    drawsMuch();
    EXPECT_EQ(onDevice() - before, 3 * ALL) << "while every frame draws much";
    RenderChanges(kept);
    EXPECT_EQ(onDevice() - before, 2 * ALL + LAST) << "in a frame that draws nothing";
    Clock::Advance(5);
    drawsMuch();
    EXPECT_EQ(onDevice() - before, ALL + 2 * LAST) << "once waited past its time, though the frame draws much";
    drawsMuch();
    EXPECT_EQ(onDevice() - before, 3 * LAST);
}

/// A page of glyphs fills from its bottom row up, drawn between its writes: the device holds the rows written so far,
/// and room for more, and what was drawn before the page outgrew its room draws as it did.
TEST_F(DrawingTest, APageOfGlyphsTakesRoomOnTheDeviceAsItFillsAndDrawsEveryRowWritten) {
    Show("\n- {name: Low, position: [-2, 0]}\n- {name: High, position: [0, 0]}\n- {name: Blank, position: [2, 0]}");
    constexpr int WIDTH = 8, HEIGHT = 2048;
    const auto page = std::make_shared<Texture>(WIDTH, HEIGHT, TextureFormat::DistanceField);
    const std::vector<uint8_t> inside(size_t{WIDTH} * 8, 255);
    const auto show = [&](const char* name, int row) {
        auto sprite = std::make_shared<Sprite>(*Sprite::FromTexture(page, WIDTH));
        sprite->uv = Rect::FromMinMax({0, float(row) / HEIGHT}, {1, float(row + 8) / HEIGHT});
        sprite->size = Vector2(WIDTH);
        Scene::Find(name)->AddComponent<SpriteRenderer>()->sprite = sprite;
    };
    const auto onDevice = [] { return Texture::MemoryInUse().glyphsOnDevice; };
    const size_t before = onDevice();

    page->WriteDistances(0, 0, WIDTH, 8, inside);
    show("Low", 0);
    EXPECT_THAT(At(-2), Is(Color32::WHITE));
    EXPECT_LE(onDevice() - before, size_t{WIDTH} * HEIGHT / 4) << "the rows not yet written take no room";

    page->WriteDistances(0, 600, WIDTH, 8, inside);
    show("High", 600);
    show("Blank", 300);
    EXPECT_THAT(At(-2), Is(Color32::WHITE));
    EXPECT_THAT(At(0), Is(Color32::WHITE));
    EXPECT_THAT(At(2), Is(BLACK));
    EXPECT_GE(onDevice() - before, size_t{WIDTH} * 609);
    EXPECT_LT(onDevice() - before, size_t{WIDTH} * HEIGHT);
}

/// What reads a texture given its pixels, without a source (the window's icon, a saved picture, an atlas exported), and
/// a new device that must draw it again, find the picture as it was given, however often it was drawn before.
TEST_F(DrawingTest, APictureGivenItsPixelsStaysReadableOnceDrawnAndDrawsAgainOnANewDevice) {
    Show("\n- {name: Dot, components: {SpriteRenderer: {}}}");
    Bitmap given(4, 4, RED);
    given.at(3, 3) = BLUE;
    const auto picture = std::make_shared<Texture>(given);
    Find<SpriteRenderer>("Dot")->sprite = Sprite::FromTexture(picture, 4);
    GraphicsDevice::Get();
    std::optional<GraphicsDevice> device(std::in_place);
    EXPECT_THAT(At(0), Is(RED));
    ASSERT_TRUE(picture->isReadable());
    EXPECT_EQ(picture->bitmap().pixels(), given.pixels());

    device.reset();
    device.emplace();
    EXPECT_THAT(At(0), Is(RED)) << "the new device holds none of the old one's pictures";
    EXPECT_EQ(picture->bitmap().pixels(), given.pixels());
}

TEST_F(DrawingTest, APictureDecodedAheadIsReadOnceOnAWorkerAndDrawsAsIfReadOnTheSpot) {
    Show("\n- {name: Dot, components: {SpriteRenderer: {}}}");
    std::atomic<int> reads = 0;
    std::atomic<bool> readOnAWorker = false;
    const auto page = std::make_shared<Texture>(4, 4, [&, main = std::this_thread::get_id()] {
        ++reads;
        readOnAWorker = std::this_thread::get_id() != main;
        return Bitmap(4, 4, Color32{255, 0, 0, 128});
    });
    Find<SpriteRenderer>("Dot")->sprite = Sprite::FromTexture(page, 4);
    // Nothing is decoded ahead until there is a device to draw it.
    GraphicsDevice::Get();
    GraphicsDevice::DecodeAhead(page);
    EXPECT_FALSE(page->isDecodingAhead()) << "only a picture whose source may run anywhere";

    page->decodesAnywhere = true;
    GraphicsDevice::DecodeAhead(page);
    GraphicsDevice::DecodeAhead(page);
    EXPECT_TRUE(page->isDecodingAhead());
    // Half red over black, premultiplied once.
    EXPECT_THAT(At(0), Is({128, 0, 0, 255}));
    EXPECT_FALSE(page->isDecodingAhead());
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(readOnAWorker);
    GraphicsDevice::DecodeAhead(page);
    EXPECT_FALSE(page->isDecodingAhead()) << "it is on the device";
}

// The pictures of a first screen are decoded side by side: each page here is read only once the other has begun.
TEST_F(DrawingTest, PicturesDecodedAtOnceAreReadSideBySideOffTheDrawingThreadAndTheirFirstDrawTakesThem) {
    Show("\n- {name: Dot, components: {SpriteRenderer: {}}}");
    GraphicsDevice::Get();
    std::atomic<int> begun = 0;
    std::atomic<int> readsHere = 0;
    std::vector<std::shared_ptr<Texture>> pages;
    for (const Color32 color : {RED, GREEN}) {
        pages.push_back(std::make_shared<Texture>(4, 4, [&, color, main = std::this_thread::get_id()] {
            readsHere += std::this_thread::get_id() == main ? 1 : 0;
            ++begun;
            for (int tries = 0; tries < 2000 && begun < 2; ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return Bitmap(4, 4, begun >= 2 ? color : BLUE);
        }));
        pages.back()->decodesAnywhere = true;
        GraphicsDevice::DecodeAtOnce(pages.back());
        EXPECT_TRUE(pages.back()->isDecodingAhead());
    }
    for (const auto& page : pages) {
        Find<SpriteRenderer>("Dot")->sprite = Sprite::FromTexture(page, 4);
        EXPECT_THAT(At(0), Is(page == pages[0] ? RED : GREEN)) << "each read while the other was";
        EXPECT_FALSE(page->isDecodingAhead());
    }
    EXPECT_EQ(begun, 2) << "each read once";
    EXPECT_EQ(readsHere, 0);
}

// What a screen's templates name is decoded while it loads: each page once, to the innermost watch that lives.
TEST_F(DrawingTest, APageWatchIsHandedEachPageThatTheTemplatesLoadedMeanwhileNameOnce) {
    std::vector<std::string> outer;
    std::vector<std::string> inner;
    const auto build = [](const std::string& sprites) { Build("children:\n" + sprites); };
    build("- {name: Before, components: {SpriteRenderer: {sprite: ui/button_green}}}");
    {
        const SpritePageWatch watch([&](const std::shared_ptr<Texture>& page) { outer.push_back(page->name); });
        build(
            "- {name: A, components: {SpriteRenderer: {sprite: ui/button_green}}}\n"
            "- {name: B, components: {SpriteRenderer: {sprite: brand/logo}}}\n"
            "- {name: C, components: {SpriteRenderer: {sprite: ui/button_green}}}");
        {
            const SpritePageWatch nested([&](const std::shared_ptr<Texture>& page) { inner.push_back(page->name); });
            build("- {name: D, components: {SpriteRenderer: {sprite: brand/logo}}}");
        }
        build("- {name: E, components: {SpriteRenderer: {sprite: fx/glow}}}");
    }
    build("- {name: After, components: {SpriteRenderer: {sprite: pieces/gem_red}}}");
    const std::string ui = Sprite::Find("ui/button_green")->texture->name;
    const std::string brand = Sprite::Find("brand/logo")->texture->name;
    const std::string fx = Sprite::Find("fx/glow")->texture->name;
    EXPECT_THAT(outer, testing::ElementsAre(ui, brand, fx));
    EXPECT_THAT(inner, testing::ElementsAre(brand));
}

/// New pixels given while the old ones are being decoded ahead are the ones drawn.
TEST_F(DrawingTest, APictureGivenNewPixelsWhileDecodedAheadDrawsTheNewOnes) {
    Show("\n- {name: Dot, components: {SpriteRenderer: {}}}");
    GraphicsDevice::Get();
    const std::vector<std::pair<const char*, std::function<void(Texture&)>>> changes = {
        {"setBitmap", [](Texture& page) { page.setBitmap(Bitmap(4, 4, GREEN)); }},
        {"LoadImage", [](Texture& page) { ASSERT_TRUE(page.LoadImage(Bitmap(4, 4, GREEN).EncodePng())); }},
    };
    for (const auto& [name, change] : changes) {
        const auto page = std::make_shared<Texture>(4, 4, [] { return Bitmap(4, 4, RED); });
        page->decodesAnywhere = true;
        Find<SpriteRenderer>("Dot")->sprite = Sprite::FromTexture(page, 4);
        GraphicsDevice::DecodeAhead(page);
        ASSERT_TRUE(page->isDecodingAhead());
        change(*page);
        EXPECT_FALSE(page->isDecodingAhead()) << name;
        EXPECT_THAT(At(0), Is(GREEN)) << name;
    }
}

TEST_F(DrawingTest, PicturesDecodedAheadGoIntoRoomMadeForTheirShapeAndDrawAsIfReadOnTheSpot) {
    Show("\n- {name: Dot, components: {SpriteRenderer: {}}}");
    const RenderTexture kept(80, 80);
    // Frames of a picture kept from one to the next, which draw nothing once it stands still: the device takes the
    // picture before it is shown, in frames that have time to spare for making room too.
    const auto handOver = [&](const std::shared_ptr<Texture>& page) {
        GraphicsDevice::DecodeAhead(page);
        for (int frame = 0; frame < 1000 && page->isDecodingAhead(); ++frame) {
            RenderChanges(kept);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(page->isDecodingAhead()) << "the device took it before its first draw";
        Find<SpriteRenderer>("Dot")->sprite = Sprite::FromTexture(page, float(page->width()));
        return At(0);
    };
    struct Case {
        int size;
        bool hasMipmaps;
        Color32 color;
    };
    // The second is of another shape than the room that the first leaves behind; the third fits it.
    for (const auto& [size, hasMipmaps, color] : {Case{4, false, RED}, Case{16, true, GREEN}, Case{16, true, BLUE}}) {
        const auto page = std::make_shared<Texture>(size, size, [=] { return Bitmap(size, size, color); });
        page->decodesAnywhere = true;
        page->hasMipmaps = hasMipmaps;
        EXPECT_THAT(handOver(page), Is(color)) << size;
    }
}

// A picture decoded and not yet taken holds its pixels: the worker stops a little ahead of the device, and a picture
// drawn before its turn on the worker is decoded where it is wanted instead of after all those asked for before it.
TEST_F(DrawingTest, TheWorkerStaysTwoPicturesAheadOfTheDeviceAndOneWantedFirstIsDecodedOnTheSpot) {
    Show("\n- {name: Dot, components: {SpriteRenderer: {}}}");
    GraphicsDevice::Get();
    const size_t keptBefore = Texture::MemoryInUse().keptBitmaps;
    std::atomic<int> readsOnTheWorker = 0;
    std::atomic<int> readsHere = 0;
    std::vector<std::shared_ptr<Texture>> pages;
    for (const Color32 color : {RED, GREEN, BLUE, RED, GREEN}) {
        pages.push_back(std::make_shared<Texture>(8, 8, [&, color, main = std::this_thread::get_id()] {
            ++(std::this_thread::get_id() == main ? readsHere : readsOnTheWorker);
            return Bitmap(8, 8, color);
        }));
        pages.back()->decodesAnywhere = true;
        GraphicsDevice::DecodeAhead(pages.back());
    }
    for (int tries = 0; tries < 2000 && readsOnTheWorker < 2; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Time enough for a third, were it decoded.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readsOnTheWorker, 2);
    EXPECT_EQ(Texture::MemoryInUse().keptBitmaps - keptBefore, 2 * 8 * 8 * sizeof(Color32)) << "counted as they wait";

    Find<SpriteRenderer>("Dot")->sprite = Sprite::FromTexture(pages.back(), 8);
    EXPECT_THAT(At(0), Is(GREEN));
    EXPECT_EQ(readsHere, 1);
    // The device takes the rest a picture a frame, and each is read once.
    for (int frame = 0; frame < 100 && std::ranges::any_of(pages, &Texture::isDecodingAhead); ++frame) {
        RunFrames();
        CaptureScreen();
    }
    EXPECT_FALSE(std::ranges::any_of(pages, &Texture::isDecodingAhead));
    EXPECT_EQ(readsOnTheWorker + readsHere, 5);
    EXPECT_EQ(Texture::MemoryInUse().keptBitmaps, keptBefore);
}

// Frames on a virtual clock come as fast as the processor allows: a slow worker must not change which frame puts a
// picture on the device, or one run of a script would hold other pictures at once than the next.
TEST_F(DrawingTest, OnAVirtualClockAPictureDecodedAheadReachesTheDeviceInTheSameFrameHoweverSlowTheWorker) {
    Show("\n- {name: Dot, components: {SpriteRenderer: {}}}");
    const RenderTexture kept(80, 80);
    RenderChanges(kept);
    for (const int milliseconds : {0, 40}) {
        const auto page = std::make_shared<Texture>(8, 8, [=] {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            return Bitmap(8, 8, RED);
        });
        page->decodesAnywhere = true;
        GraphicsDevice::DecodeAhead(page);
        // The first frame that draws little makes room for it, and the next fills the room.
        RenderChanges(kept);
        RenderChanges(kept);
        EXPECT_FALSE(page->isDecodingAhead()) << milliseconds;
    }
}

TEST_F(DrawingTest, MasksAndClipsNest) {
    const auto columns = [](float from, float to) {
        Geometry geometry;
        geometry.AddRect({from / 4 - 1, -1, (to - from) / 4, 2}, {});
        return geometry;
    };
    DrawList list;
    list.PushMask(columns(1, 6), Matrix4(1), nullptr);
    list.PushMask(columns(4, 8), Matrix4(1), nullptr);
    list.Add(columns(0, 8), Matrix4(1), {.tint = RED.ToColor()});
    list.PopMask();
    list.PushClip(columns(0, 5).Extent());
    list.PushClip(columns(3, 8).Extent());
    list.Add(columns(0, 8), Matrix4(1), {.tint = GREEN.ToColor()});
    list.PopClip();
    list.PopClip();
    list.PopMask();
    list.Add(columns(7, 8), Matrix4(1), {.tint = BLUE.ToColor()});

    const RenderTexture target(8, 1);
    GraphicsDevice::Get().Draw(list, {.target = &target, .clearColor = Color::BLACK});
    EXPECT_THAT(target.ReadPixels().pixels(),
                testing::ElementsAre(BLACK, BLACK, BLACK, GREEN, GREEN, RED, BLACK, BLUE));
}

TEST_F(DrawingTest, OnlyAChangeOfTextureOrShaderCostsADrawCall) {
    Show(R"(
- {name: A, components: {SpriteRenderer: {color: "#F00"}}}
- {name: B, components: {SpriteRenderer: {flipX: true, material: {colors: {_Color: "#0F0"}}}}}
- {name: C, components: {SpriteRenderer: {material: {shader: Additive}}}})");
    DrawList list;
    Find<Camera>("Camera")->Collect(list);
    EXPECT_EQ(list.batches().size(), 2u);
}

TEST_F(DrawingTest, SpritesWhollyBesideTheViewCostNoTrianglesAndMirroredOnesAreJudgedAsDrawn) {
    // Each spans one unit to the right of its object, or to the left when mirrored; the view ends at 4.
    Show(R"(
- {name: In, position: [-4.5, 0], components: {SpriteRenderer: {color: "#F00"}}}
- {name: MirroredIn, position: [4.5, 0], components: {SpriteRenderer: {color: "#0F0", flipX: true}}}
- {name: MirroredOut, position: [-4.5, 2], components: {SpriteRenderer: {color: "#00F", flipX: true}}}
- {name: Out, position: [4.5, 2], components: {SpriteRenderer: {color: "#00F"}}}
- {name: Below, position: [0, -5.5], components: {SpriteRenderer: {color: "#00F"}}})");
    for (const auto& renderer : Scene::FindComponents<SpriteRenderer>()) {
        renderer->sprite = std::make_shared<Sprite>(*renderer->sprite);
        renderer->sprite->pivot = {0, 0.5f};
    }
    DrawList list;
    Find<Camera>("Camera")->Collect(list);
    EXPECT_EQ(list.vertices().size(), 8u);
    EXPECT_THAT(At(-3.8f), Is(RED));
    EXPECT_THAT(At(3.8f), Is(GREEN));

    Find("Out")->setPosition({3.5f, 2, 0});
    EXPECT_THAT(At(3.8f, 2.05f), Is(BLUE));

    // Judged from where the camera is: moved right, it sees only the two that now reach past 4.
    const auto camera = Find("Camera");
    camera->setPosition(camera->transform().position() + Vector3(8, 0, 0));
    list.Clear();
    Find<Camera>("Camera")->Collect(list);
    EXPECT_EQ(list.vertices().size(), 8u);
}

/// A turned sprite that reaches into the view at an edge shows there, at every angle and at every edge, however
/// little of it reaches in; one turned the same way that stays wholly beside the view costs no triangles.
TEST_F(DrawingTest, ATurnedSpriteThatReachesIntoTheViewShowsAtEveryEdge) {
    Show(R"(
- {name: Turned, scale: [2, 2, 1], components: {SpriteRenderer: {color: "#F00"}}})");
    const auto turned = Find("Turned");
    const auto camera = Find<Camera>("Camera");
    Random random(52);
    const Vector2 outward[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int step = 0; step < 48; ++step) {
        const float degrees = 7.5f * float(step);
        const float radians = glm::radians(degrees);
        // How far the turned square of two units reaches from its middle towards each edge.
        const float reach = std::abs(std::cos(radians)) + std::abs(std::sin(radians));
        for (const Vector2& out : outward) {
            const bool reachesIn = random.Next(3) > 0;
            // In units of 10 pixels: how far past the edge it reaches in, or how far short of it it stays.
            const float depth = reachesIn ? random.NextFloat(0.2f, 0.5f) : -random.NextFloat(0.1f, 0.5f);
            const Vector2 along = Vector2(-out.y, out.x) * random.NextFloat(-2.5f, 2.5f);
            turned->setPosition(Vector3(out * (4 + reach - depth) + along, 0));
            turned->setLocalEulerAngles({0, 0, degrees});
            SCOPED_TRACE(testing::Message() << degrees << " degrees, at the edge towards " << out.x << ", " << out.y
                                            << ", " << depth << " in");
            if (reachesIn) {
                const Bitmap shown = CaptureScreen();
                EXPECT_TRUE(std::ranges::any_of(shown.pixels(), [](Color32 argPixel) { return argPixel.r > 128; }));
            } else {
                DrawList list;
                camera->Collect(list);
                EXPECT_EQ(list.vertices().size(), 0u);
            }
        }
    }
}

TEST_F(DrawingTest, ScreenAndWorldPointsConvertBothWays) {
    Screen::setMetrics({200, 100});
    const auto camera = Build("{position: [1, 2, -10], components: {Camera: {}}}")->GetComponent<Camera>();
    EXPECT_THAT(camera->WorldToScreenPoint({11, -3, 0}), Near({200, 0, 10}));
    EXPECT_THAT(camera->ScreenToWorldPoint({50, 100, 4}), Near({-4, 7, -6}));
}

TEST(GeometryTest, SlicedBordersShrinkToFitAndTilesAreCutShort) {
    const Sprite sprite{.size = {100, 100}, .border = {10, 0, 30, 0}};
    Geometry sliced;
    sliced.AddSliced(sprite, {0, 0, 20, 50}, 1);
    ASSERT_EQ(sliced.vertices.size(), 8u);
    EXPECT_FLOAT_EQ(sliced.vertices[2].position.x, 5);
    EXPECT_FLOAT_EQ(sliced.vertices[2].uv.x, 0.1f);

    Geometry tiled;
    tiled.AddTiled(sprite, {0, 0, 25, 10}, {10, 10});
    EXPECT_EQ(tiled.Extent(), (Rect{0, 0, 25, 10}));
    EXPECT_FLOAT_EQ(tiled.vertices.back().uv.x, 0.5f);
}

/// Whether the picture holds, pixel for pixel, what the cameras draw whole.
bool DrawsAsWhole(const RenderTexture& argPicture) {
    const Bitmap whole = CaptureScreen();
    const Bitmap drawn = argPicture.ReadPixels();
    return std::memcmp(whole.pixels().data(), drawn.pixels().data(), whole.pixels().size() * sizeof(Color32)) == 0;
}

}  // namespace

/// A picture kept from frame to frame, with only what changed drawn again, is the picture drawn whole each time.
TEST_F(DrawingTest, AKeptPictureDrawsOnlyWhatChangedAndMatchesTheWholeDrawing) {
    Show(R"(
- {name: Back, components: {SpriteRenderer: {color: "#204060", size: 8}}}
- {name: Mover, position: [-3, -3], components: {SpriteRenderer: {color: "#F008"}}}
- {name: Still, position: [2, 2], components: {SpriteRenderer: {color: "#0F0", sortingOrder: 1}}}
- {name: Cover, components: {SpriteRenderer: {color: "#00F", size: 8, sortingOrder: 5}}})");
    Scene::Find("Cover")->SetActive(false);
    const RenderTexture kept(80, 80);
    EXPECT_TRUE(RenderChanges(kept));
    EXPECT_TRUE(DrawsAsWhole(kept));
    EXPECT_FALSE(RenderChanges(kept)) << "the same picture again";

    const std::vector<std::function<void()>> changes = {
        [] {
            Scene::Find("Mover")->transform().setPosition({-1, -2.5f, 0});
        },
        [] { Find<SpriteRenderer>("Mover")->color = Color(1, 1, 0, 0.5f); },
        // Under the still square, then in front of it.
        [] {
            Scene::Find("Mover")->transform().setPosition({2.3f, 2.2f, 0});
        },
        [] { Find<SpriteRenderer>("Mover")->sortingOrder = 2; },
        [] { Scene::Find("Still")->SetActive(false); },
        // A plain opaque fill of the screen hides what is below it, which may then change unseen.
        [] { Scene::Find("Cover")->SetActive(true); },
        [] {
            Scene::Find("Mover")->transform().setPosition({0, 0, 0});
        },
        [] { Scene::Find("Cover")->SetActive(false); },
    };
    for (size_t step = 0; step < changes.size(); ++step) {
        changes[step]();
        RenderChanges(kept);
        EXPECT_TRUE(DrawsAsWhole(kept)) << "after change " << step;
    }
    Scene::Find("Cover")->SetActive(true);
    RenderChanges(kept);
    Scene::Find("Mover")->transform().setPosition({-2, 1, 0});
    EXPECT_FALSE(RenderChanges(kept)) << "what the cover hides changes nothing";
}

TEST_F(DrawingTest, AKeptPictureTakesAnOpaquePictureOverTheScreenForACoverButNotOneWithAHole) {
    Show(R"(
- {name: Back, components: {SpriteRenderer: {color: "#204060", size: 8}}}
- {name: Mover, position: [-3, -3], components: {SpriteRenderer: {color: "#F00"}}}
- {name: Cover, components: {SpriteRenderer: {sortingOrder: 5}}})");
    Bitmap scenery(8, 8, BLUE);
    scenery.at(5, 2) = GREEN;
    // Drawn by its source, as a sprite cut out of its page is, so that its pixels are known once it has been drawn.
    const auto picture = std::make_shared<Texture>(8, 8, [&] { return scenery; });
    Find<SpriteRenderer>("Cover")->sprite = Sprite::FromTexture(picture, 1);
    const RenderTexture kept(80, 80);
    RenderChanges(kept);
    RenderChanges(kept);

    Scene::Find("Mover")->transform().setPosition({1, 2, 0});
    EXPECT_FALSE(RenderChanges(kept)) << "what the picture hides changes nothing";
    EXPECT_TRUE(DrawsAsWhole(kept));

    scenery.at(0, 0).a = 0;
    picture->setBitmap(scenery);
    EXPECT_TRUE(RenderChanges(kept));
    Scene::Find("Mover")->transform().setPosition({-4, -4, 0});
    EXPECT_TRUE(RenderChanges(kept)) << "seen through the hole";
    EXPECT_TRUE(DrawsAsWhole(kept));
}

/// The batches under a cover, which are neither compared nor drawn, still count in the places of those after it: one
/// that comes or goes there moves where what is kept aside ends.
TEST_F(DrawingTest, AKeptPictureDrawnOverWhatStaysTheSameFollowsABatchUnderACover) {
    Show(R"(
- {name: Hidden, components: {SpriteRenderer: {sortingOrder: -1, material: {shader: Additive}}}}
- {name: Back, components: {SpriteRenderer: {color: "#204060", size: 8}}}
- {name: Under, components: {SpriteRenderer: {color: "#F008", size: 2, sortingOrder: 2, material: {shader: Additive}}}}
- {name: Pulse, position: [0.5, 0.5], components: {SpriteRenderer: {size: 2, sortingOrder: 3, material: {shader: Additive}}}})");
    const RenderTexture kept(80, 80);
    int frame = 0;
    for (const bool hidden : {false, true, false}) {
        Scene::Find("Hidden")->SetActive(hidden);
        // Longer than it takes the picture to keep what stays the same.
        for (int again = 0; again < 15; ++again) {
            Find<SpriteRenderer>("Pulse")->color = Color(1, 0.5f, 0, float(1 + ++frame % 10) / 11);
            RenderChanges(kept);
            ASSERT_TRUE(DrawsAsWhole(kept)) << "with the batch under the cover " << hidden << ", frame " << again;
        }
    }
}

/// What is kept aside ends before the first mask of its pass, whose marks the pieces that follow need.
TEST_F(DrawingTest, AKeptPictureDrawnOverWhatStaysTheSameDrawsTheMasksOfItsPassAgain) {
    Show(R"(
- {name: Back, components: {SpriteRenderer: {color: "#204060", size: 8}}}
- {name: Mask, position: [-1, 0], components: {SpriteMask: {sortingOrder: 1}}}
- {name: Pulse, components: {SpriteRenderer: {size: 3, sortingOrder: 2, maskInteraction: VisibleInsideMask}}})");
    const RenderTexture kept(80, 80);
    // Longer than it takes the picture to keep what stays the same.
    for (int frame = 0; frame < 15; ++frame) {
        Find<SpriteRenderer>("Pulse")->color = Color(1, 0.5f, 0, float(1 + frame % 10) / 11);
        RenderChanges(kept);
        ASSERT_TRUE(DrawsAsWhole(kept)) << "frame " << frame;
    }
}

/// A sprite mask under a cover still decides where what is masked by it above the cover shows.
TEST_F(DrawingTest, AKeptPictureFollowsASpriteMaskUnderACover) {
    Show(R"(
- {name: Back, components: {SpriteRenderer: {color: "#F00", size: 8}}}
- {name: Mask, position: [-3, 0], components: {SpriteMask: {sortingOrder: 1}}}
- {name: Cover, components: {SpriteRenderer: {color: "#00F", size: 8, sortingOrder: 5}}}
- {name: Masked, components: {SpriteRenderer: {color: "#0F0", size: 8, sortingOrder: 6, maskInteraction: VisibleInsideMask}}})");
    const RenderTexture kept(80, 80);
    RenderChanges(kept);
    RenderChanges(kept);
    Scene::Find("Mask")->transform().setPosition({2, 0, 0});
    EXPECT_TRUE(RenderChanges(kept));
    EXPECT_THAT(kept.ReadPixels().at(60, 40), Is(GREEN));
    EXPECT_TRUE(DrawsAsWhole(kept));
}

/// A new device, as for a second window, may take the place of the old one in memory, and still holds none of the
/// pictures made on the old one.
TEST_F(DrawingTest, ANewDeviceInTheOldOnesPlaceDrawsTheWindowsCopyAnew) {
    Show("\n- {name: Dot, components: {SpriteRenderer: {color: \"#F00\", size: 4}}}");
    GraphicsDevice::Get();
    std::optional<GraphicsDevice> device(std::in_place);
    RenderChanges(WindowPresenter::Get().windowCopy());
    device.reset();
    device.emplace();
    const RenderTexture& copy = WindowPresenter::Get().windowCopy();
    EXPECT_TRUE(RenderChanges(copy));
    EXPECT_TRUE(DrawsAsWhole(copy));
}

/// The window's copy may lie in memory in the window's order of colours and rows, which must not show in the picture.
TEST_F(DrawingTest, TheWindowsCopyHoldsThePictureAsDrawnWhole) {
    Show(R"(
- {name: Back, components: {SpriteRenderer: {color: "#204060", size: 8}}}
- {name: Red, position: [-3, -3], components: {SpriteRenderer: {color: "#F00"}}}
- {name: Blue, position: [2, 3], components: {SpriteRenderer: {color: "#00F8"}}})");
    const RenderTexture& copy = WindowPresenter::Get().windowCopy();
    ASSERT_EQ(copy.width(), 80);
    RenderChanges(copy);
    EXPECT_THAT(copy.ReadPixels().at(10, 10), Is(RED));
    EXPECT_TRUE(DrawsAsWhole(copy));
}

/// What a picture draws before its first change for a while is kept aside, and only what follows is drawn over it,
/// which must still be the picture drawn whole, however the batches and passes before and after that place change.
TEST_F(DrawingTest, AKeptPictureDrawnOverWhatStaysTheSameMatchesTheWholeDrawing) {
    Show(R"(
- {name: Under, position: [0, 0, -10], components: {Camera: {orthographicSize: 4, cullingMask: UI, depth: -1}}}
- {name: Back, layer: UI, components: {SpriteRenderer: {color: "#204060", size: 8}}}
- {name: Badge, layer: UI, position: [-2, -2], components: {SpriteRenderer: {sortingOrder: 1, material: {shader: Additive}}}}
- {name: Pulse, position: [0.5, 0], components: {SpriteRenderer: {size: 3, material: {shader: Additive}}}}
- {name: Top, position: [1, 1], components: {SpriteRenderer: {color: "#0F08", size: 2, sortingOrder: 1}}})");
    Scene::Find("Badge")->SetActive(false);
    const RenderTexture kept(80, 80);
    int frame = 0;
    const auto pulse = [&] { Find<SpriteRenderer>("Pulse")->color = Color(1, 0.5f, 0, float(1 + ++frame % 10) / 11); };
    // Longer than it takes the picture to keep what stays the same.
    for (int step = 0; step < 30; ++step) {
        pulse();
        RenderChanges(kept);
        ASSERT_TRUE(DrawsAsWhole(kept)) << "frame " << step;
    }

    const std::vector<std::function<void()>> changes = {
        [] {
            Scene::Find("Top")->transform().setPosition({-1, 1, 0});
        },
        // Where what is kept ends, in the camera before.
        [] { Scene::Find("Badge")->SetActive(true); },
        [] { Find<SpriteRenderer>("Back")->color = Color(0.5f, 0.2f, 0.2f); },
        // Without it, what is above joins the batch below.
        [] { Scene::Find("Pulse")->SetActive(false); },
        [] { Scene::Find("Pulse")->SetActive(true); },
    };
    for (size_t step = 0; step < changes.size(); ++step) {
        changes[step]();
        for (int again = 0; again < 15; ++again) {
            pulse();
            RenderChanges(kept);
            ASSERT_TRUE(DrawsAsWhole(kept)) << "after change " << step << ", frame " << again;
        }
    }
}
