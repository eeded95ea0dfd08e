/*
 * Checks two remote controls over the game, each across several runs within one test: typed
 * configuration values, and the placement of a player in an A/B test. Both fixtures replay a
 * launch instead of changing one live object: Launch saves the old configuration object, clears
 * the scene and loads a new object from that save, while Run starts the services, reads the active
 * bucket and quits. What is served or targeted has to be set before the launch that is meant to
 * see it.
 */
#include "platform/sdk/EventTableSdk.h"
#include "services/config/KRTFirebaseRemoteConfig.h"
#include "support/ServicesTest.h"

namespace {

using testing::HasSubstr;

class RemoteConfigTest : public ServicesTest {
protected:
    // Writing the file changes nothing by itself: a launch has to fetch it, and one soon after an
    // earlier fetch does not.
    void Serve(const std::string& argJson) const { Files::Write(data.Path("remote-config.json"), argJson); }

    /// A new run of the game, up to where the values have been activated.
    void Launch(bool argEnabled = true) {
        // The first launch has no earlier object to save. Later ones must save before emplace
        // destroys the old object, or what that run gathered would be lost.
        if (config) {
            config->SaveMyData(saved);
        }
        Scene::Reset();
        config.emplace();
        config->LoadMyData(saved);
        config->Initialize(&AnalyticsSuite::defaultApp(), argEnabled, false);
        RunFrames(6);
    }

    std::optional<KRTFirebaseRemoteConfig> config;
};

// A number is read in the range its reader gives: one past it, of any size, reads as the nearer end, never as its low
// bits, and one of another kind as the default, each told once under its key.
TEST_F(RemoteConfigTest, ValuesAreTypedInTheirRangeAndFallBackToTheDefault) {
    // Cut to 32 bits, 4294967303 (2^32 + 7) would be 7 and -4294967295 (-2^32 + 1) would be 1.
    // Both lie inside the int ranges asked for below, so a truncated value would look valid.
    Serve(R"({"big": 4294967303, "low": -4294967295, "on": true, "rate": 0.25, "name": "fox", "half": 0.5,)"
          R"( "abtest3_bucket": "B"})");
    Launch();
    log.TakeWarnings();
    // The second round must add no warning. Even big, which three readers ask for with two
    // different ranges, is told once, with the 99 of its first read.
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(config->GetRemoteConfigValueInt("big", 0, 0, 99), 99);
        EXPECT_EQ(config->GetRemoteConfigValueInt("low", 0, -5, 99), -5);
        EXPECT_EQ(config->GetRemoteConfigValueInt("name", 5, 0, 99), 5);
        EXPECT_EQ(config->GetRemoteConfigValueInt("half", 5, 0, 99), 5);
        // A default is held to the range too: 500 becomes 99, without a warning.
        EXPECT_EQ(config->GetRemoteConfigValueInt("missing", 500, 0, 99), 99);
        EXPECT_EQ(config->GetRemoteConfigValueFloat("rate", 0, 0, 1), 0.25f);
        EXPECT_EQ(config->GetRemoteConfigValueFloat("big", 0, 0, 1), 1.f);
        // A value that may be absent: nothing, or what is no whole number, is none.
        EXPECT_EQ(config->FindRemoteConfigValueInt("big", 0, 99), 99);
        EXPECT_EQ(config->FindRemoteConfigValueInt("half", 0, 99), std::nullopt);
        EXPECT_EQ(config->FindRemoteConfigValueInt("missing", 0, 99), std::nullopt);
    }
    EXPECT_THAT(log.TakeWarnings(),
                ElementsAre("The remote configuration's big of 4294967303 is out of range and reads as 99",
                            "The remote configuration's low of -4294967295 is out of range and reads as -5",
                            "The remote configuration's name of fox is not a number it can hold and reads as 5",
                            "The remote configuration's half of 0.5 is not a number it can hold and reads as 5"));
    EXPECT_TRUE(config->GetRemoteConfigValueBool("on", false));
    EXPECT_EQ(config->GetRemoteConfigValueString("missing", "default"), "default");
    EXPECT_THAT(config->GetGenericABTestBuckets(), ElementsAre(testing::Pair("abtest3_bucket", "B")));
    // Local defaults put the served number out of play, so big gives 5 and not the 99 it was
    // clamped to above.
    config->SetUseLocalDefaults(true);
    EXPECT_EQ(config->GetRemoteConfigValueInt("big", 5, 0, 99), 5);
}

