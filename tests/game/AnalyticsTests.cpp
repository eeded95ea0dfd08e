#include <array>
#include <filesystem>
#include <iostream>
#include <random>

#include "game/analytics/LumAnalyticsEvents.h"
#include "game/analytics/LumAnalyticsManager.h"
#include "platform/base/Settings.h"
#include "platform/base/Strings.h"
#include "support/GameTest.h"
#include "support/PowerCut.h"
#include "support/Unprivileged.h"

namespace {

using namespace Lumara;
using namespace LumAnalyticsEvents;
using enum LumBoosterType;

/// Level 8 won with moves left for its bonus, whose specials the bonus sets off.
constexpr const char* WIN_WITH_A_BONUS =
    "deal 8\nboard ......... ......... ......... ......... .........\ngoal 0 3\nmoves 20\nplay-hints";

class GameAnalytics : public GameTest {
protected:
    /// Wins level 8 while the table refuses its rows, as one whose log cannot be written, and kills the game: the save
    /// keeps the win's event to send.
    void WinKilledBeforeItsSending() {
        const std::string table = data.Path("telemetry/event-table.jsonl");
        const std::string aside = data.Path("telemetry/table.aside");
        Play("wait 1");
        std::filesystem::rename(table, aside);
        std::filesystem::create_directory(table);
        Play(std::string(WIN_WITH_A_BONUS) + "\nkill");
        std::filesystem::remove(table);
        std::filesystem::rename(aside, table);
    }
};

/// The lines of the table's rows of wins, oldest first, each with the record that it names.
std::vector<Json> WinLines() {
    std::vector<Json> lines = EventTableSdk::LOG.Read("event");
    std::erase_if(lines, [](const Json& argLine) {
        return argLine.Get("row").Get("td_session_event").StringOr() != LevelWon::EVENT_NAME;
    });
    return lines;
}

KRTTypedParams ColumnsOf(const KRTITreasureDataEvent& argEvent) {
    KRTTypedParams columns;
    argEvent.FillTreasureDataParams(columns);
    return columns;
}

TEST_F(GameAnalytics, AFirstWinIsReportedOnceWithItsMilestone) {
    Play("wait 8\ndeal 1\nplay-hints\nwait 20");

    for (const char* name : {"Start", "LevelFirstMove", "CompletedLevel1", "FinalScoreTally"}) {
        EXPECT_EQ(Reported(name).size(), 1) << name;
    }
    const Json won = Reported("LevelWon").at(0);
    EXPECT_EQ(won.Get("parameter_currentlevel"), Json(1));
    EXPECT_EQ(won.Get("parameter_level_type"), Json("FTUE"));
    EXPECT_EQ(won.Get("parameter_previously_won"), Json("F"));
    EXPECT_EQ(won.Get("parameter_goal_complete_pct"), Json("100.00"));
    EXPECT_EQ(won.Get("parameter_unlimited_pre_level_flyer_duration"), Json(""));
}

// The bonus of the moves left plays out otherwise than it was foreseen at the win: the win reports the score that it
// recorded, and the tally at the bonus's end the score and stars that the results show.
TEST_F(GameAnalytics, AWinReportsWhatItRecordedAndItsTallyWhatItsResultsShow) {
    Play("wait 8");
    for (const auto& [level, win] : {std::pair{3, "play-hints"}, {4, "win 1"}}) {
        Play(Format("deal {0}\n{1}", level, win));
        const LumLevelPlayedResults recorded = game().currentLevelPlayResults().value();
        Play("wait-for Results\nwait 1");
        const std::vector<Json> won = Reported("LevelWon");
        const std::vector<Json> tallied = Reported("FinalScoreTally");
        ASSERT_FALSE(won.empty() || tallied.empty()) << level;
        const LumLevelPlayedResults& shown = game().currentLevelPlayResults().value();
        EXPECT_EQ(won.back().Get("parameter_currentlevel").IntOr(0), level);
        EXPECT_EQ(won.back().Get("parameter_score").IntOr(-1), recorded.scoreEarned) << level;
        EXPECT_EQ(won.back().Get("parameter_stars").IntOr(-1), recorded.starsEarned) << level;
        EXPECT_EQ(tallied.back().Get("parameter_actual_scores").IntOr(-1), shown.scoreEarned) << level;
        EXPECT_EQ(tallied.back().Get("parameter_actual_stars").IntOr(-1), shown.starsEarned) << level;
    }
}

// The win's row holds what was true as the player won: the level it was, not the next one that the win opens, and
// the specials of the play, not those that the bonus then sets off.
TEST_F(GameAnalytics, AWinReportsWhatWasTrueAsItWasWon) {
    using enum LumSpecialType;
    static constexpr LumSpecialType SPECIALS[] = {Flyer, Arrow_Horiz, Arrow_Vert, Bomb, Rainbow};
    const auto specialsUsed = [] {
        int used = 0;
        for (const LumSpecialType type : SPECIALS) {
            used += game().gameplayActionHistoryInfo().GetNumSpecialsUsedForType(type);
        }
        return used;
    };
    Play(std::string("wait 8\n") + WIN_WITH_A_BONUS);
    const int usedAtTheWin = specialsUsed();
    const int movesLeftAtTheWin = game().currentLevelState()->movesRemainingCount;
    Play("wait-for Results\nwait 1");
    ASSERT_GT(specialsUsed(), usedAtTheWin) << "the bonus set off no special";

    const std::vector<Json> won = Reported("LevelWon");
    ASSERT_EQ(won.size(), 1);
    EXPECT_EQ(won[0].Get("stat_highestlevel"), Json(8));
    EXPECT_EQ(won[0].Get("parameter_moves_left"), Json(movesLeftAtTheWin));
    int reportedUsed = 0;
    for (const char* column : {"parameter_flyer_used", "parameter_horiz_arrow_used", "parameter_vrt_arrow_used",
                               "parameter_bomb_used", "parameter_rainbow_used"}) {
        reportedUsed += won[0].Get(column).IntOr(-100);
    }
    EXPECT_EQ(reportedUsed, usedAtTheWin);
    EXPECT_EQ(Reported("FinalScoreTally").at(0).Get("stat_highestlevel"), Json(9));
}

// Each win is its own record, also of a level won again with the same score.
TEST_F(GameAnalytics, EachWinIsARecordOfItsOwn) {
    Play("wait 8");
    Play("deal 4\nwin 1\nwait-for Results\nwait 1\ndeal 4\nwin 1\nwait-for Results\nwait 1");
    const std::vector<Json> won = WinLines();
    ASSERT_EQ(won.size(), 2);
    EXPECT_EQ(won[0].Get("row").Get("parameter_score"), won[1].Get("row").Get("parameter_score"));
    EXPECT_FALSE(won[0].Get("recordId").StringOr().empty());
    EXPECT_NE(won[0].Get("recordId"), won[1].Get("recordId"));
}

// The win is recorded as it happens and reported once the save holds it, with the score and stars that it recorded: a
// game killed during the bonus reports it no second time. Once a save has followed, no win is reported again.
TEST_F(GameAnalytics, AWinKilledDuringItsBonusIsReportedOnce) {
    Play(std::string("wait 8\n") + WIN_WITH_A_BONUS);
    const LumLevelPlayData* record = game().levelSagaData().GetPlayDataForLevel(7);
    ASSERT_NE(record, nullptr);
    const LumLevelPlayedResults recorded = record->bestPlayResults;
    ASSERT_EQ(Reported("LevelWon").size(), 1) << "the win is not reported while its bonus plays out";

    Play("kill");
    Start();
    Play("wait 8");
    std::vector<Json> won = Reported("LevelWon");
    ASSERT_EQ(won.size(), 1);
    EXPECT_EQ(won[0].Get("parameter_currentlevel").IntOr(0), 8);
    EXPECT_EQ(won[0].Get("parameter_score").IntOr(-1), recorded.scoreEarned);
    EXPECT_EQ(won[0].Get("parameter_stars").IntOr(-1), recorded.starsEarned);

    Play("deal 9\nwin 1\nwait-for Results\nwait 1");
    EXPECT_EQ(Reported("LevelWon").size(), 2);
    Play("kill");
    Start();
    Play("wait 8");
    Restart();
    Play("wait 8");
    EXPECT_EQ(Reported("LevelWon").size(), 2) << "a start reports no win again";
}

// Sending the kept win writes no save of its own, in the frame where much else comes up, and a game killed before
// the next save neither loses the win nor sends it again. A win kept after that one was sent is still sent.
TEST_F(GameAnalytics, AKillRightAfterAKeptWinIsSentSendsItOnceAndLosesNothing) {
    const auto saves = [this] {
        return std::pair{Files::TryRead(data.Path("files/KRTPlayerPrefsA.txt")),
                         Files::TryRead(data.Path("files/KRTPlayerPrefsB.txt"))};
    };
    WinKilledBeforeItsSending();
    Start();
    const LumLevelPlayedResults recorded = game().levelSagaData().GetPlayDataForLevel(7)->bestPlayResults;
    Play("wait 5");
    ASSERT_TRUE(Reported("LevelWon").empty());
    const auto before = saves();
    Play("wait 3");
    ASSERT_EQ(Reported("LevelWon").size(), 1);
    EXPECT_TRUE(saves() == before) << "a save was written as the kept win was sent";

    Play("kill");
    Start();
    Play("wait 8");
    const LumLevelPlayData* record = game().levelSagaData().GetPlayDataForLevel(7);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->bestPlayResults.scoreEarned, recorded.scoreEarned);
    const std::vector<Json> won = Reported("LevelWon");
    ASSERT_EQ(won.size(), 1) << "the win was sent again after a kill";
    EXPECT_EQ(won[0].Get("parameter_currentlevel").IntOr(0), 8);
    EXPECT_EQ(won[0].Get("parameter_score").IntOr(-1), recorded.scoreEarned);

