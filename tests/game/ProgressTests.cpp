#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "ads/rewarded/KRTRewardedAdEvents.h"
#include "core/app/KRTAppManager.h"
#include "core/device/KRTUtilDevice.h"
#include "core/storage/KRTDictionaryStorage.h"
#include "core/storage/KRTPlayerPrefs.h"
#include "core/storage/KRTStorageManager.h"
#include "core/util/KRTUtilText.h"
#include "engine/records/LevelAnalyzerTrackingData.h"
#include "game/app/LumFirebaseRemoteConfig.h"
#include "game/progress/LumDynamicDifficultyManager.h"
#include "game/progress/LumGameplayActionHistoryInfo.h"
#include "platform/base/Range.h"
#include "platform/base/Settings.h"
#include "platform/base/Strings.h"
#include "support/GameTest.h"

namespace {

using namespace Lumara;

/// The scenario runner as a process of its own, on this test's data directory, for what only the end of a whole
/// process shows. Its output is read line by line.
class ScenarioProcess {
public:
    explicit ScenarioProcess(const std::string& argScript) {
        const std::string file = Paths::Join(Paths::dataDirectory(), "script.scenario");
        std::ofstream(file) << argScript;
        // Everything the child needs is made before the fork.
        std::vector<std::string> words{
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "lumara-scenario").string(), "--data-dir",
            Paths::dataDirectory(), file};
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            throw std::runtime_error("Cannot make a pipe");
        }
        pid = fork();
        if (pid == 0) {
            dup2(ends[1], STDOUT_FILENO);
            dup2(ends[1], STDERR_FILENO);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(ends[1]);
        output = ends[0];
    }
    ScenarioProcess(const ScenarioProcess&) = delete;
    ScenarioProcess& operator=(const ScenarioProcess&) = delete;
    ~ScenarioProcess() {
        Kill();
        close(output);
    }

    /// The first line that holds the text, unless the process ends or a minute passes first.
    std::optional<std::string> WaitForLine(const std::string& argText) {
        for (int waits = 0; waits < 600; ++waits) {
            for (size_t end; (end = partial.find('\n')) != std::string::npos; partial.erase(0, end + 1)) {
                if (const std::string line = partial.substr(0, end); line.find(argText) != std::string::npos) {
                    partial.erase(0, end + 1);
                    return line;
                }
            }
            pollfd ready{.fd = output, .events = POLLIN};
            if (poll(&ready, 1, 100) > 0) {
                char buffer[4096];
                const ssize_t count = read(output, buffer, sizeof buffer);
                if (count <= 0) {
                    return std::nullopt;
                }
                partial.append(buffer, size_t(count));
            }
        }
        return std::nullopt;
    }

    /// Waits for it to end of itself, and gives its exit status.
    int Wait() {
        int status = 0;
        waitpid(std::exchange(pid, -1), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// Ends it as a crash or a power cut would, with no chance to save. The signal that ended it.
    int Kill() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            pid = -1;
        }
        return signal;
    }

private:
    pid_t pid = -1;
    int output = -1;
    int signal = 0;
    std::string partial;
};

/// The number that a line of the list of texts on the screen shows, as in "5,600".
int ShownNumber(const std::string& argLine) {
    std::string digits;
    for (const char c : argLine.substr(0, argLine.rfind('"'))) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
        }
    }
    return std::stoi(digits);
}

class Progress : public GameTest {
protected:
    static std::string RestoreLink(const std::string& argData) {
        return fmt::format("lumara://restore?mrst={}&mrsth={}", argData,
                           KRTUtil::CalcMD5(argData + Settings::GetString("restore.levelSalt")));
    }
};

TEST_F(Progress, ALevelInProgressResumesAsItWasLeft) {
    Play("deal 8\nplay-hints 2");
    const std::string board = game().currentLevelState()->ToString();
    const int score = game().score().currentTotalScore();
    ASSERT_GT(score, 0);

    Restart();
    Play("settle");
    EXPECT_TRUE(game().isGameInProgress());
    EXPECT_EQ(game().currentLevelIndex(), 7);
    EXPECT_EQ(game().currentLevelState()->ToString(), board);
    EXPECT_EQ(game().score().currentTotalScore(), score);
    EXPECT_EQ(game().gameplayActionHistoryInfo().GetTotalNumMovesMade(), 2);
}

