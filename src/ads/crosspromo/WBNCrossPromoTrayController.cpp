/*
 * Runs the map's promotion tray over several screen layouts, which it toggles, closes and
 * positions together so that a rotation finds the new layout in the same state. A scrolling layout
 * plays one automatic scroll when its row is too long to fit, and holds back button impressions
 * until that scroll is done or found needless. Readiness and closing travel upwards from the
 * layouts to the callbacks registered here. DoUpdate watches touches and closes the tray when one
 * both starts and ends outside it.
 */
#include "ads/crosspromo/WBNCrossPromoTrayController.h"

#include <algorithm>

#include "ads/crosspromo/WBNCrossPromoManager.h"
#include "platform/host/Input.h"
#include "ui/tween/KRTTransformTweeners.h"
#include "ui/views/KRTUIManager.h"

namespace {

constexpr int MIN_BUTTON_LIMIT = 5;

}  // namespace

REGISTER_COMPONENT(WBNCrossPromoTrayScrollingElement);
REGISTER_COMPONENT(WBNCrossPromoTrayController);

void WBNCrossPromoTrayScrollingElement::OnTrayWillOpen() {
    seenCrossPromoButtons.clear();
    // The exchange returns the old value, so buttons and pips are set up at the first opening and
    // kept. The set of seen buttons, by contrast, starts empty each time this runs.
    if (!std::exchange(hasSetUpPips, true)) {
        // Three high-priority promotions still give a limit of 5, and eight give 8. The limit
        // counts slots, so one that is not ready is not replaced by a later one.
        ShowReadyButtons(std::max(MIN_BUTTON_LIMIT, WBNCrossPromoManager::instance()->GetNumberOfHighPriorityPromos()));
        UpdatePipAmount();
    }
}

void WBNCrossPromoTrayScrollingElement::UpdatePipAmount() {
    WBNCrossPromoTrayScrollingBase::UpdatePipAmount();
    // A page count of 0 means that the row fits, so there is nothing to scroll, and marking it as
    // done also lets impressions through. An empty row gives 0 as well and must not count as done.
    if (!activeCrossPromoButtons.empty() && GetPageCount() == 0) {
        hasAutoScrolled = true;
    }
}

void WBNCrossPromoTrayScrollingElement::OnTrayOpen() {
    WBNCrossPromoTrayScrollingBase::OnTrayOpen();
    if (hasAutoScrolled) {
        return;
    }
    // The row's pivot is its middle, so this ends with the first button at the left edge.
    const Vector3 end(0.5f * scrollingContent->sizeDelta().x, 0, 0);
    // The flag is set first because TriggerImpressionOnVisibleButtons returns at once without it.
    // It is set even if the tray has closed by then, but impressions need a tray that is active
    // and open.
    const Action onEnd = Bind(this, [this] {
        hasAutoScrolled = true;
        if (isActiveAndEnabled() && IsTrayOpen()) {
            TriggerImpressionOnVisibleButtons();
        }
    });
    autoscrollTweener =
        KRTPositionTweener::Create(Vector3(0), end, scrollingContent, KRTTweenSpace::Local,
                                   {.duration = 1, .easing = TweenEasing::QuadOut, .onComplete = onEnd});
    autoscrollTweener->Start();
}

void WBNCrossPromoTrayScrollingElement::KillAutoScroll() {
    // The member is cleared before Remove, so if that moves the row and leads back here through
    // OnPlayerScrolled, the nested call finds nothing.
    if (const auto tweener = std::exchange(autoscrollTweener, nullptr); tweener && !tweener->tweenCompleted()) {
        tweener->Remove();
    }
}

void WBNCrossPromoTrayScrollingElement::TriggerImpressionOnVisibleButtons() {
    if (!hasAutoScrolled) {
        return;
    }
    // Allows for the middle pivot: with a width of 1000, an x of 500 puts the view's left edge at
    // 0, and an x of 0 puts it at 500.
    const float viewLeft = 0.5f * scrollingContent->sizeDelta().x - scrollingContent->anchoredPosition().x;
    for (int i = 0; i < std::ssize(activeCrossPromoButtons); ++i) {
        // The insertion succeeds once per index, and it is tried after the view test so that a
        // button still out of view is not used up.
        if (IsButtonInView(i, viewLeft) && seenCrossPromoButtons.insert(i).second) {
            activeCrossPromoButtons[i]->ImpressionAction();
        }
    }
}

// The controller

