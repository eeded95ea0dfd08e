#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include "platform/assets/Material.h"
#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/canvas/Image.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/WindowPresenter.h"
#include "platform/scene/FrameTime.h"
#include "support/SceneTest.h"

using namespace platform;

namespace {

/// One thing that `Pieces` draws, or the start or end of a clip or a mask around those between.
struct Piece {
    enum class Kind { Quad, Clip, EndClip, Mask, EndMask, SpriteMask };

    Kind kind = Kind::Quad;
    /// In the world, or in pixels of the screen.
    Rect rect;
    bool inPixels = false;
    Color color = Color::WHITE;
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    SpriteMaskInteraction interaction = SpriteMaskInteraction::None;
    /// A clip or mask left out leaves out its end too.
    bool shown = true;
    /// Of the whole screen but for the pixels it falls short of one edge by: it keeps its place on the screen.
    bool cover = false;
    float shortBy = 0;
    int shortEdge = 0;
};

/// Draws its pieces in their order, just as they stand. Clips and masks may cross each other, not themselves.
class Pieces : public Drawable {
public:
    void Draw(DrawList& list, const Camera& camera) override {
        std::vector<bool> clips;
        std::vector<bool> masks;
        for (const Piece& piece : pieces) {
            const Rect rect = piece.cover      ? InWorld(CoverInPixels(piece, camera), camera)
                              : piece.inPixels ? InWorld(piece.rect, camera)
                                               : piece.rect;
            Geometry geometry;
            geometry.AddRect(rect, {0, 0, 1, 1});
            switch (piece.kind) {
                case Piece::Kind::Quad:
                    if (piece.shown) {
                        list.Add(geometry, Matrix4(1), {piece.texture, piece.material, piece.color, piece.interaction});
                    }
                    break;
                case Piece::Kind::SpriteMask:
                    if (piece.shown) {
                        list.AddSpriteMask(geometry, Matrix4(1), piece.texture);
                    }
                    break;
                case Piece::Kind::Clip:
                    clips.push_back(piece.shown);
                    if (piece.shown) {
                        list.PushClip(rect);
                    }
                    break;
                case Piece::Kind::Mask:
                    masks.push_back(piece.shown);
                    if (piece.shown) {
                        list.PushMask(geometry, Matrix4(1), piece.texture);
                    }
                    break;
                case Piece::Kind::EndClip:
                    if (clips.back()) {
                        list.PopClip();
                    }
                    clips.pop_back();
                    break;
                case Piece::Kind::EndMask:
                    if (masks.back()) {
                        list.PopMask();
                    }
                    masks.pop_back();
                    break;
            }
        }
    }

    std::vector<Piece> pieces;

private:
    static Rect InWorld(const Rect& pixels, const Camera& camera) {
        return Rect::FromMinMax(Vector2(camera.ScreenToWorldPoint(pixels.min())),
                                Vector2(camera.ScreenToWorldPoint(pixels.max())));
    }