TEST_F(Progress, AWinSurvivesBeingKilledDuringItsCelebration) {
    Play("deal 8\nboard ......... ......... ......... ......... .........\ngoal 0 3\nmoves 20\nplay-hints");
    const int stars = game().GetBestStarCountForLevelIndex(7);
    EXPECT_GE(stars, 1);

    Play("kill");
    Start();
    EXPECT_FALSE(game().isGameInProgress());
    EXPECT_EQ(game().highestUnlockedLevelIndex, 8);
    EXPECT_EQ(game().GetBestStarCountForLevelIndex(7), stars);
}

// No pause comes before a crash or a power cut: what a kill leaves is what was written as the board came to rest.
TEST_F(Progress, ALevelInPlaySurvivesAKillAfterEachMove) {
    Play("deal 5\nplay-hints 3");
    ASSERT_TRUE(game().isGameInProgress());
    inventory().SetCountForBoosterType(LumBoosterType::HAMMER, 4);
    ASSERT_TRUE(game().ToggleBooster(LumBoosterType::HAMMER));
    const LumLevelState& level = *game().currentLevelState();
    // The gem nearest the middle of the board, on the left, well clear of the HUD.
    std::optional<Vector2Int> gem;
    for (int x = level.width() / 2; x >= 0 && !gem; --x) {
        if (level.GetGemAt({x, level.height() / 2})) {
            gem = Vector2Int(x, level.height() / 2);
        }
    }
    ASSERT_TRUE(gem);
    // Put away while the hammer's cascade runs, the game writes the board in mid-cascade; the save once it rests then
    // comes within the least time between saves, and has to wait its turn.
    Play(fmt::format("tap-cell {} {}\npause\nresume\nsettle\nwait {}", gem->x, gem->y,
                     KRTAppManager::MIN_SECONDS_BETWEEN_SAVES));
    ASSERT_EQ(game().gameplayActionHistoryInfo().GetNumBoostersUsedForType(LumBoosterType::HAMMER), 1);
    ASSERT_EQ(inventory().GetCountForBoosterType(LumBoosterType::HAMMER), 3);
    const std::string board = game().currentLevelState()->ToString();
    const int score = game().score().currentTotalScore();

    Play("kill");
    Start();
    Play("settle");
    ASSERT_TRUE(game().isGameInProgress());
    EXPECT_EQ(game().currentLevelIndex(), 4);
    EXPECT_TRUE(game().currentLevelState()->ToString() == board) << "the board differs";
    EXPECT_EQ(game().score().currentTotalScore(), score);
    EXPECT_EQ(game().gameplayActionHistoryInfo().GetTotalNumMovesMade(), 3);
    EXPECT_EQ(game().gameplayActionHistoryInfo().GetNumBoostersUsedForType(LumBoosterType::HAMMER), 1);
    EXPECT_EQ(inventory().GetCountForBoosterType(LumBoosterType::HAMMER), 3);
}

// The whole game, killed three moves into a level, with no chance to write anything on its way out.
TEST_F(Progress, ALevelInPlayResumesAfterItsProcessIsKilled) {
    ScenarioProcess player("scene scenes/main\ndeal 5\nplay-hints 3\nwait 1\nlist\nwait 36000\n");
    const std::optional<std::string> movesLeft = player.WaitForLine("Moves/MovesLeft");
    const std::optional<std::string> points = player.WaitForLine("Score/Points");
    ASSERT_TRUE(movesLeft && points) << "the player never got three moves in";
    ASSERT_EQ(player.Kill(), SIGKILL);

    Start();
    Play("settle");
    ASSERT_TRUE(game().isGameInProgress());
    EXPECT_EQ(game().currentLevelIndex(), 4);
    EXPECT_EQ(game().gameplayActionHistoryInfo().GetTotalNumMovesMade(), 3);
    EXPECT_EQ(game().currentLevelState()->movesRemainingCount, ShownNumber(*movesLeft));
    EXPECT_EQ(game().score().currentTotalScore(), ShownNumber(*points));
}

