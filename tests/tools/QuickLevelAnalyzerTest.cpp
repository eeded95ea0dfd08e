/*
 * Checks a level analyzer against small boards drawn as rows of letters, one character to a cell,
 * with further objects put on top by their key. Figures come back straight from a single function
 * or gathered by PerformAnalysis in one data struct. The range check reads that same struct, so
 * the last test fills one by hand and needs no board. The expected figures belong to the exact
 * boards drawn: a changed letter or object means working them out anew.
 */
#include "tools/analysis/QuickLevelAnalyzer.h"

#include "support/EngineTest.h"

namespace Lumara {
namespace {

using namespace TextBoard;
using namespace QuickLevelAnalyzer;
using QuickLevelAnalyzerTest = EngineTest;

TEST_F(QuickLevelAnalyzerTest, Matchability) {
    const Board board = Make({"RYG", "YGR", "GRY"});
    EXPECT_EQ(CalculateMatchabilityV1(*board), 6);
    EXPECT_NEAR(CalculateMatchabilityV2(*board, 10), 0.335, 0.001);
    EXPECT_EQ(CalculateMatchabilityV3(*board), 19);
    // The corner cell counts once more for the object on top of it, 19 + 7 = 26, while the object
    // put in the middle afterwards cuts the figure to 4.
    Put(board, 201, {0, 0});
    EXPECT_EQ(CalculateMatchabilityV3(*board), 26) << "once for each object on a cell";
    Put(board, 151, {1, 1});
    EXPECT_EQ(CalculateMatchabilityV3(*board), 4);
}

TEST_F(QuickLevelAnalyzerTest, Resistance) {
    // The first pair spells out its type so that the list has one; the bare braces after it are
    // converted to the same type.
    for (const auto& [key, resistance] :
         {std::pair(101, 1.F), {111, 2.F}, {451, 3.F}, {461, 2.1F}, {481, 0.9F}, {401, 2.F}, {903, 1.F}}) {
        EXPECT_FLOAT_EQ(GetDamageResistance(*LumObjectBase::CreateInstanceFromDefinitionKey(key)), resistance) << key;
    }
}

TEST_F(QuickLevelAnalyzerTest, TheFakeMoveHitsEachObstacleOnce) {
    const Board board = Make({"RYGb", "..w-"});
    const LumObjectPtr bar = Put(board, 493, {0, 1});
    EXPECT_TRUE(PerformFakeMoveStep(*board));
    EXPECT_EQ(Picture(*board), (Rows{"RYG.", "??w-"}));
    EXPECT_EQ(bar->hp(), 2);
    EXPECT_FALSE(PerformFakeMoveStep(*Make({"RYb"})));
}

TEST_F(QuickLevelAnalyzerTest, DescribesALevel) {
    const Board level = Make({"......-.", "......-.", "w.....--", "bbbbbb-.", "......-.", "-------."});
    Put(level, 552, {1, 2})->AsObstacle()->TakeColorConstraints({0, 1});
    Put(level, 1060, {2, 2});
    Put(level, 500, {3, 2})->SetOnDestroyedReplacementObjectUniqueKey(503);
    Put(level, 1070, {4, 2})->SetTargetObjectUniqueKey(999);
    Put(level, 201, {0, 3});
    // Together with the b drawn in that row, the two objects at {0, 3} stack three on one cell.
    // Positions are column first, then row.
    Put(level, 1090, {0, 3});
    level->levelGoals = {{1060, 10}};
    level->maxLevelCap = 12;

    const QuickLevelAnalysisData data = PerformAnalysis(*level);
    EXPECT_EQ(data.obstacleCount, 13);
    EXPECT_EQ(data.totalObstacleHp, 1 + 6 + 2 + 10 + 4 + 1 + 1 + 1);
    EXPECT_EQ(data.numObstacleTypes, 7);
    EXPECT_EQ(data.numLayersWithObstacles, 3);
    EXPECT_EQ(std::pair(data.tilesWithObstaclesOn2Layers, data.tilesWithObstaclesOn3Layers), std::pair(2, 1));
    EXPECT_EQ(std::tuple(data.numTintIcons, data.numTintColors, data.totalNonStandardDamageObstacleHP),
              std::tuple(2, 2, 3));
    EXPECT_EQ(data.numBreakthroughTiles, 4);
    EXPECT_EQ(data.mostUsedObstacleCount, 6);
    EXPECT_EQ(data.nonContiguousRegionCount, 2);
    EXPECT_EQ(data.objectsBeyondLevelCap, 3);
    EXPECT_LT(data.matchabilityV1, data.matchabilityV1Move2);
    EXPECT_LT(data.matchabilityV1Move2, data.emptyMatchabilityV1);
    // A board without obstacles has no average, and the analysis reports NaN for it rather than 0.
    EXPECT_TRUE(std::isnan(PerformAnalysis(*Make({"..."})).avgObstacleHp));
}

TEST_F(QuickLevelAnalyzerTest, FindsLayoutErrors) {
    const struct {
        Rows rows;
        int keysAndLocks;
        int dropOffs;
    } cases[] = {
        {{"k", ".", "l"}, 0, 0}, {{"k", "l"}, 1, 0}, {{".", "l", "k"}, 2, 0}, {{"l"}, 2, 0},
        {{"c", "b"}, 0, 0},      {{".", "c"}, 0, 1}, {{"k", "c", "l"}, 2, 2},
    };
    // Each row here is one cell wide, so a case is a column. For k and l both order and distance
    // count: k, gap, l gives no error, k directly before l gives one, and l before k or l alone
    // gives two.
    for (const auto& [rows, keysAndLocks, dropOffs] : cases) {
        const QuickLevelAnalysisData data = PerformAnalysis(*Make(rows));
        EXPECT_EQ(std::pair(data.numInvalidKeysLocks, data.numInvalidDropOffBottom), std::pair(keysAndLocks, dropOffs))
            << testing::PrintToString(rows);
    }

    const Board covered = Make({"b.....", "......"});
    Put(covered, 1090, {0, 0})->SetSubGoal(LumLevelGoal{0, 5});
    Put(covered, 1090, {2, 0})->SetSubGoal(LumLevelGoal{0, 5});
    Put(covered, 121, {4, 0});
    Put(covered, 251, {4, 0});
    const QuickLevelAnalysisData data = PerformAnalysis(*covered);
    EXPECT_EQ(std::pair(data.numInvalidObjectiveCovers, data.numInvalidCovers), std::pair(2, 1));
}

TEST_F(QuickLevelAnalyzerTest, ChecksRanges) {
    const QuickLevelAnalysisData data{.obstacleCount = 10, .avgObstacleHp = std::nanf("")};
    EXPECT_TRUE(CheckConstraints(data, false, false, false).passed);
    EXPECT_THAT(CheckConstraints(data, false, false, false).report,
                testing::HasSubstr("avg obstacle hp: NaN</color>   (0,999)\n"));

    constraints->emplace(QuickLevelAnalyzerConstraintsData{.minObstacles = 2, .maxObstacles = 10});
    EXPECT_TRUE(CheckConstraints(data, false, true, true).passed);
    (*constraints)->CombineWith({.minObstacles = 12, .maxObstacles = 20});
    // Combining keeps the tighter bound on both sides: the larger minimum of 2 and 12, the smaller
    // maximum of 10 and 20. The range (12,10) is empty, so the count of 10, which passed as the
    // inclusive maximum before, now fails.
    const std::string failure = "<color=#FF7777>[FAILED] num obstacles: 10</color>   (12,10)\n";
    EXPECT_THAT(CheckConstraints(data, false, true, true).report, testing::StartsWith(failure));
    const auto [passed, report] = CheckConstraints(data, false, false, true);
    EXPECT_FALSE(passed);
    // With the second flag off, 31 lines come before the failed one instead of the report starting
    // with it. If the failure were absent, find would give npos and the whole report would be
    // counted.
    EXPECT_EQ(std::ranges::count(report.substr(0, report.find(failure)), '\n'), 31);
}

}  // namespace
}  // namespace Lumara
