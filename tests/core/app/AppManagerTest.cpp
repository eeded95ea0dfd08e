#include <gmock/gmock.h>

#include <thread>

#include "core/app/KRTAppManager.h"
#include "core/app/KRTAppSessionInfo.h"
#include "core/app/KRTPerformanceMonitor.h"
#include "core/app/KRTShellServices.h"
#include "core/app/KRTThreadManager.h"
#include "core/device/KRTUtilDevice.h"
#include "core/screen/KRTAppScreenManager.h"
#include "core/screen/KRTInputManager.h"
#include "core/time/KRTDateTime.h"
#include "core/timers/KRTTimerManager.h"
#include "platform/base/Settings.h"
#include "platform/device/Device.h"
#include "platform/host/Input.h"
#include "platform/scene/FrameTime.h"
#include "support/IsolatedTest.h"

namespace {

using testing::ElementsAre;

// A minimal application that records its callbacks in order, can be made to fail its first update,
// and stores one number of its own beside the base class's data.
class SmallApp : public KRTAppManager {
public:
    std::string GetAppTitle() override { return "Small"; }
    std::string GetAppStoreID() override { return "small"; }

    std::vector<std::string> steps;
    int failuresLeft = 0;
    int score = 0;

private:
    void OnEngineSplashScreenDismissed() override { steps.push_back("splash"); }
    void LaunchSource(const std::string&) override {}
    void HandleLaunchFromNotification() override {}
    void OnNewVersion() override { steps.push_back("new version"); }

    void DoFirstUpdate() override {
        KRTAppManager::DoFirstUpdate();
        // The base update has already run when this throws, so it is repeated on each retry. With
        // failuresLeft at 2 the first two attempts throw, and the third finds 0 and goes through.
        if (failuresLeft-- > 0) {
            throw std::runtime_error("not ready");
        }
        steps.push_back("first");
    }
    void DoUpdate(KRTTimeVals argTimeVals) override {
        KRTAppManager::DoUpdate(argTimeVals);
        // The thread manager gets its update from here, so work queued by other threads runs as
        // part of the application's frame.
        KRTThreadManager::instance()->DoUpdate(argTimeVals);
    }
    void SaveMyData(KRTIStorageWriter& argWriter) override {
        KRTAppManager::SaveMyData(argWriter);
        argWriter.SetInt("Score", score);
    }
    void LoadMyData(KRTIStorageReader& argReader) override {
        KRTAppManager::LoadMyData(argReader);
        // Data without a score loads as 0, and the full int range lets the tests' marker of -1
        // through unchanged.
        score = argReader.GetInt("Score", 0, INT32_MIN, INT32_MAX);
    }
};

// Combines a service interface with a component that logs its label at each update. It looks up
// SmallApp on its own scene object, so it has to be added to the same object as the application.
template <typename Service>
struct Recorded : Component, KRTIUpdatable, Service {
    void DoUpdate(KRTTimeVals) override { GetComponent<SmallApp>()->steps.push_back(label); }
    std::string label;
};

struct Tweens : Recorded<KRTITweenService> {
    Tweens() { label = "tweens"; }
    bool AreBlockFrameRateTweenersActive() override { return running; }
    // Set by a test to claim that a tween which needs the full frame rate is active.
    bool running = false;
};

struct Views : Recorded<KRTIUIService> {
    Views() { label = "views"; }
    bool IsViewAnimating() override { return false; }
    bool IsViewDisplayed() override { return false; }
    bool OnAndroidBackButtonPressed() override { return false; }
};

// Answers the monitor's parameter queries: true for a flag and 1 for a number, whatever default is
// passed, while text gets its default.
struct Ads : Component, KRTIAdService {
    bool isShowingAd() const override { return false; }
    std::string GetQNVID() override { return {}; }
    bool GetAdParamBool(const std::string&, bool) override { return true; }
    int GetAdParamInt(const std::string&, int, int, int) override { return 1; }
    std::string GetAdParamString(const std::string&, const std::string& argDefault) override { return argDefault; }
};

class AppManagerTest : public IsolatedTest {
protected:
    ~AppManagerTest() override {
        // Screen metrics and settings are shared beyond one test, so whatever a test has changed
        // is put back here.
        Screen::setMetrics({});
        Settings::Reload();
    }

    // Builds the application as a fresh start would. The old scene goes first, and app and tweens
    // are pointed at the new components, so references taken before a launch are out of date.
    void Launch() {
        Scene::Reset();
        const Ref<SceneObject> root = Scene::Load("core/managers");
        app = root->AddComponent<SmallApp>();
        // Views are added ahead of tweens on purpose to the test of update order: tweens must
        // still be updated first.
        root->AddComponent<Views>();
        tweens = root->AddComponent<Tweens>();
    }
    void Boot() {
        Launch();
        // The first update is not attempted until the second frame, so one frame would leave the
        // application unready.
        RunFrames(2);
    }

