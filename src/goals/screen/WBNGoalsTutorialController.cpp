/*
 * Runs an endless demonstration of a goal being completed, on the sample card and on one cell of
 * the sample bar. StartLoop fades the cell's check mark in, pops it and plays the card's
 * completion; a timer then leads to ResetLoop, which fades back and, after a second timer, starts
 * the next round. The running fade, pop and timers are kept in members so that
 * FinishTweensAndTimers can end them at any point. The controller starts the loop on the displayed
 * layout and stops it before a layout change and on dismissal.
 */
#include "goals/screen/WBNGoalsTutorialController.h"

#include "goals/daily/WBNGoalsManager.h"
#include "metaui/WBNWidgets.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(WBNGoalsTutorialElements);
REGISTER_COMPONENT(WBNGoalsTutorialController);

namespace {

constexpr float CHECKMARK_SCALE = 1.5f;

}  // namespace

void WBNGoalsTutorialElements::Fields(FieldVisitor& argField) {
    WBNPaginatedPopupElements::Fields(argField);
    argField("goalView", goalView);
    argField("goalIncompleteParents", goalIncompleteParents);
    argField("goalCompleteParents", goalCompleteParents);
    argField("goalCompleteCheckmarks", goalCompleteCheckmarks);
    argField("ANIMATED_GOAL_INDEX", ANIMATED_GOAL_INDEX);
}

void WBNGoalsTutorialElements::Init(const Action& argOnClose, const Action& argOnNext, const Action& argOnPrevious) {
    WBNPaginatedPopupElements::Init(argOnClose, argOnNext, argOnPrevious);
    goalView->SetIsMuted(true);
    goalView->SetButtonsInteractable(false);
}

void WBNGoalsTutorialElements::StartLoop() {
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends.
    // FadeCell relies on this check, as it indexes goalCompleteParents without one of its own.
    if (size_t(ANIMATED_GOAL_INDEX) >= goalCompleteParents.size() ||
        size_t(ANIMATED_GOAL_INDEX) >= goalCompleteCheckmarks.size()) {
        return;
    }
    FinishTweensAndTimers();
    goalView->SetViewChecked(false);
    FadeCell(true, {});
    const Ref<Transform> checkmark = goalCompleteCheckmarks[ANIMATED_GOAL_INDEX];
    const Vector3 popped(CHECKMARK_SCALE, CHECKMARK_SCALE, 1);
    // Built before the upward half, whose completion starts it. The mark waits 0.33 s, just as
    // long as the fade lasts, grows to 1.5 in 0.16 s and shrinks in another 0.16 s, so it is at
    // rest 0.65 s after the start.
    const auto down = KRTScaleTweener::GetPooledTween(popped, Vector3(1), checkmark, {CHECKMARK_SCALEDOWN_DURATION});
    const auto up = KRTScaleTweener::GetPooledTween(Vector3(1), popped, checkmark,
                                                    {CHECKMARK_SCALEUP_DURATION, CHECKMARK_SCALEUP_DELAY});
    up->SetOnTweenCompleted(Bind(this, [down] { down->Start(); }));
    // Both halves are stored before either runs, so a stop also reaches the one that is still
    // waiting for its turn.
    scaleTweens = {up, down};
    up->Start();
    goalView->AnimateGoalCompletion(Bind(this, [this] {
        resetTimer = KRTCountdownTimer::StartNew(RESET_DELAY_TIME, Bind(this, [this] {
                                                     // The handle is dropped first, because ResetLoop
                                                     // calls FinishTweensAndTimers, which would otherwise
                                                     // stop this timer from inside its own callback. On
                                                     // an inactive page the round ends here, and only a
                                                     // new StartLoop sets it going again.
                                                     resetTimer = nullptr;
                                                     if (!isDestroyed() && sceneObject().activeInHierarchy()) {
                                                         ResetLoop();
                                                     }
                                                 }));
    }));
}

void WBNGoalsTutorialElements::ResetLoop() {
    FinishTweensAndTimers();
    FadeCell(false, Bind(this, [this] {
                 restartTimer = KRTCountdownTimer::StartNew(RESTART_DELAY_TIME, Bind(this, [this] {
                                                                restartTimer = nullptr;
                                                                if (!isDestroyed()) {
                                                                    StartLoop();
                                                                }
                                                            }));
             }));
    // Runs beside the fade with an empty callback: the next round hangs on the fade and its timer
    // alone.
    goalView->AnimateModelToNew(nullptr, {});
}

