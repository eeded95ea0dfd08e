/*
 * Checks the helpers behind the level tools one at a time: the controller that runs timed
 * callbacks, the palette and grid of the generator, and a set of utilities for colours, metrics
 * and paths. The controller's tests share a fixture that puts it into a scene and advances that
 * scene by frames of a fixed length, so that delays can be counted exactly. The others need no
 * scene and compare plain values, mostly from tables of cases that include the edges.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/records/LevelAnalyzerTrackingData.h"
#include "platform/scene/Scene.h"
#include "support/IsolatedTest.h"
#include "tools/LumToolsUtil.h"
#include "tools/Match3AnimController.h"
#include "tools/generator/LevelGeneratorData.h"

namespace {

using Lumara::Tools::LevelGenerator::LevelGeneratorGridPaletteData;
using Lumara::Tools::LevelGenerator::LevelGeneratorGridValues;
using testing::ElementsAre;
using testing::IsEmpty;

// The controller is called through static functions, so the fixture puts one into the scene before
// a test uses them.
struct LevelToolsTest : IsolatedTest {
    LevelToolsTest() { SceneObject::Create("Tools")->AddComponent<Match3AnimController>(); }

    // The length of a frame is given and not measured, which keeps the results independent of the
    // machine's speed.
    static void Frames(float argSeconds, int argCount) {
        for (int i = 0; i < argCount; ++i) {
            Scene::RunFrame(argSeconds);
        }
    }
};

TEST_F(LevelToolsTest, AnAnimationReportsUnclampedProgressAfterItsDelay) {
    std::vector<float> reported;
    Match3AnimController::Animate(1, 0.5f, [&](float argProgress) { reported.push_back(argProgress); });
    // The first two frames use up the delay of 0.5 and report nothing. The other five report steps
    // of a quarter. Reaching exactly 1 does not end the animation: one more report of 1.25
    // follows, so a callback must cope with progress above 1.
    Frames(0.25f, 7);
    EXPECT_THAT(reported, ElementsAre(0.25f, 0.5f, 0.75f, 1.f, 1.25f));
    EXPECT_TRUE(Match3AnimController::IsIdle());
}

TEST_F(LevelToolsTest, TimersRunOnceTheirDelayIsOverAndReachWhatTheyQueue) {
    std::vector<std::string> ran;
    Match3AnimController::PerformAfter(0, [&] {
        ran.push_back("first");
        // Queued behind the others, so the same step reaches it.
        Match3AnimController::PerformAfter(0, [&] { ran.push_back("queued"); });
    });
    // Not yet due after one frame of 0.25 seconds, but due after the second, at 0.5. It therefore
    // runs last, although it was queued before the inner timer.
    Match3AnimController::PerformAfter(0.3f, [&] { ran.push_back("later"); });
    Frames(0.25f, 1);
    EXPECT_THAT(ran, ElementsAre("first", "queued"));
    Frames(0.25f, 1);
    EXPECT_THAT(ran, ElementsAre("first", "queued", "later"));
    EXPECT_TRUE(Match3AnimController::IsIdle());
}

TEST(LevelGeneratorPalette, ReadsTokensAsKeysAndColours) {
    // Empty pieces between the marks are dropped, so "1004##5" still has the colour 5, and in "#3"
    // the 3 moves to the front and is read as the key. A key that is no number becomes 0, and a
    // missing colour becomes -1.
    const std::pair<std::string, std::pair<int, int>> cases[] = {
        {"1004#3", {1004, 3}}, {"1004", {1004, -1}}, {"1004#", {1004, -1}}, {"1004##5", {1004, 5}},
        {"box#2", {0, 2}},     {"", {0, -1}},        {"#", {0, -1}},        {"#3", {3, -1}},
    };
    for (const auto& [token, expected] : cases) {
        EXPECT_EQ(LevelGeneratorGridPaletteData::GetUniqueKeyAndColorIndex(token), expected) << token;
    }
    // Spaces at the ends or in a row produce no empty tokens.
    EXPECT_THAT(LevelGeneratorGridPaletteData::GetUniqueKeysString("  1004#3 2000  7 "),
                ElementsAre("1004#3", "2000", "7"));
}

TEST(LevelGeneratorPalette, GrowsButNeverShrinksAndClonesItsEntries) {
    LevelGeneratorGridPaletteData palette;
    // A position outside the palette gives an empty list and no error, whether the palette is
    // still empty or, as below, the position is negative.
    EXPECT_THAT(palette.GetUniqueKeysString(16), IsEmpty());
    palette.EnsureCapacity(20);
    // Asking for less than is there changes nothing; the palette stays at 20 entries.
    palette.EnsureCapacity(4);
    ASSERT_EQ(palette.paletteData.size(), 20u);
    EXPECT_THAT(palette.GetUniqueKeysString(16), IsEmpty());
    EXPECT_THAT(palette.GetUniqueKeysString(-1), IsEmpty());

    palette.paletteData[2] = "1004#1 1005";
    LevelGeneratorGridPaletteData copy = palette.Clone();
    // Cleared after the copy was made, so the copy passes only if it holds its own text.
    palette.paletteData[2].clear();
    EXPECT_EQ(copy.paletteData.size(), 20u);
    EXPECT_THAT(copy.GetUniqueKeysString(2), ElementsAre("1004#1", "1005"));
}

TEST(LevelGeneratorGrid, HasTheDefaultBoardsSizeAndClears) {
    LevelGeneratorGridValues grid;
    EXPECT_EQ(grid.gridValues.width(), 9);
    EXPECT_EQ(grid.gridValues.height(), 11);
    // A value other than zero is needed first, or the check after clearing would prove nothing.
    grid.gridValues(3, 4) = 7;
    grid.ClearValues();
    EXPECT_EQ(grid.gridValues(3, 4), 0);
}

TEST(LevelGeneratorGrid, LoadsItsValuesAndRefusesAWrongCount) {
    LevelGeneratorGridValues grid;
    FieldVisitor::Of(grid).Load(DataNode::Parse("gridValues: {_width: 2, _height: 1, data: [4, 5]}", "grid"), {});
    EXPECT_EQ(grid.gridValues.width(), 2);
    EXPECT_EQ(grid.gridValues.height(), 1);
    // With a width of 2 and a height of 1, the second value of the list lies at column 1 of row 0.
    EXPECT_EQ(grid.gridValues(1, 0), 5);
    // The second text has three values for four cells. In the third, -1 times -1 is 1 and agrees
    // with the one value given, so a check of the product alone would let it through.
    for (const char* text : {"gridValues: {data: [1, 2]}", "gridValues: {_width: 2, _height: 2, data: [1, 2, 3]}",
                             "gridValues: {_width: -1, _height: -1, data: [1]}"}) {
        // A new grid for each text, so that no size loaded before can influence the next one.
        LevelGeneratorGridValues other;
        EXPECT_THROW(FieldVisitor::Of(other).Load(DataNode::Parse(text, "grid"), {}), DataError) << text;
    }
}

TEST(LevelToolsUtil, TintsGemColoursAndBlackensTheRest) {
    // The last two cases lie just outside the range 0 to 4 on either side, and give black that is
    // still opaque.
    const std::pair<int, Color> cases[] = {{0, {1, 0, 0, 1}},
                                           {1, {1, 0, 1, 1}},
                                           {2, {0, 1, 0, 1}},
                                           {3, {0, 0, 1, 1}},
                                           {4, {1, 0.92156863f, 0.015686275f, 1}},
                                           {-1, {0, 0, 0, 1}},
                                           {5, {0, 0, 0, 1}}};
    for (const auto& [index, expected] : cases) {
        EXPECT_EQ(LumToolsUtil::GetTintColorForObject(index), expected) << index;
    }
}

TEST(LevelToolsUtil, DropsOnlyNumbersThatAreNotFinite) {
    // An analysis of no runs divides by nothing.
    Json metrics = JsonObject{{"name", "level"}, {"count", 0}};
    Lumara::LevelAnalyzerTrackingData().PopulateDictionaryWithData(metrics);
    // Infinity is tried with both signs and as both double and float, next to a finite number that
    // has to stay.
    metrics["up"] = std::numeric_limits<double>::infinity();
    metrics["down"] = -std::numeric_limits<float>::infinity();
    metrics["fine"] = 2.5f;
    LumToolsUtil::RemoveInvalidFloatsFromDictionary(metrics);
    std::vector<std::string> kept;
    for (const auto& [key, value] : metrics.AsObject()) {
        kept.push_back(key);
    }
    // The order matters as well: the entries left keep the order in which they were added. The
    // zero count and the text stay, as only numbers that are not finite are dropped.
    EXPECT_THAT(kept, ElementsAre("name", "count", "numRunsFailed", "numRunsAggregated", "avgScore", "medianMovesUsed",
                                  "leastMovesUsed", "stuckMatchabilityV3", "numSpecialsLastTurn", "fine"));
}

TEST(LevelToolsUtil, JoinsPathsToTheProjectOrToItsAssets) {
    const std::string assets = LumToolsUtil::GetAssetsFolderPath();
    const std::string root = LumToolsUtil::GetProjectRoot();
    // The root ends with a slash and the assets path does not, so they differ by the six letters
    // of "Assets": a root of "/p/" goes with "/p/Assets".
    ASSERT_EQ(root.size() + 6, assets.size());
    // A path that already starts with the assets folder is joined to the root; another is taken to
    // lie inside that folder.
    EXPECT_EQ(LumToolsUtil::GetPathIncludingProjectRoot("Assets/Levels/x"), root + "Assets/Levels/x");
    EXPECT_EQ(LumToolsUtil::GetPathIncludingProjectRoot("Levels/x"), assets + "/Levels/x");
    EXPECT_EQ(LumToolsUtil::GetPathRelativeToProjectRoot(root + "Assets/a"), "Assets/a");
    // A path that does not start with the root comes back unchanged.
    EXPECT_EQ(LumToolsUtil::GetPathRelativeToProjectRoot("elsewhere/a"), "elsewhere/a");
}

}  // namespace
