#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/DirtyTiles.h"
#include "platform/render/Geometry.h"

using namespace platform;

/// Pieces are found again by their keys, each among few others: many pieces cost about one whole comparison each when
/// the picture repeats, and none when all of them are new.
TEST(DirtyTilesTest, TheKeysOfManyPiecesFindEachAtOnce) {
    // A quad of the screen's middle, a corner or its colour set by the number.
    const auto quad = [](int number, bool corner, bool colour) {
        Geometry geometry;
        const Color32 color{uint8_t(colour ? number : 255), uint8_t(colour ? number >> 8 : 255), 255, 255};
        geometry.AddQuad({{-0.5f, -0.5f, 0}, {0, 0}, color}, {{0.5f, -0.5f, 0}, {1, 0}, color},
                         {{0.5f + (corner ? float(number) / 4096 : 0), 0.5f, 0}, {1, 1}, color},
                         {{-0.5f, 0.5f, 0}, {0, 1}, color});
        return geometry;
    };
    struct Case {
        const char* name;
        std::function<Geometry(int)> draw;
        /// Whether the numbers make different quads.
        bool different = true;
    };
    const Case cases[] = {
        {"a corner", [&](int number) { return quad(number, true, false); }},
        {"the colour", [&](int number) { return quad(number, false, true); }},
        {"the same quad", [&](int number) { return quad(number, false, false); }, false},
    };
    constexpr int QUADS = 2000;
    for (const auto& [name, draw, different] : cases) {
        DrawList first;
        DrawList second;
        for (int number = 0; number < QUADS; ++number) {
            first.Add(draw(number), Matrix4(1), {});
            second.Add(draw(number + QUADS), Matrix4(1), {});
        }
        DirtyTiles tiles;
        for (const DrawList* list : {&first, &first, &second}) {
            const DirtyTiles::Pass pass{list, {}};
            tiles.Update({&pass, 1}, {64, 64});
        }
        EXPECT_EQ(tiles.comparisons(), different ? 0 : 2 * QUADS) << name << ", all new";
        const DirtyTiles::Pass pass{&second, {}};
        tiles.Update({&pass, 1}, {64, 64});
        EXPECT_EQ(tiles.comparisons(), 2 * QUADS) << name << ", the same again";
    }
}

/// A drawing of only what moved draws the tiles of a quad that moved, and tells how far; a quad that only took another
/// colour waits for the next drawing of all, even though nothing changed by then.
TEST(DirtyTilesTest, ADrawingOfWhatMovedLeavesOtherChangesForTheNext) {
    // On a screen of 2 by 2 tiles, a quad in each of the lower ones.
    const auto frame = [](float moved, uint8_t red) {
        DrawList list;
        const auto add = [&](float left, Color32 color) {
            Geometry geometry;
            geometry.AddQuad({{left, -1, 0}, {0, 0}, color}, {{left + 0.5f, -1, 0}, {1, 0}, color},
                             {{left + 0.5f, -0.5f, 0}, {1, 1}, color}, {{left, -0.5f, 0}, {0, 1}, color});
            list.Add(geometry, Matrix4(1), {});
        };
        add(-1 + moved, {255, 255, 255, 255});
        add(0.5f, {red, 0, 0, 255});
        return list;
    };
    const PixelRect left{{0, 0}, {32, 32}};
    const PixelRect right{{32, 0}, {32, 32}};
    DirtyTiles tiles;
    const auto update = [&](const DrawList& list, bool onlyWhatMoves) {
        const DirtyTiles::Pass pass{&list, {}};
        return tiles.Update({&pass, 1}, {64, 64}, onlyWhatMoves);
    };
    const DrawList before = frame(0, 0);
    const DrawList after = frame(0.25f, 255);
    update(before, false);
    EXPECT_EQ(update(after, true), std::vector{left}) << "only the tiles of what moved";
    EXPECT_FLOAT_EQ(tiles.farthestMove(), 8);
    EXPECT_EQ(update(after, false), std::vector{right}) << "the other change, drawn with all";
    EXPECT_EQ(tiles.farthestMove(), 0);
    EXPECT_TRUE(update(after, false).empty()) << "then nothing is left to draw";
}

/// A glow that grows about its middle steps as far as its soft edge, about seven tenths of the way out, goes: farther
/// than the middles of its triangles, not as far as its corners.
TEST(DirtyTilesTest, AGrowingGlowMovesAsFarAsItsSoftEdge) {
    const auto glow = [](float halfSize) {
        DrawList list;
        Geometry geometry;
        const Color32 color{255, 255, 255, 128};
        geometry.AddQuad({{-halfSize, -halfSize, 0}, {0, 0}, color}, {{halfSize, -halfSize, 0}, {1, 0}, color},
                         {{halfSize, halfSize, 0}, {1, 1}, color}, {{-halfSize, halfSize, 0}, {0, 1}, color});
        list.Add(geometry, Matrix4(1), {});
        return list;
    };
    // On a screen of 64 pixels, from 8 pixels each way of its middle to 16.
    const DrawList small = glow(0.25f);
    const DrawList large = glow(0.5f);
    DirtyTiles tiles;
    for (const DrawList* list : {&small, &large}) {
        const DirtyTiles::Pass pass{list, {}};
        tiles.Update({&pass, 1}, {64, 64}, true);
    }
    EXPECT_NEAR(tiles.farthestMove(), 0.7f * 8, 0.2f);
}

/// A translucent triangle drawn once more over itself shows darker, and once less lighter: either way its tiles are
/// drawn again, though every triangle of the new picture is one of the old, in the same order.
TEST(DirtyTilesTest, APieceDrawnOnceMoreOrLessOnItselfIsAChange) {
    const auto triangles = [](int count) {
        DrawList list;
        Geometry geometry;
        const Color32 color{255, 255, 255, 128};
        geometry.vertices = {
            {{-1, -1, 0}, {0, 0}, color}, {{-0.5f, -1, 0}, {1, 0}, color}, {{-1, -0.5f, 0}, {0, 1}, color}};
        geometry.indices = {0, 1, 2};
        for (int drawn = 0; drawn < count; ++drawn) {
            list.Add(geometry, Matrix4(1), {});
        }
        return list;
    };
    for (const auto& [before, after] : {std::pair{1, 2}, {2, 1}, {2, 3}}) {
        const DrawList first = triangles(before);
        const DrawList second = triangles(after);
        DirtyTiles tiles;
        for (const DrawList* list : {&first, &second}) {
            const DirtyTiles::Pass pass{list, {}};
            const std::vector<PixelRect> changed = tiles.Update({&pass, 1}, {64, 64});
            if (list == &second) {
                EXPECT_FALSE(changed.empty()) << before << " then " << after;
            }
        }
    }
}