void WBNCrossPromoTrayController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    for (const auto& layout : instancedLayouts) {
        // The layouts share these handlers, so onTrayClosed fires for each layout that finishes
        // closing, not once for the whole tray.
        layout->Init(Bind(this, &WBNCrossPromoTrayController::HandleTrayElementReady),
                     Bind(this, [this] { onTrayClosed.Trigger(); }));
    }
}

void WBNCrossPromoTrayController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    ShowLayout(argCurrentLayout);
    // The pip count depends on widths, so it is taken again after the switch. Other kinds of
    // layout give null here and are skipped.
    if (const auto scrolling = displayedElement.As<WBNCrossPromoTrayScrollingElement>()) {
        scrolling->UpdatePipAmount();
    }
}

void WBNCrossPromoTrayController::DoUpdate(KRTTimeVals argTimeVals) {
    KRTMultiLayoutUI::DoUpdate(argTimeVals);
    const auto layout = currentlyDisplayedElement();
    const auto touch = Input::touch();
    if (!closeIfTouchedOutsideTray || !touch || !layout || !layout->IsTrayInteractable()) {
        return;
    }
    const bool isOnTray = layout->IsScreenPointOnTray(touch->position);
    if (touch->phase == TouchPhase::Began) {
        // Remembered until the touch ends, so a drag from the tray to the outside does not close
        // it, and neither does one from the outside onto the tray.
        startedTouchInTray = isOnTray;
    } else if (touch->phase == TouchPhase::Ended && !std::exchange(startedTouchInTray, false) && !isOnTray) {
        ForceCloseTray();
        // Sent from here because ForceCloseTray does not raise the event itself.
        onCrossPromoTrayToggled.Trigger(true);
    }
}

void WBNCrossPromoTrayController::ToggleTrayVisible() {
    // Read before the toggle, which changes the answer.
    const bool wasOpen = currentlyDisplayedElement()->IsTrayOpen();
    // A layout that is inactive when its slide ends skips its impressions and OnTrayOpen, so the
    // displayed one is activated first.
    currentlyDisplayedElement()->sceneObject().SetActive(true);
    ForEachLayout(&WBNCrossPromoTrayElements::ToggleCrossPromoTray, WBNCrossPromoTrayElements::TOGGLE_DURATION);
    onCrossPromoTrayToggled.Trigger(wasOpen);
}

void WBNCrossPromoTrayController::ForceCloseTray() {
    ForEachLayout(&WBNCrossPromoTrayElements::ForceCrossPromoTrayClosed, WBNCrossPromoTrayElements::TOGGLE_DURATION);
}

bool WBNCrossPromoTrayController::IsTrayVisible() const {
    return std::ranges::any_of(instancedLayouts, &WBNCrossPromoTrayElements::IsTrayOpen);
}

bool WBNCrossPromoTrayController::IsTrayBlockingInput(Vector2 argScreenPoint) const {
    const auto layout = currentlyDisplayedElement();
    return layout && layout->IsTrayInteractable() && layout->IsScreenPointOnTray(argScreenPoint);
}

void WBNCrossPromoTrayController::RegisterCallbackForWhenTrayIsReady(const Action& argCallback) {
    // Callbacks for readiness run once, at once or later, while those for closing stay registered
    // and run at each close.
    if (isTrayReady) {
        argCallback();
    } else if (argCallback) {
        trayReady += argCallback;
    }
}

void WBNCrossPromoTrayController::RegisterCallbackForWhenTrayIsClosed(const Action& argCallback) {
    if (argCallback) {
        onTrayClosed += argCallback;
    }
}

void WBNCrossPromoTrayController::HandleTrayElementReady() {
    if (std::ranges::all_of(instancedLayouts, &WBNCrossPromoTrayElements::IsCrossPromoTrayReady)) {
        // Set before the trigger, so a callback that registers another one has it run at once. The
        // exchange empties the event, because layouts can report readiness again as more of their
        // buttons arrive.
        isTrayReady = true;
        std::exchange(trayReady, {}).Trigger();
    }
}

float WBNCrossPromoTrayController::GetHeightOfCurrentTrayElement() const {
    return GetMatchingLayout(KRTUIManager::currentLayout())->GetHeightOfTray();
}

Vector2 WBNCrossPromoTrayController::GetOpenedPositionOfCurrentTrayElement() const {
    return GetMatchingLayout(KRTUIManager::currentLayout())->GetOpenedPosition();
}

void WBNCrossPromoTrayController::SetTrayOpenPosition(float argX, float argY) {
    ForEachLayout(&WBNCrossPromoTrayElements::SetTrayOpenPosition, argX, argY);
}
