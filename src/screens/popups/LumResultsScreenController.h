#pragma once

#include "platform/canvas/CanvasGroup.h"
#include "platform/scene/Animation.h"
#include "screens/popups/LumEndOfLevelPopup.h"

namespace Lumara {

/// The results screen's widgets for one layout, and the animation of its stars.
class LumResultsScreenElements : public LumChallengePopupElements {
public:
    static constexpr float RESULT_ANIMATION_END_DELAY = 0.3f;

    void Fields(FieldVisitor& argField) override;

    const std::vector<Ref<Image>>& containerStarImages() const { return _containerStarImages; }
    const std::vector<Ref<Image>>& filledStarImages() const { return _filledStarImages; }
    const Color& alreadyEarnedStarColor() const { return _alreadyEarnedStarColor; }

    /// Without a star, it completes at once.
    void PlayResultsStarAnimation(int argNumStars, Action argOnComplete);
    /// Skips its completion.
    void CancelResultsStarAnimation();
    /// Shows the stars as the animation leaves them.
    void SyncResultsStars(int argNumStars);

    void SetHeaderText(const std::string& argText);
    void SetBodyText(const std::string& argText);
    /// Written as the HUD writes a count, in the language's own way.
    void SetScoreText(int argScore);
    void SetNextButtonText(const std::string& argText);
    /// Only where the replay button has a label.
    void SetReplayButtonText(const std::string& argText);
    /// Only where the layout has a close button.
    void SetOnExitButtonClicked(const Action& argAction);
    void SetOnReplayButtonClicked(const Action& argAction);
    void SetOnNextButtonClicked(const Action& argAction);

private:
    Ref<Text> headerText;
    Ref<Text> bodyText;
    Ref<Text> scoreText;
    Ref<KRTButton> exitButton;
    Ref<KRTTMPButton> replayButton;
    Ref<KRTTMPButton> nextButton;
    void ShowCelebration(int argNumStars);
    void ShowUnearnedStars(int argNumStars);
    KRTTweenerPtr GetEarlierStarFadeIn(int argSlot, float argDelay);

    std::vector<Ref<Image>> _containerStarImages;
    std::vector<Ref<Image>> _filledStarImages;
    Ref<Animation> animationComponent;
    /// For one, two and three stars.
    std::vector<std::shared_ptr<AnimationClip>> starResultAnimationClips;
    /// For a star that an earlier play earned and this one did not.
    Color _alreadyEarnedStarColor{0.5f, 0.5f, 0.5f, 0.5f};
    Ref<SceneObject> raysEffect;
    Ref<SceneObject> glowEffect;
    Ref<SceneObject> sparksEffect;
    KRTTweenerPtr starResultAnimationTweener;
};

/// Follows a win, with the score and the stars. It takes no input until the stars have landed.
class LumResultsScreenController : public LumEndOfLevelPopup<LumResultsScreenElements> {
public:
    static constexpr const char* POPUP_NAME_FOR_ANALYTICS = "Results";

    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void ViewWillBeShown() override;
    void ViewWasShown() override;
    bool HandleBackButtonPressed() override;
    bool clickingDimmerDismissesView() const override { return true; }

    bool IsInputAllowed() const { return hasShownResults; }
    void HandleReplayButtonClicked();
    void HandleNextButtonClicked(const std::string& argButtonNameForAnalytics);

private:
    void PlayResultsStarAnimation();
    void CancelResultsStarAnimation();
    void OnResultsAnimationComplete();
    /// False for a press that is to be ignored.
    bool AcceptPress(const std::string& argButtonNameForAnalytics);

    Ref<CanvasGroup> canvasGroup;
    int numStarsEarned = 0;
    bool isAnimatingResults = false;
    bool hasShownResults = false;
};

}  // namespace Lumara