    static Rect CoverInPixels(const Piece& cover, const Camera& camera) {
        const Vector2 size(camera.pixelWidth(), camera.pixelHeight());
        Vector2 min(-3);
        Vector2 max = size + 3.f;
        const int axis = cover.shortEdge % 2;
        (cover.shortEdge < 2 ? min[axis] : max[axis]) =
            cover.shortEdge < 2 ? cover.shortBy : size[axis] - cover.shortBy;
        return Rect::FromMinMax(min, max);
    }
};

/// A scene of two cameras, each drawing pieces, that changes at random from frame to frame as a game's does.
class ChangingScene {
public:
    explicit ChangingScene(uint64_t seed) : random_(int64_t(seed)) {
        for (int index = 0; index < 3; ++index) {
            textures_.push_back(std::make_shared<Texture>(RandomPicture(4)));
        }
        // Pictures without a transparent pixel, one of them known to be so only once its source has given it, and
        // one given up once the device has it.
        textures_.push_back(std::make_shared<Texture>(RandomPicture(4, true)));
        textures_.push_back(std::make_shared<Texture>(4, 4, [picture = RandomPicture(4, true)] { return picture; }));
        textures_.push_back(std::make_shared<Texture>(4, 4, [picture = RandomPicture(4)] { return picture; }));
        textures_.push_back(std::make_shared<Texture>(RandomPicture(4, true)));
        textures_.back()->MakeReadOnly();
        const std::pair<Shader, const char*> materials[] = {{Shader::Plain, "_ColorAdd"},
                                                            {Shader::Additive, nullptr},
                                                            {Shader::Recolor, "_Color"},
                                                            {Shader::Gleam, "_EffectToggle"},
                                                            {Shader::Stripes, "_StripeAlpha"}};
        for (const auto& [shader, property] : materials) {
            auto material = std::make_shared<Material>();
            material->shader = shader;
            material->SetColor("_ColorAdd", shader == Shader::Plain ? Color(0.2f, 0, 0, 0) : Color::CLEAR);
            material->SetFloat("_Speed", 0.7f);
            materials_.push_back(std::move(material));
        }
        for (const auto& [name, layer] : {std::pair{"Under", "UI"}, {"Over", "Default"}}) {
            const Ref<SceneObject> object = Scene::Find(name);
            object->setLayer(LayerIndex(layer));
            Pieces& pieces = *object->AddComponent<Pieces>();
            std::vector<Piece>& list = pieces.pieces;
            for (int index = 0; index < 10; ++index) {
                list.push_back(RandomQuad());
            }
            const auto insert = [&](Piece piece) {
                list.insert(list.begin() + random_.Next(int(list.size()) + 1), std::move(piece));
            };
            // A cover of the whole screen, or nearly, opaque or not, that hides what is below it only when it covers
            // all of it, opaque, and outside any mask.
            insert({.inPixels = true, .shown = false, .cover = true});
            ChangeCover(pieces);
            for (int mask = 0; mask < 2; ++mask) {
                insert({.kind = Piece::Kind::SpriteMask, .rect = RandomRect(), .texture = RandomTexture()});
            }
            // Groups, each around the pieces from a place to a later one, which may hold the cover.
            for (const auto& [start, end] :
                 {std::pair{Piece::Kind::Mask, Piece::Kind::EndMask}, {Piece::Kind::Clip, Piece::Kind::EndClip}}) {
                const int from = random_.Next(int(list.size()));
                const int to = random_.Next(from, int(list.size())) + 1;
                list.insert(list.begin() + to, {.kind = end});
                list.insert(list.begin() + from, {.kind = start, .rect = RandomRect(), .texture = RandomTexture()});
            }
            all_.push_back(&pieces);
        }
    }

