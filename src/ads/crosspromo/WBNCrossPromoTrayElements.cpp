/*
 * Slides a promotion tray between its closed and opened positions while fading it, and reports
 * impressions once it has opened. ToggleCrossPromoTray starts each slide and TweenFinished ends
 * it, calling hooks that subclasses fill in: OnTrayWillOpen before an opening, then OnTrayOpen or
 * OnTrayClose. The pair `opened` and `tweening` holds the state, and `opened` changes when a slide
 * ends or is turned round, not when it starts. The scrolling base adds a row that shows ready
 * buttons, page pips and a block on the frame rate limiter while the row moves.
 */
#include "ads/crosspromo/WBNCrossPromoTrayElements.h"

#include <algorithm>
#include <cmath>

#include "ads/crosspromo/WBNCrossPromoManager.h"
#include "core/app/KRTAppManager.h"
#include "core/scene/RectTransformExtensions.h"
#include "core/timers/KRTTimer.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/ScrollView.h"
#include "platform/host/Input.h"
#include "ui/tween/KRTPropertyTweeners.h"
#include "ui/tween/KRTTransformTweeners.h"
#include "ui/views/KRTUIManager.h"

namespace {

constexpr float COUNTDOWN_TIMER_DURATION = 0.2f;
/// A button is in view when this point of its slot is.
constexpr float VISIBLE_FRACTION = 0.75f;

}  // namespace

REGISTER_COMPONENT(WBNCrossPromoTrayElements);

void WBNCrossPromoTrayElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("crossPromoButtons", crossPromoButtons);
    argField("closedPosition", closedPosition);
    argField("openedPosition", openedPosition);
    argField("trayRootContainer", trayRootContainer);
    argField("trayContentContainer", trayContentContainer);
    argField("trayContentRect", trayContentRect);
    argField("trayButtonsLayoutGroup", trayButtonsLayoutGroup);
}

void WBNCrossPromoTrayElements::OnDestroy() {
    // A slide left running would call TweenFinished on a destroyed element.
    StopSlide();
}

void WBNCrossPromoTrayElements::Init(Action argOnTrayReady, Action argOnTrayClosed) {
    // Stored before anything below can use them: the end of the slide calls onTrayClosed, and a
    // button that becomes ready calls onTrayReady.
    onTrayReady = argOnTrayReady.Weak();
    onTrayClosed = argOnTrayClosed.Weak();
    ToggleCrossPromoTray(0);
    for (const auto& button : crossPromoButtons) {
        // Subscribed before the button's Init, so that one which is ready straight away is not
        // missed.
        button->buttonReady += Bind(this, &WBNCrossPromoTrayElements::HandleButtonReady);
        button->Init();
    }
    RectTransformExtensions::ForceCompleteRebuildLayoutImmediate(*trayRootContainer);
    trayContentContainer->sceneObject().SetActive(false);
}

bool WBNCrossPromoTrayElements::IsCrossPromoTrayReady() const {
    // Also true for a tray without buttons, whereas the scrolling version is then false.
    return std::ranges::all_of(crossPromoButtons, &WBNCrossPromoButton::IsCrossPromoButtonReady);
}

void WBNCrossPromoTrayElements::HandleButtonReady(WBNCrossPromoButton& argButton) {
    // Can pass more than once. A plain tray of four reports at the fourth button, but a scrolling
    // one reports at its first and again at each later one, so listeners must cope with repeats.
    if (IsCrossPromoTrayReady()) {
        onTrayReady();
    }
    argButton.buttonReady -= Bind(this, &WBNCrossPromoTrayElements::HandleButtonReady);
}

// Outside a slide, `opened` tells where the tray rests, and the target is the opposite end. Both
// tweens start from the present position and alpha, so a tray that turns round halfway does not
// jump.
void WBNCrossPromoTrayElements::ToggleCrossPromoTray(float argDuration) {
    if (tweening) {
        StopSlide();
        // Treats the interrupted slide as finished. A tray caught while opening has `opened`
        // false; this makes it true, so the target below becomes closedPosition. OnTrayWillOpen is
        // not called on this path.
        opened = !opened;
    } else if (!opened) {
        // Activated before the hook, because subclasses lay out and measure the buttons there.
        trayContentContainer->sceneObject().SetActive(true);
        OnTrayWillOpen();
    }
    // Set before Start, so that a slide which ends at once is not marked as moving again after
    // TweenFinished.
    tweening = true;
    const Ref<CanvasGroup> group = GetComponent<CanvasGroup>();
    fadeTweener = KRTCanvasGroupAlphaTweener::Create(group->alpha(), opened ? 0 : 1, group,
                                                     {.duration = argDuration, .easing = TweenEasing::IOSEaseInOut});
    trayTweener =
        KRTPositionTweener::Create(transform().localPosition(), Vector3(opened ? closedPosition : openedPosition, 0),
                                   &transform(), KRTTweenSpace::Local,
                                   {.duration = argDuration,
                                    .easing = TweenEasing::QuadOut,
                                    .onComplete = Bind(this, &WBNCrossPromoTrayElements::TweenFinished)});
    fadeTweener->Start();
    trayTweener->Start();
}

