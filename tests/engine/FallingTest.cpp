#include "ReferenceFall.h"
#include "engine/logic/LumEngineLogicFalling.h"
#include "engine/logic/LumEngineLogicMatching.h"
#include "support/EngineTest.h"

namespace Lumara {
namespace {

using namespace TextBoard;

struct FallingTest : EngineTest {
    /// Only purple gems enter, so that pictures show what is new.
    static LumCascadeInfoPtr Fall(const Board& argBoard) {
        argBoard->hopper = {.columns = std::vector(9, LumLevelHopperColumn(false, false, {{.objectKey = 4}}))};
        return LumEngineLogic::GetFallingStepCascadeUpdateActions(*argBoard);
    }
    static Rows AfterFall(const Board& argBoard) { return Picture(*Fall(argBoard)->levelState); }
    /// In place of whatever stood on its cells on its layer.
    static void PutInPlace(const Board& argBoard, int argKey, Vector2Int argCell) {
        const LumObjectDefinition& definition = *LumObjectDefinitionLibrary::Current().FindDefinitionForKey(argKey);
        for (const Vector2Int cell : LumLevelState::GetPositionsForSize(argCell, definition.size)) {
            if (argBoard->IsPositionBoundsValid(cell)) {
                argBoard->RemoveObjectAt(cell, definition.layer);
            }
        }
        Put(argBoard, argKey, argCell);
    }
};

/// The keys of the catalogue whose definitions pass the check.
template <class Check>
std::vector<int> KeysWhere(Check argCheck) {
    std::vector<int> keys;
    for (int key = 0; key < 2000; ++key) {
        const LumObjectDefinition* definition = LumObjectDefinitionLibrary::Current().FindDefinitionForKey(key);
        if (definition && argCheck(*definition)) {
            keys.push_back(key);
        }
    }
    return keys;
}

/// The pieces that random boards are strewn with, none of which may leave through the bottom.
struct Obstacles {
    std::vector<int> locks = KeysWhere([](const LumObjectDefinition& argDefinition) {
        return argDefinition.locked && argDefinition.size == LumObjectSize::_1x1 && !argDefinition.dropOffBottom;
    });
    std::vector<int> largeLocks = KeysWhere([](const LumObjectDefinition& argDefinition) {
        return argDefinition.locked && argDefinition.size != LumObjectSize::_1x1 && !argDefinition.dropOffBottom;
    });
    std::vector<int> covers = KeysWhere([](const LumObjectDefinition& argDefinition) {
        return argDefinition.size == LumObjectSize::_1x1 && !argDefinition.dropOffBottom &&
               (argDefinition.layer == LumLevelLayer::Overlay || argDefinition.layer == LumLevelLayer::Cover);
    });
};

/// How thickly: each cell rolls below `rolls`; a roll of 0 suspends it where `suspends`, and a roll below `locks`,
/// `covers` or `largeLocks`, tried in turn, puts one of those there.
struct Strewing {
    int rolls = 0;
    bool suspends = false;
    int locks = 0;
    int covers = 0;
    int largeLocks = 0;
};

/// Strews the board with obstacles, each in place of what stood on its layer, and hands on each cell whose roll put
/// nothing there, with its roll.
void Strew(const Board& argBoard, Random& argDraw, const Obstacles& argObstacles, const Strewing& argStrewing,
           const std::function<void(Vector2Int, int)>& argOtherwise = {}) {
    const auto pick = [&](const std::vector<int>& argKeys) { return argKeys[argDraw.Next(int(argKeys.size()))]; };
    for (const Vector2Int cell : argBoard->CellsByRows()) {
        const int roll = argDraw.Next(argStrewing.rolls);
        if (roll == 0 && argStrewing.suspends) {
            argBoard->SetPositionSuspended(cell, true);
        } else if (roll < argStrewing.locks) {
            FallingTest::PutInPlace(argBoard, pick(argObstacles.locks), cell);
        } else if (roll < argStrewing.covers) {
            FallingTest::PutInPlace(argBoard, pick(argObstacles.covers), cell);
        } else if (roll < argStrewing.largeLocks) {
            FallingTest::PutInPlace(argBoard, pick(argObstacles.largeLocks), cell);
        } else if (argOtherwise) {
            argOtherwise(cell, roll);
        }
    }
}

/// What one fall made of a board, as the engine's record of it or the reference rules' record.
struct FallOutcome {
    /// Each record: its piece's key, its ID unless it entered, the flags, and its path.
    std::vector<std::string> records;
    std::vector<std::pair<int, int>> entriesByColumn;
    Rows picture;
    int goalValues = 0;
    int numFreeGems = 0;
    int numSpawned = 0;
    /// Where each column of the hopper stands in its order.
    std::vector<int> spawnIndices;
    double nextDraw = 0;

    bool operator==(const FallOutcome&) const = default;
    friend void PrintTo(const FallOutcome& argOutcome, std::ostream* argOut) {
        *argOut << testing::PrintToString(argOutcome.picture) << testing::PrintToString(argOutcome.records);
    }

    static std::string Describe(const LumObjectBase& argObject, bool argFromHopper, bool argSpawnedInStep,
                                const std::vector<LumTimedPosition>& argPath) {
        std::string text = std::to_string(argObject.definition()->uniqueKey) + " " +
                           (argFromHopper ? "entered" : argObject.instanceID().ToString()) +
                           (argSpawnedInStep ? " spawned" : "");
        for (const LumTimedPosition& at : argPath) {
            text += " " + std::to_string(at.time) + ":" + testing::PrintToString(at.position);
        }
        return text;
    }