// The reads with a default alone take what their type holds: the service's whole number as 64 bits, of which an int
// keeps the low 32, and what is no number of the type is an exception that reads as the default.
TEST_F(RemoteConfigTest, TheReadsWithADefaultKeepTheirTypes) {
    Serve(R"({"big": 4294967303, "low": -4294967295, "most": 9223372036854775807, "rate": 0.25, "name": "fox",)"
          R"( "half": 0.5, "twelve": 12})");
    Launch();
    EXPECT_EQ(config->GetRemoteConfigValueInt("big", 5), 7);
    EXPECT_EQ(config->GetRemoteConfigValueInt("low", 5), 1);
    // The largest 64-bit number has all its low 32 bits set, which is -1 as an int.
    EXPECT_EQ(config->GetRemoteConfigValueInt("most", 5), -1);
    EXPECT_EQ(config->GetRemoteConfigValueInt("missing", 5), 5);
    EXPECT_EQ(config->GetRemoteConfigValueLong("big", 5), 4294967303);
    EXPECT_EQ(config->GetRemoteConfigValueLong("most", 5), INT64_MAX);
    EXPECT_EQ(config->GetRemoteConfigValueDouble("rate", 5), 0.25);
    EXPECT_EQ(config->GetRemoteConfigValueDouble("big", 5), 4294967303.0);
    EXPECT_EQ(config->GetRemoteConfigValueDouble("missing", 5), 5.0);
    const struct {
        const char* key;
        std::function<double()> read;
    } notNumbers[] = {
        {"name", [&] { return config->GetRemoteConfigValueInt("name", 5); }},
        {"half", [&] { return config->GetRemoteConfigValueInt("half", 5); }},
        {"half", [&] { return config->GetRemoteConfigValueLong("half", 5); }},
        {"name", [&] { return config->GetRemoteConfigValueDouble("name", 5); }},
    };
    for (const auto& each : notNumbers) {
        EXPECT_EQ(each.read(), 5) << each.key;
        // TakeErrors empties the list, so each row is checked against its own error alone and none
        // is left to fail the test at its end.
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(std::string("trying to get key: ") + each.key)));
    }

    // From the fallback cache, without the service, an int is a number that an int holds.
    Launch(false);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Failed to obtain Firebase Remote Config instance")));
    EXPECT_EQ(config->GetRemoteConfigValueInt("twelve", 5), 12);
    EXPECT_EQ(config->GetRemoteConfigValueLong("big", 5), 4294967303);
    EXPECT_EQ(config->GetRemoteConfigValueInt("missing", 5), 5);
    // The service's big read as 7 above, but here 2^32 + 7 is refused because it does not fit an
    // int, while the long read takes it whole.
    EXPECT_EQ(config->GetRemoteConfigValueInt("big", 5), 5);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("trying to get key: big")));
    config->SetUseLocalDefaults(true);
    EXPECT_EQ(config->GetRemoteConfigValueLong("big", 5), 5);
}

// A text longer than any name or address, which the game may keep in its saves, does not count, told once.
TEST_F(RemoteConfigTest, ATextPastTheMostASettingMayHoldReadsAsTheDefault) {
    // The 5000 sevens are all digits, so clamping them as a number would give 99. The 5 expected
    // below shows that the length rules them out first.
    Serve(fmt::format(R"({{"abtest_bucket": "{}", "n": "{}"}})", std::string(5000, 'B'), std::string(5000, '7')));
    Launch();
    log.TakeWarnings();
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(config->GetRemoteConfigValueString("abtest_bucket", "A"), "A");
        // An overlong bucket is left out altogether, as this call has no default to put in its
        // place.
        EXPECT_THAT(config->GetGenericABTestBuckets(), IsEmpty());
        EXPECT_EQ(config->GetRemoteConfigValueInt("n", 5, 0, 99), 5);
    }
    EXPECT_THAT(log.TakeWarnings(),
                ElementsAre("The remote configuration's abtest_bucket holds 5000 bytes, past the 4096 bytes it may, "
                            "and reads as its default",
                            "The remote configuration's n holds 5000 bytes, past the 4096 bytes it may, and reads as "
                            "its default"));
}

TEST_F(RemoteConfigTest, ValuesSurviveGoingOfflineAndAreReplacedWholeAfterTwelveHours) {
    Serve(R"({"a": 1, "c": 3})");
    Launch();
    Serve(R"({"a": 2})");
    Launch();
    // The file says 2 by now, but only a few frames have passed since the first fetch, so the
    // earlier value stays.
    EXPECT_EQ(config->GetRemoteConfigValueInt("a", 0, 0, 9), 1);

    // Thirteen hours make the values due for a fetch, but without a network the launch goes on
    // with the old ones.
    Clock::MoveCalendar(TimeSpan::FromHours(13));
    Device::facts().isInternetReachable = false;
    Launch();
    EXPECT_EQ(config->GetRemoteConfigValueInt("c", 0, 0, 9), 3);

    Device::facts().isInternetReachable = true;
    // This launch fetches the file that holds a alone. The next, without the service, shows what
    // was kept: a is 2, and c falls to its default 0 because the new set is not merged into the
    // old.
    Launch();
    Launch(false);
    log.ExpectError("Failed to obtain Firebase Remote Config instance");
    EXPECT_EQ(config->GetRemoteConfigValueInt("a", 0, 0, 9), 2) << "from the fallback cache";
    EXPECT_EQ(config->GetRemoteConfigValueInt("c", 0, 0, 9), 0);
}

