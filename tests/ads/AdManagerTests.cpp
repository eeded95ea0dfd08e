/*
 * Drives the ad manager through requests, from parameters to rewards and banners, and checks what
 * its callers are told and in which order. In the AdTest cases the callbacks made by Note and the
 * events caught by StepRecorder go into one list, `steps`, so a single expectation covers how they
 * interleave. Parameters and most settings are put in place before the services start, and frames,
 * seconds or the clock are then moved on by hand. Other cases use the banner slot, the ad library,
 * the debug tool and the house ad list directly.
 */
#include "ads/banner/KRTBannerAd.h"
#include "ads/banner/KRTInternalBannerAdDefinition.h"
#include "ads/house/KRTInternalAdsConfigs.h"
#include "ads/library/Pivora.h"
#include "ads/params/WBNDebugAdParams.h"
#include "platform/base/Settings.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/sdk/EventTableSdk.h"
#include "support/ServicesTest.h"

namespace {

using Steps = std::vector<std::string>;

// Writes into the fixture's own list by reference, so that list has to outlive the recorder.
struct StepRecorder : KRTIRewardedAdEventHandler {
    explicit StepRecorder(Steps& argSteps) : steps(argSteps) {}

    void OnAdRequested(const KRTIAdEventParams&) override { steps.push_back("RVRequested"); }
    void OnAdStarted(const KRTIAdEventParams& argParams) override {
        // The tier shows which source served the video, such as Standard or InternalVideo.
        steps.push_back("RVStarted " + argParams.ToDictionary().at("rv_event_tier").AsString());
    }
    void OnAdCompleted(const KRTIAdEventParams&) override { steps.push_back("RVCompleted"); }
    void OnAdRewarded(const KRTIAdEventParams&) override { steps.push_back("RVRewarded"); }
    void OnAdSkipped(const KRTIAdEventParams&) override { steps.push_back("RVSkipped"); }
    // The error text itself becomes the step, so a test can check its wording.
    void OnAdFailed(const std::string& argError, const KRTIAdEventParams&) override { steps.push_back(argError); }
    void OnAdClicked(const KRTIAdEventParams&) override { steps.push_back("RVClicked"); }

    Steps& steps;
};

class AdTest : public ServicesTest {
protected:
    // May be called again after Quit to play a second session; the new recorder goes on writing to
    // the same list. The frames at the end give the ad parameters time to arrive.
    void Launch() {
        Settings::Override("analytics.attributionKey", "");
        StartServices();
        ads->SetAdEventHandler(std::make_shared<StepRecorder>(steps));
        RunFrames(3);
    }

    Action Note(std::string argStep) {
        // The text is captured by value, since the action runs long after the argument is gone.
        return [this, argStep] { steps.push_back(argStep); };
    }
    // An interstitial that is turned down notes "none" and returns false.
    bool RequestInterstitial() { return ads->DisplayAd(Note("started"), Note("finished"), Note("none")); }
    // The reward's name can be chosen, so that a test with two requests can tell which of them was
    // paid.
    bool RequestVideo(std::string argReward = "reward") {
        return ads->DisplayRewardedVideo(Note("started"), Note(argReward), Note("skipped"), Note("none"));
    }
    // Empties the list as it hands it over, so the next check sees just what came after.
    Steps TakeSteps() { return std::exchange(steps, {}); }