    /// Plays the plain rules on the step's board.
    static FallOutcome OfPlainRules(LumEngineCascadeInfo& argStep, ReferenceFall::Result& argPlain) {
        argPlain = ReferenceFall::Fall(argStep).Run();
        FallOutcome outcome{.entriesByColumn = argPlain.entriesByColumn};
        for (const ReferenceFall::Record& record : argPlain.records) {
            outcome.records.push_back(Describe(*record.object, record.fromHopper, record.spawnedInStep, record.path));
        }
        outcome.DescribeBoard(argStep);
        return outcome;
    }

    /// Lets the engine fall on the step's board; true when it closed the fall up without its rounds.
    static FallOutcome OfEngine(LumEngineCascadeInfo& argStep, bool& argWasClosedUp) {
        argWasClosedUp = LumEngineLogicFalling::PerformFallingCascadeStep(argStep);
        FallOutcome outcome;
        for (const LumObjectFallingInfo& fall : argStep.fallingObjectsInfo) {
            outcome.records.push_back(Describe(*fall.objectFalling, fall.objectSpawnedFromHopper,
                                               fall.objectSpawnedDuringCascadeStep, fall.positionAtTimeList));
        }
        for (const LumColumnSpawns& column : argStep.objectsSpawnedFromHopper) {
            outcome.entriesByColumn.emplace_back(column.column, int(column.objects.size()));
        }
        outcome.DescribeBoard(argStep);
        return outcome;
    }