// Two games on one data directory would each overwrite the other's saves: the second stops before it reads them, and
// says why. A game that is killed leaves the directory free.
TEST_F(Progress, ASecondGameOnTheSameDataDirectoryIsRefused) {
    ScenarioProcess first("scene scenes/main\nwait 2\nlist\nwait 36000\n");
    ASSERT_TRUE(first.WaitForLine("")) << "the first game never started";

    ScenarioProcess second("scene scenes/main\nlist\n");
    EXPECT_TRUE(second.WaitForLine("already running with the data folder " + Paths::dataDirectory()));
    EXPECT_NE(second.Wait(), 0);

    ASSERT_EQ(first.Kill(), SIGKILL);
    ScenarioProcess third("scene scenes/main\nlist\n");
    EXPECT_EQ(third.Wait(), 0);
}

// A process that is killed cannot delete its scratch folder: a game run on a given folder makes none, and the folder
// of a process that has ended goes as the next one is made beside it, while a running one's stays.
TEST_F(Progress, AKilledProcessLeavesNoScratchFolderBehind) {
    const std::string scratch = data.Path("scratch");
    Files::CreateDirectory(scratch);
    const char* const previous = std::getenv("TMPDIR");
    const std::string kept = previous ? previous : "";
    setenv("TMPDIR", scratch.c_str(), 1);
    const auto restore = [&] { previous ? setenv("TMPDIR", kept.c_str(), 1) : unsetenv("TMPDIR"); };

    {
        ScenarioProcess player("scene scenes/main\nwait 2\nlist\nwait 36000\n");
        const bool started = player.WaitForLine("").has_value();
        player.Kill();
        EXPECT_TRUE(started) << "the game never started";
        EXPECT_THAT(Files::Names(scratch), testing::IsEmpty());
    }

    const pid_t ended = fork();
    if (ended == 0) {
        _exit(0);
    }
    waitpid(ended, nullptr, 0);
    const std::string left = Format("lumara-test-{0}-AbC123", ended);
    const std::string running = Format("lumara-test-{0}-XyZ789", getpid());
    for (const std::string& name : {left, running, std::string("lumara-test-QrS456")}) {
        Files::CreateDirectory(Paths::Join(scratch, name + "/files"));
    }
    {
        const TemporaryDataDirectory next;
        restore();
        EXPECT_THAT(Files::Names(scratch),
                    testing::AllOf(testing::Not(testing::Contains(left)), testing::Contains(running),
                                   testing::Contains("lumara-test-QrS456")));
    }
}

// The bonus of moves left plays out otherwise than its simulation at the win, which is saved first.
TEST_F(Progress, AKillWithTheResultsShowingKeepsTheResultsShown) {
    Play(
        "deal 8\nboard ......... ......... ......... ......... .........\ngoal 0 3\nmoves 20\nplay-hints\n"
        "wait-for Results\nwait 3");
    const LumLevelPlayedResults shown = game().currentLevelPlayResults().value();

    Play("kill");
    Start();
    const LumLevelPlayedResults kept = game().levelSagaData().GetPlayDataForLevel(7)->bestPlayResults;
    EXPECT_EQ(kept.scoreEarned, shown.scoreEarned);
    EXPECT_EQ(kept.starsEarned, shown.starsEarned);
    EXPECT_EQ(game().GetBestStarCountForLevelIndex(7), shown.starsEarned);
}

// Through a run of levels, the record on disk while the results show is the one that they show.
TEST_F(Progress, EachWinWritesTheRecordItsResultsShow) {
    for (int won = 0; won < 6; ++won) {
        Play("play-on\nwait-for Results 60\nwait 3");
        const int index = game().currentLevelIndex();
        const LumLevelPlayedResults shown = game().currentLevelPlayResults().value();
        LumLevelSagaData saved;
        saved.LoadMyData(KRTStorageManager::instance()->GetAndReloadStorageReader(KRTUtil::GetPersistentDataPath()));
        const LumLevelPlayData* record = saved.GetPlayDataForLevel(index);
        ASSERT_TRUE(record) << "level " << index + 1;
        EXPECT_EQ(record->bestPlayResults.scoreEarned, shown.scoreEarned) << "level " << index + 1;
        EXPECT_EQ(record->bestPlayResults.starsEarned, shown.starsEarned) << "level " << index + 1;
    }
}