    /// Changes the scene as one frame of a game might, and the picture kept from frame to frame behind its back.
    /// Most changes keep to the pieces from a place on, which moves from time to time, so that what comes before it
    /// stands still long enough to be kept aside.
    void Change(std::unique_ptr<RenderTexture>& kept) {
        // Covers and changes of order come at any time, whatever else does.
        if (random_.Next(10) == 0) {
            ChangeCover(*all_[random_.Next(2)]);
        }
        if (random_.Next(8) == 0) {
            auto [pieces, index] = PieceAt(random_.Next(int(CountPieces())));
            SwapWithNext(*pieces, index);
        }
        if (random_.Next(25) == 0) {
            hot_ = random_.Next(int(CountPieces()));
            quiet_ = random_.Next(4) == 0;
        }
        // A piece before the place comes or goes, as one hidden under a cover may, so that the batches after it move.
        if (random_.Next(10) == 0 && hot_ > 0) {
            auto [pieces, index] = PieceAt(random_.Next(hot_));
            Piece& piece = pieces->pieces[index];
            piece.shown = piece.kind == Piece::Kind::Quad && !piece.cover ? !piece.shown : piece.shown;
        }
        if (quiet_) {
            if (random_.Next(3) > 0) {
                return;
            }
        } else {
            // The piece at the place keeps changing, frame after frame, as a pulsing button does.
            Piece& hot = Hot();
            hot.color.a = hot.color.a > 0.6f ? 0.5f : 0.7f;
            hot.rect.x += hot.rect.x > 0 ? -0.25f : 0.25f;
            if (random_.Next(2) > 0) {
                return;
            }
        }
        for (int change = random_.Next(1, 3); change > 0; --change) {
            const bool anywhere = random_.Next(8) == 0;
            const int from = anywhere ? 0 : hot_;
            auto [pieces, index] = PieceAt(random_.Next(from, int(CountPieces())));
            Piece& piece = pieces->pieces[index];
            const int what = random_.Next(18);
            if (piece.cover && what <= 2) {
                continue;
            }
            switch (what) {
                case 0:
                case 1:
                    piece.rect.x += random_.NextFloat(-0.8f, 0.8f);
                    piece.rect.y += random_.NextFloat(-0.8f, 0.8f);
                    break;
                case 2:
                    piece.rect = RandomRect();
                    piece.inPixels = false;
                    break;
                case 3:
                    piece.color = RandomColor();
                    break;
                case 4:
                    SwapWithNext(*pieces, index);
                    break;
                case 5:
                    textures_[random_.Next(int(textures_.size()))]->setBitmap(
                        RandomPicture(random_.Next(2) ? 4 : 8, random_.Next(2) > 0));
                    break;
                case 6:
                    piece.texture = random_.Next(3) ? RandomTexture() : nullptr;
                    break;
                case 7:
                    piece.material = random_.Next(3) ? materials_[random_.Next(int(materials_.size()))].get() : nullptr;
                    break;
                case 8: {
                    Material& material = *materials_[random_.Next(int(materials_.size()))];
                    material.SetColor("_ColorAdd", random_.Next(2) ? RandomColor().WithAlpha(0) : Color::CLEAR);
                    material.SetColor("_Color", RandomColor());
                    material.SetFloat("_EffectToggle", random_.NextFloat(0.2f, 1));
                    material.SetFloat("_StripeAlpha", random_.NextFloat(0.2f, 1));
                    break;
                }
                case 9:
                    // Time goes by for the materials that move.
                    FrameTime::current().time += random_.NextFloat(0.05f, 0.3f);
                    break;
                case 10:
                    piece.interaction = SpriteMaskInteraction(random_.Next(3));
                    break;
                case 11:
                    piece.shown = !piece.shown;
                    break;
                case 12:
                    ChangeCover(*pieces);
                    break;
                case 13: {
                    // A new size for the screen, or something else that drew over the picture.
                    const int how = random_.Next(3);
                    if (how == 0) {
                        static constexpr Vector2Int SIZES[] = {{80, 80}, {96, 64}, {64, 100}, {70, 90}};
                        const Vector2Int size = SIZES[random_.Next(4)];
                        Screen::setMetrics({size.x, size.y});
                        kept = std::make_unique<RenderTexture>(Screen::width(), Screen::height());
                    } else if (how == 1) {
                        kept->Release();
                    } else {
                        GraphicsDevice::Get().Draw({}, {.target = kept.get(), .clearColor = RandomColor()});
                    }
                    break;
                }
                case 14:
                    // A mask, clip or sprite mask moves.
                    for (Piece& group : pieces->pieces) {
                        if (group.kind != Piece::Kind::Quad && group.kind != Piece::Kind::EndClip &&
                            group.kind != Piece::Kind::EndMask && random_.Next(2)) {
                            group.rect = RandomRect();
                            group.shown = random_.Next(4) > 0;
                        }
                    }
                    break;
                case 15:
                    // A piece, a mask, a clip or an end of one moves a step in the order.
                    Move(*pieces, index);
                    break;
                case 16:
                    // It takes the look of the piece before, and so joins its batch, or the batch before it.
                    if (index > 0 && piece.kind == Piece::Kind::Quad && !piece.cover) {
                        const Piece& before = pieces->pieces[index - 1];
                        piece.texture = before.texture;
                        piece.material = before.material;
                        piece.interaction = before.interaction;
                        piece.shown = true;
                    }
                    break;
                case 17:
                    // What drew the pictures is read again: by a reader of the pixels, or by the device once it has
                    // let go of those it has not drawn for a while.
                    if (random_.Next(2)) {
                        Clock::Advance(61);
                    }
                    for (const auto& texture : textures_) {
                        if (texture->isReadable()) {
                            texture->bitmap();
                        }
                    }
                    break;
            }
        }
    }

private:
    size_t CountPieces() const { return all_[0]->pieces.size() + all_[1]->pieces.size(); }

    std::pair<Pieces*, size_t> PieceAt(int index) const {
        const size_t under = all_[0]->pieces.size();
        return size_t(index) < under ? std::pair(all_[0], size_t(index)) : std::pair(all_[1], index - under);
    }

    /// A quad trades places with the next one, which may be in or out of a clip or mask.
    static void SwapWithNext(Pieces& pieces, size_t index) {
        std::vector<Piece>& list = pieces.pieces;
        const auto next = std::find_if(list.begin() + long(index) + 1, list.end(),
                                       [](const Piece& other) { return other.kind == Piece::Kind::Quad; });
        if (list[index].kind == Piece::Kind::Quad && next != list.end()) {
            std::swap(list[index], *next);
        }
    }

