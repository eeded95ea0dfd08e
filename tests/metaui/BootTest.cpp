#include <map>

#include "core/storage/KRTDictionaryStorage.h"
#include "metaui/ShowcaseTest.h"
#include "metaui/app/WBNLoadingScreenController.h"
#include "metaui/app/WBNStandardAppManager.h"
#include "metaui/prompts/WBNUpdateAppPrompt.h"
#include "platform/base/Settings.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/device/Preferences.h"
#include "platform/host/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Animation.h"
#include "platform/text/Text.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"

namespace {

class BootTest : public ShowcaseTest {
protected:
    ~BootTest() override { Settings::Reload(); }

    /// Boots as a player who has consented, and gives the seconds until the fade begins.
    double Boot() {
        KRTUserDataRightsFlagHandler::instance()->CCPA_UserConsentApproved();
        const double start = Clock::Seconds();
        Scene::Load("showcase/boot");
        RunFrames();
        EXPECT_TRUE(WBNLoadingScreenController::isLoadingScreenVisible());
        while (WBNLoadingScreenController::isLoadingScreenVisible() && Clock::Seconds() < start + 10) {
            RunFrames();
        }
        return Clock::Seconds() - start;
    }

    /// Boots as `Boot` does, with one frame in each `argPeriod` longer than the others by more than the loading screen
    /// takes for steady, and gives the seconds until the fade begins.
    double BootWithALongFrameEvery(int argPeriod) {
        KRTUserDataRightsFlagHandler::instance()->CCPA_UserConsentApproved();
        const double start = Clock::Seconds();
        Scene::Load("showcase/boot");
        for (int frame = 1; WBNLoadingScreenController::isLoadingScreenVisible() || frame == 1; ++frame) {
            const float seconds = frame % argPeriod == 0 ? 0.15f : 1 / 60.f;
            Clock::Advance(seconds);
            Scene::RunFrame(seconds);
            if (Clock::Seconds() > start + 10) {
                break;
            }
        }
        return Clock::Seconds() - start;
    }
};

TEST_F(BootTest, LoadsNothingBeforeConsent) {
    Scene::Load("showcase/boot");
    RunSeconds(3);
    EXPECT_FALSE(KRTAppManager::instance());
}

TEST_F(BootTest, TheLoadingScreenHoldsStillBelowTheConsentAndMovesOnOnceGiven) {
    Scene::Load("showcase/boot");
    RunFrames();
    const auto glow = Scene::Find("Glow");
    const auto animation = glow->GetComponent<Animation>();
    const auto particles = glow->GetComponent<ParticleSystem>();
    const auto positions = [&] {
        std::vector<Vector2> all;
        for (const ParticleSystem::Particle& particle : particles->particles()) {
            all.push_back(particle.position);
        }
        return all;
    };
    const float pose = animation->time;
    const std::vector<Vector2> places = positions();
    ASSERT_FALSE(places.empty());
    RunSeconds(2);
    EXPECT_EQ(animation->time, pose);
    EXPECT_EQ(positions(), places);

    const auto accept = EventSystem::FindTapPoint(*Scene::Find("Accept"));
    ASSERT_TRUE(accept);
    Input::Feed::Press(*accept);
    RunFrames(2);
    Input::Feed::Release(*accept);
    RunSeconds(0.5f);
    EXPECT_GT(animation->time, pose);
    EXPECT_NE(positions(), places);
}

TEST_F(BootTest, WaitsForSilentAdParametersOnTheFirstRunOnly) {
    Settings::Override("showcase.startsAds", "false");
    EXPECT_NEAR(Boot(), 2.3, 0.15);
    RunSeconds(1.1f);
    EXPECT_FALSE(WBNLoadingScreenController::instance());

    KRTAppManager::instance()->SaveApplicationState(true);
    Scene::Reset();
    DataNode::AddSearchPath(Paths::assetRoot() + "-tests");
    Settings::Override("showcase.startsAds", "false");
    EXPECT_LT(Boot(), 0.4);
}

// Ten frames in a row within the tolerance let the map show; one long frame in any ten holds it until the wait's end.
TEST_F(BootTest, TheLoadingScreenGivesWayAfterTenSteadyFramesInARow) {
    EXPECT_LT(BootWithALongFrameEvery(11), 0.6);
}

TEST_F(BootTest, TheLoadingScreenWaitsAtMostItsTimeForSteadyFrames) {
    EXPECT_NEAR(BootWithALongFrameEvery(10), 2.3, 0.2);
}

// Once the hint has been up for its reading time, the wait takes the times of eleven frames and compares the last
// ten: at sixty frames a second the fade begins eleven frames after the reading ends, not ten.
TEST_F(BootTest, TheWaitForSteadyFramesHoldsElevenFramesAfterTheReading) {
    Preferences::Main().SetString("Hints", "First{Second");
    constexpr double READING_SECONDS = 3;
    constexpr double FRAME = 1 / 60.0;
    EXPECT_NEAR(Boot(), READING_SECONDS + 11 * FRAME, FRAME / 2);
}

TEST_F(BootTest, KeepsAHintUpForReadingAndWrapsToTheFirst) {
    Preferences::Main().SetString("Hints", "First{Second");
    Preferences::Main().SetInt("Hint_Index", 2);
    EXPECT_NEAR(Boot(), 3.2, 0.15);
    EXPECT_EQ(Scene::Find("Tip")->GetComponent<Text>()->text(), "First");
    EXPECT_EQ(Preferences::Main().GetInt("Hint_Index", 0, 0, 9), 1);
}

// The graphics device lets go of what only the loading screen drew once the first screen has had a moment after it,
// and keeps what that screen showed while the loading screen faded over it. Drawn again, a picture let go of is read
// from its source again.
TEST_F(BootTest, ThePicturesOnlyTheLoadingScreenDrewLeaveTheDeviceOnceTheFirstScreenHasSettled) {
    std::map<std::string, int> reads;
    const auto page = [&reads](const char* argName) {
        return Sprite::FromTexture(std::make_shared<Texture>(4, 4, [&reads, argName] {
            ++reads[argName];
            return Bitmap(4, 4, Color32::WHITE);
        }));
    };
    const std::shared_ptr<Sprite> loading = page("loading");
    const std::shared_ptr<Sprite> first = page("first");
    // All is drawn ten times a second, as in an idle window.
    const auto runDrawn = [](float argSeconds) {
        for (int frame = 1; frame <= RoundToInt(argSeconds * 60); ++frame) {
            RunFrames();
            if (frame % 6 == 0) {
                CaptureScreen();
            }
        }
    };
    KRTUserDataRightsFlagHandler::instance()->CCPA_UserConsentApproved();
    Scene::Load("showcase/boot");
    RunFrames();
    Scene::Find("Backdrop")->GetComponent<Image>()->setSprite(loading);
    Ref<Image> firstScreen;
    const double start = Clock::Seconds();
    while (WBNLoadingScreenController::instance() && Clock::Seconds() < start + 10) {
        runDrawn(0.1f);
        if (const auto home = Scene::Find("Home/Backdrop"); home && !firstScreen) {
            firstScreen = home->GetComponent<Image>();
            firstScreen->setSprite(first);
        }
    }
    ASSERT_FALSE(WBNLoadingScreenController::instance());
    ASSERT_TRUE(firstScreen);
    runDrawn(1.2f);

    firstScreen->setSprite(loading);
    runDrawn(0.1f);
    firstScreen->setSprite(first);
    runDrawn(0.1f);
    EXPECT_EQ(reads, (std::map<std::string, int>{{"first", 1}, {"loading", 2}}));
}

TEST_F(BootTest, ADamagedUpdateVersionDoesNotStopTheLoad) {
    KRTDictionaryStorage storage;
    storage.SetString("UpdatePromptVersionNumber", "four");
    storage.SetInt("UpdatePromptCount", 2);
    WBNUpdateAppPrompt prompt;
    prompt.LoadMyData(storage);
    prompt.SaveMyData(storage);
    EXPECT_EQ(storage.GetString("UpdatePromptVersionNumber", ""), "0.0");
    EXPECT_EQ(storage.GetInt("UpdatePromptCount", 0, INT32_MIN, INT32_MAX), 2);
}

}  // namespace
