/*
 * Runs the game's own board, view and effects through a scripted scenario and reads the results
 * from the live views and the level. The fixture deals a small board first; a test then starts an
 * animation or effect, lets frames or seconds pass, and checks what has happened by then. Order
 * matters throughout, because several checks hold only before or after the next frame.
 */
#include <gtest/gtest.h>

#include "board/LumBoardSupport.h"
#include "board/cascade/LumCascadeProcessDriver.h"
#include "board/effects/LumCollectCoinEffect.h"
#include "board/effects/LumGameWonCelebrationSequence.h"
#include "board/effects/LumPopupTextEffect.h"
#include "board/objects/LumObjectViewBase.h"
#include "board/view/LumBoardView.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicHints.h"
#include "game/logic/LumGameLogic.h"
#include "scenarios/runner/Scenario.h"
#include "support/IsolatedTest.h"

namespace Lumara {

namespace {

/// The real game, resting on a small board.
class LiveBoardTest : public IsolatedTest {
protected:
    // The groups are the rows from y = 0 downwards and a cell is written {column, row}: {2, 0} is
    // the first G, and {4, 2} is the lower-case b, the box.
    LiveBoardTest() { scenario.RunScript("deal 1\nboard --GBYGB-- --YRRBY-- --BGbRG-- --GYBGB--"); }

    static LumObjectViewBase& ViewAt(Vector2Int argCell) {
        return *LumBoardView::instance()->GetLumObjectView(argCell);
    }

