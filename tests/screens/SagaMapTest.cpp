/*
 * Runs the saga map in the real main scene and checks its endless strip of bends, its scenery,
 * level nodes, camera shake and the footer of the level screen under it. The fixture's Scenario
 * supplies the virtual clock and the drags, so nothing moves until a test runs frames or waits.
 * Several tests hang a check on onFrame, which catches a gap or a late picture in the very frame
 * it appears rather than at the end of the movement. Distances on the map are in world units,
 * those of drags in screen pixels.
 */
#include <set>

#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/canvas/EventTrigger.h"
#include "platform/host/Input.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "scenarios/runner/Scenario.h"
#include "screens/LumScreenController.h"
#include "screens/hud/LumBoosterButton.h"
#include "screens/hud/LumGameScreenFooterController.h"
#include "screens/map/LumProceduralVerticalScroller.h"
#include "screens/map/LumSagaMap.h"
#include "screens/map/LumSagaMapDecorations.h"
#include "screens/map/LumSagaMapLevelNode.h"
#include "screens/popups/LumLevelStartPopupController.h"
#include "screens/world/LumGameplayScreen.h"
#include "screens/world/LumWorldSpaceButton2D.h"
#include "support/SceneTest.h"

namespace Lumara {
namespace {

class SagaMapTest : public SceneTest {
protected:
    // The drags and pointer positions in the tests count on this size of 540 by 960 pixels.
    SagaMapTest() { game.RunScript("scene scenes/main\nresize 540x960\nwait 1"); }

    static Ref<LumProceduralVerticalScroller> scroller() {
        return LumSagaMap::instance()->GetComponent<LumProceduralVerticalScroller>();
    }

    // Being static and without arguments, it can be called directly or added to onFrame by its
    // address. A failed ASSERT leaves this function alone; the test that called it goes on.
    static void ExpectTheViewIsCovered() {
        std::vector<const LumVerticalScrollerElement*> strip;
        // The checks below need the bends from the lowest to the highest and at least one of them.
        scroller()->ForEachSpawnedElement([&](LumVerticalScrollerElement& argBend) { strip.push_back(&argBend); });
        const auto heightOf = [](auto argElement) { return argElement->transform().position().y; };
        const Rect view = LumScreenController::instance()->sagaScreenCameraRect();
        // The start lays extra ground below itself, under the margin that is kept for the promotion tray.
        const float lowest = strip[0]->currentIndex() == 0 ? heightOf(Scene::Find("Ground2")) : heightOf(strip[0]);
        // A bend's position is its middle, so one at height 0 reaches from -3.75 to 3.75. The
        // strip must reach past both edges of the camera's view.
        ASSERT_LE(lowest - BEND / 2, view.yMin() + 0.001f);
        ASSERT_GE(heightOf(strip.back()) + BEND / 2, view.yMax());
        // Neighbours must lie exactly as far apart as the lower one says, as a larger distance
        // would open a gap inside the strip and a smaller one would overlap.
        for (size_t i = 1; i < strip.size(); ++i) {
            ASSERT_NEAR(heightOf(strip[i]) - heightOf(strip[i - 1]), strip[i - 1]->distanceToNextElement(), 0.01f);
        }
    }

    // The bend of that level must be spawned at the time of the call, because the result of the
    // lookup is used without a check.
    static std::vector<std::string> SpritesAround(int argLevelIndex) {
        std::vector<std::string> names;
        const auto bend = scroller()->GetScrollerElementForNodeIndex(argLevelIndex);
        for (const auto& renderer : bend->GetComponentsInChildren<SpriteRenderer>()) {
            names.push_back(renderer->sprite->name);
        }
        return names;
    }

    // Dragging down, from 850 to 50, climbs to higher levels, and dragging up goes back. The wait
    // leaves time for the map to coast after the finger lifts.
    void Fling(float argFromY, float argToY) {
        game.Drag({20, argFromY}, {20, argToY}, 0.1f);
        game.Wait(2.5f);
    }

