#include "game/logic/LumGameLogic.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"
#include "screens/hud/LumHudUtil.h"
#include "screens/popups/LumResultsScreenController.h"
#include "support/GameTest.h"

namespace Lumara {
namespace {

using ResultsScreenTest = GameTest;

// A won level always earns a star, so the game itself never tallies none; the row still shows such a tally as the
// stars of the best play, tinted, with nothing to celebrate and nothing to wait for.
TEST_F(ResultsScreenTest, ATallyOfNoStarsEndsAtOnceAndShowsOnlyTheBestPlaysStars) {
    Start();
    Play("deal 4\nwin 2\nwait-for Results\nwait 3\nexpect-results-stars 2");
    const auto results = Scene::FindComponent<LumResultsScreenController>(true);
    ASSERT_TRUE(results);
    LumResultsScreenElements& row = *results->currentlyDisplayedElement();

    int completions = 0;
    row.PlayResultsStarAnimation(0, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    Play("expect-results-stars 0 2");
    for (const char* effect : {"Rays", "Glow", "Sparks"}) {
        EXPECT_FALSE(row.sceneObject().FindDescendant(effect)->activeSelf()) << effect;
    }
    // Nothing runs on that would change the row or complete again.
    Play("wait 3\nexpect-results-stars 0 2");
    EXPECT_EQ(completions, 1);
}

// The score is written as the HUD writes a count, grouped in the language's way, however it was set.
TEST_F(ResultsScreenTest, TheScoreIsWrittenAsACountOfTheLanguage) {
    Start();
    Play("deal 4\nwin 2\nwait-for Results\nwait 3");
    const auto results = Scene::FindComponent<LumResultsScreenController>(true);
    ASSERT_TRUE(results);
    LumResultsScreenElements& row = *results->currentlyDisplayedElement();
    const Ref<Text> score = row.sceneObject().FindDescendant("Score")->GetComponent<Text>();
    EXPECT_EQ(score->text(), LumHudUtil::FormatCount(LumGameLogic::instance()->score().currentTotalScore()));
    row.SetScoreText(1234567);
    EXPECT_EQ(score->text(), "1,234,567");
}

}  // namespace
}  // namespace Lumara