    Scenario scenario;
};

TEST_F(LiveBoardTest, CancellingSparesAPendingProcessAndItsCellsComeBack) {
    LumCascadeProcessDriver& driver = LumGameLogic::instance()->cascadeProcessDriver();
    // Starts a process that suspends one cell, and returns it so that the test can end it later.
    // The cell is suspended before the driver receives the process.
    const auto start = [&](Vector2Int argCell) {
        const auto process = std::make_shared<LumCascadeProcess>();
        process->SuspendPosition(argCell);
        driver.StartCascadeProcess(process);
        return process;
    };
    const auto active = start({2, 0});
    // This frame is what sets the two processes apart: the first has been through an update when
    // the cancel comes, while the second has only been handed over and is still pending.
    scenario.RunFrames();
    const auto pending = start({3, 0});
    EXPECT_TRUE(liveLevel().IsPositionSuspended({3, 0}));

    driver.CancelCurrentCascadeProcesses();
    scenario.RunFrames();
    EXPECT_FALSE(liveLevel().IsPositionSuspended({2, 0}));
    EXPECT_TRUE(liveLevel().IsPositionSuspended({3, 0}));

    // Finishing does not take the process out of the driver at once. Matches stay blocked until
    // the next frame, which also gives the cell back.
    pending->FinishProcess();
    EXPECT_TRUE(driver.AreMatchesBlocked()) << "until it is dropped";
    scenario.RunFrames();
    EXPECT_FALSE(driver.AreAnyProcessesRunning());
    EXPECT_FALSE(liveLevel().IsPositionSuspended({3, 0}));
}

TEST_F(LiveBoardTest, AnImpulsePassesStraightOnAndBouncesOffABox) {
    // The push runs to the right from {2, 0}. Its neighbour {3, 0} moves, while the cell below
    // that neighbour and the one two columns from the start stay still.
    LumBoardView::instance()->AddImpulseForceAtPosition({2, 0}, {1, 0}, 2, 1);
    EXPECT_EQ(ViewAt({3, 0}).velocity(), Vector2(1, 0));
    EXPECT_EQ(ViewAt({3, 1}).velocity(), Vector2(0));
    EXPECT_EQ(ViewAt({4, 0}).velocity(), Vector2(0)) << "beyond the depth";

    // The box at {4, 2} stands right beside {3, 2} in the direction of the push, so this time the
    // velocity is read on the piece where the impulse starts.
    LumBoardView::instance()->AddImpulseForceAtPosition({3, 2}, {1, 0}, 2, 1);
    EXPECT_EQ(ViewAt({3, 2}).velocity(), Vector2(1.5f, 0));
    scenario.Wait(2);
    EXPECT_EQ(ViewAt({3, 2}).velocity(), Vector2(0));
}

TEST_F(LiveBoardTest, AShuffleTakesEachViewToItsGemEvenWhenCancelled) {
    for (const bool isCancelled : {false, true}) {
        std::string ending;
        // The level is shuffled before the animation begins, so the views are catching up with
        // gems that already have their new cells.
        LumEngineLogic::ShuffleBoard(liveLevel(), true);
        LumBoardView::instance()->PerformShuffleAnimation(
            false, [&] { ending += "done"; }, [&] { ending += "cancelled"; });
        // At 1.8 seconds the animation is still running and the cancel below ends it; after 3
        // seconds it is over, and the same cancel must not add "cancelled" to "done".
        scenario.Wait(isCancelled ? 1.8f : 3);
        LumBoardView::instance()->CancelAllBoardAnimations();
        EXPECT_EQ(ending, isCancelled ? "cancelled" : "done");
        scenario.RunScript("settle");
    }
}

TEST_F(LiveBoardTest, TheCoinsThatLandAddUpToTheAward) {
    // An award of 25 lands as ten coins: nine worth 25 / 10 = 2 and a last one that carries the
    // rest, 25 - 18 = 7. An award of 3 needs only three coins. With 0 no coin lands, yet the
    // completion must still come or the wait below would not end.
    const std::pair<int, std::vector<int>> cases[]{{0, {}}, {3, {1, 1, 1}}, {25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}}};
    for (const auto& [award, expected] : cases) {
        std::vector<int> landed;
        bool isComplete = false;
        LumCollectCoinEffect::GetEffectInstance()
            ->GetEffectTweener(
                award, Vector3(0), Vector3(1), Vector3(2, 6, 0), Vector3(1),
                [&](int argCoins) { landed.push_back(argCoins); }, [&] { isComplete = true; })
            ->Start();
        scenario.WaitUntil([&] { return isComplete; }, "the coins");
        EXPECT_EQ(landed, expected);
    }
}

TEST_F(LiveBoardTest, ACelebrationReportsItsEndOnceAndGoesWhenItHasPlayedOut) {
    // The template waits 0.1 s, reports its end 2 s later and is gone 3 s after its wait.
    const Template<LumGameWonCelebrationSequence> celebration("effects/game_won");
    int completions = 0;
    const auto played = celebration.Instantiate();
    played->StartSequence([&] { ++completions; });
    EXPECT_FALSE(played->sceneObject().activeSelf());
    EXPECT_EQ(played->GetDuration(), 2);
    // The waits add up to 0.2, 2.0, 2.2, 2.9 and 3.2 seconds, which puts a check on either side of
    // the end at 2.1 and of the removal at 3.1.
    scenario.Wait(0.2f);
    EXPECT_TRUE(played->sceneObject().activeSelf());
    scenario.Wait(1.8f);
    EXPECT_EQ(completions, 0);
    scenario.Wait(0.2f);
    EXPECT_EQ(completions, 1);
    scenario.Wait(0.7f);
    EXPECT_FALSE(played->isDestroyed());
    scenario.Wait(0.3f);
    // The reference may itself read as empty once the object is gone, so it is tested before it is
    // used.
    EXPECT_TRUE(!played || played->isDestroyed());
    EXPECT_EQ(completions, 1);

    // Cancelled, it reports its end at most once, and stays to play out unless the cancel is immediate.
    const auto cancelled = celebration.Instantiate();
    cancelled->StartSequence([&] { ++completions; });
    scenario.Wait(0.5f);
    // The count stands at 1 from the first celebration. The first cancel raises it to 2; the
    // repeat, the immediate cancel and the long wait at the end must leave it there.
    cancelled->CancelSequence(true, false);
    cancelled->CancelSequence(true, false);
    EXPECT_EQ(completions, 2);
    scenario.RunFrames();
    EXPECT_FALSE(cancelled->isDestroyed());
    cancelled->CancelSequence(true, true);
    scenario.RunFrames();
    EXPECT_TRUE(!cancelled || cancelled->isDestroyed());
    scenario.Wait(3);
    EXPECT_EQ(completions, 2);
}

TEST_F(LiveBoardTest, APopupTextIsMovedOntoTheScreen) {
    // The position lies far outside the small board, so finding the text half a second later shows
    // that it was moved. After 1.5 seconds it must be gone.
    LumPopupTextEffect::GetPopupTextTween({30, 30, 0}, "+250")->Start();
    scenario.RunScript("wait 0.5\nexpect \"+250\"\nwait 1\nexpect-no \"+250\"");
}

TEST_F(LiveBoardTest, AHintLightsTheGlowOfEachPieceThatItShows) {
    // This board differs from the fixture's in having the piece o at {4, 1}, which the tap hint
    // points to.
    scenario.RunScript("board --GBYGB-- --YRoBY-- --BGbRG-- --GYBGB--");
    const auto glowAt = [](Vector2Int argCell) {
        return ViewAt(argCell).sceneObject().FindDescendant("Glow")->GetComponent<SpriteRenderer>();
    };
    const LumHint swap(std::nullopt, {2, 0}, {3, 0});
    const LumHint tap(Vector2Int{4, 1});
    for (const LumHint& hint : {swap, tap}) {
        const Vector2Int shown =
            hint.hintType == LumHintType::Swap ? hint.swapObjectPosition : tap.specialTappedPosition;
        LumBoardView::instance()->PlayAutoHintAnimation(hint, {});
        scenario.RunFrames();
        EXPECT_TRUE(glowAt(shown)->enabled());
        EXPECT_EQ(glowAt(shown)->sprite, GetObjectGlowSprite(*ViewAt(shown).GetLumObjectModel()->definition()));
        // No frame runs between the cancel and the check, so the glow has to go out within the
        // call itself.
        LumBoardView::instance()->CancelAutoHintAnimation();
        EXPECT_FALSE(glowAt(shown)->enabled());
    }
    EXPECT_FALSE(glowAt({4, 2})->enabled()) << "a box that no hint shows";
}

}  // namespace

}  // namespace Lumara
