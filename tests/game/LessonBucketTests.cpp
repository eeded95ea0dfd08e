#include "game/app/LumABTestManager.h"
#include "game/inventory/LumPrizeBoxSchedule.h"
#include "screens/LumScreenController.h"
#include "support/GameTest.h"

namespace {

using namespace Lumara;
using enum LumBoosterType;

constexpr int STANDARD = 0;
constexpr int ALTERNATE = 1;

struct Lesson {
    LumBoosterType booster;
    const char* item;
    const char* button;
    /// Counted from 1, as the player reads it.
    int level;
};

/// The booster lessons of the standard first levels.
constexpr std::array STANDARD_LESSONS{
    Lesson{HAMMER, "HAMMER", "Hammer", 9}, Lesson{HORIZ_ARROW, "HORIZ_ARROW", "RowBreaker", 14},
    Lesson{VERT_ARROW, "VERT_ARROW", "ColumnBreaker", 17}, Lesson{COLOR_MATCH, "COLOR_MATCH", "ColorMatcher", 23},
    Lesson{SHUFFLE, "SHUFFLE", "Shuffle", 26}};

using LessonBuckets = GameTest;

/// Places the player in that bucket of the first levels' test, as a collapse of the test does.
void PlaceInBucket(int argBucket) {
    LumABTestManager::gameInstance()
        ->GetTestByName(LumABTestManager::ALTERNATE_FTUE_TEST_NAME)
        ->CollapseToBucket(argBucket, false, true, KRTABTest::CollapseSource::Debug);
    ASSERT_EQ(LumABTestManager::gameInstance()->IsUserInAlternateLevelsBucket(), argBucket == ALTERNATE);
}

/// The number of the first level whose map box, placed by hand, holds the booster; 0 where none does.
int FirstBoxHolding(LumBoosterType argBooster) {
    const int item = LumInventoryManager::instance()->GetItemIDForBoosterType(argBooster);
    for (const LumPrizeBoxDataEvent& box : LumGameLogic::instance()->prizeBoxSchedule->explicitPrizeBoxSchedule) {
        if (std::ranges::any_of(box.prizeBoxData.GetItemDataList(),
                                [&](const auto& argItem) { return argItem.itemID == item; })) {
            return box.levelNumber;
        }
    }
    return 0;
}

// A booster is offered, for coins or a video, from its lesson on and never before, and while it is locked its words
// name its lesson's level: in each bucket, from the levels of that bucket. The second scene's alternate levels teach
// the hammer on level 5, so that there the buckets' lessons differ; in the game's own levels they agree, and each
// lesson's level has the map box that gives a first stock of its booster.
TEST_F(LessonBuckets, EachBucketOffersABoosterFromItsOwnLessonOn) {
    struct Case {
        int bucket;
        int hammerLevel;
    };
    struct Scene {
        const char* name;
        std::vector<Case> buckets;
    };
    // One game goes from bucket to bucket, as a collapse of the test moves a player.
    for (const auto& [scene, buckets] :
         {Scene{"scenes/main", {{STANDARD, 9}, {ALTERNATE, 9}}},
          Scene{"booster_lesson_alternates", {{STANDARD, 9}, {ALTERNATE, 5}, {STANDARD, 9}}}}) {
        scenario.scenes = {scene};
        Restart();
        for (const auto& [bucket, hammerLevel] : buckets) {
            SCOPED_TRACE(fmt::format("{} in bucket {}", scene, bucket));
            PlaceInBucket(bucket);
            auto lessons = STANDARD_LESSONS;
            lessons[0].level = hammerLevel;

            for (const auto& [booster, item, button, level] : lessons) {
                SCOPED_TRACE(button);
                if (std::string_view(scene) == "scenes/main") {
                    EXPECT_EQ(FirstBoxHolding(booster), level);
                }
                // On the level before its lesson: locked, not offered, and naming its lesson's level. The rows share
                // one save, whose furthest level is set back for each, and the map boxes count as opened up to there.
                game().highestUnlockedLevelIndex = level - 2;
                LumScreenController::instance()->SyncHighestPrizeBoxAwardedLevelIndex();
                Play(
                    fmt::format("deal {0}\nstock {1} 0\ntap {2}\nwait-for \"Unlocks at level {3}\" 2\n"
                                "expect-no BoosterRefill",
                                level - 1, item, button, level));
                EXPECT_FALSE(game().IsBoosterOffered(booster));
                Play("to-map");

                // On its lesson's level the lesson teaches it, and gives it for the level.
                game().highestUnlockedLevelIndex = level - 1;
                LumScreenController::instance()->SyncHighestPrizeBoxAwardedLevelIndex();
                Play(fmt::format("deal {0}", level));
                EXPECT_TRUE(game().IsCurrentLevelFTUEForBoosterType(booster));
                EXPECT_TRUE(inventory().IsBoosterInfinite(booster));
                EXPECT_EQ(game().IsBoosterOffered(booster), game().IsRewardedVideoEnabled());
                Play("to-map");
            }
        }
    }
}

}  // namespace
