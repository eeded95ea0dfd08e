#include "ads/crosspromo/WBNCrossPromoTrayController.h"
#include "support/GameTest.h"

namespace Lumara {
namespace {

class PromoTrayTest : public GameTest {
protected:
    /// Wins a level, so that the map shows its tray when the player is back on it.
    void OpenTheMapsTray() {
        Play(WIN_WITH_PROMOTIONS + std::string(R"(tap Results/Next
wait-for LevelStart
tap LevelStart/Close
wait 2)"));
        tray = Scene::FindComponent<WBNCrossPromoTrayController>(true);
        ASSERT_TRUE(tray);
        ASSERT_TRUE(tray->IsTrayVisible());
        ASSERT_FALSE(tray->IsTrayClosing());
        toggles.clear();
        tray->onCrossPromoTrayToggled += [this](bool argWasOpen) { toggles.push_back(argWasOpen); };
    }

    static size_t Impressions() { return Reported("CP_Tray_Impression").size(); }

    /// Part of the way through a slide.
    void Briefly() { Play("wait 0.08"); }
    bool ClosingAfterAWhile() {
        Briefly();
        return tray->IsTrayClosing();
    }
    /// Whether the tray is open once it has come to rest.
    bool OpenAtRest() {
        Play("wait 1");
        return tray->IsTrayVisible();
    }

    Ref<WBNCrossPromoTrayController> tray;
    std::vector<bool> toggles;
};

TEST_F(PromoTrayTest, ASlideThatIsTurnedBackEndsWhereItCameFromAndCountsOnlyAFinishedOpening) {
    OpenTheMapsTray();
    const size_t shown = Impressions();

    // Closing, then opening again halfway: the tray ends open, and that opening is seen.
    tray->ToggleTrayVisible();
    EXPECT_TRUE(ClosingAfterAWhile());
    tray->ToggleTrayVisible();
    EXPECT_FALSE(tray->IsTrayClosing());
    EXPECT_TRUE(OpenAtRest());
    EXPECT_EQ(Impressions(), shown + 1);

    // Closing, opening and closing again: the opening never finished, so nothing more is seen.
    tray->ToggleTrayVisible();
    Briefly();
    tray->ToggleTrayVisible();
    Briefly();
    tray->ToggleTrayVisible();
    EXPECT_FALSE(OpenAtRest());
    EXPECT_EQ(Impressions(), shown + 1);
    // A tray on the move counts as open.
    EXPECT_EQ(toggles, std::vector<bool>(5, true));
}

TEST_F(PromoTrayTest, ForcingItClosedLeavesAClosingOrClosedTrayAlone) {
    OpenTheMapsTray();
    bool closed = false;
    tray->RegisterCallbackForWhenTrayIsClosed([&] { closed = true; });

    tray->ForceCloseTray();
    EXPECT_TRUE(ClosingAfterAWhile());
    tray->ForceCloseTray();
    EXPECT_TRUE(tray->IsTrayClosing());
    EXPECT_FALSE(OpenAtRest());
    EXPECT_TRUE(closed);

    tray->ForceCloseTray();
    EXPECT_FALSE(OpenAtRest());
    EXPECT_THAT(toggles, testing::IsEmpty());
}

// The game keeps its tray open whatever is touched; with the option on, only a touch that both starts and ends
// outside the open tray closes it.
TEST_F(PromoTrayTest, WithTheOptionOnATouchOutsideTheTrayClosesIt) {
    OpenTheMapsTray();
    tray->closeIfTouchedOutsideTray = true;

    Play("drag \"Tile Tower\" 0.5 0.5\nwait 1");
    EXPECT_TRUE(tray->IsTrayVisible());
    EXPECT_FALSE(tray->IsTrayClosing());
    EXPECT_THAT(toggles, testing::IsEmpty());

    Play("tap 0.75 0.3\nwait 1");
    EXPECT_FALSE(tray->IsTrayVisible());
    EXPECT_EQ(toggles, std::vector<bool>{true});

    // A closed tray is not closed again.
    Play("tap 0.75 0.3\nwait 1");
    EXPECT_EQ(toggles, std::vector<bool>{true});
}

}  // namespace
}  // namespace Lumara