TEST_F(Progress, ASaveReplacesThePendingPreLevelBoosters) {
    Start();
    using enum LumBoosterType;
    game().SetPendingPreLevelBoosters(LumGameLogic::BoosterSet{PRE_FLYER, PRE_BOMB});
    KRTDictionaryStorage store;
    game().SaveMyData(store);
    EXPECT_EQ(store.GetString("PendingPreLevelBoosters", ""), "5 7 ");

    store.SetString("PendingPreLevelBoosters", "6 ");
    game().LoadMyData(store);
    store.DeleteKey("PendingPreLevelBoosters");
    game().LoadMyData(store);
    game().SaveMyData(store);
    EXPECT_EQ(store.GetString("PendingPreLevelBoosters", ""), "6 ");
}

TEST_F(Progress, LevelsRepeatPastTheCatalogue) {
    Start();
    const int count = LumGameLogic::GetNumLevels();
    EXPECT_EQ(LumGameLogic::GetLoopedLevelIndex(count - 1), count - 1);
    for (const int index : {count, count + 1, 3 * count + 17}) {
        EXPECT_THAT(LumGameLogic::GetLoopedLevelIndex(index), testing::AllOf(testing::Ge(0), testing::Lt(count)));
        EXPECT_FALSE(game().GetGameLevelData(index).empty());
    }
}

TEST_F(Progress, OnlyASignedLinkRestoresAndItNeverTakesAway) {
    Start();
    inventory().SetCountForBoosterType(LumBoosterType::SHUFFLE, 9);

    scenario.AllowError("does not match");
    log.ExpectError("does not match");
    LumGameLogic::AttemptRestoreFromUrl(RestoreLink("sm:5") + "0");
    EXPECT_EQ(game().highestUnlockedLevelIndex, 0);

    LumGameLogic::AttemptRestoreFromUrl(RestoreLink("sm:15|b1:4|b5:2|coin:700|b2:99999999999"));
    Restart();
    EXPECT_EQ(game().highestUnlockedLevelIndex, 15);
    EXPECT_EQ(game().GetTotalStarCountForAllLevels(), 45);
    EXPECT_EQ(game().starMeterCount(), 5);
    EXPECT_EQ(inventory().GetCountForBoosterType(LumBoosterType::HAMMER), 4);
    EXPECT_EQ(inventory().GetCountForBoosterType(LumBoosterType::SHUFFLE), 9);
    EXPECT_EQ(inventory().GetCountForBoosterType(LumBoosterType::HORIZ_ARROW), 0);
    EXPECT_EQ(inventory().GetCurrentCoinCount(), 700);
}

TEST_F(Progress, TheFarthestRestoreIsKeptAndTheNextStartIsThere) {
    Start();
    LumGameLogic::AttemptRestoreFromUrl(RestoreLink("sm:7"));
    Restart();
    ASSERT_EQ(game().highestUnlockedLevelIndex, 7);
    // Every level up to the farthest makes the largest save the game writes: it must be one a start reads again.
    LumGameLogic::AttemptRestoreFromUrl(RestoreLink(Format("sm:{0}", LumGameLogic::MAX_LEVEL_INDEX)));
    Restart();
    EXPECT_EQ(game().highestUnlockedLevelIndex, LumGameLogic::MAX_LEVEL_INDEX);
    size_t largest = 0;
    for (const std::string& file : Files::List(Paths::persistentDataPath(), ".txt")) {
        largest = std::max(largest, Files::Read(file).size());
    }
    std::cout << "the save of every level is " << largest << " bytes\n";
    // With room: a save of today's game at the farthest level is well inside the limit.
    EXPECT_LT(largest, Files::MAX_DATA_FILE_BYTES * 2 / 3);
}

TEST_F(Progress, ALinkThatOpensTheGameIsSignedOverItsDecodedBars) {
    Start();
    const std::string link = Strings::Replace(RestoreLink("sm:7|coin:40"), "|", "%7C");
    ASSERT_THAT(link, testing::HasSubstr("sm:7%7Ccoin:40"));
    // Held until the game has started, then taken before the map shows.
    Play("restart " + link);
    Start();
    EXPECT_EQ(game().highestUnlockedLevelIndex, 7);
    EXPECT_EQ(inventory().GetCurrentCoinCount(), 40);
}

