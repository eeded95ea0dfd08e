/*
 * Plays small text boards through the level state and checks that its list of pieces, the lists
 * kept per cell, the goals and the action history agree after each change. Copies carry the same
 * instance IDs on pieces of their own, so boards are compared by ID and a single board by pointer.
 * The later tests fill a board with LumScratchBoard::CopyInto, change it in a trial and call
 * CopyInto again, which must bring back the source exactly. Since one board serves many trials, a
 * change left behind by one would spoil the next.
 */
#include <functional>
#include <type_traits>

#include "engine/logic/LumEngineLogicApplyDamage.h"
#include "support/EngineTest.h"
#include "support/ScratchBoardTrials.h"

namespace Lumara {
namespace {

using namespace TextBoard;
using LevelStateTest = EngineTest;

// Fills two by two cells from its root: at {1, 0} it is listed in {1, 0}, {2, 0}, {1, 1} and {2,
// 1}.
constexpr int LARGE_BOX_KEY = 121;
// Shares a cell with the piece on the base layer, so a test can have a covered gem or special
// without a second base piece.
constexpr int LOWEST_COVER_KEY = 251;

// Reads the IDs in the order in which the cell lists its pieces, so comparing two results checks
// the order as well as the members. IDs are used because a copy's pieces are other objects with
// the same IDs.
std::vector<LumInstanceID> IDsAt(const LumLevelState& argBoard, Vector2Int argCell) {
    std::vector<LumInstanceID> ids;
    for (const LumObjectBase* object : argBoard.GetCell(argCell).cacheObjects()) {
        ids.push_back(object->instanceID());
    }
    return ids;
}

TEST_F(LevelStateTest, ColumnsAndRowsAreCountedOnlyWithinTheBoard) {
    LumLevelState fresh;
    EXPECT_EQ(fresh.width(), 9);
    EXPECT_EQ(fresh.height(), 11);
    EXPECT_FALSE(fresh.IsAnyPosPlayable());
    EXPECT_EQ(fresh.GetUsedWidth(), 9) << "a board without cells is as wide as its room";
    // A column with no playable cell has no drop-off point, which is told by -1 and not by a row
    // of the board.
    EXPECT_EQ(fresh.GetDropOffPointY(4), -1);
    fresh.SetPositionPlayable({4, 3}, true);
    // With a single playable cell in the column, the highest and the lowest row are the same, so
    // spawn and drop-off meet at row 3.
    EXPECT_EQ(fresh.GetDropOffPointY(4), 3);
    EXPECT_EQ(fresh.GetSpawnPointY(4), 3);
    EXPECT_EQ(fresh.GetUsedWidth(), 1);

    // The playable cells are in columns 2 and 6 of row 0 and column 8 of row 1. The used width
    // spans both rows and the gaps between: 8 - 2 + 1 = 7.
    const Board board = Make({"--.---.--", "--------."});
    EXPECT_EQ(board->GetUsedWidth(), 7);
    EXPECT_EQ(board->GetBotPlayableRow(), 1);
    // Nothing playable lies under {2, 0}, and the answer is then the cell that was asked about, so
    // a caller must compare the two to learn that there is no lower cell.
    EXPECT_EQ(board->GetNextPlayablePosBeneath({2, 0}), Vector2Int(2, 0));
    EXPECT_TRUE(board->GetObjectsAt({9, 0}).empty());
    EXPECT_FALSE(board->GetObjectAt({-1, 0}, LumLevelLayer::Base));
}

TEST_F(LevelStateTest, ACellsObjectsAreVisitedInTheOrderTheyArrivedAndNoneOutsideTheBoard) {
    const Board board = Make({"R.", "Bb"});
    const LumObjectPtr cover = Put(board, LOWEST_COVER_KEY, {0, 0});
    ASSERT_TRUE(cover);
    const LumObjectPtr gem = board->GetObjectAt({0, 0}, LumLevelLayer::Base);
    const auto visited = [&](Vector2Int argCell) {
        std::vector<LumInstanceID> ids;
        board->ForEachObjectAt(argCell, [&](const LumObjectBase& argObject) { ids.push_back(argObject.instanceID()); });
        return ids;
    };
    const auto isObstacle = [](const LumObjectBase& argObject) { return argObject.IsObstacle(); };
    // The gem came with the rows and the cover was put on it afterwards, so the gem is visited
    // first.
    EXPECT_EQ(visited({0, 0}), (std::vector{gem->instanceID(), cover->instanceID()}));
    EXPECT_TRUE(board->CheckForConditionForEachObjectAt({0, 0}, isObstacle));
    EXPECT_FALSE(board->CheckForConditionForEachObjectAt({0, 1}, isObstacle));
    EXPECT_TRUE(board->IsObstacleAt({1, 1}));
    EXPECT_NE(board->TryGetLevelObjectPositionCacheTableEntryAt({1, 1}), nullptr);
    // The board is 2 by 2 in a room of 9 by 11: the cells beyond it are in the room but not on the board.
    for (const Vector2Int& outside : Cells{{2, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
        EXPECT_EQ(board->TryGetLevelObjectPositionCacheTableEntryAt(outside), nullptr)
            << testing::PrintToString(outside);
        EXPECT_TRUE(visited(outside).empty()) << testing::PrintToString(outside);
        // The condition accepts whatever it is shown, so a false answer means that no object was
        // visited at all.
        EXPECT_FALSE(board->CheckForConditionForEachObjectAt(outside, [](const LumObjectBase&) { return true; }));
    }

    // Emptying the cells leaves the objects on the board until the cells are listed again.
    board->ClearPositionCacheTable();
    // Three pieces from the rows and one cover. The list owns them apart from the cells, which is
    // what lets the cells be filled again below.
    EXPECT_EQ(board->levelObjects().size(), 4);
    for (const Vector2Int cell : board->CellsByRows()) {
        EXPECT_TRUE(visited(cell).empty()) << testing::PrintToString(cell);
        EXPECT_TRUE(board->IsPositionVacant(cell)) << testing::PrintToString(cell);
    }
    // Whether a cell is covered is read from the cell's own list, so it is false here though the
    // cover is still on the board.
    EXPECT_FALSE(board->IsPositionCovered({0, 0}));
    // Lists every cell again from the board's list, where the gem stands before its cover, so the
    // first order comes back.
    board->GeneratePositionCacheTable();
    EXPECT_EQ(visited({0, 0}), (std::vector{gem->instanceID(), cover->instanceID()}));
    EXPECT_FALSE(board->IsPositionVacant({1, 1}));
    // Unlike ClearPositionCacheTable, this drops the pieces as well as the cells' lists, so there
    // is nothing left to list again.
    board->ClearLevelObjects();
    EXPECT_TRUE(board->levelObjects().empty());
    EXPECT_TRUE(board->IsPositionVacant({1, 1}));
    EXPECT_TRUE(visited({0, 0}).empty());
}

TEST_F(LevelStateTest, TheWorkLeftCountsEachObstacleByItsOwnHitPointsUnderItsKindsGoal) {
    const Board board = Make({"........"});
    const LumObjectPtr box = Put(board, 103, {0, 0});
    Put(board, 101, {1, 0});
    Put(board, 113, {2, 0});  // a tinted twin counts towards the plain box's goal
    Put(board, 103, {3, 0});
    Put(board, 724, {4, 0});  // leaves a flyer behind, so weighs double
    Put(board, 724, {6, 0});  // and so does the next of its kind
    Put(board, 103, {7, 0});  // a box again after them, which still weighs single
    Put(board, 201, {5, 0});  // no goal counts grass
    // The amounts 20 and 9 do not enter the sum, as the obstacles on the board are counted in
    // their place. The 5 does, doubled. That makes 13 for the boxes, 16 for the two pieces of
    // double weight and 10 for the gems, 39 in all.
    board->levelGoals = {{101, 20}, {721, 9}, {0, 5}};
    // Boxes and bottles stand in for their goals; the gem goal counts twice.
    EXPECT_EQ(board->GetNumLevelGoalValuesRemaining(), (3 + 1 + 3 + 3 + 3) + 2 * (4 + 4) + 2 * 5);
    // The hit points are read afresh at each call: 3 becomes 1, and the total goes from 39 to 37
    // with no other call in between.
    box->SetHP(1);
    EXPECT_EQ(board->GetNumLevelGoalValuesRemaining(), (1 + 1 + 3 + 3 + 3) + 2 * (4 + 4) + 2 * 5);
}

TEST_F(LevelStateTest, EachBoardCountsItsOwnGoalsWhateverWasAskedBeforeAndWhenTheyChangeInPlace) {
    const Board boxes = Make({"bbR"});
    const Board gems = Make({"bbR"});
    boxes->levelGoals = {{101, 5}, {0, 3}};
    // As many goals, of other kinds: the boxes count for nothing here.
    gems->levelGoals = {{1, 4}, {0, 2}};
    const LumObjectBase& box = *gems->levelObjects()[0];
    // The boards are asked in turn, twice over, so that an answer remembered from one board would
    // show up as a wrong answer on the other. The boxes' board gives 2 + 6 = 8, the gems' board 8
    // + 4 = 12.
    for (int round = 0; round < 2; ++round) {
        // The pointer must lead to the entry in the board's own levelGoals, not to an equal goal
        // kept elsewhere.
        EXPECT_EQ(boxes->GetGoalForObject(*boxes->levelObjects()[0]), &boxes->levelGoals[0]);
        EXPECT_EQ(gems->GetGoalForObject(box), nullptr);
        EXPECT_EQ(boxes->GetNumLevelGoalValuesRemaining(), 2 + 2 * 3);
        EXPECT_EQ(gems->GetNumLevelGoalValuesRemaining(), 2 * 4 + 2 * 2);
    }
    // The goal is rewritten inside the vector, whose size and address stay as they were, so
    // neither can be relied on to notice the change. The two boxes now count, and the total falls
    // from 12 to 2 + 4 = 6.
    gems->levelGoals[0].objectToClearDefinitionKey = 101;
    EXPECT_EQ(gems->GetGoalForObject(box), &gems->levelGoals[0]);
    EXPECT_EQ(gems->GetNumLevelGoalValuesRemaining(), 2 + 2 * 2);
}

TEST_F(LevelStateTest, ABoardThatKeepsOnlyMovesAnswersItsOwnQuestionsAsOneThatKeepsEverything) {
    // The same changes on two boards, one of which keeps only the moves of its pieces, as the level analyser's do.
    const Board full = Make({"*RGR", "BRYB"});
    // Cloned before any change, so both boards hold pieces with the same IDs and the answers can
    // be compared across them.
    const Board movesOnly = full->Clone(true);
    movesOnly->KeepOnlyMovesInHistory();
    for (const Board& board : {full, movesOnly}) {
        board->SwapObjectsAt({1, 0}, {0, 0});
        board->RemoveObjectAt({2, 1}, LumLevelLayer::Base);
        board->MoveObject(board->GetObjectAt({2, 0}, LumLevelLayer::Base), {2, 1});
        ASSERT_TRUE(board->AttemptToTriggerSpecialAt({1, 0}));
        // This entry is no move, so the board that keeps only moves has to leave it out even when
        // it is added directly.
        board->AddActionToHistory(LumActionType::ObjectDamaged, board->PeekBaseObjectAt({3, 1}));
    }
    const auto isMove = [](const LumAction& argAction) {
        using enum LumActionType;
        return argAction.actionType == ObjectAdded || argAction.actionType == ObjectsSwapped ||
               argAction.actionType == ObjectMovedByGravity;
    };
    // A copy keeps only the moves too.
    const Board copy = movesOnly->Clone(true);
    // A removal made after the cloning: were the copy to go back to keeping everything, this entry
    // would fail the check that only moves are left.
    copy->RemoveObjectAt({3, 0}, LumLevelLayer::Base);
    const auto answers = [](const LumLevelState& argBoard) {
        // The three gems are blue, red and green and would not match in play. The group only names
        // the pieces whose last move is looked up in the history.
        const LumGemPtr moved = argBoard.GetLastObjectMovedIntoMatchGroup(
            LumMatchGroup(LumMatchType::Match3_Horiz,
                          {argBoard.GetGemAt({0, 1}), argBoard.GetGemAt({1, 1}), argBoard.GetGemAt({2, 1})}));
        // Reduced to a colour index and an ID, because a gem pointer would differ between boards
        // even where the answer is the same. An empty ID stands for no moved gem.
        return std::pair(argBoard.GetColorIndexSwappedWithTriggeredSpecial(*argBoard.PeekBaseObjectAt({1, 0})),
                         moved ? moved->instanceID() : LumInstanceID());
    };
    ASSERT_EQ(answers(*full).first, 0) << "the rainbow took a red gem's place";
    ASSERT_EQ(answers(*full).second, full->PeekBaseObjectAt({2, 1})->instanceID()) << "the green gem fell last";
    for (const Board& board : {movesOnly, copy}) {
        EXPECT_TRUE(std::ranges::all_of(board->actionHistory(), isMove));
        EXPECT_EQ(answers(*board), answers(*full));
    }
    EXPECT_LT(movesOnly->actionHistory().size(), full->actionHistory().size());
}

TEST_F(LevelStateTest, MovesAndSwapsKeepEveryCellOfAnObjectListed) {
    const Board board = Make({"....", "...."});
    const LumObjectPtr box = Put(board, LARGE_BOX_KEY, {0, 0});
    ASSERT_TRUE(box);
    // The old and new places overlap in column 1. Column 0 has to be cleared without dropping the
    // box from the cells that it keeps.
    board->MoveObject(box, {1, 0});
    for (const Vector2Int& cell : Cells{{0, 0}, {0, 1}}) {
        EXPECT_TRUE(board->GetObjectsAt(cell).empty()) << testing::PrintToString(cell);
    }
    for (const Vector2Int& cell : Cells{{1, 0}, {2, 0}, {1, 1}, {2, 1}}) {
        EXPECT_EQ(board->GetObjectAt(cell, LumLevelLayer::Base), box) << testing::PrintToString(cell);
    }
    const LumObjectPtr gem = Put(board, 0, {0, 1});
    board->MoveObject(box, {0, 1});
    EXPECT_EQ(box->position(), Vector2Int(1, 0)) << "another piece holds the new root cell";

    // A swap with an empty cell moves the piece, and the swap remembers the gem's colour.
    board->SwapObjectsAt({0, 0}, {0, 1});
    EXPECT_EQ(gem->position(), Vector2Int(0, 0));
    EXPECT_EQ(board->GetObjectAt({0, 0}, LumLevelLayer::Base), gem);
    EXPECT_FALSE(board->GetObjectAt({0, 1}, LumLevelLayer::Base));
    const LumAction* swap = board->GetLastActionOfType(LumActionType::ObjectsSwapped);
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->colorIndex, gem->definition()->colorIndex);
    // The IDs follow the order of the arguments: {0, 0} came first and was empty, so the first ID
    // is unset and the gem's is the second. The colour still has to come from the gem.
    EXPECT_FALSE(swap->object1ID);
    EXPECT_EQ(swap->object2ID, gem->instanceID());
}

TEST_F(LevelStateTest, ACoveredSpecialIsSetOffOnlyWhenCoversAreIgnoredAndOnlyOnce) {
    const Board board = Make({"o"});
    Put(board, LOWEST_COVER_KEY, {0, 0});
    const LumObjectPtr bomb = board->GetObjectAt({0, 0}, LumLevelLayer::Base);
    EXPECT_FALSE(board->AttemptToTriggerSpecial(bomb));
    EXPECT_FALSE(board->AttemptToTriggerSpecialAt({0, 0}));
    // Passing true lifts the bar of the cover but not that of having gone off already, which is
    // why the same call fails the second time.
    EXPECT_TRUE(board->AttemptToTriggerSpecial(bomb, true));
    EXPECT_FALSE(board->AttemptToTriggerSpecial(bomb, true));
    // Four attempts leave one entry, so an attempt that is refused writes nothing to the history.
    EXPECT_EQ(std::ranges::count(board->actionHistory(), LumActionType::SpecialTriggered, &LumAction::actionType), 1);
}

TEST_F(LevelStateTest, ACopyListsTheObjectsOfEachCellInTheOrderOfTheBoardsList) {
    // The gem that moves in under the cover arrives after it, though it comes first in the board's list.
    const Board board = Make({"R."});
    const LumObjectPtr gem = board->GetObjectAt({0, 0}, LumLevelLayer::Base);
    const LumObjectPtr cover = Put(board, LOWEST_COVER_KEY, {1, 0});
    ASSERT_TRUE(cover);
    board->MoveObject(gem, {1, 0});
    ASSERT_EQ(IDsAt(*board, {1, 0}), (std::vector{cover->instanceID(), gem->instanceID()}));

    // A scratch board that held other pieces is refilled as a fresh copy is made.
    const Board fresh = board->Clone(true);
    LumLevelState scratch;
    // Four pieces with other IDs go in first, one of them in {0, 0}, so any that the refill failed
    // to clear would show in the checks on that cell or on {1, 0}.
    Make({"GY", "BP"})->CloneInto(scratch, true);
    board->CloneInto(scratch, true);
    for (const LumLevelState* copy : {fresh.get(), &scratch}) {
        // The board itself lists cover, then gem, by arrival. A copy lists gem, then cover, since
        // it goes through the board's list from the front.
        EXPECT_EQ(IDsAt(*copy, {1, 0}), (std::vector{gem->instanceID(), cover->instanceID()}));
        EXPECT_TRUE(copy->IsPositionCovered({1, 0}));
        EXPECT_NE(copy->GetGemAt({1, 0}), gem) << "the copy lists its own gem";
        EXPECT_TRUE(copy->GetObjectsAt({0, 0}).empty());
    }
}

std::vector<LumInstanceID> IDsOf(const LumObjectList& argObjects) {
    std::vector<LumInstanceID> ids;
    std::ranges::transform(argObjects, std::back_inserter(ids), &LumObjectBase::instanceID);
    return ids;
}

/// Places in a list of seven as it was made: the front, the back, the middle, and a run of neighbours.
const std::vector<std::vector<int>> REMOVAL_ORDERS = {
    {0, 1, 2}, {6, 5, 0}, {3, 1, 5}, {2, 3, 4, 1}, {6, 0, 3, 2, 5, 1, 4}};

TEST_F(LevelStateTest, RemovingPiecesKeepsTheRestInTheirOrderWhereverTheyStood) {
    // Removed in turn, each checked at once.
    for (const std::vector<int>& order : REMOVAL_ORDERS) {
        for (const bool fromCopy : {false, true}) {
            const Board board = Make({"RGBYPRG"});
            const Board played = fromCopy ? board->Clone(true) : board;
            LumObjectList expected = played->levelObjects();
            // Keeps the pieces under the places they had at first, which is what the numbers in an
            // order refer to. In {2, 3, 4, 1}, once piece 2 is gone, piece 3 stands at index 2 of
            // the live list.
            const LumObjectList listed = expected;
            for (const int place : order) {
                ASSERT_TRUE(played->RemoveObject(listed[place])) << place;
                std::erase(expected, listed[place]);
                ASSERT_EQ(IDsOf(played->levelObjects()), IDsOf(expected)) << testing::PrintToString(order);
                EXPECT_FALSE(played->RemoveObject(listed[place])) << "a piece leaves only once";
            }
        }
    }

    // A piece that another board took in last is still found where this board lists it.
    const Board board = Make({"RGBYP"});
    const Board other = Make({"."});
    const LumObjectPtr shared = board->levelObjects()[3];
    shared->SetPosition({0, 0});
    // The same piece is now fourth of five on one board and first on the other. Removing it by the
    // place it has on the second board would take the wrong piece off the first.
    ASSERT_TRUE(other->AddObject(shared));
    const LumObjectPtr last = board->levelObjects()[4];
    ASSERT_TRUE(board->RemoveObject(shared));
    EXPECT_EQ(board->levelObjects().size(), 4U);
    EXPECT_EQ(board->levelObjects().back(), last);
    EXPECT_FALSE(board->RemoveObject(nullptr));
}

TEST_F(LevelStateTest, ARemovalClosesUpTheListThatAReaderHoldsAndMayTakeItsOwnElements) {
    const Board board = Make({"RGBYP"});
    const LumLevelState& reader = *board;
    // Bound to the board's list, not a copy of it, so the two removals below are seen through it.
    const LumObjectList& listed = reader.levelObjects();
    const LumObjectList before = listed;
    // Each removal takes an element of the list itself, which the removal then closes up.
    ASSERT_TRUE(board->RemoveObject(listed[1]));
    // The list has closed up to R, B, Y, P by now, so index 2 is the yellow gem, once at index 3.
    // What stays is R, B, P: places 0, 2 and 4 of the first list.
    ASSERT_TRUE(board->RemoveObject(listed[2]));
    EXPECT_EQ(listed, (LumObjectList{before[0], before[2], before[4]}));
    EXPECT_FALSE(board->HasObjectOnLayerAt({1, 0}, LumLevelLayer::Base));
    EXPECT_FALSE(board->HasObjectOnLayerAt({3, 0}, LumLevelLayer::Base));
    const LumAction* removal = reader.GetLastActionOfType(LumActionType::ObjectRemoved);
    ASSERT_TRUE(removal);
    EXPECT_EQ(removal->object1ID, before[3]->instanceID());
}

TEST_F(LevelStateTest, PiecesRemovedTogetherLeaveTheRestInOrderAndNoneBehind) {
    // Each order is removed whole before the list is read again, as a match or a blast removes its victims. The
    // first piece removed then comes back and a new one arrives, both behind the rest; a piece asked for again
    // leaves only once.
    for (const std::vector<int>& order : REMOVAL_ORDERS) {
        const Board board = Make({"RGBYPRG", "......."});
        const LumObjectList listed = board->levelObjects();
        LumObjectList expected = listed;
        // The board's list is not read inside this loop, so several removals pile up before
        // anything asks for the order.
        for (const int place : order) {
            ASSERT_TRUE(board->RemoveObject(listed[place])) << place;
            // The second request must be refused at once, before the list is read, or the piece
            // would be counted out twice.
            EXPECT_FALSE(board->RemoveObject(listed[place])) << "a piece leaves only once";
            std::erase(expected, listed[place]);
        }
        const LumObjectPtr returning = listed[order.front()];
        // The piece kept its position, so it goes back to its old cell, but its old place in the
        // list is lost: it is expected behind all that stayed.
        ASSERT_TRUE(board->AddObject(returning));
        const LumObjectPtr arriving = Put(board, 0, {order.back(), 1});
        ASSERT_TRUE(arriving);
        expected.push_back(returning);
        expected.push_back(arriving);

        const std::string shown = testing::PrintToString(order);
        EXPECT_EQ(IDsOf(board->levelObjects()), IDsOf(expected)) << shown;
        for (int x = 0; x < 7; ++x) {
            // The first piece removed was added again, so it alone of those in the order counts as
            // present.
            const bool isGone = std::ranges::count(order, x) > 0 && x != order.front();
            EXPECT_EQ(board->GetObjectAt({x, 0}, LumLevelLayer::Base), isGone ? nullptr : listed[x]) << shown << x;
            EXPECT_NE(board->ContainsObject(*listed[x]), isGone) << shown << x;
        }
        // Removing after the list was read again finds each piece where it now stands.
        for (const LumObjectPtr& piece : expected) {
            ASSERT_TRUE(board->RemoveObject(piece)) << shown;
        }
        EXPECT_TRUE(board->levelObjects().empty()) << shown;
        EXPECT_TRUE(board->GetObjectsAt({order.back(), 1}).empty()) << shown;
    }
}

TEST_F(LevelStateTest, AGemTakesOnlyAGemsDefinitionAndAScratchBoardCopiesBackOneThatChangedColour) {
    const Board source = Make({"RGB", "YPR"});
    LumScratchBoard scratch(*source);
    LumLevelState board;
    scratch.CopyInto(board);
    // The cast is valid because the rows hold nothing but gems. A special or an obstacle at this
    // index would make it undefined behaviour.
    auto& gem = static_cast<LumObjectGem&>(*board.levelObjects()[1]);
    // A gem never becomes a piece of another class.
    const LumObjectDefinition* special = LumObjectDefinitionLibrary::Current().FindDefinitionForKey(50);
    EXPECT_THROW(gem.SetGemDefinition(*special), std::invalid_argument);
    EXPECT_TRUE(gem.IsGem());
    gem.SetGemDefinition(*board.levelObjects()[0]->definition());
    EXPECT_EQ(gem.colorIndex(), board.levelObjects()[0]->definition()->colorIndex);
    // The second gem was green and now has the red gem's definition. It has kept its ID, so only
    // copying the definition back makes the texts equal.
    scratch.CopyInto(board);
    EXPECT_EQ(board.ToString(), source->Clone(true)->ToString());
}

TEST_F(LevelStateTest, AScratchBoardSetsBackEveryCellThatATrialChanged) {
    const Board source = Make({"RGBY", "PRGB", "YP.."});
    const auto expectSameCells = [&](const LumLevelState& argBoard, const std::string& argTrial) {
        for (const Vector2Int cell : source->CellsByRows()) {
            EXPECT_EQ(IDsAt(argBoard, cell), IDsAt(*source, cell)) << argTrial << " at " << cell.x << "," << cell.y;
            // Equal IDs are not enough, as a piece of the source has the same ID as its copy. Each
            // listed piece must also belong to the board whose cell lists it.
            for (const LumObjectBase* object : argBoard.GetCell(cell).cacheObjects()) {
                EXPECT_TRUE(argBoard.ContainsObject(*object)) << argTrial << ": a cell lists a piece of another board";
            }
        }
        EXPECT_EQ(argBoard.ToString(), source->ToString()) << argTrial;
    };
    // Each trial changes the cells in its own way, the last by listing every cell afresh.
    const std::vector<std::pair<std::string, std::function<void(LumLevelState&)>>> trials = {
        {"removals",
         [](LumLevelState& argBoard) {
             argBoard.RemoveAllObjectsAt({0, 0});
             argBoard.RemoveAllObjectsAt({3, 1});
         }},
        {"a fall",
         [](LumLevelState& argBoard) {
             // Cell {2, 2} is already empty, so this removal finds nothing to take. The change in
             // this trial is the move from {2, 1}.
             argBoard.RemoveAllObjectsAt({2, 2});
             argBoard.MoveObject(argBoard.GetObjectAt({2, 1}, LumLevelLayer::Base), {2, 2});
         }},
        {"a swap and a new piece",
         [](LumLevelState& argBoard) {
             argBoard.SwapObjectsAt({0, 1}, {1, 1});
             const LumObjectPtr gem = LumObjectBase::CreateInstanceFromDefinitionKey(3);
             // A new piece needs its position before AddObject, which takes no cell of its own.
             // {3, 2} is playable and empty.
             gem->SetPosition({3, 2});
             argBoard.AddObject(gem);
         }},
        {"cells listed afresh",
         [](LumLevelState& argBoard) {
             argBoard.RemoveAllObjectsAt({1, 0});
             argBoard.GeneratePositionCacheTable();
         }},
    };
    LumScratchBoard scratch(*source);
    LumLevelState board;
    scratch.CopyInto(board);
    // The second round lets the first trial follow the last one too, so a leftover from listing
    // the cells afresh would be found.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, trial] : trials) {
            trial(board);
            scratch.CopyInto(board);
            expectSameCells(board, name);
        }
    }
}

// A piece's play state can be written only through the piece's Change and Edit, which note the change for a scratch
// board: a field takes no plain value and gives no writable reference, to a friend of the piece or anyone else.
static_assert(!std::is_assignable_v<LumRecorded<int>&, int>);
TEST_F(LevelStateTest, RemovalsAndAScratchBoardsPuttingBackLeaveEachPieceWithItsOwnHoldersOnly) {
    // The list moves its entries without counting their holders, so the counts show a holding lost or made twice.
    // Only the board's list and the scratch board hold its pieces: one that anything else holds is copied afresh.
    const auto heldBy = [](const LumLevelState& argBoard) {
        std::vector<long> holders;
        // Taken by reference, since a copy of the pointer in the loop would itself be a holder and
        // raise each count by one.
        for (const LumObjectPtr& piece : argBoard.levelObjects()) {
            holders.push_back(piece.use_count());
        }
        return holders;
    };
    for (const std::vector<int>& order : REMOVAL_ORDERS) {
        const std::string shown = testing::PrintToString(order);
        const Board source = Make({"RGBYPRG", "......."});
        LumScratchBoard scratch(*source);
        const Board board = std::make_shared<LumLevelState>();
        scratch.CopyInto(*board);
        // Plain pointers, so that remembering the pieces adds no holder. The scratch board keeps
        // the removed ones alive, which makes it valid to follow them later.
        std::vector<LumObjectBase*> pieces;
        for (const LumObjectPtr& piece : board->levelObjects()) {
            pieces.push_back(piece.get());
        }
        for (const int place : order) {
            // The shared pointer made here is a temporary and is gone when the statement ends,
            // before the holders are counted.
            ASSERT_TRUE(board->RemoveObject(pieces[place]->shared_from_this()));
            // The pieces left are held by the list and the scratch board still; the one removed by the latter alone.
            EXPECT_EQ(heldBy(*board), std::vector<long>(board->levelObjects().size(), 2)) << shown;
            // Asked through the weak pointer, which reads the count without adding to it.
            EXPECT_EQ(pieces[place]->weak_from_this().use_count(), 1) << shown;
        }
        // A piece that the scratch board has never seen. Setting the board back must drop it,
        // which leaves this test's pointer as its one holder.
        const LumObjectPtr arriving = Put(board, 0, {order.back(), 1});
        ASSERT_TRUE(arriving);
        scratch.CopyInto(*board);
        std::vector<LumObjectBase*> putBack;
        for (const LumObjectPtr& piece : board->levelObjects()) {
            putBack.push_back(piece.get());
        }
        EXPECT_EQ(putBack, pieces) << "every piece is refilled in its place " << shown;
        EXPECT_EQ(heldBy(*board), std::vector<long>(pieces.size(), 2)) << shown;
        EXPECT_EQ(arriving.use_count(), 1) << shown;
    }
}

TEST(InstanceIDSetTest, HoldsEachIDItTookOnceInItsOrderUntilErasedOrCleared) {
    // More IDs than a word has bits, so that many share one with another.
    std::vector<LumInstanceID> ids;
    for (int i = 0; i < 200; ++i) {
        ids.push_back(LumInstanceID::Generate());
    }
    LumInstanceIDSet set;
    std::vector<LumInstanceID> taken;
    // Takes every third ID, from 0 to 198, which makes 67. The ones between are left out, so
    // contains is also asked about IDs that may share a word with a taken one.
    for (std::size_t i = 0; i < ids.size(); i += 3) {
        set.insert(ids[i]);
        // The second insert must change nothing: a repeat would show up in the iteration, which is
        // compared with each ID listed once.
        set.insert(ids[i]);
        taken.push_back(ids[i]);
    }
    EXPECT_EQ(std::vector(set.begin(), set.end()), taken);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(set.contains(ids[i]), i % 3 == 0) << i;
    }
    set.erase(ids[3]);
    // This ID was never taken. Erasing it has no effect, so the size drops by one for both calls
    // together, from 67 to 66.
    set.erase(ids[1]);
    EXPECT_FALSE(set.contains(ids[3]));
    EXPECT_TRUE(set.contains(ids[0]));
    EXPECT_EQ(set.size(), taken.size() - 1);
    set.insert(ids[3]);
    EXPECT_TRUE(set.contains(ids[3]));
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_TRUE(std::ranges::none_of(ids, [&](LumInstanceID argID) { return set.contains(argID); }));
    // A cleared set can be filled again, and taking one new ID must not bring back an old one.
    set.insert(ids[1]);
    EXPECT_TRUE(set.contains(ids[1]));
    EXPECT_FALSE(set.contains(ids[0]));
}

