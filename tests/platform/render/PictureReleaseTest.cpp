#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GraphicsDevice.h"
#include "support/SceneTest.h"

using namespace platform;

namespace {

/// The pictures are drawn into a target of the screen's size, each in a cell of its own.
constexpr int SCREEN = 80;
constexpr int CELL = 10;
constexpr int CELLS_A_ROW = SCREEN / CELL;
constexpr int MOST_PICTURES = 16;
/// The clock moves by whole numbers of these, so that the times compared at an edge are exact.
constexpr double TICK = 1.0 / 64;
/// How long a picture that can be read again stays on the device without a draw, and room made ahead for pictures of
/// one shape after the last of them came.
constexpr double SECONDS_KEPT_UNDRAWN = 60;
constexpr double SECONDS_ROOM_KEPT = 10;
constexpr size_t ROOMS_KEPT = 2;
/// A picture with mipmaps goes on the device with all three levels until its draws have told for this long which they
/// sample, all of them the first here, and is then moved into storage for that one: in a frame that draws little, or
/// in any once it has waited this long more.
constexpr double SECONDS_BEFORE_TRIM = 10;
constexpr double SECONDS_TRIM_WAITS = 5;
constexpr int ALL_LEVELS = 3;
/// A frame that draws less than this many pixels leaves the next one time to spare.
constexpr double LIGHT_FRAME_PIXELS = SCREEN * SCREEN * 0.25;

/// A texture that tells whether the device holds a copy of it.
class Picture : public Texture {
public:
    using Texture::Texture;
    bool onDevice() const { return uploaded_ != nullptr; }
};

/// Of a picture, or of its storage on the device.
struct Shape {
    bool operator==(const Shape&) const = default;
    size_t bytes() const {
        size_t bytes = 0;
        for (int level = 0; level < levels; ++level) {
            bytes += size_t(std::max(1, width >> level)) * std::max(1, height >> level) * 4;
        }
        return bytes;
    }

    int width = 0;
    int height = 0;
    int levels = 1;
};

/// Opaque, and another for every number.
Color32 ColorOf(int number) {
    return {uint8_t(number * 53 + 20), uint8_t(number * 101 + 60), uint8_t(number * 29 + 120), 255};
}

std::string Hex(Color32 color) {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", color.r, color.g, color.b, color.a);
}

/// What the device must do with one picture, and the picture itself.
struct Expected {
    int id = 0;
    std::shared_ptr<Picture> picture;
    int cell = 0;
    Shape shape;
    /// What its source gives now, as a colour's number; none for a picture given its pixels.
    std::shared_ptr<std::atomic<int>> source;
    Color32 given;
    bool readOnly = false;
    bool decodesAnywhere = false;
    bool hasMipmaps = false;
    /// Whether a draw has told which levels it samples, since when, and whether that settled.
    bool told = false;
    double toldSince = 0;
    bool settled = false;

    bool onDevice = false;
    /// Its storage on the device, and what that shows.
    Shape held;
    /// Another for every copy that goes on the device.
    int copy = 0;
    Color32 shown;
    double lastDrawn = 0;
    /// Whether it is being decoded ahead, or at once, and what that reads.
    bool decoding = false;
    Color32 decoded;
};

/// Takes random steps of what draws and lets go of pictures, on a device of its own, beside a model of what the device
/// must then hold.
class Explorer {
public:
    explicit Explorer(uint64_t seed) : random_(int64_t(seed)) {
        device_.emplace();
        target_ = std::make_shared<RenderTexture>(SCREEN, SCREEN);
        // The target goes on the device before anything is counted.
        device_->ReadPixels(*target_);
        base_ = Texture::MemoryInUse().onDevice;
        for (int made = 0; made < 4; ++made) {
            MakePicture();
        }
    }

    ~Explorer() {
        expected_.clear();
        target_.reset();
        device_.reset();
    }