    /// Anything trades places with the next, unless an end would come before its start.
    static void Move(Pieces& pieces, size_t index) {
        std::vector<Piece>& list = pieces.pieces;
        if (index + 1 >= list.size()) {
            return;
        }
        std::swap(list[index], list[index + 1]);
        int clips = 0;
        int masks = 0;
        for (const Piece& piece : list) {
            clips += piece.kind == Piece::Kind::Clip ? 1 : piece.kind == Piece::Kind::EndClip ? -1 : 0;
            masks += piece.kind == Piece::Kind::Mask ? 1 : piece.kind == Piece::Kind::EndMask ? -1 : 0;
            if (clips < 0 || masks < 0) {
                std::swap(list[index], list[index + 1]);
                return;
            }
        }
    }

    /// Shown or not, opaque or not, of a picture with or without a hole, and falling short of an edge of the screen
    /// or not, by less than a pixel, one or more.
    void ChangeCover(Pieces& pieces) {
        Piece& cover = *std::ranges::find(pieces.pieces, true, &Piece::cover);
        cover.shown = random_.Next(3) > 0;
        cover.color = random_.Next(3) ? RandomColor().WithAlpha(1) : RandomColor();
        cover.texture = random_.Next(2) ? nullptr : RandomTexture();
        cover.shortBy = std::array{0.f, 0.f, 0.f, 0.3f, 0.6f, 1.f, 1.5f, 3.f}[random_.Next(8)];
        cover.shortEdge = random_.Next(4);
    }

    /// The piece at or after the place, or before it, that draws something.
    Piece& Hot() const {
        for (int step = 0; step < int(CountPieces()); ++step) {
            auto [pieces, index] = PieceAt((hot_ + step) % int(CountPieces()));
            Piece& piece = pieces->pieces[index];
            if (piece.kind == Piece::Kind::Quad && piece.shown && !piece.cover) {
                return piece;
            }
        }
        return all_[0]->pieces.front();
    }

    Rect RandomRect() {
        const Vector2 size(random_.NextFloat(0.5f, 5), random_.NextFloat(0.5f, 5));
        return {random_.NextFloat(-5, 5) - size.x / 2, random_.NextFloat(-4, 4) - size.y / 2, size.x, size.y};
    }

    /// In pixels, with edges on the edges of the tiles that changes are gathered on, or a pixel or half of one off.
    Rect RandomRectOnTiles() {
        const auto edge = [&] {
            return float(32 * random_.Next(4)) + std::array{0.f, 0.f, 0.5f, -0.5f, 1.f, -1.f}[random_.Next(6)];
        };
        const Vector2 a(edge(), edge());
        const Vector2 b(edge(), edge());
        return Rect::FromMinMax(glm::min(a, b), glm::max(a, b) + 1.f);
    }

    Color RandomColor() {
        const float alpha = std::array{1.f, 1.f, 0.5f, 0.8f}[random_.Next(4)];
        return {random_.NextFloat(0, 1), random_.NextFloat(0, 1), random_.NextFloat(0, 1), alpha};
    }

    const Texture* RandomTexture() { return textures_[random_.Next(int(textures_.size()))].get(); }

    Piece RandomQuad() {
        const bool onTiles = random_.Next(4) == 0;
        return {.rect = onTiles ? RandomRectOnTiles() : RandomRect(),
                .inPixels = onTiles,
                .color = RandomColor(),
                .texture = random_.Next(2) ? RandomTexture() : nullptr,
                .material = random_.Next(2) ? materials_[random_.Next(int(materials_.size()))].get() : nullptr,
                .interaction = random_.Next(2) ? SpriteMaskInteraction::None : SpriteMaskInteraction(random_.Next(3))};
    }

    Bitmap RandomPicture(int size, bool opaque = false) {
        Bitmap picture(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                picture.at(x, y) = Color32::From(opaque ? RandomColor().WithAlpha(1) : RandomColor());
            }
        }
        return picture;
    }

    Random random_;
    std::vector<std::shared_ptr<Texture>> textures_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<Pieces*> all_;
    int hot_ = 0;
    /// Whether few frames change anything, and none the piece at the place.
    bool quiet_ = false;
};