    WinKilledBeforeItsSending();
    Start();
    Play("wait 8");
    EXPECT_EQ(Reported("LevelWon").size(), 2) << "a win kept after one was sent was taken for it";
    Play("restart");
    Start();
    Play("wait 8");
    EXPECT_EQ(Reported("LevelWon").size(), 2);
}

// A power cut right after a kept win is sent, before the next save: the system may by then have written back any of
// the files that were not synced, in no order. Whichever it had, the win is neither lost nor sent again, since the
// table service holds the row on the disk before the note of its sending is, and the note is on the disk before the
// frame goes on.
TEST_F(GameAnalytics, APowerCutRightAfterAKeptWinIsSentNeitherLosesItNorSendsItAgain) {
    const std::string note = data.Path("files/SentLevelWonEvents.txt");
    const std::string queue = data.Path("telemetry/event-table.jsonl");
    const std::vector<std::vector<std::string>> writtenBackCases = {{}, {queue}, {note}, {queue, note}};
    for (const std::vector<std::string>& writtenBack : writtenBackCases) {
        const std::string which = writtenBack.empty() ? "nothing" : Strings::Join(writtenBack, " and ");
        const size_t before = Reported("LevelWon").size();
        WinKilledBeforeItsSending();
        ASSERT_EQ(Reported("LevelWon").size(), before) << which;
        PowerCut disk;
        Files::SetChangeHook(disk.Hook());
        Start();
        Play("wait 8");
        Files::SetChangeHook({});
        ASSERT_EQ(Reported("LevelWon").size(), before + 1) << which;
        ASSERT_TRUE(Files::Exists(note)) << which;
        Play("kill");
        for (const std::string& path : writtenBack) {
            disk.WrittenBack(path);
        }
        disk.Cut();

        Start();
        Play("wait 8");
        EXPECT_EQ(Reported("LevelWon").size(), before + 1) << "with " << which << " written back";
        Play("kill");
    }
}

