#pragma once

#include "core/events/KRTEvent.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"

/// Turns the first touch into events. Positions are screen pixels; a drag is measured in inches, so
/// that a gesture counts alike on every screen.
class KRTInputManager : public KRTSingletonManagerBehaviour<KRTInputManager> {
public:
    void Fields(FieldVisitor& argField) override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    /// After a touch has ended, whether that touch was one.
    bool IsCurrentTouchADrag() const { return isCurrTouchADrag; }

    KRTEvent<Vector2> onTouchStarted;
    /// In every frame that the touch is down, the first included.
    KRTEvent<Vector2> onTouchHappening;
    KRTEvent<> onTouchBecameDrag;
    KRTEvent<Vector2> onTouchEnded;

private:
    void TouchStarted(Vector2 argPosition);
    void TouchHappening(Vector2 argPosition);
    bool IsCurrTouchBecomingADrag(Vector2 argPosition) const;

    float dragTapDistanceThreshold = 0.09202454f;
    bool isCurrTouchADrag = false;
    Vector2 currTouchStartPos;
    bool wasTouchDownLastFrame = false;
};
