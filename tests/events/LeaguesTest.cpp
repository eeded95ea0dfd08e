/*
 * Plays the leagues manager against a small configuration of four tiers and checks points,
 * promotion, the bots' daily progress and the repair of damaged saves. The fixture shares its
 * configuration with the manager, so a test can change the rules while the manager lives. Games
 * are reported as bare scores, and a restart on a later date makes the bots catch up on the games
 * of the day before. Most checks compare the roster's points by participant before and after such
 * a step.
 */
#include <gmock/gmock.h>

#include <map>

#include "events/EventsTest.h"
#include "events/leagues/WBNLeaguesManager.h"
#include "support/EdgeValues.h"

namespace {

// Stands in for the game around the leagues. It reports that the current deal is a league game,
// which lets a test report results without dealing one.
struct Ladder : WBNLeaguesManager {
    void DealNextLeaguesGame() override {}
    bool IsLeaguesGameActive() const override { return false; }
    bool IsCurrentDealLeaguesGame() const override { return true; }
    void ShowAvatarSelectorView() override {}
    std::string GetUsersCurrentName() const override { return "Tester"; }
    std::shared_ptr<Sprite> GetUsersCurrAvatar() const override { return nullptr; }
    std::shared_ptr<Sprite> GetAvatarForUniqueBotId(int) const override { return nullptr; }
};

struct Player : WBNILeaguesPlayer {
    Player(int points, bool isHuman) : score(points), human(isHuman) {}
    int GetTotalScore() const override { return score; }
    bool IsHumanPlayer() const override { return human; }
    int score;
    bool human;
};

struct Leagues : EventsTest<Ladder> {
    Leagues() {
        // The ids 2 to 25 make 24 bots, while 1 is the player's. That is enough for the largest
        // roster, the top tier's 20, with some to spare for replacements.
        for (int id = 2; id < 26; ++id) {
            config->participantDefinitions.push_back({LocKey::WBN_LEAGUES_PARTICIPANT_NAME_000, id, nullptr});
        }
        for (const int threshold : {100, 300, 600, 1000}) {
            auto& tier = config->tierDefinitions.emplace_back();
            tier.pointsToCompleteTier = threshold;
            tier.botDailyProgressionGamesModifier = 2.5f;
            tier.botDailyProgressionGamesMax = 10;
        }
        // The winner gets 20 points and the second loses 5; tests that count something else
        // replace the list.
        config->pointsForGamePlacement = {20, -5};
        Restart();
    }

    void Restart() {
        Replace();
        Load();
    }

    // The configuration has to be in place before the load, because saved participants and tiers
    // are looked up in it. Kept apart from `Restart` so that a test can change the store between
    // the save and the load.
    void Load() {
        manager->leaguesConfiguration = config;
        manager->LoadMyData(store);
    }

    // Reports one game in two steps, first the points and then the completion. The players live on
    // the stack and are only there for the length of this call.
    void Play(int mine, int theirs) {
        const Player human(mine, true), bot(theirs, false);
        const WBNILeaguesPlayer* players[] = {&human, &bot};
        manager->UpdateLeaguesPointsForGameResult(players);
        manager->OnLeaguesGameCompleted();
    }

    // Keyed by id, so two participants with the same id fall together. The size of the map
    // therefore shows both that a roster is full and that nobody is in it twice.
    std::map<int, int> PointsById() const {
        std::map<int, int> points;
        for (const auto& participant : manager->roster()) {
            points[participant->uniqueId] = participant->currentPoints;
        }
        return points;
    }

    int BotPoints() const {
        int points = 0;
        for (const auto& participant : manager->roster()) {
            points += participant->isHumanPlayer ? 0 : participant->currentPoints;
        }
        return points;
    }

