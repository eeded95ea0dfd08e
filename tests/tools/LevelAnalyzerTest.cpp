/*
 * Plays small drawn boards through the level analyzer and checks the figures it records. One group
 * of tests follows single runs to their end, by success or by each of the limits that stop them.
 * The others check how two hints are ranked, how runs are added up and reported, and how a sum is
 * held against the constraints. Those constraints are state shared through the analyzer, so a test
 * that needs them sets them before it asks for a verdict.
 */
#include "tools/analysis/LevelAnalyzer.h"

#include "platform/base/Clock.h"
#include "support/EngineTest.h"

namespace Lumara {
namespace {

using namespace TextBoard;
using testing::HasSubstr;
using testing::StartsWith;
using LevelAnalyzerTest = EngineTest;

/// Its one move breaks the box and lets pieces into the seven cells below.
Board MakeOneMoveLevel() {
    // Swapping the last two pieces of the top row gives three R side by side, the middle one right
    // above the box. The rows added below leave one open column of seven cells under it.
    Rows rows{"RRYR", "-b--"};
    rows.insert(rows.end(), 7, "-.--");
    return Make(rows);
}

TEST_F(LevelAnalyzerTest, MeasuresARunWithoutChangingTheLevel) {
    const Board level = MakeOneMoveLevel();
    level->hopper = {.columns = {LumLevelHopperColumn(false, false, {{.objectKey = 901}})}};
    // The text taken before the run is compared with the text after it, which shows that the run
    // left the level alone.
    const std::string before = level->ToString();
    const LevelAnalyzerTrackingData run = LevelAnalyzer::AnalyzeLevelState(*level);
    EXPECT_EQ(level->ToString(), before);
    EXPECT_EQ(run.numMovesUsed, 1);
    EXPECT_EQ(run.numRunsFailed, 0);
    EXPECT_EQ(run.movesCost, 1);
    EXPECT_EQ(run.numMovesWithMultipleOptions, 0);
    EXPECT_EQ(run.numMovesUntilProgress, 1);
    EXPECT_EQ(run.numFirstObstacleProgressFromMatch, 1);
    EXPECT_EQ(run.numDamageFromMatch, 1) << "the search's trial move must not count";
    EXPECT_EQ(run.totalScore, 3 * 100 + 500) << "each of the cascade's steps scores what it did, once";
    EXPECT_EQ(run.numMovesWithBreakthrough, 1);
    // A run that never got stuck holds -1 here, not zero.
    EXPECT_EQ(run.stuckTurnNumber, -1);
}

TEST_F(LevelAnalyzerTest, ARunFailsOnceWhenItRunsOutOfMovesAttemptsOrTime) {
    // Three cells with an R, a Y and a box can never make a match. The one shuffle does not help,
    // so the run fails without having used a move.
    const LevelAnalyzerTrackingData deadlocked = LevelAnalyzer::AnalyzeLevelState(*Make({"RYb"}));
    EXPECT_EQ(std::tuple(deadlocked.numRunsFailed, deadlocked.numShuffles, deadlocked.numMovesUsed),
              std::tuple(1, 1, 0));

    const Board endless = Make(Rows(6, "......"));
    // A goal of 100,000 pieces cannot be reached within the attempts allowed, so only the limit
    // can end this run. Moves and shuffles draw on the same limit.
    endless->levelGoals = {{0, 100'000}};
    const LevelAnalyzerTrackingData exhausted = LevelAnalyzer::AnalyzeLevelState(*endless);
    EXPECT_EQ(exhausted.numRunsFailed, 1);
    EXPECT_EQ(exhausted.numMovesUsed + exhausted.numShuffles, LevelAnalyzer::MAX_MOVE_ATTEMPTS);
    EXPECT_EQ(exhausted.stuckTurnNumber, 1);

    // The clock must be virtual before the observer can advance it. The first damage already uses
    // up the whole time of a run, so the run ends after one move and counts as one failure. The
    // system clock is put back before the results are checked.
    Clock::UseVirtual(Clock::UtcNow());
    const LumEngineHooks::ScopedDamageObserver slowSearch(
        [](auto&, auto&) { Clock::Advance(LevelAnalyzer::MAX_SECONDS_PER_RUN); });
    const LevelAnalyzerTrackingData late = LevelAnalyzer::AnalyzeLevelState(*endless);
    Clock::UseSystem();
    EXPECT_EQ(std::pair(late.numRunsFailed, late.numMovesUsed), std::pair(1, 1));
}

TEST_F(LevelAnalyzerTest, RanksMoves) {
    // Builds a hint from figures alone, with no gems in its match. The reduction is derived from
    // the two goal values, so the three always agree.
    const auto move = [](LumMatchType argType, int argBefore, int argAfter, int argFreeGems = 0) {
        LumHint hint(LumMatchGroup(argType, {}), {}, {});
        hint.goalValuesBefore = argBefore;
        hint.goalValuesAfter = argAfter;
        hint.goalValuesReductionScore = argBefore - argAfter;
        hint.freeGemsIncrease = argFreeGems;
        return hint;
    };
    using enum LumMatchType;
    // The better hint stands first in each pair. Clearing the last goals beats a larger match that
    // leaves one. With 40 left, a reduction of 8 beats a larger match, but one of 7 loses to seven
    // freed gems. With 15 left, a square without progress beats a reduction of 5, while with 14
    // left even a reduction of 1 beats the larger match.
    const std::pair<LumHint, LumHint> betterAndWorse[] = {
        {move(Match3_Vert, 3, 0), move(Match5_InARow, 3, 1)},
        {move(Match5_InARow, 40, 40), move(Match3_Vert, 40, 20)},
        {move(Match3_Vert, 40, 32), move(Match5_TorL, 40, 40, 9)},
        {move(Match3_Vert, 40, 40, 7), move(Match5_TorL, 40, 33)},
        {move(Match4_Square, 15, 15), move(Match3_Vert, 15, 10)},
        {move(Match3_Vert, 14, 13), move(Match5_TorL, 14, 14)},
    };
    // Tried both ways round, since an ordering must change its sign when its arguments change
    // places.
    for (const auto& [better, worse] : betterAndWorse) {
        EXPECT_LT(LevelAnalyzer::CompareLumHints(better, worse), 0);
        EXPECT_GT(LevelAnalyzer::CompareLumHints(worse, better), 0);
    }
}

TEST_F(LevelAnalyzerTest, SumsRunsAndReportsFailuresFirst) {
    LevelAnalyzerTrackingData sum;
    // Moves of 40 and 30 give an average and a median of 35. The -1 of the run that was not stuck
    // goes into the average too: (9 - 1) / 2 = 4.
    for (const auto& [moves, stuckAt] : {std::pair(40, 9), std::pair(30, -1)}) {
        LevelAnalyzerTrackingData run{.numMovesUsed = moves,
                                      .numMovesThatUsedASpecial = 7,
                                      .numRunsAggregated = 1,
                                      .totalScore = moves,
                                      .stuckTurnNumber = stuckAt};
        run.AddMovesOfRun(moves);
        sum.AggregateWithData(run);
    }
    Json exported;
    sum.PopulateDictionaryWithData(exported);
    EXPECT_THAT(exported.ToString(),
                HasSubstr(R"("avgScore":35,"numMovesUntilProgress":0,"medianMovesUsed":35,"leastMovesUsed":30)"));
    EXPECT_THAT(sum.ToString(), StartsWith("<color=#FFFFFF>avg moves used: 35.00</color>\n"));

    // Puts in fresh constraints with one limit lowered to a tenth. The runs used a special in 14
    // of 70 moves, which is 20%, so that line fails and moves to the front of the report.
    LevelAnalyzer::constraints->emplace().maxAvgMovesThatUsedASpecial = 0.1F;
    const auto [passed, report] = LevelAnalyzer::CheckConstraints(sum, true);
    EXPECT_FALSE(passed);
    EXPECT_THAT(report,
                StartsWith("<color=#FF7777>[FAILED] moves used special: 20.00%</color>\n<color=#FFFFFF>avg moves"));
    // No damage was recorded, so this share has nothing to divide by and is printed as NaN.
    EXPECT_THAT(report, HasSubstr("<color=#FFFFFF>match damage: NaN%</color>"));
    EXPECT_THAT(report, HasSubstr("stuck turn number: 4.00<"));
    EXPECT_THAT(report, testing::EndsWith("avg score: 35</color>\n<color=#FFFFFF>num runs aggregated : 2</color>\n"));
}

TEST_F(LevelAnalyzerTest, TheOneRunCheckNeedsConstraints) {
    // Without constraints the level is refused and a warning logged. The same level passes once
    // the defaults are set, so the first refusal was not about the level.
    EXPECT_FALSE(LevelAnalyzer::DoesLevelPassAnalysis(*MakeOneMoveLevel()).passed);
    EXPECT_THAT(log.TakeWarnings(), testing::ElementsAre("cant find full analyzer constraints"));
    LevelAnalyzerConstraints::SetAndGetDefaultConstraints();
    EXPECT_TRUE(LevelAnalyzer::DoesLevelPassAnalysis(*MakeOneMoveLevel()).passed);
}

}  // namespace
}  // namespace Lumara