// The note of the kept wins sent may stand there and not be read. Any win of the save may be one that it names, so
// none is sent, and the note stays: a win sent before a kill is not sent again, and neither it nor one kept after it
// is lost, for a start that can read the note sends the one it does not name.
TEST_F(GameAnalytics, KeptWinsWaitWhileTheNoteOfThoseSentCannotBeRead) {
    const std::string note = data.Path("files/SentLevelWonEvents.txt");
    const std::string aside = data.Path("files/note.aside");
    const std::vector<std::pair<const char*, std::function<void()>>> unreadableCases = {
        {"a folder", [&] { std::filesystem::create_directory(note); }},
        {"a link", [&] { std::filesystem::create_symlink(aside, note); }},
    };
    for (const auto& [what, makeUnreadable] : unreadableCases) {
        const size_t before = Reported("LevelWon").size();
        WinKilledBeforeItsSending();
        Start();
        Play("wait 8\nkill");
        ASSERT_EQ(Reported("LevelWon").size(), before + 1) << what;
        std::filesystem::rename(note, aside);
        makeUnreadable();

        Start();
        Play("wait 8");
        EXPECT_EQ(Reported("LevelWon").size(), before + 1) << "a win was sent again past " << what;
        EXPECT_THAT(log.TakeWarnings(), testing::Contains(testing::HasSubstr(note + " cannot be read"))) << what;
        WinKilledBeforeItsSending();
        Start();
        Play("wait 8");
        Restart();
        Play("wait 8\nkill");
        EXPECT_EQ(Reported("LevelWon").size(), before + 1) << what;
        ASSERT_TRUE(std::filesystem::is_symlink(note) || std::filesystem::is_directory(note)) << what;

        std::filesystem::remove(note);
        std::filesystem::rename(aside, note);
        Start();
        Play("wait 8");
        Restart();
        Play("wait 8");
        EXPECT_EQ(Reported("LevelWon").size(), before + 2) << "the second win, kept past " << what;
        Play("kill");
    }
}

