#include "platform/text/DistanceField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <thread>

#include <malloc.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/Heap.h"
#include "platform/base/Strings.h"
#include "platform/text/FontFace.h"
#include "platform/text/GlyphAtlas.h"

namespace platform {
namespace {

/// The field made the plain way: the lower envelope of parabolas over every whole row and column. The game's own
/// transform takes shortcuts and must still give every field to the bit.
namespace plain {

constexpr float FAR = 1e9f;

class LineTransform {
public:
    explicit LineTransform(int longest) : heights(longest), vertices(longest), boundaries(longest + 1) {}

    void Apply(float* line, int count, int stride) {
        for (int i = 0; i < count; ++i) {
            heights[i] = line[i * stride];
        }
        int last = 0;
        vertices[0] = 0;
        boundaries[0] = -INFINITY;
        for (int i = 1; i < count; ++i) {
            if (heights[i] >= FAR) {
                continue;
            }
            float crossing = Crossing(i, vertices[last]);
            while (crossing <= boundaries[last]) {
                crossing = Crossing(i, vertices[--last]);
            }
            vertices[++last] = i;
            boundaries[last] = crossing;
        }
        boundaries[last + 1] = INFINITY;
        for (int i = 0, parabola = 0; i < count; ++i) {
            while (boundaries[parabola + 1] < static_cast<float>(i)) {
                ++parabola;
            }
            const int gap = i - vertices[parabola];
            line[i * stride] = heights[vertices[parabola]] + static_cast<float>(gap * gap);
        }
    }

private:
    float Crossing(int a, int b) const {
        return (heights[a] - heights[b] + static_cast<float>(a * a - b * b)) / static_cast<float>(2 * (a - b));
    }

    std::vector<float> heights;
    std::vector<int> vertices;
    std::vector<float> boundaries;
};

std::vector<float> SignedDistances(const std::vector<float>& estimates, int width, int height) {
    LineTransform transform(std::max(width, height));
    const auto distancesToSide = [&](float side) {
        std::vector<float> squares(estimates.size());
        std::ranges::transform(estimates, squares.begin(), [side](float estimate) {
            const float gap = std::max(0.f, -estimate * side);
            return gap >= 0.5f ? FAR : gap * gap;
        });
        for (int x = 0; x < width; ++x) {
            transform.Apply(&squares[x], height, width);
        }
        for (int y = 0; y < height; ++y) {
            transform.Apply(&squares[static_cast<std::size_t>(y) * width], width, 1);
        }
        return squares;
    };
    std::vector<float> distances = distancesToSide(-1);
    std::ranges::transform(distances, distancesToSide(1), distances.begin(),
                           [](float depth, float gap) { return std::sqrt(depth) - std::sqrt(gap); });
    return distances;
}

GreyImage MakeDistanceField(const GreyImage& coverage, const DistanceFieldOptions& options) {
    std::vector<float> distances(coverage.pixels.size());
    std::ranges::transform(coverage.pixels, distances.begin(),
                           [](std::uint8_t covered) { return static_cast<float>(covered) / 255 - 0.5f; });
    distances = SignedDistances(distances, coverage.width, coverage.height);
    if (const float radius = options.rounding; radius > 0) {
        std::vector<float> core(distances.size());
        std::ranges::transform(distances, core.begin(), [radius](float distance) { return distance - radius; });
        core = SignedDistances(core, coverage.width, coverage.height);
        const float deepestCut = radius * (std::numbers::sqrt2_v<float> - 1);
        std::ranges::transform(distances, core, distances.begin(), [=](float distance, float toCore) {
            return std::max(toCore + radius, distance - deepestCut);
        });
    }
    const int step = options.reduction;
    GreyImage field{coverage.width / step, coverage.height / step, {}};
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            float sum = 0;
            for (int sample = 0; sample < step * step; ++sample) {
                sum += distances[(y * step + sample / step) * coverage.width + x * step + sample % step];
            }
            const float level = 0.5f + 0.5f * sum / static_cast<float>(step * step) / options.spread;
            field.pixels.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(level, 0.f, 1.f) * 255)));
        }
    }
    return field;
}

}  // namespace plain

