/*
 * Plays the new-goals toast as a chain of steps: a pause, the slide that rolls the bar up, a
 * bounce of the check mark, the flight to the goals button, a bounce of that button and its badge.
 * RunThen links them, starting a step when the tweens of the one before have completed. The steps
 * share the tracker of the current tweens, the starting positions and the animating flag. Each way
 * out of the chain goes through CleanUpAnimations, which the controller also calls on a layout
 * change and on dismissal.
 */
#include "goals/toasts/WBNNewGoalToastController.h"

#include "goals/daily/WBNGoalsManager.h"
#include "goals/toasts/WBNGoalToastConfigs.h"
#include "goals/toasts/WBNToolbarPlacement.h"
#include "platform/canvas/CanvasGroup.h"
#include "ui/tween/Tweens.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(WBNNewGoalToastElement);
REGISTER_COMPONENT(WBNNewGoalToastController);

namespace {

constexpr float BOUNCE_PEAK = 1.35f;
constexpr float BOUNCE_DIP = 0.8f;
/// The share of the way at which the flight's control point lies.
constexpr Vector3 FLIGHT_BEND{0.25f, 0.75f, 1};

// The position of a rectangle need not be its middle, so the centre is worked out from its area;
// other transforms have only their position to offer.
Vector3 CentreOf(const Ref<Transform>& argTarget) {
    const auto area = argTarget.As<RectTransform>();
    return area ? area->TransformPoint(Vector3(area->rect().center(), 0)) : argTarget->position();
}

}  // namespace

void WBNNewGoalToastElement::Fields(FieldVisitor& argField) {
    WBNToastElements::Fields(argField);
    argField("checkImageTransform", checkImageTransform);
    argField("maskContainer", maskContainer);
    argField("textBar", textBar);
    argField("checkCircle", checkCircle);
    argField("yOffsetFromToolbar", yOffsetFromToolbar);
    argField("xOffsetFromToolbar", xOffsetFromToolbar);
}

void WBNNewGoalToastElement::ConfigToast(const WBNToastBaseConfig& argConfig) {
    WBNToastElements::ConfigToast(argConfig, false);
    // A game without the toolbar sets these itself.
    if (const WBNToolbarPlacement toolbar = WBNToolbarPlacement::Current(); toolbar.width > 0) {
        desiredWidth = toolbar.width;
        yPos = toolbar.top;
    }
    // A placement made of the width alone borrows the scale rule: a width of 900 over an element
    // of 600 gives 1.5, and a width of 0 gives 1.
    const float scale = WBNToolbarPlacement{.width = desiredWidth}.ScaleFor(GetClickableArea().rect().width);
    GetClickableArea().setLocalScale({scale, scale, 1});
    if (const auto* newGoals = dynamic_cast<const WBNNewGoalsToastConfig*>(&argConfig)) {
        goalCheckmark = newGoals->targetGoalsIcon;
    }
}

void WBNNewGoalToastElement::OnAnimatedIn() {
    // Set before the first RunThen, whose continuation cleans up instead of going on when the flag
    // is down.
    animating = true;
    RunThen({KRTGenericTweener::CreateDelay(ANIMATION_DELAY, Action())},
            &WBNNewGoalToastElement::StartNewGoalBadgeAnimation);
}

void WBNNewGoalToastElement::RunThen(const std::vector<KRTTweenerPtr>& argTweens, Step argNext) {
    currentTweens = KRTTweenTracker::Create(argTweens);
    // Subscribed before the tweens start, so that the completion of very short ones is not missed.
    currentTweens->onAllTweensComplete += Bind(this, [this, argNext] {
        if (animating && !KRTUIManager::instance()->WillAnyViewBeShowing()) {
            (this->*argNext)();
        } else {
            CleanUpAnimations();
        }
    });
    currentTweens->StartAllTweens();
}

void WBNNewGoalToastElement::StartNewGoalBadgeAnimation() {
    // The whole toast is recorded along with the sliding parts, because the flight moves it later
    // and cleaning up has to bring it back.
    originalPositions = {{GetClickableArea(), GetClickableArea().localPosition()}};
    const auto slide = [this](const Ref<Transform>& argPart, float argDistance) -> KRTTweenerPtr {
        const Vector3 from = argPart->localPosition();
        originalPositions.emplace_back(argPart, from);
        return KRTPositionTweener::GetPooledTween(from, from + Vector3(argDistance, 0, 0), argPart,
                                                  KRTTweenSpace::Local, {SLIDE_ANIMATION_DURATION});
    };
    // A mask 400 wide at x = 50 gives 200 - 50 = 150: the mask moves by 150, the circle by 300 and
    // the text bar by -300.
    const float distance = maskContainer->rect().size().x / 2 - maskContainer->localPosition().x;
    RunThen({slide(maskContainer, distance), slide(checkCircle, 2 * distance), slide(textBar, -2 * distance)},
            &WBNNewGoalToastElement::BounceCheck);
}

