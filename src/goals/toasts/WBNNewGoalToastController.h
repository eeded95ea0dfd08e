#pragma once

#include "metaui/toasts/WBNToastController.h"
#include "ui/tween/KRTTweenerBase.h"

/// The toast of the day's new goals. It rolls up into its check mark, which flies to the goals button and badges it.
class WBNNewGoalToastElement : public WBNToastElements {
public:
    static constexpr float ANIMATION_DELAY = 2.35f;
    static constexpr float SLIDE_ANIMATION_DURATION = 1 / 3.f;
    static constexpr float CHECK_BOUNCE_ANIMATION_DURATION = 7 / 30.f;
    static constexpr float CHECK_RESET_ANIMATION_DURATION = 1 / 30.f;
    static constexpr float POST_BOUNCE_DELAY = 0.05f;
    static constexpr float GO_TO_GOALBUTTON_ANIMATION_DURATION = 0.5f;
    static constexpr float FADE_DELAY = 0.4f;
    static constexpr float FADE_DURATION = 0.1f;

    void Fields(FieldVisitor& argField) override;
    void ConfigToast(const WBNToastBaseConfig& argConfig) override;
    float GetDesiredYPos() const override { return yPos + yOffsetFromToolbar; }
    float GetDesiredXPos() const override { return xPos + xOffsetFromToolbar; }

    void OnAnimatedIn();
    virtual void StartNewGoalBadgeAnimation();
    virtual void UpdateCheckMarkStatus() {}
    /// Leaves the toast invisible, with its parts where they started.
    virtual void CleanUpAnimations();

    /// The toolbar's, when there is one; else what the game sets. A width of 0 keeps the authored width.
    float desiredWidth = 0;
    float yPos = 0;
    float xPos = 0;

private:
    using Step = void (WBNNewGoalToastElement::*)();

    /// The next step runs only if no view has come up meanwhile.
    void RunThen(const std::vector<KRTTweenerPtr>& argTweens, Step argNext);
    void Bounce(const Ref<Transform>& argTarget, Step argNext);
    void BounceCheck();
    void FlyToGoalsButton();
    void BounceGoalsButton();
    void BadgeAndEnd();

    Ref<Transform> checkImageTransform;
    Ref<RectTransform> maskContainer;
    Ref<RectTransform> textBar;
    Ref<RectTransform> checkCircle;
    float yOffsetFromToolbar = 40;
    float xOffsetFromToolbar = 0;

    bool animating = false;
    Ref<Transform> goalCheckmark;
    std::shared_ptr<KRTTweenTracker> currentTweens;
    std::vector<std::pair<Ref<Transform>, Vector3>> originalPositions;
};

/// The view of the new-goals toast.
class WBNNewGoalToastController : public WBNToastController {
public:
    void AnimateIn() override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void OnToastViewDismissed() override;

    void SetDesiredWidth(float argWidth) { element()->desiredWidth = argWidth; }
    void SetYPos(float argY) { element()->yPos = argY; }
    void SetXPos(float argX) { element()->xPos = argX; }

protected:
    void OnAnimatedIn() override { element()->OnAnimatedIn(); }

private:
    Ref<WBNNewGoalToastElement> element() const { return displayedElement.As<WBNNewGoalToastElement>(); }
};