    Ref<SmallApp> app;
    Ref<Tweens> tweens;
};

TEST_F(AppManagerTest, RetriesTheFirstUpdateAndThenUpdatesInTheFixedOrder) {
    Launch();
    app->failuresLeft = 2;
    KRTTimerManager::instance()->StartCountdownTimer(0.3f, [this] { app->steps.push_back("timer"); });
    // Frame 1 makes no attempt, and frames 2 and 3 use up the two failures. The fourth frame is
    // therefore the first that can succeed.
    RunFrames(3);
    EXPECT_FALSE(app->FirstUpdatePerformed());
    RunFrames();
    Scene::RunFrame(5);
    Scene::RunFrame(5);

    // No service may be updated before "first". Tweens come ahead of views in both rounds, and the
    // countdown fires once although each of the last frames is far longer than its 0.3 seconds.
    EXPECT_THAT(app->steps, ElementsAre("first", "splash", "tweens", "views", "timer", "tweens", "views"));
    log.ExpectError("DoFirstUpdateFailed");
}

TEST_F(AppManagerTest, SavesOnPauseFocusLossAndQuitAtMostOnceASecond) {
    int score = 0;
    for (const Action& putAway : {Action([] { Scene::NotifyPause(true); }), Action([] { Scene::NotifyFocus(false); }),
                                  Action(&Scene::NotifyQuit)}) {
        Boot();
        app->score = ++score;
        putAway();
        // The unforced save that follows comes within a second of the one just made, so it must be
        // skipped. If it were not, the next boot would load -1 instead of the score.
        app->score = -1;
        app->SaveApplicationState();
        Boot();
        EXPECT_EQ(app->score, score);
    }

    app->DeleteLocalData(false);
    // Even a forced save straight after the deletion must leave the next boot looking like a fresh
    // install.
    app->SaveApplicationState(true);
    Boot();
    EXPECT_TRUE(KRTAppSessionInfo::isFreshInstall());
}

TEST_F(AppManagerTest, QuittingRightAfterASaveStillWritesWhatChangedSince) {
    const Action quit = &Scene::NotifyQuit;
    const Action pauseAndQuit = [] {
        Scene::NotifyPause(true);
        Scene::NotifyQuit();
    };
    int score = 0;
    for (const Action& putAway : {quit, pauseAndQuit}) {
        Boot();
        // Starts the one-second limit just before the score changes. The quit has to get the new
        // score stored all the same, whether it comes alone or right after a pause.
        app->SaveApplicationState(true);
        app->score = ++score;
        putAway();
        Boot();
        EXPECT_EQ(app->score, score);
    }

    // A pause that saved leaves nothing for the quit to write.
    Boot();
    app->score = 10;
    Scene::NotifyPause(true);
    // Changed after the pause has saved, so this value is expected to be lost and 10 to come back.
    app->score = 11;
    Scene::NotifyQuit();
    Boot();
    EXPECT_EQ(app->score, 10);
}

TEST_F(AppManagerTest, RemembersInstallsVersionsAndDaysPlayed) {
    // Plays one restart: the quit saves the session, the calendar moves while the application is
    // closed, and the boot reads the stored data back.
    const auto comeBackAfter = [this](int argHours) {
        Scene::NotifyQuit();
        Clock::MoveCalendar(TimeSpan::FromHours(argHours));
        Boot();
        return KRTAppSessionInfo::realDaysPlayedSinceLastUpdate();
    };
    Boot();
    const DateTime firstBoot = KRTDateTime::Now();
    // The calendar stands 1, 2 and then 26 hours after the first boot. The count starts at 1 and
    // rises only with the last step, so restarts on the same day do not add to it.
    EXPECT_EQ(comeBackAfter(1), 1);
    EXPECT_EQ(KRTAppSessionInfo::gameLastRanDateTime(), firstBoot);
    EXPECT_EQ(comeBackAfter(1), 1);
    EXPECT_EQ(comeBackAfter(24), 2);
    EXPECT_FALSE(KRTAppSessionInfo::isExistingUser());

    // The quit must come before the override, so that the stored data still belongs to the old
    // version and the next boot sees a change.
    Scene::NotifyQuit();
    Settings::Override("app.version", "99.0");
    Boot();
    EXPECT_EQ(app->steps.front(), "new version");
    EXPECT_TRUE(KRTAppSessionInfo::isExistingUser());
    EXPECT_NE(KRTAppSessionInfo::oldestAppVersionRan(), "99.0");
}

TEST_F(AppManagerTest, TouchesAndTweensHoldTheFullFrameRate) {
    Boot();
    RunFrames();
    EXPECT_EQ(FrameTime::current().targetFrameRate, 20);

    Input::Feed::Press({100, 100});
    RunFrames();
    // Moving 15 units from the press is not yet a drag, but 20 is. The release back at the
    // starting point does not undo it.
    Input::Feed::Move({115, 100});
    RunFrames();
    EXPECT_FALSE(KRTInputManager::instance()->IsCurrentTouchADrag());
    Input::Feed::Move({120, 100});
    RunFrames();
    Input::Feed::Release({100, 100});
    // The touch keeps the rate at 60 for at least these 55 frames after its release. The 60 frames
    // with a tween then outlast that hold, so the rate can fall to 20 in the first frame without
    // one.
    RunFrames(55);
    EXPECT_TRUE(KRTInputManager::instance()->IsCurrentTouchADrag());
    EXPECT_EQ(FrameTime::current().targetFrameRate, 60);

    tweens->running = true;
    RunFrames(60);
    EXPECT_EQ(FrameTime::current().targetFrameRate, 60);
    tweens->running = false;
    RunFrames();
    EXPECT_EQ(FrameTime::current().targetFrameRate, 20);
}

TEST_F(AppManagerTest, AnnouncesResizesRotationsAndInsets) {
    Boot();
    std::vector<std::string> events;
    KRTAppScreenManager::instance()->onScreenSizeChanged += [&](int, int) { events.push_back("size"); };
    KRTAppScreenManager::instance()->onOrientationChanged += [&](ScreenOrientation) { events.push_back("turn"); };
    // The first change is a new size, the second a new size and a turn. The third keeps width and
    // height and alters only the later values, insets among them, yet is announced as a size
    // change too.
    for (const Screen::Metrics& metrics : {Screen::Metrics{500, 960}, {960, 500}, {960, 500, 200, {30, 0, 0, 0}}}) {
        Screen::setMetrics(metrics);
        RunFrames(2);
    }
    EXPECT_THAT(events, ElementsAre("size", "size", "turn", "size"));
}

TEST_F(AppManagerTest, WorkFromOtherThreadsRunsInOrderDespiteAFailure) {
    Boot();
    std::string ran;
    // Joining the thread before going on fixes the order: its three pieces of work are queued
    // before the main thread adds its own.
    std::thread([&] {
        KRTThreadManager::ExecuteOnMainThread([&] { ran += "a"; });
        KRTThreadManager::ExecuteOnMainThread([] { throw std::runtime_error("broken"); });
        KRTThreadManager::ExecuteOnMainThread([&] { ran += "b"; });
    }).join();
    // Work handed over on the main thread runs at once, ahead of what is queued, which is why "now
    // " leads the result. The queued failure is logged and "b" still runs.
    KRTThreadManager::ExecuteOnMainThread([&] { ran += "now "; });
    RunFrames();
    EXPECT_EQ(ran, "now ab");
    log.ExpectError("Error when executing callback.");
}

TEST_F(AppManagerTest, ReportsASlowdownOnce) {
    Boot();
    // Holds the target at 60 frames a second. At the idle rate of 20 a frame may take 0.05
    // seconds, and one of 0.04 would not be slow.
    tweens->running = true;
    KRTPerformanceMonitor monitor(app->sceneObject().AddComponent<Ads>(), app->frameRateLimiter());
    monitor.OnAdParamsReady();
    int reports = 0;
    monitor.OnDevicePerformanceLow += [&] { ++reports; };
    // The count runs on through the three speeds. 300 frames of 0.04 seconds last 12 seconds, long
    // enough for a repeated report to show.
    for (const auto& [frameSeconds, expected] : {std::pair{0.016f, 0}, {0.03f, 0}, {0.04f, 1}}) {
        for (int frame = 0; frame < 300; ++frame) {
            Scene::RunFrame(frameSeconds);
        }
        EXPECT_EQ(reports, expected) << frameSeconds;
    }
}

TEST(LaunchUrl, IsValidatedAndQueried) {
    EXPECT_TRUE(KRTAppManager::IsValidLaunchUrl("lumara://launch?a=1"));
    EXPECT_FALSE(KRTAppManager::IsValidLaunchUrl("lumara://open"));
    // Names match without regard to case. A parameter that is there but empty gives an empty
    // string, which callers can tell from no result at all.
    EXPECT_EQ(KRTUtil::GetUrlParamByName("key", "x://launch?a=1&KEY=v&b=2"), "v");
    EXPECT_EQ(KRTUtil::GetUrlParamByName("key", "x://launch?key=&b=2"), "");
    EXPECT_EQ(KRTUtil::GetUrlParamByName("key", "x://launch?key=v#top"), std::nullopt);
}

}  // namespace

// The settings menu offers the studio's pages only where their addresses are set, and says so when one did not open: a
// page counts as opened only when something took it.
TEST_F(AppManagerTest, AStudioPageIsOpenedOnlyWhenItsAddressIsSetAndSomethingTookIt) {
    const struct {
        const char* address;
        bool opens;
        bool opened;
    } CASES[] = {{"", true, false}, {"https://lumara.invalid", true, true}, {"https://lumara.invalid", false, false}};
    // With an empty address the result is false even though the opener would accept it. Once an
    // address is set, the opener's answer decides.
    for (const auto& [address, opens, opened] : CASES) {
        Settings::Override("links.website", address);
        Settings::Override("links.storePage", address);
        Device::facts().openLink = [opens](const std::string&) { return opens; };
        EXPECT_EQ(KRTAppManager::NavigateToQuarnelWebsite(), opened) << address << opens;
        EXPECT_EQ(KRTAppManager::NavigateToQuarnelStorePage(), opened) << address << opens;
    }
}