    Steps steps;
};

TEST_F(AdTest, ParametersArriveOnceOnALaterFrame) {
    SetAdParams(R"({"minAdTimeAfterRV": "45", "names": ["a", "b"], "flag": 3})");
    const Action early = Note("early");
    StartServices([&] {
        // The same action is registered twice but is expected to run once.
        ads->RegisterOnAdParamsReadyCB(early);
        ads->RegisterOnAdParamsReadyCB(early);
    });
    EXPECT_THAT(ads->GetAdParamArray("names"), IsEmpty());
    RunFrames(3);
    // No frame runs after this, so a callback registered once the parameters are there has to be
    // called straight away.
    ads->RegisterOnAdParamsReadyCB(Note("late"));
    EXPECT_THAT(steps, ElementsAre("early", "late"));
    EXPECT_EQ(ads->minAdTimeAfterRV, 45);
    EXPECT_THAT(ads->GetAdParamArray("names"), ElementsAre("a", "b"));
    EXPECT_TRUE(ads->GetAdParamBool("flag", true));
}

// A whole number among the ad parameters is read in the range its reader gives, as a setting is: one past it, of any
// size, reads as the nearer end, and what is no whole number as the default, each told once under its key. The read
// without a range takes what an int holds, and else the default, untold.
TEST_F(AdTest, AWholeNumberParameterIsReadInItsRangeAndWhatIsNotIsToldOnce) {
    // The columns are the JSON text, the result in the range 0 to 99, whether that read warns, and
    // the result without a range. The default is 5 in both, so "-1" gives 0 with a warning in the
    // range and -1 without it.
    const std::tuple<std::string, int, bool, int> cases[] = {
        {R"("7")", 7, false, 7},
        {"7", 7, false, 7},
        {"-1", 0, true, -1},
        {"2147483647", 99, true, INT32_MAX},
        {"-2147483648", 0, true, INT32_MIN},
        {R"("2147483648")", 99, true, 5},
        {"-9223372036854775808", 0, true, 5},
        {R"("1e300")", 99, true, 5},
        {"0.5", 5, true, 5},
        {R"("x")", 5, true, 5},
        {"null", 5, false, 5},
    };
    std::string params = "{";
    // Every case gets a key of its own, n0, n1 and so on, because warnings are counted by key.
    for (size_t i = 0; i < std::size(cases); ++i) {
        params += fmt::format(R"({}"n{}": {})", i ? ", " : "", i, std::get<0>(cases[i]));
    }
    SetAdParams(params + "}");
    StartServices([] {});
    RunFrames(3);
    // Warnings from starting up are thrown away here, so that the loop counts those of its own
    // reads.
    log.TakeWarnings();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& [text, read, told, whole] = cases[i];
        const std::string key = fmt::format("n{}", i);
        // The read without a range goes first. After the other one, its silence could just mean
        // that the key had been told already.
        EXPECT_EQ(ads->GetAdParamInt(key, 5), whole) << text;
        EXPECT_THAT(log.TakeWarnings(), IsEmpty()) << text;
        EXPECT_EQ(ads->GetAdParamInt(key, 5, 0, 99), read) << text;
        // The repeated read must give the same value and add no second warning.
        EXPECT_EQ(ads->GetAdParamInt(key, 5, 0, 99), read) << text;
        const std::vector<std::string> warnings = log.TakeWarnings();
        EXPECT_EQ(warnings.size(), told ? 1U : 0U) << text;
        if (told && !warnings.empty()) {
            EXPECT_TRUE(warnings[0].starts_with("The ad parameters' " + key + " of ")) << warnings[0];
        }
    }
    EXPECT_EQ(ads->GetAdParamInt("missing", 5), 5);
}

// A text longer than any address or name, which the game would keep in its saves, reads as the default, told once.
TEST_F(AdTest, ATextParameterPastTheMostASettingMayHoldReadsAsTheDefault) {
    // Two values lie past the limit, and the third is exactly as long as allowed and must come
    // back whole.
    SetAdParams(fmt::format(R"({{"surveyUrl": "{}", "n": "{}", "short": "{}"}})", std::string(5000, 'u'),
                            std::string(5000, '7'), std::string(Settings::MOST_VALUE_BYTES, 's')));
    StartServices([] {});
    RunFrames(3);
    log.TakeWarnings();
    // Two rounds of reads are expected to leave one warning for each long value.
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(ads->GetAdParamString("surveyUrl", "none"), "none");
        EXPECT_EQ(ads->GetAdParamInt("n", 5, 0, 99), 5);
        EXPECT_EQ(ads->GetAdParamString("short", ""), std::string(Settings::MOST_VALUE_BYTES, 's'));
    }
    EXPECT_THAT(
        log.TakeWarnings(),
        ElementsAre(R"(The ad parameters' surveyUrl holds 5000 bytes, past the 4096 bytes it may, and reads as "none")",
                    R"(The ad parameters' n holds 5000 bytes, past the 4096 bytes it may, and reads as empty)"));
}