void WBNNewGoalToastElement::Bounce(const Ref<Transform>& argTarget, Step argNext) {
    constexpr float HALF = CHECK_BOUNCE_ANIMATION_DURATION / 2;
    // The factors apply to the scale found here, so the target need not rest at 1: a scale of 2
    // goes to 2.7, then 1.6, then back to 2. The three parts start at 0, 0.117 and 0.233 s through
    // their delays, and the whole takes about 0.267 s.
    const Vector3 rest = argTarget->localScale();
    const auto scale = [&](float argFrom, float argTo, const KRTTweenTiming& argTiming) -> KRTTweenerPtr {
        return KRTScaleTweener::GetPooledTween(rest * argFrom, rest * argTo, argTarget, argTiming);
    };
    // Stopping them writes their ends in this order, so an interrupted bounce also comes to rest.
    RunThen({scale(1, BOUNCE_PEAK, {HALF, 0, TweenEasing::QuadIn}),
             scale(BOUNCE_PEAK, BOUNCE_DIP, {HALF, HALF, TweenEasing::QuadOut}),
             scale(BOUNCE_DIP, 1, {CHECK_RESET_ANIMATION_DURATION, 2 * HALF})},
            argNext);
}

void WBNNewGoalToastElement::BounceCheck() {
    Bounce(checkImageTransform, &WBNNewGoalToastElement::FlyToGoalsButton);
}

void WBNNewGoalToastElement::FlyToGoalsButton() {
    // With no button to fly to, the goals are still badged and the toast goes away at once.
    if (!goalCheckmark) {
        BadgeAndEnd();
        return;
    }
    WBNGoalsManager::instance()->audioHooks().newGoalsFlyUp.Play();
    RectTransform& area = GetClickableArea();
    const Vector3 start = area.position();
    // Measured from the circle but applied to the whole toast, so that it is the circle that lands
    // on the button. For a way of (400, -800) the control point lies at (100, -600) from the
    // start.
    const Vector3 way = CentreOf(goalCheckmark) - CentreOf(checkCircle);
    // The flight ends after 0.05 + 0.5 = 0.55 s and the fade after 0.4 + 0.1 = 0.5 s, so the toast
    // is invisible just before it arrives.
    RunThen({KRTBezierCurvePositionTweener::GetPooledTween(
                 KRTBezierCurve(start, start + way * FLIGHT_BEND, start + way), area, KRTTweenSpace::World,
                 {GO_TO_GOALBUTTON_ANIMATION_DURATION, POST_BOUNCE_DELAY, TweenEasing::QuadOut}),
             KRTCanvasGroupAlphaTweener::GetPooledTween(1, 0, area.GetComponent<CanvasGroup>(),
                                                        {FADE_DURATION, FADE_DELAY})},
            &WBNNewGoalToastElement::BounceGoalsButton);
}

void WBNNewGoalToastElement::BounceGoalsButton() {
    // Tested again, since the button may have gone during the flight.
    if (goalCheckmark) {
        Bounce(goalCheckmark, &WBNNewGoalToastElement::BadgeAndEnd);
        UpdateCheckMarkStatus();
    } else {
        BadgeAndEnd();
    }
}

// Reached only at the end of the chain; an interrupted one goes straight to CleanUpAnimations and
// sets no badge.
void WBNNewGoalToastElement::BadgeAndEnd() {
    WBNGoalsManager::instance()->SetGoalsButtonBadged(true);
    CleanUpAnimations();
}

void WBNNewGoalToastElement::CleanUpAnimations() {
    // The flag falls before the tweens are stopped: should stopping them report completion,
    // RunThen comes back here instead of starting the next step. Each member is emptied as it is
    // read, so repeated calls find nothing left to undo.
    if (std::exchange(animating, false)) {
        UpdateCheckMarkStatus();
    }
    if (const auto tweens = std::exchange(currentTweens, nullptr)) {
        tweens->StopAllTweens();
    }
    GetClickableArea().GetComponent<CanvasGroup>()->setAlpha(0);
    // Comes after the stop, which writes the tweens' end values and would otherwise overwrite
    // these positions.
    for (const auto& [part, position] : std::exchange(originalPositions, {})) {
        part->setLocalPosition(position);
    }
}

void WBNNewGoalToastController::AnimateIn() {
    WBNGoalsManager::instance()->audioHooks().newGoalsNotify.Play();
    WBNToastController::AnimateIn();
}

void WBNNewGoalToastController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    WBNToastController::HandleLayoutChanged(argCurrentLayout);
    element()->CleanUpAnimations();
}

void WBNNewGoalToastController::OnToastViewDismissed() {
    WBNToastController::OnToastViewDismissed();
    element()->CleanUpAnimations();
}
