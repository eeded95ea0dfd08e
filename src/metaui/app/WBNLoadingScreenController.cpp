/*
 * Takes the app from its first screen to the main scene. OnStart settles the privacy designation
 * and asks for consent if needed; OnConsentGranted then starts the services and loads the main
 * scene. Once the app has finished its first update and the ad parameters are ready or have taken
 * too long, the screen stays for the tip's reading time and until the frame rate is steady. It
 * then fades and destroys its root. Callbacks and per-frame routines carry the flow from step to
 * step, and hasStoppedWaiting keeps the dismissal from starting twice.
 */
#include "metaui/app/WBNLoadingScreenController.h"

#include "ads/KRTAdManager.h"
#include "core/app/KRTTimingsReport.h"
#include "core/device/KRTUtilDevice.h"
#include "core/screen/KRTScreen.h"
#include "core/timers/KRTTimer.h"
#include "metaui/app/WBNStandardAppManager.h"
#include "metaui/app/WBNTextHintsLoader.h"
#include "platform/base/Clock.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/EventSystem.h"
#include "platform/device/Preferences.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Animation.h"
#include "platform/scene/FrameTime.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"
#include "services/crash/KRTFirebaseCrashlytics.h"
#include "services/crash/KRTFirebaseHandler.h"
#include "services/datarights/KRTUserDataRightsFlagHandler.h"
#include "services/datarights/consent/WBNUserDataRightsConsentHandler.h"
#include "ui/views/KRTOrientationAnchors.h"

namespace {

constexpr size_t FRAMES_TO_COMPARE = 10;
constexpr float DRAG_THRESHOLD_PIXELS = 15;
constexpr float DRAG_THRESHOLD_DPI = 240;
constexpr int CONSENT_FRAME_RATE = 60;
constexpr float PHONE_TEXT_SIZE = 100;
constexpr float TABLET_TEXT_SIZE = 80;

// The listener is added before Initialize, so that it is in place however soon Firebase reports
// that it is ready.
void EnableServices() {
    KRTFirebaseCrashlytics::Initialize();
    KRTFirebaseHandler::AddOnFirebaseInitializedListener(&KRTFirebaseCrashlytics::OnFirebaseInitialized);
    KRTFirebaseHandler::Initialize();
}

}  // namespace

void WBNLoadingScreenController::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("targetResolution", targetResolution);
    argField("sceneRootObject", sceneRootObject);
    argField("canvasScaler", canvasScaler);
    argField("canvasGroup", canvasGroup);
    argField("phonePortraitTipsLabelMargin", phonePortraitTipsLabelMargin);
    argField("phoneLandscapeTipsLabelMargin", phoneLandscapeTipsLabelMargin);
    argField("tabletTipsLabelMargin", tabletTipsLabelMargin);
    argField("loadingScreenTips", loadingScreenTips, Optional);
    argField("loadingText", loadingText, Optional);
    argField("fadeTime", fadeTime);
    argField("frameAverageTolerance", frameAverageTolerance);
    argField("loadingAnimation", loadingAnimation, Optional);
    argField("maxFrameStabilizationWaitTime", maxFrameStabilizationWaitTime);
    argField("sceneNameToLoad", sceneNameToLoad, Required);
    argField("minimumLoadTime", minimumLoadTime);
    argField("consentHandler", consentHandler, Optional);
    argField("showATTPromptOverLoadingScreen", showATTPromptOverLoadingScreen);
    argField("maxTimeToWaitForAdParams", maxTimeToWaitForAdParams);
    argField("orientationAnchors", orientationAnchors);
}

void WBNLoadingScreenController::OnCreate() {
    KRTEngineServicesUtils::DisableEngineAnalytics();
    // The first controller keeps the entry; a later one leaves it alone as long as it is set.
    if (!*registered) {
        *registered = this;
    }
}

void WBNLoadingScreenController::OnStart() {
    using Designation = KRTUserDataRightsFlagHandler::UserDataRightsDesignation;
    KRTUserDataRightsFlagHandler& flags = *KRTUserDataRightsFlagHandler::instance();
    flags.PerformGDPRConsentLogicMigration();
    // Decided before the consent check below. Whatever is not counted as the EU falls under CCPA.
    flags.currentUserDataRightsDesignation = KRTUtil::IsCountryInEU(true, true) ? Designation::GDPR : Designation::CCPA;

    // Both branches end in OnConsentGranted: the popup calls it when it is done, the other branch
    // at once. A template without a consent handler takes the second.
    if (consentHandler && WBNUserDataRightsConsentHandler::ShouldShowUserDataRightsConsent()) {
        AskForConsent();
    } else {
        flags.SetIABUSPrivacyString(true);
        OnConsentGranted();
    }
}