void WBNCrossPromoTrayElements::StopSlide() {
    // Leaves `opened` alone, so whoever interrupts a slide has to correct it. Without a running
    // slide the tweeners are not touched.
    if (std::exchange(tweening, false)) {
        trayTweener->Remove(false, false);
        fadeTweener->Remove(false, false);
    }
}

void WBNCrossPromoTrayElements::TweenFinished() {
    // Both flags are settled before the hooks run, since these may ask whether the tray is open.
    tweening = false;
    opened = !opened;
    if (!opened) {
        trayContentContainer->sceneObject().SetActive(false);
        OnTrayClose();
        onTrayClosed();
    } else if (isActiveAndEnabled()) {
        // Impressions come before OnTrayOpen, so the visible buttons are judged before an opening
        // animation moves the row. An inactive layout skips both but still counts as open.
        TriggerImpressionsForTrayButtons();
        OnTrayOpen();
    }
}

void WBNCrossPromoTrayElements::ForceCrossPromoTrayClosed(float argDuration) {
    // The closing test matters because toggling a tray that is already closing would open it
    // again.
    if (IsTrayOpen() && !IsTrayClosing()) {
        ToggleCrossPromoTray(argDuration);
    }
}

bool WBNCrossPromoTrayElements::IsScreenPointOnTray(Vector2 argScreenPoint) const {
    return IsTrayOpen() && KRTUIManager::instance()->IsPointInRectTransform(argScreenPoint, trayContentRect);
}

void WBNCrossPromoTrayElements::SetTrayOpenPosition(float argX, float argY) {
    openedPosition = {argX, argY};
    if (IsTrayOpen()) {
        transform().setLocalPosition({argX, argY, 0});
    }
}

void WBNCrossPromoTrayElements::TriggerImpressionsForTrayButtons() {
    TriggerTrayImpression();
    TriggerImpressionOnVisibleButtons();
}

void WBNCrossPromoTrayElements::TriggerTrayImpression() {
    WBNCrossPromoManager::instance()->TrayOpenImpression();
}

void WBNCrossPromoTrayElements::TriggerImpressionOnVisibleButtons() {
    // Reports each button with no regard to the view. Scrolling subclasses override this to pick
    // those in sight and not yet reported.
    std::ranges::for_each(crossPromoButtons, &WBNCrossPromoButton::ImpressionAction);
}

// The scrolling row

void WBNCrossPromoTrayScrollingBase::Fields(FieldVisitor& argField) {
    WBNCrossPromoTrayElements::Fields(argField);
    argField("pipsEnabled", pipsEnabled);
    argField("pipParent", pipParent);
    argField("pipOnColor", pipOnColor);
    argField("pipOffColor", pipOffColor);
}

void WBNCrossPromoTrayScrollingBase::OnDestroy() {
    ReleaseFrameRate();
    WBNCrossPromoTrayElements::OnDestroy();
}

void WBNCrossPromoTrayScrollingBase::Init(Action argOnTrayReady, Action argOnTrayClosed) {
    // The row and the pips are looked up before the base Init, because its toggle can reach
    // OnTrayWillOpen, whose overrides use them.
    const Ref<ScrollView> scrollView = GetComponentInChildren<ScrollView>(true);
    scrollView->onValueChanged += Bind(this, &WBNCrossPromoTrayScrollingBase::OnScroll);
    scrollingContent = scrollView->content;
    scrollingContent->setAnchoredPosition({0, 0});
    pipParent->sceneObject().SetActive(pipsEnabled);
    allPips = pipParent->sceneObject().GetComponentsInChildren<Image>(true);
    SetActivePip(0);
    WBNCrossPromoTrayElements::Init(std::move(argOnTrayReady), std::move(argOnTrayClosed));
}

bool WBNCrossPromoTrayScrollingBase::IsCrossPromoTrayReady() const {
    // One ready button is enough, as ShowReadyButtons leaves the others out.
    return std::ranges::any_of(crossPromoButtons, &WBNCrossPromoButton::IsCrossPromoButtonReady);
}

void WBNCrossPromoTrayScrollingBase::ShowReadyButtons(int argLimit) {
    activeCrossPromoButtons.clear();
    for (int i = 0; i < std::ssize(crossPromoButtons); ++i) {
        const auto& button = crossPromoButtons[i];
        // The limit applies to the slot: with a limit of 5 and one of the first five not ready,
        // four are shown and the sixth does not move up.
        const bool isShown = i < argLimit && button->IsCrossPromoButtonReady();
        button->sceneObject().SetActive(isShown);
        if (isShown) {
            activeCrossPromoButtons.push_back(button);
        }
    }
    // Rebuilt at once because GetPageCount and IsButtonInView read the resulting widths.
    RectTransformExtensions::ForceCompleteRebuildLayoutImmediate(*trayRootContainer);
}