// As a note of mode 000, which its player may not read: the win it names is not sent again, nor is the note deleted.
TEST_F(GameAnalytics, AKeptWinIsNotSentAgainWhileItsPlayerMayNotReadTheNote) {
    const std::string note = data.Path("files/SentLevelWonEvents.txt");
    WinKilledBeforeItsSending();
    Start();
    Play("wait 8\nkill");
    ASSERT_EQ(Reported("LevelWon").size(), 1);
    ASSERT_EQ(chmod(note.c_str(), 0), 0);
    const std::string said = AsPlayer(data.path(), [&] {
        Start();
        Play("wait 8");
        std::string said = Format("{0} reported\n", Reported("LevelWon").size());
        for (const std::string& warning : log.TakeWarnings()) {
            if (warning.find(note + " cannot be read") != std::string::npos) {
                said += "told\n";
            }
        }
        for (const std::string& error : log.TakeErrors()) {
            said += "error: " + error + "\n";
        }
        Play("kill");
        return said;
    });
    EXPECT_EQ(said, "1 reported\ntold\n");

    ASSERT_EQ(chmod(note.c_str(), 0600), 0);
    Start();
    Play("wait 8");
    EXPECT_EQ(Reported("LevelWon").size(), 1) << "the note was lost";
}

// A row that the table refuses, as one whose log cannot be written, leaves its win unsent: the save keeps it, and a
// later start sends it once.
TEST_F(GameAnalytics, AKeptWinThatTheTableRefusesIsSentByALaterStart) {
    const std::string table = data.Path("telemetry/event-table.jsonl");
    const std::string aside = data.Path("telemetry/table.aside");
    WinKilledBeforeItsSending();
    std::filesystem::rename(table, aside);
    std::filesystem::create_directory(table);
    Start();
    Play("wait 8");
    Restart();
    Play("wait 8\nkill");
    std::filesystem::remove(table);
    std::filesystem::rename(aside, table);
    ASSERT_TRUE(Reported("LevelWon").empty());

    Start();
    Play("wait 8");
    Restart();
    Play("wait 8");
    const std::vector<Json> won = Reported("LevelWon");
    ASSERT_EQ(won.size(), 1);
    EXPECT_EQ(won[0].Get("parameter_currentlevel").IntOr(0), 8);
}

