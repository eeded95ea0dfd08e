/*
 * Shows, hides and animates the experience bar, and answers its layouts' questions about title,
 * level and experience. The layouts read their data back through this controller, so state such as
 * interactivity or popup visibility is kept here and survives a change of layout. Showing and
 * hiding work on the displayed layout and take their direction from one flag. An award's animation
 * is advanced in DoUpdate, which runs the completion callback when it ends.
 */
#include "goals/experience/WBNProgressionController.h"

#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(WBNProgressionController);

namespace {

// Together with the sample level of 1, these read as 40 of the 100 experience needed for level 2.
constexpr uint32_t SAMPLE_XP = 40;
constexpr uint32_t SAMPLE_THRESHOLD = 100;

const WBNProgressionManager* ReadyManager() {
    return WBNProgressionManager::IsInitialized() ? WBNProgressionManager::instance().get() : nullptr;
}

}  // namespace

void WBNProgressionController::Fields(FieldVisitor& argField) {
    KRTMultiLayoutUI::Fields(argField);
    argField("showHideDuration", showHideDuration);
    argField("tweenAlpha", tweenAlpha);
    argField("tweenPosition", tweenPosition);
}

void WBNProgressionController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([this](WBNProgressionElements& argLayout) {
        argLayout.Init(this);
        // Layouts start inactive; ShowProgressionUI activates the displayed one.
        argLayout.sceneObject().SetActive(false);
    });
}

void WBNProgressionController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    // Read before it is replaced, because null here marks the first call.
    const auto before = currentlyDisplayedElement();
    displayedElement = FindElement(argCurrentLayout, true);
    // Before the first call the layouts are not initialised.
    if (before) {
        // The new layout has not followed earlier shows and hides, so it is given the current
        // state.
        currentlyDisplayedElement()->ToggleVisibility(visible);
        currentlyDisplayedElement()->UpdateSizesForSafeArea();
    }
}

void WBNProgressionController::DoUpdate(KRTTimeVals argTimeVals) {
    if (WBNProgressionElements& layout = *currentlyDisplayedElement(); layout.isAnimating()) {
        layout.AnimationUpdate(argTimeVals);
        // Checked again because the update may just have ended the animation. The callback is
        // taken out before it runs, so it can start another award and store a new callback without
        // losing it.
        if (!layout.isAnimating()) {
            std::exchange(animationCompleteCallback, {})();
        }
    }
}

void WBNProgressionController::ShowProgressionUI(bool argIsInteractable, Action argOnShowDone) {
    isInteractable = argIsInteractable;
    // Must be set before Animate, which reads its direction from it.
    visible = true;
    BringToFront();
    WBNProgressionElements& layout = *currentlyDisplayedElement();
    // The layout is activated and given fresh data and sizes before it starts to move, so it does
    // not slide in with old values.
    layout.sceneObject().SetActive(true);
    layout.ReloadViewData();
    layout.UpdateSizesForSafeArea();
    Animate(std::move(argOnShowDone));
}

void WBNProgressionController::HideProgressionUI(Action argOnHideDone) {
    if (!std::exchange(visible, false)) {
        argOnHideDone();
        return;
    }
    // The bar may be shown again during the slide. If so, visible is true by the time this runs
    // and the layout stays active, but the caller is still told that its hide is done.
    Animate(Bind(this, [this, argOnHideDone] {
        if (!visible && !isDestroyed()) {
            titlePopupVisible = false;
            currentlyDisplayedElement()->sceneObject().SetActive(false);
        }
        argOnHideDone();
    }));
}

void WBNProgressionController::Animate(Action argOnDone) {
    const WBNProgressionElements& layout = *currentlyDisplayedElement();
    // With an offset of 120, showing moves the bar from (0, 120) to (0, 0) while alpha goes from 0
    // to 1; hiding does the reverse. The callback is attached to the position tween only, so it
    // runs once and not once per tween.
    const Vector2 shown(0), hidden(0, layout.showHideYOffset);
    KRTCanvasGroupAlphaTweener::GetPooledTween(visible ? 0 : 1, visible ? 1 : 0, layout.showHideCanvasGroup,
                                               {showHideDuration, 0, tweenAlpha})
        ->Start();
    KRTAnchoredPositionTweener::GetPooledTween(visible ? hidden : shown, visible ? shown : hidden,
                                               layout.presentationTarget,
                                               {showHideDuration, 0, tweenPosition, std::move(argOnDone)})
        ->Start();
}

void WBNProgressionController::SetInteractable(bool argIsInteractable) {
    isInteractable = argIsInteractable;
    // Goes to all layouts, not just the displayed one, so that they agree after a layout change.
    ForEachLayout(&WBNProgressionElements::SetInteractable, argIsInteractable);
}

void WBNProgressionController::StartProgressionAnimation(const Transform& argParticleOrigin, uint32_t argAmount,
                                                         Action argOnComplete) {
    // The callback is stored only if the animation starts, so a refused call cannot replace the
    // one that is waiting.
    if (WBNProgressionElements& layout = *currentlyDisplayedElement(); !layout.isAnimating()) {
        layout.StartProgressAnimation(argParticleOrigin.position(), argAmount);
        animationCompleteCallback = std::move(argOnComplete);
    }
}

void WBNProgressionController::CancelAnimation(bool argUseOnCompleteCallback) {
    // Covers every layout, because the displayed one may have changed since the animation started.
    ForEachLayout(&WBNProgressionElements::CancelAnimations);
    // Taken out even when it is not to be run, so that a later animation cannot run it by mistake.
    if (const Action callback = std::exchange(animationCompleteCallback, {}); argUseOnCompleteCallback) {
        callback();
    }
}

void WBNProgressionController::SetGenderSelectionAvailable(bool argIsAvailable) {
    ForEachLayout([&](WBNProgressionElements& argLayout) { argLayout.titleList->SetTabAreaVisible(argIsAvailable); });
}

std::string WBNProgressionController::GetCurrentTitle() const {
    return ReadyManager() ? ReadyManager()->GetPlayerTitleWithLevel(false)
                          : LocStringExtentions::Get(LocKey::WBN_ANONYMOUS);
}

uint32_t WBNProgressionController::GetXpSinceLevel() const {
    return ReadyManager() ? ReadyManager()->GetDeltaExpSinceLevel() : SAMPLE_XP;
}

uint32_t WBNProgressionController::GetCurrentLevel() const {
    return ReadyManager() ? ReadyManager()->GetDeltaCurrentLevel() : 1;
}

uint32_t WBNProgressionController::GetXpForLevel(uint32_t argPlayerLevel) const {
    return ReadyManager() ? ReadyManager()->GetExpThresholdForLevel(argPlayerLevel) : SAMPLE_THRESHOLD;
}

void WBNProgressionController::SetTitlePopupVisible(bool argIsVisible) {
    // Acts on a change only: opening a popup that is already open does not run the callback again.
    if (std::exchange(titlePopupVisible, argIsVisible) == argIsVisible) {
        return;
    }
    if (argIsVisible) {
        titlePopupOpened();
    } else {
        // Goes back to the starting value, so the next opening does not reuse the old scroll
        // position.
        titlePopupScroll = -1;
    }
}
