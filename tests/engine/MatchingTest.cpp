/*
 * Checks match finding, single cascade steps, shuffles and move hints on small boards written as
 * rows of letters. Make turns such rows into a board, the engine runs on it, and the outcome is
 * compared as cells, pictures or hint fields. Cells are (x, y) counted from the top left, while
 * rows are indexed rows[y][x]. Several tests work out the expected swaps by trying them one at a
 * time and demand the same list in the same order from the engine's search. A search may leave
 * trial swaps behind on the board it is given, so some tests hand it a clone.
 */
#include "engine/LumSpecialCombinations.h"
#include "engine/logic/LumEngineLogicHints.h"
#include "engine/logic/LumEngineLogicMatching.h"
#include "support/EngineTest.h"

namespace Lumara {
namespace {

using namespace TextBoard;
using namespace LumEngineLogicMatching;
using MatchingTest = EngineTest;
using ShuffleTest = EngineTest;
using HintTest = EngineTest;

// The table is symmetric, so the order of the two specials makes no difference. Both arrow
// directions have equal rows and columns: either arrow with a Bomb gives ArrowBomb.
TEST(SpecialCombinationTest, EveryPairOfSpecialsMakesItsSuperSpecialInEitherOrder) {
    using enum LumSpecialType;
    using Super = LumSuperSpecialType;
    constexpr auto GetSuperSpecialForSpecialCombination = &LumSpecialCombinations::GetSuperSpecialForSpecialCombination;
    // The position of a kind in this list is its index into the table, so a change of order here
    // needs the same change there.
    const std::vector<LumSpecialType> kinds{Flyer, Arrow_Horiz, Arrow_Vert, Bomb, Rainbow};
    // Rows and columns in the order of the kinds above.
    const Super expected[5][5]{
        {Super::FlyerFlyer, Super::FlyerArrow, Super::FlyerArrow, Super::BombFlyer, Super::FlyerRainbow},
        {Super::FlyerArrow, Super::ArrowArrow, Super::ArrowArrow, Super::ArrowBomb, Super::ArrowRainbow},
        {Super::FlyerArrow, Super::ArrowArrow, Super::ArrowArrow, Super::ArrowBomb, Super::ArrowRainbow},
        {Super::BombFlyer, Super::ArrowBomb, Super::ArrowBomb, Super::BombBomb, Super::BombRainbow},
        {Super::FlyerRainbow, Super::ArrowRainbow, Super::ArrowRainbow, Super::BombRainbow, Super::RainbowRainbow}};
    for (size_t a = 0; a < kinds.size(); ++a) {
        for (size_t b = 0; b < kinds.size(); ++b) {
            EXPECT_EQ(GetSuperSpecialForSpecialCombination(kinds[a], kinds[b]), expected[a][b]) << a << " with " << b;
        }
        // A special alone counts as paired with its own kind.
        EXPECT_EQ(GetSuperSpecialForSpecialCombination(kinds[a], Invalid), expected[a][a]);
    }
    // With Invalid on both sides there is no kind left to double, so the result is Invalid too.
    EXPECT_EQ(GetSuperSpecialForSpecialCombination(Invalid, Invalid), Super::Invalid);
}

// The order of the gems is checked as well as the cells. Where a row and a column cross, the row
// comes first and then the rest of the column from top to bottom: the L gives (0, 2), (1, 2), (2,
// 2) and after them (0, 0), (0, 1). In the second case the red at (1, 1) touches the column but
// stays out, as it forms no line of its own.
TEST_F(MatchingTest, ShapesGiveTheirTypeAndGemOrder) {
    using enum LumMatchType;
    const struct {
        Rows rows;
        LumMatchType type;
        Cells gems;
    } cases[] = {
        {{"RRRY"}, Match3_Horiz, {{0, 0}, {1, 0}, {2, 0}}},
        {{"R.", "RR", "R."}, Match3_Vert, {{0, 0}, {0, 1}, {0, 2}}},
        {{"R", "R", "R", "R"}, Match4_InARow_Vert, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {{"RRRRRR"}, Match5_InARow, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        {{"RRR", "RRR"}, Match4_Square, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {{"R..", "R..", "RRR"}, Match5_TorL, {{0, 2}, {1, 2}, {2, 2}, {0, 0}, {0, 1}}},
        {{".R.", "RRR", ".R."}, Match5_TorL, {{0, 1}, {1, 1}, {2, 1}, {1, 0}, {1, 2}}},
        // Lines that only touch merge, and stay a match of three.
        {{"RRR..", "..RRR"}, Match3_Horiz, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {4, 1}}},
    };
    for (const auto& [rows, type, gems] : cases) {
        SCOPED_TRACE(testing::PrintToString(rows));
        const auto groups = FindAllMatches(*Make(rows));
        ASSERT_EQ(groups.size(), 1U);
        EXPECT_EQ(groups[0].matchType, type);
        EXPECT_EQ(CellsOf(groups[0].gemsInMatch), gems);
    }
    // These lines meet only at a corner, (2, 0) against (3, 1), and a diagonal does not join them,
    // so they stay two groups.
    EXPECT_EQ(FindAllMatches(*Make({"RRR...", "...RRR"})).size(), 2U);
    // Five reds, yet no run of three and no full square: the gap at x = 2 parts both rows, and the
    // corner of three reds on the left does not count.
    EXPECT_TRUE(FindAllMatches(*Make({"RR-R", "R..R"})).empty());
}

// The first two cases add reds at the opposite side of the board, which would touch the shape only
// if one row ran on into the next. A search that walked the cells as one long list would go from
// (8, 9) to (0, 10) and report five in a row in place of three.
TEST_F(MatchingTest, ShapesAtTheEdgesOfTheLargestBoardStayInTheirRows) {
    using enum LumMatchType;
    const struct {
        Cells red;
        LumMatchType type;
        Cells gems;
    } cases[] = {
        // The start of a row does not go on with the line that ends the row above, nor bend a line into a T.
        {{{6, 9}, {7, 9}, {8, 9}, {0, 10}, {1, 10}}, Match3_Horiz, {{6, 9}, {7, 9}, {8, 9}}},
        {{{0, 3}, {0, 4}, {0, 5}, {8, 3}, {8, 4}}, Match3_Vert, {{0, 3}, {0, 4}, {0, 5}}},
        {{{7, 9}, {8, 9}, {7, 10}, {8, 10}}, Match4_Square, {{7, 9}, {8, 9}, {7, 10}, {8, 10}}},
    };
    for (const auto& [red, type, gems] : cases) {
        SCOPED_TRACE(testing::PrintToString(red));
        // Four colours that make no match.
        Rows rows(LumCellGrid<bool>::HEIGHT, std::string(LumCellGrid<bool>::WIDTH, '.'));
        for (int y = 0; y < LumCellGrid<bool>::HEIGHT; ++y) {
            for (int x = 0; x < LumCellGrid<bool>::WIDTH; ++x) {
                // The colour index moves on by one per column and by two per row, so no cell
                // equals a side neighbour: row 0 begins YGBP and row 1 begins BPYG. The reds
                // written over it are then the only possible source of a match.
                rows[y][x] = "YGBP"[(x + 2 * y) % 4];
            }
        }
        for (const Vector2Int& cell : red) {
            rows[cell.y][cell.x] = 'R';
        }
        const auto groups = FindAllMatches(*Make(rows));
        ASSERT_EQ(groups.size(), 1U);
        EXPECT_EQ(groups[0].matchType, type);
        EXPECT_EQ(CellsOf(groups[0].gemsInMatch), gems);
    }
}

// The board has ten reds. The first chunk goes down the left side, along the bottom and up the
// right side to (3, 0), but may not step left to (2, 0), so it ends with nine. That leaves (2, 0)
// to start a chunk of its own, which reaches all ten; the two chunks therefore overlap.
TEST_F(MatchingTest, AChunkDoesNotGrowLeftAlongItsTopRow) {
    const auto chunks = GetAllMatchChunks(*Make({"R.RR", "RR.R", "RRRR"}), false);
    ASSERT_EQ(chunks.size(), 2U);
    EXPECT_EQ(chunks[0].gemPositions.size(), 9U);
    EXPECT_EQ(chunks[1].rootPos, Vector2Int(2, 0));
    EXPECT_EQ(chunks[1].gemPositions.size(), 10U);
}

TEST_F(MatchingTest, CoveredAndFlyingGemsDoNotMatch) {
    const Board board = Make({"RRR"});
    Put(board, 251, {1, 0});
    EXPECT_FALSE(HasReadyMatch(*board));
    // With true as the second argument the covered gem counts again, so the same three reds make
    // one match.
    EXPECT_EQ(FindAllBasicMatches(*board, true).size(), 1U);
    // A detached gem is left out even when covered ones count, and the two reds that remain are
    // too few.
    board->GetGemAt({0, 0})->SetDetachedFromGrid(true);
    EXPECT_TRUE(FindAllBasicMatches(*board, true).empty());
}

// The first board has a move because the last red can step into the empty cell, and the second
// because it holds a special. In the third the box sits between the reds and cannot be swapped.
TEST_F(MatchingTest, Deadlocks) {
    EXPECT_FALSE(IsLevelStateDeadlocked(*Make({"RR.R"})));
    EXPECT_FALSE(IsLevelStateDeadlocked(*Make({"RYo"})));
    EXPECT_TRUE(IsLevelStateDeadlocked(*Make({"RRbR"})));

    // Without the two pieces put on it this board would have moves: the red at (3, 0) could step
    // left to complete three, and the special below it could be used. The pieces hold both in
    // place.
    const Board board = Make({"RRYR", "---o"});
    Put(board, 151, {3, 0});
    Put(board, 151, {3, 1});
    const std::size_t numActions = board->actionHistory().size();
    EXPECT_TRUE(IsLevelStateDeadlocked(*board));
    // The check must not leave trial swaps in the history of the board it looked at.
    EXPECT_EQ(board->actionHistory().size(), numActions);
}

// Neither swap on this board makes a match. The pair (0, 0) with (1, 0) has the special second and
// is dropped; (1, 0) with (2, 0) has it first and is listed.
TEST_F(MatchingTest, ASwapWithoutAMatchIsListedOnlyWhenTheSpecialComesFirst) {
    const Board board = Make({"RoY"});
    const std::size_t numActions = board->actionHistory().size();
    const auto swaps = GetPotentialSwapGroupPairs(*board, true);
    ASSERT_EQ(swaps.size(), 1U);
    EXPECT_EQ(swaps[0].first, Vector2Int(1, 0));
    // This search makes its trials on the caller's board, and each one records a swap and the swap
    // back: two pairs give four more actions.
    EXPECT_EQ(board->actionHistory().size(), numActions + 4) << "two trial swaps, made and undone";
}

// The expected list pairs each cell with its right and then its lower neighbour, so a pair is
// tried once, from its upper or left cell. The comparison is of whole lists, so the search has to
// keep this order too.
TEST_F(MatchingTest, TheSwapSearchAgreesWithTryingEachSwapOnTheWholeBoard) {
    // Covered and falling gems have no colour, and a board may already hold a match that a swap breaks.
    const Rows boards[] = {
        {"RYRRB", "YRYGB", "GGRGY", "BRBBG"},
        {"RRYR.", "YYRYG", "RGGRG", "B-BBR"},
        {"RRRGB", "YBYRG", "GRBYR"},
    };
    for (const Rows& rows : boards) {
        const Board board = Make(rows);
        // These changes come before the expected list is built, so that both ways of searching see
        // the same covered and falling gems.
        Put(board, 251, {1, 1});
        Put(board, 201, {2, 2});
        if (const LumObjectPtr gem = board->GetObjectAt({3, 2}, LumLevelLayer::Base)) {
            gem->SetDetachedFromGrid(true);
        }
        std::vector<std::pair<Vector2Int, Vector2Int>> expected;
        for (const Vector2Int cell : board->CellsByRows()) {
            for (const Vector2Int& other : {GetRight(cell), GetBottom(cell)}) {
                // Each trial gets its own clone, so nothing that one swap leaves behind can affect
                // the next. The two cheaper checks come first and spare a clone for a swap that is
                // not allowed.
                if (!AnyObjectsAtPosPreventSwapping(*board, cell) && !AnyObjectsAtPosPreventSwapping(*board, other) &&
                    CanMakeMatchFromSwap(*board->Clone(true), cell, other)) {
                    expected.emplace_back(cell, other);
                }
            }
        }
        std::vector<std::pair<Vector2Int, Vector2Int>> found;
        for (const LumPotentialSwap& swap : GetPotentialSwapGroupPairs(*board, false)) {
            found.emplace_back(swap.first, swap.second);
        }
        EXPECT_EQ(found, expected) << testing::PrintToString(rows);
    }
}

TEST_F(MatchingTest, TheSwapSearchFindsEveryRowColumnAndSquareWhereverTheSwappedGemLands) {
    // Boards of three colours hold matches of every shape through every cell of them, and some hold one already.
    Random random(5);
    constexpr std::string_view COLORS = "RYG";
    for (int round = 0; round < 300; ++round) {
        Rows rows(4, std::string(4, ' '));
        for (std::string& row : rows) {
            std::ranges::generate(row, [&] { return COLORS[random.Next(3)]; });
        }
        const Board board = Make(rows);
        std::vector<std::pair<Vector2Int, Vector2Int>> expected;
        for (const Vector2Int cell : board->CellsByRows()) {
            for (const Vector2Int& other : {GetRight(cell), GetBottom(cell)}) {
                // These boards hold nothing but gems, so it is enough to ask whether the neighbour
                // is on the board; for the last column and the bottom row it is not.
                if (board->IsPositionPlayable(other) && CanMakeMatchFromSwap(*board->Clone(true), cell, other)) {
                    expected.emplace_back(cell, other);
                }
            }
        }
        std::vector<std::pair<Vector2Int, Vector2Int>> found;
        for (const LumPotentialSwap& swap : GetPotentialSwapGroupPairs(*board, false, true)) {
            found.emplace_back(swap.first, swap.second);
        }
        ASSERT_EQ(found, expected) << testing::PrintToString(rows);
    }
}

// A trial can change the board for the trials after it, and the result of the search depends on
// that. The reference run therefore shares one clone among its trials, where the tests above take
// a fresh one for each.
TEST_F(MatchingTest, TheSwapSearchGoesOnFromTheBoardAsATrialLeftIt) {
    // A piece over two cells, swapped there and back, does not end where it began.
    LumObjectDefinitionLibrary::Instance()->AddObjectData({.definition = {.uniqueKey = 70010,
                                                                          .category = LumObjectCategory::Obstacle,
                                                                          .layer = LumLevelLayer::Base,
                                                                          .size = LumObjectSize::_2x1,
                                                                          .swap = true}});
    const Board board = Make({"RYRRB", "Y..GB", "GGRGY", "BRBBG", "YRYGR"});
    // The second row leaves (1, 1) and (2, 1) empty to make room for the two cells of the piece.
    const LumObjectPtr piece = Put(board, 70010, {1, 1});
    ASSERT_TRUE(piece);

    // The search as it would go when each trial looked at the whole board.
    const Board tried = board->Clone(true);
    std::vector<std::pair<Vector2Int, Vector2Int>> expected;
    for (const Vector2Int cell : tried->CellsByRows()) {
        if (AnyObjectsAtPosPreventSwapping(*tried, cell)) {
            continue;
        }
        for (const Vector2Int& other : {GetRight(cell), GetBottom(cell)}) {
            // A swap needs something to move, so a pair of cells with no base object in either is
            // passed over.
            if ((tried->PeekBaseObjectAt(cell) || tried->PeekBaseObjectAt(other)) &&
                !AnyObjectsAtPosPreventSwapping(*tried, other) && CanMakeMatchFromSwap(*tried, cell, other)) {
                expected.emplace_back(cell, other);
                // The search swaps again to find the matches.
                tried->SwapObjectsAt(cell, other);
                tried->SwapObjectsAt(cell, other);
            }
        }
    }
    // Guards the test itself: if the piece stood in its old place after the reference run, fresh
    // clones would give the same list and the comparison below would prove nothing.
    ASSERT_NE(tried->GetObjectById(piece->instanceID())->position(), piece->position());

    std::vector<std::pair<Vector2Int, Vector2Int>> found;
    for (const LumPotentialSwap& swap : GetPotentialSwapGroupPairs(*board, false)) {
        found.emplace_back(swap.first, swap.second);
    }
    EXPECT_EQ(found, expected);
}

TEST_F(MatchingTest, AnImaginedSwapFindsTheGroupsThatTheSwapMakes) {
    // Boards with a match before the swap, with none, with a chunk that may not grow left along its top row, and with
    // a covered and a falling gem.
    const Rows boards[] = {
        {"RRRGB", "YBYRG", "GRBYR"},
        {"RYRRB", "YRYGB", "GGRGY", "BRBBG"},
        {"YRYRR", "RRYBR", "BYRRY", "RBRBB"},
    };
    // Writes each group as text so that searches on two clones can be compared. The gems of two
    // clones are different objects, so instance IDs stand for them, and their positions show where
    // each search leaves the gems of its groups.
    const auto describe = [](const std::vector<LumPotentialSwap>& argSwaps) {
        std::vector<std::string> lines;
        for (const LumPotentialSwap& swap : argSwaps) {
            for (const LumMatchGroup& group : swap.matchGroups) {
                std::string line = testing::PrintToString(swap.first) + testing::PrintToString(swap.second) + " " +
                                   std::to_string(static_cast<int>(group.matchType)) + " at " +
                                   testing::PrintToString(group.position) + ":";
                for (const LumGemPtr& gem : group.gemsInMatch) {
                    line += " " + testing::PrintToString(gem->instanceID()) + testing::PrintToString(gem->position());
                }
                lines.push_back(line);
            }
        }
        return lines;
    };
    for (const Rows& rows : boards) {
        const Board board = Make(rows);
        Put(board, 251, {1, 1});
        if (const LumObjectPtr gem = board->GetObjectAt({3, 2}, LumLevelLayer::Base)) {
            gem->SetDetachedFromGrid(true);
        }
        // Each search gets a clone of its own, so the second does not start from what the first
        // left. The clone lives until the end of the full expression, and so until describe has
        // read the gems.
        const auto swapped = describe(GetPotentialSwapGroupPairs(*board->Clone(true), false));
        // Two empty lists would be equal as well, so the board has to yield at least one group for
        // the next check to mean anything.
        EXPECT_FALSE(swapped.empty());
        EXPECT_EQ(describe(GetPotentialSwapGroupPairs(*board->Clone(true), false, true)), swapped)
            << testing::PrintToString(rows);
    }
}

// In each case the second cell is where the red lands and where the special has to appear. In the
// first, the red from (2, 1) completes four in a row on arriving at (2, 0), and the special stands
// there and not at an end of the line. The other four are a column of four, a square, an L and a
// row of five.
TEST_F(MatchingTest, TheSpecialFormsWhereTheSwappedGemLanded) {
    const struct {
        Rows before;
        Vector2Int from, to;
        Rows after;
    } cases[] = {
        {{"RRYR", "..R."}, {2, 1}, {2, 0}, {"..v.", "..Y."}},
        {{"R.", "YR", "R.", "R."}, {0, 1}, {1, 1}, {"..", "hY", "..", ".."}},
        {{"RR.", "RYR"}, {2, 1}, {1, 1}, {"...", ".fY"}},
        {{"RRYR", "..R.", "..R."}, {3, 0}, {2, 0}, {"..oY", "....", "...."}},
        {{"RRYRR", "..R.."}, {2, 1}, {2, 0}, {"..*..", "..Y.."}},
    };
    for (const auto& [before, from, to, after] : cases) {
        const Board board = Make(before);
        board->SwapObjectsAt(from, to);
        EXPECT_EQ(AfterStep(board), after);
    }
}

// A step leaves the caller's board as it was, yet its records of matches, damage and falls refer
// to the gems of that board and not to copies of them. The arrow is made by the step itself, so it
// has no counterpart there.
TEST_F(MatchingTest, AStepsRecordsPointAtTheCallersObjects) {
    const Board board = Make({"YGBY", "RRRR", "G-PB"});
    // The hole below (3, 1) gives the new arrow somewhere to fall. Without it the arrow would stay
    // where it formed and have no record of a fall.
    board->RemoveObjectAt({3, 2}, LumLevelLayer::Base);
    const auto step = LumEngineLogic::GetSingleStepCascadeUpdateActions(*board, true, false);

    EXPECT_EQ(step->allMatchGroups[0].gemsInMatch[0], board->GetGemAt({0, 1}));
    EXPECT_EQ(step->allDamageInfo[0].targetObject, board->GetGemAt({0, 1}));
    // The record tells of damage to this gem, but the gem on the caller's board keeps its hit
    // point.
    EXPECT_EQ(step->allDamageInfo[0].targetObject->hp(), 1);
    // The new arrow is one object in all its records, and they keep the cell where it formed.
    const LumSpecialPtr arrow = step->allMatchGroups[0].spawnedSpecial();
    EXPECT_EQ(arrow->position(), Vector2Int(3, 1));
    EXPECT_EQ(step->allSpawnedObjectsInfo[0]->spawnedObject, arrow);
    EXPECT_EQ(step->fallingObjectsInfo[0].objectFalling, arrow);
    EXPECT_TRUE(step->fallingObjectsInfo[0].objectSpawnedDuringCascadeStep);
    EXPECT_EQ(step->fallingObjectsInfo[1].objectFalling, board->GetGemAt({0, 0}));
}

// With the fall switched off, the Y stays above the cell that the match emptied. A step in which
// nothing falls reports -1 as its last time step, which keeps it apart from a fall at step 0.
TEST_F(MatchingTest, AStepWithoutTheFallLeavesItsHolesAndAStillBoardReportsNothing) {
    const Board board = Make({"Y..", "RRR"});
    const std::string before = board->ToString();
    const auto step = LumEngineLogic::GetSingleStepCascadeUpdateActions(*board, false, false);
    EXPECT_EQ(Picture(*step->levelState), (Rows{"Y..", "..."}));
    EXPECT_TRUE(step->fallingObjectsInfo.empty());
    EXPECT_EQ(step->GetMaxFallTimeStep(), -1);
    EXPECT_EQ(board->ToString(), before);

    const auto settled = LumEngineLogic::GetSingleStepCascadeUpdateActions(*Make({"RYG", "YGR"}), true, true);
    EXPECT_FALSE(settled->DidAnythingHappen());
    EXPECT_EQ(settled->GetMaxFallTimeStep(), -1);
}

// Each seed sends the shuffle another way, and the result has to have a move without already
// holding a match. The box is no gem to be dealt again, so it must keep its cell.
TEST_F(ShuffleTest, EndsADeadlockWithoutMakingAMatchAndLeavesAGoodBoardAlone) {
    for (int seed = 0; seed < 20; ++seed) {
        LumEngineLogic::Reseed(seed);
        const Board board = Make({"RYGBP", "GBPRY", "PRbGB", "YGBPR"});
        ASSERT_TRUE(IsLevelStateDeadlocked(*board));
        LumEngineLogic::ShuffleBoard(*board);
        EXPECT_FALSE(IsLevelStateDeadlocked(*board));
        EXPECT_FALSE(HasReadyMatch(*board));

        const Rows shuffled = Picture(*board);
        EXPECT_EQ(shuffled[2][2], 'b');
        // By now the board has a move, so a second shuffle must change nothing.
        LumEngineLogic::ShuffleBoard(*board);
        EXPECT_EQ(Picture(*board), shuffled);
    }
}

// With one gem of each colour no arrangement can give three alike, so moving gems is not enough
// and some have to change colour.
TEST_F(ShuffleTest, RecoloursWhenNoColourHasThreeGemsAndGivesUpWhenThereIsNoRoom) {
    const Board board = Make({"RYGB"});
    LumEngineLogic::ShuffleBoard(*board);
    EXPECT_FALSE(IsLevelStateDeadlocked(*board));

    // No gem here has a neighbour to swap with, so neither order nor colour can help. The shuffle
    // has to return all the same and leave the deadlock.
    const Board islands = Make({"R-Y-G"});
    LumEngineLogic::ShuffleBoard(*islands);
    EXPECT_TRUE(IsLevelStateDeadlocked(*islands));
}

// Both shuffles run on the same board, and the first check also makes sure that the special still
// stands at the top left when the booster starts.
TEST_F(ShuffleTest, OnlyTheBoosterMovesSpecials) {
    const Board board = Make({"oYGBP", "GBPRY", "PRYGB"});
    LumEngineLogic::ShuffleBoard(*board, true);
    EXPECT_EQ(Picture(*board)[0][0], 'o');
    LumEngineLogic::ShuffleBoosterActivated(*board);
    EXPECT_NE(Picture(*board)[0][0], 'o');
}

// The red at (2, 1) moves up to complete the top row, and the match clears the box below (1, 0).
// The hint has to name the red as the piece that moves and the yellow's cell as its target.
TEST_F(HintTest, NamesThePieceThatMovesAndWhatItGains) {
    const Board board = Make({"RRY", "-bR"});
    // The goal has to be set before the search, since a hint scores how far its move brings the
    // goals down: here from 1 by 1.
    board->levelGoals = {{101, 1}};
    const std::string before = board->ToString();
    const auto hints = LumEngineLogicHints::GetPrioritizedUsefulMovesList(*board);
    ASSERT_EQ(hints.size(), 1U);
    EXPECT_EQ(hints[0].swapObjectPosition, Vector2Int(2, 1));
    EXPECT_EQ(hints[0].swapTargetPosition, Vector2Int(2, 0));
    EXPECT_EQ(hints[0].goalValuesBefore, 1);
    EXPECT_EQ(hints[0].goalValuesReductionScore, 1);
    EXPECT_EQ(hints[0].freeGemsIncrease, 1);
    EXPECT_EQ(board->ToString(), before);
}

// The 5 comes from the red that steps up into the top row to complete five, the 2 from the G at
// (2, 6) that steps left to complete a square. The other seven moves spawn no special and score 0.
TEST_F(HintTest, RanksSpecialsMadeFirstUnlessCombinationsAreWanted) {
    const Board board = Make({"RRYRR-*o", "--R-----", "--------", "BBGB----", "--------", "GG------", "GYG-----"});
    auto hints = LumEngineLogicHints::GetPrioritizedUsefulMovesList(*board);
    std::vector<int> values;
    std::ranges::transform(hints, std::back_inserter(values), &LumHint::spawnedSpecialScore);
    EXPECT_THAT(values, testing::ElementsAre(5, 2, 0, 0, 0, 0, 0, 0, 0));
    // Among the moves that score 0, a plain match ranks ahead of the use of a special.
    EXPECT_FALSE(hints[2].isSpecialMove());
    EXPECT_TRUE(hints.back().isSpecialMove());

    // The last argument puts combinations first, so swapping the two specials at the end of the
    // top row now beats the move that completes five.
    hints = LumEngineLogicHints::GetPrioritizedUsefulMovesList(*board, {}, true);
    EXPECT_EQ(hints[0].superSpecialType, LumSuperSpecialType::BombRainbow);
    EXPECT_EQ(hints[1].spawnedSpecialScore, 5);
}

// The two boards differ in one cell, (1, 0). With a red there, the tap also sets off the waiting
// row of three, whose end at (0, 0) lies above the box.
TEST_F(HintTest, ATappedSpecialAlsoSetsOffAMatchThatTheBoardAlreadyHolds) {
    // The bomb is too far from the box to reach it; only the row of red beside the box clears it.
    const std::pair<Rows, int> cases[] = {
        {{"RRRYo", "bYGBP"}, 1},
        {{"RYRYo", "bYGBP"}, 0},
    };
    for (const auto& [rows, reduction] : cases) {
        const Board board = Make(rows);
        board->levelGoals = {{101, 1}};
        const auto hints = LumEngineLogicHints::GetPrioritizedUsefulMovesList(*board);
        // The board has one special, so the first hint of this type is the tap on it, wherever the
        // ranking puts it.
        const auto tap = std::ranges::find(hints, LumHintType::SpecialTapped, &LumHint::hintType);
        ASSERT_NE(tap, hints.end()) << testing::PrintToString(rows);
        EXPECT_EQ(tap->specialTappedPosition, Vector2Int(4, 0));
        EXPECT_EQ(tap->goalValuesReductionScore, reduction) << testing::PrintToString(rows);
    }
}

// Only the first entry of the best-first list is compared; past that, the two lists need agree in
// length alone. Ties matter here because isSpecialMove has two values for nine hints, so several
// share the top place and both functions must settle on the same one.
TEST_F(HintTest, TheBestAloneIsTheFirstOfTheRankedListAmongEqualHintsToo) {
    using Compare = int (*)(const LumHint&, const LumHint&);
    // The first comparison calls all hints equal, and the second and third are each other's
    // reverse, so plain and special moves each get their turn in front.
    const std::array<Compare, 4> comparisons{
        [](const LumHint&, const LumHint&) { return 0; },
        [](const LumHint& argA, const LumHint& argB) { return argA.isSpecialMove() - argB.isSpecialMove(); },
        [](const LumHint& argA, const LumHint& argB) { return argB.isSpecialMove() - argA.isSpecialMove(); },
        [](const LumHint& argA, const LumHint& argB) { return argB.numCascadeFalls - argA.numCascadeFalls; },
    };
    const Board board = Make({"RRYRR-*o", "--R-----", "--------", "BBGB----", "--------", "GG------", "GYG-----"});
    for (const Compare compare : comparisons) {
        const auto ranked = LumEngineLogicHints::GetPrioritizedUsefulMovesList(*board, compare);
        const auto best = LumEngineLogicHints::GetUsefulMovesBestFirst(*board, compare);
        ASSERT_EQ(best.size(), ranked.size());
        EXPECT_EQ(best[0].swapObjectPosition, ranked[0].swapObjectPosition);
        EXPECT_EQ(best[0].swapTargetPosition, ranked[0].swapTargetPosition);
        EXPECT_EQ(best[0].specialTappedPosition, ranked[0].specialTappedPosition);
        EXPECT_EQ(best[0].numCascadeFalls, ranked[0].numCascadeFalls);
    }
}

TEST_F(HintTest, SearchesLeaveTheHintsOfEarlierSearchesAndEachOtherAlone) {
    const Board board = Make({"RRYRR-*o", "--R-----", "--------", "BBGB----", "--------", "GG------", "GYG-----"});
    const Board other = Make({"RRY", "-bR"});
    // Reduces a hint to seven numbers, so that lists from separate searches compare by value and
    // not by the objects that their hints point to.
    const auto summary = [](const std::vector<LumHint>& argHints) {
        std::vector<std::array<int, 7>> rows;
        for (const LumHint& hint : argHints) {
            rows.push_back({hint.swapObjectPosition.x, hint.swapObjectPosition.y, hint.swapTargetPosition.x,
                            hint.swapTargetPosition.y, hint.spawnedSpecialScore, hint.numCascadeFalls,
                            hint.freeGemsIncrease});
        }
        return rows;
    };
    const auto cellsOf = [](const LumHint& argHint) {
        std::vector<Vector2Int> cells;
        std::ranges::transform(argHint.matchGroup->gemsInMatch, std::back_inserter(cells), &LumObjectBase::position);
        return cells;
    };
    const auto kept = LumEngineLogicHints::GetPrioritizedUsefulMovesList(*board);
    // cellsOf reads through this pointer, so a first hint without a match group has to end the
    // test here.
    ASSERT_TRUE(kept[0].matchGroup);
    const std::vector<Vector2Int> keptCells = cellsOf(kept[0]);

    const auto between = LumEngineLogicHints::GetPrioritizedUsefulMovesList(*other);
    const auto again = LumEngineLogicHints::GetPrioritizedUsefulMovesList(*board);
    // The kept list is summed up only now, after two further searches, so a change that either of
    // them made to it would show as well.
    EXPECT_EQ(summary(again), summary(kept));
    EXPECT_EQ(summary(LumEngineLogicHints::GetPrioritizedUsefulMovesList(*other)), summary(between));
    // The gems of a kept match still stand where they did before the swap.
    EXPECT_EQ(cellsOf(kept[0]), keptCells);
}

}  // namespace
}  // namespace Lumara