// The save at the bonus's end drops the win's kept event, so a power cut after it must not take back the win's row.
TEST_F(GameAnalytics, APowerCutAfterAWinsBonusStillLeavesItReported) {
    Play("wait 8");
    PowerCut disk;
    Files::SetChangeHook(disk.Hook());
    Play("deal 4\nwin 1\nwait-for Results\nwait 1\nkill");
    Files::SetChangeHook({});
    ASSERT_EQ(Reported("LevelWon").size(), 1);
    disk.Cut();
    Start();
    Play("wait 8");
    EXPECT_EQ(Reported("LevelWon").size(), 1);
}

// The game ended at each change to the disk from the moment of a win to its results, in turn: as a kill, where that
// change and all after it never happen, and as a power cut, where what was not yet synced is lost too (and at times
// torn). Started again, each win that the save kept is one row, a win that it lost none, and the row holds the columns
// of the moment of winning, whenever it was sent.
TEST_F(GameAnalytics, AWinEndedAtAnyWriteOrSyncIsReportedOnceWithTheColumnsOfItsMoment) {
    namespace fs = std::filesystem;
    // What was true as the player won, and so as the undisturbed win reports it.
    constexpr const char* MOMENT_COLUMNS[] = {
        "stat_highestlevel",       "stat_currwinstreak",       "parameter_currentlevel",     "parameter_score",
        "parameter_stars",         "parameter_moves_left",     "parameter_moves_used",       "parameter_flyer_used",
        "parameter_bomb_used",     "parameter_rainbow_used",   "parameter_horiz_arrow_used", "parameter_vrt_arrow_used",
        "parameter_flyer_created", "parameter_previously_won", "parameter_level_time",       "inv_hammer"};
    Play("wait 8\nkill");
    const std::string atTheMap = data.path() + "-at-the-map";
    fs::copy(data.path(), atTheMap, fs::copy_options::recursive);

    struct Ending {
        size_t at = SIZE_MAX;
        bool powerCut = false;
    };
    std::mt19937_64 random(51);
    const std::string telemetry = data.Path("telemetry/");
    const std::string table = data.Path("telemetry/event-table");
    // The changes from the win on, and what the disk made of the trial.
    const auto trial = [&](Ending argEnding) {
        for (const fs::directory_entry& entry : fs::directory_iterator(data.path())) {
            fs::remove_all(entry.path());
        }
        fs::copy(atTheMap, data.path(), fs::copy_options::recursive);
        Start();
        Play("seed 51\ndeal 8\nboard ......... ......... ......... ......... .........\ngoal 0 3\nmoves 20");
        if (!KRTAnalyticsManager::instance()->isInitialized()) {
            throw std::runtime_error("the analytics were not up for the win");
        }
        std::vector<Files::Change> changes;
        PowerCut disk(&random);
        Files::SetChangeHook([&](Files::Change argChange, const std::string& argPath, size_t&) {
            // The other services' logs have no part in a win's report.
            const bool ofTheWin = !argPath.starts_with(telemetry) || argPath.starts_with(table);
            if (const auto logic = LumGameLogic::instance(); !logic || logic->isGameInProgress() || !ofTheWin) {
                return;
            }
            if (changes.size() >= argEnding.at) {
                FileError ended(FileError::Step::Open, std::make_error_code(std::errc::io_error), argPath);
                ended.said = true;
                throw ended;
            }
            changes.push_back(argChange);
            disk.Before(argChange, argPath);
        });
        Play("play-hints\nwait-for Results\nwait 1\nkill");
        Files::SetChangeHook({});
        if (argEnding.powerCut) {
            disk.Cut();
        }
        log.TakeErrors();
        log.TakeWarnings();
        Start();
        Play("wait 8");
        const LumLevelPlayData* record = game().levelSagaData().GetPlayDataForLevel(7);
        const bool kept = record && record->bestPlayResults.starsEarned > 0;
        Play("kill");
        return std::tuple{changes, kept, WinLines()};
    };

    const auto [changes, kept, undisturbed] = trial({});
    ASSERT_TRUE(kept);
    ASSERT_EQ(undisturbed.size(), 1);
    const Json& moment = undisturbed[0].Get("row");
    ASSERT_EQ(moment.Get("stat_highestlevel"), Json(8)) << "the row is not of the moment of winning";
    ASSERT_GT(changes.size(), 10);
    // By kind of ending: the trials, the wins that the save kept, and the rows of wins that the table holds.
    std::array<std::array<size_t, 3>, 2> counts{};
    for (const bool powerCut : {false, true}) {
        for (size_t at = 0; at <= changes.size(); ++at) {
            // A file opened and not yet written holds what it held, or nothing: the kill before its first write is the
            // one that shows. A cut right after an open or a rename leaves what a cut just before it does, since
            // neither is on the disk.
            using enum Files::Change;
            const bool afterOpenOrRename = at > 0 && std::ranges::count(std::array{Open, Rename}, changes[at - 1]);
            if (at < changes.size() && (powerCut ? afterOpenOrRename : changes[at] == Open)) {
                continue;
            }
            const auto [_, winKept, won] = trial({.at = at, .powerCut = powerCut});
            auto& [trials, wins, rows] = counts[powerCut];
            ++trials;
            wins += winKept;
            rows += won.size();
            const std::string which =
                Format("{0} at change {1} of {2}", powerCut ? "a power cut" : "a kill", at, changes.size());
            ASSERT_EQ(won.size(), winKept ? 1 : 0) << which;
            for (const Json& line : won) {
                for (const char* column : MOMENT_COLUMNS) {
                    EXPECT_EQ(line.Get("row").Get(column), moment.Get(column)) << column << " after " << which;
                }
            }
        }
    }
    fs::remove_all(atTheMap);
    for (const bool powerCut : {false, true}) {
        const auto [trials, wins, rows] = counts[powerCut];
        std::cout << Format("{0}: {1} over {2} changes of a win, {3} wins kept, {4} rows\n",
                            powerCut ? "power cuts" : "kills", trials, changes.size(), wins, rows);
    }
}

