/*
 * Declares the failed-level screen as a set of widgets per layout and one controller that drives
 * them. The creator sets the home and replay actions before a button can be pressed and the
 * challenge flag before showing, and can then start the heart animation. Each press goes through
 * HandlePress, which runs the action and then logs the option.
 */
#pragma once

#include "platform/scene/Animation.h"
#include "screens/popups/LumEndOfLevelPopup.h"
#include "screens/popups/LumPreLevelBoostersView.h"

namespace Lumara {

/// The level-failed screen's widgets for one layout.
class LumLevelFailedScreenElements : public LumChallengePopupElements {
public:
    void Fields(FieldVisitor& argField) override;
    void PlayHeartFailAnimationSequence();

    Ref<Text> headerText;
    Ref<Text> bodyText;
    Ref<Text> selectBoostersHeaderText;
    Ref<KRTButton> exitButton;
    Ref<KRTTMPButton> homeButton;
    Ref<KRTTMPButton> replayButton;
    Ref<LumPreLevelBoostersView> preLevelBoostersView;

private:
    Ref<Animation> heartFailAnimation;
    // A default only: Fields offers this value to the data under the same name.
    float delayToStartHeartPulseAnimation = 0.29f;
};

/// Ends a lost level, and offers boosters for the next try. Its actions dismiss it.
class LumLevelFailedScreenController : public LumEndOfLevelPopup<LumLevelFailedScreenElements> {
public:
    static constexpr const char* POPUP_NAME_FOR_ANALYTICS = "LevelFailed";

    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void ViewWillBeShown() override;
    void ViewWasShown() override;
    void ViewWillBeDismissed() override;
    bool HandleBackButtonPressed() override;
    bool clickingDimmerDismissesView() const override { return true; }

    // Bind these to this screen or to its creator; it does not keep their owner alive.
    void SetOnHomeButtonClicked(const Action& argAction) { onHomeButtonClicked = argAction.Weak(); }
    void SetOnReplayButtonClicked(const Action& argAction) { onReplayButtonClicked = argAction.Weak(); }

    const LumPreLevelBoostersView::BoosterSet& GetSelectedPreLevelBoosters() const;
    void AnimatePreLevelBoosterValueChange(LumBoosterType argBoosterType, int argBefore, int argAfter);
    // Plays in the displayed layout alone, so one call gives one header pulse and not one per
    // layout.
    void PlayHeartFailTweenSequence() { currentlyDisplayedElement()->PlayHeartFailAnimationSequence(); }

    // Shares the home action with the home button; only the logged option tells the two apart.
    void HandleExitButtonClicked() { HandlePress(onHomeButtonClicked, "Close"); }
    void HandleHomeButtonClicked() { HandlePress(onHomeButtonClicked, "SagaMap"); }
    void HandleReplayButtonClicked() { HandlePress(onReplayButtonClicked, "Replay"); }

private:
    // Being static, it cannot touch members of a screen that the action has dismissed.
    static void HandlePress(const Action& argAction, const std::string& argOption);

    Action onHomeButtonClicked;
    Action onReplayButtonClicked;
    // Its destructor stops the loop, so the sound cannot outlast the screen even if
    // ViewWillBeDismissed did not run.
    LumChallengeFireSound challengeLevelFireLoopSound;
};

}  // namespace Lumara
