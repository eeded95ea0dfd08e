#pragma once

#include <memory>

#include "ui/widgets/KRTButton.h"

class KRTTimerBase;

/// Adds `onLongPress` to a button. A long press is the whole of its press: letting go after it is no click, however
/// long the finger stays, and for a pause after it the button ignores the finger altogether.
template <typename Base>
class KRTLongPress : public Base {
public:
    void Fields(FieldVisitor& argField) override;
    void OnPointerDown(const PointerEvent& argEvent) override;
    void OnPointerUp(const PointerEvent& argEvent) override;
    void OnPointerExit(const PointerEvent& argEvent) override;
    void OnPointerClick(const PointerEvent& argEvent) override;

    void CancelTimer();

    Signal<> onLongPress;
    float longPressTime = 0.75f;
    float longPressTimeout = 0.1f;

protected:
    virtual float pauseDuration() const { return longPressTimeout; }
    virtual bool IsCancelledByExit(const PointerEvent&) const { return true; }

private:
    void HandleLongPress();

    bool timedOut = false;
    /// The press under way has already been a long press.
    bool pressWasLong = false;
    std::shared_ptr<KRTTimerBase> timer;
};

extern template class KRTLongPress<KRTButton>;
extern template class KRTLongPress<KRTTMPButton>;

class KRTLongPressButton : public KRTLongPress<KRTButton> {};

/// Its pause is as long as the press, and only a finger that moves off it cancels the press.
class KRTLongPressTMPButton : public KRTLongPress<KRTTMPButton> {
protected:
    float pauseDuration() const override { return longPressTime; }
    bool IsCancelledByExit(const PointerEvent& argEvent) const override { return argEvent.delta != Vector2(0); }
};