    /// Takes a step, and tells what it did.
    std::string Step() {
        wrongInFrame_.clear();
        // By how often each comes.
        const std::pair<int, std::function<std::string()>> steps[] = {
            {18, [&] { return Frame(false); }},
            {20, [&] { return Frame(true); }},
            {18, [&] { return AdvanceClock(); }},
            {12, [&] { return Ahead(false); }},
            {3, [&] { return Ahead(true); }},
            {4, [&] { return GiveNewPixels(); }},
            {7, [&] { return LetGoOfWhatWasNotDrawnSince(); }},
            {5, [&] { return MakePicture(); }},
            {3, [&] { return DropPicture(); }},
            {5, [&] { return RepaintSource(); }},
            {5, [&] { return KeepDrawn(); }},
        };
        int roll = random_.Next(100);
        for (const auto& [weight, step] : steps) {
            if (roll < weight) {
                return step();
            }
            roll -= weight;
        }
        return "nothing";
    }

    /// What the device holds otherwise than it must, if anything.
    std::string Check() const {
        std::string wrong = wrongInFrame_;
        for (const Expected& expected : expected_) {
            if (expected.picture->onDevice() != expected.onDevice) {
                wrong += fmt::format("{} is {}on the device; ", Describe(expected), expected.onDevice ? "not " : "");
            }
            if (expected.picture->isDecodingAhead() != expected.decoding) {
                wrong +=
                    fmt::format("{} is {}being decoded ahead; ", Describe(expected), expected.decoding ? "not " : "");
            }
        }
        return wrong + CheckBytes("");
    }

private:
    /// A copy on the device that can be read again: of which picture, and which of its copies.
    using Copy = std::pair<int, int>;

    static constexpr Shape SHAPES[] = {{4, 4}, {8, 8}, {8, 4}};

    std::string Describe(const Expected& expected) const {
        return fmt::format("picture {} ({}x{}{}, {}, drawn at {})", expected.id, expected.shape.width,
                           expected.shape.height, expected.hasMipmaps ? " with mipmaps" : "",
                           expected.source     ? "from a source"
                           : expected.readOnly ? "given its pixels, read-only"
                                               : "given its pixels",
                           expected.lastDrawn);
    }

    Expected* Find(int id) {
        const auto found = std::ranges::find(expected_, id, &Expected::id);
        return found == expected_.end() ? nullptr : &*found;
    }

    /// One of the pictures for which that holds, if any.
    Expected* AnyPicture(const std::function<bool(const Expected&)>& which = [](const Expected&) { return true; }) {
        std::vector<Expected*> found;
        for (Expected& expected : expected_) {
            if (which(expected)) {
                found.push_back(&expected);
            }
        }
        return found.empty() ? nullptr : found[size_t(random_.Next(int(found.size())))];
    }

    Expected* AnyOnDevice() {
        return AnyPicture([](const Expected& expected) { return expected.onDevice; });
    }

    /// Whether what the device holds in bytes is that of the pictures on it and the room made ahead.
    std::string CheckBytes(const char* when) const {
        size_t bytes = 0;
        for (const Expected& expected : expected_) {
            bytes += expected.onDevice ? expected.held.bytes() : 0;
        }
        for (const Shape& room : rooms_) {
            bytes += room.bytes();
        }
        const size_t held = Texture::MemoryInUse().onDevice - base_;
        return held == bytes ? ""
                             : fmt::format("the device holds {} bytes{}, not {} ({} rooms made ahead); ", held, when,
                                           bytes, rooms_.size());
    }

    Shape AnyShape() { return SHAPES[random_.Next(int(std::size(SHAPES)))]; }
    int NextColor() { return ++colors_; }

    // The steps, each on the device and in the model.