class KeptPictureTest : public SceneTest {
protected:
    /// A screen of 80 by 80 pixels, by default with a camera behind and one in front.
    static void Start(const char* argScene = R"(
children:
- {name: Back, position: [0, 0, -10], components: {Camera: {orthographicSize: 4, cullingMask: UI, depth: -1, backgroundColor: "#102030"}}}
- {name: Front, position: [0, 0, -10], components: {Camera: {orthographicSize: 4, cullingMask: Default}}}
- {name: Under}
- {name: Over})") {
        Scene::Reset();
        Screen::setMetrics({80, 80});
        Build(argScene);
    }
};

/// Whether the picture holds, pixel for pixel, what the cameras draw whole.
bool DrawsAsWhole(const RenderTexture& picture) {
    const Bitmap whole = CaptureScreen();
    const Bitmap drawn = picture.ReadPixels();
    return whole.width() == drawn.width() && whole.height() == drawn.height() &&
           std::memcmp(whole.pixels().data(), drawn.pixels().data(), whole.pixels().size() * sizeof(Color32)) == 0;
}

/// A window that the presenter puts rectangles on, as X does, or its picture whole, and that loses what it showed
/// when it is covered.
class SimulatedWindow {
public:
    SimulatedWindow() {
        WindowPresenter::Get().setPutRectangle(
            [this](const PixelRect& argFromTop, const WindowPresenter::ReadRectangle& argRead, bool) {
                ++rectangles;
                argRead(pixels_.data() + size_t(argFromTop.min.y) * size_.x + argFromTop.min.x, size_t(size_.x));
            });
    }
    ~SimulatedWindow() { WindowPresenter::Get().setPutRectangle({}); }
    SimulatedWindow(const SimulatedWindow&) = delete;
    SimulatedWindow& operator=(const SimulatedWindow&) = delete;

    /// Covered by another window, or made another size: what it showed is gone.
    void Lose() { std::ranges::fill(pixels_, LOST); }

    /// A new size loses the picture, as the window's does.
    WindowPresenter::Shown Present(bool argMustShow) {
        const Vector2Int size(Screen::width(), Screen::height());
        if (size != size_) {
            size_ = size;
            pixels_.assign(size_t(size.x) * size.y, LOST);
        }
        WindowPresenter& presenter = WindowPresenter::Get();
        const WindowPresenter::Shown shown = presenter.Present(argMustShow);
        if (shown == WindowPresenter::Shown::Whole) {
            pixels_ = GraphicsDevice::Get().ReadAsWindowPixels(presenter.windowCopy(), {{0, 0}, size_});
        }
        return shown;
    }

    /// Where the window first shows other than the picture drawn whole, over black, with its colours as they are
    /// before they are divided by their alpha; empty where it shows it all.
    std::string FirstWrongPixel() const {
        const Bitmap whole = CaptureScreen();
        for (int y = 0; y < size_.y; ++y) {
            for (int x = 0; x < size_.x; ++x) {
                const Color32 pixel = whole.at(x, size_.y - 1 - y);
                const uint32_t shown = pixels_[size_t(y) * size_.x + x];
                for (const auto& [channel, shift] : {std::pair{pixel.r, 16}, {pixel.g, 8}, {pixel.b, 0}}) {
                    if (std::abs(int(shown >> shift & 0xFF) - channel * pixel.a / 255.0) > 1) {
                        return fmt::format("{:06x} at {}, {} from the top", shown, x, y);
                    }
                }
            }
        }
        return "";
    }

    int rectangles = 0;

private:
    static constexpr uint32_t LOST = 0xFF00FF;

    Vector2Int size_{0};
    std::vector<uint32_t> pixels_;
};

}  // namespace

/// However a scene changes, a picture kept from frame to frame, drawn again only where it changed, is the picture
/// drawn whole, frame after frame; also when different triangles share the keys by which they are found again.
TEST_F(KeptPictureTest, MatchesTheWholeDrawingAfterEveryFrameOfAChangingScene) {
    for (const uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        Start();
        WindowPresenter::Get().setKeyBits(seed % 5 == 0 ? 3 : 64);
        ChangingScene scene(seed);
        auto kept = std::make_unique<RenderTexture>(Screen::width(), Screen::height());
        int unchanged = 0;
        for (int frame = 0; frame < 250; ++frame) {
            scene.Change(kept);
            unchanged += !RenderChanges(*kept);
            ASSERT_TRUE(DrawsAsWhole(*kept)) << "seed " << seed << ", frame " << frame;
        }
        // Frames that changed nothing drew nothing.
        EXPECT_GT(unchanged, 0) << "seed " << seed;
    }
}