TEST_F(GameAnalytics, BoosterEventsNameAndCountTheirBoosters) {
    Start();
    KRTTypedParams used = ColumnsOf(BoosterUsed({{PRE_ARROW, true}, {PRE_BOMB, false}}, {PRE_FLYER, PRE_BOMB}));
    EXPECT_EQ(used["parameter_booster_type"],
              Json("UnlimitedPreLevelArrow, PreLevelBomb, WinStreakPreLevelFlyer, WinStreakPreLevelBomb"));
    EXPECT_EQ(used["parameter_pre_level_bomb_used"], Json(2));
    EXPECT_EQ(used["parameter_hammer_used"], Json(0));

    LumPrizeBoxData box;
    box.AddPrizeBoxItem(HAMMER, 2);
    box.AddPrizeBoxItem(LumInventoryManager::HEART_ITEM_ID, 1);
    KRTTypedParams claimed = ColumnsOf(BoosterClaimed(LumPrizeBoxPopupType::StarMeter, box, false, 3));
    EXPECT_EQ(claimed["parameter_booster_type"], Json("Hammer"));
    EXPECT_EQ(claimed["parameter_booster_claim_source"], Json("StarMeter"));
    EXPECT_FALSE(claimed.contains("parameter_moves_used"));

    KRTTypedParams pair = ColumnsOf(SuperSpecialUsed(LumSpecialType::Rainbow, LumSpecialType::Rainbow));
    EXPECT_EQ(pair["parameter_rainbow_used"], Json(2));
}