    std::string Frame(bool light) {
        if (random_.Next(3) == 0) {
            Clock::Advance(TICK);
        }
        const double now = Clock::Seconds();
        std::vector<Expected*> drawn;
        for (Expected& expected : expected_) {
            if (random_.Next(3) == 0) {
                drawn.push_back(&expected);
            }
        }

        device_->UploadDecodedAhead();
        TakeDecodedAhead(now);
        // Room made here and let go at the frame's end would be missed after it.
        wrongInFrame_ += CheckBytes(" as the frame begins");

        DrawList list;
        std::vector<PixelRect> cells;
        for (const Expected* expected : drawn) {
            const Vector2Int corner(expected->cell % CELLS_A_ROW * CELL, expected->cell / CELLS_A_ROW * CELL);
            Geometry geometry;
            const Vector2 clip = Vector2(corner) / (SCREEN / 2.f) - 1.f;
            geometry.AddRect({clip.x, clip.y, CELL / (SCREEN / 2.f), CELL / (SCREEN / 2.f)}, {0, 0, 1, 1});
            list.Add(geometry, Matrix4(1), {.texture = expected->picture.get()});
            cells.push_back({corner, Vector2Int(CELL)});
        }
        // A light frame draws only the cells of its pictures, if any.
        if (!light || !drawn.empty()) {
            device_->Draw(list, {.target = target_.get(),
                                 .clearColor = Color::BLACK,
                                 .only = light ? std::span<const PixelRect>(cells) : std::span<const PixelRect>()});
            pixelsDrawn_ += light ? double(cells.size() * CELL * CELL) : SCREEN * SCREEN;
            // The draw tells which levels it samples before it puts anything on the device.
            for (Expected* expected : drawn) {
                if (expected->hasMipmaps && !expected->told) {
                    expected->told = true;
                    if (expected->onDevice) {
                        expected->toldSince = now;
                    }
                }
            }
            for (Expected* expected : drawn) {
                Bind(*expected, now);
            }
        }

        device_->ReleaseIdleTextures();
        ReleaseIdle(now);

        const Bitmap shot = device_->ReadPixels(*target_);
        std::string pictures;
        for (size_t index = 0; index < drawn.size(); ++index) {
            const Expected& expected = *drawn[index];
            const Color32 seen = shot.at(cells[index].min.x + CELL / 2, cells[index].min.y + CELL / 2);
            if (seen != expected.shown) {
                wrongInFrame_ +=
                    fmt::format("{} draws {}, not {}; ", Describe(expected), Hex(seen), Hex(expected.shown));
            }
            pictures += fmt::format(" {}", expected.id);
        }
        return fmt::format("a {} frame at {} drawing{}", light ? "light" : "heavy", now,
                           pictures.empty() ? " nothing" : pictures);
    }

    std::string AdvanceClock() {
        const double now = Clock::Seconds();
        double to = now + TICK * random_.Next(1, 192);
        const char* kind = "a little";
        const int edge = random_.Next(-1, 2);
        switch (random_.Next(8)) {
            case 0:
            case 1:
                if (const Expected* expected = AnyOnDevice()) {
                    to = expected->lastDrawn + SECONDS_KEPT_UNDRAWN + edge * TICK;
                    kind = "to a picture's minute";
                }
                break;
            case 2:
            case 3:
                to = lastAheadTime_ + SECONDS_ROOM_KEPT + edge * TICK;
                kind = "to the room's ten seconds";
                break;
            case 6:
                if (const Expected* expected = AnyPicture([](const Expected& some) {
                        return some.onDevice && some.told && some.source && some.held.levels > 1;
                    })) {
                    to = expected->toldSince + SECONDS_BEFORE_TRIM + (random_.Next(2) == 0 ? 0 : SECONDS_TRIM_WAITS) +
                         edge * TICK;
                    kind = "to when a picture's levels settle";
                }
                break;
            case 4:
                to = now + SECONDS_KEPT_UNDRAWN + TICK * random_.Next(0, 64 * 120);
                kind = "past a minute";
                break;
            case 5:
                to = now + TICK * random_.Next(64 * 5, 64 * 15);
                kind = "some seconds";
                break;
            default:
                break;
        }
        if (to <= now) {
            return "no time";
        }
        Clock::Advance(to - now);
        return fmt::format("{} to {}", kind, Clock::Seconds());
    }

