/*
 * Plays random moves on random boards and checks after each cascade step that the board still
 * agrees with itself. Deal builds a board, Play picks a hint or a shuffle, and Cascade replaces
 * the board with the result of one step after another until nothing happens, with CheckCells run
 * on each result. The helpers draw from one seeded Random. A fatal assertion only leaves the
 * function it stands in, so callers wrap the helpers in ASSERT_NO_FATAL_FAILURE or ask
 * HasFatalFailure.
 */
#include "core/collections/ListExtensions.h"
#include "engine/logic/LumCascadeSimulator.h"
#include "engine/logic/LumEngineLogicFalling.h"
#include "engine/logic/LumEngineLogicHints.h"
#include "engine/logic/LumEngineLogicMatching.h"
#include "platform/base/Parse.h"
#include "support/EngineTest.h"
#include "support/ScratchBoardTrials.h"

namespace Lumara {
namespace {

using namespace TextBoard;

// Counts attempts, shuffles included, so a board may give fewer moves than this.
constexpr int MOVES_PER_BOARD = 25;
/// Far more than any cascade that ends needs.
constexpr int MAX_STEPS_PER_MOVE = 1000;

/// Plays random moves on random boards of every kind of object. LUMARA_RANDOM_MOVES sets how many.
class RandomPlayTest : public EngineTest {
protected:
    // The order matters: cells are opened or closed first, then objects are placed, and only then
    // does the filling add gems. Were the gems there earlier, PlaceNextKind would find their layer
    // taken.
    Board Deal() {
        const Board board = std::make_shared<LumLevelState>(random.Next(5, 10), random.Next(5, 12));
        board->gemColorDistribution = random.NextFloat(4, 5);
        for (const Vector2Int cell : board->CellsByRows()) {
            // About one cell in twelve becomes a hole.
            board->SetPositionPlayable(cell, random.Next(12) != 0);
        }
        for (int count = random.Next(5, 25); count > 0; --count) {
            PlaceNextKind(board);
        }
        if (random.Next(3) == 0) {
            board->hopper = {.columns = std::vector(4, LumLevelHopperColumn(true, false, {{311, 0.2F}, {406, 0.1F}}))};
        }
        LumEngineLogic::PerformInitialBoardFilling(*board);
        board->levelGoals = {{0, 500}, {LumEngineConstants::MINI_CARD_PACK_KEY, 5}};
        LumEngineLogic::PopulateLevelMetadata(*board, nullptr);
        board->SetupInitialState();
        return board;
    }

    // Takes the kinds in turn, and the counter moves on even when the piece does not fit. It also
    // runs on from board to board: if the first board makes 15 attempts, the second starts with
    // the kind at index 15, or wraps round in a shorter list.
    void PlaceNextKind(const Board& argBoard) {
        const auto& kinds = LumObjectDefinitionLibrary::Current().objectDataList();
        const LumObjectDefinition& kind = kinds[numPlaced++ % kinds.size()]->definition;
        const Vector2Int root{random.Next(argBoard->width()), random.Next(argBoard->height())};
        // The piece is placed only if each cell it would cover is playable and free on its layer;
        // otherwise this attempt adds nothing.
        if (std::ranges::all_of(LumLevelState::GetPositionsForSize(root, kind.size), [&](Vector2Int argCell) {
                return argBoard->IsPositionPlayable(argCell) && !argBoard->HasObjectOnLayerAt(argCell, kind.layer);
            })) {
            const LumObjectPtr object = Put(argBoard, kind.uniqueKey, root);
            if (kind.uniqueKey == LumEngineConstants::CASTLE_GATE_KEY) {
                object->SetSubGoal(LumLevelGoal{1, 10});
            }
        }
    }

