#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "core/app/KRTAppManager.h"
#include "core/storage/KRTDictionaryStorage.h"
#include "core/storage/KRTFileSaveLoad.h"
#include "core/storage/KRTPlayerPrefs.h"
#include "core/time/KRTDateTime.h"
#include "core/util/KRTUtilText.h"
#include "game/progress/LumDynamicDifficultyManager.h"
#include "game/progress/LumGameplayActionHistoryInfo.h"
#include "platform/base/Crypto.h"
#include "platform/base/Files.h"
#include "platform/base/Parse.h"
#include "platform/base/Range.h"
#include "platform/base/Strings.h"
#include "support/EdgeValues.h"
#include "support/GameTest.h"

namespace {

using namespace Lumara;

constexpr std::string_view LEVEL_KEY = "CurrentLevelState";

/// A game with a level in play that has been saved as its board came to rest, and the means to edit that save.
class LevelInPlay : public GameTest {
protected:
    /// Deals the level, makes a move and lets the save after it be written.
    void DealAndMove(int argLevel = 5) {
        Play(fmt::format("deal {}\nplay-hints 1\nwait 2", argLevel));
        ASSERT_TRUE(game().isGameInProgress());
    }

    /// Ends the game without a save, reseals its last save with the change, as an editor would, and starts again.
    void ResealAndStart(const std::function<void(KRTPlayerPrefs&)>& argChange) {
        Play("kill");
        {
            KRTPlayerPrefs prefs(Paths::persistentDataPath());
            prefs.LoadPrefs();
            argChange(prefs);
            prefs.SavePrefs();
        }
        Preferences::CloseAll();
        log.TakeWarnings();
        Start();
    }

    /// Ends the game without a save, and writes its last save again, sealed as the game seals one, with the entry of
    /// the key in raw text, as an editor of the clear text leaves it: "key : raw : type". Then starts again.
    void ResealWithRawEntry(const std::string& argKey, const std::string& argRaw, const std::string& argType) {
        Play("kill");
        const std::string directory = Paths::persistentDataPath();
        KRTPlayerPrefs prefs(directory);
        prefs.LoadPrefs();
        ASSERT_TRUE(prefs.HasKey(argKey)) << argKey;
        prefs.DeleteKey(argKey);
        std::string text = fmt::format("{} ; {} : {} : {}", prefs.Serialize(), argKey, argRaw, argType);
        text += fmt::format(" ; {} : {} : System.UInt64", KRTPlayerPrefs::SAVE_COUNT_KEY, prefs.saveCount() + 1);
        text +=
            fmt::format(" ; {} : {} : System.String", KRTPlayerPrefs::CHECKSUM_KEY, Crypto::ToHex(Crypto::Md5(text)));
        const std::string sealed = KRTUtil::DESEncryptToBase64(text, KRTPlayerPrefs::CipherKey());
        for (const std::string& path :
             {KRTFileSaveLoad::GetFilePathA(directory), KRTFileSaveLoad::GetFilePathB(directory)}) {
            Files::Write(path, sealed);
        }
        Preferences::CloseAll();
        log.TakeWarnings();
        Start();
    }

    /// What the game would write now under the key.
    static std::string Saved(std::string_view argKey) {
        KRTDictionaryStorage next;
        game().SaveMyData(next);
        return next.GetString(argKey, "");
    }

    /// The warnings since the start that hold the text.
    std::vector<std::string> WarningsWith(std::string_view argText) {
        std::vector<std::string> found;
        for (std::string& line : log.TakeWarnings()) {
            if (line.find(argText) != std::string::npos) {
                found.push_back(std::move(line));
            }
        }
        return found;
    }

