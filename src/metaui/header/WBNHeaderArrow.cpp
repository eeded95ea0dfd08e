/*
 * Stores the new state, then runs a pooled local rotation between the two ends: expanding goes
 * from 180 to 0 degrees about z.
 */
#include "metaui/header/WBNHeaderArrow.h"

#include "ui/tween/KRTTransformTweeners.h"

REGISTER_COMPONENT(WBNHeaderArrow);

void WBNHeaderArrow::Turn(bool argExpand, float argDuration) {
    expanded = argExpand;
    KRTRotationTweener::GetPooledTween(expanded ? ARROW_COLLAPSED : ARROW_EXPANDED,
                                       expanded ? ARROW_EXPANDED : ARROW_COLLAPSED, transform(), KRTTweenSpace::Local,
                                       {argDuration, 0, TweenEasing::IOSEaseInOut})
        ->Start();
}