TEST_F(AdTest, WithoutTheLibraryThereAreParametersButNoAdsAndNoId) {
    SetAdParams(R"({"n": 4})");
    StartServices([&] {
        // Read while the services are still starting, the parameter gives the default 5 and not
        // the 4 it was set to.
        EXPECT_EQ(ads->GetAdParamInt("n", 5), 5) << "before there is a provider";
        ads->InitializeAds(false, std::make_shared<AdDelegate>());
    });
    ads->onQNVIDCached += [&](const std::string& argId) { steps.push_back("id:" + argId); };
    EXPECT_EQ(ads->GetQNVID(), "");
    EXPECT_FALSE(RequestInterstitial());
    // The wait is long enough for the listeners to hear that there is no id; they are told once,
    // with nothing after the prefix.
    RunSeconds(11);
    EXPECT_EQ(ads->GetAdParamInt("n", 0, 0, 9), 4);
    EXPECT_EQ(ads->GetAdParamInt("n", 0), 4);
    EXPECT_THAT(steps, ElementsAre("none", "id:"));
}

TEST_F(AdTest, InterstitialsArePacedAndCountedByDay) {
    Launch();
    ads->onLogAdImpression += Note("impression");
    ads->onLogAdData += [&](const KRTAdManager::AdDataEvent& argData) { steps.push_back(*argData.eventdata[0].value); };
    EXPECT_TRUE(RequestInterstitial());
    EXPECT_FALSE(RequestInterstitial());
    Tap("PlaceholderAd(Clone)/Close");
    EXPECT_FALSE(RequestInterstitial()) << "too soon";
    // The first "none" belongs to the request made while the ad was up, the second to the one made
    // right after it was closed.
    EXPECT_THAT(TakeSteps(), ElementsAre("started", "impression", "none", "Ad", "finished", "none"));
    EXPECT_FALSE(IsShowing("AdLoading(Clone)"));

    Clock::Advance(300);
    EXPECT_TRUE(RequestInterstitial());
    Quit();
    Launch();
    // The day's count survives the restart: one ad from before the pause and one from after it.
    EXPECT_EQ(ads->adsShownToday, 2);
    Clock::MoveCalendar(TimeSpan::FromDays(1));
    EXPECT_TRUE(RequestInterstitial());
    // The restart began a new session and the calendar a new day, so the third ad counts 1 for
    // both but 3 for the lifetime.
    EXPECT_EQ(std::tuple(ads->adsShownInSession, ads->adsShownToday, ads->adsShownLifetime), std::tuple(1, 1, 3));
}

TEST_F(AdTest, AnInterstitialThatNeverShowsEndsWithTheLoadingScreen) {
    Settings::Override("ads.neverReport", "true");
    Launch();
    EXPECT_TRUE(RequestInterstitial());
    // The two waits close in on the limit: the loading screen is still up after 6.9 seconds and
    // the request has ended by 7.2.
    RunSeconds(6.9f);
    EXPECT_TRUE(IsShowing("AdLoading(Clone)"));
    RunSeconds(0.3f);
    // The caller gets "finished" even though no ad appeared, so whatever waits for the ad can go
    // on.
    EXPECT_THAT(steps, ElementsAre("started", "finished"));
    EXPECT_THAT(EventNames(EventTableSdk::LOG), ElementsAre("AdTimeoutPossible"));
}

TEST_F(AdTest, ARetryIsNotEndedByTheEarlierRequestsTimer) {
    Settings::Override("ads.neverReport", "true");
    Launch();
    RequestInterstitial();
    RunSeconds(5);
    Clock::Advance(300);
    EXPECT_TRUE(RequestInterstitial());
    RunSeconds(5);
    // Ten seconds of frames have run since the first request, more than the seven or so that the
    // loading screen lasts, but five since the second, which must still be open.
    EXPECT_TRUE(ads->isShowingAd());
    EXPECT_THAT(EventNames(EventTableSdk::LOG), ElementsAre("AdRetryAfterPriorIncomplete"));
}