TEST_F(RemoteConfigTest, AFetchWithoutTheServiceFails) {
    Launch();
    std::string outcome;
    // Each callback appends, so a fetch that reported twice or both ways would show as a longer
    // text.
    config->FetchAndActivateValuesImmediately([&] { outcome += "done"; }, [&] { outcome += "failed"; });
    RunFrames(3);
    EXPECT_TRUE(config->isInitialized());
    EXPECT_EQ(outcome, "failed");
}

class ABTestTest : public ServicesTest {
protected:
    ABTestTest() {
        asset->testName = "Test";
        // All the weight is on bucket 0, so unless a test changes the weights, a run that ends in
        // 1 was moved there by a parameter or a link.
        asset->buckets = {{0, 1, "A Bucket", "a"}, {1, 0, "B Bucket", "b"}};
    }

    /// A whole run; the bucket that was active in it, or -1.
    int Run(const Action& argAtLaunch = {}) {
        StartServices([&] {
            // Every run gets the same asset, so a test changes the rules of the next launch by
            // editing it in between.
            KRTABTestManager::instance()->scriptableObjectConfigs = {asset};
            argAtLaunch();
        });
        RunSeconds(7.2f);
        const auto* bucket = KRTABTestManager::instance()->GetTestByName("Test")->GetActiveBucket();
        // The id is copied out before Quit, so the bucket pointer is not used once the run has
        // ended.
        const int id = bucket ? bucket->id : -1;
        Quit();
        return id;
    }

    static Action OpenLink(std::string argBucket) {
        // The closure copies the bucket's text because it runs later, inside StartServices.
        return [=] { KRTABTestManager::instance()->HandleLaunchUrl("ab_testnamecollapse", argBucket); };
    }

    std::shared_ptr<KRTABTestScriptableObject> asset = std::make_shared<KRTABTestScriptableObject>();
};

TEST_F(ABTestTest, TheDrawFollowsTheWeights) {
    using enum KRTABTest::UserTypes;
    const KRTABTest test(KRTABTest::Config{"T", {{0, 0.5f}, {1, 0.5f}}, All, KRTABTest::UserPlatforms::All});
    // Bucket 0 takes the rolls below 0.5 and bucket 1 those from 0.5. A roll of exactly 1.0 lies
    // past both shares and falls back to the first bucket.
    for (const auto& [roll, id] : {std::pair{0.49, 0}, {0.5, 1}, {1.0, 0}}) {
        EXPECT_EQ(test.PickBucket(roll)->id, id) << roll;
    }
    EXPECT_EQ(KRTABTest(KRTABTest::Config{"T", {{0, 1}}}).PickBucket(0), nullptr);
    log.ExpectError("invalid number of buckets");
}

TEST_F(ABTestTest, APlacementIsNeverRedrawn) {
    EXPECT_EQ(Run(), 0);
    // After the swap a new draw would give 1, so a second 0 proves that the placement was kept.
    // The single event shows that it is reported once, not at each launch.
    std::swap(asset->buckets[0].weight, asset->buckets[1].weight);
    EXPECT_EQ(Run(), 0);
    EXPECT_THAT(EventNames(EventTableSdk::LOG), ElementsAre("ab_TestName"));
}

TEST_F(ABTestTest, APlayerOutsideTheTestStaysOutside) {
    asset->targetedUserDevices = KRTABTest::UserDevices::Tablet;
    EXPECT_EQ(Run(), -1);
    // The player now fits the target and even brings a link, yet the exclusion from the first run
    // holds.
    asset->targetedUserDevices = KRTABTest::UserDevices::All;
    EXPECT_EQ(Run(OpenLink("b")), -1);
}

TEST_F(ABTestTest, AnAdParameterCollapsesAtTheNextLaunchAndWinsOverLinks) {
    SetAdParams(R"({"ABTestState": 2})");
    EXPECT_EQ(Run(), 0);
    // The first run stayed in its drawn bucket. The parameter it saw takes effect in the second,
    // though the parameters are empty by then.
    SetAdParams("{}");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Run(OpenLink("a")), 1);
    EXPECT_THAT(EventNames(EventTableSdk::LOG), ElementsAre("ab_TestName", "ab_TestNameCollapse"));
}

TEST_F(ABTestTest, ALinkCollapsesAPlacedPlayerInTheSameLaunch) {
    // A link does not choose for a player without a placement, so the first run draws 0. In the
    // second the same link moves the placed player at once.
    EXPECT_EQ(Run(OpenLink("b bucket")), 0);
    EXPECT_EQ(Run(OpenLink("b bucket")), 1);
}

}  // namespace
