#include "platform/sdk/EventTableSdk.h"
#include "services/config/KRTFirebaseRemoteConfig.h"
#include "support/ServicesTest.h"

namespace {

class RemoteConfigTest : public ServicesTest {
protected:
    void Serve(const std::string& argJson) const { Files::Write(data.Path("remote-config.json"), argJson); }

    /// A new run of the game, up to where the values have been activated.
    void Launch(bool argEnabled = true) {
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

TEST_F(RemoteConfigTest, ValuesAreTypedAndFallBackToTheDefault) {
    Serve(R"({"big": 4294967303, "on": true, "rate": 0.25, "name": "fox", "abtest3_bucket": "B"})");
    Launch();
    EXPECT_EQ(config->GetRemoteConfigValueInt("big", 0), 7);
    EXPECT_TRUE(config->GetRemoteConfigValueBool("on", false));
    EXPECT_EQ(config->GetRemoteConfigValueDouble("rate", 0), 0.25);
    EXPECT_EQ(config->GetRemoteConfigValueString("missing", "default"), "default");
    EXPECT_THAT(config->GetGenericABTestBuckets(), ElementsAre(testing::Pair("abtest3_bucket", "B")));
    EXPECT_EQ(config->GetRemoteConfigValueInt("name", 5), 5);
    log.ExpectError("trying to get key: name");
    config->SetUseLocalDefaults(true);
    EXPECT_EQ(config->GetRemoteConfigValueInt("big", 5), 5);
}

TEST_F(RemoteConfigTest, ValuesSurviveGoingOfflineAndAreReplacedWholeAfterTwelveHours) {
    Serve(R"({"a": 1, "c": 3})");
    Launch();
    Serve(R"({"a": 2})");
    Launch();
    EXPECT_EQ(config->GetRemoteConfigValueInt("a", 0), 1);

    Clock::MoveCalendar(TimeSpan::FromHours(13));
    Device::facts().isInternetReachable = false;
    Launch();
    EXPECT_EQ(config->GetRemoteConfigValueInt("c", 0), 3);

    Device::facts().isInternetReachable = true;
    Launch();
    Launch(false);
    log.ExpectError("Failed to obtain Firebase Remote Config instance");
    EXPECT_EQ(config->GetRemoteConfigValueInt("a", 0), 2) << "from the fallback cache";
    EXPECT_EQ(config->GetRemoteConfigValueInt("c", 0), 0);
}

TEST_F(RemoteConfigTest, AFetchWithoutTheServiceFails) {
    Launch();
    std::string outcome;
    config->FetchAndActivateValuesImmediately([&] { outcome += "done"; }, [&] { outcome += "failed"; });
    RunFrames(3);
    EXPECT_TRUE(config->isInitialized());
    EXPECT_EQ(outcome, "failed");
}

class ABTestTest : public ServicesTest {
protected:
    ABTestTest() {
        asset->testName = "Test";
        asset->buckets = {{0, 1, "A Bucket", "a"}, {1, 0, "B Bucket", "b"}};
    }

    /// A whole run; the bucket that was active in it, or -1.
    int Run(const Action& argAtLaunch = {}) {
        StartServices([&] {
            KRTABTestManager::instance()->scriptableObjectConfigs = {asset};
            argAtLaunch();
        });
        RunSeconds(7.2f);
        const auto* bucket = KRTABTestManager::instance()->GetTestByName("Test")->GetActiveBucket();
        const int id = bucket ? bucket->id : -1;
        Quit();
        return id;
    }

    static Action OpenLink(std::string argBucket) {
        return [=] { KRTABTestManager::instance()->HandleLaunchUrl("ab_testnamecollapse", argBucket); };
    }

    std::shared_ptr<KRTABTestScriptableObject> asset = std::make_shared<KRTABTestScriptableObject>();
};

TEST_F(ABTestTest, TheDrawFollowsTheWeights) {
    using enum KRTABTest::UserTypes;
    const KRTABTest test(KRTABTest::Config{"T", {{0, 0.5f}, {1, 0.5f}}, All, KRTABTest::UserPlatforms::All});
    for (const auto& [roll, id] : {std::pair{0.49, 0}, {0.5, 1}, {1.0, 0}}) {
        EXPECT_EQ(test.PickBucket(roll)->id, id) << roll;
    }
    EXPECT_EQ(KRTABTest(KRTABTest::Config{"T", {{0, 1}}}).PickBucket(0), nullptr);
    log.ExpectError("invalid number of buckets");
}

TEST_F(ABTestTest, APlacementIsNeverRedrawn) {
    EXPECT_EQ(Run(), 0);
    std::swap(asset->buckets[0].weight, asset->buckets[1].weight);
    EXPECT_EQ(Run(), 0);
    EXPECT_THAT(EventNames(EventTableSdk::LOG), ElementsAre("ab_TestName"));
}

TEST_F(ABTestTest, APlayerOutsideTheTestStaysOutside) {
    asset->targetedUserDevices = KRTABTest::UserDevices::Tablet;
    EXPECT_EQ(Run(), -1);
    asset->targetedUserDevices = KRTABTest::UserDevices::All;
    EXPECT_EQ(Run(OpenLink("b")), -1);
}

TEST_F(ABTestTest, AnAdParameterCollapsesAtTheNextLaunchAndWinsOverLinks) {
    SetAdParams(R"({"ABTestState": 2})");
    EXPECT_EQ(Run(), 0);
    SetAdParams("{}");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Run(OpenLink("a")), 1);
    EXPECT_THAT(EventNames(EventTableSdk::LOG), ElementsAre("ab_TestName", "ab_TestNameCollapse"));
}

TEST_F(ABTestTest, ALinkCollapsesAPlacedPlayerInTheSameLaunch) {
    EXPECT_EQ(Run(OpenLink("b bucket")), 0);
    EXPECT_EQ(Run(OpenLink("b bucket")), 1);
}

}  // namespace
