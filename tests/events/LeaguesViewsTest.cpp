/*
 * Runs the leagues of a showcase scene and checks what the player would see: leaderboard rows,
 * tier badge, results header, promotion popup and the count of points after a win. The fixture
 * holds the scene's manager and shares its configuration object, so a test changes tiers or bots
 * through `config` and the manager sees it. Changes have to come before the step that reads them,
 * be it a reload, a rebuilt hub or a badge set up again. The views animate in scene time, so the
 * tests advance frames or seconds before they look, and the results are read from texts, sprites
 * and positions.
 */
#include "core/storage/KRTDictionaryStorage.h"
#include "events/leagues/WBNLeaguesHubController.h"
#include "events/leagues/WBNLeaguesManager.h"
#include "events/leagues/WBNLeaguesPrefabDefinitions.h"
#include "events/leagues/WBNLeaguesPromotionController.h"
#include "events/leagues/WBNLeaguesResultsHeaderView.h"
#include "events/leagues/WBNLeaguesUIManager.h"
#include "metaui/ShowcaseTest.h"

namespace {

/// The showcase's leagues. Each test loads their configuration anew, and may change it.
class LeaguesViews : public ShowcaseTest {
protected:
    // The instances are fetched only after the scene has loaded and run a few frames, because they
    // belong to that scene.
    LeaguesViews() {
        Scene::Load("showcase/leagues");
        RunFrames(5);
        ui = KRTUIManager::instance().As<ShowcaseUIManager>();
        manager = WBNLeaguesManager::instance();
        config = manager->leaguesConfiguration;
    }

    /// Starts afresh, as on a first run.
    void Reload() {
        KRTDictionaryStorage empty;
        manager->LoadMyData(empty);
    }

    // The second lets the hub open before its element is taken. A test that times the hub's
    // animations can't use this helper, as that second would already be spent.
    Ref<WBNLeaguesHubElements> ShowHub() {
        manager->uiManager->ShowLeaguesHubUI();
        RunSeconds(1);
        return manager->uiManager->leaguesHubController->currentlyDisplayedElement();
    }

    /// A league game that the player wins, up to the hub's end-of-game sequence.
    void WinAGame() {
        struct Side : WBNILeaguesPlayer {
            Side(int argScore, bool argIsHuman) : score(argScore), isHuman(argIsHuman) {}
            int GetTotalScore() const override { return score; }
            bool IsHumanPlayer() const override { return isHuman; }
            int score;
            bool isHuman;
        };
        // Two points to one makes the human the winner.
        const Side human(2, true), bot(1, false);
        const WBNILeaguesPlayer* players[] = {&human, &bot};
        manager->UpdateLeaguesPointsForGameResult(players);
        manager->OnLeaguesGameCompleted();
        manager->OnEndGameFlowFinishedForLeaguesDeal();
    }