int WBNCrossPromoTrayScrollingBase::GetPageCount() const {
    if (activeCrossPromoButtons.empty()) {
        return 0;
    }
    const float buttonWidth = activeCrossPromoButtons.front()->rectTransform().rect().width;
    // The first button and the left padding are taken off, and each further button costs its width
    // plus the spacing. A width of 1000, padding 20, buttons of 180 and spacing 20 leave 800,
    // which gives 4 + 1 = 5.
    const float room = trayRootContainer->rect().width - (buttonWidth + trayButtonsLayoutGroup->padding().left);
    // Floor matters when not even one button fits: -0.25 becomes -1 and the result 0, where plain
    // truncation would give 1.
    const int fit = static_cast<int>(std::floor(room / (buttonWidth + trayButtonsLayoutGroup->spacing()))) + 1;
    const auto count = std::ssize(activeCrossPromoButtons);
    // With five to a page, up to 5 buttons give 0, 6 to 10 give 2, and 11 or more give 3. One page
    // needs no pips, so 1 is not returned.
    return count > 2 * fit ? 3 : count > fit ? 2 : 0;
}

void WBNCrossPromoTrayScrollingBase::UpdatePipAmount() {
    numPips = GetPageCount();
    for (int i = 0; i < std::ssize(allPips); ++i) {
        allPips[i]->sceneObject().SetActive(i < numPips);
    }
}

void WBNCrossPromoTrayScrollingBase::SetActivePip(int argIndex) {
    for (int i = 0; i < std::ssize(allPips); ++i) {
        allPips[i]->setColor(i == argIndex ? pipOnColor : pipOffColor);
    }
}

bool WBNCrossPromoTrayScrollingBase::IsButtonInView(int argIndex, float argViewLeft) const {
    // Takes the slots as equal shares of the row. With 10 buttons on 2000, index 3 has its point
    // at 750 and index 4 at 950, so a view of 800 from the left edge includes the first but not
    // the second.
    const float point = (argIndex + VISIBLE_FRACTION) / activeCrossPromoButtons.size() * scrollingContent->rect().width;
    return argViewLeft < point && point < argViewLeft + trayContentContainer->rect().width;
}

void WBNCrossPromoTrayScrollingBase::OnScroll(Vector2 argValue) {
    HoldFrameRate();
    // Without pips the upper bound of the clamp would be -1, below its lower bound, which
    // std::clamp does not allow.
    if (numPips > 0) {
        // With three pips, 0.5 gives index 1. The far end, 1.0, gives 3 and is clamped to 2.
        SetActivePip(std::clamp(static_cast<int>(argValue.x * numPips), 0, numPips - 1));
    }
    // Tweens move the row too, so a scroll counts as the player's when the pointer is held down on
    // the tray.
    if (Input::isMouseButtonHeld() && IsScreenPointOnTray(Input::mousePosition())) {
        OnPlayerScrolled();
        if (!std::exchange(hasSentAnalyticsEvent, true)) {
            WBNCrossPromoManager::instance()->trayScrolled.Trigger();
        }
    }
    // Runs for scrolls of any origin and very often, so the overrides must do their own counting
    // of what was already reported.
    TriggerImpressionOnVisibleButtons();
}

void WBNCrossPromoTrayScrollingBase::HoldFrameRate() {
    // Further scrolls just push the end back, so the blocker is added once per burst. Scrolls at 0
    // and 0.1 release it at 0.3.
    if (frameRateLimiterTimer) {
        frameRateLimiterTimer->SetTime(COUNTDOWN_TIMER_DURATION);
    } else if (const auto app = KRTAppManager::instance()) {
        app->frameRateLimiter().AddFrameRateLimiterBlocker(
            Bind(this, &WBNCrossPromoTrayScrollingBase::CrossPromoTrayFrameRateBlocker));
        frameRateLimiterTimer = KRTCountdownTimer::StartNew(
            COUNTDOWN_TIMER_DURATION, Action(Bind(this, &WBNCrossPromoTrayScrollingBase::ReleaseFrameRate)));
    }
}

void WBNCrossPromoTrayScrollingBase::ReleaseFrameRate() {
    // Both the timer's expiry and OnDestroy lead here. Taking the timer out first makes a second
    // call do nothing, so the blocker is removed once for each time it was added.
    const auto timer = std::exchange(frameRateLimiterTimer, nullptr);
    if (const auto app = KRTAppManager::instance(); app && timer) {
        timer->Stop();
        app->frameRateLimiter().RemoveFrameRateLimiterBlocker(
            Bind(this, &WBNCrossPromoTrayScrollingBase::CrossPromoTrayFrameRateBlocker));
    }
}