    std::string Ahead(bool atOnce) {
        // Mostly one that can be decoded ahead, now and then any.
        Expected* expected = random_.Next(4) == 0 ? AnyPicture() : AnyPicture([](const Expected& some) {
            return some.source && !some.onDevice && !some.decoding;
        });
        if (!expected) {
            return "nothing to decode";
        }
        if (atOnce) {
            GraphicsDevice::DecodeAtOnce(expected->picture);
        } else {
            GraphicsDevice::DecodeAhead(expected->picture);
        }
        // Only a picture that is to be read from a source that may run anywhere, and is not read or being read yet.
        if (expected->source && expected->decodesAnywhere && !expected->onDevice && !expected->decoding) {
            expected->decoding = true;
            expected->decoded = ColorOf(*expected->source);
            if (!atOnce) {
                decodingAhead_.push_back(expected->id);
            }
        }
        return fmt::format("{} {}", atOnce ? "decode at once" : "decode ahead", Describe(*expected));
    }

    std::string GiveNewPixels() {
        Expected* expected = AnyPicture();
        if (!expected) {
            return "no picture for new pixels";
        }
        const Shape shape = AnyShape();
        const Color32 color = ColorOf(NextColor());
        expected->picture->setBitmap(Bitmap(shape.width, shape.height, color));
        expected->shape = shape;
        expected->source.reset();
        expected->given = color;
        expected->readOnly = false;
        expected->onDevice = false;
        expected->decoding = false;
        return fmt::format("new pixels {} for {}", Hex(color), Describe(*expected));
    }

    std::string LetGoOfWhatWasNotDrawnSince() {
        const double now = Clock::Seconds();
        double moment = now;
        const char* kind = "now";
        switch (random_.Next(6)) {
            case 0:
            case 1:
                if (const Expected* expected = AnyOnDevice()) {
                    moment = expected->lastDrawn + (random_.Next(2) == 0 ? 0 : TICK);
                    kind = "a picture's last draw";
                }
                break;
            case 2:
                moment = now + TICK * random_.Next(1, 64 * 20);
                kind = "the future";
                break;
            case 3:
                moment = -TICK;
                kind = "before the first draw";
                break;
            case 4:
                moment = TICK * random_.Next(0, int(now / TICK) + 1);
                kind = "any moment so far";
                break;
            default:
                break;
        }
        GraphicsDevice::LetGoOfWhatWasNotDrawnSince(moment);
        std::erase_if(copies_, [&](const Copy& copy) {
            Expected* expected = Holder(copy);
            if (expected && expected->lastDrawn >= moment) {
                return false;
            }
            if (expected) {
                expected->onDevice = false;
            }
            return true;
        });
        return fmt::format("let go of what was not drawn since {} ({})", moment, kind);
    }

    std::string MakePicture() {
        std::vector<bool> taken(MOST_PICTURES);
        for (const Expected& expected : expected_) {
            taken[size_t(expected.cell)] = true;
        }
        const auto free = std::ranges::find(taken, false);
        if (free == taken.end()) {
            return "no room for a picture";
        }
        Expected made;
        made.id = ++ids_;
        made.cell = int(free - taken.begin());
        made.shape = AnyShape();
        made.hasMipmaps = random_.Next(2) == 0;
        const int kind = random_.Next(4);
        if (kind < 2) {
            made.source = std::make_shared<std::atomic<int>>(NextColor());
            made.picture = std::make_shared<Picture>(made.shape.width, made.shape.height,
                                                     [source = made.source, shape = made.shape] {
                                                         return Bitmap(shape.width, shape.height, ColorOf(*source));
                                                     });
            made.decodesAnywhere = kind == 0 || random_.Next(4) != 0;
            made.picture->decodesAnywhere = made.decodesAnywhere;
        } else {
            made.given = ColorOf(NextColor());
            made.picture = std::make_shared<Picture>(Bitmap(made.shape.width, made.shape.height, made.given));
            made.readOnly = kind == 3;
            if (made.readOnly) {
                made.picture->MakeReadOnly();
            }
        }
        made.picture->hasMipmaps = made.hasMipmaps;
        expected_.push_back(std::move(made));
        return "make " + Describe(expected_.back());
    }

