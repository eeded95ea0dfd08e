/*
 * Slides the toolbar in and out and keeps its distance from the lower edge, using two separate
 * transforms. `ToggleToolbar` moves the controller's own transform between 0 and minus the bar's
 * top position, while `ApplyOffsetToCurrentLayout` places the displayed layout, so setting the
 * offset doesn't overwrite a slide. `HandleLayoutChanged` records the orientation that the offset
 * depends on, and has to do so before applying it. The button setters keep nothing here and only
 * pass their arguments on.
 */
#include "metaui/toolbar/WBNToolbarController.h"

#include "core/screen/KRTAppScreenManager.h"
#include "platform/canvas/CanvasGroup.h"
#include "ui/tween/KRTPropertyTweeners.h"
#include "ui/tween/KRTTransformTweeners.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(WBNToolbarController);

void WBNToolbarController::Fields(FieldVisitor& argField) {
    KRTMultiLayoutUI::Fields(argField);
    argField("landscapeOffset", landscapeOffset);
    argField("portraitOffset", portraitOffset);
    argField("tabletLandscapeOffset", tabletLandscapeOffset);
    argField("tabletPortraitOffset", tabletPortraitOffset);
    argField("androidSafeAreaBufferOffset", androidSafeAreaBufferOffset);
    argField("fadeInAndOut", fadeInAndOut);
    argField("canvasGroup", canvasGroup, Optional);
}

void WBNToolbarController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    currentOrientation = argCurrentLayout.orientation;
    ApplyOffsetToCurrentLayout();
}

void WBNToolbarController::ApplyOffsetToCurrentLayout() {
    if (const auto layout = currentlyDisplayedElement()) {
        layout->rectTransform().setAnchoredPosition(GetOffsetForOrientation(currentOrientation));
    }
}

// Any orientation but `Landscape` takes the portrait values, and without a screen manager the
// device doesn't count as a tablet. The buffer is added on every platform, whatever its name: with
// a safe area of 34 and a buffer of 20 the minimum is 54, so a configured 10 gives 54 and a
// configured 80 stays 80.
Vector2 WBNToolbarController::GetOffsetForOrientation(LayoutOrientations argOrientation) const {
    const bool isLandscape = argOrientation == LayoutOrientations::Landscape;
    const auto screens = KRTAppScreenManager::instance();
    const float configured = screens && screens->isTablet()
                                 ? (isLandscape ? tabletLandscapeOffset : tabletPortraitOffset)
                                 : (isLandscape ? landscapeOffset : portraitOffset);
    const float minimum = KRTUIManager::safeAreaBottomOffset() + androidSafeAreaBufferOffset;
    return {0, std::max(configured, minimum)};
}

float WBNToolbarController::GetWidth() const {
    return currentlyDisplayedElement()->GetWidth();
}

// Also the distance that `ToggleToolbar` slides: a bar 100 high at offset 54 must go down by 154
// for its top to reach the edge.
float WBNToolbarController::GetTopPosition() const {
    return currentlyDisplayedElement()->GetHeight() + GetOffsetForOrientation(currentOrientation).y;
}

float WBNToolbarController::GetSidePanelSize() const {
    return GetWidth() + GetOffsetForOrientation(currentOrientation).x;
}

// Uses the orientation of the layout asked about, not the current one. Without a matching layout
// the height counts as 0 and only the offset is left.
float WBNToolbarController::GetTopPositionForLayout(const KRTLayout& argLayout) const {
    const auto layout = GetMatchingLayout(argLayout);
    return (layout ? layout->GetHeight() : 0) + GetOffsetForOrientation(argLayout.orientation).y;
}

bool WBNToolbarController::BlocksScreenPoint(Vector2 argScreenPoint, const Camera& argUICamera) const {
    return currentlyDisplayedElement()->BlocksScreenPoint(argScreenPoint, argUICamera);
}

