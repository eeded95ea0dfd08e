#pragma once

#include <deque>
#include <optional>

#include "core/Prelude.h"
#include "platform/base/Statics.h"
#include "platform/scene/Component.h"

namespace platform {
class Animation;
class CanvasGroup;
class CanvasScaler;
class ParticleSystem;
class Text;
}  // namespace platform
class KRTOrientationAnchors;
class WBNTextHintsLoader;
class WBNUserDataRightsConsentHandler;

/// The boot scene. It settles the player's consent, starts crash reporting, loads the main scene behind itself, and
/// fades away once the application is running smoothly.
class WBNLoadingScreenController : public Component {
public:
    static constexpr const char* MIN_LOADING_TIME_WITH_TIP_OVERRIDE_PREF_KEY = "MinimumLoadingScreenTimeOverride";
    static constexpr const char* MIN_LOADING_TIME_WITH_TIP_OVERRIDE_ADPARAM = "HintLoadingOverrideTimeSecString";

    static Ref<WBNLoadingScreenController> instance() { return *registered; }
    /// From the consent until the fade begins. Toasts and prompts hold back meanwhile.
    static bool isLoadingScreenVisible() { return *_isLoadingScreenVisible; }

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnStart() override;

    virtual void SetPortraitOrientation();
    void SetLandscapeOrientation();

protected:
    /// For the consent popups.
    virtual std::string GetAppName() = 0;
    virtual void DoAnimateLoadingScreen();
    virtual void DoDismissLoadingScreen(Action argOnDismissed);
    virtual void OnLoadingScreenDismissed();
    virtual void OnMainSceneLoaded();

    /// Decided once.
    bool isTablet();

private:
    void AskForConsent();
    void OnConsentGranted();
    void HoldStillBehindConsent();
    void MoveAgainAfterConsent();
    void LoadMainScene();
    void OnFirstUpdateFinished();
    void StopWaitingForAdParams();
    bool RecordFrameAndCheckSteady();
    void FadeOut(Action argOnDismissed);
    void LayOut(Vector2 argResolution, float argMatch, float argPhoneMargin);

    inline static Static<Ref<WBNLoadingScreenController>> registered{nullptr};
    inline static Static<bool> _isLoadingScreenVisible{false};

    Vector2 targetResolution{2048, 2732};
    Ref<SceneObject> sceneRootObject;
    Ref<CanvasScaler> canvasScaler;
    Ref<CanvasGroup> canvasGroup;
    float phonePortraitTipsLabelMargin = 0;
    float phoneLandscapeTipsLabelMargin = 0;
    float tabletTipsLabelMargin = 0;
    Ref<WBNTextHintsLoader> loadingScreenTips;
    Ref<Text> loadingText;
    float fadeTime = 1;
    /// The largest spread of the recent frame times, in seconds, that counts as steady.
    float frameAverageTolerance = 0.1f;
    Ref<Animation> loadingAnimation;
    float maxFrameStabilizationWaitTime = 2;
    std::string sceneNameToLoad;
    /// Only applies while a hint is showing.
    float minimumLoadTime = 0;
    Ref<WBNUserDataRightsConsentHandler> consentHandler;
    bool showATTPromptOverLoadingScreen = true;
    float maxTimeToWaitForAdParams = 2;
    std::vector<Ref<KRTOrientationAnchors>> orientationAnchors;

    std::optional<bool> _isTablet;
    std::deque<float> frameCollection;
    double mainSceneLoadTimeStamp = 0;
    bool hasStoppedWaiting = false;
    /// What moved on the loading screen while the consent popups covered it.
    std::vector<Ref<Animation>> heldAnimations;
    std::vector<Ref<ParticleSystem>> heldParticles;
};
