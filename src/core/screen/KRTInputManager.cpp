/*
 * Polls the touch, or the mouse when there is none, and compares it with the previous frame to
 * raise events. A new touch raises started and then happening in the same frame; became-drag comes
 * at most once per touch, just before that frame's happening.
 */
#include "core/screen/KRTInputManager.h"

#include "core/screen/KRTScreen.h"
#include "platform/host/Input.h"

REGISTER_COMPONENT(KRTInputManager);

void KRTInputManager::Fields(FieldVisitor& argField) {
    KRTSingletonManagerBehaviour::Fields(argField);
    argField("dragTapDistanceThreshold", dragTapDistanceThreshold);
}

void KRTInputManager::DoUpdate(KRTTimeVals) {
    const std::optional<Touch> touch = Input::touch();
    const bool isDown = touch ? touch->isDown() : Input::isMouseButtonHeld();
    const Vector2 position = touch ? touch->position : Input::mousePosition();

    const bool wasDown = std::exchange(wasTouchDownLastFrame, isDown);
    if (isDown && !wasDown) {
        TouchStarted(position);
    } else if (!isDown && wasDown) {
        onTouchEnded.Trigger(position);
    }
    if (isDown) {
        TouchHappening(position);
    }
}

void KRTInputManager::TouchStarted(Vector2 argPosition) {
    currTouchStartPos = argPosition;
    // Cleared only when the next touch starts, so the answer outlasts the touch.
    isCurrTouchADrag = false;
    onTouchStarted.Trigger(argPosition);
}

void KRTInputManager::TouchHappening(Vector2 argPosition) {
    if (IsCurrTouchBecomingADrag(argPosition)) {
        isCurrTouchADrag = true;
        onTouchBecameDrag.Trigger();
    }
    onTouchHappening.Trigger(argPosition);
}

bool KRTInputManager::IsCurrTouchBecomingADrag(Vector2 argPosition) const {
    // Measured straight from the starting point, not along the path. At 240 DPI the default
    // threshold is about 22 pixels.
    const Vector2 moved = argPosition - currTouchStartPos;
    return !isCurrTouchADrag && KRTUtil::GetScreenVectorLengthInches(moved.x, moved.y) > dragTapDistanceThreshold;
}