TEST_F(Progress, AStrugglingPlayerGetsMoreMoves) {
    constexpr int LEVEL_INDEX = 52;
    Start();
    LumDynamicDifficultyManager& difficulty = *LumDynamicDifficultyManager::instance();
    const float par = difficulty.GetParForLevel(LEVEL_INDEX);
    const auto movesAfterWinningIn = [&](float argMoves) {
        for (int i = 0; i < difficulty.historyWindowSize; ++i) {
            difficulty.RecordMovesNeeded(LEVEL_INDEX, 0, argMoves);
        }
        return difficulty.GetMovesForLevel(LEVEL_INDEX, 0);
    };

    const int atPar = movesAfterWinningIn(par);
    EXPECT_EQ(movesAfterWinningIn(par + 7), atPar + 7);
    EXPECT_EQ(movesAfterWinningIn(par + 500), atPar + difficulty.handicapMaximumValue);
    Restart();
    EXPECT_EQ(LumDynamicDifficultyManager::instance()->GetPlayerHandicap(0), 30);
    // The history was saved as the next start reads it.
    EXPECT_THAT(log.TakeWarnings(), testing::Not(testing::Contains(testing::HasSubstr("HandicapHistoryItem"))));
}

// The par of the level in play comes from the median of its analysis, which the save holds at any size: the moves it
// gives stay within what a level starts with, and so does the par that the next start reads.
TEST_F(Progress, AParFromTheLevelInPlayIsNoMoreThanALevelStartsWith) {
    Start();
    Play("deal 5");
    LumDynamicDifficultyManager& difficulty = *LumDynamicDifficultyManager::instance();
    const std::shared_ptr<LumLevelState>& level = game().currentLevelState();
    level->analysisData = std::make_shared<LevelAnalyzerTrackingData>();
    constexpr int MOST = LumGameLogic::MAX_MOVE_COUNT;
    for (const auto& [median, par] : {std::pair{3.f, 3}, {50.f, 50}, {1e9f, MOST}, {3e38f, MOST}}) {
        SCOPED_TRACE(median);
        level->analysisData->medianMovesUsed = median;
        difficulty.ResetCurrentLevelPar();
        EXPECT_EQ(difficulty.GetParForLevel(game().currentLevelIndex()), par);
        const int moves = difficulty.GetMovesForLevel(game().currentLevelIndex(), 0);
        EXPECT_LE(moves, MOST + difficulty.handicapMaximumValue + 2 * MOST);
        EXPECT_GT(moves, -MOST);
        EXPECT_EQ(difficulty.currentLevelPar, par);
    }
}

/// A value that a save holds, and the one that the game loads from it, and saves next.
struct Kept {
    std::string key;
    int stored;
    int loaded;
};

/// Writes a save as the game does, numbered after the newest and sealed with its checksum, for the next run to load.
void WriteSave(const std::vector<Kept>& argValues, const std::string& argLevelRecords = "") {
    KRTPlayerPrefs prefs(Paths::persistentDataPath());
    prefs.LoadPrefs();
    prefs.DeleteAll();
    for (const Kept& value : argValues) {
        prefs.SetInt(value.key, value.stored);
    }
    if (!argLevelRecords.empty()) {
        prefs.SetString("LEVEL_SAGA_DATA", argLevelRecords);
    }
    prefs.SavePrefs();
    Preferences::CloseAll();
}

/// Twelve levels won, the first three with stars that no win gives, and one of a level before the first.
std::string LevelRecords() {
    JsonObject records;
    for (int level = -1; level < 12; ++level) {
        const int stars = level == 0 ? 7 : level == 1 ? -1 : level == 2 ? 1'000'000 : 3;
        records.Append(std::to_string(level),
                       fmt::format(R"({{"NUM_MOVES_REMAINING_KEY":2,"SCORE_EARNED":9000,"STARS_EARNED":{},)"
                                   R"("NUM_ATTEMPTS":1,"NUM_ATTEMPTS_PLAYED":1}})",
                                   stars));
    }
    return Json(std::move(records)).ToString();
}

