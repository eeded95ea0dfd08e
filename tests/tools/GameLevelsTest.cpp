/*
 * Loads the levels of each collection in the catalogue, then those of the alternates folder, and
 * checks them both as stored and as dealt. The fixture's constructor fills one list in that order,
 * and the tests rely on it, since a level's index plus one is taken as its number. The tests never
 * play a stored level directly: they deal a filled copy of it, or hand the level to the analyzer,
 * and look at the goals, hints and wins that come out. The last two tests use the dealt boards to
 * try whether boards that a search uses again are restored and copied exactly.
 */
#include <set>

#include "engine/level/LumLevelCollectionLibrary.h"
#include "engine/logic/LumEngineLogicMatching.h"
#include "platform/scene/DataNode.h"
#include "support/EngineTest.h"
#include "support/ScratchBoardTrials.h"
#include "tools/analysis/LevelAnalyzer.h"
#include "tools/cli/LevelCommands.h"

namespace Lumara {
namespace {

using enum InstructionPromptType;

// Both the count expected of the catalogue and the end of the range given to the quick check,
// which becomes "1-1000". The list of levels is longer, as it holds the alternates too.
constexpr int NUM_LEVELS = 1000;

/// Checks the levels that ship, as assets/levels/source/build.py made them.
struct GameLevelsTest : EngineTest {
    // The catalogue can be read here although it is declared further down, because member
    // initializers run before the constructor's body.
    GameLevelsTest() {
        for (const auto& item : catalogue->levelCollections) {
            Load(item.pathToLevelCollection);
        }
        // Loaded last, so that the alternates do not shift the numbers of the catalogue's levels.
        Load("levels/alternates");
    }

    // A level that fails to load is reported but keeps its place in the list, so the levels after
    // it keep their numbers.
    void Load(const std::string& argFolder) {
        for (const std::string& text : LumLevelCollection::Load(argFolder).levels) {
            levels.push_back(std::make_shared<LumLevelState>());
            EXPECT_TRUE(ILumSerializableExtensions::LoadDataFromJson(*levels.back(), text));
        }
    }

    /// In the order of the game's own deal.
    static std::shared_ptr<LumLevelState> Deal(const LumLevelState& argLevel) {
        // Everything below changes the board, so it works on a copy, and the level stays as it was
        // for the tests and deals that follow. The metadata step is given both the filled copy and
        // the untouched level.
        const std::shared_ptr<LumLevelState> board = argLevel.Clone(true);
        board->SetInitialGemsOnBoard();
        LumEngineLogic::PerformInitialBoardFilling(*board);
        board->SetupInitialState();
        LumEngineLogic::PopulateLevelMetadata(*board, &argLevel);
        return board;
    }

    // Counts the runs that were completed within the level's own moves. Using them all up still
    // wins: with 25 moves at the start, a run completed in 25 counts and one that took 26 does
    // not.
    static int NumWinsInTwentyRuns(const LumLevelState& argLevel) {
        const auto runs = LevelAnalyzer::AnalyzeRuns(argLevel, 20, 7);
        return static_cast<int>(std::ranges::count_if(
            runs.movesToCompleteEachRun, [&](int argMoves) { return argMoves <= argLevel.startMoveCount; }));
    }