// These ask about a LumRecorded that is not const, the case with the most freedom. Even then there
// is no assignment and no conversion to a writable reference, and get and the arrow operator lead
// to const values. Code that needs to write will not compile until it goes through the piece's own
// methods.
static_assert(!std::is_assignable_v<LumRecorded<std::vector<int>>&, std::vector<int>>);
static_assert(!std::is_convertible_v<LumRecorded<int>&, int&>);
static_assert(std::is_same_v<decltype(std::declval<LumRecorded<std::vector<int>>&>().get()), const std::vector<int>&>);
static_assert(
    std::is_same_v<decltype(std::declval<LumRecorded<std::vector<int>>&>().operator->()), const std::vector<int>*>);

TEST_F(LevelStateTest, AScratchBoardSetsBackEveryPieceThatATrialChangedInAnyWay) {
    const Board source = Make({"RGBvkv", "bYP..."});
    Put(source, 903, {3, 1});  // a lock of two cells, under a key
    Put(source, 111, {5, 1})->AsObstacle()->SetColorConstraints({0});
    // A piece in the middle of a fall, a box that clears only with gems, and an arrow already set off.
    source->PeekBaseObjectAt({1, 0})->SetFallPath(std::vector<Vector2Int>{{1, 0}, {1, 0}, {1, 1}});
    source->PeekBaseObjectAt({0, 1})->SetSubGoal(LumLevelGoal{0, 3});
    ASSERT_TRUE(source->AttemptToTriggerSpecialAt({5, 0}));
    const auto at = [](const Board& argBoard, Vector2Int argCell) { return argBoard->PeekBaseObjectAt(argCell); };
    const auto hit = [&](const Board& argBoard, Vector2Int argCell, LumObjectDamageType argType,
                         Vector2Int argSourceCell = {-1, -1}) {
        // The default cell is off the board, where GetObjectAt gives null, so a hit without a
        // source cell has no source object.
        const LumObjectPtr hitBy = argBoard->GetObjectAt(argSourceCell, LumLevelLayer::Base);
        at(argBoard, argCell)->ApplyDamage(*argBoard, {.sourceObject = hitBy, .damageType = argType});
    };
    // Each trial changes a piece in one of the ways that the rules do.
    const std::vector<std::pair<std::string, std::function<void(const Board&)>>> trials = {
        {"a gem hit",
         [&](const Board& argBoard) {
             hit(argBoard, {0, 0}, LumObjectDamageType::Match);
         }},
        {"a lock struck by one key",
         [&](const Board& argBoard) {
             hit(argBoard, {3, 1}, LumObjectDamageType::LockKey, {4, 0});
         }},
        {"a swap",
         [](const Board& argBoard) {
             argBoard->SwapObjectsAt({0, 0}, {2, 0});
         }},
        {"a piece taken off and put back",
         [&](const Board& argBoard) {
             // Holding the pointer keeps the gem alive while it is off the board. It comes back at
             // the end of the list, so its own state may be as before and only the order differs.
             const LumObjectPtr gem = argBoard->GetObjectAt({1, 1}, LumLevelLayer::Base);
             argBoard->RemoveObject(gem);
             argBoard->AddObject(gem);
         }},
        {"a special set off",
         [](const Board& argBoard) {
             argBoard->AttemptToTriggerSpecialAt({3, 0});
         }},
        {"an arrow turned by another",
         [&](const Board& argBoard) {
             at(argBoard, {5, 0})->AsSpecial()->SetOffBy(at(argBoard, {3, 0}), *argBoard);
         }},
        {"a special activated",
         [&](const Board& argBoard) {
             LumEngineCascadeInfo step(argBoard);
             LumEngineLogicApplyDamage::TryActivateTriggeredSpecial(*at(argBoard, {5, 0}), step);
         }},
        {"a fall begun",
         [&](const Board& argBoard) {
             at(argBoard, {2, 0})->SetFallPath(std::vector<Vector2Int>{{2, 1}});
         }},
        {"a fall carried on",
         [&](const Board& argBoard) {
             // Works on the fall path that was set on the source, as does the trial that ends a
             // fall. Both need the path restored each time, or they would have nothing to change.
             at(argBoard, {1, 0})->HandleFallIntoNewPosition();
         }},
        {"a fall ended",
         [&](const Board& argBoard) {
             at(argBoard, {1, 0})->ClearFallPath();
         }},
        {"a piece in flight",
         [&](const Board& argBoard) {
             at(argBoard, {2, 1})->SetDetachedFromGrid(true);
         }},
        {"a clear counted",
         [&](const Board& argBoard) {
             argBoard->UpdateLevelSubGoalClearCount(*at(argBoard, {0, 0}));
         }},
        {"a step of another copy mapped onto the board",
         [&](const Board& argBoard) {
             // The arrow is reversed on a separate copy. The board under test is reached only
             // through the remapping, which finds its own piece by ID, so the change must be noted
             // there as well.
             LumEngineCascadeInfo step(source->Clone(true));
             step.specialsActivated.push_back(step.levelState->PeekBaseObjectAt({3, 0})->AsSpecial());
             step.specialsActivated.back()->SetReverseArrowDirection(true);
             step.RemapWithObjectsFromLevelByID(*argBoard);
         }},
        {"a colour drawn",
         [&](const Board& argBoard) {
             at(argBoard, {5, 1})->AsObstacle()->AssignColor(2);
         }},
    };
    LumScratchBoard scratch(*source);
    const Board board = std::make_shared<LumLevelState>();
    scratch.CopyInto(*board);
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, trial] : trials) {
            SCOPED_TRACE(name);
            trial(board);
            const auto isAsInSource = [&](const LumObjectPtr& argPiece) {
                return argPiece->HoldsCopyOf(*source->GetObjectById(argPiece->instanceID()));
            };
            // Without this a trial that had no effect would pass, as there would be nothing to set
            // back. Either a piece must differ from its source or the board's text must, which
            // covers changes of order alone.
            EXPECT_TRUE(!std::ranges::all_of(board->levelObjects(), isAsInSource) ||
                        board->ToString() != source->ToString())
                << "the trial changed nothing";
            scratch.CopyInto(*board);
            // Stops the whole test at the first mismatch, since the trials after it would start
            // from a spoilt board.
            ASSERT_NO_FATAL_FAILURE(ScratchBoardTrials::ExpectSameBoard(*board, *source->Clone(true)));
        }
    }
}