TEST_F(GameAnalytics, TheStartTellsWhichOfTheStudiosOtherAppsAreInstalled) {
    Settings::Override("analytics.studioApps", "WordGarden=com.example.garden, broken, TileTower = com.example.tiles");
    Settings::Override("device.installedApps", "com.example.tiles");
    Start();
    using StartEvent = LumAnalyticsEvents::Start;
    const int mask = StartEvent::InstalledAppsMask();
    EXPECT_EQ(mask, 2);
    KRTTypedParams columns = ColumnsOf(StartEvent(12, mask));
    // After the columns that every event has.
    std::vector<std::string> last;
    for (auto name = columns.end() - 4; name != columns.end(); ++name) {
        last.push_back(name->key);
    }
    EXPECT_THAT(last, testing::ElementsAre("parameter_games", "parameter_wordgarden", "parameter_tiletower",
                                           "parameter_nogames"));
    EXPECT_EQ(columns["parameter_wordgarden"], Json("False"));
    EXPECT_EQ(columns["parameter_tiletower"], Json("True"));
    EXPECT_EQ(columns["parameter_nogames"], Json("False"));

    Settings::Override("device.installedApps", "");
    EXPECT_EQ(ColumnsOf(StartEvent(12, StartEvent::InstalledAppsMask()))["parameter_nogames"], Json("True"));
}

TEST_F(GameAnalytics, RowsNameThePreviousSessionAndTheFirstOne) {
    const auto lastRow = [] {
        KRTAnalyticsManager::Log<MapScrolledAhead>();
        return Reported(MapScrolledAhead::EVENT_NAME).back();
    };
    const auto sessionIds = [] {
        std::vector<std::string> ids;
        for (const Json& session : EventTableSdk::LOG.Read("startSession")) {
            ids.push_back(session.Get("session").AsString());
        }
        return ids;
    };
    Start();
    Play("wait 8");
    const Json first = lastRow();
    EXPECT_TRUE(first.Get("previous_session_id").isNull());
    EXPECT_TRUE(first.Get("previous_session_date").isNull());
    const Json firstPlayed = first.Get("first_time_played");
    ASSERT_TRUE(firstPlayed.isInteger());

    // Coming back to the front starts a new session of the table service.
    Play("wait 5\npause\nresume\nwait 1");
    ASSERT_EQ(sessionIds().size(), 2);
    const Json resumed = lastRow();
    EXPECT_EQ(resumed.Get("previous_session_id"), Json(sessionIds()[0]));
    EXPECT_EQ(resumed.Get("previous_session_date"), Json(std::to_string(firstPlayed.AsLong())));

    // The next run's previous session is the one that was current when this run ended.
    Play("wait 5");
    Restart();
    Play("wait 8");
    const Json next = lastRow();
    EXPECT_EQ(next.Get("previous_session_id"), Json(sessionIds()[1]));
    EXPECT_GT(std::stoll(next.Get("previous_session_date").AsString()), firstPlayed.AsLong());
    EXPECT_EQ(next.Get("first_time_played"), firstPlayed);
}

TEST(AdRevenue, ComesFromTheLastUsablePrice) {
    struct Case {
        KRTAdManager::AdDataEvent record;
        const char* adType;
        const char* revenue;
        const char* source;
    };
    const Case cases[] = {
        {{{{"td_session_event", "Rewarded"}, {"price", "1.5"}}}, "RWD", "0.0015", "price"},
        {{{{"td_session_event", "Banner"}, {"price", "1"}, {"pricefloor", "2000"}}}, "BAN", "2.", "floor"},
        {{{{"tier", "Internal"}, {"price", "free"}, {"pricefloor", "-1"}, {"price", std::nullopt}}},
         "CP",
         "0.",
         "None"},
    };
    for (const Case& each : cases) {
        KRTTextParams params;
        AppsFlyerAdDataLog(each.record).FillAppsFlyerParams(params);
        EXPECT_EQ(params["af_adrev_ad_type"], each.adType);
        EXPECT_EQ(params["af_revenue"], each.revenue);
        EXPECT_EQ(params["revenue_source"], each.source);
    }
}

}  // namespace
