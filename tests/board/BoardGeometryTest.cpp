/*
 * Checks positions and pictures on the board against worked examples: the mapping between grid and
 * world, the middle of flight curves, the border round a hinted match and the sprite shown at a
 * given animation time.
 */
#include <gtest/gtest.h>

#include "board/LumBoardSupport.h"
#include "board/components/SpriteAnimationPlayer.h"
#include "board/effects/LumAutoHintEffect.h"
#include "board/view/LumBoardView.h"
#include "engine/logic/LumEngineLogicHints.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "support/SceneTest.h"
#include "support/TextBoard.h"

namespace Lumara {

namespace {

using BoardGeometryTest = SceneTest;

TEST_F(BoardGeometryTest, APointBelongsToTheCellAroundIt) {
    EXPECT_EQ(LumBoardView::GetWorldPositionForGridPosition({0, 0}), Vector3(-4, 5, 0));
    // Cells are one unit wide with whole numbers at their centres, and rows count downwards. The
    // first cell ends at x -4.5 and y 5.5; a point past that gives -1 and is not clamped.
    EXPECT_EQ(LumBoardView::GetGridPosForWorldPosition({-4.49f, 5.49f}), Vector2Int(0, 0));
    EXPECT_EQ(LumBoardView::GetGridPosForWorldPosition({-4.51f, 5.51f}), Vector2Int(-1, -1));
    EXPECT_EQ(LumBoardView::GetGridPosForWorldPosition({4.49f, -5.49f}), Vector2Int(8, 10));
}

TEST_F(BoardGeometryTest, FlightsBendTowardsACornerUnlessTheyFollowAnAxis) {
    const auto middle = [](Vector3 argEnd, LumFlightBend argBend) {
        return CalculateFlightPathCurve({0, 0, 0}, argEnd, argBend)[0.5f];
    };
    // The straight middle would be (2, 2); the curve passes (3, 1), drawn towards the lower corner
    // (4, 0). A sag of 0.1 lowers that by 0.2, but does nothing to a flight along an axis.
    EXPECT_THAT(middle({4, 4, 0}, {}), Near({3, 1, 0}));
    EXPECT_THAT(middle({4, -4, 0}, {}), Near({1, -3, 0}));
    EXPECT_THAT(middle({4, 4, 0}, {.towardsUpperCorner = true}), Near({1, 3, 0}));
    EXPECT_THAT(middle({4, 4, 0}, {.sag = 0.1f}), Near({3, 0.8f, 0}));
    EXPECT_THAT(middle({0, 4, 0}, {.sag = 0.1f}), Near({0, 2, 0}));
}

TEST_F(BoardGeometryTest, TheHintBorderFitsTheMatchThatTheSwapMakes) {
    using enum LumAutoHintEffect::Border;
    LumObjectDefinitionLibrary::UseGameCatalogue();
    // Places are column and row, with the first row on top. In the corner case the B at (2, 2)
    // changes places with the R on its right, which makes three in the row and three in the
    // column, meeting at (2, 2).
    const std::pair<TextBoard::Rows, LumAutoHintEffect::Placement> cases[]{
        {{"RR-", "RBR"}, {Square, {0, 0}}},
        {{"--R-", "RRBR"}, {LineOfFour, {0, 1}}},
        {{"R-", "R-", "BR", "R-", "R-"}, {LineOfFive, {0, 0}, {0, 0, -90}}},
        {{"--R-", "--R-", "RRBR"}, {Corner, {2, 2}, {180, 180, 0}}},
        {{"--R-", "RRBR", "--R-"}, {T, {2, 1}, {0, 0, -90}}},
    };
    for (const auto& [rows, expected] : cases) {
        const auto hints = LumEngineLogicHints::GetPrioritizedUsefulMovesList(*TextBoard::Make(rows));
        ASSERT_FALSE(hints.empty()) << rows.back();
        EXPECT_EQ(LumAutoHintEffect::GetMatchBorderPlacement(hints.front()), expected) << rows.back();
    }
}

using SpriteAnimationTest = SceneTest;

TEST_F(SpriteAnimationTest, ShowsTheLastKeyframeReachedAndIgnoresTheVeryStart) {
    const auto player = Build(R"(
components:
  Animation: {}
  SpriteAnimationPlayer:
    animPlayer: .
    spriteAnimClip:
      clip: {length: 1}
      spriteKeyframeBindings:
        - componentPath: Picture
          keyframes: [{time: 0, sprite: fx/dot}, {time: 0.1, sprite: fx/star}, {time: 0.2, sprite: fx/ring}]
children:
  - {name: Picture, components: {SpriteRenderer: {}}})")
                            ->GetComponent<SpriteAnimationPlayer>();
    // The order matters: time 0 is ignored, so the star from 0.15 still shows. At 0.05 the first
    // keyframe is the last reached, and 5, past the end, gives the ring.
    for (const auto& [time, sprite] :
         {std::pair(0.15f, "fx/star"), {0.f, "fx/star"}, {0.05f, "fx/dot"}, {5.f, "fx/ring"}}) {
        player->SampleNormalizedTime(time);
        EXPECT_EQ(Find<SpriteRenderer>("Picture")->sprite->name, sprite) << time;
    }
}

}  // namespace

}  // namespace Lumara