TEST_F(LevelStateTest, TwoScratchBoardsTakingTurnsOnOneBoardEachSetItBackToTheirOwnSource) {
    const Board first = Make({"RGBY", "PRGB", "YP.."});
    // As many pieces as the first, in other cells.
    const Board second = first->Clone(true);
    second->SwapObjectsAt({0, 0}, {3, 0});
    second->MoveObject(second->GetObjectAt({1, 1}, LumLevelLayer::Base), {3, 2});
    LumScratchBoard firstScratch(*first);
    LumScratchBoard secondScratch(*second);
    LumLevelState board;
    for (int round = 0; round < 3; ++round) {
        for (const auto& [scratch, source] : {std::pair{&firstScratch, first}, std::pair{&secondScratch, second}}) {
            SCOPED_TRACE(testing::Message() << "round " << round << (source == first ? ", first" : ", second"));
            scratch->CopyInto(board);
            ASSERT_NO_FATAL_FAILURE(ScratchBoardTrials::ExpectSameBoard(board, *source->Clone(true)));
            // Leaves a change for the other scratch board to find, so each one has to undo a trial
            // that it did not see start. On the second source {1, 1} is empty and the swap is a
            // plain move.
            board.SwapObjectsAt({0, 1}, {1, 1});
        }
    }
}