TEST_F(Progress, ASaveWithAGoodChecksumGivesOnlyValuesTheGameCanShowAndPlay) {
    constexpr int MOST = INT32_MAX;
    const std::string hearts = "ITEM_COUNT_100", coins = "ITEM_COUNT_101", hammers = "ITEM_COUNT_0";
    const std::vector<std::vector<Kept>> saves = {
        {
            {"HighestLevelIndex", -5, 0},
            {"LevelIndex", -5, 0},
            {coins, -500, 0},
            {hearts, -3, 0},
            {hammers, -1, 0},
            {"ITEM_LIMITED_TIME_TOTAL_DURATION_0", -30, 0},
            {"StarsInMeter", -7, 0},
            {"StarCountForNextPrizeBox", -40, 3},
            {"CurrentWinStreakCount", -2, 0},
            {"HighestWinStreakCount", -1, 0},
            {"WinStreakForCurrentLevel", -1, 0},
            {"CurrentReplayCount", -1, 0},
            {"CurrentReplayEasingCount", -1, 0},
            {"RVRewardMoves", -5, 0},
            {"SumGainedRVRewards", -5, 0},
            {"GEMS_CLEARED", -100, 0},
            {"ADDITIONAL_SCORE", -1, 0},
            {"MOVES_MADE", -3, 0},
            {"LIFETIME_IN_GAME_BOOSTERS_USED", -1, 0},
        },
        {
            {"HighestLevelIndex", MOST, LumGameLogic::MAX_LEVEL_INDEX},
            {"LevelIndex", MOST, LumGameLogic::MAX_LEVEL_INDEX},
            {hearts, 7, 5},
            {hammers, 1000, 99},
            {coins, MOST, Ranges::MOST_COUNT},
            {"GEMS_CLEARED", MOST, Ranges::MOST_COUNT},
            {"CurrentWinStreakCount", MOST, Ranges::MOST_COUNT},
            {"LIFETIME_IN_GAME_BOOSTERS_USED", MOST, Ranges::MOST_COUNT},
            {"OBJECTIVE_COUNT", -2, -1},
            {"StarsInMeter", 1'000'000, 0},
            {"StarCountForNextPrizeBox", MOST, 1000},
        },
        {
            // The records of won levels outweigh an index that would hide them.
            {"HighestLevelIndex", 0, 12},
            {"LevelIndex", 20, 12},
            {"StarsInMeter", 40, 33},
        },
    };
    std::vector<std::string> warnings;
    const auto warningsOf = [&](const std::string& argKey) {
        return std::ranges::count_if(warnings, [&](const std::string& argLine) {
            return argLine.find("save's " + argKey + " ") != std::string::npos;
        });
    };
    for (size_t save = 0; save < saves.size(); ++save) {
        SCOPED_TRACE(fmt::format("save {}", save + 1));
        Play("kill");
        WriteSave(saves[save], save == 2 ? LevelRecords() : "");
        log.TakeWarnings();
        Start();
        warnings = log.TakeWarnings();
        KRTDictionaryStorage next;
        game().SaveMyData(next);
        for (const Kept& value : saves[save]) {
            EXPECT_EQ(next.GetInt(value.key, value.stored, INT32_MIN, INT32_MAX), value.loaded) << value.key;
            EXPECT_EQ(warningsOf(value.key), value.loaded == value.stored ? 0 : 1) << value.key;
        }
    }
    EXPECT_EQ(warningsOf("LEVEL_SAGA_DATA"), 1);
    EXPECT_EQ(game().GetBestStarCountForLevelIndex(0), 3);
    EXPECT_EQ(game().GetBestStarCountForLevelIndex(1), 0);
    EXPECT_EQ(game().GetBestStarCountForLevelIndex(2), 3);
    EXPECT_EQ(game().GetTotalStarCountForAllLevels(), 33);
    EXPECT_FALSE(game().levelSagaData().GetPlayDataForLevel(-1));
}