    static constexpr float BEND = 7.5f;
    Scenario game;
};

TEST_F(SagaMapTest, FlingsNeverShowAGapAndEndOnTheBottomMargin) {
    const float startHeight = LumSagaMap::instance()->GetNodeForLevelIndex(0)->transform().position().y;
    game.onFrame += &ExpectTheViewIsCovered;
    for (int i = 0; i < 3; ++i) {
        Fling(850, 50);
    }
    EXPECT_GT(scroller()->currentElementIndex(), 20);
    // One fling more than on the way up, so that the map runs against its lower end and has to
    // settle there.
    for (int i = 0; i < 4; ++i) {
        Fling(50, 850);
    }
    EXPECT_NEAR(LumSagaMap::instance()->GetNodeForLevelIndex(0)->transform().position().y, startHeight, 0.001f);
    // The map has been past element 20 by now, so a count this low shows that bends are not piled
    // up on the way.
    EXPECT_LE(Scene::FindComponents<LumVerticalScrollerElement>(true).size(), 9u) << "segments are reused";
}

TEST_F(SagaMapTest, EachNewBendFindsItsSceneryDecodedAhead) {
    // Nothing is decoded ahead until there is a device to draw it. Nothing draws here, so what was asked for stays
    // asked for: each page that a bend shows, other than those of the start, must have been asked for before it came.
    GraphicsDevice::Get();
    // Collects textures rather than sprites, so that sprites on the same page count once.
    const auto pagesShown = [] {
        std::set<const Texture*> pages;
        scroller()->ForEachSpawnedElement([&](LumVerticalScrollerElement& argBend) {
            for (const auto& renderer : argBend.GetComponentsInChildren<SpriteRenderer>()) {
                pages.insert(renderer->sprite->texture.get());
            }
        });
        return pages;
    };
    const std::set<const Texture*> atStart = pagesShown();
    std::set<const Texture*> newPages;
    // The insertion succeeds the first time a page turns up, so a page is checked in the first
    // frame that shows it and not again. The action has a name because it must be removed by it
    // later.
    const Action expectDecodedAhead = [&] {
        for (const Texture* page : pagesShown()) {
            if (!atStart.contains(page) && newPages.insert(page).second) {
                EXPECT_TRUE(page->isDecodingAhead()) << page->name;
            }
        }
    };
    game.onFrame += expectDecodedAhead;
    for (int i = 0; i < 3; ++i) {
        Fling(850, 50);
    }
    // The action refers to this test's local sets, while the scenario belongs to the fixture and
    // outlives them.
    game.onFrame -= expectDecodedAhead;
    EXPECT_GE(newPages.size(), 3u) << "the scenery changed on the way";
}

TEST_F(SagaMapTest, AnyLevelCanBeJumpedOrScrolledToAndLooksTheSameEitherWay) {
    // Level 41 comes last because its bend must still be there when its sprites are read after the
    // loop.
    for (const int level : {0, 3, 4, 7, 11, 12, 16, 99, 100, 12'345, 41}) {
        LumSagaMap::instance()->SetSagaMapToLevel(level);
        ExpectTheViewIsCovered();
        const auto node = LumSagaMap::instance()->GetNodeForLevelIndex(level);
        EXPECT_EQ(node->levelIndex(), level);
        EXPECT_TRUE(LumScreenController::instance()->sagaScreenCameraRect().Contains(node->transform().position()));
    }
    const std::vector<std::string> afterJump = SpritesAround(41);
    EXPECT_THAT(afterJump, testing::Contains("map/ground_forest"));

    LumSagaMap::instance()->SetSagaMapToLevel(0);
    // The jump back to the start has dropped the bend of level 41, so the scroll has to build it
    // anew and the comparison at the end is a real one.
    EXPECT_FALSE(LumSagaMap::instance()->GetNodeForLevelIndex(41));
    game.onFrame += &ExpectTheViewIsCovered;
    LumSagaMap::instance()->AutoScrollToLevelIndex(41);
    game.Wait(10);
    EXPECT_EQ(scroller()->currentElementIndex(), 11);
    EXPECT_EQ(SpritesAround(41), afterJump);
}

// A layout keeps the level of a jump in view, but once the player has moved the map it stays where they took it.
TEST_F(SagaMapTest, ALayoutKeepsTheLevelOfAJumpUntilTheMapIsMoved) {
    LumSagaMap::instance()->SetSagaMapToLevel(40);
    const int atLevel = scroller()->currentElementIndex();
    LumScreenController::instance()->UpdateLayout();
    EXPECT_EQ(scroller()->currentElementIndex(), atLevel);
    Fling(850, 50);
    const int moved = scroller()->currentElementIndex();
    // If the fling had not moved the map, the last check could not tell staying put from going
    // back to the level.
    ASSERT_NE(moved, atLevel);
    LumScreenController::instance()->UpdateLayout();
    EXPECT_EQ(scroller()->currentElementIndex(), moved);
}

// A notch moves the map about as far as from one node to the next and the map then stands; a quick spin of forty
// moves it by forty such steps, not by a long coast.
TEST_F(SagaMapTest, TheWheelMovesTheMapByStepsWithoutCoasting) {
    LumSagaMap::instance()->SetSagaMapToLevel(200);
    // Nodes move with the map, so the height of one node tells how far the map has gone.
    const auto heightOfLevel = [](int argLevelIndex) {
        return LumSagaMap::instance()->GetNodeForLevelIndex(argLevelIndex)->transform().position().y;
    };
    // The pointer is put over the map before the wheel turns, and one frame is run so that the
    // scene takes in the input.
    const auto turn = [&](float argNotches) {
        Input::Feed::Move({20, 480});
        Input::Feed::Scroll({0, argNotches});
        game.RunFrames();
    };
    const float start = heightOfLevel(200);
    turn(-1);
    game.Wait(0.3f);
    const float oneNotch = heightOfLevel(200) - start;
    // Four nodes share a bend of 7.5 units, so a step from one to the next is about 1.9.
    EXPECT_THAT(oneNotch, testing::AllOf(testing::Gt(1.5f), testing::Lt(3))) << "upwards, by about a node";
    game.Wait(1);
    // Exact equality is meant here: after 0.3 seconds the map must stand, with no slow drift left.
    EXPECT_EQ(heightOfLevel(200) - start, oneNotch);
    turn(1);
    game.Wait(0.3f);
    EXPECT_NEAR(heightOfLevel(200), start, 0.01f);

    const int startElement = scroller()->currentElementIndex();
    game.onFrame += &ExpectTheViewIsCovered;
    // Forty notches within 20 frames, a third of a second.
    for (int i = 0; i < 20; ++i) {
        turn(2);
    }
    game.Wait(1);
    // Counted in bends. Forty steps of a node each make about 10 bends, and the limits below admit
    // 8 to 12.
    const int spun = scroller()->currentElementIndex() - startElement;
    game.Wait(2);
    EXPECT_EQ(scroller()->currentElementIndex() - startElement, spun);
    // Four levels to a bend.
    EXPECT_THAT(spun * 4, testing::AllOf(testing::Ge(30), testing::Le(50)));
}

TEST_F(SagaMapTest, StarsFillTheRowOfTheirResult) {
    const auto node = LumSagaMap::instance()->GetNodeForLevelIndex(0);
    // Gathers the places of the stars that are switched on, in the order of their index, so both
    // their number and the layout of the row can be compared.
    const auto shownAt = [&] {
        std::vector<float> places;
        for (int i = 0; i < 3; ++i) {
            if (const auto star = node->GetStarContainerByIndex(i, 3); star->sceneObject().activeSelf()) {
                places.push_back(star->transform().localPosition().x);
            }
        }
        return places;
    };
    // Each case holds the stars of the result, how many of them show, and their places. Stars
    // stand 1.5 apart around the middle: a row of two lies at -0.75 and 0.75, a row of three at
    // -1.5, 0 and 1.5. A row that is not full fills from the left, so two of three leave the place
    // at 1.5 empty.
    const std::vector<std::tuple<int, int, std::vector<float>>> cases{
        {1, 1, {0}},        {2, 1, {-0.75f}},         {2, 2, {-0.75f, 0.75f}},
        {3, 2, {-1.5f, 0}}, {1, 3, {-1.5f, 0, 1.5f}}, {3, 0, {}}};
    for (const auto& [row, count, places] : cases) {
        node->SetStarsRewardedCount(row);
        node->SetNumStarsVisible(count);
        EXPECT_EQ(shownAt(), places) << count << " of " << row;
    }

    // One star shows as soon as the tween starts, before any frame has run, and the others join
    // while it plays.
    node->GetAddStarsSequenceTween(3, 1, 0)->Start();
    EXPECT_EQ(shownAt().size(), 1u);
    game.Wait(1);
    EXPECT_EQ(shownAt().size(), 3u);

    node->GetAwardStarsSequenceTween(2, 1, 0.3f, true, 0)->Start();
    EXPECT_EQ(shownAt().size(), 1u);
    game.Wait(1);
    // Two stars end up in the places of a row of two, not in the first two places of the row of
    // three shown before.
    EXPECT_EQ(shownAt(), (std::vector{-0.75f, 0.75f}));
}

TEST_F(SagaMapTest, SceneryFollowsTheLevelRangesInLoopsAndPairsOfBendsShareIt) {
    // Pieces of uneven weight; the last range dresses only the right side.
    const std::string set =
        "{zoneDefinitions: [{zoneType: ZoneA, zonePrefabs: [{zone: screens/map/scenery/cave/left_a}, "
        "{zone: screens/map/scenery/cave/left_b}, {zone: screens/map/scenery/lake/left_a, weight: 3}, "
        "{zone: screens/map/scenery/lake/left_b}]}]}";
    // Three ranges begin at levels 0, 10 and 20, and from level 30 on they start over.
    std::string text = "loopLevelIndex: 30\nlevelRangeDecorationSets:\n";
    for (const auto& [start, side] : {std::pair{"0", "left"}, {"10", "left"}, {"20", "right"}}) {
        text += std::string("  - {startLevelIndex: ") + start + ", " + side + "DecorationSet: " + set + "}\n";
    }
    const auto definitions = std::static_pointer_cast<LumSagaMapDecorationDefinitions>(
        LoadAsset(DataNode::Parse(text, "scenery"), AssetType::Of<LumSagaMapDecorationDefinitions>()));
    // Levels count within the loop: 35 is 5 and falls in the first range, 40 is 10 and falls in
    // the second, 55 is 25 and falls in the third. Levels 9 and 10 show that a range includes the
    // level it starts at.
    for (const auto& [firstLevel, rangeStart] :
         std::vector<std::pair<int, int>>{{5, 0}, {35, 0}, {65, 0}, {9, 0}, {10, 10}, {40, 10}, {25, 20}, {55, 20}}) {
        EXPECT_EQ(definitions->GetDecorationSetForLevelIndex(firstLevel)->startLevelIndex, rangeStart) << firstLevel;
    }

    using Side = LumSagaMapSegmentType;
    using Zone = LumSagaMapDecorationZoneType;
    // Turns a missing piece into an empty name, so that finding nothing can be compared like the
    // other results.
    const auto pieceFor = [&](Side argSide, Zone argZone, int argSection, int argFirstLevel) {
        const LumSagaMapDecorationPrefab piece =
            definitions->GetZoneObjectForZoneType(argSide, argZone, argSection, argFirstLevel);
        return piece ? piece.name() : "";
    };
    EXPECT_EQ(pieceFor(Side::NONE, Zone::ZoneA, 3, 0), "");
    EXPECT_EQ(pieceFor(Side::Right, Zone::ZoneA, 3, 0), "") << "the range has no such side";
    EXPECT_EQ(pieceFor(Side::Left, Zone::ZoneB, 3, 0), "") << "the set has no such zone";
    // The same question as the one that found no right side, asked of the range at 20, which has
    // one.
    EXPECT_NE(pieceFor(Side::Right, Zone::ZoneA, 3, 20), "");
    std::set<std::string> pieces;
    // An odd section and the even one after it must get the same piece, and so must the same
    // section one loop later, at level 30.
    for (const int section : {1, 3, 5, 7, 9, 11}) {
        EXPECT_EQ(pieceFor(Side::Left, Zone::ZoneA, section, 0), pieceFor(Side::Left, Zone::ZoneA, section + 1, 0));
        EXPECT_EQ(pieceFor(Side::Left, Zone::ZoneA, section, 0), pieceFor(Side::Left, Zone::ZoneA, section, 30));
        pieces.insert(pieceFor(Side::Left, Zone::ZoneA, section, 0));
    }
    EXPECT_GT(pieces.size(), 1u) << "the seed moves on from one pair of bends to the next";
}

TEST_F(SagaMapTest, AWeakerShakeOnlyProlongsTheRunningOneAndTheCameraComesBack) {
    const auto screen = LumGameplayScreen::instance();
    const auto cameraX = [&] { return screen->screenCamera()->transform().localPosition().x; };
    const float rest = cameraX();
    // A square wave stands at one extreme or the other, so a single look at the camera tells how
    // strong the shake is.
    screen->PerformScreenShake({.mode = LumScreenShakeMode::SquareWaveX, .duration = 0.2f, .magnitude = 1});
    game.Wait(0.05f);
    screen->PerformScreenShake({.duration = 1, .magnitude = 0.01f});
    game.Wait(0.3f);
    // By now 0.35 seconds have passed, longer than the first shake was to last. The camera is
    // still thrown this far, so the second call added its time but not its magnitude of 0.01.
    EXPECT_GT(std::abs(cameraX() - rest), 0.5f);

    // A stronger shake takes over with its own duration. The prolonged one would have run for
    // about 0.4 seconds more after the wait below, yet the camera must be back exactly where it
    // started.
    screen->PerformScreenShake({.duration = 0.2f, .magnitude = 2});
    game.Wait(0.3f);
    EXPECT_EQ(cameraX(), rest);
}

TEST_F(SagaMapTest, ANodeButtonReportsEachTouchByItsStateAndKeepsACancelledClick) {
    using State = LumWorldSpaceButton2D::ButtonState;
    std::string heard;
    // Adds a listener for each kind of touch, all writing to the one string, so that the order of
    // the calls is checked along with their number. It returns the trigger through which the test
    // sends touches straight to the button, without a pointer on the screen.
    const auto listen = [&](const Ref<LumSagaMapLevelNode>& argNode) {
        LumWorldSpaceButton2D& button = *argNode->worldSpaceButton2D();
        button.AddOnPointerDownListener([&](Vector2) { heard += "down "; });
        button.AddOnPointerUpListener([&](Vector2) { heard += "up "; });
        button.AddOnClickListener([&](Vector2) { heard += "click "; });
        button.AddOnPointerDownWhileNotInteractableListener([&](Vector2) { heard += "locked-down "; });
        button.AddOnPointerUpWhileNotInteractableListener([&](Vector2) { heard += "locked-up "; });
        button.AddOnClickWhileNotInteractableListener([&] { heard += "locked-click "; });
        return button.GetComponent<EventTrigger>();
    };
    const PointerEvent touch;

    const auto locked = LumSagaMap::instance()->GetNodeForLevelIndex(1);
    const auto lockedTouches = listen(locked);
    lockedTouches->onPointerDown.Trigger(touch);
    // A locked button reports the touch to its other set of listeners but does not go to the
    // pressed state.
    EXPECT_EQ(locked->worldSpaceButton2D()->currentButtonState(), State::Disabled);
    lockedTouches->onPointerUp.Trigger(touch);
    lockedTouches->onPointerClick.Trigger(touch);
    EXPECT_EQ(heard, "locked-down locked-up locked-click ");
    // A listener taken away hears nothing more; the others still do.
    const Action lockedClick = [&] { heard += "again "; };
    // The same named action is passed to both calls, so that the removal can find what was added.
    locked->worldSpaceButton2D()->AddOnClickWhileNotInteractableListener(lockedClick);
    locked->worldSpaceButton2D()->RemoveOnClickWhileNotInteractableListener(lockedClick);
    heard.clear();
    lockedTouches->onPointerClick.Trigger(touch);
    EXPECT_EQ(heard, "locked-click ");

    // The scroller cancels a node's click once the finger has moved far enough.
    heard.clear();
    const auto open = LumSagaMap::instance()->GetNodeForLevelIndex(0);
    const auto touches = listen(open);
    touches->onPointerDown.Trigger(touch);
    EXPECT_EQ(open->worldSpaceButton2D()->currentButtonState(), State::Pressed);
    // Cancelling in mid-touch puts the button back to normal at once. The release that follows is
    // still reported, but the click is swallowed.
    open->worldSpaceButton2D()->CancelButtonClick();
    EXPECT_EQ(open->worldSpaceButton2D()->currentButtonState(), State::Normal);
    touches->onPointerUp.Trigger(touch);
    touches->onPointerClick.Trigger(touch);
    EXPECT_EQ(heard, "down up ");
    game.Wait(1);
    // The node's own listener opens this popup on a click, so its absence shows that the cancel
    // reached that one too.
    EXPECT_FALSE(KRTUIManager::instance()->IsShowingUI<LumLevelStartPopupController>());

    // A cancel holds for one touch: the next is reported in full. The string was not cleared, so
    // it still begins with the first touch.
    touches->onPointerDown.Trigger(touch);
    touches->onPointerUp.Trigger(touch);
    touches->onPointerClick.Trigger(touch);
    EXPECT_EQ(heard, "down up down up click ");
    game.Wait(1);
    EXPECT_TRUE(KRTUIManager::instance()->IsShowingUI<LumLevelStartPopupController>());
}

/// Under the map a level's footer is hidden and leaves its booster counts as they were; as it shows again, they are
/// the inventory's at once, before any frame draws it.
TEST_F(SagaMapTest, AHiddenFooterShowsTheBoosterCountsOfTheMomentItShows) {
    const Ref<LumGameplayScreen> level = LumGameplayScreen::instance();
    const Ref<LumGameScreenFooterController> footer = level->footerController();
    // The test means nothing unless the footer starts out hidden.
    ASSERT_FALSE(footer->sceneObject().activeInHierarchy());
    // The second round finds a footer that has already shown 7, so a count that was not refreshed
    // would be seen.
    for (const int count : {7, 3}) {
        LumInventoryManager::instance()->SetCountForBoosterType(LumBoosterType::HAMMER, count);
        game.Wait(0.2f);
        // No frame is run between this call and the reading of the texts, so the counts have to be
        // brought up to date by the call itself.
        level->ToggleScreenImmediately(true);
        int shown = 0;
        footer->ForEachLayout([&](const LumGameScreenFooterElements& argElements) {
            // Layouts that are not showing are passed over; the count kept here makes sure that at
            // least one was really compared.
            if (argElements.sceneObject().activeInHierarchy()) {
                ++shown;
                EXPECT_EQ(argElements.GetButtonForType(LumBoosterType::HAMMER)->GetCountText()->text(),
                          std::to_string(count));
            }
        });
        EXPECT_GT(shown, 0);
        // Hides the footer again, so that the next count also changes while it is out of sight.
        level->ToggleScreenImmediately(false);
        game.Wait(0.2f);
    }
}

}  // namespace
}  // namespace Lumara
