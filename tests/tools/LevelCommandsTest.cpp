/*
 * Runs the level commands on small levels written for the test and on levels that ship, and reads
 * back what they print and write. The fixture collects the output and the errors in streams, so a
 * test can compare whole texts, while changes to a level are found by reading its file again. The
 * last two tests go beneath the commands to the forked jobs, whose answers must not depend on how
 * many run at once or on which starts first.
 */
#include "tools/cli/LevelCommands.h"

#include <unistd.h>

#include <sstream>

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "support/EngineTest.h"
#include "support/TemporaryDataDirectory.h"
#include "tools/cli/ForkedJobs.h"

namespace Lumara {
namespace {

using testing::HasSubstr;

// The error stream is shared by all the commands of a test and keeps growing, while each analysis
// prints to a stream of its own.
struct LevelCommandsTest : EngineTest {
    // Gives back the path, which the commands take as a selector. The name without its ending is
    // what the reports call the level.
    std::string WriteLevel(const std::string& argName, const TextBoard::Rows& argRows) {
        const std::string path = Paths::Join(Paths::dataDirectory(), argName + ".json");
        Files::WriteAtomically(path, TextBoard::Make(argRows)->ToString());
        return path;
    }

    // Expects the command to succeed, so it is only for levels that can be read and pass.
    std::string Analyse(const LevelCommands::Options& argOptions) {
        std::ostringstream printed;
        EXPECT_TRUE(LevelCommands::Analyse(argOptions, printed, errors));
        return printed.str();
    }