// Cross-fades the cell between its two looks. The list of incomplete parents may be shorter than
// the other; then there is nothing to swap and only the complete half fades.
void WBNGoalsTutorialElements::FadeCell(bool argChecked, Action argOnDone) {
    const Ref<CanvasGroup> cell = goalCompleteParents[ANIMATED_GOAL_INDEX];
    const Ref<SceneObject> open = size_t(ANIMATED_GOAL_INDEX) < goalIncompleteParents.size()
                                      ? goalIncompleteParents[ANIMATED_GOAL_INDEX]
                                      : nullptr;
    // Both halves are shown while the fade runs; its completion switches off the one that is no
    // longer wanted.
    cell->sceneObject().SetActive(true);
    WBNWidgets::SetActive(open, true);
    fadeTween = KRTCanvasGroupAlphaTweener::GetPooledTween(
        argChecked ? 0 : 1, argChecked ? 1 : 0, cell,
        {CHECKMARK_FADE_DURATION, 0, TweenEasing::SineInOut, Bind(this, [this, cell, open, argChecked, argOnDone] {
             fadeTween = nullptr;
             cell->sceneObject().SetActive(argChecked);
             WBNWidgets::SetActive(open, !argChecked);
             argOnDone();
         })});
    fadeTween->Start();
}

void WBNGoalsTutorialElements::FinishTweensAndTimers() {
    if (const auto tween = std::exchange(fadeTween, nullptr)) {
        tween->Remove(true, false);
    }
    // The list is not emptied when the pop ends by itself, so this is also true afterwards; the
    // mark is then merely set to 1 once more.
    const bool wasPopping = !scaleTweens.empty();
    for (const KRTTweenerPtr& tween : std::exchange(scaleTweens, {})) {
        tween->Remove(true, false);
    }
    if (wasPopping && size_t(ANIMATED_GOAL_INDEX) < goalCompleteCheckmarks.size()) {
        goalCompleteCheckmarks[ANIMATED_GOAL_INDEX]->setLocalScale(Vector3(1));
    }
    for (auto* timer : {&resetTimer, &restartTimer}) {
        if (const auto running = std::exchange(*timer, nullptr)) {
            running->Stop();
        }
    }
}

// Restores the unchecked look directly, since an interrupted fade may not reach the callback that
// switches the halves. The card's own animation is not among the stored handles and has to be
// cancelled separately.
void WBNGoalsTutorialElements::StopLoop() {
    FinishTweensAndTimers();
    if (size_t(ANIMATED_GOAL_INDEX) < goalCompleteParents.size()) {
        goalCompleteParents[ANIMATED_GOAL_INDEX]->sceneObject().SetActive(false);
        goalCompleteParents[ANIMATED_GOAL_INDEX]->setAlpha(0);
        if (size_t(ANIMATED_GOAL_INDEX) < goalIncompleteParents.size()) {
            goalIncompleteParents[ANIMATED_GOAL_INDEX]->SetActive(true);
        }
    }
    goalView->CancelAnimateGoalCompletion(false);
    goalView->SetViewChecked(false);
}

void WBNGoalsTutorialController::ViewWasShown() {
    _isVisible = true;
    WBNGoalsManager::instance()->OnGoalsTutorialWasShown();
    shownTutorial()->StartLoop();
}

// The old layout must stop before the base call, after which shownTutorial() may return another
// one. The loop restarts only while the view is visible; otherwise ViewWasShown starts it.
void WBNGoalsTutorialController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    // The first call comes from set-up, before a layout is shown.
    if (const auto shown = shownTutorial()) {
        shown->StopLoop();
    }
    WBNPaginatedPopupController::HandleLayoutChanged(argCurrentLayout);
    if (_isVisible) {
        shownTutorial()->StartLoop();
    }
}

void WBNGoalsTutorialController::ViewWasDismissed() {
    _isVisible = false;
    for (const Ref<WBNPaginatedPopupElements>& layout : GetInstancedLayouts()) {
        layout.As<WBNGoalsTutorialElements>()->StopLoop();
    }
    WBNPaginatedPopupController::ViewWasDismissed();
}