    // Compares the list of objects with the caches of the cells from both sides. The first loop
    // goes from each object to its cells, where it must be alone on its layer; the second adds up
    // what the cells hold. A piece over two cells counts twice in both sums, and one that stayed
    // in the cache of a cell it had left would make the second sum too large.
    static void CheckCells(const LumLevelState& argBoard) {
        std::size_t numCovered = 0;
        std::set<LumInstanceID> ids;
        for (const LumObjectPtr& object : argBoard.levelObjects()) {
            ASSERT_TRUE(ids.insert(object->instanceID()).second);
            ASSERT_GT(object->hp(), 0);
            for (const Vector2Int cell : LumLevelState::GetObjectPositions(*object)) {
                ++numCovered;
                ASSERT_TRUE(argBoard.IsPositionPlayable(cell)) << object->ToString();
                ASSERT_EQ(argBoard.GetObjectsAt(cell, object->definition()->layer), LumObjectList{object})
                    << object->ToString();
            }
        }
        std::size_t numCached = 0;
        for (const Vector2Int cell : argBoard.CellsByRows()) {
            const auto& cache = argBoard.GetCell(cell);
            const auto isLocked = [](const LumObjectBase* argObject) { return argObject->definition()->locked; };
            numCached += cache.cacheObjects().size();
            ASSERT_EQ(cache.numLockedObjects(), std::ranges::count_if(cache.cacheObjects(), isLocked));
            ASSERT_EQ(cache.gemObject(), cache.CheckForCondition(std::mem_fn(&LumObjectBase::IsGem)));
            ASSERT_EQ(cache.isCovered(), argBoard.HasObjectOnLayerAt(cell, LumLevelLayer::Cover));
        }
        ASSERT_EQ(numCached, numCovered);
        // The yes-or-no check and the full search must agree on whether a match is ready.
        ASSERT_EQ(LumEngineLogicMatching::HasReadyMatch(argBoard),
                  !LumEngineLogicMatching::FindAllMatches(argBoard).empty());
    }

    /// Everything that a step might change, and much cheaper than the level text.
    static std::vector<int> Fingerprint(const LumLevelState& argBoard) {
        std::vector<int> values{int(argBoard.actionHistory().size()),
                                argBoard.hopper ? argBoard.hopper->columns[0].spawnIndex : 0};
        std::ranges::transform(argBoard.levelGoals, std::back_inserter(values), &LumLevelGoal::numClearsCount);
        for (const LumObjectPtr& object : argBoard.levelObjects()) {
            // Eight numbers for each object, in the order of the board's list. A missing sub goal
            // is -1, so it differs from one counted down to 0.
            values.insert(values.end(),
                          {object->definition()->uniqueKey, object->position().x, object->position().y, object->hp(),
                           object->detachedFromGrid(), object->subGoal() ? object->subGoal()->numClearsCount : -1,
                           object->IsSpecial() ? int(object->AsSpecial()->state()) : 0,
                           object->IsObstacle() ? int(object->AsObstacle()->colorConstraints().size()) : 0});
        }
        return values;
    }

    // Each step has to leave its source board alone, which the two fingerprints show, and hand
    // over a new one. The cells are checked before the test for an end, so the final still board
    // is covered too.
    static void Cascade(Board& argBoard) {
        for (int count = 0; count < MAX_STEPS_PER_MOVE; ++count) {
            const std::vector<int> before = Fingerprint(*argBoard);
            const auto step = LumEngineLogic::GetSingleStepCascadeUpdateActions(*argBoard, true, true);
            ASSERT_EQ(Fingerprint(*argBoard), before);
            // A fall that came this near the limit on time steps may have been cut short. A step
            // without a fall reports -1 and passes.
            ASSERT_LT(step->GetMaxFallTimeStep(), LumEngineLogicFalling::MAX_FALLING_TIME_STEPS - 1);
            argBoard = step->levelState;
            ASSERT_NO_FATAL_FAILURE(CheckCells(*argBoard));
            if (!step->DidAnythingHappen()) {
                return;
            }
        }
        FAIL() << "The cascade does not end:\n" << argBoard->ToPrettyString();
    }

