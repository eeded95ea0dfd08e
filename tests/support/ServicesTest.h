/*
 * Runs the service managers inside a UI test, with message boxes and opened links noted for the
 * test to check. StartServices builds the managers from a scene template, loads each from the
 * dictionary in `saved`, gives each its first update and then starts tests, ads and analytics.
 * Quit writes the state back into that dictionary and resets the scene, so calling StartServices
 * again in the same test plays a relaunch with the earlier save. The tap helpers drive the UI
 * through simulated input.
 */
#pragma once

#include <gmock/gmock.h>

#include "ads/KRTAdManager.h"
#include "core/app/KRTAppManager.h"
#include "core/app/KRTAppSessionInfo.h"
#include "core/storage/KRTDictionaryStorage.h"
#include "platform/host/Input.h"
#include "platform/sdk/TelemetryLog.h"
#include "services/KRTILoadingIndicatorService.h"
#include "services/abtests/KRTABTestManager.h"
#include "services/analytics/WBNStandardAnalyticsManager.h"
#include "services/crash/KRTFirebaseCrashlytics.h"
#include "services/crash/KRTFirebaseHandler.h"
#include "services/datarights/KRTUserDataRightsManager.h"
#include "support/UITest.h"

using testing::ElementsAre;
using testing::IsEmpty;

/// Notes its message boxes instead of drawing them.
class NotingUIManager : public BareUIManager, public KRTILoadingIndicatorService {
public:
    // Only the latest box is kept: a second one shown before the title is taken replaces the
    // first.
    void ShowMessageBox(const KRTMessageBoxConfig& argConfig) override { box = argConfig; }
    // The handle is just the new count, and dismissing ignores it. Show, show, dismiss, show
    // returns 1, 2 and then 2 again, so a test should look at the count, which is 0 once each show
    // has had its dismissal.
    unsigned ShowLoadingIndicator(Action, float, bool) override { return ++loadingOperations; }
    void DismissLoadingIndicator(unsigned) override { --loadingOperations; }

    /// The title of the last box, which it forgets.
    std::string TakeBoxTitle() { return std::exchange(box, {}).headerText; }

    KRTMessageBoxConfig box;
    unsigned loadingOperations = 0;
};
REGISTER_COMPONENT(NotingUIManager);

/// A test with the services running as a game would run them, once it has called `StartServices`.
class ServicesTest : public UITest, public Object {
protected:
    /// Only there to be asked; the test drives the managers.
    class App : public KRTAppManager {
    public:
        void OnCreate() override {
            KRTAppManager::OnCreate();
            // Disabled only after the base class has finished its own creation.
            setEnabled(false);
        }
        std::string GetAppTitle() override { return "Lumara"; }
        std::string GetAppStoreID() override { return "store-id"; }
        void OnEngineSplashScreenDismissed() override {}
        void LaunchSource(const std::string&) override {}
        void HandleLaunchFromNotification() override {}
    };

    struct AdDelegate : WBNStandardAdManagerAppDelegate {
        bool IsRunningOnTablet() override { return false; }
        bool IsAudioEnabled() override { return true; }
    };

    ServicesTest() {
        Device::onLinkOpened() += Bind(this, [this](const std::string& argUrl) { openedLinks.push_back(argUrl); });
    }

    /// Up to the end of the first update: the ad parameters arrive with the next frame.
    void StartServices(const Action& argBeforeLoading = {}) {
        StartUI();
        KRTFirebaseCrashlytics::Initialize();
        KRTFirebaseHandler::AddOnFirebaseInitializedListener(&KRTFirebaseCrashlytics::OnFirebaseInitialized);
        KRTFirebaseHandler::Initialize();
        managers = Scene::Load("services/managers");
        managers->AddComponent<App>();
        ads = KRTAdManager::instance();
        analytics = WBNStandardAnalyticsManager::wbnInstance();
        // The managers exist here but have loaded nothing, so this is the place to change what
        // loading or the first update will meet.
        argBeforeLoading();

        KRTAppSessionInfo::instance().LoadMyData(saved, {}, {});
        for (const auto& manager : managers->GetComponents<KRTISingletonManager>()) {
            manager->LoadMyData(saved);
        }
        // A second loop, so that every manager has loaded before the first of them updates and may
        // look at another.
        for (const auto& manager : managers->GetComponents<KRTISingletonManager>()) {
            manager->DoFirstUpdate();
        }
        // Asked only after the session info has loaded above.
        KRTABTestManager::instance()->InitializeTests(KRTAppSessionInfo::isFreshInstall());
        ads->InitializeAds(true, std::make_shared<AdDelegate>());
        ads->RegisterOnAdParamsReadyCB(Bind(ads, &KRTAdManager::ActivateRewardedAds));
        analytics->StartRoutine([this] {
            analytics->DoUpdate({FrameTime::current().deltaTime, FrameTime::current().deltaTime});
            return true;
        });
    }

    /// Saves, and leaves the state of a fresh process.
    void Quit() {
        // Emptied first, or a key that is no longer saved would live on from an earlier quit.
        saved.DeleteAll();
        KRTAppSessionInfo::instance().SaveMyData(saved);
        for (const auto& manager : managers->GetComponents<KRTISingletonManager>()) {
            manager->SaveMyData(saved);
        }
        // Has to follow the saving, which reaches the managers through their scene object.
        Scene::Reset();
        Preferences::CloseAll();
    }

    void SetAdParams(const std::string& argJson) const { Files::Write(data.Path("ad-params.json"), argJson); }

    /// The names of the events that a stand-in has recorded.
    static std::vector<std::string> EventNames(const TelemetryLog& argLog) {
        std::vector<std::string> names;
        for (const Json& event : argLog.Read("event")) {
            // An event without a name of its own goes by its row: {"row": {"td_session_event":
            // "start"}} gives "start".
            names.push_back(event.Get("name").StringOr(event.Get("row").Get("td_session_event").StringOr()));
        }
        return names;
    }

    static bool IsShowing(std::string_view argPath) {
        const auto object = Scene::Find(argPath);
        // False for a missing object as well as for one that is inactive itself or under an
        // inactive parent.
        return object && object->activeInHierarchy();
    }

    static void TapAt(Vector2 argPoint) {
        Input::Feed::Press(argPoint);
        // Frames run between press and release, so that the two are not fed within one frame.
        RunFrames(2);
        Input::Feed::Release(argPoint);
        RunFrames(2);
    }

    static void Tap(std::string_view argPath) {
        RunFrames();
        const auto point = EventSystem::FindTapPoint(*Scene::Find(argPath));
        // A failed assertion leaves only this function; the calling test goes on unless it checks
        // for fatal failures.
        ASSERT_TRUE(point) << argPath << " cannot be tapped";
        TapAt(*point);
    }

    KRTDictionaryStorage saved;
    std::vector<std::string> openedLinks;
    Ref<SceneObject> managers;
    Ref<KRTAdManager> ads;
    Ref<WBNStandardAnalyticsManager> analytics;
};