// The counts of a level's boosters and specials, loaded at the most an int holds, stay at the most a count may be as
// play adds to them, and their total does not overflow, which the sanitize build checks.
// A due prize box, or an item of one, that holds what the game never draws is left out and drawn anew, each value
// told once under its key; what the game drew loads as it was.
TEST_F(Progress, ADuePrizeBoxThatCannotBeWhatWasDrawnIsLeftOutAndTold) {
    Play("kill");
    {
        KRTPlayerPrefs prefs(Paths::persistentDataPath());
        prefs.LoadPrefs();
        prefs.DeleteAll();
        prefs.SetString("DuePrizeBoxes", R"([{"type": 1, "level": 4, "items": [)"
                                         R"({"itemID": 0, "count": 2, "countIsTimeMinutes": false},)"
                                         R"({"itemID": 1, "count": 1000000000000, "countIsTimeMinutes": false},)"
                                         R"({"itemID": 2, "count": 0.5, "countIsTimeMinutes": false},)"
                                         R"({"itemID": 5, "count": 30, "countIsTimeMinutes": 1}]},)"
                                         R"({"type": 0, "level": 1099511627776, "items": [{"itemID": 0, "count": 1}]},)"
                                         R"({"type": 7, "level": 3, "items": [{"itemID": 0, "count": 1}]}])");
        prefs.SavePrefs();
        Preferences::CloseAll();
    }
    log.TakeWarnings();
    Start();
    std::vector<std::string> told;
    std::ranges::copy_if(log.TakeWarnings(), std::back_inserter(told),
                         [](const std::string& argLine) { return argLine.starts_with("The due prize boxes' "); });
    using testing::HasSubstr;
    EXPECT_THAT(told, testing::ElementsAre(
                          HasSubstr("count of 1000000000000 is out of range and reads as none, and 1 more like it"),
                          HasSubstr("countIsTimeMinutes of 1 is not a flag"),
                          HasSubstr("type of 0 is out of range and reads as none, and 1 more like it"),
                          HasSubstr("level of 1099511627776 is out of range and reads as none")));
    KRTDictionaryStorage next;
    game().SaveMyData(next);
    EXPECT_EQ(Json::Parse(next.GetString("DuePrizeBoxes", "")),
              Json::Parse(R"([{"type": 1, "level": 4, "items": [)"
                          R"({"itemID": 0, "count": 2, "countIsTimeMinutes": false},)"
                          R"({"itemID": 5, "count": 30, "countIsTimeMinutes": false}]}])"));
}

// What the videos of a game add up to is kept only as far as a save reads it back: a detail that would take the list
// past that is left out, and the reward they gained stops at the most a count holds.
TEST_F(Progress, WhatTheVideosOfAGameAddIsWhatTheNextStartReadsBack) {
    namespace Parameters = KRTRewardedAdEventKeys::Parameters;
    Start();
    const std::string detail(1500, 'd');
    for (int video = 0; video < 4; ++video) {
        const auto params = std::make_shared<KRTRewardedAdEventParams>();
        params->Add(Parameters::REWARD_DETAIL, detail + std::to_string(video));
        params->Add(Parameters::GAINED_REWARD, 600'000'000);
        bool paid = false;
        game().DisplayRewardedVideoAd(params, [&](bool argWatched) { paid = argWatched; });
        Play("wait 10");
        EXPECT_TRUE(paid) << video;
    }
    const std::string kept = detail + "0," + detail + "1";
    EXPECT_EQ(game().rvRewardDetails(), kept);
    EXPECT_EQ(game().sumOfGainedRVRewards(), Ranges::MOST_COUNT);
    log.TakeWarnings();
    Play("restart");
    Start();
    EXPECT_EQ(game().rvRewardDetails(), kept);
    EXPECT_EQ(game().sumOfGainedRVRewards(), Ranges::MOST_COUNT);
    EXPECT_THAT(log.TakeWarnings(), testing::IsEmpty());
}

