/*
 * Times each press with a countdown that makes the press a long one when it runs out. Lifting the
 * finger, or an exit that counts, stops it early. Of the two flags, timedOut covers the pause
 * after a long press, while pressWasLong lasts until the next press that is accepted.
 */
#include "ui/widgets/KRTLongPressButton.h"

#include "core/timers/KRTTimer.h"

REGISTER_COMPONENT(KRTLongPressButton);
REGISTER_COMPONENT(KRTLongPressTMPButton);

template <typename Base>
void KRTLongPress<Base>::Fields(FieldVisitor& argField) {
    Base::Fields(argField);
    argField("longPressTime", longPressTime);
    argField("longPressTimeout", longPressTimeout);
}

template <typename Base>
void KRTLongPress<Base>::OnPointerDown(const PointerEvent& argEvent) {
    if (!timedOut) {
        Base::OnPointerDown(argEvent);
        pressWasLong = false;
        CancelTimer();
        timer = KRTCountdownTimer::StartNew(longPressTime, Bind(this, &KRTLongPress::HandleLongPress));
    }
}

// Lifting and leaving always reach the button itself, or it would go on looking pressed.

template <typename Base>
void KRTLongPress<Base>::OnPointerUp(const PointerEvent& argEvent) {
    Base::OnPointerUp(argEvent);
    if (!timedOut) {
        CancelTimer();
    }
}

template <typename Base>
void KRTLongPress<Base>::OnPointerExit(const PointerEvent& argEvent) {
    Base::OnPointerExit(argEvent);
    if (!timedOut && IsCancelledByExit(argEvent)) {
        CancelTimer();
    }
}

template <typename Base>
void KRTLongPress<Base>::OnPointerClick(const PointerEvent& argEvent) {
    // With a press time of 0.75 and a pause of 0.1, a press at 0 is long at 0.75 and the pause
    // ends at 0.85. Lifting at 2 is then caught by pressWasLong alone. So is a touch from 0.8 to
    // 0.9, since a press refused in the pause does not reset the flag.
    if (!timedOut && !pressWasLong) {
        Base::OnPointerClick(argEvent);
    }
}

template <typename Base>
void KRTLongPress<Base>::CancelTimer() {
    if (const auto running = std::exchange(timer, nullptr)) {
        running->Stop();
    }
}

template <typename Base>
void KRTLongPress<Base>::HandleLongPress() {
    timer = nullptr;
    if (!this->isDestroyed()) {
        timedOut = pressWasLong = true;
        KRTCountdownTimer::StartNew(pauseDuration(), Bind(this, [this] { timedOut = false; }));
        onLongPress.Trigger();
    }
}

// The template's bodies live here, so a further base needs a line here and an extern one in the
// header.
template class KRTLongPress<KRTButton>;
template class KRTLongPress<KRTTMPButton>;
