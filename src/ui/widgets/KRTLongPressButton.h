#pragma once

#include <memory>

#include "ui/widgets/KRTButton.h"

class KRTTimerBase;

/// Adds `onLongPress` to a button. For a pause after a long press the button ignores the finger, so that letting go
/// then is no click.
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