TEST(GameplayHistory, CountsAtTheirMostStayThereAndTheirTotalDoesNotOverflow) {
    std::vector<std::string> keys;
    for (const auto& [value, name] : EnumEntries<LumBoosterType>()) {
        keys.push_back(fmt::format("BOOSTER_USED_{}", name));
        keys.push_back(fmt::format("BOOSTER_CLAIMED_{}", name));
    }
    for (const auto& [value, name] : EnumEntries<LumSpecialType>()) {
        keys.push_back(fmt::format("SPECIAL_USED_{}", name));
        keys.push_back(fmt::format("SPECIAL_CREATED_{}", name));
    }
    keys.push_back("WASTED_MOVES");
    KRTDictionaryStorage saved;
    for (const std::string& key : keys) {
        saved.SetInt(key, INT32_MAX);
    }
    LumGameplayActionHistoryInfo history;
    history.LoadMyData(saved);
    EXPECT_EQ(history.GetTotalNumBoostersUsed(), Ranges::MOST_COUNT);

    for (const auto& [value, name] : EnumEntries<LumBoosterType>()) {
        history.UpdateForBoosterUsed(LumBoosterType(value), false);
        history.UpdateForBoosterClaimed(LumBoosterType(value), 3);
    }
    for (const auto& [value, name] : EnumEntries<LumSpecialType>()) {
        history.UpdateForSpecialUsed(LumSpecialType(value));
        history.UpdateForSpecialCreated(LumSpecialType(value));
    }
    history.SetObjectiveCountBeforeMoveMade(4);
    history.EvaluateForWastedMove(4);
    EXPECT_EQ(history.GetTotalNumBoostersUsed(), Ranges::MOST_COUNT);
    KRTDictionaryStorage next;
    history.SaveMyData(next);
    // Wasted moves are moves made, which stop at the most that one level sees.
    for (const std::string& key : keys) {
        EXPECT_EQ(next.GetInt(key, 0, INT32_MIN, INT32_MAX),
                  key == "WASTED_MOVES" ? LumGameplayActionHistoryInfo::MOST_MOVES_MADE : Ranges::MOST_COUNT)
            << key;
    }
}

TEST(StarThresholds, AreRoundedAndLowerOnChallengeLevels) {
    const LumScoringParameters parameters;
    EXPECT_THAT(LumScore::GetStarThresholds(10'000, false, parameters), testing::ElementsAre(5000, 7500, 10'500));
    EXPECT_THAT(LumScore::GetStarThresholds(10'010, true, parameters), testing::ElementsAre(4000, 6000, 8000));
}

// A level's remote tuning lies in what the level can play: a par from the fewest moves a level starts with to the most,
// and an average score from 10,000 to 999,999. One past that reads as the nearer end, with one warning for its key;
// what is no number leaves the level's own.
TEST_F(Progress, RemoteTuningOfALevelLiesInWhatTheLevelCanPlay) {
    scenario.scenes = {"scenes/boot"};
    Play("tap Accept");
    Start();
    std::vector<std::string> files;
    std::vector<std::string> names;
    for (const int level : {1, 2, 3}) {
        files.push_back(game().LoadLevelState(level)->filename);
        names.push_back(LumFirebaseRemoteConfig::KeyForLevel("{0}", files.back()));
    }
    Files::Write(data.Path("remote-config.json"),
                 fmt::format(R"({{"levels_with_remote_tuned_average_score": "{3},{4},{5}",
                                  "average_score_for_level_{0}": 500, "average_score_for_level_{1}": "x",
                                  "average_score_for_level_{2}": 20000,
                                  "par_for_level_{0}": 3, "par_for_level_{1}": "x", "par_for_level_{2}": 500}})",
                             names[0], names[1], names[2], files[0], files[1], files[2]));
    // Fetched in one run, the values tune the levels from the next start on.
    Play("days 1");
    Restart();
    Play("wait 3");
    log.TakeWarnings();
    Restart();
    EXPECT_THAT(log.TakeWarnings(),
                testing::UnorderedElementsAre(
                    testing::HasSubstr("average_score_for_level_" + names[0] + " of 500 is out of range"),
                    testing::HasSubstr("average_score_for_level_" + names[1] + " of x is not a number")));

    struct Case {
        int level;
        int par;
        int averageScore;
    };
    const int ownScore = game().LoadLevelState(2)->averageScore();
    for (const auto& [level, par, averageScore] : {Case{1, LumGameLogic::MIN_STARTING_MOVE_COUNT, 10'000},
                                                   {2, -1, ownScore},
                                                   {3, LumGameLogic::MAX_MOVE_COUNT, 20'000}}) {
        EXPECT_EQ(LumDynamicDifficultyManager::GetRemoteTunedParForForLevel(files[level - 1]), par) << level;
        Play(fmt::format("deal {}", level + 1));
        EXPECT_EQ(game().currentLevelState()->averageScore(), averageScore) << level;
    }
    EXPECT_THAT(log.TakeWarnings(), testing::UnorderedElementsAre(
                                        testing::HasSubstr("par_for_level_" + names[0] + " of 3 is out of range"),
                                        testing::HasSubstr("par_for_level_" + names[1] + " of x is not a number"),
                                        testing::HasSubstr("par_for_level_" + names[2] + " of 500 is out of range")));
}

}  // namespace
