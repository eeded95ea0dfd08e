/*
 * Ranks pieces as flyer targets and checks which piece a flyer picks on small boards written as
 * rows of text. GetFlyerTarget is told of the flyers already under way, which FlyerTo stands in
 * for, and its answer changes as they claim cells. On a board without goals earlier answers count
 * too, so the calls there must keep their order.
 */
#include "engine/logic/LumEngineLogicFlyerTargeting.h"
#include "support/EngineTest.h"

namespace Lumara {
namespace {

using namespace TextBoard;
using namespace LumEngineLogicFlyerTargeting;
using FlyerTargetingTest = EngineTest;

struct FlyerTo final : LumIActiveFlyer {
    explicit FlyerTo(Vector2Int argCell) : cell(argCell) {}
    bool IsTargeting(const LumObjectBase& argObject) const override { return argObject.position() == cell; }
    Vector2Int cell;
};

TEST_F(FlyerTargetingTest, Priorities) {
    // The keyed piece goes into cell {0, 1}, and the rows below it can change its rank: key 401
    // scores 3, 4 or 6 by what lies under it.
    const struct {
        Rows rows;
        int key;
        int priority;
    } cases[] = {
        {{"o", ".", "h"}, 101, 0}, {{"R", ".", "R"}, 811, 1},           {{"R", ".", "R"}, 451, 2},
        {{"R", ".", "."}, 101, 3}, {{"R", ".", "b", "R"}, 401, 3},      {{"R", ".", "R", "-", "R"}, 401, 4},
        {{"R", ".", "R"}, 111, 5}, {{"R", ".", "R", "Y", "R"}, 401, 6}, {{"R", "R", "R"}, 211, 7},
        {{"R", "R", "R"}, 201, 8},
    };
    for (const auto& [rows, key, priority] : cases) {
        const Board board = Make(rows);
        EXPECT_EQ(GetPriorityForObj(*board, *Put(board, key, {0, 1}), {}), priority) << "key " << key;
    }
}

TEST_F(FlyerTargetingTest, FlyersSpreadOutBeforeTheyDoubleUp) {
    const Board board = Make({".bR", "RYG"});
    Put(board, 452, {0, 0});
    board->levelGoals = {{451, 1}, {101, 1}};
    const FlyerTo toWall({0, 0});
    const FlyerTo toBox({1, 0});
    EXPECT_EQ(GetFlyerTarget(*board)->position(), toWall.cell);
    EXPECT_EQ(GetFlyerTarget(*board, {&toWall})->position(), toBox.cell);
    EXPECT_EQ(GetFlyerTarget(*board, {&toWall, &toBox})->position(), toWall.cell);
    // Repeats in the list count: two flyers for the wall and one for the box leave neither wanting
    // another, so a gem is picked.
    EXPECT_TRUE(GetFlyerTarget(*board, {&toWall, &toBox, &toWall})->IsGem());
}

TEST_F(FlyerTargetingTest, AKeyIsHelpedDownToItsLockObstaclesFirst) {
    const Board board = Make({"k", "b", "R", "l", "b"});
    board->levelGoals = {{902, 1}};
    // The key in row 0 can sink to row 2, just above the lock in row 3. The box at {0, 1} is in
    // its way; the one at {0, 4} lies below the lock.
    EXPECT_EQ(GetRemainingFallHeightForFallingObjective(*board, *board->PeekBaseObjectAt({0, 0})), 2);
    EXPECT_EQ(GetFlyerTarget(*board)->position(), Vector2Int(0, 1));
}

TEST_F(FlyerTargetingTest, WithoutGoalsItSetsUpAMatchOnTheBoardItIsGiven) {
    const Rows rows{"--R--G", "RRYGGB", "------", "------", "-----P"};
    const Board board = Make(rows);
    EXPECT_EQ(GetFlyerTarget(*board), board->GetGemAt({2, 1}));
    const Board copy = board->Clone(true);
    EXPECT_EQ(GetFlyerTarget(*copy), copy->GetGemAt({5, 1}));
    EXPECT_EQ(GetFlyerTarget(*board), board->GetGemAt({5, 4})) << "the bottom rows, once the matches are used up";

    SetCachedStateDataDirty();
    GetFlyerTarget(*board);
    const Board stranger = Make(rows);
    EXPECT_EQ(GetFlyerTarget(*stranger), stranger->GetGemAt({5, 4}));
}

TEST_F(FlyerTargetingTest, ACarriedSpecialGoesWhereItHitsMostThatNoOtherFlyerWants) {
    const Board board = Make({".bb", "Rbb", "RYb"});
    Put(board, 102, {0, 0});
    board->levelGoals = {{101, 6}};
    const LumSpecialPtr arrow = LumObjectSpecial::Create(LumSpecialType::Arrow_Horiz);
    EXPECT_EQ(GetFlyerTargetForCarriedSpecial(*arrow, *board, {})->position().y, 0);
    const FlyerTo other({0, 0});
    // Row 0 starts with three goal boxes. With {0, 0} spoken for it has two left, no more than row
    // 1.
    const LumObjectPtr target = GetFlyerTargetForCarriedSpecial(*arrow, *board, {&other});
    EXPECT_EQ(target->position().y, 1);
    EXPECT_TRUE(target->definition()->locked);
}

}  // namespace
}  // namespace Lumara
