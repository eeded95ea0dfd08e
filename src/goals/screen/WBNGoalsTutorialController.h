#pragma once

#include "core/timers/KRTTimer.h"
#include "goals/screen/WBNGoalView.h"
#include "ui/views/KRTMultiLayoutUI.h"

/// One layout of the goals tutorial: a sample goal card and bar that check themselves off again and again.
class WBNGoalsTutorialElements : public KRTMultiLayoutElementBase {
public:
    static constexpr float RESTART_DELAY_TIME = 1.0f;
    static constexpr float RESET_DELAY_TIME = 1.5f;
    static constexpr float CHECKMARK_FADE_DURATION = 0.33f;
    static constexpr float CHECKMARK_SCALEUP_DURATION = 0.16f;
    static constexpr float CHECKMARK_SCALEUP_DELAY = 0.33f;
    static constexpr float CHECKMARK_SCALEDOWN_DURATION = 0.16f;

    void Fields(FieldVisitor& argField) override;
    void Init(Action argOnDone);
    void StartLoop();
    void StopLoop();

private:
    void FadeCell(bool argChecked, Action argOnDone);
    void ResetLoop();
    void FinishTweensAndTimers();

    Ref<WBNGoalView> goalView;
    std::vector<Ref<SceneObject>> goalIncompleteParents;
    std::vector<Ref<CanvasGroup>> goalCompleteParents;
    std::vector<Ref<Transform>> goalCompleteCheckmarks;
    Ref<KRTButton> doneButton;
    int ANIMATED_GOAL_INDEX = 0;

    KRTTweenerPtr fadeTween;
    std::vector<KRTTweenerPtr> scaleTweens;
    std::shared_ptr<KRTCountdownTimer> resetTimer;
    std::shared_ptr<KRTCountdownTimer> restartTimer;
};

/// Explains the daily goals when they are first seen. The info button of the goals screen brings it back.
class WBNGoalsTutorialController : public KRTDimmableMultiLayoutUI<WBNGoalsTutorialElements>, public KRTIPopup {
public:
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void ViewWasShown() override;
    void ViewWasDismissed() override;
    bool HandleBackButtonPressed() override;

    /// Runs once the tutorial is closed.
    void SetClosedCallback(Action argCallback) { onClosed = std::move(argCallback); }
    bool isVisible() const { return _isVisible; }

private:
    void Close();

    bool _isVisible = false;
    Action onClosed;
};
