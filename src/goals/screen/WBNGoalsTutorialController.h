#pragma once

#include "core/timers/KRTTimer.h"
#include "goals/screen/WBNGoalView.h"
#include "metaui/help/WBNPaginatedPopupController.h"

/// One layout of the goals tutorial: a page with a sample goal card and bar that check themselves off again and again.
class WBNGoalsTutorialElements : public WBNPaginatedPopupElements {
public:
    static constexpr float RESTART_DELAY_TIME = 1.0f;
    static constexpr float RESET_DELAY_TIME = 1.5f;
    static constexpr float CHECKMARK_FADE_DURATION = 0.33f;
    static constexpr float CHECKMARK_SCALEUP_DURATION = 0.16f;
    static constexpr float CHECKMARK_SCALEUP_DELAY = 0.33f;
    static constexpr float CHECKMARK_SCALEDOWN_DURATION = 0.16f;

    void Fields(FieldVisitor& argField) override;
    void Init(const Action& argOnClose, const Action& argOnNext, const Action& argOnPrevious) override;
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
    int ANIMATED_GOAL_INDEX = 0;

    KRTTweenerPtr fadeTween;
    std::vector<KRTTweenerPtr> scaleTweens;
    std::shared_ptr<KRTCountdownTimer> resetTimer;
    std::shared_ptr<KRTCountdownTimer> restartTimer;
};

/// Explains the daily goals when they are first seen; the info button of the goals screen brings it back. Like every
/// paged popup, the caller's close action dismisses it.
class WBNGoalsTutorialController : public WBNPaginatedPopupController {
public:
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void ViewWasShown() override;
    void ViewWasDismissed() override;
    bool isVisible() const { return _isVisible; }

private:
    Ref<WBNGoalsTutorialElements> shownTutorial() const {
        return currentlyDisplayedElement().As<WBNGoalsTutorialElements>();
    }

    bool _isVisible = false;
};
