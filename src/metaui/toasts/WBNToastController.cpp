/*
 * Fills a toast's widgets from a request and moves the view on and off the screen. A request goes
 * to every layout's elements, so each is ready if the window turns while the toast is up, but only
 * the layout on display is tweened. For one toast the system calls `HandleLayoutChanged`,
 * `ConfigToast`, `AnimateIn`, `OnToastViewShown`, `AnimateOut` and `OnToastViewDismissed`, in that
 * order. The last call resets every layout for the next request.
 */
#include "metaui/toasts/WBNToastController.h"

#include "core/screen/KRTAppScreenManager.h"
#include "metaui/WBNWidgets.h"
#include "metaui/toasts/WBNToastBaseConfig.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "ui/tween/Tweens.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(WBNToastElements);
REGISTER_COMPONENT(WBNToastController);

namespace {

bool IsSet(float argPosition) {
    return !KRTUtil::Approximately(argPosition, 0, 0.0001f);
}

}  // namespace

void WBNToastElements::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("defaultToastYPos", defaultToastYPos);
    argField("defaultToastXPos", defaultToastXPos);
    argField("layoutType", _layoutType);
    argField("clickableArea", clickableArea);
    argField("toastLabel", toastLabel, Optional);
    argField("toastIcon", toastIcon, Optional);
    argField("toastIconLayout", toastIconLayout, Optional);
}

// The positions are copied before `FitToSafeArea`, which lowers them in place. Each call starts
// again from the request's own numbers, so the safe area is not subtracted twice.
void WBNToastElements::ConfigToast(const WBNToastBaseConfig& argConfig, bool argSizeToSafeArea) {
    SetToastText(argConfig);
    SetToastImage(argConfig);
    // The view is reused, so the last request's callback has to go, or a tap would run both.
    clickableArea->onClick.Clear();
    clickableArea->onClick += argConfig.tappedCB;
    portraitYPosition = argConfig.portraitYPosition;
    landscapeYPosition = argConfig.landscapeYPosition;
    if (argSizeToSafeArea) {
        FitToSafeArea();
    }
    UpdateToastYPosition();
}

// Takes only the vertical position and size from the safe area: x and width are saved first and
// put back after the call. With a bottom offset of 34, a requested height of 300 becomes 266,
// while 0 stays 0 and still means unset.
void WBNToastElements::FitToSafeArea() {
    RectTransform& area = rectTransform();
    const float x = area.anchoredPosition().x, width = area.sizeDelta().x;
    KRTUIManager::instance()->UpdateFullscreenRectTransformToSafeAreaSize(area);
    area.setAnchoredPosition({x, area.anchoredPosition().y});
    area.setSizeDelta({width, area.sizeDelta().y});
    for (float* y : {&portraitYPosition, &landscapeYPosition}) {
        if (IsSet(*y)) {
            *y -= KRTUIManager::safeAreaBottomOffset();
        }
    }
}

void WBNToastElements::SetToastText(const WBNToastBaseConfig& argConfig) {
    const bool isUnderlined = argConfig.tappedCB && argConfig.shouldUnderlineTextIfTappable;
    WBNWidgets::SetText(toastLabel, isUnderlined ? "<u>" + argConfig.text + "</u>" : argConfig.text);
}

void WBNToastElements::SetToastImage(const WBNToastBaseConfig& argConfig) {
    const auto texture = argConfig.icon ? argConfig.icon->asset() : nullptr;
    WBNWidgets::SetActive(toastIcon, texture != nullptr);
    if (toastIcon && texture) {
        toastIcon->setTexture(texture);
        // Fits the width to the texture's proportions at the preferred height: at height 40, a 128
        // by 64 texture gets 40 * 128 / 64 = 80. The test for height 0 avoids a division by zero
        // and keeps the old width.
        if (toastIconLayout && texture->height() > 0) {
            toastIconLayout->setPreferredWidth(toastIconLayout->preferredHeight() * texture->width() /
                                               texture->height());
        }
    }
}

RectTransform& WBNToastElements::GetClickableArea() const {
    return clickableArea->rectTransform();
}

void WBNToastElements::SetYPosition(float argY) {
    GetClickableArea().setAnchoredPosition({GetClickableArea().anchoredPosition().x, argY});
}

void WBNToastElements::SetXPosition(float argX) {
    GetClickableArea().setAnchoredPosition({argX, GetClickableArea().anchoredPosition().y});
}

float WBNToastElements::GetDesiredYPos() const {
    const float y = KRTAppScreenManager::instance()->isPortrait() ? portraitYPosition : landscapeYPosition;
    return IsSet(y) ? y : defaultToastYPos;
}

// Unlike `GetDesiredYPos`, this has no default: without a requested height the area stays where it
// is.
void WBNToastElements::UpdateToastYPosition() {
    if (const float y = KRTAppScreenManager::instance()->isPortrait() ? portraitYPosition : landscapeYPosition;
        IsSet(y)) {
        SetYPosition(y);
    }
}

void WBNToastController::Fields(FieldVisitor& argField) {
    KRTMultiLayoutUI::Fields(argField);
    argField("tweenCurve", tweenCurve);
    argField("tweenDuration", _tweenDuration);
}

void WBNToastController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    currentlyDisplayedElement()->UpdateToastYPosition();
}

void WBNToastController::ConfigToast(const WBNToastBaseConfig& argConfig) {
    ForEachLayout([&](WBNToastElements& argLayout) { argLayout.ConfigToast(argConfig); });
}

// Both directions use the same two points, with `hidden` as far below 0 as the view is high. A
// view 120 high with a desired height of 600 comes in from -120 to 600 and leaves from 600 to
// -120. The fade out starts from the current alpha, the fade in from 0.
void WBNToastController::Animate(AnimationDirection argDirection, Action argOnComplete) {
    const WBNToastElements& layout = *currentlyDisplayedElement();
    RectTransform& area = layout.GetClickableArea();
    const auto group = area.GetComponent<CanvasGroup>();
    const Vector2 shown(layout.GetDesiredXPos(), layout.GetDesiredYPos());
    const Vector2 hidden(shown.x, -KRTUIManager::instance()->CalculateViewSize(area).y);
    const bool isComing = argDirection == AnimationDirection::In;
    const KRTTweenTiming timing{.duration = tweenDuration(), .curve = tweenCurve};

    currentTweens = KRTTweenTracker::Create({
        KRTAnchoredPositionTweener::GetPooledTween(isComing ? hidden : shown, isComing ? shown : hidden, area, timing),
        KRTCanvasGroupAlphaTweener::GetPooledTween(isComing ? 0 : group->alpha(), isComing ? 1 : 0, group, timing),
    });
    currentTweens->onAllTweensComplete += std::move(argOnComplete);
    currentTweens->StartAllTweens();
}

void WBNToastController::OnToastViewShown() {
    if (const auto tweens = std::exchange(currentTweens, nullptr)) {
        tweens->StopAllTweens(true);
    }
}

void WBNToastController::OnToastViewDismissed() {
    if (const auto tweens = std::exchange(currentTweens, nullptr)) {
        tweens->StopAllTweens(false);
    }
    // The next toast may turn to this layout without sliding in.
    ForEachLayout([](WBNToastElements& argLayout) {
        // `UpdateToastYPosition` would not do here: without a requested height it would leave the
        // layout below the edge, where the slide out ended.
        argLayout.SetYPosition(argLayout.GetDesiredYPos());
        argLayout.GetClickableArea().GetComponent<CanvasGroup>()->setAlpha(1);
    });
}