    /// Answers the number of moves made.
    int Play(Board& argBoard) {
        // The function returns a number, so it cannot use fatal assertions itself; the loop asks
        // HasFatalFailure to stop once Cascade has failed.
        int numMoves = 0;
        for (int attempt = 0; attempt < MOVES_PER_BOARD && !HasFatalFailure(); ++attempt) {
            const std::vector<LumHint> hints = LumEngineLogicHints::GetPrioritizedUsefulMovesList(*argBoard);
            if (hints.empty()) {
                LumEngineLogic::ShuffleBoard(*argBoard);
            } else if (random.Next(20) == 0) {
                LumEngineLogic::ShuffleBoosterActivated(*argBoard);
            } else {
                LumEngineLogicHints::MakeMove(argBoard, ListExtensions::SelectRandom(hints, random));
                ++numMoves;
            }
            Cascade(argBoard);
            // A board that stays deadlocked after its shuffle has nothing more to offer.
            if (hints.empty() && LumEngineLogicMatching::IsLevelStateDeadlocked(*argBoard)) {
                break;
            }
        }
        return numMoves;
    }

    // GoogleTest builds a new fixture for each test, so this seed and the counter below start
    // afresh in each.
    Random random{2025};
    std::size_t numPlaced = 0;
};

TEST_F(RandomPlayTest, AScratchBoardSetBackAfterEachTrialIsAFreshCopyOfItsSource) {
    for (int deal = 0; deal < 12; ++deal) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        Board board = Deal();
        // Lets any matches of the new deal play out first, so that the trials start from a board
        // at rest.
        ASSERT_NO_FATAL_FAILURE(Cascade(board));
        for (int move = 0; move < 4; ++move) {
            // The last moves of a level deal their gems differently.
            board->movesRemainingCount = 3 - move;
            ASSERT_NO_FATAL_FAILURE(ScratchBoardTrials::TryEveryMove(*board, random));
            const std::vector<LumHint> hints = LumEngineLogicHints::GetPrioritizedUsefulMovesList(*board);
            if (hints.empty()) {
                break;
            }
            LumEngineLogicHints::MakeMove(board, ListExtensions::SelectRandom(hints, random));
            ASSERT_NO_FATAL_FAILURE(Cascade(board));
        }
    }
}

TEST_F(RandomPlayTest, KeepsTheBoardConsistent) {
    const char* wanted = std::getenv("LUMARA_RANDOM_MOVES");
    // The default of 2000 applies whenever ParseInt yields no number. With zero or less, the loop
    // does not run.
    int movesLeft = ParseInt(wanted ? wanted : "").value_or(2000);
    for (int deal = 0; movesLeft > 0; ++deal) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        // Clears the live game that an odd deal set up, so that even deals run without one.
        LumEngineHooks::SetLiveGame(nullptr);
        if (deal % 2 == 1) {
            GoLive();
        }
        Board board = Deal();
        ASSERT_NO_FATAL_FAILURE(CheckCells(*board));
        // The last board is played on past the target, so the count may end below zero: 1 left and
        // 25 made gives -24.
        ASSERT_NO_FATAL_FAILURE(movesLeft -= Play(board));

        LumLevelState reloaded;
        ASSERT_TRUE(ILumSerializableExtensions::LoadDataFromJson(reloaded, board->ToString()));
        // A board that is saved, loaded and saved again must give the same text. This comes before
        // the fields below are changed for the cascade of a won game.
        ASSERT_EQ(reloaded.ToString(), board->ToString());
        reloaded.movesRemainingCount = 5;
        reloaded.enforceEndGameSpawnPattern = true;
        ASSERT_NO_FATAL_FAILURE(CheckCells(*LumCascadeSimulator::SimulateGameWonCascade(reloaded).levelState));
    }
}

}  // namespace
}  // namespace Lumara
