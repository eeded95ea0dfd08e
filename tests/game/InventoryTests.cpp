/*
 * Checks the player's stock of boosters, coins, hearts and timed boosters, and the prize boxes
 * that fill it. Each test calls Start before it touches the game, then changes the inventory
 * directly or through scripted steps given to Play. Where a result must outlast the session,
 * Restart comes between the change and the checks, so they read what was saved and loaded. Time is
 * driven by the scripts: the number after "sleep" or "days" is in days, the one after "wait" in
 * seconds.
 */
#include "core/app/KRTAppManager.h"
#include "core/storage/KRTDictionaryStorage.h"
#include "core/time/KRTDateTime.h"
#include "game/inventory/LumPrizeBoxSchedule.h"
#include "platform/base/Range.h"
#include "support/GameTest.h"

namespace {

using namespace Lumara;
using enum LumBoosterType;

using Inventory = GameTest;

TEST_F(Inventory, CountsStayWithinTheirLimitsAndSurviveARestart) {
    Start();
    inventory().AddCountForBoosterType(HAMMER, 500);
    inventory().AddCountForBoosterType(SHUFFLE, -3);
    // Two additions of the largest int would overflow a plain sum; the total has to stop at
    // MOST_COUNT instead.
    inventory().AddCoins(INT32_MAX);
    inventory().AddCoins(INT32_MAX);

    Restart();
    EXPECT_EQ(inventory().GetCountForBoosterType(HAMMER), 99);
    EXPECT_EQ(inventory().GetCountForBoosterType(SHUFFLE), 0);
    EXPECT_EQ(inventory().GetCurrentCoinCount(), Ranges::MOST_COUNT);
    EXPECT_EQ(inventory().GetCurrentHeartCount(), 5);
}

TEST_F(Inventory, AnOlderSaveKeepsItsBoostersAndAsksForTheNewFeatures) {
    Start();
    game().highestUnlockedLevelIndex = game().levelIndexToUnlockPreLevelBoosters + 1;
    KRTDictionaryStorage older;
    // Writes 4, 5, 6 and 7 for types 0 to 3. SHUFFLE gets no entry of its own here, yet is
    // expected below at 7, the same as COLOR_MATCH, while PRE_FLYER stays at 0.
    for (int type = 0; type < 4; ++type) {
        older.SetInt(Format("BOOSTER_COUNT_{0}", type), type + 4);
    }
    inventory().LoadMyData(older);

    for (const auto& [type, count] :
         {std::pair{HAMMER, 4}, {HORIZ_ARROW, 5}, {VERT_ARROW, 6}, {COLOR_MATCH, 7}, {SHUFFLE, 7}, {PRE_FLYER, 0}}) {
        EXPECT_EQ(inventory().GetCountForBoosterType(type), count) << static_cast<int>(type);
    }
    EXPECT_EQ(inventory().GetCurrentHeartCount(), 5);
    EXPECT_TRUE(game().isMigratingUserNeedingPreLevelBoosterFTUE);
    KRTDictionaryStorage saved;
    game().SaveMyData(saved);
    // The default is the opposite of what is expected, here and in the check after the second
    // load, so a key that was never written fails the test.
    EXPECT_TRUE(saved.GetBool("ShouldShowNewFeaturePopup", false));

    // Once the newer keys are there, the older ones no longer stand in for the boosters they did not know.
    older.SetInt(Format("ITEM_COUNT_{0}", LumInventoryManager::COIN_ITEM_ID), 30);
    older.SetInt(Format("ITEM_COUNT_{0}", 4), 2);
    // Clears what the first load set, so that the last check shows whether the second load asks
    // for the prompt again.
    game().SetShouldShowNewFeaturePrompt(false);
    inventory().LoadMyData(older);
    EXPECT_EQ(inventory().GetCountForBoosterType(SHUFFLE), 0);
    game().SaveMyData(saved);
    EXPECT_FALSE(saved.GetBool("ShouldShowNewFeaturePopup", true));
}

TEST_F(Inventory, TimedBoostersAddUpCostNothingAndRunOut) {
    Start();
    inventory().SetCountForBoosterType(PRE_BOMB, 2);
    LumPrizeBoxData box;
    box.AddPrizeBoxItem(PRE_BOMB, 30, true);
    inventory().AddItemsFromPrizeBox(box);
    inventory().AddItemsFromPrizeBox(box);
    // Spending one while the booster is timed must leave the stock of 2 alone, as the last check
    // confirms.
    inventory().AddCountForBoosterType(PRE_BOMB, -1);

    Restart();
    EXPECT_TRUE(inventory().IsBoosterInfinite(PRE_BOMB));
    // Two boxes of 30 minutes add up to 60, rather than the second replacing the first.
    EXPECT_EQ(inventory().GetTotalMinutesDurationForUnlimitedBooster(PRE_BOMB), 60);
    EXPECT_NEAR(inventory().GetTotalSecondsRemainingForUnlimitedBooster(PRE_BOMB), 3600, 10);

    // A day is far more than the 60 minutes held, so the booster has run out.
    Play("sleep 1\nwait 1");
    EXPECT_FALSE(inventory().IsBoosterInfinite(PRE_BOMB));
    EXPECT_EQ(inventory().GetCountForBoosterType(PRE_BOMB), 2);
}

// A calendar moved either way gives no time to what the clock limits and takes none: set back, set right, or set
// forward past that, with the game running or restarted, only the seconds played count, and a booster runs out when
// time has passed. Each line runs on a fresh 30-minute booster and a heart under way.
TEST_F(Inventory, ACalendarMovedEitherWayAddsNoTimeToATimedBoosterAndTakesNone) {
    Start();
    constexpr int SECONDS_A_HEART = LumInventoryManager::MINUTES_NEEDED_TO_GENERATE_HEART * 60;
    const double minute = 1.0 / (24 * 60);
    // "days" moves only the calendar, while "sleep" lets time really pass. Back a day, then on by
    // a day and 31 minutes, with two waits of a second, leaves 1800 - 2 = 1798 seconds; sleeping
    // 29 minutes and waiting a second leaves 59.
    for (const auto& [steps, secondsLeft] : {
             std::pair{std::string("days -1\nwait 1\ndays 1\nwait 1"), 30 * 60 - 2},
             {Format("days -1\nwait 1\ndays {0}\nwait 1", 1 + 31 * minute), 30 * 60 - 2},
             {Format("restart\ndays -1\nwait 1\ndays {0}\nwait 1", 1 + 31 * minute), 30 * 60 - 2},
             {Format("days {0}\nwait 1", 31 * minute), 30 * 60 - 1},
             {Format("sleep {0}\nwait 1", 29 * minute), 60 - 1},
             {Format("sleep {0}\nwait 1", 31 * minute), -1},
         }) {
        // A day's sleep outlasts the previous row's booster, so none of its time carries into this
        // row.
        Play("sleep 1\nwait 1");
        inventory().SetLimitedTimeForInfiniteBooster(PRE_BOMB, 30);
        // One heart short of the 5 that a new player has, so that a heart is due.
        inventory().SetCountForItemID(LumInventoryManager::HEART_ITEM_ID, 4);
        inventory().nextTimeToGenerateHeart = LumInventoryManager::GetNextHeartGenerationTime();
        KRTAppManager::instance()->SaveApplicationState(true);
        Play(steps);
        EXPECT_NEAR(inventory().GetTotalSecondsRemainingForUnlimitedBooster(PRE_BOMB), secondsLeft, 5) << steps;
        // Only an upper bound: the next heart may be nearer, but never further off than one full
        // interval.
        EXPECT_LE((inventory().nextTimeToGenerateHeart - KRTDateTime::Now()).totalSeconds(), SECONDS_A_HEART) << steps;
    }
}

TEST_F(Inventory, ADrawnPrizeBoxHoldsOnlyBoostersAndOneTimedAtMost) {
    Start();
    for (int i = 0; i < 300; ++i) {
        Clock::Advance(0.37f);
        const auto items = LumPrizeBoxData::GeneratePrizeBoxData().GetItemDataList();
        ASSERT_FALSE(items.empty());
        EXPECT_LE(std::ranges::count(items, true, &LumPrizeBoxItemData::countIsTimeMinutes), 1);
        for (const auto& item : items) {
            // NONE marks an item that is no booster, such as coins or hearts.
            EXPECT_NE(inventory().GetBoosterTypeForItemID(item.itemID), NONE);
            EXPECT_GT(item.count, 0);
        }
    }
}

TEST_F(Inventory, PrizeBoxesKeepTheirPlacesOnTheMapInWhateverOrderTheyAreAskedFor) {
    const auto places = [] {
        std::vector<int> indexes;
        for (int index = game().prizeBoxSchedule->startLevelIndex; index < 400; ++index) {
            if (game().IsPrizeBoxAtLevelIndex(index)) {
                indexes.push_back(index);
            }
        }
        return indexes;
    };
    Start();
    const std::vector<int> first = places();
    // Keeps the loop below from passing on an empty or nearly empty list.
    ASSERT_GT(first.size(), 15);
    for (size_t i = 1; i < first.size(); ++i) {
        EXPECT_THAT(first[i] - first[i - 1], testing::AllOf(testing::Ge(15), testing::Le(20)));
    }

    Restart();
    // Asks for the furthest level first, where places() climbs from the start, so boxes placed
    // according to the order of asking would differ from the first list.
    game().IsPrizeBoxAtLevelIndex(399);
    EXPECT_EQ(places(), first);
}

}  // namespace