    std::string DropPicture() {
        Expected* expected = AnyPicture();
        if (!expected) {
            return "no picture to drop";
        }
        const std::string described = Describe(*expected);
        std::erase_if(expected_, [id = expected->id](const Expected& other) { return other.id == id; });
        return "drop " + described;
    }

    std::string RepaintSource() {
        Expected* expected = AnyPicture();
        // What is being decoded reads its source on a worker, whenever that comes to it.
        if (!expected || !expected->source || expected->decoding) {
            return "no source to repaint";
        }
        *expected->source = NextColor();
        return fmt::format("the source of {} now gives {}", Describe(*expected), Hex(ColorOf(*expected->source)));
    }

    std::string KeepDrawn() {
        // Mostly one on the device, as what stays on screen is.
        Expected* expected = random_.Next(4) == 0 ? AnyPicture() : AnyOnDevice();
        if (!expected) {
            return "no picture to keep";
        }
        device_->KeepDrawn(*expected->picture);
        if (expected->onDevice) {
            expected->lastDrawn = Clock::Seconds();
        }
        return "keep drawn " + Describe(*expected);
    }

    // The model.

    size_t Rooms(const Shape& shape) const { return size_t(std::ranges::count(rooms_, shape)); }

    void MakeRoom(const Shape& shape) {
        if (rooms_.size() >= ROOMS_KEPT) {
            rooms_.erase(rooms_.begin());
        }
        rooms_.push_back(shape);
    }

    /// The storage that the picture goes on the device with: all its levels until those it samples are settled.
    static Shape StorageFor(const Expected& expected) {
        const bool trimmed = expected.hasMipmaps && expected.source && expected.settled;
        return {expected.shape.width, expected.shape.height, expected.hasMipmaps && !trimmed ? ALL_LEVELS : 1};
    }

    /// Into room made for its shape, if there is some.
    void Store(Expected& expected, const Shape& shape) {
        if (const auto room = std::ranges::find(rooms_, shape); room != rooms_.end()) {
            rooms_.erase(room);
        }
        expected.held = shape;
        expected.copy = ++copiesMade_;
        if (expected.source) {
            copies_.push_back({expected.id, expected.copy});
        }
    }

    void Upload(Expected& expected, double now) {
        const Shape shape = StorageFor(expected);
        if (expected.decoding) {
            expected.shown = expected.decoded;
            expected.decoding = false;
            lastAheadShape_ = shape;
            lastAheadTime_ = now;
        } else {
            expected.shown = expected.source ? ColorOf(*expected.source) : expected.given;
        }
        Store(expected, shape);
        expected.onDevice = true;
        expected.lastDrawn = now;
        expected.toldSince = now;
    }

    void Bind(Expected& expected, double now) {
        if (!expected.onDevice) {
            Upload(expected, now);
        }
        expected.lastDrawn = now;
    }

    /// One picture decoded ahead a frame, the oldest asked for; a frame after one that drew much makes room for it
    /// first, and one after a light frame makes room for more of the shape that last came.
    void TakeDecodedAhead(double now) {
        const bool idle = std::exchange(pixelsDrawn_, 0) < LIGHT_FRAME_PIXELS;
        std::erase_if(decodingAhead_, [&](int id) {
            const Expected* expected = Find(id);
            return !expected || !expected->decoding;
        });
        if (!decodingAhead_.empty()) {
            Expected& expected = *Find(decodingAhead_.front());
            const Shape shape = StorageFor(expected);
            if (!idle && Rooms(shape) == 0) {
                MakeRoom(shape);
                lastAheadShape_ = shape;
                lastAheadTime_ = now;
                return;
            }
            decodingAhead_.pop_front();
            Upload(expected, now);
            return;
        }
        if (idle && lastAheadShape_ && now - lastAheadTime_ < SECONDS_ROOM_KEPT &&
            Rooms(*lastAheadShape_) < ROOMS_KEPT) {
            MakeRoom(*lastAheadShape_);
        }
    }

    /// The picture whose copy on the device that is, if it is still there.
    Expected* Holder(const Copy& copy) {
        Expected* expected = Find(copy.first);
        return expected && expected->onDevice && expected->copy == copy.second ? expected : nullptr;
    }