/// Drawings of only what moved, between those of all, leave nothing behind: each drawing of all is the picture drawn
/// whole.
TEST_F(KeptPictureTest, WhatWaitedIsDrawnWithTheNextDrawingOfAll) {
    for (const uint64_t seed : {11, 12, 13, 14, 15}) {
        Start();
        WindowPresenter::Get().setKeyBits(64);
        ChangingScene scene(seed);
        auto kept = std::make_unique<RenderTexture>(Screen::width(), Screen::height());
        for (int frame = 0; frame < 150; ++frame) {
            scene.Change(kept);
            const bool onlyWhatMoves = frame % 3 != 0;
            WindowPresenter::Get().RenderChanges(*kept, onlyWhatMoves);
            if (!onlyWhatMoves) {
                ASSERT_TRUE(DrawsAsWhole(*kept)) << "seed " << seed << ", frame " << frame;
            }
        }
    }
}

/// What the window is given, rectangle by rectangle where little changed and whole otherwise, is the picture drawn
/// whole, with its rows from the top and its colours as the window keeps them.
TEST_F(KeptPictureTest, TheRectanglesPutOnTheWindowMakeItsWholePicture) {
    Start();
    WindowPresenter::Get().setKeyBits(64);
    SimulatedWindow window;
    // The scene changes the screen's size now and then, which the window then gets whole.
    ChangingScene scene(21);
    auto behindItsBack = std::make_unique<RenderTexture>(Screen::width(), Screen::height());
    for (int frame = 0; frame < 150; ++frame) {
        scene.Change(behindItsBack);
        window.Present(frame % 40 == 0);
        ASSERT_EQ(window.FirstWrongPixel(), "") << "frame " << frame;
    }
    EXPECT_GT(window.rectangles, 0);
}

/// A window uncovered after another covered it has lost what it showed, and gets its whole picture back, whether the
/// picture changed meanwhile a little, much or not at all.
TEST_F(KeptPictureTest, AnUncoveredWindowGetsItsWholePictureBack) {
    for (const uint64_t seed : {31, 32, 33}) {
        Start();
        WindowPresenter::Get().setKeyBits(64);
        SimulatedWindow window;
        ChangingScene scene(seed);
        Random random{int64_t(seed)};
        auto behindItsBack = std::make_unique<RenderTexture>(Screen::width(), Screen::height());
        int uncovered = 0;
        for (int frame = 0; frame < 150; ++frame) {
            if (random.Next(3) > 0) {
                scene.Change(behindItsBack);
            }
            const bool lost = frame > 0 && random.Next(6) == 0;
            if (lost) {
                window.Lose();
                ++uncovered;
            }
            window.Present(lost);
            ASSERT_EQ(window.FirstWrongPixel(), "")
                << "seed " << seed << ", frame " << frame << (lost ? ", uncovered" : "");
        }
        EXPECT_GT(uncovered, 10);
        EXPECT_GT(window.rectangles, 0);
    }
}