    void DescribeBoard(const LumEngineCascadeInfo& argStep) {
        const LumLevelState& board = *argStep.levelState;
        for (const Vector2Int cell : board.CellsByRows()) {
            std::vector<int> keys;
            for (const LumObjectBase* object : board.GetCell(cell).cacheObjects()) {
                keys.push_back(object->definition()->uniqueKey);
            }
            std::ranges::sort(keys);
            picture.push_back(testing::PrintToString(keys));
        }
        goalValues = board.GetNumLevelGoalValuesRemaining();
        numFreeGems = board.GetNumFreeGems(true);
        numSpawned = int(argStep.allSpawnedObjectsInfo.size());
        if (board.hopper) {
            std::ranges::transform(board.hopper->columns, std::back_inserter(spawnIndices),
                                   &LumLevelHopperColumn::spawnIndex);
        }
        nextDraw = LumEngineLogic::randomInstance().NextDouble();
    }
};

struct HopperTest : EngineTest {
    static std::vector<int> Draw(const Board& argBoard, int argCount, std::vector<int> argExcluded = {}) {
        std::vector<int> keys;
        for (int i = 0; i < argCount; ++i) {
            keys.push_back(
                LumLevelHopper::SpawnNewObjectFromHopper(*argBoard, 0, argExcluded)->definition()->uniqueKey);
        }
        return keys;
    }
};

using DealTest = EngineTest;

TEST_F(FallingTest, WherePiecesComeToRest) {
    const std::pair<Rows, Rows> cases[] = {
        {{"R", "-", "."}, {"P", "-", "R"}},
        {{"b", "."}, {"b", "."}},
        // Under an obstacle the top left goes first, and a key never leaves its column.
        {{"RbY", "G.B"}, {"PbY", "GRB"}},
        {{"kbY", "G.B"}, {"kbP", "GYB"}},
        // A cell that a straight fall will reach is left to it.
        {{"RY", "G.", "B."}, {"RP", "GP", "BY"}},
        {{"Rk", "c."}, {"PP", "Rk"}},
    };
    for (const auto& [before, after] : cases) {
        EXPECT_EQ(AfterFall(Make(before)), after);
    }
}

TEST_F(FallingTest, RecordsEachMoveWithItsTimeStep) {
    const Board board = Make({"R", ".", "-", "."});
    const auto step = Fall(board);
    using Path = std::vector<LumTimedPosition>;
    ASSERT_EQ(step->fallingObjectsInfo.size(), 3U);
    EXPECT_EQ(step->fallingObjectsInfo[0].positionAtTimeList, (Path{{0, {0, 1}}, {1, {0, 3}}}));
    EXPECT_EQ(step->fallingObjectsInfo[1].positionAtTimeList, (Path{{0, {0, 0}}, {1, {0, 1}}}));
    EXPECT_TRUE(step->fallingObjectsInfo[1].objectSpawnedFromHopper);
    EXPECT_EQ(step->objectsSpawnedFromHopper.at(0).objects.size(), 2U);
    EXPECT_EQ(step->GetMaxFallTimeStep(), 1);
}

TEST_F(FallingTest, AFallOnAStepThatHoldsFallsAddsRecordsOfItsOwn) {
    const Board board = Make({"R", ".", "Y"});
    Fall(board);
    const auto step = std::make_shared<LumEngineCascadeInfo>(board);
    LumEngineLogicFalling::PerformFallingCascadeStep(*step);
    ASSERT_EQ(step->fallingObjectsInfo.size(), 2U);
    board->RemoveObjectAt({0, 2}, LumLevelLayer::Base);
    LumEngineLogicFalling::PerformFallingCascadeStep(*step);
    // The red gem falls in each, and each fall gives it a record.
    using Path = std::vector<LumTimedPosition>;
    ASSERT_EQ(step->fallingObjectsInfo.size(), 5U);
    EXPECT_EQ(step->fallingObjectsInfo[0].positionAtTimeList, (Path{{0, {0, 1}}}));
    EXPECT_EQ(step->fallingObjectsInfo[2].objectFalling, step->fallingObjectsInfo[0].objectFalling);
    EXPECT_EQ(step->fallingObjectsInfo[2].positionAtTimeList, (Path{{0, {0, 2}}}));
}

TEST_F(FallingTest, SuspendedCellsHoldPiecesBack) {
    const Board board = Make({"RbY", "G.B"});
    board->SetPositionSuspended({0, 1}, true);
    EXPECT_EQ(AfterFall(board), (Rows{"RbP", "GYB"}));
    board->SetPositionSuspended({1, 0}, true);
    EXPECT_FALSE(Fall(board)->DidAnythingFall());
}

TEST_F(FallingTest, LargeObjectsFallWholeAndStayOnTheBoard) {
    LumObjectDefinitionLibrary::Instance()->LoadData(
        Json::Parse(R"({"481": {"LOCKED": false}, "491": {"LOCKED": false}})"));
    const Board wide = Make({"..", "..", ".b", "-."});
    Put(wide, 491, {0, 0});
    EXPECT_EQ(AfterFall(wide), (Rows{"PP", "??", ".b", "-."}));
    const Board tall = Make({".", ".", "."});
    Put(tall, 481, {0, 0});
    EXPECT_EQ(AfterFall(tall), (Rows{"P", "?", "?"}));
}

TEST_F(FallingTest, ALockedWidePieceHoldsBackBothOfItsColumns) {
    const Board board = Make({"..Y", "R.B"});
    Put(board, 491, {0, 0});
    EXPECT_EQ(AfterFall(board), (Rows{"??P", "RYB"}));
}

TEST_F(FallingTest, ACoinThatLeavesCountsAndSpawnsItsSpecial) {
    const Board board = Make({"b", "R", "."});
    Put(board, 403, {0, 2});
    board->levelGoals = {{403, 1}};
    const auto step = Fall(board);
    EXPECT_TRUE(step->levelState->AreAllLevelGoalsComplete());
    EXPECT_EQ(Picture(*step->levelState), (Rows{"b", "o", "."})) << "what a step spawns does not fall in it";
}

TEST_F(FallingTest, ACoinFromTheHopperLeavesInTheStepThatBroughtIt) {
    const Board board = Make({"."});
    board->levelGoals = {{401, 1}};
    board->hopper = {.columns = {LumLevelHopperColumn(false, true, {{.objectKey = 401}, {.objectKey = 4}})}};
    const auto step = LumEngineLogic::GetFallingStepCascadeUpdateActions(*board);
    EXPECT_TRUE(step->levelState->AreAllLevelGoalsComplete());
    EXPECT_EQ(Picture(*step->levelState), (Rows{"P"}));
}

TEST_F(FallingTest, TheEndGamePatternStaggersColours) {
    const Board board = Make(Rows(11, "........."));
    board->enforceEndGameSpawnPattern = true;
    const Board after = Fall(board)->levelState;
    const auto numInPattern = std::ranges::count_if(after->CellsByRows(), [&](Vector2Int argCell) {
        return after->GetGemAt(argCell)->colorIndex() == (argCell.y + argCell.x % 2 * 2) % 5;
    });
    EXPECT_THAT(numInPattern, testing::AllOf(testing::Gt(85), testing::Lt(99)));

    board->gemColorDistribution = 0.5F;
    EXPECT_EQ(AfterFall(board), Rows(11, "PPPPPPPPP"));
}

TEST_F(FallingTest, AnObjectFollowsItsTimedPath) {
    const LumGemPtr gem = Make({"R"})->GetGemAt({0, 0});
    gem->SetFallPath(std::vector<LumTimedPosition>{{2, {0, 1}}, {3, {0, 2}}});
    EXPECT_EQ(gem->fallPath(), (Cells{{0, 0}, {0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(gem->GetNextNewFallingPos(), Vector2Int(0, 1));
    gem->SetFallPath(Cells{{0, 5}});
    EXPECT_EQ(gem->fallPath(), (Cells{{0, 0}, {0, 5}}));
    gem->HandleFallIntoNewPosition();
    EXPECT_TRUE(gem->detachedFromGrid());
    gem->HandleFallIntoNewPosition();
    EXPECT_FALSE(gem->isFalling() || gem->detachedFromGrid());
}

/// Random boards with gaps, suspended cells, locks of one cell and of more, covers, keys, coins, hoppers and pieces
/// that the step spawned, which the count of a fall must read as the fall itself does.
TEST_F(FallingTest, ACountedFallMatchesTheFallAndItsDraws) {
    const Obstacles obstacles;
    ASSERT_FALSE(obstacles.locks.empty());
    ASSERT_FALSE(obstacles.largeLocks.empty());
    ASSERT_FALSE(obstacles.covers.empty());
    Random draw(5);
    int numCounted = 0;
    int numWithWorkChanged = 0;
    int numWithLargeLocks = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        Rows rows(draw.Next(2, 12), std::string(draw.Next(2, 10), '.'));
        for (std::string& row : rows) {
            for (char& letter : row) {
                letter = "RYGBP.....--bwkfRYGc"[draw.Next(20)];
            }
        }
        const Board board = Make(rows);
        board->gemColorDistribution = 5;
        // A third of the boards hold nothing suspended and few locks, which most boards of a game are like.
        const bool isCalm = trial % 3 == 0;
        Strew(board, draw, obstacles,
              {.rolls = isCalm ? 120 : 40,
               .suspends = !isCalm,
               .locks = 4,
               .covers = 7,
               .largeLocks = trial % 4 < 2 ? 8 : 0});
        if (trial % 2 == 0) {
            board->levelGoals = {{401, 5}};
        }
        // A hopper of the level's gems draws each as the level does, and a column beyond its own draws as the level.
        if (trial % 5 < 2) {
            board->hopper = {.columns = std::vector(draw.Next(1, board->width() + 1), LumLevelHopperColumn())};
        }
        const bool hasLargeLock = std::ranges::any_of(board->levelObjects(), [](const LumObjectPtr& argObject) {
            return argObject->definition()->locked && argObject->definition()->size != LumObjectSize::_1x1;
        });
        const int goalValuesBefore = board->GetNumLevelGoalValuesRemaining();
        const auto step = std::make_shared<LumEngineCascadeInfo>(board);
        for (const LumObjectPtr& object : board->levelObjects()) {
            if (object->definition()->layer == LumLevelLayer::Base && draw.Next(12) == 0) {
                step->allSpawnedObjectsInfo.push_back(std::make_shared<LumObjectSpawnInfo>(object));
            }
        }
        ASSERT_TRUE(LumEngineLogicFalling::DealsOnlyLevelGems(*board));
        LumEngineLogic::Reseed(trial);
        const std::optional<LumEngineLogicFalling::LumFallCount> count = LumEngineLogicFalling::CountFall(*step, true);
        const double nextAfterCount = LumEngineLogic::randomInstance().NextDouble();
        if (!count) {
            EXPECT_TRUE(std::ranges::any_of(board->levelObjects(), [](const LumObjectPtr& argObject) {
                return argObject->definition()->dropOffBottom;
            }));
            continue;
        }
        ++numCounted;
        numWithWorkChanged += count->goalValuesChange != 0 ? 1 : 0;
        numWithLargeLocks += hasLargeLock && count->numFalls > 0 ? 1 : 0;
        LumEngineLogic::Reseed(trial);
        LumEngineLogicFalling::PerformFallingCascadeStep(*step, true, false);
        const std::string where = testing::PrintToString(rows);
        EXPECT_EQ(count->numFalls, std::ssize(step->fallingObjectsInfo)) << where;
        EXPECT_EQ(count->numFreeGems, board->GetNumFreeGems(true)) << where;
        EXPECT_EQ(nextAfterCount, LumEngineLogic::randomInstance().NextDouble()) << where;
        EXPECT_EQ(goalValuesBefore + count->goalValuesChange, board->GetNumLevelGoalValuesRemaining()) << where;
    }
    EXPECT_GT(numCounted, 700) << numWithWorkChanged;
    EXPECT_GT(numWithWorkChanged, 50);
    EXPECT_GT(numWithLargeLocks, 150) << numCounted;
}

TEST_F(FallingTest, ACountTakesSpecialsForFreeGemsOnlyWhenAskedAndFollowsNoPieceInFlight) {
    // Over a gap, a gem and an arrow fall and a gem enters above each: the count is the fall's either way.
    const Rows rows = {"Rh", "..", "GB"};
    for (const bool countSpecials : {false, true}) {
        const Board board = Make(rows);
        board->gemColorDistribution = 5;
        const auto step = std::make_shared<LumEngineCascadeInfo>(board);
        const std::optional<LumEngineLogicFalling::LumFallCount> count =
            LumEngineLogicFalling::CountFall(*step, countSpecials);
        ASSERT_TRUE(count) << countSpecials;
        LumEngineLogicFalling::PerformFallingCascadeStep(*step, true, false);
        EXPECT_EQ(count->numFalls, std::ssize(step->fallingObjectsInfo)) << countSpecials;
        EXPECT_EQ(count->numFreeGems, board->GetNumFreeGems(countSpecials)) << countSpecials;
        EXPECT_EQ(count->numFreeGems, countSpecials ? 6 : 5);
    }
    // A piece in flight is no piece of the board's cells, which the count cannot follow.
    const Board board = Make(rows);
    board->gemColorDistribution = 5;
    board->PeekBaseObjectAt({0, 2})->SetDetachedFromGrid(true);
    EXPECT_FALSE(LumEngineLogicFalling::CountFall(LumEngineCascadeInfo(board), true));
}

/// Random boards where most falls go only straight down, which the live board closes up without playing its rounds. A
/// twin of each board with one more column, held back by a suspended cell and cut off by a gap, is played round by
/// round: both must record the same moves, in the same order and rounds, with the same draws.
TEST_F(FallingTest, AStraightFallClosesUpAsItsRoundsWould) {
    Random draw(11);
    std::vector<int> lockKeys;
    for (int key = 0; key < 2000; ++key) {
        const LumObjectDefinition* definition = LumObjectDefinitionLibrary::Current().FindDefinitionForKey(key);
        if (definition && definition->locked && !definition->dropOffBottom) {
            lockKeys.push_back(key);
        }
    }
    for (int trial = 0; trial < 400; ++trial) {
        Rows rows(draw.Next(2, 11), std::string(draw.Next(1, 8), '.'));
        for (std::string& row : rows) {
            for (char& letter : row) {
                letter = "RYGBPk.....-bfRYGc"[draw.Next(trial % 10 == 0 ? 18 : 17)];
            }
        }
        std::vector<std::pair<int, Vector2Int>> locks;
        for (int i = draw.Next(0, 3); i > 0; --i) {
            locks.emplace_back(lockKeys[draw.Next(int(lockKeys.size()))],
                               Vector2Int(draw.Next(int(rows[0].size())), draw.Next(int(rows.size()))));
        }
        const int numHopperColumns = draw.Next(0, int(rows[0].size()) + 1);
        const bool dealsBoxes = draw.Next(2) == 0;
        const auto make = [&](bool argWithSuspendedTwin) {
            Rows drawn = rows;
            for (std::string& row : drawn) {
                row += argWithSuspendedTwin ? "-R" : "";
            }
            const Board board = Make(drawn);
            board->gemColorDistribution = 4;
            for (const auto& [key, cell] : locks) {
                PutInPlace(board, key, cell);
            }
            if (argWithSuspendedTwin) {
                board->SetPositionSuspended({board->width() - 1, 0}, true);
            }
            board->hopper = {.columns = std::vector(numHopperColumns, LumLevelHopperColumn(true, false))};
            if (dealsBoxes) {
                board->hopper->columns.emplace_back(true, false, std::vector<LumLevelHopperEntry>{{.objectKey = 101}});
            }
            return board;
        };
        const Board closed = make(false);
        const Board played = make(true);
        const auto closedStep = std::make_shared<LumEngineCascadeInfo>(closed);
        const auto playedStep = std::make_shared<LumEngineCascadeInfo>(played);
        for (const LumObjectPtr& object : closed->levelObjects()) {
            if (object->definition()->layer == LumLevelLayer::Base && draw.Next(10) == 0) {
                closedStep->allSpawnedObjectsInfo.push_back(std::make_shared<LumObjectSpawnInfo>(object));
                playedStep->allSpawnedObjectsInfo.push_back(
                    std::make_shared<LumObjectSpawnInfo>(played->GetObjectAt(object->position(), LumLevelLayer::Base)));
            }
        }
        LumEngineLogic::Reseed(trial);
        LumEngineLogicFalling::PerformFallingCascadeStep(*closedStep);
        const double nextAfterClosed = LumEngineLogic::randomInstance().NextDouble();
        LumEngineLogic::Reseed(trial);
        LumEngineLogicFalling::PerformFallingCascadeStep(*playedStep);
        const std::string where = testing::PrintToString(rows);
        EXPECT_EQ(nextAfterClosed, LumEngineLogic::randomInstance().NextDouble()) << where;
        Rows picture = Picture(*played);
        for (std::string& row : picture) {
            row.resize(row.size() - 2);
        }
        EXPECT_EQ(Picture(*closed), picture) << where;
        ASSERT_EQ(closedStep->fallingObjectsInfo.size(), playedStep->fallingObjectsInfo.size()) << where;
        for (std::size_t i = 0; i < closedStep->fallingObjectsInfo.size(); ++i) {
            const LumObjectFallingInfo& closedFall = closedStep->fallingObjectsInfo[i];
            const LumObjectFallingInfo& playedFall = playedStep->fallingObjectsInfo[i];
            EXPECT_EQ(closedFall.positionAtTimeList, playedFall.positionAtTimeList) << where << " fall " << i;
            EXPECT_EQ(closedFall.objectSpawnedFromHopper, playedFall.objectSpawnedFromHopper) << where;
            EXPECT_EQ(closedFall.objectSpawnedDuringCascadeStep, playedFall.objectSpawnedDuringCascadeStep) << where;
            EXPECT_EQ(closedFall.objectFalling->definition()->uniqueKey,
                      playedFall.objectFalling->definition()->uniqueKey);
        }
        ASSERT_EQ(closedStep->objectsSpawnedFromHopper.size(), playedStep->objectsSpawnedFromHopper.size()) << where;
        for (std::size_t i = 0; i < closedStep->objectsSpawnedFromHopper.size(); ++i) {
            EXPECT_EQ(closedStep->objectsSpawnedFromHopper[i].column, playedStep->objectsSpawnedFromHopper[i].column);
            EXPECT_EQ(closedStep->objectsSpawnedFromHopper[i].objects.size(),
                      playedStep->objectsSpawnedFromHopper[i].objects.size());
        }
    }
}

/// Random boards with gaps, suspended cells, pieces of one cell and of more that fall or are locked, covers, keys,
/// coins that leave, hoppers that deal gems, pieces or an order, and pieces that the step spawned. The live board and
/// the count must both end each fall where the rules played plainly end it, and both must close up a fair share of
/// the falls without their rounds.
TEST_F(FallingTest, BothBoardsFallAsThePlainRulesSay) {
    LumObjectDefinitionLibrary::Instance()->LoadData(
        Json::Parse(R"({"461": {"LOCKED": false}, "481": {"LOCKED": false}, "491": {"LOCKED": false}})"));
    const std::array movableLargeKeys{461, 481, 491};
    const Obstacles obstacles;
    Random draw(23);
    constexpr int NUM_TRIALS = 1500;
    int numClosedUp = 0;
    int numCounted = 0;
    int numCountsClosedUp = 0;
    int numWithLargePieces = 0;
    int numWithDiagonalFalls = 0;
    int numPatterned = 0;
    int numWithSpawnsOnLeaving = 0;
    for (int trial = 0; trial < NUM_TRIALS; ++trial) {
        // A quarter of the boards are calm, as most boards of a game are: nothing suspended, leaving or large, and
        // seldom a lock.
        const int kind = trial % 4;
        const bool isCalm = kind == 0;
        Rows rows(draw.Next(2, 12), std::string(draw.Next(1, 10), '.'));
        for (std::string& row : rows) {
            for (char& letter : row) {
                letter = (isCalm ? "RYGBP......-kRYGfo" : "RYGBP......--bwkclRYGf")[draw.Next(isCalm ? 18 : 22)];
            }
        }
        const Board board = Make(rows);
        // One board in five is of a won level, whose entered gems are coloured by where they land: most with the five
        // colours that the level is given then, a few with more colours than there are gems, or with fewer.
        const bool isPatterned = trial % 5 == 4;
        constexpr std::array PATTERN_COLORS{5.F, 5.F, 5.F, 5.F, 5.5F, 6.F, 4.5F, 3.F, 2.F, 1.F};
        board->enforceEndGameSpawnPattern = isPatterned;
        board->gemColorDistribution = isPatterned ? PATTERN_COLORS[trial / 5 % PATTERN_COLORS.size()] : 4.5F;
        bool hasLargePiece = false;
        const Strewing strewing{
            .rolls = isCalm ? 150 : 60, .suspends = !isCalm, .locks = 3, .covers = 6, .largeLocks = kind == 2 ? 7 : 0};
        Strew(board, draw, obstacles, strewing, [&](Vector2Int cell, int roll) {
            if (roll < 12 && kind == 1) {
                // Only where the whole piece stands on the board.
                const int key = movableLargeKeys[draw.Next(int(movableLargeKeys.size()))];
                const LumObjectSize size = LumObjectDefinitionLibrary::Current().FindDefinitionForKey(key)->size;
                if (std::ranges::all_of(LumLevelState::GetPositionsForSize(cell, size),
                                        [&](Vector2Int argCell) { return board->IsPositionPlayable(argCell); })) {
                    PutInPlace(board, key, cell);
                    hasLargePiece = true;
                }
            } else if (roll >= 12 && roll < 15 && !isCalm) {
                // A coin that puts a special in place of a gem as it leaves, of one kind or drawn from several.
                PutInPlace(board, draw.Next(2) == 0 ? 403 : 406, cell);
            }
        });
        board->levelGoals = {{401, 3}, {901, 2}};
        // Hoppers of the level's gems, of pieces drawn by weight, and of an order, some shorter than the board.
        const int numColumns = draw.Next(0, board->width() + 1);
        switch (draw.Next(isCalm ? 2 : 4)) {
            case 0:
                break;
            case 1:
                board->hopper = {.columns = std::vector(numColumns, LumLevelHopperColumn())};
                break;
            case 2:
                board->hopper = {
                    .columns = std::vector(numColumns, LumLevelHopperColumn(true, false, {{101, 0.5F}, {401, 0.5F}}))};
                break;
            default:
                board->hopper = {.columns = std::vector(
                                     numColumns, LumLevelHopperColumn(true, true, {{401}, {4, 1, {}, true}, {901}}))};
                break;
        }
        const auto engineStep = std::make_shared<LumEngineCascadeInfo>(board->Clone(true));
        const auto plainStep = std::make_shared<LumEngineCascadeInfo>(board->Clone(true));
        const auto countStep = std::make_shared<LumEngineCascadeInfo>(board->Clone(true));
        for (const LumObjectPtr& object : board->levelObjects()) {
            if (object->definition()->layer == LumLevelLayer::Base && draw.Next(12) == 0) {
                for (const auto& step : {engineStep, plainStep, countStep}) {
                    step->allSpawnedObjectsInfo.push_back(
                        std::make_shared<LumObjectSpawnInfo>(step->levelState->GetObjectById(object->instanceID())));
                }
            }
        }
        const std::string where = testing::PrintToString(rows) + " trial " + std::to_string(trial);

        LumEngineLogic::Reseed(trial);
        const int goalValuesBefore = board->GetNumLevelGoalValuesRemaining();
        ReferenceFall::Result plain;
        const FallOutcome expected = FallOutcome::OfPlainRules(*plainStep, plain);

        LumEngineLogic::Reseed(trial);
        bool wasClosedUp = false;
        ASSERT_EQ(FallOutcome::OfEngine(*engineStep, wasClosedUp), expected) << where;
        numClosedUp += wasClosedUp ? 1 : 0;
        numWithDiagonalFalls += std::ranges::any_of(engineStep->fallingObjectsInfo, [](const auto& argFall) {
            const auto& path = argFall.positionAtTimeList;
            return std::ranges::adjacent_find(
                       path, [](auto argA, auto argB) { return argA.position.x != argB.position.x; }) != path.end();
        });
        numWithLargePieces += hasLargePiece && !plain.records.empty() ? 1 : 0;
        numPatterned += isPatterned && std::ranges::any_of(plain.records, &ReferenceFall::Record::fromHopper);
        numWithSpawnsOnLeaving += std::ranges::any_of(plainStep->allSpawnedObjectsInfo, [](const auto& argSpawn) {
            return argSpawn->spawnType == LumSpawnType::Replacement;
        });

        // The count draws for each gem that enters but not for its colour, so it is never asked of a won level.
        EXPECT_FALSE(isPatterned && LumEngineLogicFalling::DealsOnlyLevelGems(*board)) << where;
        if (!LumEngineLogicFalling::DealsOnlyLevelGems(*board)) {
            continue;
        }
        LumEngineLogic::Reseed(trial);
        const std::optional<LumEngineLogicFalling::LumFallCount> count =
            LumEngineLogicFalling::CountFall(*countStep, true);
        const double nextAfterCount = LumEngineLogic::randomInstance().NextDouble();
        if (!count) {
            // The count follows neither a large piece that may move nor one that leaves.
            EXPECT_TRUE(hasLargePiece || std::ranges::any_of(plain.records,
                                                             [](const ReferenceFall::Record& argRecord) {
                                                                 return argRecord.object->definition()->dropOffBottom;
                                                             }))
                << where;
            continue;
        }
        ++numCounted;
        numCountsClosedUp += count->wasClosedUp ? 1 : 0;
        EXPECT_EQ(count->numFalls, std::ssize(plain.records)) << where;
        EXPECT_EQ(count->numEntered, std::ranges::count_if(plain.records, &ReferenceFall::Record::fromHopper)) << where;
        EXPECT_EQ(count->numFreeGems, expected.numFreeGems) << where;
        EXPECT_EQ(goalValuesBefore + count->goalValuesChange, expected.goalValues) << where;
        EXPECT_EQ(nextAfterCount, expected.nextDraw) << where;
    }
    EXPECT_GT(numClosedUp, NUM_TRIALS / 6);
    EXPECT_GT(numCounted, NUM_TRIALS / 3);
    EXPECT_GT(numCountsClosedUp, numCounted / 4);
    EXPECT_GT(numWithLargePieces, NUM_TRIALS / 8);
    EXPECT_GT(numWithDiagonalFalls, NUM_TRIALS / 4);
    EXPECT_GT(numPatterned, NUM_TRIALS / 8);
    EXPECT_GT(numWithSpawnsOnLeaving, NUM_TRIALS / 10);
}

/// A column that deals only coins never settles, as each coin leaves while the next enters: the fall ends after a
/// thousand rounds as the plain rules end it. The count follows no piece that leaves.
TEST_F(FallingTest, AFallThatNeverSettlesEndsAfterAThousandRounds) {
    const Board board = Make({".", "-", "."});
    board->hopper = {.columns = {LumLevelHopperColumn(false, false, {{.objectKey = 401}})}};
    const auto engineStep = std::make_shared<LumEngineCascadeInfo>(board->Clone(true));
    const auto plainStep = std::make_shared<LumEngineCascadeInfo>(board->Clone(true));
    LumEngineLogic::Reseed(1);
    ReferenceFall::Result plain;
    const FallOutcome expected = FallOutcome::OfPlainRules(*plainStep, plain);
    bool wasClosedUp = false;
    LumEngineLogic::Reseed(1);
    EXPECT_EQ(FallOutcome::OfEngine(*engineStep, wasClosedUp), expected);
    EXPECT_EQ(engineStep->GetMaxFallTimeStep(), 999);
    // One coin enters in each round, and all but the last two have left.
    EXPECT_EQ(engineStep->fallingObjectsInfo.size(), 1000U);
    EXPECT_EQ(Picture(*engineStep->levelState), (Rows{"c", "-", "c"}));
}

TEST_F(HopperTest, SpawnsInOrderThenByWeightAndACopyAdvancesAlone) {
    const Board board = Make({"."});
    LumLevelHopperColumn column(false, false, {{.objectKey = 301}});
    column.Append(LumLevelHopperColumn(true, true, {{401, 0}, {402, 0, {}, true}, {403, 0}}));
    board->hopper = {.columns = {column}};
    const std::vector expected{401, 403, 301, 301};
    EXPECT_EQ(Draw(board->Clone(true), 4), expected);
    EXPECT_EQ(Draw(board, 4), expected);
}

TEST_F(HopperTest, AFractionalColourComesLessOften) {
    const Board board = Make({"."});
    board->gemColorDistribution = 3.5F;
    const std::vector<int> keys = Draw(board, 5000, {1});
    EXPECT_EQ(std::ranges::count(keys, 1), 0);
    EXPECT_NEAR(std::ranges::count(keys, 3), 1000, 100);
}

TEST_F(HopperTest, SurvivesColumnsThatLeaveNothingToDraw) {
    const Board board = Make({"."});
    board->hopper = {.columns = {LumLevelHopperColumn(false, false, {{.objectKey = 301}})}};
    EXPECT_EQ(Draw(board, 1, {0}), std::vector{301});
    board->hopper = {.columns = {LumLevelHopperColumn(false)}};
    EXPECT_LT(Draw(board, 1)[0], 5);
    log.ExpectError("Invalid column  in hopper; no objects to spawn. Using level default hopper.");
}

/// A level file's weights that are no share of the draws (past a float, adding up past one, negative, not a number) are
/// kept within range with one warning, and the board fills from the entries as their shares say.
TEST_F(HopperTest, ALevelFileWeightThatIsNoShareFillsTheBoardAllTheSame) {
    const std::pair<std::string, std::string> cases[] = {
        {"1e39", "0"},
        {"3e38", "3e38"},
        {"-1", "1"},
        {R"("nan")", "1"},
    };
    for (const auto& [first, second] : cases) {
        const std::string entries = R"({"HOPPER_COLUMN_ENTRY_KEY":4,"HOPPER_COLUMN_ENTRY_WEIGHT":)" + first +
                                    R"(},{"HOPPER_COLUMN_ENTRY_KEY":4,"HOPPER_COLUMN_ENTRY_WEIGHT":)" + second + "}";
        const std::string column = R"({"HOPPER_SPAWN_DEFAULT_GEMS":false,"HOPPER_COLUMN_ENTRIES":[)" + entries + "]}";
        LumLevelState level;
        ASSERT_TRUE(ILumSerializableExtensions::LoadDataFromJson(
            level, R"({"WIDTH":2,"HEIGHT":3,"GRID_SPOTS_PLAYABLE":"111111","LEVEL_OBJECTS":[],"HOPPER":{)"
                   R"("HOPPER_COLUMNS":[)" +
                       column + "," + column + "]}}"));
        EXPECT_THAT(log.TakeWarnings(), testing::ElementsAre(testing::HasSubstr("HOPPER_COLUMN_ENTRY_WEIGHT")))
            << first << " " << second;
        const auto step = LumEngineLogic::GetFallingStepCascadeUpdateActions(level);
        EXPECT_EQ(Picture(*step->levelState), (Rows{"PP", "PP", "PP"})) << first << " " << second;
    }
}

TEST_F(DealTest, FillsWhatCanBeReachedKeepsTheDesignAndLeavesNoMatch) {
    for (int seed = 0; seed < 20; ++seed) {
        LumEngineLogic::Reseed(seed);
        const Board board = Make({".RR.c", ".....", ".....", "bbbbb", ".....", "....."});
        board->gemColorDistribution = 3;
        const LumGemPtr designed = board->GetGemAt({1, 0});
        Put(board, 151, {0, 5});
        Put(board, 1090, {3, 4});
        board->SetInitialGemsOnBoard();
        LumEngineLogic::PerformInitialBoardFilling(*board);
        board->SetupInitialState();

        EXPECT_EQ(board->GetGemAt({1, 0}), designed);
        EXPECT_TRUE(LumEngineLogicMatching::FindAllBasicMatches(*board, true).empty());
        Rows picture = Picture(*board);
        for (std::string& row : picture) {
            std::ranges::replace_if(
                row, [](char argLetter) { return std::isupper(argLetter); }, 'x');
        }
        EXPECT_EQ(picture, (Rows{"xxxxc", "xxxxx", "xxxxx", "bbbbb", "...xx", "x..xx"}));
    }
}

TEST_F(DealTest, AScriptedOrderLosesNothingToDesignedPieces) {
    const Board board = Make({".", "P", "."});
    board->hopper = LumLevelHopper::FromLevelState(*Make({"G", "Y", "R"}), true);
    board->SetupInitialState();
    EXPECT_EQ(Picture(*board), (Rows{"Y", "P", "R"}));
    EXPECT_EQ(board->hopper->columns[0].GetCurrentEntryInOrder().objectKey, 2);
}

TEST_F(DealTest, CoinsFromTheHopperStayOnTheDealtBoard) {
    // Drawn bottom-up: the coin comes first and would fall straight through an empty column.
    const Board board = Make({".", ".", ".", "."});
    board->levelGoals = {{401, 1}};
    board->hopper = LumLevelHopper::FromLevelState(*Make({"G", "Y", "R", "c"}), true);
    board->SetupInitialState();

    EXPECT_FALSE(board->AreAllLevelGoalsComplete());
    const Rows dealt = Picture(*board);
    EXPECT_EQ(std::ranges::count(dealt, std::string("c")), 1) << "no coin is lost or added";
    EXPECT_NE(dealt.back(), "c") << "a coin on the bottom row would leave with the first fall";
    const auto fall = LumEngineLogic::GetFallingStepCascadeUpdateActions(*board);
    EXPECT_FALSE(fall->levelState->AreAllLevelGoalsComplete());
}

TEST_F(DealTest, NoCoinEndsOnALowestCell) {
    // A column that brings nothing but coins has no piece of its own for the lowest one to change places with: it
    // goes to the next column, and only where there is none does a gem take its place.
    const LumLevelHopperColumn coins(false, false, {{.objectKey = 401}});
    for (const auto& [columns, coinsDealt] :
         {std::pair{std::vector{coins}, 1}, {std::vector{coins, LumLevelHopperColumn()}, 2}}) {
        const Board board = Make(Rows(2, std::string(columns.size(), '.')));
        board->levelGoals = {{401, 1}};
        board->hopper = {.columns = columns};
        board->SetupInitialState();
        const Rows dealt = Picture(*board);
        EXPECT_EQ(dealt.back().find('c'), std::string::npos) << dealt.front() << "/" << dealt.back();
        EXPECT_EQ(std::ranges::count(dealt.front() + dealt.back(), 'c'), coinsDealt)
            << dealt.front() << "/" << dealt.back();
        EXPECT_FALSE(
            LumEngineLogic::GetFallingStepCascadeUpdateActions(*board)->levelState->AreAllLevelGoalsComplete());
    }

    // Lifting the coin brings the red gem down into a match, and the gem drawn in its place is the next coin.
    const Board redrawn = Make({".GY", ".RR"});
    redrawn->SetInitialGemsOnBoard();
    redrawn->hopper = LumLevelHopper::FromLevelState(*Make({"c..", "R..", "c.."}), true);
    redrawn->SetupInitialState();
    const Rows dealt = Picture(*redrawn);
    EXPECT_NE(dealt.back()[0], 'c') << dealt.front() << "/" << dealt.back();
    EXPECT_EQ(dealt.back().substr(1), "RR");
    EXPECT_TRUE(LumEngineLogicMatching::FindAllBasicMatches(*redrawn, true).empty());
}

TEST_F(DealTest, ObstaclesBecomeGoalsAheadOfTheAuthoredOnes) {
    const Board board = Make({"bk.."});
    Put(board, 113, {2, 0});
    board->levelGoals = {{0, 20}, {101, 99}};
    board->startMoveCount = 0;
    LumEngineLogic::PopulateLevelMetadata(*board, nullptr);
    EXPECT_EQ(board->levelGoals, (std::vector<LumLevelGoal>{{101, 2}, {0, 20}}));
    EXPECT_EQ(board->startMoveCount, 50);
    EXPECT_EQ(board->GetNumLevelGoalValuesRemaining(), 4 + 2 * 20);
    EXPECT_TRUE(LumEngineLogic::AreLevelGoalsValid(*board));
    board->levelGoals.push_back({201, 1});
    EXPECT_FALSE(LumEngineLogic::AreLevelGoalsValid(*board));

    // Coins that only the hopper brings can be a goal; an entry that is never drawn brings nothing.
    board->levelGoals = {{401, 8}};
    board->hopper = {.columns = {LumLevelHopperColumn(true, false, {{401, 0}})}};
    EXPECT_FALSE(LumEngineLogic::AreLevelGoalsValid(*board));
    board->hopper = {.columns = {LumLevelHopperColumn(true, false, {{401, 0.3F}})}};
    EXPECT_TRUE(LumEngineLogic::AreLevelGoalsValid(*board));
}

TEST_F(DealTest, TheFallbackGoalAsksForAColourThatAppears) {
    std::set<int> colors;
    for (int deal = 0; deal < 50; ++deal) {
        const Board board = Make({"."});
        board->gemColorDistribution = 3;
        LumEngineLogic::PopulateLevelMetadata(*board, nullptr);
        colors.insert(board->levelGoals.at(0).objectToClearDefinitionKey);
    }
    EXPECT_EQ(colors, (std::set{0, 1, 2}));
}

}  // namespace
}  // namespace Lumara
