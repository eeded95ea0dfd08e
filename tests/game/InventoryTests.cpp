#include "game/inventory/LumPrizeBoxSchedule.h"
#include "support/GameTest.h"

namespace {

using namespace Lumara;
using enum LumBoosterType;

using Inventory = GameTest;

TEST_F(Inventory, CountsStayWithinTheirLimitsAndSurviveARestart) {
    Start();
    inventory().AddCountForBoosterType(HAMMER, 500);
    inventory().AddCountForBoosterType(SHUFFLE, -3);
    inventory().AddCoins(INT32_MAX);
    inventory().AddCoins(INT32_MAX);

    Restart();
    EXPECT_EQ(inventory().GetCountForBoosterType(HAMMER), 99);
    EXPECT_EQ(inventory().GetCountForBoosterType(SHUFFLE), 0);
    EXPECT_EQ(inventory().GetCurrentCoinCount(), INT32_MAX);
    EXPECT_EQ(inventory().GetCurrentHeartCount(), 5);
}

TEST_F(Inventory, TimedBoostersAddUpCostNothingAndRunOut) {
    Start();
    inventory().SetCountForBoosterType(PRE_BOMB, 2);
    LumPrizeBoxData box;
    box.AddPrizeBoxItem(PRE_BOMB, 30, true);
    inventory().AddItemsFromPrizeBox(box);
    inventory().AddItemsFromPrizeBox(box);
    inventory().AddCountForBoosterType(PRE_BOMB, -1);

    Restart();
    EXPECT_TRUE(inventory().IsBoosterInfinite(PRE_BOMB));
    EXPECT_EQ(inventory().GetTotalMinutesDurationForUnlimitedBooster(PRE_BOMB), 60);
    EXPECT_NEAR(inventory().GetTotalSecondsRemainingForUnlimitedBooster(PRE_BOMB), 3600, 10);

    Play("days 1\nwait 1");
    EXPECT_FALSE(inventory().IsBoosterInfinite(PRE_BOMB));
    EXPECT_EQ(inventory().GetCountForBoosterType(PRE_BOMB), 2);
}

TEST_F(Inventory, ADrawnPrizeBoxHoldsOnlyBoostersAndOneTimedAtMost) {
    Start();
    for (int i = 0; i < 300; ++i) {
        Clock::Advance(0.37f);
        const auto items = LumPrizeBoxData::GeneratePrizeBoxData().GetItemDataList();
        ASSERT_FALSE(items.empty());
        EXPECT_LE(std::ranges::count(items, true, &LumPrizeBoxItemData::countIsTimeMinutes), 1);
        for (const auto& item : items) {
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
    ASSERT_GT(first.size(), 15);
    for (size_t i = 1; i < first.size(); ++i) {
        EXPECT_THAT(first[i] - first[i - 1], testing::AllOf(testing::Ge(15), testing::Le(20)));
    }

    Restart();
    game().IsPrizeBoxAtLevelIndex(399);
    EXPECT_EQ(places(), first);
}

}  // namespace