/// While one view cross-fades into another, each drawn into a texture that a picture on the screen shows, every frame
/// of the fade reaches the window, as it does after the fade, though before it only a little changed at a time.
TEST_F(KeptPictureTest, EachFrameOfACrossFadeReachesTheWindow) {
    Start(R"(
children:
- {name: Map, position: [0, 0, -10], components: {Camera: {orthographicSize: 4, cullingMask: SagaMap, backgroundColor: "#102030"}}}
- {name: Play, position: [0, 0, -10], components: {Camera: {orthographicSize: 4, cullingMask: Gameplay, depth: 1, backgroundColor: "#302010"}}}
- {name: Fades, position: [0, 0, -10], components: {Camera: {orthographicSize: 4, cullingMask: UI, depth: 2}}}
- {name: MapPieces}
- {name: PlayPieces}
- {name: FadeOut, rect: {size: 8}, components: {RawImage: {}}}
- {name: FadeIn, rect: {size: 8}, components: {RawImage: {}}})");
    WindowPresenter::Get().setKeyBits(64);
    const auto map = Scene::Find("Map")->GetComponent<Camera>();
    const auto play = Scene::Find("Play")->GetComponent<Camera>();
    std::vector<Piece>& mapPieces = Scene::Find("MapPieces")->AddComponent<Pieces>()->pieces;
    mapPieces = {{.rect = {-3, -3, 2, 2}, .color = Color(0, 1, 0)},
                 {.rect = {1, 1, 0.5f, 0.5f}, .color = Color(1, 1, 0)}};
    Scene::Find("PlayPieces")->AddComponent<Pieces>()->pieces = {{.rect = {-1, -2, 3, 3}, .color = Color(1, 0, 0)}};
    Scene::Find("MapPieces")->setLayer(LayerIndex("SagaMap"));
    Scene::Find("PlayPieces")->setLayer(LayerIndex("Gameplay"));
    Ref<RawImage> images[2];
    for (const int index : {0, 1}) {
        const auto object = Scene::Find(index == 0 ? "FadeOut" : "FadeIn");
        object->setLayer(LayerIndex("UI"));
        object->SetActive(false);
        images[index] = object->GetComponent<RawImage>();
    }
    play->sceneObject().SetActive(false);
    const auto fadeOut = std::make_shared<RenderTexture>(80, 80);
    const auto fadeIn = std::make_shared<RenderTexture>(80, 80);
    SimulatedWindow window;
    // A firefly drifts over the map, before, during and after the fade.
    const auto frame = [&](const char* argWhen, int argFrame) {
        mapPieces[1].rect.x += 0.1f;
        window.Present(false);
        ASSERT_EQ(window.FirstWrongPixel(), "") << argWhen << ", frame " << argFrame;
    };
    for (int index = 0; index < 12; ++index) {
        frame("before the fade", index);
    }
    const int rectanglesBefore = std::exchange(window.rectangles, 0);
    map->targetTexture = fadeOut;
    play->targetTexture = fadeIn;
    play->sceneObject().SetActive(true);
    images[0]->setTexture(fadeOut);
    images[1]->setTexture(fadeIn);
    for (const auto& image : images) {
        image->sceneObject().SetActive(true);
    }
    for (int step = 0; step <= 10; ++step) {
        images[0]->SetAlpha(1 - 0.1f * float(step));
        images[1]->SetAlpha(0.1f * float(step));
        frame("in the fade", step);
    }
    map->targetTexture = nullptr;
    play->targetTexture = nullptr;
    map->sceneObject().SetActive(false);
    for (const auto& image : images) {
        image->sceneObject().SetActive(false);
    }
    for (int index = 0; index < 5; ++index) {
        frame("after the fade", index);
    }
    EXPECT_GT(rectanglesBefore, 0) << "the firefly alone went as rectangles";
}

/// As two views start to cross-fade, every frame is drawn whole, so the backdrop of the view that stood still goes.
/// The pictures on the device stay, also one that was last drawn some seconds before.
TEST_F(KeptPictureTest, ACrossFadeStartsWithoutTheBackdropOfWhatStoodStill) {
    Start(R"(
children:
- {name: Map, position: [0, 0, -10], components: {Camera: {orthographicSize: 4, cullingMask: SagaMap, backgroundColor: "#102030"}}}
- {name: Fades, position: [0, 0, -10], components: {Camera: {orthographicSize: 4, cullingMask: UI, depth: 1}}}
- {name: MapPieces}
- {name: FadeOut, rect: {size: 8}, components: {RawImage: {}}})");
    WindowPresenter::Get().setKeyBits(64);
    const auto map = Scene::Find("Map")->GetComponent<Camera>();
    std::map<std::string, int> reads;
    const auto page = [&](const std::string& argName, Color32 argColor) {
        return std::make_shared<Texture>(16, 16, [&reads, argName, argColor] {
            ++reads[argName];
            return Bitmap(16, 16, argColor);
        });
    };
    const auto scenery = page("scenery", {0, 255, 0, 255});
    const auto leftBehind = page("left behind", {0, 0, 255, 255});
    std::vector<Piece>& pieces = Scene::Find("MapPieces")->AddComponent<Pieces>()->pieces;
    pieces = {{.rect = {-3, -3, 2, 2}, .texture = scenery.get()},
              {.rect = {1, -3, 2, 2}, .texture = leftBehind.get()},
              {.rect = {1, 1, 0.5f, 0.5f}, .color = Color(1, 1, 0)}};
    Scene::Find("MapPieces")->setLayer(LayerIndex("SagaMap"));
    const auto fadeObject = Scene::Find("FadeOut");
    fadeObject->setLayer(LayerIndex("UI"));
    fadeObject->SetActive(false);
    const auto fadeOut = std::make_shared<RenderTexture>(80, 80);
    SimulatedWindow window;
    const auto frame = [&](const char* argWhen, int argFrame) {
        pieces[2].rect.x += 0.1f;
        window.Present(false);
        Clock::Advance(0.5);
        ASSERT_EQ(window.FirstWrongPixel(), "") << argWhen << ", frame " << argFrame;
    };
    frame("with both pictures", 0);
    pieces[1].shown = false;
    // Still for long enough, all but the firefly goes into a backdrop, and the picture hidden is last drawn seconds
    // before the fade.
    for (int index = 0; index < 12; ++index) {
        frame("before the fade", index);
    }
    const size_t before = Texture::MemoryInUse().onDevice;
    map->targetTexture = fadeOut;
    fadeObject->GetComponent<RawImage>()->setTexture(fadeOut);
    fadeObject->SetActive(true);
    frame("in the fade", 0);
    // The fade's texture takes what the backdrop took.
    EXPECT_EQ(Texture::MemoryInUse().onDevice, before);
    pieces[1].shown = true;
    for (int step = 1; step <= 3; ++step) {
        frame("in the fade, with the picture left behind", step);
    }
    EXPECT_EQ(reads["scenery"], 1);
    EXPECT_EQ(reads["left behind"], 1);
}