TEST_F(AdTest, AWatchedVideoPaysOnceDespiteADoubleTap) {
    Launch();
    EXPECT_TRUE(RequestVideo());
    // The second tap is refused without a step of its own, not even "none".
    EXPECT_FALSE(RequestVideo());
    EXPECT_TRUE(ads->isRewardProcessing);
    Tap("PlaceholderVideo(Clone)/Picture");
    RunSeconds(3.1f);
    // The caller's reward comes before the events RVRewarded and RVCompleted, and it comes once.
    EXPECT_THAT(steps, ElementsAre("RVRequested", "started", "RVStarted Standard", "RVClicked", "reward", "RVRewarded",
                                   "RVCompleted"));
    EXPECT_FALSE(ads->isShowingAd());
}

TEST_F(AdTest, WithoutTiersTheHouseVideoPlaysAndCanBeSkipped) {
    // An empty list of tiers leaves the house video as the source, which the tier InternalVideo
    // confirms.
    SetAdParams(R"({"rewardedTiers": []})");
    Launch();
    EXPECT_TRUE(RequestVideo());
    Tap("PlaceholderVideo(Clone)/Close");
    RunSeconds(4);
    // A skipped video also ends in RVCompleted, so that event alone does not mean that a reward
    // was due.
    EXPECT_THAT(
        steps, ElementsAre("RVRequested", "started", "RVStarted InternalVideo", "skipped", "RVSkipped", "RVCompleted"));
}

TEST_F(AdTest, AnUnfilledVideoFailsAtOnce) {
    SetAdParams(R"({"rewardedTiers": ["A", "B"]})");
    Settings::Override("ads.fill", "false");
    Launch();
    // No frames run between the request and the checks, so the failure has to arrive within the
    // call. Its error names both tiers that were tried.
    EXPECT_FALSE(RequestVideo());
    EXPECT_THAT(steps, ElementsAre("RVRequested", "none", "Tiers: A, B failed."));
    EXPECT_EQ(ads->adsShownLifetime, 0);
    EXPECT_FALSE(IsShowing("AdLoading(Clone)"));
}

TEST_F(AdTest, AVideoThatNeverReportedIsNotPaidByTheNext) {
    Settings::Override("ads.neverReport", "true");
    Launch();
    RequestVideo("first reward");
    // Eight seconds take the first request past its time limit, so the second is not refused as a
    // double tap.
    RunSeconds(8);
    Settings::Override("ads.neverReport", "false");
    // Drops the first request's steps, so that "first reward" would stand out if it came late.
    TakeSteps();
    RequestVideo("second reward");
    RunSeconds(3.2f);
    EXPECT_THAT(steps, ElementsAre("RVRequested", "started", "RVStarted Standard", "second reward", "RVRewarded",
                                   "RVCompleted"));
}

TEST_F(AdTest, ABannerShowsOnlyOnlineAndFitsItsSlot) {
    Launch();
    Device::facts().isInternetReachable = false;
    ads->ShowBannerAd(KRTAdManager::BannerAdPosition::BottomCenter);
    EXPECT_FALSE(IsShowing("Banner"));
    Device::facts().isInternetReachable = true;
    // The request made offline is not kept for later, so the test asks again.
    ads->ShowBannerAd(KRTAdManager::BannerAdPosition::BottomCenter);
    RunFrames(2);
    EXPECT_TRUE(ads->hasReceivedBannerAd());
    EXPECT_NEAR(Scene::Find("Banner")->rectTransform().rect().size().y, KRTBannerAd::GetUIAdjustedHeight(), 1);
    ads->DismissBannerAd();
    RunFrames();
    EXPECT_FALSE(IsShowing("Banner"));
}

