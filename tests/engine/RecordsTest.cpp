/*
 * Checks that levels, object definitions, action histories and play records survive being written
 * to text and read back, and that bad input is handled in a set way. The level cases mostly start
 * from one full level text and replace a fragment of it, so a single value differs from a text
 * known to load. Two outcomes are kept apart: a value that can be replaced reads as a default or
 * nearest value with a warning, while broken structure fails the whole load and leaves the target
 * as it was. The play record cases go through a key-value storage instead, where a damaged level
 * can be lost without losing the others. Warnings and errors are taken from the fixture's log
 * after each load, so one case's messages are not counted in the next.
 */
#include <numeric>

#include "core/storage/KRTDictionaryStorage.h"
#include "core/storage/KRTPlayerPrefs.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "engine/records/LevelAnalyzerTrackingData.h"
#include "engine/records/LumLevelSagaData.h"
#include "platform/base/Strings.h"
#include "support/EngineTest.h"

namespace Lumara {
namespace {

using namespace TextBoard;
using ILumSerializableExtensions::LoadDataFromJson;
using LevelTextTest = EngineTest;
using PlayRecordsTest = EngineTest;

// The round trip compares this text character for character, so its keys must stay in the order
// the writer uses, without spaces, and its numbers in the form the writer gives them. Other tests
// search it for exact fragments such as "WIDTH":2 or :553, so a change here must be matched in
// their replacement pairs.
constexpr std::string_view FULL_LEVEL =
    R"({"WIDTH":2,"HEIGHT":2,"GRID_SPOTS_PLAYABLE":"1101","GRID_SPOTS_SUSPENDED":"0001","INITIAL_GEMS_ON_BOARD":["a"],)"
    R"("LEVEL_OBJECTS":[{"INSTANCE_ID":"0123abcd","POSITION":[1,1],"DETACHED_FROM_GRID":true,"HP":1,)"
    R"("ON_DESTROYED_REPLACE_WITH_OBJECT_UNIQUE_KEY":-1,"ON_CLEAR_REPLACE_WITH_OBJECT_UNIQUE_KEY":-1,)"
    R"("TARGET_OBJECT_UNIQUE_KEY":-1,"SPECIAL_STATE":2,"OBJECT_DEFINITION_KEY":53},)"
    R"({"INSTANCE_ID":"b","POSITION":[0,0],"DETACHED_FROM_GRID":false,"HP":2,)"
    R"("ON_DESTROYED_REPLACE_WITH_OBJECT_UNIQUE_KEY":201,"ON_CLEAR_REPLACE_WITH_OBJECT_UNIQUE_KEY":202,)"
    R"("TARGET_OBJECT_UNIQUE_KEY":203,)"
    R"("SUB_GOAL_KEY":{"OBJECT_TO_CLEAR_DEFINITION_KEY":1,"NUM_CLEARS_REQUIRED":2,"NUM_CLEARS_COUNT":1},)"
    R"("COLOR_CONSTRAINTS":[3,1],"DAMAGED_POSITIONS":[[0,0]],"OBJECT_DEFINITION_KEY":553}],)"
    R"("LEVEL_START_MOVE_COUNT":20,"MOVES_REMAINING_COUNT":7,"GEM_COLOR_DISTRIBUTION":4.1,"IS_CHALLENGE_LEVEL":true,)"
    R"("INSTRUCTION_PROMPT_TYPE":165,"DONT_FORCE_MATCHES":true,)"
    R"("LEVEL_OBJECTIVES":[{"OBJECT_TO_CLEAR_DEFINITION_KEY":551,"NUM_CLEARS_REQUIRED":3,"NUM_CLEARS_COUNT":2}],)"
    R"("GENERATOR_RECIPES_USED":["ring",null],"HOPPER":{"HOPPER_ID":"h","HOPPER_COLUMNS":[)"
    R"({"HOPPER_SPAWN_DEFAULT_GEMS":true,"HOPPER_SPAWN_IN_ORDER":true,"HOPPER_SPAWN_INDEX":4,"HOPPER_COLUMN_ENTRIES":[)"
    R"({"HOPPER_COLUMN_ENTRY_KEY":311,"HOPPER_COLUMN_ENTRY_WEIGHT":0.5,"COLOR_CONSTRAINTS":[2],)"
    R"("HOPPER_COLUMN_ENTRY_SKIP":true}]}]},"FILENAME":"x","AVERAGE_SCORE":12345,"MAX_LEVEL_CAP":12})";

TEST_F(LevelTextTest, ALevelAndItsCopyWriteBackTheTextTheyWereReadFrom) {
    LumLevelState level;
    ASSERT_TRUE(LoadDataFromJson(level, FULL_LEVEL));
    // The grid strings run row by row: in "1101" with a width of 2, the third character is column
    // 0 of row 1, the one cell that is not playable, drawn as a dash.
    EXPECT_EQ(level.ToPrettyString(), "O \n-S\n");
    EXPECT_EQ(level.ToString(), FULL_LEVEL);
    EXPECT_EQ(level.Clone(true)->ToString(), FULL_LEVEL);

    // A copy made with false writes a different text from the original, yet counts as unchanged
    // against it. The change check must therefore not depend on whatever differs between the two
    // texts.
    const Board stranger = level.Clone(false);
    EXPECT_NE(stranger->ToString(), FULL_LEVEL);
    EXPECT_FALSE(stranger->DidAnythingChangeFromSnapshot(level));
    // The second object is read with an HP of 2, so setting it to 1 is a real difference and the
    // check has to turn true.
    stranger->levelObjects()[1]->SetHP(1);
    EXPECT_TRUE(stranger->DidAnythingChangeFromSnapshot(level));
}

TEST_F(LevelTextTest, ShortKeysLooseValuesAndDefaults) {
    LumLevelState level;
    // Objects may use the short keys $1, $3 and $4 for their id, position and definition. The
    // second object gives both $3 at [0,0] and POSITION at [1,0], and the long key wins, which is
    // why the picture has it in the second column. The empty third entry does not fail the load.
    // Width and height are accepted as texts holding a number.
    ASSERT_TRUE(LoadDataFromJson(level, R"({"WIDTH":"2","HEIGHT":"1","GRID_SPOTS_PLAYABLE":"11",
        "LEVEL_OBJECTS":[{"$1":"a-rather-long-name","$3":[0,0],"$4":2},{"$3":[0,0],"POSITION":[1,0],"$4":103},{}],
        "INITIAL_GEMS_ON_BOARD":["a-rather-long-name"],"LEVEL_START_MOVE_COUNT":2.5,"MOVES_REMAINING_COUNT":"abc",
        "ANALYSIS_DATA":{"medianMovesUsed":12.5},"HOPPER":{"HOPPER_COLUMNS":[{"HOPPER_COLUMN_ENTRIES":[{}]}]}})"));
    EXPECT_EQ(level.ToPrettyString(), "GO\n");
    // The long id must still link the list of initial gems to the object that carries it, so
    // looking it up has to give the very gem at the first cell.
    EXPECT_EQ(level.GetObjectById(level.initialGemsOnBoard.at(0)), level.GetGemAt({0, 0}));
    // A count is read by the range rule, which rounds nothing: a fraction or a text reads as the default, told; moves
    // left that are no count read as the moves at the start.
    EXPECT_EQ(level.startMoveCount, LumLevelState().startMoveCount);
    EXPECT_EQ(level.movesRemainingCount, level.startMoveCount);
    EXPECT_THAT(log.TakeWarnings(),
                testing::UnorderedElementsAre(testing::HasSubstr("LEVEL_START_MOVE_COUNT of 2.5 is not a number"),
                                              testing::HasSubstr("MOVES_REMAINING_COUNT of abc is not a number")));
    // From here on the values were left out of the text or need converting: a missing average
    // score reads as 30000, a median of 12.5 comes out as 12 rather than 13, and an empty hopper
    // entry weighs 0.
    EXPECT_EQ(level.averageScore(), 30000);
    EXPECT_EQ(level.analysisData->GetMedianMovesUsedRounded(), 12);
    EXPECT_FALSE(level.hopper->columns[0].spawnLevelDefaultGems);
    EXPECT_EQ(level.hopper->columns[0].entries()[0].weight, 0);
}

// Moves left outside what a level gives, or no count at all, are none the level ever had and read as the moves it began
// with, told; none left is a level whose last move was made, and reads as itself.
TEST_F(LevelTextTest, MovesLeftOutsideTheRangeReadAsTheMovesAtTheStart) {
    struct Case {
        std::string stored;
        int read;
        bool told;
    };
    // The accepted range is 0 to 99 with both ends included, so 99 stays and 100 reads as 20, the
    // start count in the full text. A null also gives 20 but silently, as it stands for no value
    // rather than a wrong one. The entry 1e400 is too large even for a double and must still end
    // as one ordinary warning.
    const Case cases[] = {
        {"7", 7, false},   {"0", 0, false},           {"99", 99, false},   {"null", 20, false}, {"-1", 20, true},
        {"100", 20, true}, {"-2147483648", 20, true}, {"1e400", 20, true}, {"0.5", 20, true},   {R"("x")", 20, true},
    };
    for (const auto& [stored, read, told] : cases) {
        const std::string text = Strings::Replace(std::string(FULL_LEVEL), R"("MOVES_REMAINING_COUNT":7)",
                                                  R"("MOVES_REMAINING_COUNT":)" + stored);
        LumLevelState level;
        ASSERT_TRUE(LoadDataFromJson(level, text)) << stored;
        EXPECT_EQ(level.movesRemainingCount, read) << stored;
        const std::vector<std::string> warnings = log.TakeWarnings();
        // This has to be an assertion that stops the test, because the lines below index the first
        // warning.
        ASSERT_EQ(warnings.size(), told ? 1U : 0U) << stored;
        if (told) {
            EXPECT_THAT(warnings[0], testing::HasSubstr("MOVES_REMAINING_COUNT of "));
            EXPECT_THAT(warnings[0], testing::EndsWith(" reads as 20"));
        }
    }
}

// A piece's colours are read before the level says how many it deals: once it has, a colour past them, which no gem of
// the level could ever match, is brought within them with one warning.
TEST_F(LevelTextTest, APiecesColoursAreKeptWithinTheColoursOfItsLevel) {
    struct Case {
        std::string distribution;
        std::vector<int> colors;
        bool told;
    };
    // Colours count from 0, and a fractional distribution still admits the next colour: 3.5 allows
    // index 3, while exactly 3 allows 0 to 2. Only in the last case is the piece's 3 lowered to 2,
    // and its 1 is left alone.
    const Case cases[] = {{"4.1", {3, 1}, false}, {"3.5", {3, 1}, false}, {"3", {2, 1}, true}};
    for (const auto& [distribution, colors, told] : cases) {
        SCOPED_TRACE(distribution);
        LumLevelState level;
        ASSERT_TRUE(LoadDataFromJson(level, Strings::Replace(FULL_LEVEL, R"("GEM_COLOR_DISTRIBUTION":4.1)",
                                                             R"("GEM_COLOR_DISTRIBUTION":)" + distribution)));
        EXPECT_EQ(level.levelObjects()[1]->AsObstacle()->colorConstraints(), colors);
        const std::vector<std::string> warnings = log.TakeWarnings();
        ASSERT_EQ(warnings.size(), told ? 1U : 0U);
        if (told) {
            EXPECT_EQ(warnings[0], "The level's COLOR_CONSTRAINTS of 3 is out of range and reads as 2");
        }
    }
}

// A flag, a text or a kind read from a record takes only a value of its own: anything else, a number that is none of a
// kind's values among them, reads as the default with one warning for its key, and the rest of the record loads.
TEST_F(LevelTextTest, AValueOfAnotherKindOrNoMemberOfItsKindReadsAsTheDefault) {
    // Finds the state of the first special piece. Without one it returns Invalid, which differs
    // from the expected Placed, so a piece lost in loading fails the test instead of passing by
    // accident.
    const auto special = [](const LumLevelState& argLevel) {
        for (const auto& object : argLevel.levelObjects()) {
            if (const auto* found = dynamic_cast<const LumObjectSpecial*>(object.get())) {
                return found->state();
            }
        }
        return LumSpecialState::Invalid;
    };
    struct Case {
        std::string_view good, bad;
        std::function<bool(const LumLevelState&)> readsAsDefault;
        std::string warning;
    };
    // Each bad fragment takes the place of its good one in the full text. The two SPECIAL_STATE
    // cases differ on purpose: 9 is a number outside the kind's values, while [2] is no number at
    // all, and the warnings say which, though both read as Placed.
    const Case cases[] = {
        {R"("IS_CHALLENGE_LEVEL":true)", R"("IS_CHALLENGE_LEVEL":1)",
         [](const LumLevelState& argLevel) { return !argLevel.isChallengeLevel; },
         "IS_CHALLENGE_LEVEL of 1 is not a flag it can hold and reads as false"},
        {R"("DONT_FORCE_MATCHES":true)", R"("DONT_FORCE_MATCHES":"true")",
         [](const LumLevelState& argLevel) { return !argLevel.dontForceMatches; },
         "DONT_FORCE_MATCHES of true is not a flag it can hold and reads as false"},
        {R"("FILENAME":"x")", R"("FILENAME":7)",
         [](const LumLevelState& argLevel) { return argLevel.filename.empty(); },
         "FILENAME of 7 is not a text it can hold and reads as empty"},
        {R"("HOPPER_ID":"h")", R"("HOPPER_ID":true)",
         [](const LumLevelState& argLevel) { return argLevel.hopper->uniqueId.empty(); },
         "HOPPER_ID of true is not a text it can hold and reads as empty"},
        {R"("SPECIAL_STATE":2)", R"("SPECIAL_STATE":9)",
         [&](const LumLevelState& argLevel) { return special(argLevel) == LumSpecialState::Placed; },
         "SPECIAL_STATE of 9 is out of range and reads as Placed"},
        {R"("SPECIAL_STATE":2)", R"("SPECIAL_STATE":[2])",
         [&](const LumLevelState& argLevel) { return special(argLevel) == LumSpecialState::Placed; },
         "SPECIAL_STATE of [2] is not a number it can hold and reads as Placed"},
    };
    for (const Case& each : cases) {
        LumLevelState level;
        ASSERT_TRUE(LoadDataFromJson(level, Strings::Replace(FULL_LEVEL, each.good, each.bad))) << each.bad;
        EXPECT_TRUE(each.readsAsDefault(level)) << each.bad;
        // The level cap is the last key of the text, so reading it as 12 shows that loading went
        // on past the bad value.
        EXPECT_EQ(level.maxLevelCap, 12) << each.bad;
        EXPECT_THAT(log.TakeWarnings(), testing::ElementsAre("The level's " + each.warning)) << each.bad;
    }

    // A definition's warnings name the definitions, not the save.
    LumObjectDefinitionLibrary library;
    // The tracking method is given as the text "1" and is missing from the expected warnings, so a
    // number written as text is accepted here, unlike the 7 and the 5, which are outside their
    // kinds. START_HP shows that the rest of the definition still loads.
    library.LoadData(Json::Parse(R"({"900":{"CATEGORY":7,"SIZE":5,"GOAL_TRACKING_METHOD":"1","START_HP":4}})"));
    ASSERT_NE(library.GetObjectDataForKey(900), nullptr);
    const LumObjectDefinition& definition = library.GetObjectDataForKey(900)->definition;
    EXPECT_EQ(definition.category, LumObjectCategory::Invalid);
    EXPECT_EQ(definition.size, LumObjectSize::_1x1);
    EXPECT_EQ(definition.goalTrackingMethod, LumObjectGoalTrackingMethod::UseTotalHP);
    EXPECT_EQ(definition.startHP, 4);
    EXPECT_THAT(log.TakeWarnings(), testing::UnorderedElementsAre(
                                        "The object definitions' CATEGORY of 7 is out of range and reads as Invalid",
                                        "The object definitions' SIZE of 5 is out of range and reads as _1x1"));
}

TEST_F(LevelTextTest, AMalformedTextIsLoggedAndChangesNothing) {
    // Each pair breaks one thing the loader cannot replace with a default: the outer shape, the
    // closing brace, the size of the grid or its match with the cells, a required key, a position,
    // a definition key that must be known, or the type of a list or its entries. In the sixth, for
    // example, "110" gives three cells to a level of two by two.
    const std::pair<std::string_view, std::string_view> corruptions[] = {
        {FULL_LEVEL, "[]"},
        {R"("MAX_LEVEL_CAP":12})", ""},
        {R"("WIDTH":2)", R"("WIDTH":10)"},
        {R"("WIDTH":2)", R"("WIDTH":2.25)"},
        {R"("HEIGHT":2)", R"("HEIGHT":-1)"},
        {R"("1101")", R"("110")"},
        {"LEVEL_OBJECTS", "OTHER"},
        {R"(["a"])", "[1]"},
        {R"("POSITION":[0,0],)", ""},
        {"[1,1]", R"([1,"x"])"},
        {":553", ":999"},
        {"[3,1]", "3"},
        {R"("LEVEL_OBJECTIVES":[)", R"("LEVEL_OBJECTIVES":[1,)"},
        {R"(["ring",null])", "1"},
        {R"("HOPPER_COLUMNS":[)", R"("HOPPER_COLUMNS":[1,)"},
    };
    // One board with pieces of its own is the target of every bad load. Since many of the faults
    // come late in the text, a loader that wrote values as it read them would leave traces that
    // the text and picture comparisons below would catch.
    const Board board = Make({"RYb"});
    const std::string before = board->ToString();
    for (const auto& [good, bad] : corruptions) {
        const std::string text = Strings::Replace(FULL_LEVEL, good, bad);
        EXPECT_FALSE(LoadDataFromJson(*board, text)) << good;
        EXPECT_THAT(log.TakeErrors(),
                    testing::ElementsAre(testing::HasSubstr(
                        "Exception while deserializing json string: " + Strings::Excerpt(text) + "\n\n")));
        EXPECT_EQ(board->ToString(), before);
        EXPECT_EQ(Picture(*board), Rows{"RYb"});
    }
}

TEST_F(LevelTextTest, ALongHistoryIsSharedAndEndsWithoutOverflowingTheStack) {
    Board board = Make({"RY"});
    // The copy is taken before the swaps, so it shares only the start of the history and keeps
    // that part alive after the board is gone.
    const Board early = board->Clone(true);
    for (int swap = 0; swap < 500'000; ++swap) {
        board->SwapObjectsAt({0, 0}, {1, 0});
    }
    // Dropping the board releases the long run of actions that only it holds. If each link freed
    // the one before it by a nested call, half a million swaps could exhaust the stack. The early
    // copy must still have its two actions afterwards.
    board.reset();
    EXPECT_EQ(std::ranges::distance(early->actionHistory()), 2);
}

TEST(ActionHistoryTest, HistoriesThatShareTheirPastKeepTheirOwnActions) {
    const auto action = [](int argValue) { return LumAction(LumActionType::ObjectDamaged, nullptr, argValue); };
    // Walking a history goes from the newest action to the oldest, so the values come out in
    // descending order for actions appended in ascending order.
    const auto values = [](const LumActionHistory& argHistory) {
        std::vector<int> newestFirst;
        std::ranges::transform(argHistory, std::back_inserter(newestFirst), &LumAction::value);
        return newestFirst;
    };
    // The given actions, newest first, ahead of those from a value down to 1.
    const auto ahead = [](std::vector<int> argNewest, int argFrom) {
        for (int value = argFrom; value >= 1; --value) {
            argNewest.push_back(value);
        }
        return argNewest;
    };
    // Enough actions for a few links, the newest of them part full.
    LumActionHistory source;
    for (int value = 1; value <= 30; ++value) {
        source.Append(action(value));
    }
    // Both histories now end at the same place, and each appends its own action there. The copy
    // must read 100, 30, 29 down to 1 and the source 31, 30 down to 1; writing into shared space
    // without a check would let one replace the other's action.
    LumActionHistory copy = source;
    copy.Append(action(100));
    source.Append(action(31));
    EXPECT_EQ(values(source), ahead({}, 31));
    EXPECT_EQ(values(copy), ahead({100}, 30));

    // A board refilled from the source again and again, as a search does, while something keeps a copy of one try.
    LumActionHistory scratch;
    scratch = source;
    scratch.Append(action(200));
    // This copy holds on to the try ending in 200 while scratch is set back to the source and
    // appends 300 in the same position. Space may be reused between tries only as long as no other
    // history still reads it.
    const LumActionHistory kept = scratch;
    scratch = source;
    scratch.Append(action(300));
    scratch = copy;
    scratch.Append(action(400));
    scratch = source;
    // Thirty appends in a row carry scratch well past the part it shares with the source, so new
    // links must join correctly onto the old ones.
    for (int value = 500; value < 530; ++value) {
        scratch.Append(action(value));
    }
    EXPECT_EQ(values(kept), ahead({200}, 31));
    EXPECT_EQ(values(copy), ahead({100}, 30));
    EXPECT_EQ(values(source), ahead({}, 31));
    std::vector<int> added(30);
    // Filling from the back puts 500 last and 529 first, the newest-first order in which the
    // history is read. With the source's 31 actions, that makes the 61 checked below.
    std::iota(added.rbegin(), added.rend(), 500);
    EXPECT_EQ(values(scratch), ahead(added, 31));
    EXPECT_EQ(scratch.size(), 61U);
}

TEST_F(PlayRecordsTest, KeepsTheBestPlayOfEachLevelAndItsTotals) {
    LumLevelSagaData saga;
    const auto totals = [&saga] {
        return std::array{saga.GetTotalStarCountForAllLevels(), saga.GetTotalMovesLeft(), saga.GetTotalCompletedGames(),
                          saga.numGamesDealtTotal()};
    };
    saga.UpdateWithNewAttempt(4);
    // The three numbers are moves left, score and stars, as the saved text further down shows. The
    // second play ties on score and stars and has more moves left, but the first is kept, so the
    // total stays at 7. The empty result for level 1 adds nothing to the completed games.
    saga.UpdateWithNewLevelPlayed(4, {7, 1500, 2});
    saga.UpdateWithNewLevelPlayed(4, {9, 1500, 2});
    saga.UpdateWithNewLevelPlayed(1, {});
    EXPECT_EQ(totals(), (std::array{2, 7, 1, 1}));
    // Three stars beat two even with a lower score and fewer moves left, so the moves total drops
    // from 7 to 3 along with the change of best play.
    saga.UpdateWithNewLevelPlayed(4, {3, 900, 3});
    EXPECT_EQ(totals(), (std::array{3, 3, 1, 1}));
    // This revises the latest play instead of adding one: its three stars become one, and the best
    // falls back to the earlier play with two stars, 1500 points and 7 moves left. Level 9 has no
    // play to revise, which is logged as an error.
    saga.UpdateCurrentLevelPlayedResults(4, {3, 900, 1});
    EXPECT_EQ(saga.GetStarCountForLevel(4), 2);
    saga.UpdateCurrentLevelPlayedResults(9, {1, 1, 1});
    log.ExpectError("Cannot update play results that do not exist.");

    KRTDictionaryStorage storage;
    saga.SaveMyData(storage);
    // Each level's record is itself a JSON text stored as a string inside the outer object, hence
    // the escaped quotes. Level 4 comes before level 1 because it was recorded first.
    EXPECT_THAT(storage.GetString("LEVEL_SAGA_DATA", ""),
                testing::StartsWith(R"({"4":"{\"NUM_MOVES_REMAINING_KEY\":7,\"SCORE_EARNED\":1500,\"STARS_EARNED\":2,)"
                                    R"(\"NUM_ATTEMPTS\":1,\"NUM_ATTEMPTS_PLAYED\":0}","1":)"));
    saga.LoadMyData(storage);
    // Loading a second time must replace the records, not add to them; otherwise the totals would
    // double.
    saga.LoadMyData(storage);
    EXPECT_EQ(totals(), (std::array{2, 7, 1, 1}));
}

// A value of a record that the game cannot show reads as the nearest it can, or as none when it is no whole number:
// one warning a key however many records hold one, and a record of a level past the farthest is left out.
TEST_F(PlayRecordsTest, ValuesOutOfRangeAreToldOnceAKeyAndNothingIsRounded) {
    KRTDictionaryStorage storage;
    storage.SetString("LEVEL_SAGA_DATA",
                      R"({"1":"{\"STARS_EARNED\":0.5,\"SCORE_EARNED\":2147483647}",)"
                      R"("2":"{\"STARS_EARNED\":2.5,\"NUM_ATTEMPTS\":-1}","3":"{\"STARS_EARNED\":2}",)"
                      R"("100001":"{\"STARS_EARNED\":3}"})");
    LumLevelSagaData saga;
    saga.LoadMyData(storage);
    EXPECT_THAT(log.TakeWarnings(),
                testing::UnorderedElementsAre(
                    "The level records' STARS_EARNED of 0.5 is not a number it can hold and reads as 0, and 1 more "
                    "like it",
                    "The level records' SCORE_EARNED of 2147483647 is out of range and reads as 1000000000",
                    "The level records' NUM_ATTEMPTS of -1 is out of range and reads as 0",
                    testing::HasSubstr("holds 1 records of levels below the first or past the farthest")));
    // The fractional stars of levels 1 and 2 read as 0, not as 1 or 2, and the three stars of
    // level 100001 are left out with its record, so only level 3's two stars count and it is the
    // last level won.
    EXPECT_EQ(saga.GetTotalStarCountForAllLevels(), 2);
    EXPECT_EQ(saga.GetLastWonLevel(), 3);
    EXPECT_EQ(saga.GetPlayDataForLevel(1)->bestPlayResults.scoreEarned, Ranges::MOST_COUNT);
}

TEST_F(PlayRecordsTest, DamagedRecordsAreSaidToBeDamagedAndTheWholeOnesKept) {
    // A garbled block of the outer text loses every record; one inside a level's text loses that level.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"4":"{\"STARS_EARNED\":2}","1":"{\"STAR#\x01)", "The level records are damaged"},
        {R"({"4":"{\"STARS_EARNED\":2}","1":"{\"STA}"})", "1 of the level records are damaged"},
    };
    for (const auto& [text, error] : cases) {
        KRTDictionaryStorage storage;
        storage.SetString("LEVEL_SAGA_DATA", text);
        LumLevelSagaData saga;
        saga.LoadMyData(storage);
        EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr(error))) << text;
        // The first character of the expected message tells the cases apart: only the second
        // begins with the number of damaged records.
        EXPECT_EQ(saga.GetStarCountForLevel(4), error[0] == '1' ? 2 : 0) << text;
        // Of two damaged saves, one with records like these is not the one kept.
        KRTPlayerPrefs save("");
        save.SetString("LEVEL_SAGA_DATA", text);
        EXPECT_FALSE(save.RecordsParse()) << text;
        // The same save is given a whole text under the same key, so the answer must follow what
        // is stored now rather than an earlier result.
        save.SetString("LEVEL_SAGA_DATA", R"({"4":"{\"STARS_EARNED\":2}"})");
        EXPECT_TRUE(save.RecordsParse());
    }
    // Storage without any records is what a new player has, and it must not be reported as damage.
    KRTDictionaryStorage empty;
    LumLevelSagaData saga;
    saga.LoadMyData(empty);
    EXPECT_TRUE(log.TakeErrors().empty());
}

}  // namespace
}  // namespace Lumara