void WBNToolbarController::ToggleToolbar(Action argOnComplete) {
    isShowing = !isShowing;
    const Vector2 target = isShowing ? Vector2(0) : Vector2(0, -GetTopPosition());
    // Starting from the current position lets a toggle in mid-slide turn back without a jump:
    // stopped at -60 on the way down, the bar rises from -60 to 0.
    const Vector2 start = rectTransform().anchoredPosition();
    if (const auto running = std::exchange(toggleAnimation, nullptr)) {
        // `Remove` runs the old slide's completion at once. The flag keeps that completion from
        // hiding a bar that is about to come back. The new slide is stored only afterwards,
        // because the completion sets `toggleAnimation` to null.
        wasToggleInterrupted = true;
        running->Remove(false, true);
        wasToggleInterrupted = false;
    }
    if (isShowing) {
        SetVisibility(true);
    }
    const bool hiding = !isShowing;
    const Action onSlid = Bind(this, [this, hiding, argOnComplete] {
        if (!wasToggleInterrupted && hiding) {
            SetVisibility(false);
        }
        // Cleared before the callback, so that a callback which toggles again doesn't find the
        // finished slide, and the new one it starts is kept.
        toggleAnimation = nullptr;
        if (argOnComplete) {
            argOnComplete();
        }
    });
    const KRTTweenTiming timing{TOGGLE_ANIMATION_DURATION, TOGGLE_ANIMATION_DELAY, TweenEasing::IOSEaseInOut};
    // Only the slide carries the completion; if the fade had it too, it would run twice.
    KRTTweenTiming slide = timing;
    slide.onComplete = onSlid;
    toggleAnimation = KRTAnchoredPositionTweener::GetPooledTween(start, target, transform(), slide);
    toggleAnimation->Start();
    if (fadeInAndOut && canvasGroup) {
        KRTCanvasGroupAlphaTweener::GetPooledTween(canvasGroup->alpha(), isShowing ? 1.f : 0.f, canvasGroup, timing)
            ->Start();
    }
}

void WBNToolbarController::HandleHandednessChanged(KRTHandedness argUpdatedHandedness) {
    ForEachLayout(&Elements::HandleHandednessChanged, argUpdatedHandedness);
}

// Layouts that are not on display get the button too, so it needs no second call when the layout
// changes.
void WBNToolbarController::SetButton(Slot argSlot, const std::shared_ptr<Sprite>& argSprite,
                                     const std::string& argLabel, const Action& argOnClick) {
    ForEachLayout(&Elements::SetButton, argSlot, argSprite, argLabel, argOnClick);
}

void WBNToolbarController::SetButtonCallback(Slot argSlot, const Action& argOnClick) {
    ForEachLayout(&Elements::SetButtonCallback, argSlot, argOnClick);
}

void WBNToolbarController::SetButtonSprite(Slot argSlot, const std::shared_ptr<Sprite>& argSprite) {
    ForEachLayout(&Elements::SetButtonImage, argSlot, argSprite);
}

void WBNToolbarController::SetButtonInteractable(Slot argSlot, bool argInteractable) {
    ForEachLayout(&Elements::SetButtonInteractable, argSlot, argInteractable);
}

void WBNToolbarController::SetPressReleaseToolbarButtonCallbacks(Slot argSlot, const Action& argOnPress,
                                                                 const Action& argOnRelease) {
    ForEachLayout(&Elements::SetPressReleaseToolbarButtonCallbacks, argSlot, argOnPress, argOnRelease);
}

void WBNToolbarController::SetAllButtonsInteractable(bool argInteractable) {
    ForEachLayout(&Elements::SetAllButtonsInteractable, argInteractable);
}

void WBNToolbarController::ShowToolbarButton(Slot argSlot, bool argShow) {
    ForEachLayout(&Elements::ShowToolbarButton, argSlot, argShow);
}

void WBNToolbarController::SetButtonFlashing(Slot argSlot, bool argFlashing) {
    ForEachLayout(&Elements::SetButtonFlashing, argSlot, argFlashing);
}

void WBNToolbarController::SetButtonFlashData(Slot argSlot, const ButtonFlashData& argData) {
    ForEachLayout(&Elements::SetButtonFlashData, argSlot, argData);
}

void WBNToolbarController::AttachButtonBadge(Slot argSlot, const Template<KRTBadge>& argBadgePrefab) {
    ForEachLayout(&Elements::AttachButtonBadge, argSlot, argBadgePrefab);
}

void WBNToolbarController::RemoveButtonBadge(Slot argSlot) {
    ForEachLayout(&Elements::RemoveButtonBadge, argSlot);
}

// Leaves `isShowing` alone: after a direct call with false, `IsToolbarShowing` still answers as
// before, and the next `ToggleToolbar` flips from that answer.
void WBNToolbarController::SetVisibility(bool argVisible) {
    ForEachLayout(&Elements::SetVisibility, argVisible);
}