TEST_F(AdTest, TheSlotKeepsItsHeightUntilResetAndItsHouseBannerOpensItsLink) {
    Launch();
    ads->onLogBannerClicked += [&](const KRTInternalBannerAdDefinition&) { steps.push_back("clicked"); };
    const auto slot = Spawn("{use: ads/banner_slot, rect: {y: 500}}")->GetComponent<KRTBannerAd>();
    const auto house = std::make_shared<KRTInternalBannerAdDefinition>();
    house->androidClickUrl = "https://house.invalid";
    slot->Show(house);
    // Showing the same banner twice must not attach its click twice: one tap gives one step and
    // one link.
    slot->Show(house);
    Tap("HouseBanner");
    EXPECT_THAT(steps, ElementsAre("clicked"));
    EXPECT_THAT(openedLinks, ElementsAre("https://house.invalid"));
    slot->Hide(false);
    // Hiding without a reset keeps the slot's height, so the layout around it does not jump; the
    // reset then brings it to 0.
    EXPECT_EQ(slot->GetComponent<LayoutElement>()->minHeight(), 248);
    slot->Hide(true);
    EXPECT_EQ(slot->GetComponent<LayoutElement>()->minHeight(), 0);
}

TEST_F(AdTest, TheLibraryServesNativeAdsAndIsInactiveOnOtherPlatforms) {
    const Pivora android("test", PivoraPlatforms::Android, true, false);
    // An ad has to be requested and given a frame before it can be displayed.
    EXPECT_FALSE(android.client().displayNativeAd());
    android.client().requestNativeAd();
    RunFrames();
    EXPECT_TRUE(android.client().displayNativeAd());
    EXPECT_EQ(android.client().getTotalAdsDisplayedByType(3), 1);
    EXPECT_EQ(android.client().getTotalAdsDisplayedByType(4), 0);
    EXPECT_EQ(Pivora("test", PivoraPlatforms::iOS, true, false).getVersion(), "-Engine2.7.4.814");
}

TEST_F(AdTest, TheDebugToolListsTheServersFilesAndTakesAForcedChoiceOnce) {
    Settings::Override("ads.debugServerUrl", "https://dev.invalid");
    Http::SetResponder([](const HttpRequest&) {
        // The listing mixes two JSON files with a text file and a link that is never closed. Just
        // the JSON names become options, without their extension and after OFF.
        return HttpResponse{.status = 200, .body = R"(<a href="a.json"><a href="x.txt"><a href="b.json"><a href="c)"};
    });
    WBNDebugAdParams tool("lumara");
    RunFrames();
    EXPECT_THAT(tool.adParamOptions(), ElementsAre("OFF", "a", "b"));
    Preferences::Main().SetString("forcedCustomAdParams", "b");
    tool.LoadMyData(saved);
    EXPECT_EQ(tool.debugAdParamUrl(), "https://dev.invalid/adparams/lumara/b.json");
    // The first load used up the forced choice, so the second finds none and there is no address.
    tool.LoadMyData(saved);
    EXPECT_FALSE(tool.debugAdParamUrl());

    // A choice longer than a name, forced or saved, is none, each told once.
    Preferences::Main().SetString("forcedCustomAdParams", std::string(300, 'b'));
    saved.SetString("debugCustomAdParams", std::string(300, 'b'));
    log.TakeWarnings();
    tool.LoadMyData(saved);
    EXPECT_FALSE(tool.debugAdParamName());
    EXPECT_THAT(log.TakeWarnings(),
                ElementsAre(testing::HasSubstr("forcedCustomAdParams holds 300 bytes, past the 256 bytes it may"),
                            testing::HasSubstr("debugCustomAdParams holds 300 bytes, past the 256 bytes it may")));
}

TEST(HouseAdsTest, TheListSkipsEntriesWithoutAnAdAndEscapesLinks) {
    const auto ad = std::make_shared<KRTInternalRewardedVideoAd>();
    KRTInternalAdsConfigs configs;
    // The middle entry has no ad and must be left out, so three entries give two videos. The quote
    // in the first link would break the JSON if it were not escaped.
    configs.videoAds = {{.adBaseData = ad, .kochavaurl = "a\"b"}, {}, {.adBaseData = ad}};
    // Without image ads the result is an empty text, not a JSON object with an empty list.
    EXPECT_EQ(configs.ToImageAdsJSONString(), "");
    const JsonArray videos = Json::Parse(configs.ToVideoAdsJSONString()).Get("videos").AsArray();
    ASSERT_EQ(videos.size(), 2);
    EXPECT_EQ(videos[0].ToString(), R"({"creative":"","clickurl":"","kochavaurl":"a\"b","impurl":""})");
}

}  // namespace