    TemporaryDataDirectory data;
    std::ostringstream out;
    std::ostringstream errors;
};

TEST_F(LevelCommandsTest, TheResultDependsOnTheSeedAndNotOnTheJobs) {
    const std::string path = WriteLevel("small", {".....", ".....", ".....", "b.b.b"});
    const std::string alone = Analyse({.levels = {path}, .runs = 25, .json = true});
    EXPECT_EQ(Json::Parse(alone).Get("numRunsAggregated").AsInt(), 25);
    // Naming the level twice must print the same text twice, so neither its place in the list nor
    // the three jobs may affect the random numbers of its runs.
    EXPECT_EQ(Analyse({.levels = {path, path}, .runs = 25, .jobs = 3, .json = true}), alone + alone);
    EXPECT_NE(Analyse({.levels = {path}, .runs = 25, .seed = 2, .json = true}), alone);

    // Read before the next command, which writes to the same file.
    Json expected = Json::Parse(Files::Read(path));
    EXPECT_THAT(Analyse({.levels = {path}, .runs = 25, .write = true}),
                testing::StartsWith("small: passed\n  avg moves used: "));
    const Json written = Json::Parse(Files::Read(path));
    EXPECT_EQ(written.Get("ANALYSIS_DATA").Get("medianMovesUsed"), Json::Parse(alone).Get("medianMovesUsed"));
    // With the new analysis put into the old content, the two must be equal: writing may change
    // nothing else in the file.
    expected["ANALYSIS_DATA"] = written.Get("ANALYSIS_DATA");
    EXPECT_EQ(written, expected);
}

/// Faster play must choose the very same moves: kept results of levels with specials, obstacles, gates with goals of
/// their own, a hopper and several kinds of goal, each group under the command that made it.
TEST_F(LevelCommandsTest, KeepsTheResultsOfKnownLevels) {
    // These options are repeated by hand in the command line expected below, so the two must be
    // changed together.
    const std::string plain =
        Analyse({.levels = {"50", "329", "405", "645", "779", "940", "944"}, .runs = 10, .json = true});
    // The two jobs are left out of the command line below, since they do not affect the result.
    const std::string bonus =
        Analyse({.levels = {"12", "329", "877"}, .runs = 15, .seed = 3, .jobs = 2, .json = true, .movesLeft = 5});
    // The kept file holds both commands and their output as one text, and lies in a folder beside
    // the asset root whose name is that of the root with "-tests" added.
    EXPECT_EQ("# lumara-levels analyse --json --runs 10 50 329 405 645 779 940 944\n" + plain +
                  "# lumara-levels analyse --json --runs 15 --seed 3 --moves-left 5 12 329 877\n" + bonus,
              Files::Read(Paths::assetRoot() + "-tests/levels/analysed.txt"));
}

TEST_F(LevelCommandsTest, TheWinBonusGrowsWithTheMovesLeftAndLeavesTheRunsAlone) {
    const std::string path = WriteLevel("small", {".....", ".....", ".....", "b.b.b"});
    const Json plain = Json::Parse(Analyse({.levels = {path}, .json = true}));
    const Json few = Json::Parse(Analyse({.levels = {path}, .json = true, .movesLeft = 1}));
    // Only this last analysis writes, so the two before it read the level as it was first written.
    const Json many = Json::Parse(Analyse({.levels = {path}, .json = true, .write = true, .movesLeft = 9}));
    // The runs themselves must be the same with and without moves left; only the score with the
    // bonus may differ.
    EXPECT_EQ(many.Get("movesPerRun"), plain.Get("movesPerRun"));
    EXPECT_GT(few.Get("avgScoreWithWinBonus").AsInt(), plain.Get("avgScore").AsInt());
    EXPECT_GT(many.Get("avgScoreWithWinBonus").AsInt(), few.Get("avgScoreWithWinBonus").AsInt());
    // When a bonus is asked for, the score written to the level is the one that includes it.
    EXPECT_EQ(Json::Parse(Files::Read(path)).Get("AVERAGE_SCORE"), many.Get("avgScoreWithWinBonus"));
}

TEST_F(LevelCommandsTest, FailsForABrokenConstraintOrAnUnreadableLevelButGoesOn) {
    EXPECT_TRUE(LevelCommands::Quick({.levels = {"1-2"}}, out, errors));
    // A lone key with no lock to match breaks a constraint, and the report names its cell.
    EXPECT_FALSE(LevelCommands::Quick({.levels = {WriteLevel("lost-key", {"k"})}}, out, errors));
    EXPECT_THAT(out.str(), HasSubstr("lost-key: FAILED\n  [FAILED] invalid keys/locks: 1   (0,0)\n"));
    // Each bad selector is followed by a good level, which must still be checked and pass although
    // the command as a whole fails.
    for (const char* selector : {"0", "2-1", "1-99999", "missing.json", ""}) {
        // Emptied each time, or the pass printed for an earlier selector would satisfy the check
        // below.
        out.str("");
        EXPECT_FALSE(LevelCommands::Quick({.levels = {selector, "1"}}, out, errors)) << selector;
        EXPECT_THAT(out.str(), HasSubstr(": passed"));
    }
    EXPECT_THAT(errors.str(), HasSubstr("Cannot read missing.json"));
}

TEST(ForkedJobsTest, AnswersComeInOrderAndAFailedOrCrashedJobGivesNone) {
    const auto work = [](int argJob) {
        // Job 4 ends its process at once, with no exception to catch, while job 2 throws. Both
        // must come back as a missing answer without disturbing the others. This work may only run
        // in a forked process, as the exit would otherwise end the tests.
        if (argJob == 4) {
            _exit(EXIT_FAILURE);
        }
        return argJob == 2 ? throw std::runtime_error("This job fails") : std::to_string(argJob);
    };
    for (const int maxAtOnce : {1, 3}) {
        // The second order starts job 3 first, yet the answers must still arrive from 0 to 5.
        for (const std::vector<int>& startOrder : {std::vector<int>{}, {3, 1, 5, 4, 0, 2}}) {
            std::vector<std::optional<std::string>> answers;
            RunForkedJobs(
                6, maxAtOnce, work,
                [&](int, const std::optional<std::string>& argAnswer) { answers.push_back(argAnswer); }, startOrder);
            EXPECT_THAT(answers, testing::ElementsAre("0", "1", std::nullopt, "3", std::nullopt, "5")) << maxAtOnce;
        }
    }
}

TEST(ForkedJobsTest, AJobFindsTheProcessAsNoEarlierJobLeftIt) {
    // A count that lives as long as its process, and a draw from the unseeded stream.
    static Static<int> numJobsInProcess{0};
    const auto work = [](int argJob) {
        // Counts in the memory of the job's own process. A process that served two jobs would
        // report 2 for the second.
        ++*numJobsInProcess;
        return std::to_string(argJob) + ": job " + std::to_string(*numJobsInProcess) + ", draw " +
               std::to_string(Random().NextBits());
    };
    std::vector<std::optional<std::string>> first;
    for (const int maxAtOnce : {1, 2, 4}) {
        for (const std::vector<int>& startOrder : {std::vector<int>{}, {5, 3, 1, 0, 2, 4}, {4, 5, 0, 1, 2, 3}}) {
            std::vector<std::optional<std::string>> answers;
            RunForkedJobs(
                6, maxAtOnce, work,
                [&](int, const std::optional<std::string>& argAnswer) { answers.push_back(argAnswer); }, startOrder);
            // The first combination, one job at a time in the default order, sets the answers that
            // the others must repeat, random draws included.
            if (first.empty()) {
                first = answers;
            }
            EXPECT_EQ(answers, first) << maxAtOnce << " at once, in the order " << testing::PrintToString(startOrder);
        }
    }
    // Without this an empty list would pass, as the loop below would have nothing to check.
    ASSERT_EQ(first.size(), 6U);
    for (const std::optional<std::string>& answer : first) {
        // A missing answer is read as an empty text, which lacks the count and so fails.
        EXPECT_THAT(answer.value_or(""), HasSubstr(": job 1, draw "));
    }
}

}  // namespace
}  // namespace Lumara