    Ref<WBNLeaguesManager> manager;
    std::shared_ptr<WBNLeaguesConfiguration> config;
};

TEST_F(LeaguesViews, ASmallPoolOfBotsShowsTheRowsThereAreAtTheirHeights) {
    // The roster was already drawn from the full pool when the scene loaded, so the cut takes
    // effect only with the reload below. Three bots and the player make the roster of four.
    config->participantDefinitions.resize(3);
    log.ExpectError("Generating new participants for tier and next game");
    Reload();
    ASSERT_EQ(manager->roster().size(), 4u);
    const auto board = ShowHub()->GetLeaderboard();
    const auto& player = board->GetLeaderboardPlayer();
    const float bot = board->GetLeaderboardBots().front()->GetHeight(), taller = player->GetHeight() - bot;
    // Neighbouring ranks lie one bot row and one gap apart, so taking the bot's height from the
    // distance between ranks 1 and 2 leaves the gap.
    const float gap =
        (board->GetLeaderboardPlayerParticipantHeight(1) - board->GetLeaderboardPlayerParticipantHeight(2)) - bot;
    EXPECT_FLOAT_EQ(board->GetLeaderboardPlayerParticipantHeight(4), gap) << "the last rank sits lowest";
    int shown = 0;
    for (const auto& row : board->GetLeaderboardBots()) {
        if (row->sceneObject().activeSelf()) {
            ++shown;
            // Heights count up from the bottom: rank 4 lies one gap up, and rank 2 two rows and
            // two gaps above that. A row ranked better than the player also rises by what the
            // player's row has over a bot's, since that row lies beneath it.
            const float expected =
                gap + float(4 - row->GetRank()) * (bot + gap) + (row->GetRank() < player->GetRank() ? taller : 0);
            EXPECT_FLOAT_EQ(row->rectTransform().anchoredPosition().y, expected) << row->GetRank();
        }
    }
    EXPECT_EQ(shown, 3);
    EXPECT_FLOAT_EQ(player->rectTransform().anchoredPosition().y, board->GetLeaderboardPlayerParticipantHeight(4));
}

TEST_F(LeaguesViews, AHubWithoutAFooterForItsLayoutStillShowsItsRoster) {
    manager->leaguesPrefabDefs->leaguesHubFooterPrefabs.clear();
    log.ExpectError("Unable to find matching next game footer prefab");
    // The hub that stands was built with its footer, so it is destroyed and built again from the
    // emptied prefab list.
    manager->uiManager->leaguesHubController->sceneObject().Destroy();
    manager->uiManager->InitUI();
    const auto hub = ShowHub();
    EXPECT_FALSE(hub->footer());
    EXPECT_TRUE(hub->GetLeaderboard()->GetLeaderboardPlayer()->sceneObject().activeInHierarchy());
}

TEST_F(LeaguesViews, ABadgeShowsTheLayersOfItsTierWhateverAnEarlierTierHid) {
    const auto badge = Template<WBNLeaguesBadge>("leagues/badge").Instantiate(ui->GetUiRoot());
    auto& tier = config->tierDefinitions.front();
    const auto prize = tier.prizeSprite = Sprite::Find("leagues/badge_prize");
    const auto laurel = Sprite::Find("leagues/badge_laurel");
    struct Case {
        bool hasPrize, hasLaurel, showsPrize, showsLaurel;
    };
    // One badge goes through the steps in order. The third brings back both layers that the second
    // hid, which fails if a hidden layer is never switched on again.
    for (const Case& step : {Case{true, true, true, true}, Case{false, false, false, false},
                             Case{true, true, true, true}, Case{true, false, true, false}}) {
        tier.prizeSprite = step.hasPrize ? prize : nullptr;
        tier.laurelSprite = step.hasLaurel ? laurel : nullptr;
        badge->SetUpLeagueBadgeIcon(&*manager);
        EXPECT_EQ(badge->leagueTierBadgePrize->sceneObject().activeSelf(), step.showsPrize);
        EXPECT_EQ(badge->leagueTierBadgeLaurel->sceneObject().activeSelf(), step.showsLaurel);
    }
    // The last step had no laurel, so the layer is hidden but still holds the sprite it was given
    // before.
    EXPECT_EQ(badge->leagueTierBadgeLaurel->sprite(), laurel);
}

TEST_F(LeaguesViews, TheResultsHeaderNamesTheTierOfALeagueGameAndElseKeepsItsOwn) {
    const auto header = Template<WBNLeaguesResultsHeaderView>("leagues/results_header").Instantiate(ui->GetUiRoot());
    std::vector<bool> arrows;
    header->Populate([&](bool argLeft) { arrows.push_back(argLeft); });
    header->SetHeaderLabel("Level 12");
    EXPECT_FALSE(header->IsShowingLeaguesHeader());
    EXPECT_EQ(header->sceneObject().FindDescendant("Default/Title")->GetComponent<Text>()->text(), "Level 12");

    manager->DealNextLeaguesGame();
    // Reaching the tier's target promotes the player before the header is filled. The header then
    // names the tier the game was played in, while its badge is that of the next tier, index 1.
    manager->GetHumanPlayerParticipantData()->SetPoints(config->tierDefinitions.front().pointsToCompleteTier);
    manager->UpdateLeaguesPromotionParticipantLogic();
    header->Populate([&](bool argLeft) { arrows.push_back(argLeft); });
    header->SetHeaderLabel("You won");
    EXPECT_TRUE(header->IsShowingLeaguesHeader());
    const auto leagues = header->sceneObject().FindDescendant("Leagues");
    EXPECT_EQ(leagues->FindDescendant("Tier")->GetComponent<Text>()->text(), "Acorn League") << "where it was played";
    EXPECT_EQ(leagues->FindDescendant("Subheader")->GetComponent<Text>()->text(), "You won");
    EXPECT_EQ(leagues->FindDescendant("Badge/Base")->GetComponent<Image>()->sprite(),
              config->tierDefinitions[1].baseSprite);
    header->ControllerSwitchPage(true);
    header->ControllerSwitchPage(false);
    // The header was populated twice, yet a page switch is recorded once: the second callback
    // replaces the first.
    EXPECT_EQ(arrows, (std::vector<bool>{true, false}));
}

TEST_F(LeaguesViews, AMissedPromotionOpensWithTheHubAndTheBackKeyClosesItOnTheNewRoster) {
    // The info popup must not open by itself, because the test asserts which view is displayed.
    manager->autoShowLeaguesInfoPopup = false;
    // Only the points are set and the promotion logic is not called, so it is the opening of the
    // hub that has to notice the promotion.
    manager->GetHumanPlayerParticipantData()->SetPoints(config->tierDefinitions.front().pointsToCompleteTier);
    const auto hub = ShowHub();
    const auto popup = manager->uiManager->leaguesPromotedController;
    ASSERT_TRUE(popup);
    EXPECT_TRUE(ui->IsViewDisplayed(popup.As<KRTIPresentableUIView>()));
    EXPECT_EQ(manager->GetCurrentLeagueTierId(), 1);
    ui->OnAndroidBackButtonPressed();
    RunSeconds(2);
    EXPECT_FALSE(popup) << "destroyed once dismissed";
    EXPECT_TRUE(ui->IsViewDisplayed(manager->uiManager->leaguesHubController.As<KRTIPresentableUIView>()));
    EXPECT_EQ(hub->sceneObject().FindDescendant("Tier/Title")->GetComponent<Text>()->text(), "Silver Brook League");
    ui->OnAndroidBackButtonPressed();
    RunSeconds(1);
    EXPECT_TRUE(ui->IsViewDisplayed(manager->uiManager->leaguesHubController.As<KRTIPresentableUIView>()))
        << "the hub keeps the back key";
}

TEST_F(LeaguesViews, TheHubCountsAWinPointByPointAndATurnOfTheDeviceEndsTheCount) {
    manager->autoShowLeaguesInfoPopup = false;
    WinAGame();
    // The element is read directly and not through `ShowHub`, which would run a second of the
    // sequence timed below.
    const auto hub = manager->uiManager->leaguesHubController->currentlyDisplayedElement();
    const auto& player = hub->GetLeaderboard()->GetLeaderboardPlayer();
    const auto points = [&] { return player->GetPointsNumberLabel()->text(); };
    EXPECT_EQ(points(), "0");
    RunSeconds(1.7f);
    EXPECT_EQ(points(), "0") << "the count waits for the badge to land";
    RunSeconds(0.1f);
    EXPECT_EQ(points(), "1");
    RunSeconds(0.2f);
    EXPECT_EQ(points(), "2");
    // The layout passed is the current one, so the element stays the same and only the handling of
    // a turn is tested: the points jump from 2 to the final 25 and the row stands at the height of
    // its rank.
    manager->uiManager->leaguesHubController->HandleLayoutChanged(KRTUIManager::currentLayout());
    EXPECT_EQ(points(), "25");
    EXPECT_EQ(player->rectTransform().anchoredPosition().y,
              hub->GetLeaderboard()->GetLeaderboardPlayerParticipantHeight(player->GetRank()));
    RunSeconds(5);
    EXPECT_EQ(points(), "25") << "nothing counts on after the turn";
}

}  // namespace