    std::shared_ptr<LumLevelCollectionLibrary> catalogue =
        LoadAsset<LumLevelCollectionLibrary>(LumLevelCollectionLibrary::ASSET_NAME);
    /// The catalogue's, then the alternates.
    std::vector<std::shared_ptr<LumLevelState>> levels;
};

TEST_F(GameLevelsTest, EveryLevelIsMeasuredAndDealsABoardOfItsOwnThatWaitsForAMove) {
    ASSERT_EQ(catalogue->GetTotalLevelCount(), NUM_LEVELS);
    std::set<std::string> boards;
    for (const auto& level : levels) {
        SCOPED_TRACE(level->filename);
        // This one ends the test when it fails, because the next lines read through the pointer.
        ASSERT_TRUE(level->analysisData);
        // Strictly more, so a level with a median of 20 moves must give at least 21.
        EXPECT_GT(level->startMoveCount, level->analysisData->medianMovesUsed);
        EXPECT_GT(level->averageScore(), level->analysisData->GetAvgScore());
        EXPECT_FALSE(level->levelGoals.empty());

        // Two levels count as the same only when both the printed board and the objective keys of
        // their objects, in order, agree. The set then refuses the second one.
        std::string layout = level->ToPrettyString();
        for (const LumObjectPtr& object : level->levelObjects()) {
            layout += ' ' + std::to_string(object->definition()->objectiveUniqueKey());
        }
        EXPECT_TRUE(boards.insert(layout).second);

        // A dealt board must be at rest: no match lies ready, no goal is complete yet, and one
        // step without a move damages nothing.
        const auto board = Deal(*level);
        EXPECT_TRUE(LumEngineLogic::AreLevelGoalsValid(*board));
        EXPECT_THAT(LumEngineLogicMatching::FindAllBasicMatches(*board, true), testing::IsEmpty());
        EXPECT_TRUE(std::ranges::none_of(board->levelGoals, &LumLevelGoal::isComplete));
        EXPECT_THAT(Step(board)->allDamageInfo, testing::IsEmpty());
    }
    std::ostringstream report;
    EXPECT_TRUE(LevelCommands::Quick({.levels = {"1-" + std::to_string(NUM_LEVELS)}}, report, std::cerr));
}

TEST_F(GameLevelsTest, EveryLessonCanBeCompletedOnItsLevel) {
    // The vertical arrow has no entry, as one lesson covers both arrows. The comparison below
    // turns a vertical one into a horizontal one first.
    const std::map<InstructionPromptType, LumSpecialType> specials{{Arrow, LumSpecialType::Arrow_Horiz},
                                                                   {Bomb, LumSpecialType::Bomb},
                                                                   {Flyer, LumSpecialType::Flyer},
                                                                   {Rainbow, LumSpecialType::Rainbow}};
    const DataNode& prompts = DataNode::Load("tuning/instruction_prompts").At("instructionPrompts");
    for (const auto& level : levels) {
        SCOPED_TRACE(level->filename);
        const InstructionPromptType type = level->instructionPromptType;
        const auto board = Deal(*level);
        if (type == Match) {
            EXPECT_EQ(board->levelGoals.front().GetObjectToClearData()->definition.category, LumObjectCategory::Gem);
        } else if (specials.contains(type)) {
            // The lesson's special must come from the hint ranked first. A board without hints, or
            // a first hint without a match, throws here and so fails the test.
            const LumHint hint = LumEngineLogicHints::GetPrioritizedUsefulMovesList(*board).at(0);
            const LumSpecialType made = hint.matchGroup.value().GetSpecialTypeCreatedFromMatch();
            EXPECT_EQ(made == LumSpecialType::Arrow_Vert ? LumSpecialType::Arrow_Horiz : made, specials.at(type));
        } else if (type >= Box) {
            // A prompt may be filed under the number of its type or under its name; the number is
            // tried first. The object it teaches must then be one of the board's goals.
            const DataNode* byNumber = prompts.Find(std::to_string(static_cast<int>(type)));
            const DataNode& prompt = byNumber ? *byNumber : prompts.At(EnumName(type));
            EXPECT_TRUE(board->GetGoalWithKey(static_cast<int>(prompt.At("objectTypeKey").AsInteger())));
        }
    }
}

TEST_F(GameLevelsTest, TheLevelOfABoostersLessonGivesThatBooster) {
    // Pairs of level number and item id, one for each gift in the schedule.
    std::set<std::pair<long long, long long>> gifts;
    for (const DataNode& box : DataNode::Load("tuning/prize_boxes").At("explicitPrizeBoxSchedule").AsList()) {
        for (const DataNode& item : box.At("prizeBoxData").AsList()) {
            gifts.emplace(box.At("levelNumber").AsInteger(), item.At("itemID").AsInteger());
        }
    }
    // In the order of their item ids.
    const std::array lessons{Hammer, RowBreaker, ColumnBreaker, ColorMatcher, Shuffle};
    // The position in the array serves as the item id, so reordering the lessons would look for
    // the wrong gifts.
    for (int item = 0; item < std::ssize(lessons); ++item) {
        // The first level with the lesson counts. Numbers start at one, so a level at index 11
        // must have its gift scheduled for level 12.
        const auto level = std::ranges::find(levels, lessons[item], &LumLevelState::instructionPromptType);
        EXPECT_TRUE(gifts.contains({level - levels.begin() + 1, item})) << EnumName(lessons[item]);
    }
}

// With another seed than the one that chose the levels.
TEST_F(GameLevelsTest, TheFirstLevelsAreHardToLoseAndASampleOfTheRestCanBeWon) {
    // At least 18 wins in 20 runs, or nine in ten.
    for (int index = 0; index < 20; ++index) {
        EXPECT_GE(NumWinsInTwentyRuns(*levels[index]), 18) << levels[index]->filename;
    }
    // Takes the levels at index 20, 69, 118 and so on into the alternates, and asks for 8 wins in
    // 20.
    for (int index = 20; index < std::ssize(levels); index += 49) {
        EXPECT_GE(NumWinsInTwentyRuns(*levels[index]), 8) << levels[index]->filename;
    }
}

TEST_F(GameLevelsTest, AHintSearchsScratchBoardIsSetBackToTheBoardOfEachLevelExactly) {
    Random random(7);
    for (std::size_t i = 0; i < levels.size(); i += 37) {
        SCOPED_TRACE(levels[i]->filename);
        const auto board = Deal(*levels[i]);
        // A fatal failure inside a helper only leaves the helper; the macro makes it end this test
        // as well.
        ASSERT_NO_FATAL_FAILURE(ScratchBoardTrials::TryEveryMove(*board, random));
    }
}

/// The records of the gems that the hints' matches name.
std::vector<std::string> RecordsOfMatches(const std::vector<LumHint>& argHints) {
    std::vector<std::string> records;
    for (const LumHint& hint : argHints) {
        // A hint without a match adds no records. Either way the loop runs over a temporary list,
        // which lives until the loop ends.
        for (const LumGemPtr& gem : hint.matchGroup ? hint.matchGroup->gemsInMatch : LumGemList()) {
            records.push_back(ILumSerializableExtensions::SaveDataToJson(*gem));
        }
    }
    return records;
}

// A hint search copies each board onto the boards of the search before it, which may have been another level's, and
// the hints that a search returned keep their gems while later searches run.
TEST_F(GameLevelsTest, ABoardCopiedOverAPlayedBoardOfAnotherLevelIsAFreshCopy) {
    // One board for the whole test, never reset between levels, so that each copy after the first
    // lands on what another level's moves left behind.
    const auto used = std::make_shared<LumLevelState>();
    LevelAnalyzerTrackingData data;
    std::vector<LumHint> held;
    std::vector<std::string> heldRecords;
    for (std::size_t i = 0; i < levels.size(); i += 41) {
        SCOPED_TRACE(levels[i]->filename);
        const auto board = Deal(*levels[i]);
        board->CloneInto(*used, true);
        ASSERT_NO_FATAL_FAILURE(ScratchBoardTrials::ExpectSameBoard(*used, *board->Clone(true)));
        // Plays the copy on, so that the next level is copied over a changed board.
        for (int move = 1; move <= 3; ++move) {
            LevelAnalyzer::AttemptToMakeNewMove(data, used, move);
        }
        // The gems held from the previous level are written out again and must read as they did
        // before this level's copy and searches. On the first pass both lists are empty.
        EXPECT_EQ(RecordsOfMatches(held), heldRecords);
        held = LumEngineLogicHints::GetPrioritizedUsefulMovesList(*used);
        heldRecords = RecordsOfMatches(held);
    }
}

}  // namespace
}  // namespace Lumara