TEST_F(LevelStateTest, AScratchBoardSetsBackABoardThatWasEmptiedBetweenTrials) {
    const Board source = Make({"RGBY", "PRGB", "YP.."});
    LumScratchBoard scratch(*source);
    LumLevelState board;
    scratch.CopyInto(board);
    // Emptying lists every cell afresh, empty, and notes none of them: only the cells' own keeping tells.
    const std::vector<std::pair<std::string, std::function<void(LumLevelState&)>>> trials = {
        {"emptied", [](LumLevelState& argBoard) { argBoard.ClearLevelObjects(); }},
        {"emptied after a swap",
         [](LumLevelState& argBoard) {
             // The swap changes two cells before everything is emptied. Setting back those two
             // alone would leave the others without their pieces.
             argBoard.SwapObjectsAt({0, 0}, {1, 1});
             argBoard.ClearLevelObjects();
         }},
    };
    for (const auto& [name, trial] : trials) {
        SCOPED_TRACE(name);
        trial(board);
        scratch.CopyInto(board);
        ASSERT_NO_FATAL_FAILURE(ScratchBoardTrials::ExpectSameBoard(board, *source->Clone(true)));
    }
}

TEST_F(LevelStateTest, AScratchBoardWhosePiecesComeBackOutOfOrderCopiesTheBoardInFull) {
    const Board source = Make({"RGBY", "PRGB"});
    const Board other = Make({"YBGR", "BGRP"});
    LumScratchBoard scratch(*source);
    LumLevelState board;
    scratch.CopyInto(board);
    // Copying another level onto the board puts other pieces in its list behind the scratch board's back.
    other->CloneInto(board, true);
#if defined(_GLIBCXX_ASSERTIONS)
    // With the library's assertions on, pieces out of order are treated as an error in the program
    // and stop the copy with an exception.
    EXPECT_THROW(scratch.CopyInto(board), std::logic_error);
#else
    for (int time = 0; time < 2; ++time) {
        scratch.CopyInto(board);
        ASSERT_NO_FATAL_FAILURE(ScratchBoardTrials::ExpectSameBoard(board, *source->Clone(true)));
        // Puts the foreign pieces back, so the second pass takes the same way as the first and
        // would log a second error if the notice were repeated.
        other->CloneInto(board, true);
    }
    EXPECT_EQ(log.TakeErrors().size(), 1u) << "said once, however often it happens";
#endif
}

TEST_F(LevelStateTest, AStepThatKnowsItsBoardHoldsNoGoalsOfItsPiecesIsCheckedInCheckedBuilds) {
#if !defined(_GLIBCXX_ASSERTIONS)
    GTEST_SKIP() << "only builds with the library's assertions look at the board again";
#else
    const Board board = Make({"RGB"});
    LumEngineCascadeInfo step(board);
    // The step has now answered that no piece holds a goal, and the next lines test what becomes
    // of that answer.
    EXPECT_FALSE(step.MayBoardHoldSubGoals());
    // Set on the piece directly, without telling the step, so its earlier answer no longer holds
    // and asking again throws.
    board->levelObjects()[0]->SetSubGoal(LumLevelGoal{0, 2});
    EXPECT_THROW(step.MayBoardHoldSubGoals(), std::logic_error);
    // Clearing makes the step drop what it knew. The same question then gets true, as the goal is
    // still on the piece.
    step.Clear();
    EXPECT_TRUE(step.MayBoardHoldSubGoals());
#endif
}

}  // namespace
}  // namespace Lumara
