/*
 * Fades a scrollbar's image in while its area scrolls and out again after a wait. Scroll events
 * set the state and restart the timer, and OnFrame counts the timer down and moves the alpha
 * towards the state's end.
 */
#include "ui/widgets/KRTFadingScrollbar.h"

#include "platform/scene/FrameTime.h"

REGISTER_COMPONENT(KRTFadingScrollbar);

void KRTFadingScrollbar::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("targetScrollingArea", targetScrollingArea);
    argField("targetImage", targetImage);
    argField("colorVisible", colorVisible);
    argField("showOnEnable", showOnEnable);
    argField("hideWaitDuration", hideWaitDuration);
    argField("fadeInSpeed", fadeInSpeed);
    argField("fadeOutSpeed", fadeOutSpeed);
}

void KRTFadingScrollbar::OnEnable() {
    targetImage->setColor(colorVisible.WithAlpha(0));
    curState = State::Hiding;
    targetScrollingArea->onValueChanged += Bind(this, &KRTFadingScrollbar::HandleScrollRectScrolled);
    if (showOnEnable) {
        HandleScrollRectScrolled({});
    }
}

void KRTFadingScrollbar::OnDisable() {
    if (targetScrollingArea) {
        targetScrollingArea->onValueChanged -= Bind(this, &KRTFadingScrollbar::HandleScrollRectScrolled);
    }
}

void KRTFadingScrollbar::OnFrame() {
    // Unscaled time keeps the fade running when the game's time is slowed or stopped.
    const float deltaTime = FrameTime::current().unscaledDeltaTime;
    // Counts only while positive, so the switch to Hiding happens once for each wait.
    if (timeUntilHide > 0 && (timeUntilHide -= deltaTime) <= 0) {
        curState = State::Hiding;
    }
    const float speed = curState == State::Showing ? fadeInSpeed : -fadeOutSpeed;
    // Speeds are alpha per second: a fadeOutSpeed of 2 clears a full bar in half a second.
    targetImage->SetAlpha(Clamp01(targetImage->color().a + speed * deltaTime));
}

void KRTFadingScrollbar::HandleScrollRectScrolled(Vector2) {
    // Slower movement doesn't restart the wait, so the bar can fade while the area creeps to rest.
    if (glm::length(targetScrollingArea->velocity) > 1) {
        curState = State::Showing;
        timeUntilHide = hideWaitDuration;
    }
}