/// What only seems to cover the screen hides nothing: a change below it shows where it does not reach.
TEST_F(KeptPictureTest, WhatFallsShortOfTheScreenOrIsMaskedIsNoCover) {
    const Piece cover{.inPixels = true, .color = Color(0, 0, 1), .cover = true};
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        bool hides = false;
    };
    const Case cases[] = {
        {"the whole screen", {cover}, true},
        {"inside a mask", {{.kind = Piece::Kind::Mask, .rect = {-4, -4, 4, 8}}, cover, {.kind = Piece::Kind::EndMask}}},
        {"a pixel short of the left edge", {{.inPixels = true, .cover = true, .shortBy = 1, .shortEdge = 0}}},
        {"under a pixel short of the top edge", {{.inPixels = true, .cover = true, .shortBy = 0.6f, .shortEdge = 3}}},
    };
    for (const auto& [name, pieces, hides] : cases) {
        Start();
        Scene::Find("Under")->setLayer(LayerIndex("UI"));
        Pieces& under = *Scene::Find("Under")->AddComponent<Pieces>();
        under.pieces = {{.rect = {-8, -8, 16, 16}, .color = Color(1, 0, 0)}};
        Scene::Find("Over")->AddComponent<Pieces>()->pieces = pieces;
        const RenderTexture kept(Screen::width(), Screen::height());
        RenderChanges(kept);
        RenderChanges(kept);
        under.pieces[0].color = Color(0, 1, 0);
        EXPECT_EQ(RenderChanges(kept), !hides) << name;
        EXPECT_TRUE(DrawsAsWhole(kept)) << name;
    }
}

/// A drawing of a few tiles goes to the driver as one piece of work, whatever number of cameras draw in them, since a
/// software driver wakes all its threads for each; one of the whole goes a camera at a time, each as it ends.
TEST_F(KeptPictureTest, AFewTilesGoToTheDriverAsOnePieceOfWork) {
    Start();
    Scene::Find("Under")->setLayer(LayerIndex("UI"));
    Pieces& under = *Scene::Find("Under")->AddComponent<Pieces>();
    under.pieces = {{.rect = {-3, -3, 1, 1}, .color = Color(1, 0, 0)}};
    Scene::Find("Over")->AddComponent<Pieces>()->pieces = {{.rect = {-3, -3, 1, 1}, .color = Color(0, 0, 1, 0.5f)}};
    const GraphicsDevice& device = GraphicsDevice::Get();
    const RenderTexture kept(Screen::width(), Screen::height());
    size_t before = device.handOvers();
    RenderChanges(kept);
    EXPECT_EQ(device.handOvers() - before, 2U);
    under.pieces[0].color = Color(0, 1, 0);
    before = device.handOvers();
    EXPECT_TRUE(RenderChanges(kept));
    EXPECT_EQ(device.handOvers() - before, 1U);
    EXPECT_TRUE(DrawsAsWhole(kept));
}