    /// Plays three moves or to the end of the level, each time until the board rests.
    void PlaysOn() {
        const int before = game().gameplayActionHistoryInfo().GetTotalNumMovesMade();
        Play("settle\nplay-hints 3");
        if (game().isGameInProgress()) {
            // A count already at its most stays there.
            EXPECT_EQ(game().gameplayActionHistoryInfo().GetTotalNumMovesMade(),
                      std::min(before + 3, LumGameplayActionHistoryInfo::MOST_MOVES_MADE));
        }
    }
};

/// The level text with the value at the path (member names, and places in lists) written as it stands in raw.
std::string WithRawValue(const std::string& argLevel, const std::vector<std::string>& argPath,
                         const std::string& argRaw) {
    Json level = Json::Parse(argLevel);
    Json* at = &level;
    for (const std::string& step : argPath) {
        at = std::isdigit(static_cast<unsigned char>(step[0])) ? &at->AsArray().at(std::stoul(step)) : &(*at)[step];
    }
    *at = "@@";
    return Strings::Replace(level.ToString(), "\"@@\"", argRaw);
}

/// The values, and the ends of a range with one past each, where the range is not all that the type holds.
std::vector<std::string> WithEdgesOf(std::vector<std::string> argValues, double argLowest, double argHighest) {
    for (const double edge : {argLowest - 1, argLowest, argHighest, argHighest + 1}) {
        const std::string text = fmt::format("{}", edge);
        if (argLowest < argHighest && std::abs(edge) < INT32_MAX &&
            std::ranges::find(argValues, text) == argValues.end()) {
            argValues.push_back(text);
        }
    }
    return argValues;
}

/// The value at the path of a level text.
Json ValueAt(const std::string& argLevel, const std::vector<std::string>& argPath) {
    Json at = Json::Parse(argLevel);
    for (const std::string& step : argPath) {
        at = std::isdigit(static_cast<unsigned char>(step[0])) ? at.AsArray().at(std::stoul(step)) : at.Get(step);
    }
    return at;
}

// Each field of the level in play, at the edges of what it can hold and past them: the level resumes with the field
// in range, one warning for the key when it changed, and the board rests and plays.
TEST_F(LevelInPlay, AnyOneFieldOutOfRangeResumesRestsAndPlays) {
    struct Field {
        std::vector<std::string> path;
        double lowest;
        double highest;
        /// The level that has the field.
        int level = 5;
        /// It takes a fraction.
        bool fraction = false;
        /// It names a kind of piece, or none at -1: a key of no kind is tried where a level cannot stand.
        bool namesKind = false;
        /// Naming none, or a value that reads as none, it cannot stand either: that is tried there too.
        bool needsKind = false;
    };
    constexpr double MOST_INT = INT32_MAX;
    constexpr double MOST_FLOAT = std::numeric_limits<float>::max();
    const std::vector<Field> fields = {
        {{"GEM_COLOR_DISTRIBUTION"}, 3, 5},
        {{"MOVES_REMAINING_COUNT"}, 0, 99},
        {{"LEVEL_START_MOVE_COUNT"}, 1, 99},
        {{"INSTRUCTION_PROMPT_TYPE"}, 0, 0},
        {{"LEVEL_OBJECTIVES", "0", "NUM_CLEARS_REQUIRED"}, 1, 100'000},
        {{"LEVEL_OBJECTIVES", "0", "NUM_CLEARS_COUNT"}, 0, 100'000},
        // A piece of no HP is one that a cascade destroyed, which the level leaves out.
        {{"LEVEL_OBJECTS", "0", "HP"}, 0, 1},
        {{"AVERAGE_SCORE"}, 10'000, 999'999},
        {{"MAX_LEVEL_CAP"}, 0, INT32_MAX},
        // Past the last entry, a column spawns in order no more: that is in range.
        {{"HOPPER", "HOPPER_COLUMNS", "4", "HOPPER_SPAWN_INDEX"}, 0, Ranges::MOST_COUNT, 77},
        {{"LEVEL_OBJECTS", "0", "ON_DESTROYED_REPLACE_WITH_OBJECT_UNIQUE_KEY"}, -1, MOST_INT, 5, false, true},
        {{"LEVEL_OBJECTS", "0", "ON_CLEAR_REPLACE_WITH_OBJECT_UNIQUE_KEY"}, -1, MOST_INT, 5, false, true},
        {{"LEVEL_OBJECTS", "0", "TARGET_OBJECT_UNIQUE_KEY"}, -1, MOST_INT, 5, false, true},
        {{"LEVEL_OBJECTIVES", "0", "OBJECT_TO_CLEAR_DEFINITION_KEY"}, -1, MOST_INT, 5, false, true, true},
        // The level's analysis holds whole numbers and fractions, each in all that its type holds.
        {{"ANALYSIS_DATA", "numMovesUsed"}, -MOST_INT - 1, MOST_INT},
        {{"ANALYSIS_DATA", "medianMovesUsed"}, -MOST_FLOAT, MOST_FLOAT, 5, true},
    };
    const std::vector<std::string> values = {"-1",    "0",     "0.5",    "-2147483648", "2147483647",
                                             "1e300", "1e400", "-1e400", R"("x")",      "4"};
    // A number past what a double holds reads as the largest of its sign.
    const std::map<std::string, std::string> shownAs = {{"1e300", "1e+300"},
                                                        {"1e400", "1.7976931348623157e+308"},
                                                        {"-1e400", "-1.7976931348623157e+308"},
                                                        {R"("x")", "x"}};
    int dealt = 0;
    for (const Field& field : fields) {
        if (field.level != dealt) {
            if (dealt != 0) {
                Play("to-map");
            }
            DealAndMove(field.level);
            dealt = field.level;
        }
        for (const std::string& value : WithEdgesOf(values, field.lowest, field.highest)) {
            if (field.namesKind && (value == "2147483647" || value == "1e300" || value == "1e400")) {
                continue;
            }
            // Those that read as none, or less.
            if (field.needsKind && (value.starts_with("-") || value == "0.5" || value == R"("x")")) {
                continue;
            }
            const std::string key = field.path.back();
            SCOPED_TRACE(key + " " + value);
            std::string level;
            ResealAndStart([&](KRTPlayerPrefs& argPrefs) {
                level = argPrefs.GetString(LEVEL_KEY, "");
                argPrefs.SetString(LEVEL_KEY, WithRawValue(level, field.path, value));
            });
            const std::vector<std::string> warnings = WarningsWith(key);
            // A goal counted as done wins the level at once, which is play too.
            Play("expect-screen level");
            const Json kept = ValueAt(Saved(LEVEL_KEY), field.path);
            ASSERT_TRUE(kept.isNumber());
            // A fraction is saved in the digits of a float, which read as one.
            const double read = field.fraction ? static_cast<float>(kept.AsDouble()) : kept.AsDouble();
            EXPECT_GE(read, field.lowest);
            EXPECT_LE(read, field.highest);
            // Only the colour distribution takes a fraction; nothing is rounded. Of the prompt types, only none is
            // tried in range.
            const std::optional<double> stored = ParseDouble(value);
            const bool ofItsKind =
                stored && (key == "GEM_COLOR_DISTRIBUTION" || field.fraction || *stored == std::trunc(*stored));
            const bool inRange = ofItsKind && *stored >= field.lowest && *stored <= field.highest;
            EXPECT_EQ(warnings.size(), inRange ? 0U : 1U) << (warnings.empty() ? "" : warnings.front());
            // The warning gives the value as it was read, a whole number in all its digits.
            const std::string shown = shownAs.contains(value) ? shownAs.at(value) : value;
            if (!warnings.empty()) {
                EXPECT_THAT(warnings.front(), testing::HasSubstr(key + " of " + shown + " "));
                EXPECT_THAT(warnings.front(), testing::Not(testing::HasSubstr("more like it")));
            }
            PlaysOn();
            // What was told is never what ends the level: it is still played, or won.
            if (!inRange) {
                EXPECT_TRUE(game().isGameInProgress() || game().IsGameWon());
            }
            // The next value starts from the level in play as it was.
            ResealAndStart([&](KRTPlayerPrefs& argPrefs) {
                argPrefs.SetString(LEVEL_KEY, level);
                argPrefs.SetBool("GameInProgress", true);
            });
        }
    }
}

// The values that the save keeps beside the level in play, each changed by hand to an edge of what it can hold, past
// it, or to no number of its kind: the level resumes, with one warning for the key when the value changed, and plays.
TEST_F(LevelInPlay, EachValueKeptWithTheLevelInPlayResumesInItsRangeWithOneWarning) {
    struct Field {
        std::string key;
        std::string type;
        double lowest;
        double highest;
        /// What no number of its kind reads as.
        double fallback = 0;
    };
    // A hundred continues of the most moves a level gives.
    constexpr double MOST_MADE = 100 * 99;
    const std::vector<Field> fields = {
        {"MOVES_ALLOWED", "System.Int32", 0, 99},
        {"MOVES_MADE", "System.Int32", 0, MOST_MADE},
        {"WASTED_MOVES", "System.Int32", 0, MOST_MADE},
        // A month of play on one level.
        {"CurrGameElapsedTime", "System.Single", 0, 30 * 24 * 60 * 60},
        // The remote tuning may take the reserve to -10, and add up to 99 when boosters run low; none read is the
        // reserve of the tuning.
        {"CurrentReserveMoves", "System.Int32", -10, 99 + 99, 4},
        // A par of -1 is none yet.
        {"CurrentLevelPar", "System.Int32", -1, 99, -1},
    };
    const std::vector<std::string> values = {"-1", "0", "0.5", "7", "1000000000", "-2147483648", "1e400", "x"};
    DealAndMove();
    const std::string level = Saved(LEVEL_KEY);
    for (const Field& field : fields) {
        for (const std::string& value : WithEdgesOf(values, field.lowest, field.highest)) {
            SCOPED_TRACE(field.key + " " + value);
            ResealWithRawEntry(field.key, value, field.type);
            const std::vector<std::string> warnings = WarningsWith(field.key);
            ASSERT_TRUE(game().isGameInProgress()) << "the level in play resumes";
            Play("expect-screen level");
            const std::optional<double> stored = ParseDouble(value);
            const bool ofItsKind =
                stored && std::isfinite(*stored) && (field.type == "System.Single" || *stored == std::trunc(*stored));
            const bool inRange = ofItsKind && *stored >= field.lowest && *stored <= field.highest;
            EXPECT_EQ(warnings.size(), inRange ? 0U : 1U) << (warnings.empty() ? "" : warnings.front());
            KRTDictionaryStorage next;
            game().SaveMyData(next);
            LumDynamicDifficultyManager::instance()->SaveMyData(next);
            ASSERT_TRUE(next.HasKey(field.key));
            const double kept = field.type == "System.Single" ? next.GetFloat(field.key, -1, -FLT_MAX, FLT_MAX)
                                                              : next.GetInt(field.key, -1, INT32_MIN, INT32_MAX);
            EXPECT_GE(kept, field.lowest);
            EXPECT_LE(kept, field.highest);
            // A number past what its type holds is brought into range, but a text or a fraction where a whole number
            // belongs reads as the default, which the level's clock has run on from since.
            const bool isSingle = field.type == "System.Single";
            if (value == "x" || (stored && !isSingle && *stored != std::trunc(*stored))) {
                EXPECT_NEAR(kept, field.fallback, isSingle ? 5 : 0) << "no number of its kind reads as the default";
            } else if (inRange && !isSingle) {
                EXPECT_EQ(kept, *stored);
            }
            Play("settle\nplay-hints 3\nsettle");
            EXPECT_TRUE(game().isGameInProgress() || game().IsGameWon());
            // The next value starts from the level in play as it was.
            ResealAndStart([&](KRTPlayerPrefs& argPrefs) {
                argPrefs.SetString(LEVEL_KEY, level);
                argPrefs.SetBool("GameInProgress", true);
            });
        }
    }
}

// A level whose structure does not hold is not mended piece by piece: one warning says what was wrong, without the
// whole text, and the game goes on as if no level had been in play, at the map, from where the level deals afresh.
TEST_F(LevelInPlay, OneThatCannotStandStartsAfreshWithOneWarning) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> faults = {
        {{"WIDTH"}, "-1"},
        {{"HEIGHT"}, "1000000000"},
        {{"HEIGHT"}, "8"},
        {{"LEVEL_OBJECTS", "0", "POSITION", "0"}, R"("x")"},
        {{"LEVEL_OBJECTS", "0", "POSITION", "0"}, "1000000000"},
        {{"LEVEL_OBJECTS", "0", "POSITION", "1"}, "0.5"},
        {{"LEVEL_OBJECTS", "0", "POSITION"}, "[0,-1]"},
        {{"LEVEL_OBJECTS", "0", "OBJECT_DEFINITION_KEY"}, "99999"},
        {{"LEVEL_OBJECTS", "0", "OBJECT_DEFINITION_KEY"}, "-1"},
        {{"LEVEL_OBJECTS", "0", "OBJECT_DEFINITION_KEY"}, "0.5"},
        {{"LEVEL_OBJECTS", "0", "ON_DESTROYED_REPLACE_WITH_OBJECT_UNIQUE_KEY"}, "99999"},
        {{"LEVEL_OBJECTS", "0", "ON_CLEAR_REPLACE_WITH_OBJECT_UNIQUE_KEY"}, "1e400"},
        {{"LEVEL_OBJECTS", "0", "TARGET_OBJECT_UNIQUE_KEY"}, "2147483647"},
        {{"LEVEL_OBJECTIVES", "0", "OBJECT_TO_CLEAR_DEFINITION_KEY"}, "1e300"},
        // A goal for no kind of piece could never be met: so too one whose key is no number, and reads as none.
        {{"LEVEL_OBJECTIVES", "0", "OBJECT_TO_CLEAR_DEFINITION_KEY"}, "-1"},
        {{"LEVEL_OBJECTIVES", "0", "OBJECT_TO_CLEAR_DEFINITION_KEY"}, "-2147483648"},
        {{"LEVEL_OBJECTIVES", "0", "OBJECT_TO_CLEAR_DEFINITION_KEY"}, "-1e400"},
        {{"LEVEL_OBJECTIVES", "0", "OBJECT_TO_CLEAR_DEFINITION_KEY"}, "0.5"},
        {{"LEVEL_OBJECTIVES", "0", "OBJECT_TO_CLEAR_DEFINITION_KEY"}, R"("x")"},
        {{"LEVEL_OBJECTS"}, R"("x")"},
        {{"LEVEL_OBJECTS"}, "{}"},
        {{"WIDTH"}, "1e400"},
        {{"WIDTH"}, "9.25"},
        {{"HEIGHT"}, "10.75"},
    };
    DealAndMove();
    const int levelIndex = game().currentLevelIndex();
    for (const auto& [path, value] : faults) {
        SCOPED_TRACE(path.front() + " " + value);
        std::string level;
        ResealAndStart([&](KRTPlayerPrefs& argPrefs) {
            level = argPrefs.GetString(LEVEL_KEY, "");
            argPrefs.SetString(LEVEL_KEY, WithRawValue(level, path, value));
        });
        const std::vector<std::string> warnings = log.TakeWarnings();
        ASSERT_EQ(warnings.size(), 1U) << Strings::Join(warnings, "\n");
        EXPECT_THAT(warnings.front(), testing::HasSubstr("The level in play cannot stand"));
        EXPECT_LT(warnings.front().size(), 300U);
        EXPECT_FALSE(game().isGameInProgress());
        EXPECT_EQ(game().currentLevelIndex(), levelIndex);
        Play("expect-screen map");
        Play(fmt::format("deal {}\nplay-hints 1\nwait 2", levelIndex + 1));
        ASSERT_TRUE(game().isGameInProgress());
    }
}

// A piece with no hit points left is one that a cascade destroyed while the game was saved: the level resumes without
// it, as the cascade would have left it, and says nothing.
TEST_F(LevelInPlay, APieceWithNoHitPointsLeftIsNotOnTheBoardThatResumes) {
    DealAndMove();
    std::string id;
    ResealAndStart([&](KRTPlayerPrefs& argPrefs) {
        const std::string level = argPrefs.GetString(LEVEL_KEY, "");
        id = ValueAt(level, {"LEVEL_OBJECTS", "0", "INSTANCE_ID"}).AsString();
        argPrefs.SetString(LEVEL_KEY, WithRawValue(level, {"LEVEL_OBJECTS", "0", "HP"}, "0"));
    });
    EXPECT_THAT(WarningsWith("HP"), testing::IsEmpty());
    ASSERT_TRUE(game().isGameInProgress());
    EXPECT_EQ(game().currentLevelState()->GetObjectById(LumInstanceID(id)), nullptr);
    EXPECT_THAT(Saved(LEVEL_KEY), testing::Not(testing::HasSubstr(R"("INSTANCE_ID":")" + id)));
    Play("settle\nplay-hints 1\nsettle");
}

// Two pieces of one layer on one cell: the second would stand where the cell cannot list it.
TEST_F(LevelInPlay, APieceOnATakenCellCannotStand) {
    DealAndMove();
    ResealAndStart([&](KRTPlayerPrefs& argPrefs) {
        Json level = Json::Parse(argPrefs.GetString(LEVEL_KEY, ""));
        JsonArray& objects = level["LEVEL_OBJECTS"].AsArray();
        // Gems share the Base layer.
        const auto isGem = [](const Json& argObject) { return argObject.Get("OBJECT_DEFINITION_KEY").IntOr(-1) < 5; };
        const auto first = std::ranges::find_if(objects, isGem);
        const auto second = std::find_if(std::next(first), objects.end(), isGem);
        ASSERT_NE(second, objects.end());
        (*second)["POSITION"] = first->Get("POSITION");
        argPrefs.SetString(LEVEL_KEY, level.ToString());
    });
    EXPECT_THAT(log.TakeWarnings(), testing::ElementsAre(testing::HasSubstr("stands where another of its layer does")));
    EXPECT_FALSE(game().isGameInProgress());
}

// The mark of no move pending lies below every count: it reads back as itself, without a word, so that the first move
// after a start is not judged against a count that no move left.
TEST_F(LevelInPlay, NoMovePendingReadsBackAsItself) {
    DealAndMove();
    Play("restart");
    Start();
    EXPECT_THAT(log.TakeWarnings(), testing::Not(testing::Contains(testing::HasSubstr("OBJECTIVE_COUNT"))));
    KRTDictionaryStorage next;
    game().SaveMyData(next);
    EXPECT_EQ(next.GetInt("OBJECTIVE_COUNT", 0, INT32_MIN, INT32_MAX), -1);
}

// Counts loaded at the most that an int holds are brought to what play can reach, and play adds to them without
// overflowing, which the sanitize build checks.
TEST_F(LevelInPlay, CountsAtTheirMostTakeWhatPlayAdds) {
    constexpr int MOST = INT32_MAX;
    DealAndMove();
    ResealAndStart([&](KRTPlayerPrefs& argPrefs) {
        for (const char* key : {"GEMS_CLEARED", "OBSTACLES_CLEARED", "SPECIALS_CLEARED", "ADDITIONAL_SCORE",
                                "MOVES_MADE", "NUM_TIMES_CONTINUED_LEVEL", "CurrentWinStreakCount", "ITEM_COUNT_101"}) {
            argPrefs.SetInt(key, MOST);
        }
        const std::string record =
            fmt::format(R"({{"NUM_MOVES_REMAINING_KEY":{0},"SCORE_EARNED":{0},"STARS_EARNED":3,"NUM_ATTEMPTS":{0},)"
                        R"("NUM_ATTEMPTS_PLAYED":{0}}})",
                        MOST);
        JsonObject records;
        for (const int level : {0, 1, 2, 3, MOST}) {
            records.Append(std::to_string(level), record);
        }
        argPrefs.SetString("LEVEL_SAGA_DATA", Json(std::move(records)).ToString());
    });
    const LumLevelSagaData& records = game().levelSagaData();
    EXPECT_FALSE(records.GetPlayDataForLevel(MOST));
    EXPECT_EQ(records.GetLastWonLevel(), 3);
    EXPECT_EQ(records.numGamesDealtTotal(), Ranges::MOST_COUNT);
    EXPECT_EQ(game().score().currentTotalScore(), Ranges::MOST_COUNT);
    EXPECT_EQ(game().GetCoinCostForMoreMoves(), Ranges::MOST_COUNT);

    Play("settle\nplay-hints 3\nsettle");
    ASSERT_TRUE(game().isGameInProgress());
    KRTDictionaryStorage next;
    game().SaveMyData(next);
    // Counts stay at their most as play adds, so the next start reads them as they were saved.
    EXPECT_EQ(next.GetInt("GEMS_CLEARED", 0, INT32_MIN, INT32_MAX), Ranges::MOST_COUNT);
    EXPECT_EQ(next.GetInt("MOVES_MADE", 0, INT32_MIN, INT32_MAX), LumGameplayActionHistoryInfo::MOST_MOVES_MADE);
    EXPECT_EQ(game().score().currentTotalScore(), Ranges::MOST_COUNT);
    // Another deal counts one more game and attempt, which leave counts at their most where they were.
    Play(fmt::format("deal {}", game().currentLevelIndex() + 1));
    EXPECT_EQ(game().levelSagaData().numGamesDealtTotal(), Ranges::MOST_COUNT);
}

// An infinite booster whose end a save put at the end of the calendar, with more minutes than a period may hold, takes
// what a prize adds without passing the calendar's end: its time left is never more than it was given in all. It ends
// within a year of the reading that its save was made at, so its countdown shows the time left, less what passed since.
TEST_F(LevelInPlay, AnInfiniteBoosterAtTheEndOfTheCalendarTakesMoreTime) {
    DealAndMove();
    constexpr int YEAR = 366 * 24 * 60;
    const LumBoosterType type = inventory().GetBoosterTypeForItemID(0);
    for (const int minutes : {0, 30, INT32_MAX}) {
        DateTime savedAt;
        ResealAndStart([&](KRTPlayerPrefs& argPrefs) {
            savedAt = argPrefs.GetDateTime("LATEST_CLOCK_READING", DateTime::MinValue());
            argPrefs.SetDateTime("ITEM_LIMITED_TIME_DATE_0", DateTime(DateTime::MAX_TICKS - 10));
            argPrefs.SetInt("ITEM_LIMITED_TIME_TOTAL_DURATION_0", minutes);
        });
        ASSERT_NE(savedAt, DateTime::MinValue());
        EXPECT_NEAR(inventory().GetTotalSecondsRemainingForUnlimitedBooster(type),
                    YEAR * 60 - (KRTDateTime::Now() - savedAt).totalSeconds(), 2)
            << minutes;
    }
    EXPECT_EQ(inventory().GetTotalMinutesDurationForUnlimitedBooster(type), YEAR);
    inventory().SetLimitedTimeForInfiniteItem(0, 30);
    EXPECT_EQ(inventory().GetTotalMinutesDurationForUnlimitedBooster(type), YEAR);
    EXPECT_LE(inventory().GetEndDateForLimitedTimeBooster(type), KRTDateTime::Now().AddMinutes(YEAR));
    Play("settle\nplay-hints 1\nsettle");
}

// Every number that the save holds, set to an edge of its kind, is read in a range that the game can show and play: the
// game starts, plays, deals again and saves with no error, and nothing it computes from a loaded value overflows, which
// the sanitize build checks.
TEST_F(LevelInPlay, EveryNumberOfTheSaveAtTheEdgesOfItsKindReadsPlaysAndSaves) {
    DealAndMove();
    for (size_t round = 0; round < EDGE_ROUNDS; ++round) {
        SCOPED_TRACE(round);
        size_t numbers = 0;
        ResealAndStart([&](KRTPlayerPrefs& argPrefs) { numbers = SetNumbersToEdges(argPrefs, round); });
        EXPECT_GT(numbers, 100U);
        PlaysOn();
        Play(fmt::format("deal {}\nsettle\nplay-hints 2\nsettle", game().currentLevelIndex() + 1));
        KRTDictionaryStorage next;
        game().SaveMyData(next);
        EXPECT_FALSE(next.entries().empty());
    }
}

// A text that the game keeps, sends or shows, read from the save or the preferences past the most that what it holds
// may have, reads as its default, with one warning for its key; the next save holds that.
TEST_F(LevelInPlay, ATextPastWhatItHoldsReadsAsItsDefault) {
    DealAndMove();
    const std::string huge(Ranges::MOST_ADDRESS_BYTES + 1, '7');
    const std::vector<std::string> saved = {
        "CurrentAttemptId",      "LastSurveyUrl",     "PortabilityRequestClaimCode", "LastUsedBadgeID",
        "QNCrossPromoConfigMD5", "LastUsedResultsID", "CrossPromoCachedEndpoint",    "CurrentUpdatePromptVersion",
        "OldestAppVersionRan",   "LastAppVersionRan", "LATEST_CLOCK_READING_BOOT",   "SeenGetXPromos"};
    const std::vector<std::string> preferred = {"treasureDataPreviousSessionID", "LANG"};
    std::map<std::string, std::string> keys;
    ResealAndStart([&](KRTPlayerPrefs& argPrefs) {
        for (const auto& [key, value] : argPrefs.entries()) {
            for (const std::string& name : saved) {
                if (key == name || key.ends_with("." + name)) {
                    keys[name] = key;
                }
            }
        }
        for (const auto& [name, key] : keys) {
            argPrefs.SetString(key, huge);
        }
        for (const std::string& key : preferred) {
            Preferences::Main().SetString(key, huge);
        }
        Preferences::Main().Save();
    });
    std::vector<std::string> missing;
    for (const std::string& name : saved) {
        if (!keys.contains(name)) {
            missing.push_back(name);
        }
    }
    EXPECT_THAT(missing, testing::IsEmpty());
    // Only these: a level's own text in the save is kept.
    const std::vector<std::string> warnings = WarningsWith(" bytes, past the ");
    EXPECT_EQ(warnings.size(), keys.size() + preferred.size());
    for (const auto& [name, key] : keys) {
        EXPECT_EQ(std::ranges::count_if(
                      warnings, [&](const std::string& argLine) { return argLine.find(key) != std::string::npos; }),
                  1)
            << key;
    }
    for (const std::string& key : preferred) {
        EXPECT_EQ(std::ranges::count_if(
                      warnings, [&](const std::string& argLine) { return argLine.find(key) != std::string::npos; }),
                  1)
            << key;
    }

    Play("settle\nplay-hints 1\nsettle");
    KRTAppManager::instance()->SaveApplicationState(true);
    KRTPlayerPrefs next(Paths::persistentDataPath());
    next.LoadPrefs();
    for (const auto& [name, key] : keys) {
        EXPECT_LE(next.GetString(key, "").size(), Ranges::MOST_NAME_BYTES) << key;
    }
    EXPECT_LE(Preferences::Main().GetString("treasureDataPreviousSessionID").size(), Ranges::MOST_NAME_BYTES);
}

// The cross-promotion keeps the promotions seen last, at most as many as it shows, each id no longer than a name: what
// is past either is left out, told in one warning for the key.
TEST_F(LevelInPlay, TheCrossPromotionKeepsOnlyTheNewestPromotionsSeen) {
    DealAndMove();
    std::string seen = std::string(Ranges::MOST_NAME_BYTES + 1, 'q') + "\x02";
    std::string newest;
    for (int id = 0; id < 40; ++id) {
        (id < 10 ? seen : newest) += fmt::format("p{}\x02", id);
    }
    seen += newest;
    std::string key;
    ResealAndStart([&](KRTPlayerPrefs& argPrefs) {
        for (const auto& [name, value] : argPrefs.entries()) {
            if (name == "SeenGetXPromos" || name.ends_with(".SeenGetXPromos")) {
                key = name;
            }
        }
        argPrefs.SetString(key, seen);
        // Without an address to fetch them from, no promotions count as seen.
        argPrefs.SetString("CrossPromoCachedEndpoint", "https://promotions.invalid");
    });
    ASSERT_FALSE(key.empty());
    EXPECT_THAT(
        WarningsWith("SeenGetXPromos"),
        testing::ElementsAre(testing::EndsWith(
            "SeenGetXPromos holds 257 bytes, past the 256 bytes it may, and reads as none, and 1 more like it")));
    KRTAppManager::instance()->SaveApplicationState(true);
    KRTPlayerPrefs next(Paths::persistentDataPath());
    next.LoadPrefs();
    EXPECT_EQ(next.GetString(key, ""), newest);
}

// A level in play saved with no moves left resumes where its last move led in play: where play offers more moves, the
// offer, which plays on when taken; where it offers none, the failure box. Nothing that play offered is lost, and no
// move is given that play did not.
TEST_F(LevelInPlay, NoMovesLeftResumesWhereTheLastMoveLed) {
    // What play shows once the last move is made, and whether the game then goes on.
    const auto shown = [] {
        return std::pair(!Scenario::FindAll({"ContinueOffer"}).empty(), !Scenario::FindAll({"LevelFailed"}).empty());
    };
    // Below the first level of videos no more moves are offered.
    for (const int levelIndex :
         {LumGameLogic::REWARDED_VIDEO_UNLOCK_LEVEL_INDEX - 2, LumGameLogic::REWARDED_VIDEO_UNLOCK_LEVEL_INDEX + 2}) {
        SCOPED_TRACE(levelIndex);
        Play(fmt::format("deal {}\nmoves 1\nplay-hints 1\nwait 3", levelIndex));
        const auto inPlay = shown();
        EXPECT_NE(inPlay.first, inPlay.second);
        Play("to-map");

        DealAndMove(levelIndex);
        ResealAndStart([&](KRTPlayerPrefs& argPrefs) {
            argPrefs.SetString(LEVEL_KEY,
                               WithRawValue(argPrefs.GetString(LEVEL_KEY, ""), {"MOVES_REMAINING_COUNT"}, "0"));
        });
        EXPECT_THAT(WarningsWith("MOVES_REMAINING_COUNT"), testing::IsEmpty());
        Play("wait 3");
        EXPECT_EQ(shown(), inPlay);
        if (inPlay.first) {
            Play("tap MoreMoves\nwait-gone ContinueOffer\nexpect-moves 5\nplay-hints 1\nwait 2\nexpect-moves 4");
        }
        Play("to-map");
    }
}

}  // namespace
