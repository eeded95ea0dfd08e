/*
 * Declares the map footer as a controller and one set of widgets per layout. The controller holds
 * no button state of its own: each set keeps its own fade and visibility flag, and the
 * controller's calls reach them all.
 */
#pragma once

#include "ui/tween/KRTTweenerBase.h"
#include "ui/views/KRTMultiLayoutUI.h"

class KRTTMPButton;

namespace platform {
class CanvasGroup;
}

namespace Lumara {

class LumVerticalScrollerElement;

/// The map footer's widgets for one layout.
class LumSagaMapScreenFooterElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;
    void Init();
    void HandleLayoutChanged();
    void ToggleScreenImmediately(bool argIsShown);

    // Does nothing when the current level is near, so it cannot be used to hide the button.
    void TryShowCurrentLevelButton(bool argAnimate);
    void HideCurrentLevelButton();
    void UpdateCurrentLevelButtonPosition();

private:
    // Depends only on the map's position and on screen transitions, not on the button's present
    // state.
    static bool ShouldCurrentLevelButtonBeVisible(int argScrollerIndex);
    void ShowCurrentLevelButton(bool argAnimate);
    void UpdateCurrentLevelLabel();
    void SetCurrentLevelButtonInteractable(bool argIsInteractable);
    void TweenCurrentButtonGroupAlphaTo(float argAlpha, Action argOnComplete = {});
    void StopFade();
    void OnScrollerCurrentIndexUpdated(Ref<LumVerticalScrollerElement> argElement, bool argIsManualScroll);
    void OnCurrentLevelButtonClicked();

    Ref<RectTransform> safeAreaContainer;
    Ref<RectTransform> fullAreaContainer;
    Ref<KRTTMPButton> currentLevelButton;
    float currentButtonYOffset = 45;

    // Taken from the button's object in `Init`, so it is not among the fields listed in `Fields`.
    Ref<CanvasGroup> currentLevelButtonCanvasGroup;
    // Still set after a fade has ended by itself; ask `tweenRunning` to know whether one is under
    // way.
    KRTTweenerPtr currentLevelButtonFadeTweener;
    // The state the button is heading for. It changes when a fade starts, not when it ends.
    bool levelButtonVisible = false;
};

/// The bottom of the map: a button for the current level, which appears when the player has scrolled far from it.
class LumSagaMapScreenFooterController : public KRTMultiLayoutUI<LumSagaMapScreenFooterElements> {
public:
    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;

    Ref<CanvasGroup> canvasGroup() const { return _canvasGroup; }
    void ToggleScreenImmediately(bool argIsShown);
    void TryShowCurrentLevelButton();
    void HideCurrentLevelButton();
    void UpdateCurrentLevelButtonPosition();

private:
    Ref<CanvasGroup> _canvasGroup;
};

}  // namespace Lumara