void WBNLoadingScreenController::AskForConsent() {
    consentHandler->Init(GetAppName(), Bind(this, &WBNLoadingScreenController::OnConsentGranted));
    if (loadingScreenTips) {
        // LoadMainScene brings the tip back once the popup has been answered.
        loadingScreenTips->HideHint();
    }
    // The managers that otherwise see to these two are in the main scene.
    if (const auto events = EventSystem::current()) {
        // Scales the threshold with the screen's density: 15 pixels at 240 dpi become 30 at 480.
        // The lower limit of 1 covers a density that is reported as 0.
        events->dragThreshold =
            std::max(1, RoundToInt(KRTUtil::GetScreenDPI() / DRAG_THRESHOLD_DPI * DRAG_THRESHOLD_PIXELS));
    }
    FrameTime::current().targetFrameRate = CONSENT_FRAME_RATE;
    HoldStillBehindConsent();
}

// The popups dim the whole screen and may be read for minutes: what moves below them waits, so that a still popup
// costs no drawing, and goes on where it was once the player has answered.
void WBNLoadingScreenController::HoldStillBehindConsent() {
    // The popup lies under the same root, so its own animations have to be left out or it would
    // freeze too.
    const auto behindConsent = [this](const Component& argComponent) {
        return !argComponent.transform().IsChildOf(consentHandler->transform());
    };
    for (const Ref<Animation>& animation : sceneRootObject->GetComponentsInChildren<Animation>()) {
        // Only what is playing now is stopped and noted, so that an animation that was already
        // idle does not start after the consent.
        if (animation->isPlaying() && behindConsent(*animation)) {
            animation->Stop();
            heldAnimations.push_back(animation);
        }
    }
    for (const Ref<ParticleSystem>& particles : sceneRootObject->GetComponentsInChildren<ParticleSystem>()) {
        if (!particles->isPaused() && behindConsent(*particles)) {
            particles->Pause();
            heldParticles.push_back(particles);
        }
    }
}

// Does nothing when no consent was asked for, since the lists are then empty. An entry may have
// been destroyed while the popup was up, hence the null checks.
void WBNLoadingScreenController::MoveAgainAfterConsent() {
    for (const Ref<Animation>& animation : std::exchange(heldAnimations, {})) {
        if (animation) {
            animation->Resume();
        }
    }
    for (const Ref<ParticleSystem>& particles : std::exchange(heldParticles, {})) {
        if (particles) {
            particles->Resume();
        }
    }
}

// Crash reporting and Firebase start here and not in OnStart, so they wait for the player's answer
// when there is a popup.
void WBNLoadingScreenController::OnConsentGranted() {
    MoveAgainAfterConsent();
    DoAnimateLoadingScreen();
    EnableServices();
    LoadMainScene();
}

void WBNLoadingScreenController::DoAnimateLoadingScreen() {
    if (loadingAnimation) {
        loadingAnimation->setEnabled(true);
    }
    *_isLoadingScreenVisible = true;
}

void WBNLoadingScreenController::LoadMainScene() {
    // The main scene brings its own.
    if (const auto events = EventSystem::current()) {
        events->sceneObject().Destroy();
    }
    if (loadingScreenTips) {
        loadingScreenTips->ShowHintIfAble();
    }
    // Taken before the load is posted, so that the time spent loading counts towards the reading
    // time of the tip.
    mainSceneLoadTimeStamp = Clock::Seconds();
    // On the next frame, so that this screen is drawn before the long one.
    Scene::Post(Bind(this, [this] {
        Scene::Load(sceneNameToLoad);
        OnMainSceneLoaded();
    }));
}

void WBNLoadingScreenController::OnMainSceneLoaded() {
    // If the first update is already over, its event can no longer be waited for, so the next step
    // is called directly.
    if (const auto app = KRTAppManager::instance(); app->FirstUpdatePerformed()) {
        OnFirstUpdateFinished();
    } else {
        app->onFirstUpdateFinished += Bind(this, &WBNLoadingScreenController::OnFirstUpdateFinished);
    }
}

void WBNLoadingScreenController::OnFirstUpdateFinished() {
    const auto app = WBNStandardAppManager::wbnInstance();
    app->onFirstUpdateFinished -= Bind(this, &WBNLoadingScreenController::OnFirstUpdateFinished);
    if (!app->ShouldWaitForAdParamsToDismissLoadingScreen()) {
        StopWaitingForAdParams();
        return;
    }
    // Two triggers share this action, the ad parameters and the timeout. The timer is not
    // cancelled when the parameters come first, so a second call is to be expected.
    const Action stopWaiting = Bind(this, &WBNLoadingScreenController::StopWaitingForAdParams);
    KRTAdManager::instance()->RegisterOnAdParamsReadyCB(stopWaiting);
    KRTCountdownTimer::StartNew(maxTimeToWaitForAdParams, stopWaiting);
}

void WBNLoadingScreenController::StopWaitingForAdParams() {
    // Lets the first trigger through and drops the later one, which would otherwise start a second
    // dismissal.
    if (std::exchange(hasStoppedWaiting, true)) {
        return;
    }
    if (showATTPromptOverLoadingScreen) {
        WBNStandardAppManager::wbnInstance()->AttemptToShowUserTrackingPopup({}, false);
    }
    DoDismissLoadingScreen(Bind(this, &WBNLoadingScreenController::OnLoadingScreenDismissed));
}

