#pragma once

#include <vector>

#include "core/Prelude.h"
#include "platform/canvas/Button.h"
#include "platform/text/Text.h"

/// A button that knows its label, if it has one.
class KRTButton : public Button {
public:
    void Fields(FieldVisitor& argField) override;

    Ref<Text> label;
};

/// A button whose further graphics follow its state with tints of their own.
class KRTTMPButton : public KRTButton {
public:
    struct TransitionTarget {
        void Fields(FieldVisitor& argField);

        Ref<Graphic> graphic;
        ColorBlock colors;
    };

    void Fields(FieldVisitor& argField) override;

    std::vector<TransitionTarget> additionalTransitionTargets;

protected:
    void DoStateTransition(SelectionState argState, bool argInstant) override;
};

/// Tells of the press and of its one release, which comes when the finger lifts or slides off.
class KRTPressReleaseTMPButton : public KRTTMPButton {
public:
    void OnPointerDown(const PointerEvent& argEvent) override;
    void OnPointerUp(const PointerEvent& argEvent) override;
    void OnPointerExit(const PointerEvent& argEvent) override;

    Signal<> onPress;
    Signal<> onRelease;

private:
    void Release();

    bool isPressed = false;
};