/// The places where the two fields differ, or their sizes when those do.
testing::AssertionResult SameAsPlain(const GreyImage& coverage, const DistanceFieldOptions& options) {
    const GreyImage made = MakeDistanceField(coverage, options);
    const GreyImage plain = plain::MakeDistanceField(coverage, options);
    if (made.width != plain.width || made.height != plain.height || made.pixels.size() != plain.pixels.size()) {
        return testing::AssertionFailure()
               << made.width << "x" << made.height << " for " << plain.width << "x" << plain.height;
    }
    int differing = 0;
    testing::AssertionResult result = testing::AssertionFailure();
    for (std::size_t i = 0; i < made.pixels.size(); ++i) {
        if (made.pixels[i] != plain.pixels[i] && ++differing <= 5) {
            result << "(" << i % made.width << ", " << i / made.width << ") is " << int{made.pixels[i]} << " for "
                   << int{plain.pixels[i]} << "; ";
        }
    }
    return differing == 0 ? testing::AssertionSuccess() : result << differing << " pixels differ";
}

TEST(DistanceFieldTest, GlyphsOfEveryScriptAndFaceAreTheSameAsThePlainTransformGivesToTheBit) {
    struct Case {
        const char* face;
        float rounding;
        std::u32string text;
    };
    const Case cases[] = {
        {"M PLUS 2:black", 0.05f, U"Level 1234567890 RgQ@&%!?"},
        {"M PLUS 2:black", 0.05f, U"ステージクリア！漢字の形"},
        {"M PLUS 2:bold", 0.03f, U"Stufe geschafft ÄÖÜßäöü"},
        {"Open Sans:extrabold", 0.04f, U"Уровень пройден ЖЩЫЮ"},
        {"Open Sans:bold", 0.03f, U"Ñandú çà €¿"},
        {"WenQuanYi Micro Hei", 0, U"보석을 맞추세요 关卡完成"},
        {"WenQuanYi Micro Hei", 0.1f, U"鑫 W ."},
    };
    int glyphs = 0;
    for (const Case& test : cases) {
        const FontFace* face = FontFace::Match(test.face);
        ASSERT_NE(face, nullptr) << test.face;
        for (const FaceGlyph& glyph : face->Shape(test.text)) {
            const GlyphRaster raster = face->Rasterize(glyph.id, test.rounding);
            if (!raster.coverage.pixels.empty()) {
                ++glyphs;
                EXPECT_TRUE(SameAsPlain(raster.coverage, raster.field))
                    << test.face << " " << Strings::FromUtf32(test.text.substr(glyph.character, 1));
            }
        }
    }
    EXPECT_GT(glyphs, 90);
}

TEST(DistanceFieldTest, ShapesOfNoInkAllInkAndNoiseAreTheSameAsThePlainTransformGivesToTheBit) {
    std::mt19937 random(55);
    const auto noise = [&](int width, int height, int inkPercent) {
        GreyImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
        for (std::uint8_t& pixel : image.pixels) {
            const int roll = static_cast<int>(random() % 100);
            pixel = roll < inkPercent ? 255 : roll < inkPercent + 10 ? static_cast<std::uint8_t>(random() % 256) : 0;
        }
        return image;
    };
    const auto filled = [](int width, int height, std::uint8_t level) {
        return GreyImage{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, level)};
    };
    GreyImage dot = filled(31, 17, 0);
    dot.pixels[8 * 31 + 30] = 200;
    const struct {
        GreyImage coverage;
        DistanceFieldOptions options;
    } cases[] = {
        {filled(12, 9, 0), {4, 1, 3}},
        {filled(12, 9, 255), {4, 1, 3}},
        {filled(1, 1, 128), {1, 0, 1}},
        {dot, {8, 0, 1}},
        {dot, {8, 2.5f, 1}},
        {noise(96, 60, 30), {12, 0, 3}},
        {noise(60, 96, 60), {12, 3, 3}},
        {noise(200, 7, 45), {5, 1.5f, 1}},
        {noise(7, 200, 45), {5, 1.5f, 1}},
        {noise(128, 128, 5), {48, 9.6f, 2}},
        {noise(128, 128, 95), {48, 9.6f, 2}},
    };
    for (const auto& test : cases) {
        EXPECT_TRUE(SameAsPlain(test.coverage, test.options))
            << test.coverage.width << "x" << test.coverage.height << " spread " << test.options.spread << " rounding "
            << test.options.rounding;
    }
}