    std::shared_ptr<WBNLeaguesConfiguration> config = std::make_shared<WBNLeaguesConfiguration>();
};

// The loss at zero leaves the total at 0 but is still reported as -5. The tie then brings 20, and
// so does the lower score once the lowest wins, which makes 40.
TEST_F(Leagues, ThePlayerStartsLastNeverGoesBelowZeroAndWinsTies) {
    EXPECT_EQ(manager->GetHumanPlayerParticipantData()->currentRankInTier, 10);
    Play(1, 2);
    EXPECT_EQ(manager->GetPlayerCurrentPoints(), 0);
    EXPECT_EQ(manager->GetHumanPlayerParticipantData()->pointsReceivedInLastGame, -5);
    Play(2, 2);
    config->doesLowestScoreWin = true;
    Play(1, 2);
    EXPECT_EQ(manager->GetPlayerCurrentPoints(), 40);
}

// Three seats but only two results: the player is paid for first place alone, 20, and gets nothing
// for the empty seat.
TEST_F(Leagues, AGameWithAnEmptySeatPaysThePlayerOnce) {
    config->numPlayersPerLeagueGame = 3;
    config->pointsForGamePlacement = {20, 5, 1};
    Play(2, 1);
    EXPECT_EQ(manager->GetPlayerCurrentPoints(), 20);
}

TEST_F(Leagues, EveryRosterOnTheWayUpIsFullAndHasNobodyTwice) {
    for (int game = 0; game < 120; ++game) {
        // The scores 0, 1 and 2 against 1 are a loss, a tie that counts as a win, and a win. Three
        // games bring about 35 points, so 120 games go well past 600, the last threshold below the
        // top tier.
        Play(game % 3, 1);
        if (manager->GetHumanPlayerParticipantData()->ShouldPromote()) {
            manager->UpdateLeaguesPromotionParticipantLogic();
        }
        const auto before = PointsById();
        ASSERT_EQ(before.size(), manager->IsAtMaxLeagueTier() ? 20u : 10u) << game;
        Restart();
        ASSERT_EQ(PointsById(), before) << "the bots rest until another day";
        if (game % 4 == 0) {
            // Every fourth game is followed by a new day, on which the bots' points have to
            // change. The top tier is exempt, as its bots may rest.
            SetDate(Clock::Now().AddDays(1));
            Restart();
            ASSERT_TRUE(manager->IsAtMaxLeagueTier() || PointsById() != before);
        }
    }
    EXPECT_TRUE(manager->IsAtMaxLeagueTier());
}

// The promoted roster of ten is the player, the two bots that passed the threshold, and seven
// newcomers, the tier's own bot among them. The best of those left behind is not among them at
// first, but is the first to return when a place becomes free.
TEST_F(Leagues, ANewRosterKeepsThoseWhoMoveUpAndTheBotLastLeftBehindIsTheFirstBack) {
    constexpr int SPECIAL = 100;
    config->tierDefinitions[1].specialBotDefinitions.push_back({LocKey::WBN_LEAGUES_PARTICIPANT_NAME_000, SPECIAL});
    // Two bots pass the first tier's 100 points with the player; of those who stay behind, the best has 90.
    int behind = 90, bestLeftBehind = 0;
    std::map<int, int> movingUp;
    for (const auto& participant : manager->roster()) {
        if (participant->isHumanPlayer) {
            participant->SetPoints(130);
        } else if (movingUp.size() < 2) {
            // The right side is evaluated before the map gets its new entry, so the size is still
            // 0 and then 1: the two bots get 150 and 120.
            participant->SetPoints(movingUp[participant->uniqueId] = 150 - 30 * int(movingUp.size()));
        } else {
            bestLeftBehind = bestLeftBehind ? bestLeftBehind : participant->uniqueId;
            // `std::exchange` hands out the old value and lowers the next one, so the seven others
            // get 90, 80 and so on down to 30.
            participant->SetPoints(std::exchange(behind, behind - 10));
        }
    }
    manager->UpdateLeaguesPromotionParticipantLogic();
    ASSERT_EQ(manager->GetCurrentLeagueTierId(), 1);

    const auto points = PointsById();
    ASSERT_EQ(points.size(), 10u);
    EXPECT_FALSE(points.contains(bestLeftBehind));
    for (const auto& [id, kept] : movingUp) {
        EXPECT_EQ(points.at(id), kept) << "those who move up keep their points";
    }
    for (const auto& [id, start] : points) {
        if (id != 1 && !movingUp.contains(id)) {
            EXPECT_GE(start, 100) << "a new bot starts within the tier";
            EXPECT_LE(start, points.at(SPECIAL)) << "the tier's own bot starts nearest the threshold";
        }
    }

    // A bot that reaches the threshold leaves, and the one last left behind comes back from below the table.
    const auto leaving =
        manager->roster()[1] == manager->GetActiveLeaguesPlayer(1) ? manager->roster()[2] : manager->roster()[1];
    // Exactly the second tier's threshold. The bot is chosen so that it is not the one in seat 1,
    // where losing the next game could cost it 5 points and leave it at 295.
    leaving->SetPoints(300);
    Play(2, 1);
    const auto back = std::ranges::find(manager->roster(), bestLeftBehind, &WBNLeaguesParticipantData::uniqueId);
    ASSERT_NE(back, manager->roster().end());
    // It was left behind with 90 points and returns with 100, where the tier begins. Its previous
    // rank of 11 is one below the ten in the table.
    EXPECT_EQ((*back)->currentPoints, 100);
    EXPECT_EQ((*back)->previousRankInTier, 11);
    EXPECT_FALSE(PointsById().contains(leaving->uniqueId));
}

TEST_F(Leagues, TheBotsPlayAWholeNumberOfGamesForEachOfThePlayersUpToTheDaysCap) {
    // A won game is worth one point and a lost one nothing, so the bots' points count their games.
    config->pointsForGamePlacement = {1, 0};
    auto& tier = config->tierDefinitions.front();
    // Far out of reach, so that no bot leaves the tier and takes its points out of the sum.
    tier.pointsToCompleteTier = 100000;
    struct Case {
        float modifier;
        int played, cap, simulated;
    };
    // A modifier of 1.5 over three games gives 3 and not 4, so the halves are not added up. Three
    // times four would be 12 and is cut to the cap of 10. Each row ends on a new day, so the next
    // one counts only its own games.
    for (const Case one : {Case{1.5f, 3, 10, 3}, {0.5f, 3, 10, 1}, {3, 4, 10, 10}}) {
        tier.botDailyProgressionGamesModifier = one.modifier;
        tier.botDailyProgressionGamesMax = one.cap;
        for (int game = 0; game < one.played; ++game) {
            Play(1, 2);
        }
        const int before = BotPoints();
        Restart();
        EXPECT_EQ(BotPoints(), before) << "not twice on one day";
        SetDate(Clock::Now().AddDays(1));
        Restart();
        EXPECT_EQ(BotPoints() - before, one.simulated) << one.modifier;
    }
}

// The bots may play ten games that day, and any win would carry one of the seven past the player.
// Only one place is lost, from 3 to 4, so the simulation stops as soon as a bot has got past.
TEST_F(Leagues, InTheTopTierTheBotsRestOnceOneOfThemHasPassedThePlayer) {
    auto& top = config->tierDefinitions.back();
    top.botDailyProgressionGamesModifier = 10;
    top.botDailyProgressionGamesMax = 10;
    manager->GetHumanPlayerParticipantData()->SetPoints(5000);
    manager->UpdateLeaguesPromotionParticipantLogic();
    Play(2, 1);
    // Two bots lead, and each of the others would pass the player with one win.
    int leaders = 2;
    for (const auto& participant : manager->roster()) {
        if (!participant->isHumanPlayer) {
            participant->SetPoints(leaders-- > 0 ? 9000 : manager->GetPlayerCurrentPoints() - 1);
        }
    }
    // The points were set directly, so the ranks have to be worked out again before they can be
    // checked.
    manager->UpdateRanking();
    ASSERT_EQ(manager->GetHumanPlayerParticipantData()->currentRankInTier, 3);
    SetDate(Clock::Now().AddDays(1));
    Restart();
    EXPECT_EQ(manager->GetHumanPlayerParticipantData()->currentRankInTier, 4);
}

TEST_F(Leagues, ASavedTierThatNoLongerExistsIsRepaired) {
    Replace();
    // Written after `Replace` has saved, or that save would overwrite it. Only the indexes 0 to 3
    // exist; 9 ends up as the top tier with a new roster of 20.
    store.SetInt("CurrentTierIndex", 9);
    log.ExpectError("Failed to load participant definition");
    log.ExpectError("Participant was unusable");
    log.ExpectError("Generating new participants");
    Load();
    EXPECT_TRUE(manager->IsAtMaxLeagueTier());
    EXPECT_EQ(PointsById().size(), 20u);
}

// The 15th to the 17th are a Saturday, a Sunday and a Monday. The last bot goes on the Sunday
// only, and with a daily maximum of 0 the bots' own games cannot change the order.
TEST_F(Leagues, TheTopTiersLastBotIsReplacedFromSundayOn) {
    config->tierDefinitions.back().botDailyProgressionGamesMax = 0;
    manager->GetHumanPlayerParticipantData()->SetPoints(5000);
    manager->UpdateLeaguesPromotionParticipantLogic();
    for (const int day : {15, 16, 17}) {
        // Plays on until the last bot is not the one in seat 1, so that the replacement is tested
        // on a bot outside the current game.
        do {
            Play(2, 1);
        } while (manager->GetActiveLeaguesPlayer(1) == manager->roster().back());
        const int last = manager->roster().back()->uniqueId;
        SetDate({2025, 3, day});
        Restart();
        EXPECT_EQ(PointsById().contains(last), day != 16) << day;
    }
}

TEST_F(Leagues, ARestoreLinkOnlyRaisesTheTierAndSparesOneAd) {
    const auto link = [](const char* tier) { return Link("lrst", tier, Ladder::LEAGUES_RESTORE_MD5_SALT); };
    Ladder::AttemptRestoreFromUrl(link("2"));
    EXPECT_EQ(manager->GetCurrentLeagueTierId(), 0);
    log.ExpectError("Leagues Prefab Definitions are missing.");
    manager->DoFirstUpdate();
    // A tier below the one reached changes nothing, and the link to tier 3 fails on its hash, so
    // tier 2 remains, with the 300 points at which it begins.
    Ladder::AttemptRestoreFromUrl(link("1"));
    log.ExpectError("hash code does not match");
    Ladder::AttemptRestoreFromUrl(link("3") + "0");
    EXPECT_EQ(manager->GetCurrentLeagueTierId(), 2);
    EXPECT_EQ(manager->GetPlayerCurrentPoints(), 300);
    // The question uses up the answer: the first deal after the restore is spared its ad, the
    // second is not.
    EXPECT_FALSE(manager->ShouldShowAdForDeal());
    EXPECT_TRUE(manager->ShouldShowAdForDeal());
}

// Every number of the save at an edge of its kind is read in range: the leagues load, play and save with no error,
// without a loop as long as a stored count, and nothing computed from a loaded value overflows.
TEST_F(Leagues, EveryNumberSavedAtTheEdgesOfItsKindLoadsPlaysAndSaves) {
    Play(30, 10);
    for (size_t round = 0; round < EDGE_ROUNDS; ++round) {
        SCOPED_TRACE(round);
        Replace();
        EXPECT_GT(SetNumbersToEdges(store, round), 10U);
        Load();
        // Very high scores on both sides, one game won and one lost, so that the loaded values
        // also go through the calculation of points.
        Play(INT32_MAX / 4, 5);
        Play(0, INT32_MAX / 4);
        RunFrames();
    }
    log.TakeWarnings();
    // Bots whose numbers the configuration does not know are damage, which the leagues repair.
    for (const std::string& error : log.TakeErrors()) {
        EXPECT_THAT(error, testing::AnyOf(testing::HasSubstr("participant definition with ID"),
                                          testing::HasSubstr("Participant was unusable"),
                                          testing::HasSubstr("Active Player was invalid"),
                                          testing::HasSubstr("Leagues data was unplayable")));
    }
}

}  // namespace