void WBNLoadingScreenController::DoDismissLoadingScreen(Action argOnDismissed) {
    const float readingTime =
        // Past a minute the player would take the loading screen for one that hangs.
        Preferences::Main().GetFloat(MIN_LOADING_TIME_WITH_TIP_OVERRIDE_PREF_KEY, minimumLoadTime, 0, 60);
    // Starts with the time the load has taken: with a minimum of 5 s and a load of 3 s, the tip
    // stays for about 2 s more.
    double elapsed = Clock::Seconds() - mainSceneLoadTimeStamp;
    // One routine for the reading and the steady frames, so that the frame that ends the reading is the first of the
    // wait rather than one more before it.
    std::optional<double> steadyDeadline;
    StartRoutine([=, this]() mutable {
        elapsed += FrameTime::current().deltaTime;
        // The minimum applies only while a tip is showing; without one the wait for steady frames
        // starts at once.
        if (loadingScreenTips && loadingScreenTips->isShowingHint() && elapsed < readingTime) {
            return true;
        }
        // Set once, on the first frame after the reading, so that a long tip does not use up the
        // time allowed for the frames to settle.
        if (!steadyDeadline) {
            steadyDeadline = Clock::Seconds() + maxFrameStabilizationWaitTime;
        }
        // Past the deadline the screen goes even if the frames are still uneven, so a slow device
        // is not held here for good.
        if (Clock::Seconds() < *steadyDeadline && !RecordFrameAndCheckSteady()) {
            return true;
        }
        *_isLoadingScreenVisible = false;
        // The visible flag has fallen by now, so the screen counts as gone from the start of its
        // fade, not from the end.
        KRTTimingsReport::Note("shown", FrameTime::current().unscaledTime);
        FadeOut(argOnDismissed);
        return false;
    });
}

void WBNLoadingScreenController::OnLoadingScreenDismissed() {
    sceneRootObject->Destroy();
    if (const auto app = KRTAppManager::instance()) {
        app->OnBootScreenGone();
    }
}

// Returns false for the first ten calls, which only fill the window; the eleventh drops the oldest
// frame and compares the remaining ten.
bool WBNLoadingScreenController::RecordFrameAndCheckSteady() {
    // The wait holds one frame more than it compares, and compares only once it is full.
    frameCollection.push_back(FrameTime::current().deltaTime);
    if (frameCollection.size() <= FRAMES_TO_COMPARE) {
        return false;
    }
    frameCollection.pop_front();
    const auto [shortest, longest] = std::ranges::minmax(frameCollection);
    // The tolerance limits the spread, not an average. With 0.005, frames of 0.016 to 0.020 s
    // pass, while a single one of 0.050 s fails the test until ten newer frames have pushed it
    // out.
    return longest - shortest <= frameAverageTolerance;
}

void WBNLoadingScreenController::FadeOut(Action argOnDismissed) {
    StartRoutine([=, this] {
        // Alpha falls by the frame's share of fadeTime: a frame of 0.1 s in a fade of 0.5 s takes
        // off 0.2. A fadeTime of 0 hides the screen at once and avoids the division.
        canvasGroup->setAlpha(fadeTime > 0 ? canvasGroup->alpha() - FrameTime::current().deltaTime / fadeTime : 0);
        if (canvasGroup->alpha() > 0) {
            return true;
        }
        // Runs last, since the callback destroys the screen's root; nothing of the screen is used
        // after it.
        argOnDismissed();
        return false;
    });
}

bool WBNLoadingScreenController::isTablet() {
    // Looked up on first use and kept, as the kind of device does not change while the app runs.
    if (!_isTablet) {
        _isTablet = KRTUtil::IsDeviceTablet();
    }
    return *_isTablet;
}

void WBNLoadingScreenController::SetPortraitOrientation() {
    LayOut(targetResolution, 0, phonePortraitTipsLabelMargin);
}

void WBNLoadingScreenController::SetLandscapeOrientation() {
    // Swaps the sides and matches the height instead of the width, so the short side sets the
    // scale either way: 1080 x 1920 becomes 1920 x 1080, and 1080 stays the reference.
    LayOut({targetResolution.y, targetResolution.x}, 1, phoneLandscapeTipsLabelMargin);
}

void WBNLoadingScreenController::LayOut(Vector2 argResolution, float argMatch, float argPhoneMargin) {
    canvasScaler->setMatchWidthOrHeight(argMatch);
    canvasScaler->setReferenceResolution(argResolution);
    const float textSize = isTablet() ? TABLET_TEXT_SIZE : PHONE_TEXT_SIZE;
    // Tablets use one margin for both orientations; the margin passed in counts only on phones.
    const float margin = isTablet() ? tabletTipsLabelMargin : argPhoneMargin;
    if (loadingScreenTips) {
        loadingScreenTips->SetHintTextSize(textSize, {.left = margin, .right = margin});
    }
    if (loadingText) {
        loadingText->setFontSizeMax(textSize);
    }
}