/// A worker that makes a field gives its heap back down to what the field holds, while the field waits to be taken:
/// the work, four floats a pixel of the shape, goes back whole rather than staying free under the field.
TEST(DistanceFieldTest, AFieldMadeOnAWorkerLeavesItsHeapNoLargerThanTheFieldItHolds) {
    // As the game keeps its heap; a shape whose work comes from the thread's heap, not from mappings of its own.
    Heap::SetPolicy();
    constexpr int SIDE = 124;
    constexpr ptrdiff_t WORK_BYTES = SIDE * SIDE * 4 * sizeof(float);
    GreyImage coverage{SIDE, SIDE, std::vector<std::uint8_t>(SIDE * SIDE, 0)};
    std::fill_n(coverage.pixels.begin() + SIDE * SIDE / 4, SIDE * SIDE / 2, std::uint8_t{255});
    ptrdiff_t grown = 0;
    std::thread([&] {
        std::free(std::malloc(1));
        const size_t before = mallinfo2().arena;
        const GreyImage field = MakeDistanceField(coverage, {4, 0, 4});
        grown = ptrdiff_t(mallinfo2().arena) - ptrdiff_t(before);
        ASSERT_EQ(field.pixels.size(), size_t{SIDE / 4} * (SIDE / 4));
    }).join();
    // The heap keeps some room at its top, but not the work.
    EXPECT_LT(grown, WORK_BYTES * 3 / 4);
}

/// The glyphs that the face shapes the text into.
std::vector<unsigned> GlyphIds(const FontFace& face, const std::u32string& text) {
    std::vector<unsigned> ids;
    for (const FaceGlyph& glyph : face.Shape(text)) {
        ids.push_back(glyph.id);
    }
    return ids;
}

/// Glyphs made ahead on the workers take the same place and size as glyphs made when drawn, and go on the pages in
/// the order they are drawn, whatever order they were made in.
TEST(GlyphAtlasTest, GlyphsMadeAheadComeOutAsIfMadeWhenDrawn) {
    const FontFace* face = FontFace::Match("M PLUS 2:black");
    ASSERT_NE(face, nullptr);
    const std::vector<unsigned> ids = GlyphIds(*face, U"Qj字");
    // Roundings that no other test uses, so that the atlas has none of these glyphs yet.
    const Typeface whenDrawn{face, 0, 0.0111f};
    const Typeface ahead{face, 0, 0.0222f};
    GlyphAtlas& atlas = GlyphAtlas::shared();
    for (const unsigned id : ids) {
        atlas.Prefetch(ahead, id);
    }
    // The shelf and then the place along it. A field lies upside down, so its shelf's top is its rectangle's end.
    const auto place = [](const GlyphAtlas::Glyph& glyph) {
        return std::pair(glyph.uv.y + glyph.uv.height, glyph.uv.x);
    };
    std::vector<std::pair<float, float>> places;
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        const GlyphAtlas::Glyph made = atlas.Find(whenDrawn, *id);
        const GlyphAtlas::Glyph madeAhead = atlas.Find(ahead, *id);
        ASSERT_TRUE(made.page && madeAhead.page == made.page);
        EXPECT_EQ(madeAhead.area, made.area);
        EXPECT_EQ(madeAhead.uv.size(), made.uv.size());
        places.push_back(place(made));
        places.push_back(place(madeAhead));
    }
    EXPECT_TRUE(std::ranges::is_sorted(places));
}

/// A copy of the process made while the workers make fields, as a test that runs as another user makes one, finds each
/// of those fields waiting or done, and makes more, where it used to wait for workers that it does not have.
TEST(GlyphAtlasTest, ACopyOfTheProcessMadeWhileFieldsAreMadeAheadMakesThemAll) {
    const FontFace* face = FontFace::Match("M PLUS 2:black");
    ASSERT_NE(face, nullptr);
    const std::vector<unsigned> ids = GlyphIds(*face, U"字体漢語書道愛夢風雪花月山川海空雲雨");
    GlyphAtlas& atlas = GlyphAtlas::shared();
    for (int round = 0; round < 4; ++round) {
        // Roundings that no other test uses, so that every glyph is made anew.
        const Typeface ahead{face, 0, 0.0301f + 0.001f * float(round)};
        const Typeface inTheCopy{face, 0, 0.0401f + 0.001f * float(round)};
        for (const unsigned id : ids) {
            atlas.Prefetch(ahead, id);
        }
        const pid_t copy = fork();
        ASSERT_GE(copy, 0);
        if (copy == 0) {
            alarm(30);
            bool isWhole = true;
            for (const unsigned id : ids) {
                atlas.Prefetch(inTheCopy, id);
            }
            for (const unsigned id : ids) {
                isWhole = isWhole && atlas.Find(ahead, id).page && atlas.Find(inTheCopy, id).page;
            }
            _exit(isWhole ? 0 : 1);
        }
        for (const unsigned id : ids) {
            EXPECT_TRUE(atlas.Find(ahead, id).page);
        }
        int status = 0;
        ASSERT_EQ(waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ", status " << status;
    }
}

}  // namespace
}  // namespace platform