    /// Lets go of what was not drawn for a minute, and moves one picture whose levels settled into storage for those
    /// it samples.
    void ReleaseIdle(double now) {
        if (now - lastAheadTime_ >= SECONDS_ROOM_KEPT) {
            rooms_.clear();
        }
        const bool light = pixelsDrawn_ < LIGHT_FRAME_PIXELS;
        Expected* toTrim = nullptr;
        std::erase_if(copies_, [&](const Copy& copy) {
            Expected* expected = Holder(copy);
            if (expected && now - expected->lastDrawn < SECONDS_KEPT_UNDRAWN) {
                if (expected->told && now - expected->toldSince >= SECONDS_BEFORE_TRIM) {
                    expected->settled = true;
                }
                if (!toTrim && StorageFor(*expected).levels < expected->held.levels &&
                    (light || now - expected->toldSince >= SECONDS_BEFORE_TRIM + SECONDS_TRIM_WAITS)) {
                    toTrim = expected;
                }
                return false;
            }
            if (expected) {
                expected->onDevice = false;
            }
            return true;
        });
        if (toTrim) {
            Store(*toTrim, StorageFor(*toTrim));
        }
    }

    Random random_;
    std::optional<GraphicsDevice> device_;
    std::shared_ptr<RenderTexture> target_;
    size_t base_ = 0;
    int ids_ = 0;
    int colors_ = 0;
    std::vector<Expected> expected_;
    std::string wrongInFrame_;

    std::deque<int> decodingAhead_;
    /// Oldest first.
    std::vector<Copy> copies_;
    int copiesMade_ = 0;
    std::vector<Shape> rooms_;
    std::optional<Shape> lastAheadShape_;
    double lastAheadTime_ = 0;
    double pixelsDrawn_ = std::numeric_limits<double>::infinity();
};

class PictureReleaseTest : public SceneTest {
protected:
    PictureReleaseTest() { Screen::setMetrics({SCREEN, SCREEN}); }
};

}  // namespace

/// Seeded random steps of drawing, decoding ahead, new pixels, the clock and letting go: after each, the device holds
/// just what the rules of letting go say, in bytes too, and every picture drawn shows its pixels of the moment it went
/// on.
TEST_F(PictureReleaseTest, RandomStepsLeaveOnTheDeviceJustWhatTheRulesOfLettingGoKeep) {
    GraphicsDevice::Get();
    constexpr int STEPS = 500;
    for (const uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        Clock::UseVirtual(DateTime(2025, 3, 14, 12, 0, 0, DateTimeKind::Utc));
        Explorer explorer(seed);
        std::deque<std::string> steps;
        for (int step = 0; step < STEPS; ++step) {
            steps.push_back(fmt::format("{}: {}", step, explorer.Step()));
            if (steps.size() > 8) {
                steps.pop_front();
            }
            const std::string wrong = explorer.Check();
            if (!wrong.empty()) {
                std::string history;
                for (const std::string& taken : steps) {
                    history += "\n  " + taken;
                }
                FAIL() << "seed " << seed << ", step " << step << ": " << wrong << "\nthe last steps:" << history;
            }
        }
    }
}

/// Frames that each draw the whole screen make room for a picture decoded ahead in one and fill it in the next, also
/// long after the last picture decoded ahead came, when room made before has been let go.
TEST_F(PictureReleaseTest, APictureDecodedAheadLongAfterTheLastReachesTheDeviceInTheSecondFrameThatDrawsMuch) {
    GraphicsDevice::Get();
    const GraphicsDevice device;
    const auto page = std::make_shared<Texture>(8, 8, [] { return Bitmap(8, 8, Color32::WHITE); });
    page->decodesAnywhere = true;
    Clock::Advance(SECONDS_ROOM_KEPT + 1);
    GraphicsDevice::DecodeAhead(page);
    CaptureScreen();
    EXPECT_TRUE(page->isDecodingAhead()) << "the first makes room";
    CaptureScreen();
    EXPECT_FALSE(page->isDecodingAhead()) << "the second fills it";
}
