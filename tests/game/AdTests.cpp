/*
 * Plays ads through the running game and checks three things against each other: the callbacks
 * that the ad manager makes, the events that reach the table service, and the counts of ads shown.
 * The fixture notes callbacks by name and hands out only the events that are new since it was last
 * asked, so the order of those calls matters. The last test follows remote values and a test
 * bucket across a restart without a network.
 */
#include "ads/KRTAdManager.h"
#include "game/app/LumFirebaseRemoteConfig.h"
#include "platform/base/Settings.h"
#include "services/abtests/KRTABTestManager.h"
#include "support/GameTest.h"

namespace {

using namespace std::string_literals;
using Lumara::LumFirebaseRemoteConfig;
using testing::ElementsAre;
using testing::ElementsAreArray;

/// The ads as the game shows them, and what its analytics make of them.
class GameAds : public GameTest {
protected:
    // Asked for on each use instead of kept, so that no test holds on to an old instance.
    static KRTAdManager& ads() { return *KRTAdManager::instance(); }

    /// The names the table service has been sent since the last call, once their upload is due.
    std::vector<std::string> TakeReported() {
        // This moves the game's own time on by 16 seconds, so anything else that is due in that
        // time happens too.
        Play("wait 16");
        std::vector<std::string> names;
        for (const Json& event : EventTableSdk::LOG.Read("event")) {
            names.push_back(event.Get("row").Get("td_session_event").StringOr());
        }
        // The whole log is read each time and the part already handed out is left off: with 3
        // names seen and 7 in the log, the last 4 are returned and 7 is remembered.
        return {names.begin() + std::exchange(seen, names.size()), names.end()};
    }

    Action Note(std::string argStep) {
        return [this, argStep] { steps.push_back(argStep); };
    }

    size_t seen = 0;
    std::vector<std::string> steps;
};

// The cases share one game and depend on their order: the video that never reports leaves its
// trace in the events of the next one.
TEST_F(GameAds, EachEndOfAVideoIsReportedAndCountedOnce) {
    const struct {
        const char* name;
        const char* fill;
        const char* neverReport;
        const char* tap;
        std::vector<std::string> steps;
        std::vector<std::string> reported;
        int shown;
    } cases[] = {
        // Its card stays up until the next video is accepted, which notes the retry.
        {"never reported", "true", "true", "", {"started"}, {"RVRequested", "RVStarted", "AdTimeoutPossible"}, 1},
        {"watched",
         "true",
         "false",
         "",
         {"started", "paid"},
         {"RVRequested", "AdRetryAfterPriorIncomplete", "RVStarted", "AdShown", "Rewarded", "RVRewarded",
          "RVCompleted"},
         1},
        {"skipped",
         "true",
         "false",
         "PlaceholderVideo(Clone)/Close",
         {"started", "skipped"},
         {"RVRequested", "RVStarted", "AdShown", "Rewarded", "RVSkipped", "RVCompleted"},
         1},
        {"unfilled", "false", "false", "", {"none"}, {"RVRequested", "RVFailed"}, 0},
    };
    Start();
    // Drops the events of the start, so that the first case sees only its own.
    TakeReported();
    for (const auto& test : cases) {
        Settings::Override("ads.fill", test.fill);
        Settings::Override("ads.neverReport", test.neverReport);
        steps.clear();
        // The lifetime count runs on through the cases, so only its growth is compared.
        const int shownBefore = ads().adsShownLifetime;
        ads().DisplayRewardedVideo(Note("started"), Note("paid"), Note("skipped"), Note("none"));
        if (*test.tap) {
            Play(fmt::format("wait 1\ntap {}", test.tap));
        }
        Play("wait 10");
        // The full list is compared in order, so a callback made twice or one too many fails as
        // well.
        EXPECT_THAT(steps, ElementsAreArray(test.steps)) << test.name;
        EXPECT_THAT(TakeReported(), ElementsAreArray(test.reported)) << test.name;
        EXPECT_EQ(ads().adsShownLifetime - shownBefore, test.shown) << test.name;
        // Only the video that never reports is still up after the waits.
        EXPECT_EQ(ads().isShowingAd(), test.name == "never reported"s) << test.name;
    }
}

TEST_F(GameAds, AnInterstitialAndABannerAreReportedWithTheirRecords) {
    Start();
    TakeReported();
    EXPECT_TRUE(ads().DisplayAd(Note("started"), Note("finished"), Note("none")));
    Play("wait 1\ntap PlaceholderAd(Clone)/Close");
    EXPECT_THAT(steps, ElementsAre("started", "finished"));
    EXPECT_THAT(TakeReported(), ElementsAre("InterstitialAdImpression", "AdShown", "Ad"));
    // A first ad counts once in each of the three spans.
    EXPECT_EQ(std::tuple(ads().adsShownInSession, ads().adsShownToday, ads().adsShownLifetime), std::tuple(1, 1, 1));

    ads().ShowBannerAd(KRTAdManager::BannerAdPosition::BottomCenter);
    Play("wait 2");
    EXPECT_TRUE(ads().hasReceivedBannerAd());
    ads().DismissBannerAd();
    // Taken after the banner is dismissed, so this covers its whole life on the screen.
    EXPECT_THAT(TakeReported(), ElementsAre("AdShown", "Banner"));
    EXPECT_EQ(ads().adsShownLifetime, 1) << "a banner is no full-screen ad";
}

TEST_F(GameAds, RemoteValuesAndTheTestBucketSurviveAnOfflineRestart) {
    // The boot starts the remote configuration, once consent is given.
    scenario.scenes = {"scenes/boot"};
    Files::Write(Paths::Join(Paths::dataDirectory(), "remote-config.json"), R"({"probe": 7})");
    Play("tap Accept");
    Start();
    Play("wait 3");
    // Gives -1 when the test has no active bucket.
    const auto bucket = [] {
        const auto* active = KRTABTestManager::instance()->GetTestByName("AlternateFTUETest")->GetActiveBucket();
        return active ? active->id : -1;
    };
    const int placed = bucket();
    // The default is 0, so a 7 can only have come from the remote values.
    EXPECT_EQ(LumFirebaseRemoteConfig::current().GetRemoteConfigValueInt("probe", 0, 0, 9), 7);

    // With the source gone and the network off, the 7 read after the restart must come from what
    // the game itself kept.
    Files::Delete(Paths::Join(Paths::dataDirectory(), "remote-config.json"));
    Play("offline\ndays 1");
    Restart();
    Play("wait 3");
    EXPECT_EQ(bucket(), placed);
    EXPECT_EQ(LumFirebaseRemoteConfig::current().GetRemoteConfigValueInt("probe", 0, 0, 9), 7);
}

}  // namespace
